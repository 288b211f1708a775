#pragma once

#include "thermal/Convection.h"

#include <memory>
#include <vector>

namespace design {
class Nozzle;
}
namespace performance {
namespace equilibrium {
class NozzleSectionConditions;
}
} // namespace performance
namespace thermo {
class Mixture;
}

namespace design {
namespace thermal {

class StagnationParameters;
struct NozzleSectionCoolantLayer;
namespace radiation {
class RadiatingGas;
}

// One station of the thermal model's grid along the chamber and nozzle wall:
// the local hot-gas state (pressure, velocity, Prandtl number, isentropic
// exponent, contour radius and angle) and, for every coolant pass, the
// hot-gas-side wall temperature and the convective heat transfer computed
// from it by the boundary-layer integral method (Ievlev), by Bartz's
// relation, or their mean.
//
//   NozzleSection s(1, &contour, &sp0, x, false);
//   s.setTwg(0, 800.0);
//   s.Ievlev(1e7);                   // integral continues from the upstream station
//   s.Bartz(0);                      // each pass at its own wall temperature
//   double q = s.getQ(0, NozzleSection::MIXED, NozzleSection::TOTAL);
//
// The station owns its gas state (a nozzle section of the chamber of the
// stagnation parameters' performance, so a throttled model is solved on the
// throttled chamber) and its film mixture; the contour, the neighbours and the
// core stagnation parameters are lent by the model. A pass index outside
// 0 .. passes-1 throws std::out_of_range. Not copyable. SI units: m, Pa, K,
// m/s, J/kg, W/m^2.
class NozzleSection {
public:
    enum RELATIONS_TYPE { IEVLEV = 0, BARTZ = 1, MIXED = 2 };
    enum FLUX_TYPE { TOTAL = 0, CONVECTIVE = 1, RADIATIVE = 2 };

    // Exponent of the boundary-layer friction law and the exponents derived
    // from it once, when the library is loaded (a later change of n reaches
    // only the 1 - n of Z1).
    static double n;
    static double n1;
    static double C1;
    static double C2;

    // The station at axial location x (m, from the injector face);
    // simplified selects the simplified chamber contour for stations in the
    // chamber part.
    NozzleSection(int passes, design::Nozzle* contour, StagnationParameters* sp0, double x, bool simplified);
    NozzleSection(const NozzleSection&) = delete;
    NozzleSection& operator=(const NozzleSection&) = delete;
    virtual ~NozzleSection();

    // Every per-pass result but the wall temperatures to 0; film and
    // near-wall layers dropped.
    void reset();

    int getPasses() const { return passes; }
    NozzleSection* getUpStreamSection() const { return upstream; }
    void setUpStreamSection(NozzleSection* s) { upstream = s; }
    NozzleSection* getDownStreamSection() const { return downstream; }
    void setDownStreamSection(NozzleSection* s) { downstream = s; }
    performance::equilibrium::NozzleSectionConditions* getSection() const { return section.get(); }
    double getX() const { return x; }
    double getX_bar() const { return xBar; }
    double getR() const { return r; }
    // The wall's radius at the axial position x (m) on this station's
    // contour.
    double wallRadiusAt(double x) const;
    // The wall's radii a quarter, half and three quarters of the way from
    // this station to the axial position x (m): worked out once for the
    // last x asked, as the passes ask for the same ones again.
    const double* radiiToward(double x) const;
    double getR_bar() const { return rBar; }
    double getD_bar() const { return dBar; }
    double getTheta() const { return theta; }
    double getK() const { return k; }
    double getW() const { return w; }
    double getP() const { return p; }
    double getPr() const { return Pr; }
    double getLambda() const { return lambda; }
    // Area ratio A/At of the station.
    double getFr() const;
    bool isQFilm() const { return qFilmFlag; }
    StagnationParameters* getSp0() const { return sp0; }
    double getT0() const;
    double getRho0() const;
    // Viscosity of the station's gas (of the BLC stream when the flow is it).
    double getV() const;

