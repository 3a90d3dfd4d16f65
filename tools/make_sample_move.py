#!/usr/bin/env python3
"""Makes what a battle unit's move shows: the walk, jump and flight poses of the sample figures
and the scripted move (game file 203, "Script\\PersonMove.txt").

    tools/make_sample_move.py [sample folder]     (default: sample/)

Poses: 01 walk (legs apart), 19 crouch before a jump, 21 in the air (arms up), 18 landing
(crouched, arms out) and 24 flight (arms spread, feet off the ground); views A and B as the
battle figures have them.
"""
import os
import sys

from make_sample_battle import KEY, PIC_SIDE, SURFACES, figure_ant
from make_sample_content import bmp24, crlf, write
from make_sample_title import set_file_name

POSES = {1: "walk", 18: "land", 19: "crouch", 21: "air", 24: "fly"}
SKIN = (240, 210, 180)

# The unit glides to the target on a high arc, walking in the air.
MOVE_SCRIPT = """
[PersonMove]
{
	[ActionList]
	{
		[Init]
		{
			[Stride]
			{
				Type = SetPose
				Object = Person
				Pose = Walk
			}
			[Glide]
			{
				Type = SetPosition
				Object = Person
				bAbsPosition = 1
				xyzPosition = #Parameter xyzTargetPostion
				dwMoveType = 1
				fMoveArg = 1.5
				fWorkTime = 0.8
			}
		}
	}
}
"""


def shape_parts(shape):
    """The head's top row, the body's rows and the limbs as (x0, x1, y0, y1) boxes."""
    if shape == "walk":
        return 4, (14, 30), [(10, 15, 30, 40), (25, 30, 30, 40)]
    if shape in ("crouch", "land"):
        arms = [(4, 10, 20, 24), (30, 36, 20, 24)] if shape == "land" else []
        return 12, (22, 34), [(10, 16, 34, 40), (24, 30, 34, 40)] + arms
    if shape == "air":
        return 2, (12, 28), [(10, 14, 2, 12), (26, 30, 2, 12), (14, 18, 28, 34), (22, 26, 28, 34)]
    return 0, (10, 24), [(0, 10, 12, 16), (30, 40, 12, 16), (15, 25, 24, 30)]


def figure(colour, shape, back):
    shade = tuple(c * 2 // 3 for c in colour) if back else colour
    top, (body0, body1), limbs = shape_parts(shape)

    def pixel(x, y):
        if top <= y < top + 10 and 15 <= x < 25:
            return SKIN if not back else shade
        if body0 <= y < body1 and 10 <= x < 30:
            return shade
        if any(x0 <= x < x1 and y0 <= y < y1 for x0, x1, y0, y1 in limbs):
            return shade
        return KEY
    return bmp24(PIC_SIDE, PIC_SIDE, pixel)


def write_poses(root):
    for surface, colour in SURFACES.items():
        folder = "man\\%04d" % surface
        for pose, shape in POSES.items():
            for view in "AB":
                picture = "%s\\%s%s.bmp" % (folder, shape, view)
                write(os.path.join(root, "AniTexture", *picture.split("\\")), figure(colour, shape, view == "B"))
                ant = os.path.join(root, "Ani", "man", "%04d" % surface, "%02d%s.ant" % (pose, view))
                write(ant, figure_ant(picture))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    write_poses(root)
    write(os.path.join(root, "GameData", "script", "PersonMove.txt"), crlf(MOVE_SCRIPT))
    set_file_name(root, 203, "Script\\PersonMove.txt")


if __name__ == "__main__":
    main()
