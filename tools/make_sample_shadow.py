#!/usr/bin/env python3
"""Makes the figures' shadow content: the shadow volume "shadow\\shadow.x" (a closed box that
reaches below and above the ground) and the darkening texture "bk\\bk001.bmp"."""
import os
import sys

from make_sample_content import bmp24, write

# Corners of a box half a unit wide, from 1 below the ground to 1 above it.
CORNERS = [(-0.5, -1, -0.5), (0.5, -1, -0.5), (0.5, 1, -0.5), (-0.5, 1, -0.5),
           (-0.5, -1, 0.5), (0.5, -1, 0.5), (0.5, 1, 0.5), (-0.5, 1, 0.5)]
# Front, back, left, right, bottom, top: clockwise seen from outside.
FACES = [(0, 3, 2), (0, 2, 1), (4, 5, 6), (4, 6, 7), (4, 7, 3), (4, 3, 0),
         (1, 2, 6), (1, 6, 5), (4, 0, 1), (4, 1, 5), (3, 7, 6), (3, 6, 2)]


def shadow_x():
    vertices = ",\n".join("    %g;%g;%g;" % corner for corner in CORNERS)
    faces = ",\n".join("    3;%d,%d,%d;" % face for face in FACES)
    return ("xof 0303txt 0032\nFrame Shadow {\n  Mesh Volume {\n    %d;\n%s;\n    %d;\n%s;\n  }\n}\n"
            % (len(CORNERS), vertices, len(FACES), faces)).encode("ascii")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    write(os.path.join(root, "XFile", "shadow", "shadow.x"), shadow_x())
    write(os.path.join(root, "Texture", "bk", "bk001.bmp"), bmp24(8, 8, lambda x, y: (255, 255, 255)))


if __name__ == "__main__":
    main()
