#!/usr/bin/env python3
"""Times NASA's CEA (through Debian's rocketcea) on one rocket problem, for
bench_cea_side_by_side.

usage: cea_driver.py <fuel> <O/F> <calls>

Liquid oxygen with the fuel (rocketcea's names: LH2, RP-1) at 70 bar, Ae/At
40, shifting equilibrium, transport properties on (the analysis computes
them at every station): the problem is set up once, then CEA's own entry
point runs it <calls> times. Prints the seconds per call (the best of five
rounds) and the vacuum impulse in m/s. Times are the process's CPU time, so
that a machine busy with other work disturbs the comparison less. Exits 3 when rocketcea is missing.
"""
import sys
import time

try:
    from rocketcea import py_cea
    from rocketcea.cea_obj import CEA_Obj
except ImportError:
    print("rocketcea is not installed")
    sys.exit(3)


def main():
    fuel, ratio, calls = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
    cea = CEA_Obj(oxName="LOX", fuelName=fuel)
    # rocketcea's first problem in a process must be one without transport
    # properties, else CEA stops reading its scratch file (RP-1).
    cea.setupCards(Pc=70.0, MR=ratio, eps=40.0, pc_units="bar", show_transport=0)
    cea.setupCards(Pc=70.0, MR=ratio, eps=40.0, pc_units="bar", show_transport=1)
    best = float("inf")
    for _ in range(5):
        start = time.process_time()
        for _ in range(calls):
            py_cea.py_cea(cea.pathPrefix, "f.inp ", 0, 0)
        best = min(best, (time.process_time() - start) / calls)
    print("%.9g %.6f" % (best, py_cea.rockt.vaci[2] * 9.80665))


if __name__ == "__main__":
    main()
