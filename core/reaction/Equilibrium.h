#pragma once

#include "reaction/ReactingMixture.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace thermo {
class Mixture;
class Propellant;
class Species;
} // namespace thermo

namespace reaction {

struct NewtonWorkspace;

// One chemical-equilibrium problem and its solver: the products of a
// reactant mixture at an assigned state (pressure or specific volume, with
// temperature, enthalpy, entropy or internal energy), found by minimising the
// Gibbs energy with element potentials (the method of NASA's CEA), with
// condensed phases and ions.
//
//   reaction::Equilibrium chamber(propellant);           // p-H, reactants' enthalpy
//   chamber.setPH(7e6, propellant.H());
//   chamber.solve();
//   reaction::Equilibrium station(chamber);              // cheap; starts from the chamber's result
//   station.setPS(1e5, chamber.getS() * chamber.getResultingMixtureQuantaty());
//   station.solve();
//
// Values per mole: targets are per mole of reactants; after a solution H, S,
// U and G are per mole of products and the specific values per kg of products.
//
// A solution that ended without meeting its tests (cycle limit, stalling
// temperature, an oscillation accepted at its lowest Gibbs energy) logs a
// warning and leaves isConverged() false; failures throw thermo::Exception
// code 8 (no equilibrium), 19 (a newly admitted condensed phase made the
// system singular; the message is its name) or 1 (a temperature a product
// cannot take).
//
// An equilibrium that holds a converged solution starts its next solve from
// it, and so does a copy of it or a problem started from it (startFrom); any
// other solve starts from the uniform composition of reset(). One thread at
// a time; copies are independent.
class Equilibrium {
public:
    enum PROCESS_TYPE { PH = 0, PS = 1, PT = 2, VU = 3, VS = 4, VT = 5 };
    // The temperature a fresh problem starts from, K.
    static constexpr double START_T = 3600.0;

    // Condensed products allowed and no ions unless given; p-H with the
    // propellant's enthalpy, p-T for a mixture; start temperature 3600 K.
    explicit Equilibrium(thermo::Propellant& p);
    Equilibrium(thermo::Propellant& p, bool multiphase, bool ions);
    explicit Equilibrium(thermo::Mixture& m);
    Equilibrium(thermo::Mixture& m, bool multiphase, bool ions);
    explicit Equilibrium(ReactingMixture& r);
    // Settings, process, pressure or volume and the target of p-H and p-S are
    // copied (and every other target too); the copy of a solved problem holds
    // its products and temperature as the start of its own solution.
    Equilibrium(const Equilibrium& e);
    Equilibrium& operator=(const Equilibrium&) = delete;
    virtual ~Equilibrium();

    // The process: pressure in Pa, specific volume in m^3/kg, temperature in
    // K, H and U in J per mole of reactants, S in J/(K mol of reactants); the
    // specific forms take J/kg and J/(kg K) of reactants.
    void setPT(double p, double T);
    void setPH(double p, double H);
    void setPHspec(double p, double h);
    void setPS(double p, double S);
    void setPSspec(double p, double s);
    void setVT(double v, double T);
    void setVU(double v, double U);
    void setVUspec(double v, double u);
    void setVS(double v, double S);
    void setVSspec(double v, double s);
    // The temperature (fixed for p-T and v-T, else the start value).
    void setT(double T);
    // Raises the start temperature to T; never lowers it.
    void adjustT(double T);

    void setRelativeTolerance(double f);
    double getRelativeTolerance() const { return relativeTolerance_; }
    void setMaxCycles(std::size_t n) { maxCycles_ = n; }
    std::size_t getMaxCycles() const { return maxCycles_; }
    PROCESS_TYPE getProcessType() const { return type_; }
    double getT() const { return T_; }
    double getP() const { return p_; }
    double getV() const { return v_; }
    double getRT() const { return RT_; }
    double getH() const { return H_; }
    double getS() const { return S_; }
    double getU() const { return U_; }
    double getG() const { return G_; }
    double getHspec() const { return Hspec_; }
    double getSspec() const { return Sspec_; }
    double getUspec() const { return Uspec_; }
    double getGspec() const { return Gspec_; }
    // The assigned enthalpy, entropy and internal energy of the process, per
    // mole of reactants, before and after a solve (getH() and the others
    // hold the results per mole of products once solved).
    double getAssignedH() const { return solved_ ? targetH_ : H_; }
    double getAssignedS() const { return solved_ ? targetS_ : S_; }
    double getAssignedU() const { return solved_ ? targetU_ : U_; }
    // Moles of gas per mole of reactants (the iteration's estimate).
    double getNg() const { return n_; }
    bool isMultiphase() const { return mixture_->isMultiphase(); }
    bool isIons() const { return mixture_->isIons(); }
    void removeIons();
    void setSpecies(const std::vector<std::string>& included, const std::vector<std::string>& omitted);
    // The last solve met its convergence tests.
    bool isConverged() const { return converged_; }
    // A solve without a solution to start from first finds the equilibrium
    // of the gases of at most three atoms, which starts every other gas from
    // its element potentials: far fewer steps over the whole set where many
    // large molecules end as traces (hot products of C/H/O/N). Off unless
    // set; copies keep the setting.
    void setSmallGasesFirst(bool on) { smallGasesFirst_ = on; }

