#!/usr/bin/env python3
"""Turns the pictures of the campaign walk into PNG files, and keeps the README's few in doc/.

    tools/keep_readme_pictures.py <pictures folder> <doc folder>

The walk names each picture "<number>-<procedure>[-<screen on top>][-turn<state>].bmp"; each kept
picture is the first whose name matches its pattern.
"""
import os
import re
import sys

from PIL import Image

# README picture, pattern of the walk's picture.
KEPT = [
    # The title's main buttons.
    ("title.png", r"-XC_BeginProcedure-state2\.bmp$"),
    ("worldmap.png", r"-XC_MapProcedure\.bmp$"),
    ("town.png", r"-XC_CityProcedure\.bmp$"),
    # The command menu of the first unit.
    ("battle.png", r"-XC_BattleProcedure-turn5\.bmp$"),
]


def main():
    source, target = sys.argv[1], sys.argv[2]
    names = sorted((n for n in os.listdir(source) if n.endswith(".bmp")), key=lambda n: int(n.split("-")[0]))
    for name in names:
        Image.open(os.path.join(source, name)).save(os.path.join(source, name[:-4] + ".png"), optimize=True)
    for kept, pattern in KEPT:
        found = [n for n in names if re.search(pattern, n)]
        if not found:
            sys.exit("no picture of the walk is %s" % pattern)
        Image.open(os.path.join(source, found[0])).save(os.path.join(target, kept), optimize=True)
        print("%s: %s" % (kept, found[0]))


if __name__ == "__main__":
    main()
