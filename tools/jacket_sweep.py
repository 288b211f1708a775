#!/usr/bin/python3
"""The long run of the cooling jacket's seeded sweep.

Runs the wide jacket sweep of the jacket tests (every coolant with property
tables and four mixtures, every jacket layout, chambers of 20 to 3000 kN at
5 to 20 MPa, the full inlet range, each case on its grid and on twice its
stations) over many seeds, in parallel batches, and counts what the cases
gave: solved on both grids, each kind of stop, and the cases whose books,
bounds or grids failed (with their seeds, to run again with
ZORVAN_JACKET_SEED=<seed> ZORVAN_JACKET_CASES=1).

    tools/jacket_sweep.py --tests build/bin/jacket_tests --cases 4000 --jobs 6

Exit status 0 when no case failed a check, 1 otherwise.
"""

import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TEST = "JacketBooks.WideSweepOverEveryCoolantAndLayout"
LINE = re.compile(r"^seed (\d+): (.*?): (.*) \| (.*)$")


def kind(verdict):
    """The class of a verdict, without its figures."""
    if verdict == "solves":
        return "solves"
    for key in ("choked", "boils", "leaves its tables", "momentum balance has no solution", "Negative pressure",
                "faster than sound", "enters at", "outside its property tables", "Could not solve steady-state",
                "Could not find equilibrium", "Film cooling: the vapour"):
        if key in verdict:
            return key
    return verdict[:60]


# The check a failure message comes from, by the expression it names.
CHECKS = (("namesItsPlace", "refusal without its segment"), ("a.outT and b.outT", "n against 2n: exit temperature"),
          ("da and db", "n against 2n: pressure drop"), ("books and heat", "total enthalpy"),
          ("st.w / st.a", "Mach 1 without a choke"), ("liquid above its boiling point", "liquid above boiling"),
          ("critical", "boiling above the critical pressure"), ("rho * st.w * st.area", "mass"))


def batch(tests, first, count):
    env = dict(os.environ, ZORVAN_JACKET_SEED=str(first), ZORVAN_JACKET_CASES=str(count))
    run = subprocess.run([tests, "--gtest_filter=" + TEST], env=env, capture_output=True, text=True)
    cases, failed, seed, pending = [], {}, None, False
    for line in run.stdout.splitlines():
        m = LINE.match(line)
        if m:
            seed = int(m.group(1))
            cases.append((seed, m.group(2), m.group(3), m.group(4)))
            pending = False
        elif "Failure" in line and seed is not None:
            pending = True
        elif pending:
            for key, check in CHECKS:
                if key in line:
                    failed.setdefault(seed, set()).add(check)
                    pending = False
                    break
    if run.returncode != 0 and not failed:
        failed[first] = {"the run itself"}
    return cases, failed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tests", default=os.path.join(ROOT, "build", "bin", "jacket_tests"))
    parser.add_argument("--cases", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--batch", type=int, default=50)
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args()

    firsts = range(args.seed, args.seed + args.cases, args.batch)
    verdicts = collections.Counter()
    failed = {}
    total = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(batch, args.tests, f, min(args.batch, args.seed + args.cases - f)) for f in firsts]
        for job in concurrent.futures.as_completed(jobs):
            cases, bad = job.result()
            failed.update(bad)
            total += len(cases)
            for _, _, coarse, fine in cases:
                verdicts[kind(coarse) + " | " + kind(fine)] += 1
    print("%d cases (seeds %d to %d)" % (total, args.seed, args.seed + args.cases - 1))
    for verdict, count in verdicts.most_common():
        print("  %6d  %s" % (count, verdict))
    differ = sum(count for verdict, count in verdicts.items() if verdict.split(" | ")[0] != verdict.split(" | ")[1])
    print("%d cases with different verdicts on n and 2n stations" % differ)
    checks = collections.Counter(c for bad in failed.values() for c in bad)
    print("%d cases failed a check%s" % (len(failed), (": seeds " + " ".join(map(str, sorted(failed)))) if failed else ""))
    for check, count in checks.most_common():
        print("  %6d  %s" % (count, check))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
