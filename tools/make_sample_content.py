#!/usr/bin/env python3
"""Makes the engine part of the sample game content: Game.ini and small made-up assets.

    tools/make_sample_content.py [sample folder]     (default: sample/)

Fonts and X files come from the C++ tools: run build/make_fon and build/make_sample_xfile
afterwards (tools/make_sample_content.sh does all of it).
"""
import math
import os
import struct
import sys
import wave

GAME_INI = """
[Sys]
{
	bVideoEnable = FALSE
	bMessageBox = FALSE
}

[GameData]
{
	dwCache = 0
	szPath = GameData
}

[SoundManager]
{
	dwCache = 8
	szPath = Wave
}

[TextureManager]
{
	dwCache = 16
	szPath = Texture
}

[2DTextureManager]
{
	dwCache = 16
	szPath = AniTexture
	dwTextureWidth = 256
	dwSlotWidth = 16
	bIsUse32bitMode = TRUE
}

[EffectManager]
{
	dwCache = 4
	szPath = Effect
}

[D3DFont]
{
	szFontFile = Font\\12_12.fon
	szSmallFontFile = Font\\12_12.fon
	szMediumFontFile = Font\\14_14.fon
	szLargeFontFile = Font\\20_20.fon
}

[AnimationManager]
{
	dwCache = 16
	szPath = Ani
}

[XFileManager]
{
	dwCache = 4
	szPath = XFile
}
"""

# A four-page star turning a quarter step each page (150 ms); the first page rings a bell.
# Pictures: no mirroring, 2 x scale, modulate, no blending, no tint.
def star_ant():
    lines = ["4", "旋轉星"]
    for page in range(4):
        sound = "ding.wav" if page == 0 else "-1"
        lines.append("150 %d 0 %s 1 0.000000 0.000000 0.000000 64.000000" % (page, sound))
        lines.append("star%d.bmp 1 2 0 0 0 2 0 0 0 1 0 0 0 4 4 0 5 6 FFFFFFFF" % page)
    return "\n".join(lines) + "\n"


# What the animation manager shows in place of an animation it cannot load: one page holding the
# placeholder picture still.
def error_ant():
    return "\n".join(["1", "錯誤", "0 0 0 -1 1 0.000000 0.000000 0.000000 32.000000",
                      "error.bmp 1 2 0 0 0 2 0 0 0 1 0 0 0 4 4 0 5 6 FFFFFFFF"]) + "\n"


# Scrolls the texture of stage 0 slowly along U.
SCROLL_EFFECT = """
[TextureSpecialEffect]
{
	Type = CheageUV
	dwStage = 0
	fDeltaU = 0.25
}
"""


def crlf(text):
    return text.lstrip("\n").replace("\n", "\r\n").encode("cp950")


def wait_first(script, seconds):
    """A script whose Init's one action ([Place], three tabs in) waits the seconds before it runs:
    the action goes one level into a [Wait] of its own."""
    head, rest = script.split("\t\t\t[Place]\n", 1)
    body, tail = rest.rsplit("\t\t}\n\t}\n}\n", 1)
    body = "".join("\t" + line + "\n" for line in ("\t\t\t[Place]\n" + body).rstrip("\n").split("\n"))
    return (head + "\t\t\t[Wait]\n\t\t\t{\n\t\t\t\tType = Nothing\n\t\t\t\tfWorkTime = %s\n" % seconds + body +
            "\t\t\t}\n\t\t}\n\t}\n}\n" + tail)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def bmp24(width, height, pixel):
    """A 24-bit bottom-up BMP; pixel(x, y) gives (r, g, b) with y from the top."""
    row = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        body += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + bytes(body)