    // Solves the problem; with includeCondensedAtStart a condensed phase may
    // enter before the first step whatever the temperature (otherwise only
    // below 373 K).
    void solve(bool includeCondensedAtStart = false);
    // The uniform start: every allowed gas with 0.7 mol in all, condensed
    // products out (or the best one in).
    void reset(bool includeCondensedAtStart);
    // A second start for a problem the uniform start led astray: every gas
    // that is a reactant by formula starts from the reactant's amount,
    // every other gas from a trace.
    void startFromReactants();
    // The next solve starts from the converged products of `solved`, a
    // problem over the same candidates (another reactant mixture of the same
    // elements and options, such as the gas of the neighbouring station):
    // its product set and amounts, and its temperature where this problem's
    // is not fixed. The iteration then runs to the same tests as from the
    // uniform start. False, and nothing changed, when `solved` holds no
    // converged solution or its candidates differ.
    bool startFrom(const Equilibrium& solved);
    // A problem that holds a converged solution, downstream of `upstream`'s
    // along an expansion (the same product set, warmer) and next solved near
    // the lower temperature T: its gases start from ln n moved on in 1/T
    // along the line through both solutions, as a dissociation equilibrium
    // moves, which saves most of the damped steps of a long way down. The
    // iteration then runs to the same tests. False, and nothing changed,
    // where that does not apply.
    bool moveStartAlong(const Equilibrium& upstream, double T);
    // A problem that holds a converged solution (its own or the copy of a
    // neighbouring station's), next solved at the temperature T and the
    // pressure p near it, asked before that pressure is set (its own is
    // still the solution's): its gases start from ln n moved on along the
    // tangent of the equilibrium there, d ln n_j = (H~_j + d ln n/d ln T +
    // sum_i a_ij d pi_i/d ln T) d ln T + (d ln n/d ln p - 1 + sum_i a_ij
    // d pi_i/d ln p) d ln p, from the derivatives of the element potentials
    // and of ln n that the derivatives of that solution give (E + 1 values
    // each), no gas above all the gas; the condensed products as they are.
    // The iteration then runs to the same tests. False, and nothing
    // changed, where that does not apply.
    bool moveStartOn(const double* d_lnT, const double* d_lnp, double T, double p);
    // A problem that holds a start far from its answer (a station's solution
    // moved on toward a much cooler one), asked after its target is set:
    // the gases of at most three atoms settle first on their own at that
    // target, from their gases of least Gibbs energy at the present
    // temperature (else from the amounts held), and every other gas follows
    // from the element potentials they give, no gas above all the gas. Far
    // down an expansion the small gases carry all but traces of the answer,
    // and their small system takes the damped steps of the long way down
    // for a fraction of the whole set's cost. The iteration then runs to the
    // same tests. False, with the start held as it was, where the small
    // gases do not hold every element or are most of the gases, a
    // condensed product is present, or they do not settle, or leave the
    // other gases more than traces.
    bool settleSmallGases();

    // Results.
    // The i-th condensed product, or null.
    Product* getCondensedSpecies(std::size_t i);
    void getCondensedSpecies(std::vector<const thermo::Species*>* out);
    int getNumberOfCondensedSpecies() const;
    bool hasCondensedPhase() const;
    // The products with n >= minN, in set order.
    void getAllSpecies(std::vector<const thermo::Species*>* out, double minN);
    void getAllSpeciesNames(std::vector<std::string>* out, double minN) const;
    // Appends to out the species of a without one of the same id in b, then
    // those of b without one in a.
    static void getDifference(const std::vector<const thermo::Species*>* a,
                              const std::vector<const thermo::Species*>* b,
                              std::vector<const thermo::Species*>* out);
    // Total moles of products per mole of reactants.
    double getResultingMixtureQuantaty() const { return stored_ ? storedAmount_ : mixture_->getN(); }
    // The products' molar mass (kg/mol) as the last solution summed it, the
    // same sum as ReactingMixture::getMm() over the products held; 0 where
    // the products have changed since.
    double getStoredMm() const { return stored_ ? storedMass_ / storedAmount_ / 1000.0 : 0.0; }
    // A copy of the products, owned by the caller (deleteReactingMixture
    // across libraries).
    ReactingMixture* copyReactingMixture(bool keepCondensed, bool keepIons) const;
    // The products themselves, to read (or snapshot) without a copy.
    const ReactingMixture& products() const { return *mixture_; }
    // The report on "THERMO"; flag 0x80 U.S. units.
    void printResults(unsigned flags);

