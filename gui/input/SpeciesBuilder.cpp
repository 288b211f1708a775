#include "SpeciesBuilder.h"

#include "input/Pressure.h"
#include "math/interpolation/Interpolation.h"
#include "math/interpolation/Interpolation2D.h"
#include "thermo/ChemicalElement.h"
#include "thermo/ChemicalFormula.h"
#include "thermo/Constants.h"
#include "thermo/nasa9/HeatOfFormationRange.h"
#include "thermo/nasa9/IntervalRange.h"
#include "thermo/nasa9/MolarMassRange.h"
#include "thermo/nasa9/NASA9Polynomial.h"
#include "thermo/nasa9/NASA9Species.h"

#include <algorithm>

namespace {

constexpr double calorie = 4.1868;   // J

using thermo::input::Pressure;

double megapascalToPascal(double p) { return Pressure::convert(p, Pressure::UNITS::MPa, Pressure::UNITS::Pa); }

void setPropertyTables(thermo::Species& s, const SpeciesForm& form, double M)
{
    const int np = form.pressures;
    const int nt = form.temperatures;
    s.removeCpTable();
    s.removeRhoTable();
    s.removeMuTable();
    if (np < 1 || nt < 1 || static_cast<int>(form.grid.size()) != np * nt) return;

    std::vector<double> p(static_cast<std::size_t>(np)), T(static_cast<std::size_t>(nt));
    std::vector<double> cp(form.grid.size()), rho(form.grid.size()), mu(form.grid.size()), lambda(form.grid.size());
    for (int i = 0; i < np; ++i) p[static_cast<std::size_t>(i)] = megapascalToPascal(form.grid[i * nt][0]);
    for (int k = 0; k < nt; ++k) T[static_cast<std::size_t>(k)] = form.grid[static_cast<std::size_t>(k)][1];
    bool anyMu = false, anyLambda = false;
    for (int i = 0; i < np; ++i) {
        for (int k = 0; k < nt; ++k) {
            const auto& row = form.grid[static_cast<std::size_t>(i * nt + k)];
            const auto at = static_cast<std::size_t>(k * np + i);
            cp[at] = row[2] * M;
            rho[at] = row[3];
            mu[at] = row[4] / 1e6;
            lambda[at] = row[5] / 1000;
            anyMu = anyMu || mu[at] != 0;
            anyLambda = anyLambda || lambda[at] != 0;
        }
    }
    using math::interpolation::Interpolation;
    using math::interpolation::Interpolation2D;
    const auto nx = static_cast<std::size_t>(nt), ny = static_cast<std::size_t>(np);
    s.setCpTable(new Interpolation2D(nx, T.data(), ny, p.data(), cp.data()));
    s.setRhoTable(new Interpolation2D(nx, T.data(), ny, p.data(), rho.data()));
    // A column the user left empty gives no table: an all-zero viscosity or
    // conductivity would be taken for a real value.
    if (anyMu) s.setMuTable(new Interpolation2D(nx, T.data(), ny, p.data(), mu.data()));
    s.setLambdaTable(anyLambda ? new Interpolation2D(nx, T.data(), ny, p.data(), lambda.data()) : nullptr);

    // Saturation data: only the pressures that have a saturation temperature.
    std::vector<double> tsP, ts, qsT, qs;
    for (int i = 0; i < np; ++i) {
        const auto& row = form.grid[static_cast<std::size_t>(i * nt)];
        if (row[6] > 0) {
            tsP.push_back(p[static_cast<std::size_t>(i)]);
            ts.push_back(row[6]);
            if (row[7] > 0) {
                qsT.push_back(row[6]);
                qs.push_back(row[7] * 1000);
            }
        }
    }
    s.setTsTable(ts.empty() ? nullptr : new Interpolation(ts.size(), tsP.data(), ts.data()));
    std::vector<double> sorted = qsT;
    std::sort(sorted.begin(), sorted.end());
    const bool repeated = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    s.setQsTable(qs.empty() || repeated ? nullptr : new Interpolation(qs.size(), qsT.data(), qs.data()));
}

} // namespace

