#!/usr/bin/env python3
"""Writes every character the game can show, once each, for the web build's font subsets.

    font-characters.py OUTPUT PATH...

Each PATH is a file or a folder (read whole, recursively): the designs, texts and level files
it ships and the program's sources, whose string literals hold the texts it writes itself.
Printable ASCII and Latin-1 are always in, so that a number, a name or a stray accent never
falls back to the font's empty box.
"""
import os
import sys


def texts(path):
    if os.path.isdir(path):
        for folder, _, names in sorted(os.walk(path)):
            for name in sorted(names):
                yield from texts(os.path.join(folder, name))
        return
    with open(path, 'rb') as f:
        data = f.read()
    try:
        yield data.decode('utf-8')
    except UnicodeDecodeError:
        pass  # not text: nothing of it is shown


def main():
    output, paths = sys.argv[1], sys.argv[2:]
    wanted = {chr(c) for c in range(0x20, 0x7f)} | {chr(c) for c in range(0xa0, 0x100)}
    for path in paths:
        for text in texts(path):
            wanted.update(c for c in text if c.isprintable() and not c.isspace())
    content = ''.join(sorted(wanted))
    # Rewritten only when it changes, so that the fonts are subset again only then.
    try:
        with open(output, encoding='utf-8') as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    with open(output, 'w', encoding='utf-8') as f:
        f.write(content)


if __name__ == '__main__':
    main()
