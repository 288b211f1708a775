#pragma once

// Every getter of a record, as text: two records that describe alike hold
// the same members with the same values and units.

#include "input/CombustionChamberConditions.h"
#include "input/EngineSize.h"
#include "input/GeneralOptions.h"
#include "input/NozzleFlowOptions.h"
#include "input/Propellant.h"

#include <sstream>
#include <string>

namespace inputtest {

using namespace thermo::input;

class Text {
public:
    Text() { out_.precision(17); }
    template <class T>
    Text& operator()(const char* name, const T& value)
    {
        out_ << name << '=' << value << '\n';
        return *this;
    }
    // A quantity as stored, with its unit code, and in the base unit.
    template <class Q>
    Text& quantity(const char* name, double stored, Q unit, double base)
    {
        out_ << name << '=' << stored << " [" << int(unit) << "] " << base << '\n';
        return *this;
    }
    std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

inline std::string describe(const GeneralOptions& r)
{
    return Text()("multiphase", r.isMultiphase())("ions", r.isIons())("flowSeparation", r.isFlowSeparation()).str();
}

inline std::string describe(const CombustionChamberConditions& r)
{
    return Text().quantity("pressure", r.getPressure(false), r.getPressureUnit(false), r.getPressure(true)).str();
}

inline std::string describe(const NozzleSectionConditions& r)
{
    Text t;
    t("name", r.getName());
    if (r.isAreaRatio()) t("areaRatio", r.getAreaRatio())("supersonic", r.isSuperSonicAreaRatio());
    if (r.isPressureRatio()) t("pressureRatio", r.getPressureRatio());
    if (r.isPressure()) t.quantity("pressure", r.getPressure(false), r.getPressureUnit(false), r.getPressure(true));
    return t.str();
}

inline std::string describe(const NozzleFlowOptions& r)
{
    Text t;
    t("calculate", r.isCalculateNozzleFlow());
    if (r.isFreezingConditionsSet()) {
        const FreezingConditions& f = r.getFreezingConditions();
        t("freezing.calculate", f.isCalculate());
        if (f.isExpansionRatioSet()) t("freezing.expansionRatio", f.getExpansionRatio());
        if (f.isPressureSet())
            t.quantity("freezing.pressure", f.getPressure(false), f.getPressureUnit(false), f.getPressure(true));
        if (f.isPressureRatioSet()) t("freezing.pressureRatio", f.getPressureRatio());
    }
    if (r.isNozzleInletConditionsSet()) {
        const NozzleInletConditions& i = r.getNozzleInletConditions();
        if (i.isContractionAreaRatioSet()) t("inlet.contractionAreaRatio", i.getContractionAreaRatio());
        if (i.isMassFluxSet()) t.quantity("inlet.massFlux", i.getMassFlux(false), i.getMassFluxUnit(false), i.getMassFlux(true));
    }
    if (r.isNozzleExitConditionsSet()) t("exit", describe(r.getNozzleExitConditions()));
    if (r.isEfficiencyFactorsSet()) {
        const EfficiencyFactors& e = r.getEfficiencyFactors();
        t("eff.apply", e.isApplyEfficiencyFactors());
        if (e.isCycleEfficiencySet()) t("eff.cycle", e.getCycleEfficiency());
        if (e.isReactionEfficiencySet()) t("eff.reaction", e.getReactionEfficiency());
        if (e.isNozzleEfficiencySet()) t("eff.nozzle", e.getNozzleEfficiency());
        if (e.isNozzleLengthSet()) t("eff.nozzleLength", e.getNozzleLength());
        if (e.isConeHalfAngleSet()) t("eff.coneHalfAngle", e.getConeHalfAngle());
    }
    if (r.isAmbientConditionsSet()) {
        const AmbientConditions& a = r.getAmbientConditions();
        t("ambient.delivered", a.isDeliveredPerformance());
        if (a.isFixedPressureSet())
            t.quantity("ambient.fixed", a.getFixedPressure(false), a.getFixedPressureUnit(false), a.getFixedPressure(true));
        if (a.isRangePressureSet())
            t.quantity("ambient.min", a.getRangePressureMin(false), a.getRangePressureMinUnit(false),
                       a.getRangePressureMin(true))
                .quantity("ambient.max", a.getRangePressureMax(false), a.getRangePressureMaxUnit(false),
                          a.getRangePressureMax(true));
    }
    if (r.isThrottlingConditionsSet()) {
        const ThrottlingConditions& th = r.getThrottlingConditions();
        t("throttling.delivered", th.isDeliveredPerformance());
        if (th.isFixedFlowrateSet()) t("throttling.fixed", th.getFixedFlowrate());
        if (th.isRangeFlowrateSet()) t("throttling.min", th.getRangeFlowrateMin())("throttling.max", th.getRangeFlowrateMax());
    }
    t("stations", r.getSectionListSize());
    for (std::size_t i = 0; i < r.getSectionListSize(); ++i) t("station", describe(r.getSection(i)));
    return t.str();
}

inline std::string describe(const ChamberGeometry& g)
{
    Text t;
    t.quantity("length", g.getChamberLength(false), g.getChamberLengthUnit(false), g.getChamberLength(true));
    t("characteristicLength", g.isCharacteristicLength())("contractionAngle", g.getContractionAngle());
    t("R1", g.getR1ToRtRatio())("Rn", g.getRnToRtRatio())("R2", g.getR2ToR2maxRatio());
    t("TOC", g.isTOC())("TOC_L", g.isTOC_L())("applyEfficiency", g.isTOCApplayEfficiency());
    if (g.isParabolicInitialAngle()) t("initialAngle", g.getParabolicInitialAngle());
    if (g.isParabolicExitAngle()) t("exitAngle", g.getParabolicExitAngle());
    if (g.isParabolicLength()) t("Le_to_Lc15", g.getParabolicLength());
    if (g.isTw_to_T0()) t("Tw_to_T0", g.getTwToT0());
    if (g.isLe()) t("Le", g.getLe());
    return t.str();
}

inline std::string describe(const EngineSize& r)
{
    Text t;
    if (r.isThrustSet()) t.quantity("thrust", r.getThrust(false), r.getThrustUnit(false), r.getThrust(true));
    if (r.isAmbientPressureSet())
        t.quantity("ambient", r.getAmbientPressure(false), r.getAmbientPressureUnit(false), r.getAmbientPressure(true));
    if (r.isMdotSet()) t.quantity("mdot", r.getMdot(false), r.getMdotUnit(false), r.getMdot(true));
    if (r.isThroatDSet()) t.quantity("throatD", r.getThroatD(false), r.getThroatDUnit(false), r.getThroatD(true));
    t("chambers", r.getChambersNo())("geometry", describe(r.getChamberGeometry()));
    return t.str();
}

inline std::string describe(const Component& c)
{
    return Text()("name", c.getName())("mf", c.getMf())
        .quantity("T", c.getT(false), c.getTUnit(), c.getT(true))
        .quantity("p", c.getP(false), c.getPUnit(), c.getP(true))
        .str();
}

inline std::string describe(const Propellant& r)
{
    Text t;
    t("kind", int(r.getRatioType()))("ratio", r.getRatio());
    for (std::size_t i = 0; i < r.getOxidizerListSize(); ++i) t("oxidizer", describe(r.getOxidizer(i)));
    for (std::size_t i = 0; i < r.getFuelListSize(); ++i) t("fuel", describe(r.getFuel(i)));
    for (std::size_t i = 0; i < r.getSpeciesListSize(); ++i) t("species", describe(r.getSpecies(i)));
    return t.str();
}

} // namespace inputtest
