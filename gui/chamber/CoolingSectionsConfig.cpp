#include "CoolingSectionsConfig.h"

#include "CoolingSectionModel.h"
#include "SelectorMappings.h"

#include "input/ChamberCooling.h"

#include <memory>

using namespace thermo::input;

namespace {

Length::UNITS lengthUnit(int index)
{
    return Length::UNITS(enumFromIndex0to3(index));
}

ThermalConductivity::UNITS conductivityUnit(int index)
{
    return ThermalConductivity::UNITS(enumFromIndex0to2(index));
}

template <class Record>
void loadCoolant(const Record& section, CoolingSectionModel& record)
{
    for (std::size_t i = 0; i < section.getCoolantListSize(); ++i) {
        const Component& c = section.getCoolant(i);
        record.addCoolant(QString::fromStdString(c.getName()), c.getMf(), c.getT(false), c.getTUnit(), c.getP(false),
                          pressureUnitToIndex(c.getPUnit()));
    }
}

template <class Record>
void storeCoolant(const CoolingSectionModel& record, Record& section)
{
    for (int i = 0; i < record.coolantCount(); ++i)
        section.addCoolant(new Component(record.coolantNames[i].toUtf8().constData(), record.coolantMassFractions[i],
                                         record.coolantTemperatures[i],
                                         TemperatureUnits::UNITS(enumFromIndex0to3(record.coolantTemperatureUnits[i])),
                                         record.coolantPressures[i],
                                         pressureUnitFromIndex(record.coolantPressureUnits[i])));
}

void loadWall(const CoolingSection& s, CoolingSectionModel& r)
{
    if (s.isIdSet()) r.id = QString::fromStdString(s.getId());
    r.location = s.getLocation(false);
    r.locationUnit = s.getLocationUnit(false);
    r.wallThickness = s.getH(false);
    r.wallThicknessUnit = s.getHUnit(false);
    if (s.isLambdaSet()) {
        r.wallConductivity = s.getLambda(false);
        r.wallConductivityUnit = s.getLambdaUnit(false);
    }
    if (s.isWallMaterialNameSet()) r.kept.wallMaterial = s.getWallMaterialName();
    if (s.isInsulationLambdaSet() && s.isInsulationHSet()) {
        r.barrierConductivity = s.getInsulationLambda(false);
        r.barrierConductivityUnit = s.getInsulationLambdaUnit(false);
        r.barrierThickness = s.getInsulationH(false);
        r.barrierThicknessUnit = s.getInsulationHUnit(false);
    }
    r.kept.length = s.getLength(false);
    r.kept.lengthUnit = s.getLengthUnit(false);
}

void loadJacket(const ConvectiveCooling& s, CoolingSectionModel& r)
{
    r.kind = CoolingSectionModel::Regenerative;
    r.oppositeFlow = s.getOppositeFlow();
    r.twoPass = s.getTwoPass();
    // The flow is kept also beside a coolant source, so that storing gives
    // the project back as it was.
    r.relativeMassFlow = s.getMdot();
    if (s.isCoolantFromSet())
        r.setCoolantFrom(QString::fromStdString(s.getCoolantFrom()));
    else
        loadCoolant(s, r);
}

void loadChannels(const ChannelJacketDesign& s, CoolingSectionModel& r)
{
    r.jacketType = CoolingSectionModel::Channels;
    r.firstDimension = s.getHc1(false);
    r.firstDimensionUnit = s.getHc1Unit(false);
    if (s.isHcminSet()) {
        r.minDimension = s.getHcmin(false);
        r.minDimensionUnit = s.getHcminUnit(false);
    }
    r.endDimension = s.getHc2(false);
    r.endDimensionUnit = s.getHc2Unit(false);
    r.angle = s.getGamma(true);
    r.kept.angleLoaded = true;
    r.kept.angleValue = s.getGamma(false);
    r.kept.angleUnit = s.getGammaUnit(false);
    r.a1 = s.getA1(false);
    r.a1Unit = s.getA1Unit(false);
    r.a2 = s.getA2(false);
    r.a2Unit = s.getA2Unit(false);
    if (s.isAminSet()) {
        r.amin = s.getAmin(false);
        r.aminUnit = s.getAminUnit(false);
    }
    if (s.isNSet()) {
        r.count = s.getN();
        r.ribWidthForm = false;
    } else {
        if (s.isB1Set()) {
            r.b1 = s.getB1(false);
            r.b1Unit = s.getB1Unit(false);
            r.ribWidthForm = true;
        }
        if (s.isBminSet()) {
            r.bmin = s.getBmin(false);
            r.bminUnit = s.getBminUnit(false);
            r.ribWidthForm = true;
        }
        if (s.isB2Set()) {
            r.b2 = s.getB2(false);
            r.b2Unit = s.getB2Unit(false);
            r.ribWidthForm = true;
        }
    }
    if (s.isRibsMaterialNameSet()) r.kept.ribsMaterial = s.getRibsMaterialName();
    if (s.isRibsLambdaSet()) {
        r.kept.ribsConductivitySet = true;
        r.kept.ribsConductivity = s.getRibsLambda(false);
        r.kept.ribsConductivityUnit = s.getRibsLambdaUnit(false);
    }
}

void storeWall(const CoolingSectionModel& r, CoolingSection& s)
{
    if (!r.id.isEmpty()) s.setId(r.id.toStdString());
    s.setLocation(r.location, lengthUnit(r.locationUnit), false);
    s.setLength(r.kept.length, lengthUnit(r.kept.lengthUnit), false);
    // A wall given by its material keeps it until a conductivity is entered.
    if (r.wallConductivity > 0 || r.kept.wallMaterial.empty()) {
        s.deleteWallMaterialName();
        if (r.wallConductivity > 0 || !r.kept.wallMaterial.empty())
            s.setLambda(r.wallConductivity, conductivityUnit(r.wallConductivityUnit), false);
    } else {
        s.setWallMaterialName(r.kept.wallMaterial);
    }
    s.setH(r.wallThickness, lengthUnit(r.wallThicknessUnit), false);
    if (r.barrierConductivity > 0 && r.barrierThickness > 0) {
        s.setInsulationLambda(r.barrierConductivity, conductivityUnit(r.barrierConductivityUnit), false);
        s.setInsulationH(r.barrierThickness, lengthUnit(r.barrierThicknessUnit), false);
    } else {
        s.deleteInsulationLambda();
        s.deleteInsulationH();
    }
}

void storeJacket(const CoolingSectionModel& r, ConvectiveCooling& s)
{
    storeWall(r, s);
    s.setOppositeFlow(r.oppositeFlow);
    s.setTwoPass(r.twoPass);
    s.setMdot(r.relativeMassFlow);
    if (!r.coolantFrom().isEmpty())
        s.setCoolantFrom(r.coolantFrom().toStdString());
    else
        storeCoolant(r, s);
}

void storeChannels(const CoolingSectionModel& r, ChannelJacketDesign& s)
{
    s.setHc1(r.firstDimension, lengthUnit(r.firstDimensionUnit), false);
    if (r.minDimension > 0) s.setHcmin(r.minDimension, lengthUnit(r.minDimensionUnit), false);
    s.setHc2(r.endDimension, lengthUnit(r.endDimensionUnit), false);
    s.setA1(r.a1, lengthUnit(r.a1Unit), false);
    if (r.amin > 0) s.setAmin(r.amin, lengthUnit(r.aminUnit), false);
    s.setA2(r.a2, lengthUnit(r.a2Unit), false);
    if (r.ribWidthForm) {
        // b1 marks the rib-width form also when no width is given.
        if (r.b1 > 0 || (r.bmin <= 0 && r.b2 <= 0)) s.setB1(r.b1, lengthUnit(r.b1Unit), false);
        if (r.bmin > 0) s.setBmin(r.bmin, lengthUnit(r.bminUnit), false);
        if (r.b2 > 0) s.setB2(r.b2, lengthUnit(r.b2Unit), false);
    } else {
        s.setN(r.count);
    }
    if (r.kept.angleLoaded && r.angle == Angle::convert(r.kept.angleValue, Angle::UNITS(r.kept.angleUnit), Angle::degrees))
        s.setGamma(r.kept.angleValue, Angle::UNITS(r.kept.angleUnit), false);
    else
        s.setGamma(r.angle, Angle::degrees, true);
    if (!r.kept.ribsMaterial.empty()) s.setRibsMaterialName(r.kept.ribsMaterial);
    if (r.kept.ribsConductivitySet)
        s.setRibsLambda(r.kept.ribsConductivity, conductivityUnit(r.kept.ribsConductivityUnit), false);
}

} // namespace

