#!/usr/bin/env python3
"""Writes resources/properties.inp, the tables of liquid propellant and
coolant properties, and adds the reactant records of the fuels the NASA file
lacks to resources/thermo.inp.  The cryogens and light hydrocarbons come from
their reference equations (reference.py, reading the reference fluid files,
fluid_files.py), the other fluids from the published correlations of
fluids.py.

    generate.py              write both files (new axes for the reference tables), the
                             reference fluids' speed-of-sound tables
                             (thermal/cooling/SoundSpeedData.inc) and their check
                             values (thermal/tests/fixtures/sound-speed-check-values.csv)
    generate.py --keep-axes  the same on the committed axes
    generate.py --check      regenerate in memory (the reference tables on the
                             committed axes) and compare with the files; without
                             the reference fluid files their tables are taken as
                             committed, and the check says so
    generate.py --summary    print the saturated-liquid values at the normal
                             boiling point (298.15 K for storables)

Needs Python 3 and the Debian package python3-iapws (with numpy and scipy).
"""

import argparse
import multiprocessing
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fluid_files  # noqa: E402
import fluids  # noqa: E402
import reactants  # noqa: E402
import reference  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PROPERTIES = os.path.join(ROOT, "resources", "properties.inp")
THERMO = os.path.join(ROOT, "resources", "thermo.inp")
SOUND = os.path.join(ROOT, "thermal", "cooling", "SoundSpeedData.inc")
SOUND_CHECK = os.path.join(ROOT, "thermal", "tests", "fixtures", "sound-speed-check-values.csv")

WIDTH = 119
STARS = "!" + "*" * (WIDTH - 1)
COLUMNS = ("!Pressure      Temperature    Cp             Density        Viscosity      "
           "Therm.Cond.    Temp.of Vapor. Heat of Vapor.")
UNITS = ("!MPa           K              kJ/(kg-K)      kg/m^3         \u00b5Pa-s          "
         "mW/m-K         Ts(p), K       Qs(Ts), kJ/kg ")
# Each field starts at its column (1-based) as the reader expects, written
# with its format; a value wider than the format's width (a temperature of
# 1000 K, a near-critical heat capacity) runs into the blank columns after it.
FIELD_STARTS = (1, 16, 31, 46, 61, 76, 91, 106)
FIELD_FORMATS = ("%10.6f", "%6.2f", "%8.5f", "%9.4f", "%9.4f", "%9.5f", "%6.2f", "%8.4f")


def data_line(values):
    line = ""
    for start, fmt, v in zip(FIELD_STARTS, FIELD_FORMATS, values):
        if len(line) >= start - 1 and line:
            raise ValueError("a value overflows its field: %r" % (line,))
        line = line.ljust(start - 1) + fmt % v
    return line

NOTES = (
    "! Liquid propellants and coolants. Written by tools/properties/generate.py from published",
    "! correlations (sources and accuracy are given there); regenerate rather than edit by hand.",
    "! Below the vapour pressure a table holds the saturated liquid of that temperature.",
    "! O2(L), H2(L) (para-hydrogen), CH4(L), C3H8(L), N2(L) and C2H5OH(L) come from the reference",
    "! equations of state and transport correlations, from near the triple point to the",
    "! equation's limit or 1000 K: above the critical temperature they hold the gas or the",
    "! supercritical fluid; at and above the critical pressure the saturation temperature is the",
    "! critical one and the heat of vaporization 0. The other tables' temperature axis ends",
    "! below the critical point, and a saturation temperature beyond it is given as the last",
    "! temperature of the axis.",
)


def header():
    title = "!" + " " * 49 + "PROPERTIES OF COMPONENTS"
    return [
        "!".ljust(WIDTH),
        title.ljust(WIDTH),
        "!Format Version 2".ljust(WIDTH),
        STARS,
        COLUMNS.ljust(WIDTH),
        UNITS.ljust(WIDTH),
        STARS,
    ]


def footer():
    return [UNITS.ljust(WIDTH), COLUMNS.ljust(WIDTH), STARS]


def block(model):
    """The lines of one species: name and counts, then one group of lines per
    pressure in the order of the temperatures."""
    temps = model.temperatures
    pressures = getattr(model, "pressures", None) or fluids.PRESSURES_MPA
    lines = ["%-16.16s %2d,%2d" % (model.name, len(pressures), len(temps))]
    for p_mpa in pressures:
        p = p_mpa * 1e6
        Ts, Qs = model.saturation(p)
        for j, T in enumerate(temps):
            rho, cp, mu, lam = model.table_values(T, p)
            values = (p_mpa, T, cp / 1000.0, rho, mu * 1e6, lam * 1000.0)
            lines.append(data_line(values + (Ts, Qs / 1000.0) if j == 0 else values))
    lines.append(STARS)
    return lines


def properties_text(blocks):
    lines = header() + list(NOTES)
    lines.append(STARS)
    for b in blocks:
        lines.extend(b)
    lines.extend(footer())
    return "".join(line + "\n" for line in lines)


