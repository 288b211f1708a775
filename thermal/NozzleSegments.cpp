// Cooling segment assembly: the ordered, non-overlapping list of wall
// segments, gap filling, lookups, coolant chains and two-pass segments.
#include "design/Chamber.h"
#include "design/Nozzle.h"
#include "thermal/FilmCoolingSlot.h"
#include "thermal/Nozzle.h"
#include "thermal/cooling/ChannelWallDesign.h"
#include "thermal/cooling/CoaxialShellDesign.h"
#include "thermal/cooling/RadiativeCooling.h"
#include "thermal/cooling/TubularWallDesign.h"
#include "thermo/Exception.h"

#include <algorithm>

namespace design {
namespace thermal {

const std::string Nozzle::TWO_PASS_SUFFIX = "_pass1";

namespace {

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

RegenerativeCooling* regenerative(const std::unique_ptr<WallCooling>& c)
{
    return dynamic_cast<RegenerativeCooling*>(c.get());
}

} // namespace

WallCooling* Nozzle::addCooling(WallCooling* s, double length, double x)
{
    if (!s) throw thermo::Exception(0, "Could not add cooling: no segment");
    const double xExit = getExitX();
    if (x == 0 && !coolings.empty() && coolings.front()->getLocation() == 0) {
        for (const auto& c : coolings)
            if (c->getLocation() >= x) x = c->getLocation() + c->getLength();
    }
    // Within rounding of the exit counts as at the exit: a segment ending
    // there leaves no sliver to fill.
    if (x >= xExit * (1.0 - 1e-12))
        throw thermo::Exception(0, "Could not add cooling: location is beyond the chamber length");
    for (const auto& c : coolings)
        if (c->getLocation() == x && c.get() != s)
            throw thermo::Exception(0, "Could not add cooling: a segment already starts at this location");
    if (length == 0 || x + length > xExit) length = xExit - x;
    s->setLocation(x);
    s->setLength(length);

    std::unique_ptr<WallCooling> owned(s);
    for (auto it = coolings.begin(); it != coolings.end(); ++it) {
        WallCooling* p = it->get();
        if (p->getLocation() > x) {
            if (length > p->getLocation() - x) s->setLength(p->getLocation() - x);
            coolings.insert(it, std::move(owned));
            return s;
        }
        if (p->getLocation() < x && x <= p->getLocation() + p->getLength()) {
            p->setLength(x - p->getLocation());
            auto next = std::next(it);
            if (next != coolings.end() && x + length > (*next)->getLocation())
                s->setLength((*next)->getLocation() - x);
            coolings.insert(next, std::move(owned));
            return s;
        }
    }
    coolings.push_back(std::move(owned));
    return s;
}

WallCooling* Nozzle::addCoaxialShellDesign(double hc, thermo::Mixture* coolant, double mDot, bool oppositeFlow,
                                           double length, double x)
{
    auto s = std::make_unique<CoaxialShellDesign>(coolant, mDot, oppositeFlow);
    s->setHc(hc);
    addCooling(s.get(), length, x);
    return s.release();
}

WallCooling* Nozzle::addTubularWallDesign(double d, int n, thermo::Mixture* coolant, double mDot, bool oppositeFlow,
                                          double length, double x)
{
    auto s = std::make_unique<TubularWallDesign>(coolant, mDot, oppositeFlow);
    s->setD(d, n);
    addCooling(s.get(), length, x);
    return s.release();
}

WallCooling* Nozzle::addChannelWallDesign(double hc1, double hc2, double a1, double a2, thermo::Mixture* coolant,
                                          double mDot, bool oppositeFlow, double length, double x)
{
    auto s = std::make_unique<ChannelWallDesign>(coolant, mDot, oppositeFlow);
    s->setHc(hc1, hc2);
    s->setA(a1, a2);
    addCooling(s.get(), length, x);
    return s.release();
}

WallCooling* Nozzle::addRadiativeCooling(double e, double length, double x)
{
    auto s = std::make_unique<RadiativeCooling>(e);
    addCooling(s.get(), length, x);
    return s.release();
}

void Nozzle::fillGapsWithRadiativeCooling(double h, double lambda, double e)
{
    // Every stretch no segment covers: before the first, between two (a
    // segment shortened by a later one leaves such a gap) and after the
    // last, up to the exit.
    const double xExit = getExitX();
    std::vector<std::pair<double, double>> gaps;
    double covered = 0;
    for (const auto& c : coolings) {
        if (c->getLocation() > covered * (1.0 + 1e-12) + 1e-12) gaps.emplace_back(covered, c->getLocation());
        covered = std::max(covered, c->getLocation() + c->getLength());
    }
    if (covered < xExit * (1.0 - 1e-12)) gaps.emplace_back(covered, xExit);
    for (const auto& gap : gaps) {
        auto s = std::make_unique<RadiativeCooling>(e);
        s->setH(h);
        s->setLambda(lambda);
        addCooling(s.get(), gap.second - gap.first, gap.first);
        s.release();
    }
}

FilmCoolingSlot* Nozzle::addFilmCoolingSlot(thermo::Mixture* coolant, double mDotBar, double x)
{
    filmSlots.push_back(std::make_unique<FilmCoolingSlot>(coolant, mDotBar, x));
    return filmSlots.back().get();
}

WallCooling* Nozzle::getWallCooling(const std::string& id) const
{
    for (const auto& c : coolings)
        if (c->getId() == id) return c.get();
    return nullptr;
}

void Nozzle::getIndependentConvectiveCooling(std::vector<RegenerativeCooling*>& heads) const
{
    for (const auto& c : coolings)
        if (RegenerativeCooling* r = regenerative(c); r && !r->getInputConnection()) heads.push_back(r);
}

int Nozzle::getNumberOfIndependentConvectiveCooling() const
{
    std::vector<RegenerativeCooling*> heads;
    getIndependentConvectiveCooling(heads);
    return int(heads.size());
}

RegenerativeCooling* Nozzle::getIndependentConvectiveCooling(int n) const
{
    std::vector<RegenerativeCooling*> heads;
    getIndependentConvectiveCooling(heads);
    return n >= 0 && std::size_t(n) < heads.size() ? heads[std::size_t(n)] : nullptr;
}

int Nozzle::getNumberOfRadiativeCooling() const
{
    return int(std::count_if(coolings.begin(), coolings.end(),
                             [](const auto& c) { return dynamic_cast<RadiativeCooling*>(c.get()) != nullptr; }));
}

WallCooling* Nozzle::getRadiativeCooling(int n) const
{
    int seen = 0;
    for (const auto& c : coolings)
        if (dynamic_cast<RadiativeCooling*>(c.get()) && ++seen == n) return c.get();
    return nullptr;
}

void Nozzle::initTwoPassSegments()
{
    for (auto it = coolings.begin(); it != coolings.end(); ++it) {
        RegenerativeCooling* s = regenerative(*it);
        if (!s || !s->isTwoPass()) continue;
        if (endsWith(s->getId(), TWO_PASS_SUFFIX))
            throw thermo::Exception(0, "Two-Pass-Segments already initialized");
        std::unique_ptr<RegenerativeCooling> c;
        if (auto* t = dynamic_cast<TubularWallDesign*>(s))
            c = std::make_unique<TubularWallDesign>(t);
        else if (auto* ch = dynamic_cast<ChannelWallDesign*>(s))
            c = std::make_unique<ChannelWallDesign>(ch);
        else
            continue;
        c->setId(s->getId() + TWO_PASS_SUFFIX);
        RegenerativeCooling* up = s->getInputConnection();
        c->connectInputTo(nullptr);
        if (up) up->connectOutputTo(c.get());
        c->connectOutputTo(s);
        s->setOppositeFlow(!c->isOppositeFlow());
        it = coolings.insert(it, std::move(c));
        ++it;
    }
}

void Nozzle::resetTwoPassSegments()
{
    for (auto it = coolings.begin(); it != coolings.end();) {
        RegenerativeCooling* c = regenerative(*it);
        if (c && c->isTwoPass() && endsWith(c->getId(), TWO_PASS_SUFFIX)) {
            RegenerativeCooling* up = c->getInputConnection();
            RegenerativeCooling* down = c->getOutputConnection();
            if (down) {
                down->connectInputTo(nullptr);
                if (up)
                    up->connectOutputTo(down);
            } else if (up) {
                up->connectOutputTo(nullptr);
            }
            it = coolings.erase(it);
            continue;
        }
        ++it;
    }
    for (const auto& c : coolings)
        if (RegenerativeCooling* r = regenerative(c); r && r->isTwoPass()) r->setOppositeFlow(!r->isOppositeFlow());
}

} // namespace thermal
} // namespace design
