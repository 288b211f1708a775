#pragma once

// Which inputs of the feed system page are open, from the choices the page
// shows: the engine cycle, the number of devices and of turbopumps, the
// chamber injector, booster and kick pump boxes, the turbine arrangement and
// the booster drive. Plain values, so the rules are tested without widgets.

struct FeedChoices {
    // The turbopump cycle code (0 gas generator, 1 staged combustion, 2
    // full-flow staged combustion, 3 expander), or -1 without a turbopump
    // feed system.
    int cycle = -1;
    bool oneDevice = false;
    bool twoDevices = false;
    bool oneTurbopump = false;
    bool twoTurbopumps = false;
    bool chamberInjector = false;
    int arrangement = 0; // turbineConnectionItems index
    bool booster = false;
    int boosterDrive = 0; // 0 hydraulic turbine, 1 dedicated gas turbine, 2 main gas turbine
    bool kickPump = false;
    bool estimateDryMass = false;
};

struct DeviceInputs {
    bool type = false;
    bool temperature = false; // edit and unit
    bool pressure = false;    // edit and unit
    bool sigma = false;
};

struct TurbineInputs {
    bool pressureRatio = false;
    bool efficiency = false;
    bool speed = false;    // edit and unit
    bool injector = false; // edit and unit
};

struct FeedEnabling {
    // Two devices need two turbopumps: the page checks "two independent
    // turbopumps" when this is set.
    bool selectTwoTurbopumps = false;

    DeviceInputs device[2];
    TurbineInputs turbine[2];
    bool pressureRatioLabel = false;
    bool speedLabel = false;
    bool arrangement = false;
    bool chamberInjectorBox = false;
    // Both lists with their buttons and every input of the three editor pages.
    bool branches = false;

    // Editor page 0: the booster box; efficiency, discharge pressure and drive
    // type; the booster's rotational speed; its own turbine's values.
    bool boosterBox = false;
    bool boosterInputs = false;
    bool boosterSpeed = false;
    bool boosterTurbine = false;
    // Editor page 1: the kick pump box; its efficiency and drive type.
    // Editor page 2: the kick pump efficiency and drive type.
    bool kickPumpBox = false;
    bool kickPumpInputs = false;
    bool namedKickPump = false;

    // An optional value with its own check box is open when the box is checked
    // and the editor pages are open.
    bool optionalValue(bool checked) const { return checked && branches; }
};

FeedEnabling feedEnabling(const FeedChoices& choices);