double heatOfFormationToJoulePerMole(double value, int unitIndex, double M)
{
    switch (unitIndex) {
    case 1: return value * calorie;
    case 2: return value * M;
    case 3: return value * calorie * M;
    case 4: return value * thermo::us::KJ_KG_PER_BTU_LBM * M;
    case 5: return value * calorie * M / thermo::us::KG_PER_LBM;
    default: return value;
    }
}

SpeciesBuild buildSpecies(const SpeciesForm& form, const thermo::Species* existing)
{
    SpeciesBuild result;
    if (form.name.empty()) {
        result.failure = SpeciesBuild::NoName;
        return result;
    }
    thermo::ChemicalFormula formula;
    for (const auto& e : form.elements) {
        if (e.number > 0) {
            const thermo::ChemicalElement element(thermo::ChemicalElement::getName(static_cast<thermo::Atom::TYPE>(e.type)),
                                                  e.number);
            formula.add(&element);
        }
    }
    if (formula.size() == 0) {
        result.failure = SpeciesBuild::NoFormula;
        return result;
    }
    if (formula.size() >= 2 && form.heatOfFormation == 0) {
        result.failure = SpeciesBuild::NoHeatOfFormation;
        return result;
    }
    for (std::size_t i = 0; i < form.intervals.size(); ++i) {
        const double T1 = form.intervals[i][0], T2 = form.intervals[i][1];
        // An interval the database loader would refuse at the next start.
        if (!thermo::nasa9::isPossibleIntervalStart(T1) || !(T1 < T2)) {
            result.failure = SpeciesBuild::BadInterval;
            result.intervalRow = static_cast<int>(i);
            return result;
        }
    }
    // Kept as the one interval of the species, it must be one the loader takes.
    if (form.intervals.empty() && form.assignedTemperature > thermo::nasa9::maxIntervalStart) {
        result.failure = SpeciesBuild::BadAssignedTemperature;
        result.assignedTemperature = form.assignedTemperature;
        return result;
    }

    // A molar mass no species can have would be saved, and the record
    // refused when the database loads at the next start.
    double M = 0;
    for (std::size_t i = 0; i < formula.size(); ++i) M += formula[i].M();
    if (form.molecularWeightGiven && form.molecularWeight != 0) M = form.molecularWeight;
    if (!thermo::nasa9::isPossibleMolarMass(M)) {
        result.failure = SpeciesBuild::BadMolarMass;
        result.molarMass = M;
        return result;
    }

    // Likewise a heat of formation beyond what any substance has: in a mass
    // unit, a typed value within the field's range can still be one.
    const double dHf = heatOfFormationToJoulePerMole(form.heatOfFormation, form.heatOfFormationUnit, M);
    if (!thermo::nasa9::isPossibleHeatOfFormation(dHf)) {
        result.failure = SpeciesBuild::BadHeatOfFormation;
        result.heatOfFormation = dHf;
        return result;
    }

    using thermo::nasa9::NASA9Species;
    std::unique_ptr<thermo::Species> s;
    if (const auto* nasa = dynamic_cast<const NASA9Species*>(existing)) {
        s.reset(new NASA9Species(*nasa));
        s->resetIds();
    } else {
        s.reset(NASA9Species::create(form.name, true, true));
    }
    s->setDescr(form.description);
    s->setCondensed(form.condensed);
    s->setFormula(&formula);
    s->setM(M);
    s->setDHf298_15(dHf);

    s->removeIntervals();
    if (form.intervals.empty()) {
        // A species without polynomials keeps the temperature of its heat of
        // formation as one interval [T, 0].
        if (form.assignedTemperature > 0) {
            auto* p = thermo::nasa9::NASA9Polynomial::create();
            p->setT1(form.assignedTemperature);
            p->setT2(0);
            s->addInterval(p);
        }
    } else {
        for (const auto& row : form.intervals) {
            auto* p = thermo::nasa9::NASA9Polynomial::create();
            p->setT1(row[0]);
            p->setT2(row[1]);
            for (int a = 0; a < 7; ++a) p->setA(a, row[static_cast<std::size_t>(2 + a)]);
            p->setB(0, row[9]);
            p->setB(1, row[10]);
            s->addInterval(p);
        }
    }
    setPropertyTables(*s, form, M);
    s->resetSourceIds();
    result.species = std::move(s);
    return result;
}