def molar_masses(thermo_text):
    """Molar mass (kg/kmol) of every record of the thermo file, by name."""
    masses = {}
    lines = thermo_text.splitlines()
    for i in range(len(lines) - 1):
        line, nxt = lines[i], lines[i + 1]
        if not line or line[0] in " !" or len(nxt) < 65 or not nxt[:2].strip().isdigit():
            continue
        name = line.split()[0]
        try:
            masses.setdefault(name, float(nxt[52:65]))
        except ValueError:
            continue
    return masses


def committed_blocks(text):
    """The lines of each species block of a properties file, by name (the
    species line, the data lines and the closing line of stars)."""
    blocks, current = {}, None
    for line in text.splitlines():
        if current is not None:
            current.append(line)
            if line == STARS:
                current = None
        elif line and not line.startswith("!"):
            current = [line]
            blocks[line.split()[0]] = current
    return blocks


def block_axes(lines):
    """(temperatures K, pressures MPa) of a committed block."""
    n, m = (int(v) for v in lines[0].split()[-1].split(","))
    data = lines[1:1 + n * m]
    temps = [float(d[15:29]) for d in data[:m]]
    pressures = [float(d[0:14]) for d in data[::m]]
    return temps, pressures


def reference_block(job):
    """The block of one reference-equation fluid, on the committed axes when
    they are given, else on axes made for it, with its speed-of-sound table
    and check values (sound_speed_table, sound_check_values)."""
    name, folder, axes = job
    model = reference.fluid(name, folder)
    if axes:
        model.temperatures, model.pressures = axes
    else:
        model.build_axes()
    return block(model), sound_speed_table(model), sound_check_values(model)


def sound_speed_table(model):
    """(name, temperatures K, pressures MPa, speeds m/s) of a reference
    fluid's table: the speed of sound of what the table holds at each of its
    points, temperature by temperature, pressure by pressure within each."""
    speeds = [model.sound_speed(T, p * 1e6) for T in model.temperatures for p in model.pressures]
    return model.name, list(model.temperatures), list(model.pressures), speeds


# The check values of the tables' speed of sound: states drawn (with a fixed
# seed) around the critical point, up to CHECK_BOX in relative temperature
# and pressure, and what the equation gives there.
CHECK_BOX = (0.05, 0.2)
CHECK_STATES = 40
CHECK_SEED = 20261215


def sound_check_values(model):
    rnd = random.Random(CHECK_SEED)
    rows = []
    for _ in range(CHECK_STATES):
        T = round(model.Tc * (1.0 + rnd.uniform(-CHECK_BOX[0], CHECK_BOX[0])), 3)
        p = round(model.pc * (1.0 + rnd.uniform(-CHECK_BOX[1], CHECK_BOX[1])), -2)
        rows.append((model.name, T, p, model.sound_speed(T, p)))
    return rows


def sound_speed_source(tables):
    """The reference fluids' speed-of-sound tables as C++ data, included by
    thermal/cooling/SoundSpeedTables.cpp."""
    out = [
        "// Written by tools/properties/generate.py from the reference equations of state, on the",
        "// axes of the fluids' tables in resources/properties.inp; regenerate rather than edit by",
        "// hand. Each table: its temperatures (K), pressures (MPa) and the speed of sound (m/s) of",
        "// what the properties table holds at each of its points, temperature by temperature.",
    ]

    def numbers(label, values, fmt):
        out.append("const double %s[] = {%s};" % (label, ", ".join(fmt % v for v in values)))

    names = []
    for k, (name, temps, pressures, speeds) in enumerate(tables):
        numbers("T%d" % k, temps, "%.2f")
        numbers("P%d" % k, pressures, "%.6f")
        numbers("A%d" % k, speeds, "%.6g")
        names.append((name, len(temps), len(pressures), k))
    out.append("const SoundSpeedTable TABLES[] = {")
    for name, nt, np_, k in names:
        out.append("    {\"%s\", %d, T%d, %d, P%d, A%d}," % (name, nt, k, np_, k, k))
    out.append("};")
    return "".join(line + "\n" for line in out)


def sound_check_text(rows):
    lines = ["# The speed of sound of the reference fluids around their critical points, from their",
             "# reference equations (what the properties table holds: below the critical temperature",
             "# the liquid, at and below the vapour pressure the saturated liquid of that temperature).",
             "# Written by tools/properties/generate.py.",
             "species,T_K,p_Pa,a_m_per_s"]
    lines += ["%s,%.3f,%.0f,%.6g" % r for r in rows]
    return "".join(line + "\n" for line in lines)


def usable_processors():
    """The processors this process may run on (its affinity mask, which a
    container, taskset or a CTest resource limit narrows), not all the
    machine has."""
    try:
        return len(os.sched_getaffinity(0)) or 1
    except AttributeError:  # no affinity masks on this platform
        return os.cpu_count() or 1