    double getTwg(int pass) const { return at(pass).Twg; }
    double getTwBar(int pass) const { return at(pass).TwBar; }
    double getZFunction1(int pass) const { return at(pass).Z1; }
    double getZFunction2(int pass) const { return at(pass).Z2; }
    double getSumZFunction2(int pass) const { return at(pass).sumZ2; }
    double getZt(int pass) const { return at(pass).Zt; }
    double getZ(int pass) const { return at(pass).Z; }
    double getAlphaT(int pass) const { return at(pass).St; }
    double getAlpha(int pass) const { return at(pass).cf; }
    double getQIevlev(int pass) const { return at(pass).qIevlev; }
    double getQBartz(int pass) const { return at(pass).qBartz; }
    double getQFilm(int pass) const { return at(pass).qFilm; }
    double getQRadiative(int pass) const { return at(pass).qRad; }
    double getTau(int pass) const { return at(pass).tau; }
    double getTauf(int pass) const { return at(pass).tauf != 0 ? at(pass).tauf : at(pass).tau; }
    double getDeltaDstar(int pass) const { return at(pass).deltaDstar; }
    double getDeltaDstarT(int pass) const { return at(pass).deltaDstarT; }
    double getDeltaH(int pass) const { return at(pass).dh; }
    double assignQIevlev(int pass, double q) { return at(pass).qIevlev = q; }

    // Twg of the pass and Tw/Teq (at most 1).
    void setTwg(int pass, double Tw);

    // The boundary-layer integral method for every pass; Z0 is the start
    // value of the thermal integral (1e7 in the solve loop).
    void Ievlev(double Z0);
    // Bartz's relation for every pass: at Tw when Tw > 0, else at each
    // pass's Twg.
    void Bartz(double Tw);

    // Heat flux into the wall, W/m^2.
    double getQ(int pass, RELATIONS_TYPE type, FLUX_TYPE flux) const;
    // The total flux at this station that the wall between it and the
    // station `other` takes at this end, W/m^2. A film slot's own station
    // has two: the wall upstream of the slot takes the gas's flux as the gas
    // reaches the slot (to the bare wall, in front of a liquid film that
    // shields the station itself), the wall downstream of it the flux under
    // the film as it leaves the slot; a line drawn from the station's flux
    // to the first filmed station's would smear the film's shielding over
    // a stretch as long as the grid's spacing. Every other station has the
    // one flux getQ gives.
    double getQToward(int pass, RELATIONS_TYPE type, const NozzleSection& other) const;
    // Whether a film slot feeds its film in at this station.
    // Effective hot-gas heat-transfer coefficient: W/(m^2 K) with si, else
    // Btu/(in^2 s R).
    double getAlphaTEffective(int pass, RELATIONS_TYPE type, bool si) const;
    // The gas temperature the relations type's convective flux is driven
    // by (the near-wall layer's where there is one), K: a heated wall in a
    // steady state stands below it.
    double getDrivingTemperature(RELATIONS_TYPE type) const { return referenceTemperature(type); }

    // Film cooling and the near-wall gas layers.
    // The initial near-wall layer of the propellant, of relative height h
    // (a fraction of the local diameter), inserted at the core side.
    void setWallLayer(double h);
    // The same with a layer of mixture m, its flow following its density.
    void setWallLayer(thermo::Mixture& m, double h);
    // Takes m over and adds it to the station's film; mDotBar is its flow as
    // a fraction of the chamber mass flow.
    void addFilm(thermo::Mixture* m, double mDotBar);
    // Carries the layers and the film from the upstream station, mixes the
    // layers, heats and evaporates the liquid film and sets the film heat
    // flux of every pass.
    void applyFilmCooling(RELATIONS_TYPE type);
    thermo::Mixture* getFilm() const { return film.get(); }
    double getFilmFlow() const { return filmFlow; }
    // Temperature of the liquid film, 0 without liquid.
    double getFilmT() const;
    double getWallLayerHeight() const { return wallLayerHeight; }
    double getWallLayerThickness() const { return wallLayerThickness; }
    int getNumberOfLayers() const { return int(layers.size()); }
    NozzleSectionCoolantLayer* getLayer(int i) const;
    const StagnationParameters* getWallLayerSp() const { return wallLayerSp.get(); }
    // A new mixture (owned by the caller) of the condensed or the gaseous
    // components of m, renormalised; empty when there are none.
    static thermo::Mixture* getPhase(thermo::Mixture* m, bool condensed);
    // Mass fraction of the condensed or the gaseous components of m.
    static double getMassFraction(thermo::Mixture* m, bool condensed);

    // The convective flux recalculated for the wall temperature Tw and the
    // gas of the wall-side layer (mean over the passes); the second form
    // stores it as the film flux of the pass.
    double recalcHeatFlux(double Tw, RELATIONS_TYPE type);
    void recalcHeatFlux(int pass, RELATIONS_TYPE type);

