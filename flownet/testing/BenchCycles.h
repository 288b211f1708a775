#pragma once

// The two engine cycles of bench_cycles, built from their records as the
// feed page builds them: a LOX/RP-1 gas-generator cycle at 7 MPa (180 and
// 70 kg/s into the chamber, a fuel-rich generator at 900 K, one turbine of
// pressure ratio 20), and a LOX/CH4 full-flow staged-combustion cycle at
// 15 MPa (450 and 130 kg/s, preburners at 750 K oxidizer-rich and 950 K
// fuel-rich). The records are made once; solve() builds and solves a new
// cycle on them each time.

#include "FlownetTesting.h"
#include "flownet/EngineCycle.h"

#include <memory>

namespace benchcycles {

struct GasGenerator {
    design::ChamberFeedSubsystemParameters ox{"Oxidizer Feed Subsystem", flownet_testing::pure("O2(L)", 90.17), 7e6};
    design::ChamberFeedSubsystemParameters fuel{"Fuel Feed Subsystem", flownet_testing::pure("RP-1", 298.15), 7e6};
    design::GasGeneratorBranchParameters oxBranch{7e6}, fuelBranch{7e6};
    design::GasGeneratorParameters gg{5.5e6, 0.95, 900, design::GasGeneratorParameters::FUEL_RICH};
    design::TurbineParameters turbine{20, 0.6, 0};

    GasGenerator()
    {
        ox.m_dot = 180;
        fuel.m_dot = 70;
        ox.p_outlet = fuel.p_outlet = 7e6;
    }

    std::unique_ptr<design::GasGeneratorCycle> solve()
    {
        auto cycle = std::make_unique<design::GasGeneratorCycle>(7e6, &ox, &fuel);
        cycle->setPrintLog(false);
        cycle->addGasGenerator(&oxBranch, &fuelBranch, &gg);
        cycle->addTurbine(&turbine, design::TurbineParameters::SERIAL_AUTO);
        cycle->solve();
        return cycle;
    }
};

struct FullFlow {
    design::ChamberFeedSubsystemParameters ox{"Oxidizer Feed Subsystem", flownet_testing::pure("O2(L)", 90.17), 15e6};
    design::ChamberFeedSubsystemParameters fuel{"Fuel Feed Subsystem", flownet_testing::pure("CH4(L)", 111.64), 15e6};
    design::GasGeneratorBranchParameters fuelBranch{15e6}, oxBranch{15e6};
    design::GasGeneratorParameters oxRich{30e6, 0.95, 750, design::GasGeneratorParameters::OXIDIZER_RICH};
    design::GasGeneratorParameters fuelRich{30e6, 0.95, 950, design::GasGeneratorParameters::FUEL_RICH};
    design::TurbineParameters t1{0, 0.7, 0}, t2{0, 0.7, 0};

    FullFlow()
    {
        ox.m_dot = 450;
        fuel.m_dot = 130;
        ox.p_outlet = fuel.p_outlet = 15e6;
    }

    std::unique_ptr<design::StagedCombustionCycle> solve()
    {
        auto cycle = std::make_unique<design::StagedCombustionCycle>(15e6, &ox, &fuel);
        cycle->setPrintLog(false);
        cycle->addPreburners(&fuelBranch, &oxRich, &oxBranch, &fuelRich);
        cycle->addTurbine(&t1, design::TurbineParameters::SERIAL_AUTO);
        cycle->addTurbine(&t2, design::TurbineParameters::SERIAL_AUTO);
        cycle->solve();
        return cycle;
    }
};

} // namespace benchcycles