    // Terms and sums of the Newton systems over the product set's index
    // ranges [from, to) (and [from2, to2)); the static forms work on any
    // reacting mixture.
    double L(std::size_t j) const;
    double L_V(std::size_t j) const;
    double PSI(std::size_t j) const;
    double PSI_V(std::size_t j) const;
    double sum_n(std::size_t from, std::size_t to) const;
    double sum_nH(std::size_t from, std::size_t to) const;
    double sum_nU(std::size_t from, std::size_t to) const;
    double sum_nS(std::size_t from, std::size_t to) const;
    double sum_nPSI(std::size_t from, std::size_t to) const;
    double sum_nPSI_V(std::size_t from, std::size_t to) const;
    double sum_nHPSI(std::size_t from, std::size_t to) const;
    double sum_nUPSI(std::size_t from, std::size_t to) const;
    double sum_nH_nCp(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2) const;
    double sum_nU_nCv(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2) const;
    double sum_an(std::size_t i, std::size_t from, std::size_t to) const;
    double sum_aan(std::size_t i, std::size_t k, std::size_t from, std::size_t to) const;
    double sum_anH(std::size_t i, std::size_t from, std::size_t to) const;
    double sum_anU(std::size_t i, std::size_t from, std::size_t to) const;
    double sum_anPSI(std::size_t i, std::size_t from, std::size_t to) const;
    double sum_anPSI_V(std::size_t i, std::size_t from, std::size_t to) const;
    double sum_nS_L(std::size_t from, std::size_t to) const;
    double sum_nS_L_V(std::size_t from, std::size_t to) const;
    double sum_anS_L_1(std::size_t i, std::size_t from, std::size_t to) const;
    double sum_anS_L_V_1(std::size_t i, std::size_t from, std::size_t to) const;
    double sum_nHS_nCp(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2) const;
    double sum_nUS_nCv(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2) const;
    double sum_nS_L_1_PSI(std::size_t from, std::size_t to) const;
    double sum_nS_L_V_1_PSI_V(std::size_t from, std::size_t to) const;
    static double sum_n(std::size_t from, std::size_t to, const ReactingMixture* m);
    static double sum_nH(std::size_t from, std::size_t to, const ReactingMixture* m);
    static double sum_nU(std::size_t from, std::size_t to, const ReactingMixture* m);
    static double sum_nS(std::size_t from, std::size_t to, const ReactingMixture* m);
    static double sum_nH_nCp(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2,
                             const ReactingMixture* m);
    static double sum_nU_nCv(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2,
                             const ReactingMixture* m);
    static double sum_an(std::size_t i, std::size_t from, std::size_t to, const ReactingMixture* m);
    static double sum_aan(std::size_t i, std::size_t k, std::size_t from, std::size_t to, const ReactingMixture* m);
    static double sum_anH(std::size_t i, std::size_t from, std::size_t to, const ReactingMixture* m);
    static double sum_anU(std::size_t i, std::size_t from, std::size_t to, const ReactingMixture* m);

protected:
    void setP(double p);
    void setV(double v);
    void setH(double H);
    void setHspec(double h);
    void setS(double S);
    void setSspec(double s);
    void setU(double U);
    void setUspec(double u);

