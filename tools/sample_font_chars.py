#!/usr/bin/env python3
"""Prints, in UTF-8, the characters the sample's bitmap fonts must hold: printable ASCII, every
character of the sample's text files (Big5) and every non-ASCII character of the game's own string
literals (its screens write some texts of their own).  Given a file name, writes them there in the
game's own encoding instead, for the fonts the tests make."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXT_SUFFIXES = {'.txt', '.csv', '.ini', '.lua'}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def sample_chars():
    chars = set()
    for path in (ROOT / 'sample').rglob('*'):
        if path.suffix.lower() in TEXT_SUFFIXES and path.is_file():
            text = path.read_bytes().decode('cp950', errors='ignore')
            chars.update(c for c in text if ord(c) > 126)
    return chars


def code_chars():
    chars = set()
    for path in (ROOT / 'Code').rglob('*.cpp'):
        for literal in LITERAL.findall(path.read_text(encoding='utf-8')):
            chars.update(c for c in literal if ord(c) > 126)
    return chars


def main():
    ascii_chars = ''.join(chr(c) for c in range(32, 127))
    wide = ''.join(sorted(sample_chars() | code_chars()))
    if len(sys.argv) > 1:
        pathlib.Path(sys.argv[1]).write_bytes((ascii_chars + wide).encode('cp950'))
    else:
        sys.stdout.write(ascii_chars + wide + '\n')


if __name__ == '__main__':
    main()
