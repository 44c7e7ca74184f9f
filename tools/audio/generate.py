"""Renders sounds and music by name into a resources folder.

    generate.py --out DIR NAME...   render the named files
    generate.py --list              print every name this generator makes, one a line
"""

import argparse
import os
import sys
import zlib

import numpy as np

import audiofile
import effects
import music

BITRATE_EFFECT = 128
BITRATE_MUSIC = 160


def names():
    return sorted(list(effects.RECIPES) + list(music.TRACKS), key=str.lower)


def render(name):
    # Seeded by the name, so that every build renders the same bytes.
    rng = np.random.default_rng(zlib.crc32(name.encode()))
    if name in music.TRACKS:
        return music.TRACKS[name](rng), BITRATE_MUSIC
    return effects.render(name, rng), BITRATE_EFFECT


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="resources folder to write into")
    parser.add_argument("--list", action="store_true", help="print the names and stop")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    if args.list:
        print("\n".join(names()))
        return 0
    if not args.out or not args.names:
        parser.error("--out and at least one name are needed")
    unknown = [n for n in args.names if n not in effects.RECIPES and n not in music.TRACKS]
    if unknown:
        print("no recipe for: " + ", ".join(unknown), file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    for name in args.names:
        signal, bitrate = render(name)
        audiofile.write(os.path.join(args.out, name), signal, bitrate)
    return 0


if __name__ == "__main__":
    sys.exit(main())
