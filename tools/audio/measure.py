"""Measures rendered sounds the way a listener's ear would be let down: length, peak, RMS
level and loudness (LUFS) of what a decoder gives back, clipped samples, and for the looping
tracks the jump at the loop point.

    measure.py DIR [--verify] [LOOPING_NAME...]

With --verify the exit status is 1, and each fault is printed, when a file does not decode,
clips, is near silent, is a looping track shorter than 30 s or with a jump at its seam, is a
music track more than 1 LU away from the mix's music loudness, or is an effect that peaks
above -6 dBFS (effects sound several at once over the music and must leave it headroom).
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

import loudness
import music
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


MIN_LOOP_SECONDS = 30.0
SILENT_DB = -40.0
EFFECT_PEAK_DB = -6.0
MUSIC_TOLERANCE_LU = 1.0


def main():
    folder = sys.argv[1]
    verify = "--verify" in sys.argv[2:]
    loops = set(a for a in sys.argv[2:] if a != "--verify")
    faults = [f"{os.path.join(folder, n)}: looping track missing" for n in sorted(loops)
              if not os.path.isfile(os.path.join(folder, n))]
    print(f"{'file':24s} {'seconds':>8s} {'peak dB':>8s} {'RMS dB':>8s} {'LUFS':>7s} "
          f"{'clipped':>8s}  loop seam")
    for name in sorted(os.listdir(folder), key=str.lower):
        if not name.endswith((".wav", ".mp3")):
            continue
        path = os.path.join(folder, name)
        try:
            data = decoded(path)
        except (subprocess.CalledProcessError, wave.Error, EOFError, ValueError):
            faults.append(f"{path}: does not decode")
            continue
        duration, peak, rms = levels(data)
        clipped = int(np.sum(np.abs(data) >= 32767 / 32768.0))
        note = ""
        if clipped:
            faults.append(f"{path}: {clipped} clipped samples")
        if peak < SILENT_DB:
            faults.append(f"{path}: near silent (peak {peak:.1f} dB)")
        lufs = loudness.integrated(data)
        if name in music.TRACKS and abs(lufs - music.MUSIC_LUFS) > MUSIC_TOLERANCE_LU:
            faults.append(f"{path}: {lufs:.1f} LUFS, not the music's {music.MUSIC_LUFS:.0f}")
        if name not in music.TRACKS and peak > EFFECT_PEAK_DB:
            faults.append(f"{path}: an effect peaking at {peak:.1f} dBFS, above "
                          f"{EFFECT_PEAK_DB:.0f}")
        if name in loops:
            jump, typical = seam(data)
            verdict = "seamless" if jump <= typical else "JUMP"
            note = f"{verdict} (jump {jump:.4f}, steepest 0.1 % {typical:.4f}, {len(data)} samples)"
            if jump > typical:
                faults.append(f"{path}: the loop jumps at its seam ({jump:.4f})")
            if duration < MIN_LOOP_SECONDS:
                faults.append(f"{path}: loops after {duration:.1f} s, under {MIN_LOOP_SECONDS:.0f} s")
        print(f"{name:24s} {duration:8.3f} {peak:8.2f} {rms:8.2f} {lufs:7.1f} {clipped:8d}  {note}")
    if verify:
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1 if faults else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
