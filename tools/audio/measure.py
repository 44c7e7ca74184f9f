"""Measures rendered sounds the way a listener's ear would be let down: length, peak and RMS
level of what a decoder gives back, clipped samples, and for the looping tracks the jump at the
loop point.

    measure.py DIR [LOOPING_NAME...]
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

from synth import RATE


def decoded(path):
    """The samples a gapless decoder gives back (LAME honours its own info tag)."""
    if not path.endswith(".mp3"):
        source = path
    else:
        fd, source = tempfile.mkstemp(suffix=".wav")
        os.close(fd)
        subprocess.run(["lame", "--quiet", "--decode", path, source], check=True)
    with wave.open(source) as w:
        channels = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), "<i2").reshape(-1, channels)
    if source != path:
        os.unlink(source)
    return data.astype(float) / 32768.0


def levels(data):
    """Length in seconds, peak and RMS level in dB full scale, over every channel."""
    floor = 1e-9
    peak = 20 * np.log10(max(np.max(np.abs(data)), floor))
    rms = 20 * np.log10(max(np.sqrt(np.mean(data ** 2)), floor))
    return len(data) / RATE, peak, rms


def seam(data):
    """Jump from the last sample to the first, against the signal's own steepest 0.1 %."""
    jump = np.max(np.abs(data[0] - data[-1]))
    typical = np.percentile(np.abs(np.diff(data, axis=0)), 99.9)
    return jump, typical


def main():
    folder = sys.argv[1]
    loops = set(sys.argv[2:])
    print(f"{'file':24s} {'seconds':>8s} {'peak dB':>8s} {'RMS dB':>8s} {'clipped':>8s}  loop seam")
    for name in sorted(os.listdir(folder), key=str.lower):
        if not name.endswith((".wav", ".mp3")):
            continue
        path = os.path.join(folder, name)
        data = decoded(path)
        duration, peak, rms = levels(data)
        clipped = int(np.sum(np.abs(data) >= 32767 / 32768.0))
        note = ""
        if name in loops:
            jump, typical = seam(data)
            verdict = "seamless" if jump <= typical else "JUMP"
            note = f"{verdict} (jump {jump:.4f}, steepest 0.1 % {typical:.4f}, {len(data)} samples)"
        print(f"{name:24s} {duration:8.3f} {peak:8.2f} {rms:8.2f} {clipped:8d}  {note}")


if __name__ == "__main__":
    main()
