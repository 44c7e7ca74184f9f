"""Renders sounds and music by name into a resources folder.

    generate.py --out DIR [--stamp FILE] [--jobs N] NAME...   render the named files
    generate.py --list                                       print every name this generator makes

With --stamp, the stamp records a digest of this tool's sources, the LAME version and the names;
a later run that finds the same digest and every file in place renders nothing, so build trees
that share one resources folder render it once.
"""

import argparse
import glob
import hashlib
import multiprocessing
import os
import subprocess
import sys
import time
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


def digest(names_wanted):
    h = hashlib.sha256()
    for path in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "*.py"))):
        with open(path, "rb") as f:
            h.update(os.path.basename(path).encode() + b"\0" + f.read())
    lame = subprocess.run(["lame", "--version"], capture_output=True, text=True, check=True)
    h.update(lame.stdout.splitlines()[0].encode())
    h.update("\n".join(sorted(names_wanted)).encode())
    return h.hexdigest()


def up_to_date(stamp, expected, folder, names_wanted):
    try:
        with open(stamp) as f:
            if f.read().strip() != expected:
                return False
    except OSError:
        return False
    return all(os.path.isfile(os.path.join(folder, n)) for n in names_wanted)


def render_one(job):
    folder, name = job
    began = time.monotonic()
    signal, bitrate = render(name)
    audiofile.write(os.path.join(folder, name), signal, bitrate)
    return name, time.monotonic() - began


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="resources folder to write into")
    parser.add_argument("--stamp", help="skip the work when this stamp matches the sources")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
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
    expected = digest(args.names) if args.stamp else None
    if args.stamp and up_to_date(args.stamp, expected, args.out, args.names):
        print(f"sounds in {args.out} are up to date")
        return 0
    os.makedirs(args.out, exist_ok=True)
    # The long tracks first, so that the pool does not end waiting on one of them.
    order = sorted(args.names, key=lambda n: (n not in music.TRACKS, n))
    began = time.monotonic()
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        timings = pool.map(render_one, [(args.out, n) for n in order], chunksize=1)
    slowest = max(timings, key=lambda t: t[1])
    print(f"rendered {len(timings)} sounds in {time.monotonic() - began:.1f} s with "
          f"{args.jobs} jobs (slowest {slowest[0]}, {slowest[1]:.1f} s)")
    if args.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)
        with open(args.stamp + ".part", "w") as f:
            f.write(expected + "\n")
        os.replace(args.stamp + ".part", args.stamp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
