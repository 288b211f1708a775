#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/Log.h"

namespace design {
class Nozzle;
}
namespace performance {
class TheoreticalPerformance;
namespace equilibrium {
class Chamber;
}
} // namespace performance
namespace reaction {
class Derivatives;
class Equilibrium;
class ReactingMixture;
} // namespace reaction
namespace thermo {
class FrozenEnthalpy;
class Mixture;
} // namespace thermo

namespace design {
namespace thermal {

// The stagnation state of the hot gas of one thrust chamber and the
// reference gas properties the wall heat-transfer relations need: stagnation
// temperature, pressure and enthalpy; a reference temperature Teq = T R0 / R
// with R the gas constant of the composition frozen at 1500 K (so that the
// boundary layer, cooled towards the wall, is described by its own
// composition rather than by the dissociated core gas); density, isentropic
// exponent, viscosity, Prandtl number and heat capacity at Teq; the maximum
// (exhaust) velocity and a reference Reynolds number on the throat diameter.
//
//   design::thermal::StagnationParameters sp(&contour, false);
//   double T0 = sp.getT(), p0 = sp.getPc0(), Re = sp.getRe();
//   double hw = sp.getHspec(900.0);          // gas enthalpy at a 900 K wall
//
// The state comes from the solved chamber of the performance that sized the
// contour: its injector (stagnation) and chamber-end stations, of the core
// flow or of the near-wall (BLC) stream. A throttle level other than 1
// builds and owns the throttled performance (the caller's performance is
// never changed). The mixture forms describe the gas of a near-wall layer:
// its own equilibrium at the chamber-end pressure and its enthalpy.
//
// SI units: K, Pa, J/mol (getH), J/kg, m/s, Pa s. Not copyable; one thread
// at a time. Failures leave the constructor as thermo::Exception.
class StagnationParameters {
public:
    StagnationParameters(design::Nozzle* contour, bool blc);
    StagnationParameters(design::Nozzle* contour, double throttle, bool blc);
    // The stagnation state of the mixture m (copied; the caller keeps it).
    StagnationParameters(design::Nozzle* contour, bool blc, thermo::Mixture* m);
    StagnationParameters(design::Nozzle* contour, double throttle, bool blc, thermo::Mixture* m);
    StagnationParameters(const StagnationParameters&) = delete;
    StagnationParameters& operator=(const StagnationParameters&) = delete;
    virtual ~StagnationParameters();

    design::Nozzle* getNozzle() const { return contour; }
    // The performance the state was taken from: the contour's own, or the
    // throttled one made here.
    performance::TheoreticalPerformance* getPerformance() const { return performance; }
    // Its chamber (a performance::frozen::Chamber in frozen flow).
    performance::equilibrium::Chamber* getChamber() const;

    bool isBLC() const { return blcFlag; }
    double getThrottleValue() const { return throttle; }
    double getH() const { return H; }
    double getHspec() const { return Hspec; }
    double getPc0() const { return pc0; }
    double getWc() const { return wc; }
    double getT() const { return T; }
    double getTeq() const { return Teq; }
    double getR() const { return R; }
    double getRho() const { return rho; }
    double getK() const { return k; }
    double getWmax() const { return wmax; }
    double getRe() const { return Re; }
    double getV() const { return mu; }
    double getV1000() const { return mu1000; }
    double getPr() const
    {
        settleTransport();
        return Pr;
    }
    double getCp() const
    {
        settleTransport();
        return cp;
    }
    // Velocity coefficient w / wmax of a station velocity w.
    double geBeta(double w) const { return w / wmax; }

    // Specific enthalpy of this gas at temperature T, J/kg: above 1500 K in
    // equilibrium at the chamber-end pressure, below with the composition
    // frozen at the reference state.
    double getHspec(double T) const;

