"""Property tables of the cryogens and light hydrocarbons from their reference
equations of state and transport correlations (helmholtz.py, transport.py).

A table is one of a liquid propellant and coolant: below the critical
temperature it holds the liquid (compressed, or at and below the vapour
pressure the saturated liquid of that temperature, as every table of the
file does: a propellant at its boiling point on a tank's pressure is
liquid); from the critical temperature up the fluid as it is, gas below the
critical pressure and supercritical at and above it.  Its saturation
temperature at and above the critical pressure is the critical temperature,
with a heat of vaporization of 0.

The axes are made so that the program's bilinear interpolation in
temperature and pressure holds the equations closely: starting from a coarse
axis, an interval is halved wherever the value halfway along it, at any
pressure (or temperature) of the other axis, differs from the straight line
between its ends by more than REFINE_TOLERANCE.  Two kinds of interval are
left as they are: one that the critical temperature crosses below the
critical pressure (the table jumps there from the liquid to the gas whatever
its spacing) or whose vapour corner lies within DEW_BAND of its saturation
temperature, and one within NEAR_CRITICAL of the critical point, where the
heat capacity has no upper bound.
"""

import math

import fluid_files
import helmholtz
import transport

# Relative departure from the straight line that makes an interval halve:
# density, heat capacity, viscosity, conductivity (a little over half of
# what tables are held to: 0.5 % in density, 2 % in the others; the
# density tighter, since a cell of vapour bends in both directions at once).
REFINE_TOLERANCE = (0.0025, 0.015, 0.015, 0.015)
# The box around the critical point that the refinement leaves alone:
# relative distance in temperature and in pressure.
NEAR_CRITICAL = (0.01, 0.05)
# Vapour this close to its dew point (relative, in temperature) bends too
# sharply with pressure for a cell of the table to follow.
DEW_BAND = 0.1
# Resolution of the file's axes: 0.01 K, and pressures in kPa.
T_STEP = 0.01
P_ROUND_MPA = 3
MIN_P_STEP = 0.01

# The pressure axis every table starts from, MPa (refined further per fluid).
BASE_PRESSURES_MPA = (0.1, 0.2, 0.3, 0.5, 0.7, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 7.0,
                      10.0, 15.0, 20.0, 25.0, 30.0, 40.0)
# Pressures around the critical one, as multiples of it.
CRITICAL_PRESSURES = (0.9, 0.97, 1.0, 1.03, 1.1, 1.2, 1.35, 1.5, 1.75, 2.0, 2.5, 3.0)


def sound_speed(eos, s):
    """The speed of sound (m/s) of the state s of the equation eos:
    w^2 = ((dp/drho)_T + T (dp/dT)_rho^2 / (rho^2 cv)) / M, molar density and
    heat capacity."""
    return math.sqrt((s.dpdrho + s.T * s.dpdT ** 2 / (s.rho * s.rho * s.cv)) / eos.M)


