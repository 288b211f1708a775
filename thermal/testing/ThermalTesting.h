#pragma once

// A sized LOX/LH2 thrust chamber with a conical nozzle, shared by the tests
// of one program (the analysis takes a while; the tests only read it).

#include "design/Chamber.h"
#include "design/ConicalNozzle.h"
#include "input/ConfigFile.h"
#include "input/NozzleFlowOptions.h"
#include "performance/TheoreticalPerformance.h"
#include "thermal/Nozzle.h"
#include "thermal/cooling/ChannelWallDesign.h"
#include "thermo/Mixture.h"
#include "thermo/Database.h"

#include <memory>
#include <string>

namespace thermal_testing {

inline void loadDatabases()
{
    static const bool loaded = [] {
        thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
        thermo::Database::loadPropertiesDatabase(ZORVAN_RESOURCES_DIR "/properties.inp");
        thermo::Database::loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
        return true;
    }();
    (void)loaded;
}

// examples/lox-lh2.cfg (70 bar, O/F 6, area ratio 40) in a finite-area
// chamber of contraction ratio 3, solved with transport properties, sized
// for 100 kN in vacuum, with a 15-degree conical nozzle.
struct Engine {
    std::unique_ptr<thermo::input::ConfigFile> project;
    std::unique_ptr<performance::TheoreticalPerformance> performance;
    std::shared_ptr<design::Chamber> chamber;
    std::unique_ptr<design::ConicalNozzle> nozzle;
};

inline Engine makeEngine(double contraction)
{
    loadDatabases();
    Engine e;
    const std::string path = std::string(ZORVAN_SOURCE_DIR) + "/examples/lox-lh2.cfg";
    e.project = std::make_unique<thermo::input::ConfigFile>(path.c_str());
    e.project->read();
    if (contraction > 0)
        e.project->getNozzleFlowOptions().setNozzleInletConditions().setContractionAreaRatio(contraction);
    e.performance = std::make_unique<performance::TheoreticalPerformance>(e.project.get(), false);
    e.performance->solve(true);
    e.chamber = std::make_shared<design::Chamber>(e.performance.get(), nullptr);
    e.chamber->setThrust(1e5, 0);
    e.chamber->calcGeometry();
    e.nozzle = std::make_unique<design::ConicalNozzle>(e.chamber);
    e.nozzle->calcGeometry(15.0, 0.4);
    return e;
}

inline Engine& loxLh2()
{
    static Engine e = makeEngine(3.0);
    return e;
}

// The jacket from the station of area ratio 10 to the injector face, the
// coolant (all the hydrogen, 1/7 of the chamber flow) entering at the aft
// end; a hydrogen film slot near the injector; the rest radiation-cooled.
struct RegenEngine {
    std::unique_ptr<design::thermal::Nozzle> model;
    design::thermal::ChannelWallDesign* jacket = nullptr;
    RegenEngine(bool film, bool design)
    {
        auto& e = loxLh2();
        model = std::make_unique<design::thermal::Nozzle>(e.nozzle.get(), false, 40, false);
        thermo::Mixture h2;
        h2.addSpecies("H2(L)", 30.0, 15e6, 1.0);
        // x of the area ratio 10 behind the throat.
        const double Dt = e.chamber->getDt();
        double lo = 0, hi = e.nozzle->getL() / Dt;
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (e.nozzle->getFr(mid, true) < 10 ? lo : hi) = mid;
        }
        const double x10 = e.chamber->getLc() + lo * Dt;
        jacket = new design::thermal::ChannelWallDesign(&h2, 1.0 / 7.0, true);
        jacket->setH(0.0008);
        jacket->setLambda(350);
        jacket->setHc(0.003, 0.003);
        jacket->setB(0.0012, 0.0012);
        jacket->setN(120);
        model->addCooling(jacket, x10, 0.0);
        model->fillGapsWithRadiativeCooling(0.001, 50, 0.85);
        if (film) {
            thermo::Mixture gas;
            gas.addSpecies("H2", 300.0, 8e6, 1.0);
            model->addFilmCoolingSlot(&gas, 0.01, 0.02);
        }
        model->setDesignMode(design);
        model->setMixedApproach();
    }
};

} // namespace thermal_testing
