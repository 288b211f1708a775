// The thermal model from the project's cooling record: sections into wall
// cooling objects, coolants into mixtures, chains, gaps, film slots, the
// solve and the design write-back.
#include "enginedesign/ThermalModelBuild.h"
#include "thermo/LogChannel.h"

#include "input/ChamberCooling.h"
#include "input/ChannelJacketDesign.h"
#include "input/Component.h"
#include "input/ConvectiveCooling.h"
#include "input/CoolingSection.h"
#include "input/FilmSlot.h"
#include "input/HeatTransferParameters.h"
#include "input/Angle.h"
#include "input/Length.h"
#include "input/RadiationCooling.h"
#include "input/SlotJacketDesign.h"
#include "input/TubularJacketDesign.h"
#include "math/interpolation/Interpolation2D.h"
#include "thermal/Nozzle.h"
#include "thermal/cooling/ChannelWallDesign.h"
#include "thermal/cooling/CoaxialShellDesign.h"
#include "thermal/cooling/RadiativeCooling.h"
#include "thermal/cooling/TubularWallDesign.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"
#include "util/Number.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace enginedesign::thermal {

using namespace thermo::input;
namespace th = design::thermal;

namespace {

// Radiation cooling over the wall no section covers: a thin uncooled metal
// wall radiating to space. No measurement stands behind the three values;
// they are laid down by the model as a typical wall of that kind.
constexpr double gapWallThickness = 0.002;  // m
constexpr double gapConductivity = 80.0;    // W/(m K)
constexpr double gapEmissivity = 0.85;
// Smaller relative film flows are left out.
constexpr double filmThreshold = 1e-6;
// m: a designed segment belongs to the section that starts within it.
constexpr double locationMatch = 1e-4;

[[noreturn]] void fail(const std::string& message)
{
    util::Log::errorf(thermo::LOG_CHANNEL, "%s%s", message.c_str(), util::EOL);
    throw thermo::Exception(0, message);
}

// The logged text differs from the thrown one.
[[noreturn]] void fail(const std::string& logged, const std::string& message)
{
    util::Log::error(thermo::LOG_CHANNEL, logged);
    throw thermo::Exception(0, message);
}

// A coolant enters where its property tables hold it: the inlet state of a
// component with tables lies inside them (for a film, whose pressure is the
// chamber's, its temperature), and a jacket's coolant has a density table,
// without which its march has nothing to go on.
void checkInletState(const char* kind, const std::string& place, const thermo::Species& s, double T, double p,
                     bool film)
{
    const thermo::Species::Table2D* t = s.getRhoTable() ? s.getRhoTable() : s.getCpTable();
    char text[400];
    if (!t) {
        if (film) return;
        std::snprintf(text, sizeof text,
                      "%s: no density table for the coolant %s: a regenerative coolant needs property tables (for "
                      "example the liquid's, H2(L) for hydrogen).",
                      kind, s.getName().c_str());
        fail(text);
    }
    if (T <= 0) return;
    const bool extrapolate = film || p <= 0;
    if (s.getRhoTable() ? s.checkRhoTable(T, p, extrapolate) : s.checkCpTable(T, p, extrapolate)) return;
    std::snprintf(text, sizeof text,
                  "%s: the inlet state of %s in %s (T=%.2f K, p=%.3f MPa) is outside its property tables (T %.2f to "
                  "%.2f K, p %.3f to %.3f MPa).",
                  kind, s.getName().c_str(), place.c_str(), T, p / 1e6, t->getMinX(), t->getMaxX(), t->getMinY() / 1e6,
                  t->getMaxY() / 1e6);
    fail(text);
}

// The components of a coolant list into a new mixture, each checked before
// the next is added.
template <class Record>
std::unique_ptr<thermo::Mixture> coolantOf(const Record& record, bool film, const std::string& place,
                                           CoolantQuestions& questions)
{
    const char* const kind = film ? "Film cooling" : "Regenerative cooling";
    const std::string invalid = std::string(kind) + ": invalid coolant definition.";
    auto mixture = std::make_unique<thermo::Mixture>(thermo::_Species::MASS);
    for (std::size_t i = 0; i < record.getCoolantListSize(); ++i) {
        const Component& c = record.getCoolant(i);
        // A species listed again is the same species: its share joins the
        // first entry's (whose state is the coolant's).
        bool again = false;
        double share = 0;
        for (std::size_t k = 0; k < record.getCoolantListSize(); ++k) {
            if (record.getCoolant(k).getName() != c.getName()) continue;
            if (k < i) again = true;
            share += record.getCoolant(k).getMf();
        }
        if (again) continue;
        const double T = c.getT(true), p = c.getP(true);
        const thermo::Species* species = nullptr;
        const thermo::Species* known = thermo::Database::getInstance()->find(c.getName());
        try {
            species = mixture->addSpecies(c.getName(), T, p, share);
        } catch (const thermo::Exception& e) {
            if (known) {
                // A species the database holds, at a state its data do not.
                checkInletState(kind, place, *known, T, p, film);
                char text[200];
                std::snprintf(text, sizeof text, " at %.2f K and %.3f MPa", T, p / 1e6);
                fail(std::string(kind) + ": the coolant " + c.getName() + " of " + place + " cannot be taken" + text +
                     ": " + e.what() + ".");
            }
            fail(std::string(kind) + ": unknown species " + c.getName() + " or invalid parameters." + util::EOL,
                 std::string(kind) + ": unknown species.");
        }
        // Film coolant pressures come from the chamber; only temperatures are asked for.
        if (T == 0 || (!film && p == 0)) {
            questions.stateMissing(film);
            fail(invalid);
        }
        if (species && !species->hasMuTable() && !questions.proceedWithoutTables(film, c.getName())) fail(invalid);
        if (species) checkInletState(kind, place, *species, T, p, film);
    }
    return mixture;
}

void setWallOf(th::WallCooling& s, const CoolingSection& section)
{
    if (section.isLambdaSet()) {
        s.setLambda(section.getLambda(true));
    } else {
        util::Log::warnf(thermo::LOG_CHANNEL, "Unknown wall thermal conductivity. Using default value %g W/(m K).%s",
                         defaultWallConductivity, util::EOL);
        s.setLambda(defaultWallConductivity);
    }
    if (section.isInsulationLambdaSet() && section.isInsulationHSet()) {
        s.setInsulationLambda(section.getInsulationLambda(true));
        s.setInsulationH(section.getInsulationH(true));
    } else {
        s.setInsulationLambda(0);
        s.setInsulationH(0);
    }
    if (section.isIdSet()) s.setId(section.getId());
}

// What every section's segment is built from besides its own record.
struct SegmentInputs {
    thermo::Mixture* coolant; // null for a jacket fed by another segment
    double mdot;
    bool opposite, twoPass, design;
};

template <class Jacket>
std::unique_ptr<Jacket> jacketOf(const SegmentInputs& in)
{
    return in.coolant ? std::make_unique<Jacket>(in.coolant, in.mdot, in.opposite)
                      : std::make_unique<Jacket>(in.opposite);
}

void checkPositive(double value, const char* what)
{
    if (value == 0) fail(std::string("Regenerative cooling: invalid ") + what + ".");
}

// A section as the messages name it: its id, else where it starts.
std::string nameOf(const CoolingSection& section)
{
    return section.isIdSet() ? section.getId()
                             : "at " + util::number::format("%g", section.getLocation(true) * 1000.0) + " mm";
}

std::unique_ptr<th::WallCooling> segmentOf(const TubularJacketDesign& t, const SegmentInputs& in)
{
    auto s = jacketOf<th::TubularWallDesign>(in);
    const double h = t.getH(true);
    checkPositive(h, "tube wall thickness");
    s->setH(h);
    if (!in.design) {
        checkPositive(t.getD(true), "tube diameter");
        checkPositive(t.getN(), "number of tubes");
        s->setD1(t.getD1(true));
        if (t.isD2Set()) s->setD2(t.getD2(true));
        if (t.isDminSet()) s->setDmin(t.getDmin(true), -1);
        s->setN(int(t.getN()));
    }
    s->setHelix(t.isHelix());
    s->setTwoPass(in.twoPass);
    return s;
}

std::unique_ptr<th::WallCooling> segmentOf(const ChannelJacketDesign& c, const SegmentInputs& in)
{
    // The channels' angle to the wall's generatrix: 0 runs along the wall;
    // at 90 degrees they would run round it and carry nothing along it.
    const double gamma = c.getGamma(true);
    if (!(gamma >= 0 && gamma < 90))
        fail("Regenerative cooling: the channel angle gamma of cooling segment " + nameOf(c) + " is " +
             util::number::format("%g", gamma) + " degrees; it must be from 0 (along the wall) to below 90 degrees.");
    auto s = jacketOf<th::ChannelWallDesign>(in);
    const double h = c.getH(true);
    checkPositive(h, "thickness of inner wall");
    s->setH(h);
    if (!in.design) {
        if (c.getHc1(true) == 0 || c.getHc2(true) == 0) checkPositive(0, "rib height");
        if (c.getA1(true) == 0 || c.getA2(true) == 0) checkPositive(0, "width of channel");
        if (c.isNSet())
            checkPositive(c.getN(), "number of channel");
        else if (!c.isB1Set() || !c.isB2Set() || c.getB1(true) == 0 || c.getB2(true) == 0)
            checkPositive(0, "width of rib");
        s->setHc1(c.getHc1(true));
        s->setHc2(c.getHc2(true));
        if (c.isHcminSet()) s->setHcmin(c.getHcmin(true), -1);
        s->setA1(c.getA1(true));
        s->setA2(c.getA2(true));
        if (c.isAminSet()) s->setAmin(c.getAmin(true), -1);
        if (c.isNSet()) {
            s->setN(c.getN());
        } else {
            s->setB1(c.getB1(true));
            s->setB2(c.getB2(true));
            if (c.isBminSet()) s->setBmin(c.getBmin(true), -1);
        }
    }
    s->setGamma(Angle::convert(90 - c.getGamma(true), Angle::degrees, Angle::radians));
    s->setTwoPass(in.twoPass);
    return s;
}

std::unique_ptr<th::WallCooling> segmentOf(const SlotJacketDesign& c, const SegmentInputs& in)
{
    auto s = jacketOf<th::CoaxialShellDesign>(in);
    const double h = c.getH(true);
    checkPositive(h, "thickness of inner wall");
    s->setH(h);
    if (!in.design) {
        checkPositive(c.getHc(true), "distance between shells");
        s->setHc(c.getHc(true));
    }
    return s;
}

std::unique_ptr<th::WallCooling> segmentOf(const RadiationCooling& r, const SegmentInputs&)
{
    auto s = std::make_unique<th::RadiativeCooling>(r.getSurfaceEmissivity());
    s->setH(r.getH(true));
    return s;
}

// Writes designed sizes (m) into a record in the unit the report shows; a
// size the design may leave out (0) is deleted from the record.
template <class Record>
struct SizesInto {
    using Setter = void (Record::*)(double, Length::UNITS, bool);
    Record& record;
    Length::UNITS unit;
    void operator()(Setter set, double metres) const
    {
        (record.*set)(Length::convert(metres, Length::m, unit), unit, false);
    }
    void operator()(Setter set, void (Record::*remove)(), double metres) const
    {
        if (metres > 0)
            (*this)(set, metres);
        else
            (record.*remove)();
    }
};

void writeDesign(const th::TubularWallDesign& tubes, TubularJacketDesign& t, Length::UNITS unit)
{
    using T = TubularJacketDesign;
    const SizesInto<T> write{t, unit};
    write(&T::setD1, tubes.getD1());
    write(&T::setD2, &T::deleteD2, tubes.getD2());
    write(&T::setDmin, &T::deleteDmin, tubes.getDmin());
    t.setN(tubes.getN());
}

void writeDesign(const th::ChannelWallDesign& channels, ChannelJacketDesign& c, Length::UNITS unit)
{
    using C = ChannelJacketDesign;
    const SizesInto<C> write{c, unit};
    write(&C::setHc1, channels.getHc1());
    write(&C::setHc2, channels.getHc2());
    write(&C::setHcmin, &C::deleteHcmin, channels.getHcmin());
    write(&C::setA1, channels.getA1());
    write(&C::setA2, channels.getA2());
    write(&C::setAmin, &C::deleteAmin, channels.getAmin());
    write(&C::setB1, channels.getB1());
    write(&C::setB2, channels.getB2());
    write(&C::setBmin, &C::deleteBmin, channels.getBmin());
    // The design gives rib widths, not a channel count.
    c.deleteN();
}

void writeDesign(const th::CoaxialShellDesign& shells, SlotJacketDesign& c, Length::UNITS unit)
{
    SizesInto<SlotJacketDesign>{c, unit}(&SlotJacketDesign::setHc, shells.getHc());
}

// A radiation-cooled wall has nothing to design.
void writeDesign(const th::RadiativeCooling&, RadiationCooling&, Length::UNITS) {}

// One kind of cooling section: its record in the project and its segment
// in the model, with the segment built from the record and the designed
// sizes written back into it.
struct SectionKind {
    // The section's segment; null when the section is of another kind.
    std::unique_ptr<th::WallCooling> (*build)(const CoolingSection&, const SegmentInputs&);
    // Writes a designed segment back; false when either is of another kind.
    bool (*writeBack)(const th::WallCooling&, CoolingSection&, Length::UNITS);
};

template <class Record, class Segment>
constexpr SectionKind kindOf()
{
    return {[](const CoolingSection& section, const SegmentInputs& in) -> std::unique_ptr<th::WallCooling> {
                const auto* r = dynamic_cast<const Record*>(&section);
                return r ? segmentOf(*r, in) : nullptr;
            },
            [](const th::WallCooling& segment, CoolingSection& section, Length::UNITS unit) {
                const auto* s = dynamic_cast<const Segment*>(&segment);
                auto* r = dynamic_cast<Record*>(&section);
                if (!s || !r) return false;
                writeDesign(*s, *r, unit);
                return true;
            }};
}

// Every kind of cooling section the model builds: a new kind is a row here,
// with its segmentOf and writeDesign beside the others.
constexpr SectionKind sectionKinds[] = {
    kindOf<TubularJacketDesign, th::TubularWallDesign>(),
    kindOf<ChannelJacketDesign, th::ChannelWallDesign>(),
    kindOf<SlotJacketDesign, th::CoaxialShellDesign>(),
    kindOf<RadiationCooling, th::RadiativeCooling>(),
};

// A jacket that takes its own coolant needs a flow (the record keeps 0 for
// a flow not given yet).
[[noreturn]] void refuseFlow(const CoolingSection& section, double mdot)
{
    fail("Regenerative cooling: the relative mass flow rate of cooling segment " + nameOf(section) + " is " +
         util::number::format("%g", mdot) + "; a jacket that takes its own coolant needs a flow above 0.");
}

[[noreturn]] void refuseMissingFlow(const CoolingSection& section)
{
    fail("Regenerative cooling: cooling segment " + nameOf(section) +
         " has no flowrate (the coolant's mass flow relative to the chamber's); a jacket that takes its own "
         "coolant needs it.");
}

// Each section's wall cooling, in list order; the jackets fed by another
// segment are remembered with their record for the chain pass.
void addSections(th::Nozzle& model, const ChamberCooling& cooling, bool design, CoolantQuestions& questions,
                 std::map<th::WallCooling*, const ConvectiveCooling*>& fed)
{
    for (std::size_t i = 0; i < cooling.getSectionListSize(); ++i) {
        const CoolingSection& section = cooling.getSection(i);
        const double x = section.getLocation(true);
        const auto* convective = dynamic_cast<const ConvectiveCooling*>(&section);
        bool opposite = true, twoPass = false;
        double mdot = 0;
        std::unique_ptr<thermo::Mixture> coolant;
        if (convective) {
            opposite = convective->getOppositeFlow();
            twoPass = convective->getTwoPass();
            if (!convective->isCoolantFromSet()) {
                if (!convective->isMdotGiven()) refuseMissingFlow(section);
                mdot = convective->getMdot();
                if (!(mdot > 0)) refuseFlow(section, mdot);
                coolant = coolantOf(*convective, false, "cooling segment " + section.getId(), questions);
            }
        }
        const SegmentInputs in{coolant.get(), mdot, opposite, twoPass, design};
        std::unique_ptr<th::WallCooling> s;
        for (const SectionKind& kind : sectionKinds)
            if ((s = kind.build(section, in))) break;
        if (!s) {
            if (coolant) fail("Unknown type of cooling segment. Please verify input parameters.");
            continue;
        }
        setWallOf(*s, section);
        // A chain head whose coolant enters as vapour is refused before the
        // solve.
        if (auto* jacket = dynamic_cast<th::RegenerativeCooling*>(s.get()); jacket && coolant)
            jacket->checkInletLiquid();
        model.addCooling(s.get(), 0, x);
        th::WallCooling* added = s.release();
        if (convective && convective->isCoolantFromSet()) fed[added] = convective;
    }
}

// Every remembered jacket takes its coolant from the segment its record names.
void connectChains(th::Nozzle& model, const std::map<th::WallCooling*, const ConvectiveCooling*>& fed)
{
    for (int i = 0; i < model.getNumberOfWallCoolings(); ++i) {
        th::WallCooling* s = model.getWallCooling(i);
        auto* jacket = dynamic_cast<th::RegenerativeCooling*>(s);
        const auto it = fed.find(s);
        if (!jacket || it == fed.end()) continue;
        const std::string name = it->second->getCoolantFrom();
        if (name.empty()) continue;
        auto* source = dynamic_cast<th::RegenerativeCooling*>(model.getWallCooling(name));
        if (!source) fail("Could not find regenerative cooling segment with specified ID. Please verify input parameters.");
        jacket->connectInputTo(source);
    }
}

void addFilmSlots(th::Nozzle& model, const ChamberCooling& cooling, CoolantQuestions& questions)
{
    for (std::size_t i = 0; i < cooling.getFilmSlotsListSize(); ++i) {
        const FilmSlot& slot = cooling.getFilmSlot(i);
        const double flow = slot.getMdot();
        if (!(flow > filmThreshold)) continue;
        char place[80];
        std::snprintf(place, sizeof place, "film slot %zu at %.3f m", i + 1, slot.getLocation(true));
        auto coolant = coolantOf(slot, true, place, questions);
        model.addFilmCoolingSlot(coolant.get(), flow, slot.getLocation(true));
    }
}

} // namespace