    // getHspec(T) worked out ahead on another thread, for the owner's
    // thread to take when it comes to T: the value, or none when it failed
    // (getHspec then meets the failure itself), with the messages logged on
    // the way, kept to be logged when taken.
    struct HspecAhead {
        double h = 0;
        bool ok = false;
        std::vector<util::Log::Recording::Entry> log;
        // The gas's equilibrium at T, kept to start later passes from.
        std::shared_ptr<const reaction::Equilibrium> solved;
    };
    // The core gas's equilibria at the wall temperatures of the last pass
    // that solved any, by temperature: the next pass starts each of its own
    // from the nearest, a few kelvin off, instead of from the chamber end's
    // gas far hotter (the same tests end it in a few steps instead of many).
    using WallGas = std::vector<std::pair<double, std::shared_ptr<const reaction::Equilibrium>>>;
    // On the owner's thread as a pass begins: the equilibria its enthalpies
    // start from, fixed for the pass whichever thread works a temperature
    // out, so that a value does not depend on which did.
    std::shared_ptr<const WallGas> beginPass() const;
    // The products of the composition frozen below the limit and their
    // molar mass (kg/mol), as a helper thread holds them: the owner may make
    // or drop its own meanwhile, the helper's stay as they were.
    struct FrozenProducts {
        std::shared_ptr<const thermo::FrozenEnthalpy> enthalpy;
        double mm = 0;
    };
    // On the owner's thread, before computeHspecAhead is called from
    // another: readies what the enthalpies below the frozen limit share, for
    // the helper to keep (none when they cannot be made).
    FrozenProducts prepareHspecAhead() const;
    // getHspec(T) without its memo, on any thread, beside the owner's own
    // calls; below the limit from the products prepareHspecAhead gave.
    HspecAhead computeHspecAhead(double T, const FrozenProducts& frozen, const WallGas* starts = nullptr) const;
    // The memo holds T.
    bool knowsHspec(double T) const { return enthalpies.count(T) != 0; }
    // A value worked out ahead, taken where getHspec(T) would have computed
    // it: its messages are logged now and it joins the memo.
    void takeHspecAhead(double T, HspecAhead& value) const;

    // The fields on "THERMO"; flag 0x80 U.S. units.
    void print(unsigned flags) const;

    // The stagnation parameters of a near-wall layer of mixture m, made once
    // per composition and state (m's fractions and temperatures to six
    // digits) and shared: the solve asks for the same layers pass after
    // pass. One thread at a time.
    std::shared_ptr<const StagnationParameters> getLayerParameters(thermo::Mixture& m);

protected:
    // A new reacting mixture of the reference composition at T (clamped into
    // its products' ranges); owned by the caller.
    reaction::ReactingMixture* getMixture(double T) const;
    // New derivatives of m (taken over) at (T, p), with transport
    // properties; owned by the caller.
    reaction::Derivatives* getMixtureDerivatives(reaction::ReactingMixture* m, double T, double p) const;
    void init(bool blc);
    void init(bool blc, thermo::Mixture* m);

private:
    // The last layer equilibrium that converged, the start of the next
    // layer's: borrowed from the layer that keeps it as its reference (the
    // memo keeps the layers), else owned here.
    struct LastLayer {
        const reaction::Equilibrium* solved = nullptr;
        std::unique_ptr<reaction::Equilibrium> owned;
    };
    // A layer's parameters on the core's performance (borrowed); `seed`, a
    // converged layer equilibrium of the same elements, is the start taken
    // when the uniform start ends unconverged (see initLayer).
    StagnationParameters(const StagnationParameters& core, thermo::Mixture* m, const reaction::Equilibrium* seed,
                         LastLayer* last);
    // The layer state of init(blc, m) once the performance is known: the
    // layer's equilibrium from the uniform start and its retries; when that
    // ends unconverged and a seed is given, the seed's products start it
    // again and a converged answer is taken. A converged layer equilibrium
    // becomes `last` when given, even when the layer fails after it.
    void initLayer(thermo::Mixture* m, const reaction::Equilibrium* seed = nullptr, LastLayer* last = nullptr);
    // The rest of the layer state from its solved equilibrium e, which ends
    // as the reference or in `last` (when given), or is dropped.
    void layerState(std::unique_ptr<reaction::Equilibrium>& e, LastLayer* last);
    // The performance (own throttled one when throttle != 1) and the
    // stream's chamber data: pc0, wc, R0, k0.
    void initPerformance(bool blc);
    // k, mu, Pr and cp of the reference composition at Teq.
    void referenceTransport();
    // wmax, Re and mu1000.
    void finish();
    // Pr and cp of a layer, whose reacting transport properties are
    // computed on first request: the wall heat flux under a film needs
    // neither, and they are the dearest part of the properties.
    void settleTransport() const
    {
        if (pendingTransport) reactingTransport();
    }
    void reactingTransport() const;
    // getHspec(T) without its memo; the second below the limit from the
    // frozen products given.
    double enthalpyAt(double T, std::shared_ptr<const reaction::Equilibrium>* solved) const;
    // Above the limit the core gas starts from the nearest of `starts`
    // (when given and not empty) and its converged equilibrium is handed
    // back in `solved` (when given); a layer's gas always starts from its
    // reference.
    double enthalpyAt(double T, const FrozenProducts& frozen, const WallGas* starts,
                      std::shared_ptr<const reaction::Equilibrium>* solved) const;
    // The products of the composition frozen below the limit, and their
    // enthalpy, read on the first enthalpy asked there.
    std::unique_ptr<thermo::Mixture> frozenMixture() const;
    void makeFrozenProducts() const;
    reaction::Equilibrium* streamEquilibrium(int station) const;
    reaction::Derivatives* streamDerivatives(int station) const;

