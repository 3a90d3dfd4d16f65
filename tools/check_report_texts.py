#!/usr/bin/env python3
"""Formats a scratch copy of the sources with the project's .clang-format and checks that the text
every check macro reports (its argument as spelled) stays the same.  Needs clang-format."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ('GameProgram', 'ProgramCode', 'Code', 'Platform', 'tests', 'bench', 'tools')
CALL = re.compile(r'\b(XC_FAILED_RETURN|XC_FAILED_REPORT|XC_ASSERT)\s*\(')


def reported_texts(text):
    """The macro and its argument with white space as the preprocessor spells it."""
    texts = []
    for match in CALL.finditer(text):
        i = match.end()
        depth, quote = 1, None
        while i < len(text) and depth:
            c = text[i]
            if quote:
                if c == '\\':
                    i += 1
                elif c == quote:
                    quote = None
            elif c in '"\'':
                quote = c
            elif c == '(':
                depth += 1
            elif c == ')':
                depth -= 1
            i += 1
        texts.append((match.group(1), ' '.join(text[match.end():i - 1].split())))
    return texts


def sources(root):
    for folder in FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith(('.cpp', '.h')):
                    yield os.path.relpath(os.path.join(base, name), root)


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def main():
    changed = 0
    with tempfile.TemporaryDirectory() as scratch:
        files = list(sources(ROOT))
        for name in files:
            os.makedirs(os.path.dirname(os.path.join(scratch, name)), exist_ok=True)
            shutil.copy(os.path.join(ROOT, name), os.path.join(scratch, name))
        shutil.copy(os.path.join(ROOT, '.clang-format'), scratch)
        subprocess.run(['clang-format', '-i', '--style=file'] + files, cwd=scratch, check=True)
        calls = 0
        for name in files:
            before = reported_texts(read(os.path.join(ROOT, name)))
            after = reported_texts(read(os.path.join(scratch, name)))
            calls += len(before)
            if before != after:
                changed += 1
                print(f'{name}: a reported text changes')
    print(f'{calls} check-macro calls in {len(files)} files; {changed} files would report other texts')
    return 1 if changed else 0


if __name__ == '__main__':
    sys.exit(main())