class ReferenceFluid:
    """A fluid of the properties file computed from its reference equations.

    table_values(T, p) returns (rho kg/m^3, cp J/(kg K), mu Pa s,
    lambda W/(m K)) of what the table holds at T and p (phase()): the liquid
    below the critical temperature, above it the gas or the supercritical
    fluid; saturation(p) returns (Ts K, Qs J/kg)."""

    def __init__(self, name, file_name, T_first, T_last, folder=None):
        data = fluid_files.load(file_name, folder)
        self.name = name
        self.file_name = file_name
        self.eos = helmholtz.HelmholtzEOS(data)
        self.mu = transport.Viscosity(self.eos, data["TRANSPORT"]["viscosity"])
        self.lam = transport.Conductivity(self.eos, data["TRANSPORT"]["conductivity"], self.mu)
        self.Tc, self.pc = self.eos.Tc, self.eos.pc
        self.T_first, self.T_last = T_first, T_last
        self._sat = {}
        self._values = {}
        self._sound = {}
        self._ts = {}
        self.temperatures, self.pressures = None, None

    # --- the equations ------------------------------------------------------
    def _saturation(self, T):
        if T not in self._sat:
            try:
                self._sat[T] = self.eos.saturation(T)
            except (RuntimeError, ValueError):
                self._sat[T] = None
        return self._sat[T]

    def phase(self, T, p):
        """What the table holds at T and p: "liquid" below the critical
        temperature, "vapour" above it below the critical pressure, "fluid"
        (supercritical) at and above both."""
        if T < self.Tc:
            return "liquid"
        return "fluid" if p >= self.pc else "vapour"

    def table_values(self, T, p):
        key = (T, p)
        if key not in self._values:
            eos = self.eos
            if T < self.Tc and self.Tc - T >= helmholtz.NEAR_CRITICAL * self.Tc:
                # The compressed liquid, or at and below the vapour pressure
                # the saturated liquid of T.
                ps, rl, rv = self._saturation(T)
                rho = eos.density(p, T, "liquid", (ps, rl, rv)) if p > ps else rl
            elif T < self.Tc:
                rho = eos.density(max(p, eos.ancillary_psat(T) * (1.0 + 1e-6)), T)
            elif p >= self.pc:
                rho = eos.density(p, T, "fluid")
            else:
                rho = eos.density(p, T)
            s = eos.state(rho, T)
            self._values[key] = (rho * eos.M, s.cp / eos.M, self.mu(T, rho), self.lam(T, rho, s))
            self._sound[key] = sound_speed(eos, s)
        return self._values[key]

    def sound_speed(self, T, p):
        """The speed of sound (m/s) of what the table holds at T and p."""
        self.table_values(T, p)
        return self._sound[(T, p)]

    def psat(self, T):
        return self._saturation(T)[0]

    def hvap(self, T):
        return self.eos.heat_of_vaporization(T) / self.eos.M

    def saturation_temperature(self, p):
        if p not in self._ts:
            self._ts[p] = self.eos.saturation_temperature(p)
        return self._ts[p]

    def saturation(self, p):
        """(Ts, Qs): the critical temperature and 0 at and above the critical
        pressure."""
        if p >= self.pc:
            return self.Tc, 0.0
        Ts = self.saturation_temperature(p)
        return Ts, self.hvap(Ts)

    # --- the axes -----------------------------------------------------------
    def _near_critical(self, T0, T1, p0, p1):
        dT, dp = NEAR_CRITICAL
        return (T0 < self.Tc * (1 + dT) and T1 > self.Tc * (1 - dT)
                and p0 < self.pc * (1 + dp) and p1 > self.pc * (1 - dp))

    def _crosses_saturation(self, T0, T1, p0, p1):
        """Whether the corners of a cell lie on two sides of the saturation
        line, or a vapour corner lies within DEW_BAND of it (a cell of one
        point in either axis is a segment)."""
        phases = set()
        for T in (T0, T1):
            for p in (p0, p1):
                phase = self.phase(T, p)
                if phase == "vapour" and T < (1.0 + DEW_BAND) * self.saturation_temperature(p):
                    return True
                phases.add(phase)
        return "liquid" in phases and "vapour" in phases

    def _off_line(self, a, b, mid):
        return any(abs(0.5 * (x + y) - m) > tol * abs(m)
                   for x, y, m, tol in zip(a, b, mid, REFINE_TOLERANCE))

    def _halve(self, axis, others, midpoint, values, skip):
        """axis with every interval halved (again and again) whose midpoint
        lies off the straight line at some value of the other axis:
        midpoint(x0, x1) is the rounded midpoint or None when the interval
        is as short as it may be, values(x, y) the properties at x of this
        axis and y of the other, skip(x0, x1, y) whether to leave the cell
        alone."""
        axis = sorted(set(axis))
        changed = True
        while changed:
            changed = False
            out = [axis[0]]
            for x0, x1 in zip(axis, axis[1:]):
                xm = midpoint(x0, x1)
                if xm is not None:
                    for y in others:
                        if skip(x0, x1, y):
                            continue
                        if self._off_line(values(x0, y), values(x1, y), values(xm, y)):
                            out.append(xm)
                            changed = True
                            break
                out.append(x1)
            axis = out
        return axis

    def _refine_temperatures(self, temps, pressures):
        def midpoint(T0, T1):
            Tm = round(0.5 * (T0 + T1), 2)
            return Tm if T0 < Tm < T1 else None

        def skip(T0, T1, p):
            return self._near_critical(T0, T1, p, p) or self._crosses_saturation(T0, T1, p, p)

        return self._halve(temps, pressures, midpoint, self.table_values, skip)

    def _refine_pressures(self, pressures_mpa, temps):
        def midpoint(p0, p1):
            pm = round(0.5 * (p0 + p1), P_ROUND_MPA)
            return pm if p1 - p0 >= 2 * MIN_P_STEP * p0 and p0 < pm < p1 else None

        def skip(p0, p1, T):
            return self._near_critical(T, T, p0 * 1e6, p1 * 1e6) or self._crosses_saturation(T, T, p0 * 1e6, p1 * 1e6)

        return self._halve(pressures_mpa, temps, midpoint, lambda p, T: self.table_values(T, p * 1e6), skip)

    def build_axes(self):
        """The temperature and pressure axes of the table."""
        pressures = set(BASE_PRESSURES_MPA)
        # The critical pressure itself rounded up, so that the axis holds one
        # at or just above it.
        step = 10.0 ** -P_ROUND_MPA
        pressures.update(math.ceil(f * self.pc * 1e-6 / step) * step for f in CRITICAL_PRESSURES)
        pressures = {round(p, P_ROUND_MPA) for p in pressures}
        pressures = sorted(p for p in pressures if BASE_PRESSURES_MPA[0] <= p <= BASE_PRESSURES_MPA[-1])
        # A coarse temperature axis, closer near the critical temperature.
        temps = set()
        T = self.T_first
        while T < self.T_last:
            temps.add(round(T, 2))
            T += min(max(0.1 * T, 0.5), 50.0)
        temps.add(self.T_last)
        for f in (0.97, 0.99, 1.0, 1.01, 1.03, 1.1):
            temps.add(round(f * self.Tc, 2))
        temps = sorted(round(t, 2) for t in temps if self.T_first <= t <= self.T_last)
        temps = self._refine_temperatures(temps, [p * 1e6 for p in pressures])
        pressures = self._refine_pressures(pressures, temps)
        temps = self._refine_temperatures(temps, [p * 1e6 for p in pressures])
        self.temperatures = temps
        self.pressures = self._distinct_saturation(pressures)
        return temps, self.pressures

    def _distinct_saturation(self, pressures):
        """The pressures less those below the critical one whose saturation
        temperature, as the file writes it (0.01 K), repeats that of a lower
        pressure or the critical temperature: the reader keeps one heat of
        vaporization per written saturation temperature."""
        kept, seen = [], {round(self.Tc, 2)}
        for p in pressures:
            if p * 1e6 < self.pc:
                Ts = round(self.saturation_temperature(p * 1e6), 2)
                if Ts in seen:
                    continue
                seen.add(Ts)
            kept.append(p)
        return kept


# (file name, name in the properties file, first and last temperature).
# First temperatures: just above the triple point (propane: 90 K, where
# its viscosity correlation starts), except ethanol, whose
# table starts where its viscosity falls below 10 mPa s (the width of the
# file's viscosity field).  Last: the equation's upper limit or 1000 K.
REFERENCE_FLUIDS = (
    ("O2(L)", "Oxygen", 55.0, 1000.0),
    ("H2(L)", "ParaHydrogen", 14.0, 1000.0),
    ("CH4(L)", "Methane", 91.0, 625.0),
    ("C3H8(L)", "n-Propane", 90.0, 650.0),
    ("N2(L)", "Nitrogen", 64.0, 1000.0),
    ("C2H5OH(L)", "Ethanol", 215.0, 650.0),
)


def fluid(name, folder=None):
    for n, f, T0, T1 in REFERENCE_FLUIDS:
        if n == name:
            return ReferenceFluid(n, f, T0, T1, folder)
    raise KeyError(name)