    design::Nozzle* contour;
    double throttle = 1.0;
    bool blcFlag = false;
    double H = 0;
    double Hspec = 0;
    double pc0 = 0;
    double wc = 0;
    double T = 0;
    double R0 = 0;
    // Static pressure of the chamber end, Pa.
    double pEnd = 0;
    double k0 = 0;
    double Teq = 0;
    double R = 0;
    double rho = 0;
    double k = 0;
    double wmax = 0;
    double Re = 0;
    double mu = 0;
    double mu1000 = 0;
    mutable double Pr = 0;
    mutable double cp = 0;
    // The composition frozen at the reference state (null when the
    // injector-station gas itself serves).
    std::unique_ptr<reaction::Equilibrium> reference;
    // The near-wall layer's mixture at the chamber-end pressure (null for
    // the chamber's own gas).
    std::unique_ptr<thermo::Mixture> layer;
    // The layer's derivatives (of its reference equilibrium), solved with
    // frozen transport properties, until Pr and cp are asked for.
    mutable std::unique_ptr<reaction::Derivatives> pendingTransport;
    // Memos: the gas enthalpy by temperature, the layer parameters by
    // composition.
    mutable std::map<double, double> enthalpies;
    // The starts of this pass's equilibria at the wall, and those solved in
    // it so far (on the owner's thread).
    mutable std::shared_ptr<const WallGas> wallStarts;
    mutable WallGas wallSolved;
    // The enthalpy of the products of the composition frozen below the
    // limit, read on the first enthalpy asked there.
    mutable std::shared_ptr<const thermo::FrozenEnthalpy> frozenProducts;
    mutable double frozenMm = 0;
    // The last frozen products made read straight from their equilibrium,
    // and their components' molar masses (g/mol), shared by the core gas and
    // its layers, which list the same products.
    struct FrozenShapes {
        std::shared_ptr<const thermo::FrozenEnthalpy> last;
        std::vector<double> molarMass;
    };
    std::shared_ptr<FrozenShapes> frozenShapes = std::make_shared<FrozenShapes>();
    std::map<std::string, std::shared_ptr<const StagnationParameters>> layerMemo;
    // The same by the exact species, fractions and temperatures.
    std::unordered_map<std::string, std::shared_ptr<const StagnationParameters>> layersByBits;
    // The last layer equilibrium that converged: a new layer whose uniform
    // start ends unconverged, the same gases mixed a little further down the
    // wall, starts again from it.
    LastLayer lastLayer;
    std::unique_ptr<performance::TheoreticalPerformance> ownPerformance;
    performance::TheoreticalPerformance* performance = nullptr;
};

} // namespace thermal
} // namespace design
