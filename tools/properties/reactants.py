"""Reactant records, in the fixed columns of the NASA thermo file, for the
fuels that the thermal analysis names and NASA's file lacks.

A record with no temperature intervals gives a reactant's assigned enthalpy
(its heat of formation at 298.15 K) for one temperature, as the file's own
"RP-1" and "JP-4" records do.  The heats of formation here are estimates, see
resources/README.md:

- Kerosenes (RG-1, T-1): Hess's law from the element composition and the net
  heat of combustion,
      Hf = Hf(CO2) + (x/2) Hf(H2O, gas) + LHV M       for CHx,
  with Hf(CO2) = -393.51 and Hf(H2O, gas) = -241.826 kJ/mol (CODATA key
  values).  The same relation gives the file's RP-1 value (-24.7 kJ/mol) from
  its quoted heat of combustion.
- Syntin, C10H16(L) (1-methyl-1,2-dicyclopropylcyclopropane): Benson group
  additivity for the gas with three cyclopropane ring-strain corrections, less
  an estimated heat of vaporization.
"""

ATOMIC_MASS = {"C": 12.0107, "H": 1.00794}  # the values behind the NASA file's molar masses
HF_CO2 = -393.51      # kJ/mol
HF_H2O_GAS = -241.826  # kJ/mol


def molar_mass(formula):
    return sum(ATOMIC_MASS[e] * n for e, n in formula)


def hf_from_net_heat_of_combustion(x, lhv_mj_per_kg):
    """Heat of formation (J/mol) of CHx with the given net heat of combustion."""
    m = molar_mass((("C", 1.0), ("H", x)))
    return (HF_CO2 + 0.5 * x * HF_H2O_GAS + lhv_mj_per_kg * m) * 1000.0


# Benson groups (gas, kJ/mol): C-(C)4 2.09, C-(H)(C)3 -7.95, C-(H)2(C)2 -20.63,
# C-(H)3(C) -42.68; cyclopropane ring strain 115.5.  Syntin has one C-(C)4,
# three C-(H)(C)3, five C-(H)2(C)2, one C-(H)3(C) and three rings.
SYNTIN_HF_GAS = 2.09 + 3 * -7.95 + 5 * -20.63 - 42.68 + 3 * 115.5  # 178.91 kJ/mol
# Heat of vaporization at 298.15 K: 37.7 kJ/mol at the normal boiling point
# 431 K (Kistiakowsky's 87.5 J/(mol K)) carried to 298.15 K by Watson's
# relation with the estimated Tc of 650 K: 37.7 ((1 - 0.4587)/(1 - 0.6631))^0.38.
SYNTIN_HVAP = 37.7 * ((1.0 - 298.15 / 650.0) / (1.0 - 431.0 / 650.0)) ** 0.38
SYNTIN_HF = (SYNTIN_HF_GAS - SYNTIN_HVAP) * 1000.0

# (name, comment, formula, heat of formation J/mol)
RECORDS = (
    ("RG-1", "Naphthenic kerosene (naftil). Hf est. from LHV 43.12 MJ/kg",
     (("C", 1.0), ("H", 1.79)), hf_from_net_heat_of_combustion(1.79, 43.12)),
    # C7.2107H13.2936 per 100 g (13.4 % hydrogen by mass), CH1.84 to the
    # two decimals of the record's formula field.
    ("T-1", "Kerosene T-1. Hf est. from LHV 43.12 MJ/kg",
     (("C", 1.0), ("H", 1.84)), hf_from_net_heat_of_combustion(1.84, 43.12)),
    ("C10H16(L)", "Syntin. Hf est. by group additivity, see README",
     (("C", 10.0), ("H", 16.0)), SYNTIN_HF),
)

DATE_CODE = "z12/26"
EOL = "\r\n"  # the NASA file's own line end, kept so the file stays uniform


def record_lines(name, comment, formula, hf):
    elements = "".join("%-2s%6.2f" % (e, n) for e, n in formula)
    elements += "    0.00" * (5 - len(formula))
    return [
        ("%-18s%s" % (name, comment)).ljust(80),
        " 0 %-6s %s 1%13.7f%15.3f" % (DATE_CODE, elements, molar_mass(formula), hf),
        "    298.150      0.0000" + "  0.0" * 8 + "            0.000",
    ]


def with_records(thermo_text):
    """The thermo file with the records above just before "END REACTANTS"
    (replacing earlier versions of them); every other line unchanged."""
    lines = thermo_text.split(EOL)
    names = {r[0] for r in RECORDS}
    kept = []
    i = 0
    while i < len(lines):
        head = lines[i].split()
        if head and head[0] in names and i + 2 < len(lines) and lines[i + 1][:2] == " 0":
            i += 3
            continue
        kept.append(lines[i])
        i += 1
    end = next(k for k, line in enumerate(kept) if line.startswith("END REACTANTS"))
    new = [line for r in RECORDS for line in record_lines(*r)]
    return EOL.join(kept[:end] + new + kept[end:])