    // Gas radiation to the wall for every pass: mean beam length L (m), a
    // multiplier of the flux, the wall emissivity; with film the flux is
    // attenuated by the liquid film and the near-wall layers.
    void calculateRadiativeHeatFlux(double L, double factor, double emissivity, bool film);
    // The same in steps, so that all but the film's attenuation can be
    // worked out on another thread beside the film march. The radiating gas
    // of the station and its emissivity at the station's temperature over
    // the beam length L: made once (and again only for another L) by
    // prepareGasRadiation, or made by makeGasRadiation, which changes
    // nothing and may be called from any thread, and taken over by
    // takeGasRadiation. The absorptivity at a wall temperature Tw, from the
    // station's gas or from one made, reads nothing but that gas and the
    // station's pressure. Last the flux of every pass from the
    // absorptivities at the passes' wall temperatures, ag[pass].
    struct GasRadiation {
        GasRadiation();
        GasRadiation(GasRadiation&&) noexcept;
        GasRadiation& operator=(GasRadiation&&) noexcept;
        ~GasRadiation();
        std::unique_ptr<radiation::RadiatingGas> gas;
        double emissivity = 0;
        double L = 0;
    };
    void prepareGasRadiation(double L);
    bool isGasRadiationPrepared(double L) const { return radiatingGas && L == gasEmissivityL; }
    GasRadiation makeGasRadiation(double L) const;
    void takeGasRadiation(GasRadiation&& made);
    double getGasAbsorptivity(double Tw) const;
    double getGasAbsorptivity(const GasRadiation& made, double Tw) const;
    void applyGasRadiation(const double* ag, double factor, double emissivity, bool film);

    // The station table of the thermal report on "THERMO". Flags: 0x80 U.S.
    // units, 0x200 leaves the line open, 0x400 omits x and r.
    static void printHeader(unsigned flags);
    void print(int pass, RELATIONS_TYPE type, unsigned flags) const;

protected:
    // The steps of the boundary-layer method for one pass; each stores its
    // result and returns it.
    double ztOverZ(int pass);
    double rhoXOverRhoSt(int pass);
    double muStOverMuX(int pass);
    double zFunction1(int pass);
    double zFunction2(int pass);
    // The integral along the wall and every result derived from it.
    void setSumZFunction2(int pass, double sum, double Z0);
    // Mixing of the layers carried from upstream, wall side first.
    void calcFilmLayerMix();
    // Heating and evaporation of the upstream station's liquid film.
    void calcFilmEvaporation(RELATIONS_TYPE type);
    // The vapour the film formed over the stretch from upstream (the first
    // fromLiquid of it from the liquid, formed on average at formedAt of
    // the stretch; the rest the film's gas), laid against the wall as a
    // layer that has mixed with the gas beside it by the mixing
    // coefficient c.
    struct FilmVapour;
    void addFilmVapour(const std::vector<FilmVapour>& vapour, std::size_t fromLiquid, double formedAt, double c);
    // Mixing coefficient of the layers here: from the chamber's turbulence
    // over the local Mach number.
    double getTurbulenceCoefficient() const;
    // The wall-layer stagnation parameters of the wall-side layer (when
    // index is below the number of layers).
    void updateStagnationParameters(int index);
    static double getEmissivity(double T, double T4, double p, double L, thermo::Mixture& mixture);
    static double getSpeciesEmissivity(double T, double T4, double pp, double L, double scale,
                                       const double table[][6], int rows);
    static double getROmega0(double T, double w);

private:
    // The per-pass state.
    struct Pass {
        double Twg = 0, TwBar = 0;
        double F = 0, F2 = 0;
        double ztz = 0, rhoRatio = 0, muRatio = 0;
        double Z1 = 0, Z2 = 0, sumZ2 = 0, Zt = 0, Z = 0;
        double St = 0, cf = 0;
        double qIevlev = 0, qBartz = 0, qFilm = 0, qRad = 0;
        double qSlot = 0; // a film slot's convective flux on its downstream side
        double qArrive = 0; // a film slot's convective flux on its upstream side
        double tau = 0, tauf = 0;
        double dh = 0, dhn1 = 0;
        double deltaDstar = 0, deltaDstarT = 0;
        // Everything but the wall temperatures back to 0.
        void clearResults();
    };
    const Pass& at(int pass) const { return passState.at(static_cast<std::size_t>(pass)); }
    Pass& at(int pass) { return passState.at(static_cast<std::size_t>(pass)); }
    // The convective flux of the relations type (no film, no radiation).
    double convective(const Pass& s, RELATIONS_TYPE type) const;
    // The gas temperature the relations type's flux is driven by.
    double referenceTemperature(RELATIONS_TYPE type) const;
    // At a film slot's station: the convective flux of each pass just
    // downstream of the slot, under the film as it leaves the slot.
    void setSlotFlux(RELATIONS_TYPE type);
    // A Prandtl number that is not a number is replaced from the
    // neighbours, once.
    void repairPr();
    // The powers in the boundary-layer integral's F and F2 that a gas's
    // stagnation state fixes, so that the hot gas's (worked out once per
    // station) and a wall-side layer's (at each recalculation of the flux
    // under it) come from one formula.
    struct IntegralPowers {
        double mu1000 = 0; // the viscosity at 1000 K to the power 0.15
        double f = 0;      // (Teq/R)^0.425
        double f2 = 0;     // mu1000 (Teq R)^0.075
    };
    static IntegralPowers integralPowers(const StagnationParameters& sp);
    // F for the enthalpy difference dh and F2, at the wall temperature Tw
    // and the gas's equilibrium temperature Teq.
    static double integralF(const IntegralPowers& g, double Teq, double dh, double Tw);
    static double integralF2(const IntegralPowers& g, double Teq, double Tw);
    // The flux recalculated for the wall temperature Tw and the gas of the
    // wall-side layer (mean over the passes); with shear, each pass's wall
    // shear under that gas is kept as well.
    double wallLayerFlux(double Tw, RELATIONS_TYPE type, bool shear);
    // The factors of the hot-gas relations that the station's gas and the
    // core stagnation state fix, worked out on the first pass that needs
    // them: only the wall temperature and the integral change between passes.
    struct GasFactors {
        // The boundary-layer integral's: its Stanton number's Prandtl
        // factors, the mass flux's G = gFactor rhoRatio / gRoot, and the
        // constant powers of F and F2.
        std::unique_ptr<convection::StantonFactors> stanton;
        double gFactor = 0, gRoot = 0;
        IntegralPowers powers;
        // Bartz's: 1 + (k - 1)/2 M^2 and its power 0.12, the recovery
        // temperature and the coefficient without sigma.
        bool bartz = false;
        double m = 0, mPow = 0, Taw = 0, hgFactor = 0;
    };
    const GasFactors& integralFactors();
    const GasFactors& bartzFactors();

