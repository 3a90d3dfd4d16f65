#!/usr/bin/env python3
"""Makes the sample content of the deployment before a battle: the frame picture with its count,
the GO and equip buttons, the strip of members with its arrows, and the short shows played on a
member entering and leaving the field (game files 207 and 208).  Flat colours that read-backs can
tell apart; the count's frame names what it counts (Pillow).

    tools/make_sample_deploy.py [sample folder]     (default: sample/)

Screen positions have y up; a picture's centre is given from its animation's origin.  The buttons
have three pages (normal, pointed at, pressed), the arrows two (normal, pressed).
"""
import os
import sys

from PIL import Image

from make_sample_battle_panels import FACE_DROP
from make_sample_content import bmp24, crlf, write
from make_sample_labels import words_at
from make_sample_title import set_file_name
from make_sample_ui import page_line

# Name, size, centre from the origin, colours of the pages.  The members' faces, placed 40 below the
# frame's top, hang FACE_DROP below their places: the frame and the arrows beside them follow.
PICTURES = [
    ("Unit", (255, 80), (127.5, -40.0), [(40, 60, 110)]),
    ("Icon_GO", (90, 40), (45.0, -20.0), [(200, 60, 40), (250, 140, 60), (120, 30, 20)]),
    ("Icon_equip", (90, 40), (45.0, -20.0), [(60, 140, 80), (120, 220, 140), (30, 80, 40)]),
    ("CombatForces", (420, 56), (185.0, -40.0 - FACE_DROP), [(90, 80, 60)]),
    ("Arrow_L", (14, 32), (0.0, -FACE_DROP), [(220, 220, 90), (250, 250, 250)]),
    ("Arrow_R", (14, 32), (0.0, -FACE_DROP), [(220, 220, 90), (250, 250, 250)]),
]

# The frame of the count of members placed: the count stands right, centred on x 195 with its words
# around y 17 from the top; what it counts stands left of it.
UNIT_WORDS = ("出擊人數", 18, (14, 17))

# A placed unit flashes blue; a unit taken off fades out.
DEPLOY_IN = """
[DeployIn]
{
	[ActionList]
	{
		[Init]
		{
			[Flash]
			{
				Type = SetColor
				Object = Person
				dwColor = 0xFF80C0FF
				fWorkTime = 0.2
				[Back]
				{
					Type = SetColor
					Object = Person
					dwColor = 0xFFFFFFFF
					fWorkTime = 0.2
				}
			}
		}
	}
}
"""

DEPLOY_OUT = """
[DeployOut]
{
	[ActionList]
	{
		[Init]
		{
			[Fade]
			{
				Type = SetColor
				Object = Person
				dwColor = 0x00FFFFFF
				fWorkTime = 0.3
			}
		}
	}
}
"""


def pic_line(picture, centre):
    return "menu\\Go\\%s 1 1 0 0 0 1 0 0 0 1 %f %f 0 4 4 1 5 6 FFFFFFFF" % (picture, centre[0], centre[1])


def ant(name, size, centre, pages):
    lines = [str(pages), name]
    for page in range(pages):
        lines += [page_line(*size), pic_line("%s%d.bmp" % (name, page), centre)]
    return crlf("\n".join(lines) + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    for name, size, centre, colours in PICTURES:
        for page, colour in enumerate(colours):
            path = os.path.join(root, "AniTexture", "menu", "Go", "%s%d.bmp" % (name, page))
            image = Image.new("RGB", size, colour)
            if name == "Unit":
                words, words_size, place = UNIT_WORDS
                words_at(image, words, words_size, (255, 255, 255), place)
            write(path, bmp24(size[0], size[1], lambda x, y, i=image: i.getpixel((x, y))))
        write(os.path.join(root, "Ani", "menu", "Go", name + ".ant"), ant(name, size, centre, len(colours)))
    script = os.path.join(root, "GameData", "script")
    write(os.path.join(script, "DeployIn.txt"), crlf(DEPLOY_IN))
    write(os.path.join(script, "DeployOut.txt"), crlf(DEPLOY_OUT))
    set_file_name(root, 207, "Script\\DeployIn.txt")
    set_file_name(root, 208, "Script\\DeployOut.txt")


if __name__ == "__main__":
    main()
