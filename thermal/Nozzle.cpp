#include "thermal/Nozzle.h"

#include "design/Chamber.h"
#include "design/MocNozzle.h"
#include "design/Nozzle.h"
#include "performance/TheoreticalPerformance.h"
#include "thermal/FilmCoolingSlot.h"
#include "thermal/StagnationParameters.h"
#include "thermal/cooling/RegenerativeCooling.h"
#include "thermal/cooling/WallCooling.h"
#include "thermo/Exception.h"

#include <stdexcept>

namespace design {
namespace thermal {

namespace {

template <class T>
T* element(const std::vector<std::unique_ptr<T>>& v, int i)
{
    if (i < 0 || std::size_t(i) >= v.size()) throw std::out_of_range("invalid vector<T> subscript");
    return v[std::size_t(i)].get();
}

} // namespace

Nozzle::Nozzle(design::Nozzle* c, double t, bool b, int n, bool s)
    : contour(c), blc(b), throttle(t), N(n), simplified(s)
{
    // The grid step is a fraction of the contour length: no stations, no
    // grid.
    if (N < 1) throw thermo::Exception(0, "Could not create thermal model: the number of stations must be at least 1");
    filmSlots.reserve(100);
    sections.reserve(5000);
    coolings.reserve(500);
}

Nozzle::Nozzle(design::Nozzle* c, bool b, int n, bool s) : Nozzle(c, 1.0, b, n, s) {}

Nozzle::~Nozzle() { clear(true); }

double Nozzle::getMdot() const
{
    return contour && contour->getChamber() ? contour->getChamber()->getMdot() * throttle : 0.0;
}

NozzleSection* Nozzle::getSection(int i) const { return element(sections, i); }
WallCooling* Nozzle::getWallCooling(int i) const { return element(coolings, i); }
FilmCoolingSlot* Nozzle::getFilmSlot(int i) const { return element(filmSlots, i); }

int Nozzle::getSectionIndex(NozzleSection* s) const
{
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].get() == s) return int(i);
    return -1;
}

int Nozzle::getNextFilmSlot(double x, double dx) const
{
    for (std::size_t i = 0; i < filmSlots.size(); ++i) {
        const double e = filmSlots[i]->getLocation();
        if (x <= e && e < x + dx) return int(i);
    }
    return -1;
}

int Nozzle::getPasses() const
{
    for (const auto& c : coolings)
        if (auto* r = dynamic_cast<RegenerativeCooling*>(c.get()); r && r->isTwoPass()) return 2;
    return 1;
}

StagnationParameters* Nozzle::getSp0()
{
    if (!sp0) sp0 = std::make_unique<StagnationParameters>(contour, throttle, blc);
    return sp0.get();
}

void Nozzle::clear(bool all)
{
    // Stations first: they borrow the stagnation parameters.
    sections.clear();
    if (all) {
        filmSlots.clear();
        coolings.clear();
    }
    sp0.reset();
}

double Nozzle::divergentLength() const
{
    if (auto* moc = dynamic_cast<const design::MocNozzle*>(contour)) return moc->getLe();
    return contour->getL();
}

double Nozzle::getExitX() const { return contour->getChamber()->getLc() + divergentLength(); }

} // namespace thermal
} // namespace design
