// Film cooling and the near-wall gas layers of a station, the flux
// recalculated for the wall-side gas, and the gas radiation to the wall.
#include "design/Chamber.h"
#include "design/Nozzle.h"
#include "math/interpolation/Interpolation2D.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "performance/frozen/NozzleSectionConditions.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReactingMixture.h"
#include "thermal/NozzleSection.h"
#include "thermal/NozzleSectionCoolantLayer.h"
#include "thermal/Radiation.h"
#include "thermal/StagnationParameters.h"
#include "thermal/cooling/BoilingPoint.h"
#include "thermal/cooling/Coolant.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"
#include "util/String.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace design {
namespace thermal {

using thermo::constants::pi;

namespace {

// The film's evaporation coefficient over the film Reynolds number.
double filmEvaporationCoefficient(double gamma)
{
    return std::pow(4.685094110428315e-6 * std::pow(gamma, 1.9961380144622876) + 2.942336103370023,
                    -0.45815609322924733) +
           0.38895506104164335;
}

constexpr int MAX_FILM_ITERATIONS = 50;

} // namespace

NozzleSectionCoolantLayer* NozzleSection::getLayer(int i) const
{
    if (i < 0 || std::size_t(i) >= layers.size()) throw std::out_of_range("invalid vector<T> subscript");
    return layers[std::size_t(i)].get();
}

void NozzleSection::setWallLayer(double h)
{
    wallLayerHeight = h;
    wallLayerThickness = 2.0 * r * h;
    performance::TheoreticalPerformance* tp = contour->getChamber()->getPerformance();
    // A propellant's combined mixture is a new object of the caller's.
    std::unique_ptr<thermo::Mixture> combined(tp->getPropellant() ? tp->getPropellant()->getMixture() : nullptr);
    thermo::Mixture* m = combined ? combined.get() : tp->getMixture();
    if (!m) throw thermo::Exception(0, "Could not set the near-wall layer: no propellant");
    auto layer = std::make_unique<NozzleSectionCoolantLayer>(*m, 0.001);
    layer->flow = layer->carriedFlow = 4.0 * h * (1.0 - h);
    layers.insert(layers.begin(), std::move(layer));
}

void NozzleSection::setWallLayer(thermo::Mixture& m, double h)
{
    wallLayerHeight = h;
    wallLayerThickness = 2.0 * r * h;
    reaction::Equilibrium e(m, true, true);
    e.setPH(p, m.H());
    e.solve(false);
    reaction::Derivatives d(&e);
    d.solve(false);
    auto layer = std::make_unique<NozzleSectionCoolantLayer>(m, 0.001);
    layer->flow = layer->carriedFlow = d.getRho() * 4.0 * h * (1.0 - h) / section->getRho();
    layers.insert(layers.begin(), std::move(layer));
}

void NozzleSection::addFilm(thermo::Mixture* m, double f)
{
    std::unique_ptr<thermo::Mixture> owned(m);
    if (!owned) return;
    filmSlot = true;
    if (!film) {
        film = std::move(owned);
        filmFlow = f;
        return;
    }
    filmFlow += f;
    film->addMixture(*owned, f / filmFlow, false);
    film->checkFractions(true);
}

double NozzleSection::getMassFraction(thermo::Mixture* m, bool condensed)
{
    if (!m) return 0;
    double w = 0;
    for (unsigned i = 0; i < m->size(); ++i)
        if (m->getSpecies(int(i))->isCondensed() == condensed) w += m->getMassFraction(int(i));
    return w;
}

thermo::Mixture* NozzleSection::getPhase(thermo::Mixture* m, bool condensed)
{
    auto phase = std::make_unique<thermo::Mixture>();
    const double total = getMassFraction(m, condensed);
    if (total <= 0) return phase.release();
    for (unsigned i = 0; i < m->size(); ++i) {
        const thermo::_Species& c = m->_getSpecies(int(i));
        if (c.getSpecies()->isCondensed() != condensed) continue;
        phase->addSpecies(c.getSpecies(), c.getT(), c.getP(), m->getMassFraction(int(i)) / total, !condensed);
    }
    return phase.release();
}

double NozzleSection::getFilmT() const
{
    if (!film || film->size() == 0) return 0;
    std::unique_ptr<thermo::Mixture> liquid(getPhase(film.get(), true));
    return liquid->size() > 0 ? liquid->_getSpecies(0).getT() : 0.0;
}

double NozzleSection::getTurbulenceCoefficient() const
{
    const design::Chamber* chamber = contour->getChamber().get();
    const double Lcyl = chamber->getLcyl(), Lc = chamber->getLc();
    double c;
    if (x < 0.25 * Lcyl)
        c = 0.002;
    else if (x <= Lcyl)
        c = 0.002 - 0.0015 * (x - 0.25 * Lcyl) / (0.75 * Lcyl);
    else if (x <= Lc)
        c = 0.0005 + 0.0005 * (x - Lcyl) / (Lc - Lcyl);
    else
        c = 0.001;
    return c / section->getMach();
}

void NozzleSection::updateStagnationParameters(int index)
{
    if (index >= int(layers.size())) return;
    wallLayerSp = sp0->getLayerParameters(*layers.back()->mixture);
}

double NozzleSection::recalcHeatFlux(double Tw, RELATIONS_TYPE type) { return wallLayerFlux(Tw, type, true); }

double NozzleSection::wallLayerFlux(double Tw, RELATIONS_TYPE type, bool shear)
{
    std::shared_ptr<const StagnationParameters> kept = wallLayerSp;
    if (!wallLayerSp) updateStagnationParameters(0);
    if (!wallLayerSp) throw thermo::Exception(0, "No near-wall layer to recalculate the heat flux for");
    const StagnationParameters& P = *wallLayerSp;
    const IntegralPowers g = integralPowers(P);
    const double Teq = P.getTeq();
    const double dh = P.getHspec() - P.getHspec(Tw);
    const double F = integralF(g, Teq, dh, Tw);
    const double F2 = shear ? integralF2(g, Teq, Tw) : 0.0;
    double sum = 0;
    for (Pass& s : passState) {
        if (shear) s.tauf = s.F2 != 0 ? s.tau * F2 / s.F2 : 0.0;
        sum += s.F != 0 ? convective(s, type) * F / s.F : 0.0;
    }
    if (!kept) wallLayerSp.reset();
    return sum / passes;
}

void NozzleSection::recalcHeatFlux(int pass, RELATIONS_TYPE type) { at(pass).qFilm = recalcHeatFlux(at(pass).Twg, type); }

void NozzleSection::calcFilmLayerMix()
{
    if (!upstream || upstream->layers.size() < 2) return;
    const double c = getTurbulenceCoefficient();
    for (std::size_t p = layers.size() - 1; p >= 1; --p) {
        NozzleSectionCoolantLayer fresh1(0.001), fresh2(0.001);
        NozzleSectionCoolantLayer::mixWithSublayer(&fresh1, &fresh2, layers[p - 1].get(), layers[p].get(), 0,
                                                   wallLayerThickness, c, x - upstream->x);
        if (fresh1.isEmpty() || fresh2.isEmpty()) continue;
        layers[p - 1]->take(fresh1);
        layers[p]->take(fresh2);
    }
}

namespace {

// The film's saturation temperature at the pressure p, the mean of its
// components' by mass; each one's (0 without a table) in TsOf.
double filmSaturation(thermo::Mixture& liquid, double p, std::vector<double>& TsOf)
{
    double Ts = 0;
    for (unsigned j = 0; j < liquid.size(); ++j) {
        const thermo::Species* s = liquid.getSpecies(int(j));
        if (!s->hasTsTable()) continue;
        TsOf[j] = coolant::BoilingPoint::saturationOf(*s, p);
        Ts += liquid.getMassFraction(int(j)) * TsOf[j];
    }
    return Ts;
}

// The film's heat of vaporization, the mean of its components' by mass:
// each at its saturation temperature TsOf, or without one the mean of its
// heats at T1 and Tf.
double filmHeatOfVaporization(thermo::Mixture& liquid, const std::vector<double>& TsOf, double T1, double Tf)
{
    double Qs = 0;
    for (unsigned j = 0; j < liquid.size(); ++j) {
        const thermo::Species* s = liquid.getSpecies(int(j));
        if (!s->hasQsTable()) continue;
        const double w = liquid.getMassFraction(int(j));
        Qs += w * (s->hasTsTable() ? coolant::BoilingPoint::heatOfVaporizationOf(*s, TsOf[j])
                                   : (s->getInterpolatedQs(T1) + s->getInterpolatedQs(Tf)) / 2.0);
    }
    return Qs;
}

// The vapour of the species s (its gas where liquidName and the data hold
// one) at the flow G and temperature T added to the list, where G > 0.
template <class Vapour>
void addVapourOf(std::vector<Vapour>& vapour, const thermo::Species* s, double G, double T, bool liquidName)
{
    if (!(G > 0)) return;
    if (liquidName && util::String::endsWith(s->getName(), "(L)")) {
        const std::string gas = s->getName().substr(0, s->getName().size() - 3);
        if (const thermo::Species* g = thermo::Database::getInstance()->find(gas)) s = g;
    }
    // A liquid that has no gas of its own in the data (a kerosene, or
    // MMH) stands for its vapour with its liquid's data, which hold it
    // only up to the top of their tables.
    if (s->isCondensed() && s->getCpTable()) T = std::min(T, s->getCpTable()->getMaxX());
    vapour.push_back({s, G, T});
}

} // namespace

// Vapour formed from a film, by species: flow and temperature.
struct NozzleSection::FilmVapour {
    const thermo::Species* species;
    double flow, T;
};

void NozzleSection::calcFilmEvaporation(RELATIONS_TYPE type)
{
    NozzleSection* U = upstream;
    if (!U || !U->film || U->film->size() == 0) return;
    using namespace coolant;
    const double c = getTurbulenceCoefficient();
    const double mf = contour->getChamber()->getMdot() * sp0->getThrottleValue() * U->filmFlow;
    const double A = pi * (U->r + r) * (x - U->x) / std::cos((theta + U->theta) / 2.0);
    const double wl = getMassFraction(U->film.get(), true);
    const double Gfilm = U->filmFlow;

    // Vapour formed here.
    std::vector<FilmVapour> vapour;
    auto rest = std::make_unique<thermo::Mixture>();
    double fRest = 0;
    // Where along the stretch the liquid's vapour forms, on average, as a
    // share of it.
    double formedAt = 0;

    if (wl > 0) {
        std::unique_ptr<thermo::Mixture> liquid(getPhase(U->film.get(), true));
        const double Tf = liquid->_getSpecies(0).getT();
        // The saturation temperature at the station's pressure: a table that
        // stops short of the critical point (its last temperature held on
        // to the top of its pressures) is continued up to it, as the
        // jacket's boiling check does; a film that boiled at the table's end
        // would turn to vapour far below its boiling point.
        // Each component's saturation temperature (0 without a table), for
        // the film's and for each one's heat of vaporization there.
        std::vector<double> TsOf(liquid->size(), 0.0);
        const double Ts = filmSaturation(*liquid, p, TsOf);
        auto passOn = [&](double T, double share) {
            for (unsigned j = 0; j < liquid->size(); ++j) {
                const double w = liquid->getMassFraction(int(j)) * wl * share;
                rest->addSpecies(liquid->getSpecies(int(j)), T, p, w, false);
                fRest += w * Gfilm;
            }
        };
        // The whole film passes on as vapour at Tf.
        auto vaporizeAll = [&] {
            for (unsigned j = 0; j < liquid->size(); ++j)
                addVapourOf(vapour, liquid->getSpecies(int(j)), liquid->getMassFraction(int(j)) * wl * Gfilm, Tf, true);
        };
        {
            // A film that arrives at or above its saturation temperature (the
            // pressure falls along the wall, and its boiling point with it)
            // does not heat further: it flashes the share its excess heat
            // evaporates and evaporates on by the heat the wall's gas gives
            // it over the stretch, as a film that reaches saturation within
            // the stretch does. Turning all of it to vapour at once would
            // make the film as long as the station step.
            const bool saturated = Ts > 0 && Tf >= Ts;
            const double p0 = liquid->_getSpecies(0).getP();
            const double cpf = heatCapacity(*liquid, Tf, p0, Context::FILM);
            const double mu = viscosity(*liquid, Tf, p0, Context::FILM);
            density(*liquid, Tf, p0, Context::FILM);
            conductivity(*liquid, Tf, p0, Context::FILM);
            const double gamma = mu > 0 ? mf / (pi * (U->r + r) * mu) : 0.0;
            const double K = filmEvaporationCoefficient(gamma);
            // The heat the film takes over the stretch: the gas's flux to a
            // wall at the film's temperature, the mean of the stretch's two
            // ends (where the flux climbs towards the throat, its far end's
            // alone would evaporate the film faster on a coarser grid).
            // The upstream station keeps the wall shear of its own wall.
            const double q0 = (recalcHeatFlux(Tf, type) + U->wallLayerFlux(Tf, type, false)) / 2.0;
            double N = A / (K * mf * cpf);
            double T1 = Tf + N * q0, prev = 0;
            for (int n = 0; !saturated && n < MAX_FILM_ITERATIONS && std::fabs(T1 - prev) / T1 > 0.01; ++n) {
                prev = T1;
                // The liquid heats no further than its saturation
                // temperature: its heat capacity beyond that (up to a near-
                // critical peak) is no state of the film, and taking it
                // there threw the heating from one side of the boiling point
                // to the other from one iteration to the next, so that the
                // film's end, and the wall's heat past it, swung from pass
                // to pass.
                const double Tcp = Ts > 0 ? std::min(T1, Ts) : T1;
                const double cpMean = (heatCapacity(*liquid, Tcp, p0, Context::FILM) + cpf) / 2.0;
                N = A / (K * mf * cpMean);
                T1 = Tf + N * q0;
            }
            // The film evaporates at its saturation temperature, and takes
            // the heat of vaporization there (at or above its critical
            // pressure none: the saturation temperature is then the critical
            // one). The heat of vaporization at the temperature the film's
            // heating would reach without evaporating depends on the station
            // step that temperature is reached over.
            const double Qs = filmHeatOfVaporization(*liquid, TsOf, T1, Tf);
            // The share of the stretch the film wets: the heat it takes to
            // reach saturation (less what a film above it flashes) and to
            // evaporate all of it, against the heat the gas gives over the
            // stretch. Where the film runs out within the stretch, the rest
            // of it is dry wall.
            if (q0 > 0 && A > 0) {
                const double need = (Ts > 0 ? (Ts - Tf) * A / N : 0.0) + (Qs > 0 ? wl * mf * Qs * K : 0.0);
                wettedShare = std::clamp(need / (q0 * A), 0.0, 1.0);
                // Its vapour forms over the part of the stretch the film
                // wets, evenly as far as the layer is concerned: by the
                // station it has run only the rest of the stretch, so that a
                // film whose end moves across a station passes on the same
                // vapour, mixed as far, on either side of it.
                formedAt = wettedShare / 2.0;
            }
            if (T1 <= Ts) {
                passOn(T1, 1.0);
            } else {
                // The heat left once the film has reached saturation.
                const double qEx = (T1 - Ts) / N;
                if (qEx <= 0) {
                    passOn(Ts, 1.0);
                } else if (Qs > 0) {
                    // Evaporated mass flow, kg/s.
                    const double E = qEx * A / (Qs * K);
                    for (unsigned j = 0; j < liquid->size(); ++j) {
                        const double y = liquid->getMassFraction(int(j)) * wl;
                        double vap = y;
                        if (y * mf > E) {
                            const double remain = 1.0 - E / (y * mf);
                            rest->addSpecies(liquid->getSpecies(int(j)), Ts, p, remain * y, false);
                            fRest += remain * y * Gfilm;
                            vap = y - remain * y;
                        }
                        addVapourOf(vapour, liquid->getSpecies(int(j)), vap * Gfilm, Tf, true);
                    }
                } else {
                    // No heat of vaporization: a film at or above its critical
                    // pressure (its saturation temperature the critical one)
                    // has no liquid left once it is heated past it.
                    vaporizeAll();
                }
            }
        }
    }

    if (fRest > 0) {
        liquidCarried = true;
        rest->checkFractions(true);
        if (!film) {
            film = std::move(rest);
            filmFlow = fRest;
        } else {
            filmFlow += fRest;
            film->addMixture(*rest, fRest / filmFlow, false);
            film->checkFractions(true);
        }
    }

    const std::size_t fromLiquid = vapour.size();
    const double gGas = getMassFraction(U->film.get(), false);
    if (gGas > 0) {
        std::unique_ptr<thermo::Mixture> gas(getPhase(U->film.get(), false));
        for (unsigned j = 0; j < gas->size(); ++j)
            addVapourOf(vapour, gas->getSpecies(int(j)), gas->getMassFraction(int(j)) * gGas * Gfilm,
                      gas->_getSpecies(int(j)).getT(), false);
    }

    if (!vapour.empty()) addFilmVapour(vapour, fromLiquid, formedAt, c);
}

void NozzleSection::addFilmVapour(const std::vector<FilmVapour>& vapour, std::size_t fromLiquid, double formedAt,
                                  double c)
{
    NozzleSection* U = upstream;
    // The vapour layer takes its components in proportion to their flows.
    // The film's gas leaves the upstream station: by here it has run the
    // whole stretch.
    auto V = std::make_unique<NozzleSectionCoolantLayer>(c);
    double Gd = 0;
    for (std::size_t i = 0; i < vapour.size(); ++i)
        Gd += vapour[i].flow * (x - U->x) * (i < fromLiquid ? 1.0 - formedAt : 1.0);
    double G = 0;
    for (const FilmVapour& v : vapour) {
        try {
            V->addSpecies(v.species, v.T, v.flow);
        } catch (const thermo::Exception&) {
            // A cryogen's vapour forms far below where the gas's data begin.
            // The film comes from the nearest slot upstream.
            const NozzleSection* slot = U;
            while (slot && !slot->filmSlot) slot = slot->upstream;
            // A liquid without a gas of its own in the data stands for its
            // vapour only where its liquid's tables reach.
            double lo = v.species->getMinimalT(), hi = v.species->getMaximalT();
            const bool liquidOnly = v.species->isCondensed() && v.species->getCpTable();
            if (liquidOnly) {
                lo = v.species->getCpTable()->getMinX();
                hi = v.species->getCpTable()->getMaxX();
            }
            char text[400];
            std::snprintf(text, sizeof text, "Film cooling: the vapour of %s from the film slot at %.2f mm forms at "
                          "%.2f K at x=%.2f mm, outside the temperatures its data hold (%.2f to %.2f K%s)",
                          v.species->getName().c_str(), (slot ? slot->x : U->x) * 1000.0, v.T, x * 1000.0, lo, hi,
                          liquidOnly ? "; the data hold no gas of it, only its liquid" : "");
            util::Log::errorf("THERMO", "%s.%s", text, util::EOL);
            throw thermo::Exception(0, text);
        }
        G += v.flow;
    }
    V->flow = V->carriedFlow = G;
    V->distance = G > 0 ? Gd / G : x - U->x;
    V->checkFractions(true);
    filmVapour = true;
    if (layers.size() > 1 && U->filmVapour && !U->filmSlot) {
        // A film that goes on evaporating from station to station adds its
        // vapour to the vapour it formed upstream, which lies against the
        // wall: the film's vapour stays one layer, as thick as all of it
        // that has not mixed into the gas, however many stations it forms
        // over. Pushing each station's older vapour into the core would
        // leave the wall only the last station's share, less on a finer
        // grid. The layer's distance from where it formed is the mean of
        // its parts', by their flows.
        NozzleSectionCoolantLayer& last = *layers.back();
        const double total = last.flow + G;
        auto merged = std::make_unique<thermo::Mixture>();
        merged->addMixture(*last.mixture, last.flow / total, true);
        merged->addMixture(*V->mixture, G / total, true);
        merged->checkFractions(false);
        last.mixture = std::move(merged);
        last.distance = (std::max(last.distance, 0.0) * last.flow + V->distance * G) / total;
        last.flow = last.carriedFlow = total;
        return;
    }
    if (layers.size() > 1) {
        // The old wall-side layer joins the core-side layer, with its mass.
        NozzleSectionCoolantLayer& first = *layers.front();
        NozzleSectionCoolantLayer& last = *layers.back();
        const double total = first.flow + last.flow;
        if (total > 0) {
            auto merged = std::make_unique<thermo::Mixture>();
            merged->addMixture(*first.mixture, first.flow / total, true);
            merged->addMixture(*last.mixture, last.flow / total, true);
            merged->checkFractions(false);
            first.mixture = std::move(merged);
        }
        first.flow = first.carriedFlow = total;
        layers.pop_back();
    }
    layers.push_back(std::move(V));
    // It has mixed with the gas beside it over that stretch as well: the film
    // shields the wall from where it leaves, not from one station further on.
    if (layers.size() >= 2) {
        const std::size_t p = layers.size() - 1;
        NozzleSectionCoolantLayer fresh1(0.001), fresh2(0.001);
        NozzleSectionCoolantLayer::mixWithSublayer(&fresh1, &fresh2, layers[p - 1].get(), layers[p].get(), 0,
                                                   wallLayerThickness, c);
        if (!fresh1.isEmpty() && !fresh2.isEmpty()) {
            layers[p - 1]->take(fresh1);
            layers[p]->take(fresh2);
        }
    }
}

void NozzleSection::applyFilmCooling(RELATIONS_TYPE type)
{
    if (!upstream) {
        for (Pass& s : passState) s.qFilm = 0;
        if (filmFlow > 0 && film) qFilmFlag = true;
        setSlotFlux(type);
        return;
    }
    wallLayerHeight = upstream->wallLayerHeight;
    wallLayerThickness = upstream->wallLayerThickness;
    for (const auto& l : upstream->layers) {
        auto copy = std::make_unique<NozzleSectionCoolantLayer>(l->mixingCoefficient);
        copy->copy(l.get());
        if (copy->distance >= 0) copy->distance += x - upstream->x;
        layers.push_back(std::move(copy));
    }
    calcFilmLayerMix();
    calcFilmEvaporation(type);
    // A station at the same place as its upstream neighbour (where one wall
    // segment ends and the next begins) has no stretch to form vapour over:
    // the vapour its neighbour formed lies against the wall here as well, and
    // the film's vapour downstream joins it. Counting the station as one
    // that formed none pushed all of the film's vapour into the gas beside
    // it at the next station and left the wall only that station's vapour.
    if (!filmVapour && !filmSlot && x == upstream->x) filmVapour = upstream->filmVapour;
    const bool liquid = film && film->size() > 0 && getMassFraction(film.get(), true) > 1e-6;
    // The gas's flux at this station, through the layers that reach it, to
    // a wall at Tw.
    auto gasFlux = [&](int i, double Tw) {
        Pass& s = at(i);
        if (layers.size() <= 1) {
            const double q = convective(s, type);
            if (Tw == s.Twg) return q;
            // The gas's coefficient at this station, q / (Tref - Twg).
            const double Tref = referenceTemperature(type);
            return Tref > s.Twg ? q * (Tref - Tw) / (Tref - s.Twg) : q;
        }
        try {
            return recalcHeatFlux(Tw, type);
        } catch (const thermo::Exception&) {
            return upstream->layers.size() == layers.size() ? upstream->at(i).qFilm : 0.0;
        }
    };
    // A liquid film that enters at this station's slot shields the wall
    // downstream of it only: the wall upstream of the slot takes the gas's
    // flux as it reaches the slot, unless a film from further upstream still
    // runs there. Taking the film's (none) instead would take from the
    // stretch in front of every liquid slot half its heat, a loss as long as
    // the grid's spacing. That wall is bare: it meets the gas at the bare
    // wall's temperature upstream, not at the station's own, which the film
    // cools (the gas's flux to that colder wall would overstate the heat).
    const bool ownSlotOnly = liquid && filmSlot && !liquidCarried;
    std::vector<double> shear;
    if (ownSlotOnly)
        for (const Pass& ps : passState) shear.push_back(ps.tauf);
    for (int i = 0; i < passes; ++i) {
        Pass& s = at(i);
        s.qFilm = liquid ? 0.0 : gasFlux(i, s.Twg);
        s.qArrive = ownSlotOnly ? gasFlux(i, upstream->at(std::min(i, upstream->passes - 1)).Twg) : s.qFilm;
        // Where the film ran out within the stretch from upstream, the
        // station's flux is that of the dry part of the stretch only: the
        // wall's heat then follows the film's length continuously instead of
        // jumping from none to all of it as the film's end crosses the
        // station, which kept the wall temperature swinging from pass to
        // pass.
        if (!liquid && wettedShare > 0) s.qFilm *= 1.0 - wettedShare;
        if ((!liquid || ownSlotOnly) && wettedShare > 0) s.qArrive *= 1.0 - wettedShare;
        // Near-wall gas colder than the wall shields it as the liquid film
        // does: the wall takes none of the gas's heat there (the flux of
        // the station upstream, in front of a slot the bare wall's, is not
        // the flux under the film).
        if (s.qFilm < 0) s.qFilm = 0;
        if (s.qArrive < 0) s.qArrive = 0;
    }
    // The slot's own wall keeps the shear under its film.
    for (std::size_t i = 0; i < shear.size(); ++i) passState[i].tauf = shear[i];
    qFilmFlag = true;
    setSlotFlux(type);
}

void NozzleSection::setSlotFlux(RELATIONS_TYPE type)
{
    if (!filmSlot || !film || film->size() == 0) return;
    // The film leaves the slot as a layer of film coolant alone against the
    // wall: a liquid film takes the wall's heat itself, and a gas film
    // drives the flux by its own temperature in place of the hot gas's,
    // with the coefficient the wall has there.
    const bool liquid = getMassFraction(film.get(), true) > 1e-6;
    double Tf = 0;
    for (unsigned k = 0; k < film->size(); ++k) Tf += film->getMassFraction(int(k)) * film->_getSpecies(int(k)).getT();
    const double Tref = referenceTemperature(type);
    for (int i = 0; i < passes; ++i) {
        Pass& s = at(i);
        const double q = qFilmFlag ? s.qFilm : convective(s, type);
        double share = 0;
        if (!liquid && Tref > s.Twg) share = std::min(1.0, std::max(0.0, (Tf - s.Twg) / (Tref - s.Twg)));
        s.qSlot = q * share;
    }
}

double NozzleSection::getEmissivity(double T, double T4, double pp, double L, thermo::Mixture& m)
{
    return radiation::mixtureEmissivity(T, T4, pp, L, m);
}

double NozzleSection::getSpeciesEmissivity(double T, double T4, double pp, double L, double scale,
                                           const double table[][6], int rows)
{
    return radiation::speciesEmissivity(T, T4, pp, L, scale, table, rows);
}

double NozzleSection::getROmega0(double T, double w) { return radiation::planck(T, w); }

void NozzleSection::calculateRadiativeHeatFlux(double L, double factor, double ew, bool filmOn)
{
    prepareGasRadiation(L);
    std::vector<double> ag(static_cast<std::size_t>(passes));
    for (int i = 0; i < passes; ++i) ag[std::size_t(i)] = getGasAbsorptivity(at(i).Twg);
    applyGasRadiation(ag.data(), factor, ew, filmOn);
}

void NozzleSection::prepareGasRadiation(double L)
{
    // The gas of the station and its emissivity at its own temperature stay
    // the same from pass to pass: made on the first pass, only the
    // absorptivity at the wall follows the wall temperatures.
    if (!radiatingGas) {
        takeGasRadiation(makeGasRadiation(L));
        return;
    }
    if (!(L == gasEmissivityL)) {
        const double Tg = section->getT();
        gasEmissivity = radiatingGas->emissivity(Tg, Tg * Tg * Tg * Tg, section->getP(), L);
        gasEmissivityL = L;
    }
}

NozzleSection::GasRadiation::GasRadiation() = default;
NozzleSection::GasRadiation::GasRadiation(GasRadiation&&) noexcept = default;
NozzleSection::GasRadiation& NozzleSection::GasRadiation::operator=(GasRadiation&&) noexcept = default;
NozzleSection::GasRadiation::~GasRadiation() = default;

NozzleSection::GasRadiation NozzleSection::makeGasRadiation(double L) const
{
    std::unique_ptr<thermo::Mixture> gas;
    if (auto* frozen = dynamic_cast<performance::frozen::NozzleSectionConditions*>(section.get())) {
        gas.reset(frozen->getResultingMixture());
    } else {
        std::unique_ptr<reaction::ReactingMixture> rm(section->getReaction()->copyReactingMixture(true, true));
        gas.reset(rm->copyResultingMixture());
    }
    GasRadiation made;
    made.gas = std::make_unique<radiation::RadiatingGas>(*gas);
    const double Tg = section->getT();
    made.emissivity = made.gas->emissivity(Tg, Tg * Tg * Tg * Tg, section->getP(), L);
    made.L = L;
    return made;
}

void NozzleSection::takeGasRadiation(GasRadiation&& made)
{
    radiatingGas = std::move(made.gas);
    gasEmissivity = made.emissivity;
    gasEmissivityL = made.L;
}

double NozzleSection::getGasAbsorptivity(double Tw) const
{
    return radiatingGas->emissivity(Tw, Tw * Tw * Tw * Tw, section->getP(), gasEmissivityL);
}

double NozzleSection::getGasAbsorptivity(const GasRadiation& made, double Tw) const
{
    return made.gas->emissivity(Tw, Tw * Tw * Tw * Tw, section->getP(), made.L);
}

void NozzleSection::applyGasRadiation(const double* ag, double factor, double ew, bool filmOn)
{
    const double Tg = section->getT();
    const double Tg4 = Tg * Tg * Tg * Tg;
    const double eg = gasEmissivity;
    for (int i = 0; i < passes; ++i) {
        Pass& s = at(i);
        const double Tw = s.Twg, Tw4 = Tw * Tw * Tw * Tw;
        double q = ew / (1.0 - (1.0 - ag[i]) * (1.0 - ew)) * factor * radiation::SIGMA * (eg * Tg4 - ag[i] * Tw4);
        if (filmOn) {
            const double wl = film && film->size() > 0 ? getMassFraction(film.get(), true) : 0.0;
            if (wl > 1e-6) q *= 1.0 - std::log(1.0 + wl * filmFlow);
            if (layers.size() >= 2 && ew > 0) q *= std::sqrt(ew);
            double G = 0;
            for (std::size_t k = 1; k < layers.size(); ++k) G += layers[k]->flow;
            if (G > 0 && !layers.empty() && layers.front()->flow > 0) q *= std::exp(-0.45 * G / layers.front()->flow);
        }
        s.qRad = q;
    }
}

} // namespace thermal
} // namespace design