# The placeholder for a picture that cannot be loaded: loud magenta and black squares.
def placeholder(x, y):
    return (255, 0, 255) if ((x // 4) + (y // 4)) % 2 else (0, 0, 0)


def checker(x, y):
    return (200, 60, 40) if ((x // 8) + (y // 8)) % 2 else (240, 220, 120)


# A flat plate, twice as wide as it is tall, so that a quarter turn shows.
def plate(x, y):
    return (60, 200, 90)


# An engine script: a plate is shown, moved right, given a quarter turn and faded to half.
MOVE_TURN_FADE = """
[移動旋轉淡出]
{
	[Parameter]
	{
		fMoveTime = 1.0
		xyzMove = 40 , 0 , 0
	}
	[Resource]
	{
		[圓盤]
		{
			Type = pic
			Name = 圓盤
			CoordinateSystem = Screen
			TextureName = plate.bmp
			fPosZ = 100
			[RenderState]
			{
				[SetRenderState]
				{
					Lighting = 137 , 0
				}
			}
		}
	}
	[ActionList]
	{
		[Init]
		{
			[顯示]
			{
				Type = SetShow
				Object = 圓盤
				bShow = TRUE
				[移動]
				{
					Type = SetPosition
					Object = 圓盤
					xyzPosition = #Parameter xyzMove
					fWorkTime = #Parameter fMoveTime
					[旋轉]
					{
						Type = SetRotation
						Object = 圓盤
						xyzRotation = 0 , 0 , 1.5707963
						fWorkTime = 1.0
						[淡出]
						{
							Type = SetColor
							Object = 圓盤
							dwColor = 0xFF808080
							fWorkTime = 1.0
						}
					}
				}
			}
		}
	}
}
"""


def star(page):
    def pixel(x, y):
        dx, dy = x - 31.5, y - 31.5
        angle = math.atan2(dy, dx) + page * math.pi / 8
        radius = 20 + 10 * math.cos(5 * angle)
        # Green outside is the 2D texture manager's colour key.
        return (40, 200, 255) if math.hypot(dx, dy) < radius else (0, 255, 0)
    return pixel


def tone(path, frequency, seconds, volume=0.4):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rate = 22050
    frames = bytearray()
    for i in range(int(rate * seconds)):
        fade = 1.0 - i / (rate * seconds)
        value = int(32767 * volume * fade * math.sin(2 * math.pi * frequency * i / rate))
        frames += struct.pack("<h", value)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def music(path, notes=(262, 330, 392, 523, 392, 330)):
    """A short arpeggio that loops, a quarter second a note (Hz), as a WAV file."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rate = 22050
    frames = bytearray()
    for note in notes:
        for i in range(rate // 4):
            value = int(8000 * math.sin(2 * math.pi * note * i / rate) * (1 - i / (rate / 4)))
            frames += struct.pack("<h", value)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    write(os.path.join(root, "Game.ini"), crlf(GAME_INI))
    write(os.path.join(root, "Texture", "checker.bmp"), bmp24(64, 64, checker))
    write(os.path.join(root, "Texture", "plate.bmp"), bmp24(64, 32, plate))
    for page in range(4):
        write(os.path.join(root, "AniTexture", "star%d.bmp" % page), bmp24(64, 64, star(page)))
    write(os.path.join(root, "Ani", "star.ant"), crlf(star_ant()))
    write(os.path.join(root, "Ani", "error.ant"), crlf(error_ant()))
    for folder in ("Texture", "AniTexture"):
        write(os.path.join(root, folder, "error.bmp"), bmp24(32, 32, placeholder))
    write(os.path.join(root, "Effect", "scroll.txt"), crlf(SCROLL_EFFECT))
    tone(os.path.join(root, "Wave", "ding.wav"), 880, 0.3)
    tone(os.path.join(root, "Wave", "error.WAV"), 220, 0.2)
    os.makedirs(os.path.join(root, "GameData"), exist_ok=True)
    write(os.path.join(root, "GameData", "readme.txt"), crlf("遊戲資料\n"))
    write(os.path.join(root, "GameData", "script", "MoveTurnFade.txt"), crlf(MOVE_TURN_FADE))


if __name__ == "__main__":
    main()
