#pragma once

#include "performance/equilibrium/NozzleSectionConditions.h"

#include <memory>

namespace thermo {
class Mixture;
}

namespace reaction {
class Product;
class ReactingMixture;
} // namespace reaction

namespace performance {
namespace frozen {

class Chamber;

// A nozzle section downstream of the freezing point of a frozen::Chamber: the
// products keep the composition of the freezing section and expand
// isentropically from it (its entropy, its composition). The section is
// given by its area ratio (supersonic branch), its pressure or its pressure
// ratio p_inj/p; the BLC stream, when the chamber has one, is frozen the same
// way at the section's pressure.
//
//   performance::frozen::NozzleSectionConditions exit(&chamber, 40.0,
//       NozzleSectionConditions::AREA_RATIO, true);
//   double ivac = exit.getIs_v(0), T = exit.getT();
//
// The state getters answer with the frozen values (heat capacities and
// exponent of the fixed composition); getReaction() and getDerivatives() are
// null. Failures leave the constructor as thermo::Exception code 13 (no
// frozen state; logged on "THERMO") or the code of the failing step. A
// section is complete when constructed, owns its compositions and is not
// copyable; sections of one chamber are built one after another.
class NozzleSectionConditions : public equilibrium::NozzleSectionConditions {
public:
    NozzleSectionConditions(Chamber* chamber, double value, CONDITION_TYPE type, bool transport);
    ~NozzleSectionConditions() override;

    // (Re)computes the frozen BLC stream at the section pressure; nothing
    // without a BLC stream in the chamber's freezing section.
    void blc_solve(Chamber* chamber, bool transport);

    bool isBLC() const override;
    double getFr() const override;
    double getFr_blc() const override;
    // Always null: a frozen section has no equilibrium of its own.
    reaction::Equilibrium* getReaction() const override;
    reaction::Equilibrium* getBlcReaction() const override;
    reaction::Derivatives* getDerivatives() const override;
    reaction::Derivatives* getBlcDerivatives() const override;

    double getT() const override;
    double getT_blc() const override;
    double getH() const override;
    double getH_blc() const override;
    double getH_spec() const override;
    double getH_spec_blc() const override;
    double getS() const override;
    double getS_blc() const override;
    double getS_spec() const override;
    double getS_spec_blc() const override;
    double getU() const override;
    double getU_blc() const override;
    double getU_spec() const override;
    double getU_spec_blc() const override;
    double getG() const override;
    double getG_blc() const override;
    double getG_spec() const override;
    double getG_spec_blc() const override;
    double getCp() const override;
    double getCp_blc() const override;
    double getCp_spec() const override;
    double getCp_spec_blc() const override;
    double getCv() const override;
    double getCv_blc() const override;
    double getCv_spec() const override;
    double getCv_spec_blc() const override;
    double getR_spec() const override;
    double getR_spec_blc() const override;
    double getM() const override;
    double getM_blc() const override;
    double getMm() const override;
    double getMm2() const override;
    double getMm_blc() const override;
    double getMm2_blc() const override;
    double getGamma() const override;
    double getGamma_blc() const override;
    double getK() const override;
    double getK_blc() const override;
    double getA() const override;
    double getA_blc() const override;
    double getRho() const override;
    double getRho_blc() const override;
    double getV() const override;
    double getV_blc() const override;
    double getCfr() const override;
    double getCfr_blc() const override;
    double getCpfr() const override;
    double getCpfr_blc() const override;
    double getPrfr() const override;
    double getPrfr_blc() const override;
    double getCeql() const override;
    double getCeql_blc() const override;
    double getCpeql() const override;
    double getCpeql_blc() const override;
    double getPreql() const override;
    double getPreql_blc() const override;
    void printHeader(unsigned flags) override;
    void printConditions(unsigned flags) override;

    // A copy of the frozen core products (mole fractions), owned by the
    // caller.
    virtual thermo::Mixture* getResultingMixture() const;
    // Condensed mass fraction of the core products.
    double getZ() const { return core.z; }

protected:
    // The temperature at which product p is evaluated when the stream is at
    // T: T itself inside the product's range; outside it the nearer bound
    // (with a warning) for a condensed product or within 50 K, else a logged
    // failure, thermo::Exception code 13.
    static double getT(reaction::Product* p, double T);
    // The temperature (K) at which the composition, nGas moles of it gaseous,
    // has the total entropy S (J/K per mole of reactants) at ln(p / 1 bar) =
    // lnP, by Newton steps on ln T from T0; code 13 when it is not found.
    static double solveForFixedPressure(double S, reaction::ReactingMixture* composition, double nGas, double lnP,
                                        double T0);

private:
    // The frozen state of one stream.
    struct Stream {
        std::unique_ptr<reaction::ReactingMixture> composition;
        std::unique_ptr<thermo::Mixture> mixture;
        double n = 0;     // moles of products per mole of reactants
        double nGas = 0;  // of them gaseous
        double mass = 0;  // kg of products per mole of reactants
        double z = 0;     // condensed mass fraction
        double Mm = 0;    // molar mass of the products, kg/mol
        double Rm = 0;    // R / (Mm n)
        double T = 0, H = 0, H_spec = 0, S = 0, S_spec = 0, U = 0, U_spec = 0, G = 0, G_spec = 0;
        double Rho = 0, Cp = 0, Cv = 0, K = 0, A = 0;
        double V = 0, conductivity = 0, transportCp = 0, Pr = 0;

        Stream();
        ~Stream();
        void release();
        // Mass of products per mole of gas, kg/mol.
        double Mm2() const { return nGas > 0 ? mass / nGas : Mm; }
    };

    // Copies the frozen composition of an equilibrium state and its amounts.
    static void freeze(Stream& s, const reaction::Equilibrium& frozenState);
    // The state of s at temperature T and pressure P, and the transport
    // properties of its gas at T (computed when transport is set, else
    // those of the freezing state).
    static void evaluate(Stream& s, double P, bool transport, const reaction::Derivatives& frozenState);
    // The core temperature and pressure of a section given by its area ratio.
    void solveForAreaRatio(const Chamber& chamber);
    const Stream& blcStream() const;

    Stream core;
    Stream blc;
};

} // namespace frozen
} // namespace performance