std::unique_ptr<th::Nozzle> buildThermalModel(design::Nozzle* contour, const ChamberCooling& cooling,
                                              const RunOptions& options, CoolantQuestions& questions)
{
    const HeatTransferParameters& ht = cooling.getHeatTransferParameters();
    auto model = std::make_unique<th::Nozzle>(contour, options.throttle, ht.isApplyBLC(), ht.getNumberOfStations(),
                                              false);
    switch (ht.getRelationsType()) {
    case HeatTransferParameters::IEVLEV: model->setIevlevApproach(); break;
    case HeatTransferParameters::BARTZ: model->setBartzApproach(); break;
    case HeatTransferParameters::COMBINED: model->setMixedApproach(); break;
    default: break;
    }
    model->setEmissivity(ht.getWallSurfaceEmissivity());
    // Without cooling the wall is held at one temperature: no segments.
    if (!options.cooling) return model;

    if (cooling.getFilmSlotsListSize() > 0) {
        if (!ht.isRadiationHeatTransfer())
            fail("Film cooling can only be applied with activated radiation heat transfer calculation.");
        if (cooling.getSectionListSize() == 0)
            fail(std::string("Film cooling can only be applied as an complementary cooling. Please define either "
                             "regenerative or radiation cooling.") +
                     util::EOL,
                 "Film cooling can only be applied as an complementary cooling. Please define either regenerative "
                 "or radiation cooling as well.");
    }
    std::map<th::WallCooling*, const ConvectiveCooling*> fed;
    addSections(*model, cooling, options.design, questions, fed);
    connectChains(*model, fed);
    model->fillGapsWithRadiativeCooling(gapWallThickness, gapConductivity, gapEmissivity);
    addFilmSlots(*model, cooling, questions);
    return model;
}