    // The Newton iteration from the present state; the last solution vector
    // (kept by the equilibrium until the next iteration).
    const double* _solve();
    // One Newton system assembled from the cached values and solved; the
    // solution (valid until the next call). math::matrix::Exception code 3
    // for a singular system.
    const double* solveSystemP();
    const double* solveSystemV();
    const double* solveSystem(bool pressure);

private:
    Equilibrium(std::unique_ptr<ReactingMixture> mixture, PROCESS_TYPE type, double H, double U);
    bool isPressureProblem() const { return type_ == PH || type_ == PS || type_ == PT; }
    bool isVariableT() const { return type_ != PT && type_ != VT; }
    NewtonWorkspace& workspace();
    void updateLambdaV();
    void clearTargets();
    // The assigned H, S or U where the Newton iteration reads it (a stored
    // result takes its place there).
    void aimAtTarget();
    // The outer loop's failure handling around one Newton iteration.
    const double* solveCycle(const std::vector<std::string>& condensedBefore);
    void storeResults();
    // The products change: the sums storeResults() kept no longer hold.
    void productsChange() { stored_ = false; }
    // At a fixed pressure over the table's banded gases (entry = place):
    // each gas that left the Newton iteration (amount 0) takes the amount the
    // element potentials pi give it at the present temperature; true when
    // one of them is no trace then (it is back in the iteration). Without
    // pi, each takes the amount of the ln n it holds, and false.
    bool returnLeftGases(const double* pi);
    // The phase check of a solve's start (checkPresentCondesedPhases at the
    // present temperature); from a warm start, the gases that leave the
    // first step taken out first and, where most of them leave, left
    // unevaluated.
    void checkPhasesAtStart(bool warm);
    // Sum of n_j mu_j over the set (mu over R T).
    double sumNMu() const;
    // A temperature that keeps returning to earlier values, steps after
    // the history began: the present state joins the history (its Gibbs
    // energy compared only where no condensed product is held), and true
    // where the iteration stops at the lowest Gibbs energy seen since.
    struct TemperatureHistory;
    bool temperatureReturns(TemperatureHistory& h, std::size_t steps, bool condensed, double total);
    // A singular system: traces raised, else left out, and solved again
    // (the failure of the last attempt passes on); the limit doubles.
    void recover(std::size_t& limit);
    // The two halves of reset(): its product set (and the totals), and the
    // uniform amounts of that set, which a start that sets every amount
    // itself goes without.
    void resetSet(bool includeCondensedAtStart);
    void setUniformAmounts();
    // The start of a problem without a solution to start from, after
    // resetSet(): the equilibrium of the gases of at most three atoms, and
    // every other gas at the amount its element potentials give it. False,
    // with the set of resetSet() and no amount set, where that does not
    // apply or that equilibrium is not found.
    bool startFromSmallGases(bool includeCondensedAtStart);
    // The small gases of a gaseous set, kept alone with the whole set in
    // the workspace to come back to; false, nothing changed, where they do
    // not hold every element or are most of the gases.
    bool keepSmallGases();
    // The small gases' equilibrium at the target, as a trial from the
    // amounts they hold: its solution vector, or null where it does not
    // settle.
    const double* solveSmallGases();
    // The whole set back, every gas that is not small at the amount the
    // element potentials of the small gases' solution x give it; false,
    // those amounts not stored, where together they pass maxShare of the
    // gas.
    bool otherGasesFromPotentials(const double* x, double maxShare);
    // The amounts of the set's gases (no condensed product, fixed pressure)
    // at the present temperature: the gases of least Gibbs energy that hold
    // the atoms (LeastGibbs.h) at their amounts, every gas from the element
    // potentials those give, all scaled to the total of the first. False,
    // nothing changed, where it does not apply.
    bool startFromLeastGibbs();

    std::size_t maxCycles_ = 50;
    double tolerance_ = 1e-7;
    PROCESS_TYPE type_;
    std::unique_ptr<ReactingMixture> mixture_;
    double H_ = 0, Hspec_ = 0, S_ = 0, Sspec_ = 0, U_ = 0, Uspec_ = 0, G_ = 0, Gspec_ = 0;
    double p_ = 0, v_ = 0, pi_p_ = 0, lambda_v_ = 0;
    double T_ = START_T, lnT_ = 0, RT_ = 0;
    double n_ = 0, lnn_ = 0;
    double relativeTolerance_ = 1.0;
    bool converged_ = false;
    // The last Newton cycle stopped with the temperature held at the lowest
    // the gases allow (its element potentials mean little then).
    bool atGasFloor_ = false;
    // H, S and U hold results per mole of products; the targets they came
    // from are kept here.
    bool solved_ = false;
    double targetH_ = 0, targetS_ = 0, targetU_ = 0;
    // The products hold a converged solution to start the next one from.
    bool warm_ = false;
    // A solution tried only to start another: its failure is not logged.
    bool trial_ = false;
    // checkPhasesAtStart() took the gases below the trace size out already,
    // for the first Newton cycle after it.
    bool leftAtStart_ = false;
    // See setSmallGasesFirst().
    bool smallGasesFirst_ = false;
    // The products' mass (g) and amount summed in set order by the last
    // storeResults(), while the products are those it summed: the amount
    // and the molar mass are asked for once or twice after every solution,
    // and summing them again walks the whole set.
    bool stored_ = false;
    double storedMass_ = 0, storedAmount_ = 0;
    std::unique_ptr<NewtonWorkspace> work_;
};

} // namespace reaction