    design::Nozzle* contour;
    bool simplifiedContour;
    mutable double radiiX = -1;
    mutable double radii[3] = {0, 0, 0};
    NozzleSection* upstream = nullptr;
    NozzleSection* downstream = nullptr;
    std::unique_ptr<thermo::Mixture> film;
    double filmFlow = 0;
    double wallLayerHeight = 0;
    double wallLayerThickness = 0;
    std::vector<std::unique_ptr<NozzleSectionCoolantLayer>> layers;
    StagnationParameters* sp0;
    // Shared with the memo of the core stagnation parameters.
    std::shared_ptr<const StagnationParameters> wallLayerSp;
    std::unique_ptr<performance::equilibrium::NozzleSectionConditions> section;
    // The products of the section as the gas that radiates, and their
    // emissivity at the section's temperature over the beam length
    // gasEmissivityL: the section does not change, so they are made once.
    std::unique_ptr<radiation::RadiatingGas> radiatingGas;
    double gasEmissivity = 0;
    double gasEmissivityL = 0;
    int passes;
    std::vector<Pass> passState;
    double x;
    double r = 0;
    double xBar = 0;
    double rBar = 0;
    double dBar = 0;
    double dBarN1 = 0;
    double theta = 0;
    double cosTheta = 1;
    double p = 0;
    double w = 0;
    double lambda = 0;
    double lambda2 = 0;
    double Pr = 0;
    double k = 0;
    bool qFilmFlag = false;
    bool filmSlot = false;
    // Whether this station's wall-side layer is vapour its upstream film
    // formed here.
    bool filmVapour = false;
    // The share of the stretch from the station upstream that a liquid film
    // running out over it still wets (0 where none runs out there).
    double wettedShare = 0;
    // Whether a liquid film from upstream still runs at this station.
    bool liquidCarried = false;
    bool prRepaired = false;
    GasFactors gas;
};

} // namespace thermal
} // namespace design
