#!/usr/bin/env python3
"""Writes what the first battle needs beyond its persons and its event script: the capture rates of
the monsters by bait (sample/Data/StaticData/catchrate.csv).

    tools/make_sample_first_battle.py [sample folder]     (default: sample/)

The first battle's fox sleeps through the fight: a sweet-fruit bait thrown at it once it is weak
always catches it, so a first play-through gets its first monster there.
"""
import os
import sys

from make_sample_content import crlf, write

# Rows: a monster's static id; columns: a bait's thing id; a cell: the chance in percent.
BAITS = [1, 3]
CATCH_RATES = {
    7: [0, 0],
    40: [100, 20],
    41: [10, 50],
    44: [5, 5],
}


def catch_rates():
    lines = ["catchrate", "ID," + ",".join(str(bait) for bait in BAITS)]
    lines += ["%d,%s" % (person, ",".join(str(rate) for rate in rates)) for person, rates in CATCH_RATES.items()]
    return "\n".join(lines) + "\n\n\n"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    write(os.path.join(root, "Data", "StaticData", "catchrate.csv"), crlf(catch_rates()))


if __name__ == "__main__":
    main()
