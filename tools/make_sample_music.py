#!/usr/bin/env python3
"""Makes the sample's music: one short looping tune for each piece the file-name table and the
records name, encoded as Ogg Vorbis by oggenc (vorbis-tools) as the names say.

    tools/make_sample_music.py [sample folder]     (default: sample/)

Each tune is a plain arpeggio of its own notes, so that a listener can tell the places apart.  The
stream serial number is fixed, so that making the files again gives the same bytes.
"""
import os
import subprocess
import sys
import tempfile

from make_sample_content import music

# File name under Music, and the notes (Hz) of its arpeggio, a quarter second each.
TUNES = [
    ("theme.ogg", (262, 330, 392, 523, 392, 330)),
    ("Deploy.ogg", (220, 262, 330, 262, 220, 196)),
    ("Harbor.ogg", (294, 370, 440, 587, 440, 370)),
    ("WorldMap.ogg", (196, 247, 294, 392, 294, 247)),
    ("Square.ogg", (349, 440, 523, 698, 523, 440)),
    ("FavorTalk.ogg", (330, 392, 494, 392, 330, 294)),
    ("Shop.ogg", (392, 494, 587, 784, 587, 494)),
    ("Consulate.ogg", (247, 311, 370, 494, 370, 311)),
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "sample"
    folder = os.path.join(root, "Music")
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as temp:
        for name, notes in TUNES:
            source = os.path.join(temp, "tune.wav")
            music(source, notes)
            subprocess.run(["oggenc", "--quiet", "--quality", "0", "--serial", "1", "--output",
                            os.path.join(folder, name), source], check=True)


if __name__ == "__main__":
    main()