void loadCoolingSections(const ChamberCooling& cooling, CoolingSectionTableModel& model)
{
    for (std::size_t i = 0; i < cooling.getSectionListSize(); ++i) {
        const CoolingSection& s = cooling.getSection(i);
        auto r = std::make_unique<CoolingSectionModel>(0.0);
        loadWall(s, *r);
        if (const auto* t = dynamic_cast<const TubularJacketDesign*>(&s)) {
            loadJacket(*t, *r);
            r->jacketType = CoolingSectionModel::Tubes;
            r->firstDimension = t->getD(false);
            r->firstDimensionUnit = t->getDUnit(false);
            if (t->isD2Set()) {
                r->endDimension = t->getD2(false);
                r->endDimensionUnit = t->getD2Unit(false);
            }
            if (t->isDminSet()) {
                r->minDimension = t->getDmin(false);
                r->minDimensionUnit = t->getDminUnit(false);
            }
            r->count = static_cast<int>(t->getN());
            r->ribWidthForm = false;
            r->helical = t->isHelix();
        } else if (const auto* c = dynamic_cast<const ChannelJacketDesign*>(&s)) {
            loadJacket(*c, *r);
            loadChannels(*c, *r);
        } else if (const auto* slot = dynamic_cast<const SlotJacketDesign*>(&s)) {
            loadJacket(*slot, *r);
            r->jacketType = CoolingSectionModel::CoaxialShells;
            r->firstDimension = slot->getHc(false);
            r->firstDimensionUnit = slot->getHcUnit(false);
        } else if (const auto* rad = dynamic_cast<const RadiationCooling*>(&s)) {
            r->kind = CoolingSectionModel::Radiation;
            r->outerEmissivity = rad->getSurfaceEmissivity() > 0 ? rad->getSurfaceEmissivity() : 0.8;
        }
        model.appendSection(std::move(r));
    }
    for (std::size_t i = 0; i < cooling.getFilmSlotsListSize(); ++i) {
        const FilmSlot& f = cooling.getFilmSlot(i);
        auto r = std::make_unique<CoolingSectionModel>(f.getLocation(false));
        r->kind = CoolingSectionModel::Film;
        r->locationUnit = f.getLocationUnit(false);
        r->relativeMassFlow = f.getMdot();
        loadCoolant(f, *r);
        model.appendSection(std::move(r));
    }
}

