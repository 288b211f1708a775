#pragma once

// Every getter of the project and of its cooling and feed records, as text.

#include "Describe.h"

#include "input/ConfigFile.h"

#include <string>

namespace inputtest {

inline std::string describeSection(const CoolingSection& s)
{
    Text t;
    t("kind", s.getName());
    if (s.isIdSet()) t("id", s.getId());
    t.quantity("location", s.getLocation(false), s.getLocationUnit(false), s.getLocation(true));
    t.quantity("length", s.getLength(false), s.getLengthUnit(false), s.getLength(true));
    t.quantity("h", s.getH(false), s.getHUnit(false), s.getH(true));
    if (s.isWallMaterialNameSet()) t("material", s.getWallMaterialName());
    if (s.isLambdaSet()) t.quantity("lambda", s.getLambda(false), s.getLambdaUnit(false), s.getLambda(true));
    if (s.isInsulationHSet())
        t.quantity("insulationH", s.getInsulationH(false), s.getInsulationHUnit(false), s.getInsulationH(true));
    if (s.isInsulationLambdaSet())
        t.quantity("insulationLambda", s.getInsulationLambda(false), s.getInsulationLambdaUnit(false),
                   s.getInsulationLambda(true));
    if (auto* r = dynamic_cast<const RadiationCooling*>(&s)) t("emissivity", r->getSurfaceEmissivity());
    if (auto* c = dynamic_cast<const ConvectiveCooling*>(&s)) {
        t("coolantSet", c->isCoolantSet());
        for (std::size_t i = 0; i < c->getCoolantListSize(); ++i) t("coolant", describe(c->getCoolant(i)));
        if (c->isCoolantFromSet()) t("coolantFrom", c->getCoolantFrom());
        t("mdot", c->getMdot())("opposite", c->getOppositeFlow())("twoPass", c->getTwoPass());
    }
    if (auto* j = dynamic_cast<const SlotJacketDesign*>(&s))
        t.quantity("hc", j->getHc(false), j->getHcUnit(false), j->getHc(true));
    if (auto* j = dynamic_cast<const TubularJacketDesign*>(&s)) {
        t.quantity("d", j->getD(false), j->getDUnit(false), j->getD(true));
        if (j->isDminSet()) t.quantity("dmin", j->getDmin(false), j->getDminUnit(false), j->getDmin(true));
        if (j->isD2Set()) t.quantity("d2", j->getD2(false), j->getD2Unit(false), j->getD2(true));
        t("n", j->getN())("helix", j->isHelix());
    }
    if (auto* j = dynamic_cast<const ChannelJacketDesign*>(&s)) {
        t.quantity("hc1", j->getHc1(false), j->getHc1Unit(false), j->getHc1(true));
        if (j->isHcminSet()) t.quantity("hcmin", j->getHcmin(false), j->getHcminUnit(false), j->getHcmin(true));
        t.quantity("hc2", j->getHc2(false), j->getHc2Unit(false), j->getHc2(true));
        t.quantity("a1", j->getA1(false), j->getA1Unit(false), j->getA1(true));
        if (j->isAminSet()) t.quantity("amin", j->getAmin(false), j->getAminUnit(false), j->getAmin(true));
        t.quantity("a2", j->getA2(false), j->getA2Unit(false), j->getA2(true));
        if (j->isNSet()) t("n", j->getN());
        if (j->isB1Set()) t.quantity("b1", j->getB1(false), j->getB1Unit(false), j->getB1(true));
        if (j->isBminSet()) t.quantity("bmin", j->getBmin(false), j->getBminUnit(false), j->getBmin(true));
        if (j->isB2Set()) t.quantity("b2", j->getB2(false), j->getB2Unit(false), j->getB2(true));
        t.quantity("gamma", j->getGamma(false), j->getGammaUnit(false), j->getGamma(true));
        if (j->isRibsMaterialNameSet()) t("ribsMaterial", j->getRibsMaterialName());
        if (j->isRibsLambdaSet())
            t.quantity("ribsLambda", j->getRibsLambda(false), j->getRibsLambdaUnit(false), j->getRibsLambda(true));
    }
    return t.str();
}

inline std::string describe(const ChamberCooling& r)
{
    Text t;
    const HeatTransferParameters& h = r.getHeatTransferParameters();
    t("relations", int(h.getRelationsType()))("BLC", h.isApplyBLC())("radiation", h.isRadiationHeatTransfer());
    t("emissivity", h.getWallSurfaceEmissivity())("stations", h.getNumberOfStations())("layer", h.getWallLayerHeight());
    for (std::size_t i = 0; i < r.getSectionListSize(); ++i) t("section", describeSection(r.getSection(i)));
    for (std::size_t i = 0; i < r.getFilmSlotsListSize(); ++i) {
        const FilmSlot& s = r.getFilmSlot(i);
        t.quantity("slot.location", s.getLocation(false), s.getLocationUnit(false), s.getLocation(true));
        for (std::size_t k = 0; k < s.getCoolantListSize(); ++k) t("slot.coolant", describe(s.getCoolant(k)));
        t("slot.mdot", s.getMdot());
    }
    return t.str();
}

inline void describePath(Text& t, const FeedPathParameters& p)
{
    if (p.isPumpEtaSet()) t("pumpEta", p.getPumpEta());
    if (p.isValveDpSet()) t.quantity("valveDp", p.getValveDp(false), p.getValveDpUnit(false), p.getValveDp(true));
    if (p.isValveZetaSet()) t("valveZeta", p.getValveZeta());
    if (p.isCoolingDpSet())
        t.quantity("coolingDp", p.getCoolingDp(false), p.getCoolingDpUnit(false), p.getCoolingDp(true));
    if (p.isCoolingDtSet())
        t.quantity("coolingDt", p.getCoolingDt(false), p.getCoolingDtUnit(false), p.getCoolingDt(true));
}

inline void describeInjector(Text& t, const InjectorParameters& p)
{
    if (p.isInjectorDpSet())
        t.quantity("injectorDp", p.getInjectorDp(false), p.getInjectorDpUnit(false), p.getInjectorDp(true));
    if (p.isInjectorMuSet()) t("injectorMu", p.getInjectorMu());
}

inline std::string describe(const BranchParameters& b)
{
    Text t;
    t("name", b.getName());
    if (b.isMdotSet()) t("mdot", b.getMdot());
    if (b.isDischargePressureSet())
        t.quantity("pd", b.getDischargePressure(false), b.getDischargePressureUnit(false),
                   b.getDischargePressure(true));
    if (b.isAbarSet()) t("abar", b.getAbar());
    describePath(t, b);
    if (b.isFixedDpSet()) t.quantity("fixedDp", b.getFixedDp(false), b.getFixedDpUnit(false), b.getFixedDp(true));
    if (b.isFixedPiSet()) t("fixedPi", b.getFixedPi());
    if (b.isConnectToSet()) t("connectTo", b.getConnectTo());
    if (b.isDischargeToSet()) t("dischargeTo", b.getDischargeTo());
    if (auto* g = dynamic_cast<const GasGeneratorBranchParameters*>(&b)) {
        if (g->isPipeDpSet()) t.quantity("pipeDp", g->getPipeDp(false), g->getPipeDpUnit(false), g->getPipeDp(true));
        describeInjector(t, *g);
    }
    return t.str();
}

inline std::string describe(const ChamberFeedSubsystemParameters& l)
{
    Text t;
    t.quantity("pin", l.getInletPressure(false), l.getInletPressureUnit(false), l.getInletPressure(true));
    t.quantity("vin", l.getInletVelocity(false), l.getInletVelocityUnit(false), l.getInletVelocity(true));
    describePath(t, l);
    describeInjector(t, l);
    return t.str();
}

inline std::string describe(const BoostPumpParameters& p)
{
    Text t;
    t.quantity("pin", p.getInletPressure(false), p.getInletPressureUnit(false), p.getInletPressure(true));
    t.quantity("pd", p.getDischargePressure(false), p.getDischargePressureUnit(false), p.getDischargePressure(true));
    if (p.isPumpEtaSet()) t("eta", p.getPumpEta());
    if (p.isHydraulicTurbineSet()) t("hydraulic", p.getHydraulicTurbine());
    if (p.isTurbinePiSet()) t("turbinePi", p.getTurbinePi());
    if (p.isTurbineEtaSet()) t("turbineEta", p.getTurbineEta());
    if (p.isRotationalSpeedSet())
        t.quantity("n", p.getRotationalSpeed(false), p.getRotationalSpeedUnit(false), p.getRotationalSpeed(true));
    return t.str();
}

inline std::string describe(const GasGeneratorParameters& g)
{
    Text t;
    t("type", int(g.getType()));
    if (g.isPressureSet()) t.quantity("p", g.getPressure(false), g.getPressureUnit(false), g.getPressure(true));
    if (g.isSigmaSet()) t("sigma", g.getSigma());
    if (g.isTmaxSet()) t.quantity("Tmax", g.getTmax(false), g.getTmaxUnit(false), g.getTmax(true));
    return t.str();
}

inline std::string describe(const TurbineParameters& r)
{
    Text t;
    t("type", int(r.getType()));
    if (r.isPiSet()) t("pi", r.getPi());
    if (r.isEtaSet()) t("eta", r.getEta());
    if (r.isRotationalSpeedSet())
        t.quantity("n", r.getRotationalSpeed(false), r.getRotationalSpeedUnit(false), r.getRotationalSpeed(true));
    if (r.isInjectorDpSet())
        t.quantity("injectorDp", r.getInjectorDp(false), r.getInjectorDpUnit(false), r.getInjectorDp(true));
    return t.str();
}

inline void describeLines(Text& t, const FeedLines& f)
{
    if (f.isOxidizerFeedSystem()) t("oxidizerLine", describe(f.getOxidizerFeedSystem()));
    for (std::size_t i = 0; i < f.getOxidizerBranchesListSize(); ++i)
        t("oxidizerBranch", describe(f.getOxidizerBranch(i)));
    if (f.isFuelFeedSystem()) t("fuelLine", describe(f.getFuelFeedSystem()));
    for (std::size_t i = 0; i < f.getFuelBranchesListSize(); ++i) t("fuelBranch", describe(f.getFuelBranch(i)));
}

inline std::string describe(const PropellantFeedSystem& r)
{
    Text t;
    t("dryMass", r.isEstimateDryMass());
    if (r.isPressurizedFeedSystemSet()) {
        const PressurizedFeedSystem& p = r.getPressurizedFeedSystem();
        t("pressurized", int(p.getType()));
        describeLines(t, p);
    }
    if (r.isTurbopumpFeedSystemSet()) {
        const TurbopumpFeedSystem& p = r.getTurbopumpFeedSystem();
        t("turbopump", int(p.getCycle()));
        describeLines(t, p);
        if (p.isOxidizerBoostPump()) t("oxidizerBoost", describe(p.getOxidizerBoostPump()));
        if (p.isFuelBoostPump()) t("fuelBoost", describe(p.getFuelBoostPump()));
        if (p.isGG1()) t("gg1", describe(p.getGG1()));
        if (p.isOxidizerGGBranch1()) t("gg1.oxidizer", describe(p.getOxidizerGGBranch1()));
        if (p.isFuelGGBranch1()) t("gg1.fuel", describe(p.getFuelGGBranch1()));
        if (p.isGG2()) t("gg2", describe(p.getGG2()));
        if (p.isOxidizerGGBranch2()) t("gg2.oxidizer", describe(p.getOxidizerGGBranch2()));
        if (p.isFuelGGBranch2()) t("gg2.fuel", describe(p.getFuelGGBranch2()));
        if (p.isTurbine1()) t("turbine1", describe(p.getTurbine1()));
        if (p.isTurbine2()) t("turbine2", describe(p.getTurbine2()));
    }
    return t.str();
}

inline std::string describe(const ConfigFile& c)
{
    Text t;
    t("version", c.getVersion())("name", c.getName())("info", c.getInfo());
    t("general", describe(c.getGeneralOptions()))("chamber", describe(c.getCombustionChamberConditions()));
    t("nozzle", describe(c.getNozzleFlowOptions()))("propellant", describe(c.getPropellant()));
    t("engine", describe(c.getEngineSize()));
    if (c.isChamberCooling()) t("cooling", describe(c.getChamberCooling()));
    t("feed", describe(c.getPropellantFeedSystem()));
    return t.str();
}

} // namespace inputtest
