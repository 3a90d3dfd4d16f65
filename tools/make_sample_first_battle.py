#!/usr/bin/env python3
"""Writes what the first battle needs beyond its persons and its event script: the capture rates of
the monsters by bait (sample/Data/StaticData/catchrate.csv).

    tools/make_sample_first_battle.py [sample folder]     (default: sample/)

The first battle's fox sleeps through the fight: any of the four baits proper thrown at it once it is
weak catches it, so a first play-through gets its first monster there.  Elsewhere a bait takes
what its explanation says it draws: the fruit and honey baits the plant eaters (the tortoise), the
meat baits the meat eaters, each time with a real chance; the cook's ingredients, sold beside the
baits and thrown the same way, take a little.  The clay puppet eats nothing.
"""
import os
import sys

from make_sample_content import crlf, write

# Rows: a monster's static id; columns: a bait's thing id (sweet fruit, dried meat, honey, roast leg
# of lamb; mushroom, river fish, rock salt); a cell: the chance in percent.
BAITS = [1, 3, 4, 5, 1001, 1002, 1005]
CATCH_RATES = {
    7: [0, 0, 0, 0, 0, 0, 0],
    40: [100, 100, 100, 100, 30, 60, 10],
    41: [40, 15, 70, 25, 35, 20, 10],
    44: [5, 5, 15, 15, 5, 5, 5],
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