void solveThermalModel(th::Nozzle& model, const ChamberCooling& cooling, const RunOptions& options)
{
    const HeatTransferParameters& ht = cooling.getHeatTransferParameters();
    if (options.cooling) {
        model.setDesignMode(options.design);
        model.solve(startWallTemperature, ht.getWallLayerHeight(), true, true, ht.isRadiationHeatTransfer());
    } else {
        model.solve(options.wallTemperature, ht.getWallLayerHeight(), false, true, ht.isRadiationHeatTransfer());
    }
}

void writeBackDesign(const th::Nozzle& model, ChamberCooling& cooling, bool SI)
{
    const Length::UNITS unit = SI ? Length::mm : Length::in;
    for (std::size_t i = 0; i < cooling.getSectionListSize(); ++i) {
        CoolingSection& section = cooling.getSection(i);
        if (!dynamic_cast<ConvectiveCooling*>(&section)) continue;
        th::RegenerativeCooling* jacket = nullptr;
        for (int k = 0; k < model.getNumberOfWallCoolings() && !jacket; ++k) {
            auto* s = dynamic_cast<th::RegenerativeCooling*>(model.getWallCooling(k));
            if (s && std::fabs(s->getLocation() - section.getLocation(true)) < locationMatch) jacket = s;
        }
        if (!jacket) continue;
        for (const SectionKind& kind : sectionKinds)
            if (kind.writeBack(*jacket, section, unit)) break;
    }
}

std::unique_ptr<th::Nozzle> runThermalModel(design::Nozzle* contour, ChamberCooling& cooling, const RunOptions& options,
                                            CoolantQuestions& questions, bool SI)
{
    std::unique_ptr<th::Nozzle> model = buildThermalModel(contour, cooling, options, questions);
    solveThermalModel(*model, cooling, options);
    if (options.design) writeBackDesign(*model, cooling, SI);
    return model;
}

} // namespace enginedesign::thermal
