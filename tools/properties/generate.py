#!/usr/bin/env python3
"""Writes resources/properties.inp, the tables of liquid propellant and
coolant properties, from the published correlations of fluids.py, and adds the
reactant records of the fuels the NASA file lacks to resources/thermo.inp.

    generate.py            write both files
    generate.py --check    regenerate in memory and compare with the files
    generate.py --summary  print the saturated-liquid values at the normal
                           boiling point (298.15 K for storables)

Needs Python 3 and the Debian package python3-iapws (with numpy and scipy).
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fluids  # noqa: E402
import reactants  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PROPERTIES = os.path.join(ROOT, "resources", "properties.inp")
THERMO = os.path.join(ROOT, "resources", "thermo.inp")

WIDTH = 119
STARS = "!" + "*" * (WIDTH - 1)
COLUMNS = ("!Pressure      Temperature    Cp             Density        Viscosity      "
           "Therm.Cond.    Temp.of Vapor. Heat of Vapor.")
UNITS = ("!MPa           K              kJ/(kg-K)      kg/m^3         \u00b5Pa-s          "
         "mW/m-K         Ts(p), K       Qs(Ts), kJ/kg ")
FIRST_LINE = "%10.6f     %6.2f         %8.5f       %9.4f      %9.4f      %9.5f      %6.2f         %8.4f"
OTHER_LINE = "%10.6f     %6.2f         %8.5f       %9.4f      %9.4f      %9.5f"

NOTES = (
    "! Liquid propellants and coolants. Written by tools/properties/generate.py from published",
    "! correlations (sources and accuracy are given there); regenerate rather than edit by hand.",
    "! Below the vapour pressure a table holds the saturated liquid of that temperature; the",
    "! temperature axis ends below the critical point, and a saturation temperature beyond it",
    "! is given as the last temperature of the axis.",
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
    lines = ["%-16.16s %2d,%2d" % (model.name, len(fluids.PRESSURES_MPA), len(temps))]
    for p_mpa in fluids.PRESSURES_MPA:
        p = p_mpa * 1e6
        Ts, Qs = model.saturation(p)
        for j, T in enumerate(temps):
            rho, cp, mu, lam = model.liquid(T, p)
            values = (p_mpa, T, cp / 1000.0, rho, mu * 1e6, lam * 1000.0)
            if j == 0:
                lines.append(FIRST_LINE % (values + (Ts, Qs / 1000.0)))
            else:
                lines.append(OTHER_LINE % values)
    lines.append(STARS)
    return lines


def properties_text(models):
    lines = header() + list(NOTES)
    lines.append(STARS)
    for model in models:
        lines.extend(block(model))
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


def build(thermo_text):
    """(new thermo text, properties text)."""
    thermo_new = reactants.with_records(thermo_text)
    masses = molar_masses(thermo_new)
    models = fluids.all_fluids(masses)
    missing = [m.name for m in models if m.name not in masses]
    if missing:
        raise SystemExit("not in thermo.inp: " + ", ".join(missing))
    return thermo_new, properties_text(models)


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
    boiling = {"O2(L)": 90.19, "H2(L)": 20.37, "CH4(L)": 111.67, "C3H8(L)": 231.04,
               "N2(L)": 77.35, "NH3(L)": 239.82}
    print("%-16s %8s %9s %8s %9s %9s %9s %8s" % ("species", "T K", "rho", "cp kJ", "mu uPas",
                                                  "lam mW", "psat kPa", "Qs kJ"))
    for m in models:
        T = boiling.get(m.name, 298.15)
        rho, cp, mu, lam = m.liquid(T, 101325.0)
        print("%-16s %8.2f %9.2f %8.4f %9.2f %9.2f %9.3f %8.1f" % (
            m.name, T, rho, cp / 1000, mu * 1e6, lam * 1000, m.psat(T) / 1000, m.hvap(T) / 1000))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the generated text with the committed files")
    parser.add_argument("--summary", action="store_true",
                        help="print saturated-liquid values at the reference temperatures")
    args = parser.parse_args()
    if args.summary:
        summary()
        return 0
    thermo_old = read(THERMO)
    thermo_new, props = build(thermo_old)
    if args.check:
        ok = True
        if thermo_new != thermo_old:
            print("thermo.inp lacks the added reactant records or differs from them")
            ok = False
        if not os.path.exists(PROPERTIES) or read(PROPERTIES) != props:
            print("properties.inp differs from what the generator writes")
            ok = False
        print("generated files are up to date" if ok else "run tools/properties/generate.py")
        return 0 if ok else 1
    if thermo_new != thermo_old:
        write(THERMO, thermo_new)
    write(PROPERTIES, props)
    return 0


if __name__ == "__main__":
    sys.exit(main())
