#!/usr/bin/env python3
"""Makes the sample's fire: the soft round sprite "flame.tga" (white, its alpha falling off from the
centre, so the particle colours give the hue), the particle definition "Particle\\Fire.txt" and an
object description "Particle\\FireObject.txt" that shows it."""
import math
import os
import struct
import sys

from make_sample_content import crlf, write

SIDE = 32

FIRE = """
[Fire]
{
	Texture = flame.tga
	dwSrcBlend = 5
	dwDestBlend = 2
	dwMaxParticles = 300
	fEmitRate1 = 120.0
	fEmitRate2 = 150.0
	fLifeTime1 = 0.8
	fLifeTime2 = 1.4
	xyzEmitPos = 0.0 , 0.0 , 0.0
	xyzGravity = 0.0 , 0.4 , 0.0
	xyzPosStart1 = -0.3 , 0.0 , -0.3
	xyzPosStart2 = 0.3 , 0.1 , 0.3
	xyzPosEnd1 = -0.2 , 1.8 , -0.2
	xyzPosEnd2 = 0.2 , 2.6 , 0.2
	bPosEndIsDir = 1
	rgbaColorStart1 = 255 , 200 , 80 , 255
	rgbaColorStart2 = 255 , 240 , 120 , 255
	rgbaColorEnd1 = 200 , 30 , 0 , 255
	rgbaColorEnd2 = 255 , 60 , 10 , 255
	fSizeStart1 = 0.8
	fSizeStart2 = 1.0
	fSizeEnd1 = 0.2
	fSizeEnd2 = 0.4
}
"""

# Unlit: the sprites show their own colours, added onto what lies behind them.
FIRE_OBJECT = """
[Fire]
{
	Type = particle
	Name = Fire
	ParticleName = Particle\\Fire.txt
	[RenderState]
	{
		[SetRenderState]
		{
			Lighting = 137 , 0
		}
	}
}
"""


def flame_tga():
    """A 32-bit uncompressed TGA, rows from the top; white, alpha 1 at the centre to 0 at the rim."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIDE, SIDE, 32, 0x28)
    body = bytearray()
    centre = (SIDE - 1) / 2.0
    for y in range(SIDE):
        for x in range(SIDE):
            r = math.hypot(x - centre, y - centre) / (SIDE / 2.0)
            alpha = int(round(255 * max(0.0, 1.0 - r) ** 1.5))
            body += bytes((255, 255, 255, alpha))
    return header + bytes(body)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    write(os.path.join(root, "Texture", "flame.tga"), flame_tga())
    write(os.path.join(root, "GameData", "Particle", "Fire.txt"), crlf(FIRE))
    write(os.path.join(root, "GameData", "Particle", "FireObject.txt"), crlf(FIRE_OBJECT))


if __name__ == "__main__":
    main()