void storeCoolingSections(const CoolingSectionTableModel& model, ChamberCooling& cooling)
{
    cooling.clearSectionsList();
    cooling.clearFilmSlotsList();
    for (int row = 0; row < model.rowCount(); ++row) {
        const CoolingSectionModel& r = *model.section(row);
        if (r.kind == CoolingSectionModel::Film) {
            FilmSlot& f = cooling.addFilmSlot();
            f.setLocation(r.location, lengthUnit(r.locationUnit), false);
            f.setMdot(r.relativeMassFlow);
            storeCoolant(r, f);
        } else if (r.kind == CoolingSectionModel::Regenerative) {
            switch (r.jacketType) {
            case CoolingSectionModel::CoaxialShells: {
                SlotJacketDesign& s = cooling.addSlotJacketSection();
                s.setHc(r.firstDimension, lengthUnit(r.firstDimensionUnit), false);
                storeJacket(r, s);
                break;
            }
            case CoolingSectionModel::Tubes: {
                TubularJacketDesign& s = cooling.addTubularJacketSection();
                s.setD(r.firstDimension, lengthUnit(r.firstDimensionUnit), false);
                if (r.endDimension > 0) s.setD2(r.endDimension, lengthUnit(r.endDimensionUnit), false);
                if (r.minDimension > 0) s.setDmin(r.minDimension, lengthUnit(r.minDimensionUnit), false);
                s.setN(r.count);
                s.setHelix(r.helical);
                storeJacket(r, s);
                break;
            }
            default: {
                ChannelJacketDesign& s = cooling.addChannelJacketSection();
                storeChannels(r, s);
                storeJacket(r, s);
                break;
            }
            }
        } else {
            RadiationCooling& s = cooling.addRadiationCoolingSection();
            storeWall(r, s);
            s.setSurfaceEmissivity(r.outerEmissivity);
        }
    }
    cooling.sortSections();
}
