"""Captures what a player would hear of a level and measures the mix: the game plays the level
by itself (--autoplay) in real time with SDL's dummy video driver and its disk audio driver,
which writes the mixer's output, music and every effect summed, to a file.

    capture.py GAME [--level C-L] [--seconds N] [--resources DIR] [--keep FILE.raw] [--verify]

Prints the length, the peak, the loudness (LUFS), the clipped samples and how many seconds
hold any; with --verify the exit status is 1 when a sample clipped. GAME is the built gravelurk.
"""

import argparse
import os
import subprocess
import sys
import tempfile

import numpy as np

import loudness
from synth import RATE

# The mixer is opened for 16-bit stereo at the synthesiser's rate; the disk driver writes
# exactly that.
CHANNELS = 2
FULL_SCALE = 32767


def capture(game, level, seconds, resources, raw):
    with tempfile.TemporaryDirectory(prefix="capture-") as data:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=raw)
        # A small window: the software renderer's work does not matter here, the mix does.
        command = [game, "--play", level, "--autoplay", "--frames", str(int(seconds * 60)),
                   "--width", "480", "--height", "320", "--data", data]
        if resources:
            command += ["--resources", resources]
        done = subprocess.run(command, env=env, capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed ({done.returncode}): "
                               f"{done.stderr.strip()[-500:]}")
    samples = np.fromfile(raw, "<i2")
    return samples[: len(samples) // CHANNELS * CHANNELS].reshape(-1, CHANNELS)


def report(samples):
    """(seconds, peak dBFS, LUFS, clipped samples, seconds that hold a clipped sample)."""
    magnitude = np.abs(samples.astype(np.int32))
    clipped = magnitude >= FULL_SCALE
    per_second = clipped.any(axis=1)[: len(samples) // RATE * RATE].reshape(-1, RATE)
    peak = 20 * np.log10(max(int(magnitude.max(initial=0)), 1) / 32768.0)
    lufs = loudness.integrated(samples.astype(float) / 32768.0) if len(samples) else float("-inf")
    return (len(samples) / RATE, peak, lufs, int(clipped.sum()),
            int(per_second.any(axis=1).sum()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("--level", default="3-5")
    parser.add_argument("--seconds", type=float, default=60.0)
    parser.add_argument("--resources")
    parser.add_argument("--keep", help="keep the raw capture (16-bit stereo) in this file")
    parser.add_argument("--verify", action="store_true")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="capture-") as scratch:
        raw = args.keep or os.path.join(scratch, "mix.raw")
        samples = capture(args.game, args.level, args.seconds, args.resources, raw)
    seconds, peak, lufs, clipped, clipping_seconds = report(samples)
    share = clipped / max(samples.size, 1)
    print(f"level {args.level}: {seconds:.1f} s captured, peak {peak:.2f} dBFS, {lufs:.1f} LUFS, "
          f"{clipped} clipped samples ({share:.3%}), {clipping_seconds} seconds with clipping")
    if seconds < 0.5 * args.seconds:
        print(f"only {seconds:.1f} of {args.seconds:.0f} s reached the file", file=sys.stderr)
        return 1
    if args.verify and clipped:
        print(f"the mix of {args.level} clips", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