def reference_blocks(folder, committed, refine):
    """The blocks of the reference-equation fluids, computed side by side."""
    jobs = []
    for name, _, _, _ in reference.REFERENCE_FLUIDS:
        axes = None if refine or name not in committed else block_axes(committed[name])
        jobs.append((name, folder, axes))
    workers = max(1, min(len(jobs), usable_processors()))
    with multiprocessing.Pool(workers) as pool:
        return pool.map(reference_block, jobs)


def build(thermo_text, committed_text, refine):
    """(new thermo text, properties text, whether the reference tables were
    computed, speed-of-sound source, its check values).  Without the
    reference fluid files the reference tables, their speeds of sound and
    check values are the committed ones."""
    thermo_new = reactants.with_records(thermo_text)
    masses = molar_masses(thermo_new)
    models = fluids.all_fluids(masses)
    missing = [m.name for m in models if m.name not in masses]
    missing += [n for n, _, _, _ in reference.REFERENCE_FLUIDS if n not in masses]
    if missing:
        raise SystemExit("not in thermo.inp: " + ", ".join(missing))
    committed = committed_blocks(committed_text)
    folder = fluid_files.folder()
    if folder is None:
        absent = [n for n, _, _, _ in reference.REFERENCE_FLUIDS if n not in committed]
        if absent:
            raise SystemExit("the reference fluid files are needed for " + ", ".join(absent)
                             + " (set ZORVAN_FLUIDS_DIR)")
        first = [committed[n] for n, _, _, _ in reference.REFERENCE_FLUIDS]
        sound = read(SOUND) if os.path.exists(SOUND) else ""
        checks = read(SOUND_CHECK) if os.path.exists(SOUND_CHECK) else ""
    else:
        computed = reference_blocks(folder, committed, refine)
        first = [c[0] for c in computed]
        sound = sound_speed_source([c[1] for c in computed])
        checks = sound_check_text([row for c in computed for row in c[2]])
    return (thermo_new, properties_text(first + [block(m) for m in models]), folder is not None, sound,
            checks)


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8")


def write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(text.encode("utf-8"))
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)


def summary():
    thermo_text = reactants.with_records(read(THERMO))
    models = fluids.all_fluids(molar_masses(thermo_text))
    if fluid_files.folder():
        models = [reference.fluid(n) for n, _, _, _ in reference.REFERENCE_FLUIDS] + models
    boiling = {"O2(L)": 90.19, "H2(L)": 20.37, "CH4(L)": 111.67, "C3H8(L)": 231.04,
               "N2(L)": 77.35, "NH3(L)": 239.82}
    print("%-16s %8s %9s %8s %9s %9s %9s %8s" % ("species", "T K", "rho", "cp kJ", "mu uPas",
                                                  "lam mW", "psat kPa", "Qs kJ"))
    for m in models:
        T = boiling.get(m.name, 298.15)
        # Just above the vapour pressure: the liquid.
        p = max(101325.0, 1.001 * m.psat(T))
        rho, cp, mu, lam = m.table_values(T, p)
        print("%-16s %8.2f %9.2f %8.4f %9.2f %9.2f %9.3f %8.1f" % (
            m.name, T, rho, cp / 1000, mu * 1e6, lam * 1000, m.psat(T) / 1000, m.hvap(T) / 1000))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the generated text with the committed files")
    parser.add_argument("--summary", action="store_true",
                        help="print saturated-liquid values at the reference temperatures")
    parser.add_argument("--keep-axes", action="store_true",
                        help="compute the reference tables on the committed axes instead of new ones")
    args = parser.parse_args()
    if args.summary:
        summary()
        return 0
    thermo_old = read(THERMO)
    committed = read(PROPERTIES) if os.path.exists(PROPERTIES) else ""
    # The check computes the reference tables on the committed axes: every
    # number is held to the equations, and the axes to the accuracy they
    # must give by check_reference.py.
    thermo_new, props, computed, sound, checks = build(thermo_old, committed,
                                                        refine=not (args.check or args.keep_axes))
    if args.check:
        ok = True
        if thermo_new != thermo_old:
            print("thermo.inp lacks the added reactant records or differs from them")
            ok = False
        if committed != props:
            print("properties.inp differs from what the generator writes")
            ok = False
        for path, text in ((SOUND, sound), (SOUND_CHECK, checks)):
            if not os.path.exists(path) or read(path) != text:
                print("%s differs from what the generator writes" % os.path.relpath(path, ROOT))
                ok = False
        if not computed:
            print("the reference fluid files are not there: the tables of %s were not recomputed"
                  % ", ".join(n for n, _, _, _ in reference.REFERENCE_FLUIDS))
        print("generated files are up to date" if ok else "run tools/properties/generate.py")
        return 0 if ok else 1
    if not computed:
        raise SystemExit("the reference fluid files are needed to write the file (set ZORVAN_FLUIDS_DIR)")
    if thermo_new != thermo_old:
        write(THERMO, thermo_new)
    write(PROPERTIES, props)
    write(SOUND, sound)
    write(SOUND_CHECK, checks)
    return 0


if __name__ == "__main__":
    sys.exit(main())
