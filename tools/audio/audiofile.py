"""Writing rendered signals: 16-bit PCM WAV directly, MP3 through Debian's LAME."""

import os
import subprocess
import tempfile
import wave

import numpy as np

from synth import RATE


def to_pcm16(signal):
    """Float signal (mono, or stereo as an (n, 2) array) to interleaved little-endian int16.

    Values are clamped, so a rounding overshoot can never wrap around into a click."""
    data = np.clip(np.asarray(signal, dtype=float), -1.0, 1.0)
    return np.round(data * 32767.0).astype("<i2").tobytes()


def write_wav(path, signal):
    channels = 1 if np.ndim(signal) == 1 else 2
    tmp = path + ".part"
    with wave.open(tmp, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(to_pcm16(signal))
    os.replace(tmp, path)


def write_mp3(path, signal, bitrate):
    """Encodes through a temporary WAV. LAME writes its info tag with the encoder delay and
    padding, which gapless decoders use to give back exactly the samples we rendered; that is
    what keeps the music loops seamless."""
    directory = os.path.dirname(os.path.abspath(path))
    fd, source = tempfile.mkstemp(suffix=".wav", dir=directory)
    os.close(fd)
    try:
        write_wav(source, signal)
        tmp = path + ".part"
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-b", str(bitrate),
                        source, tmp], check=True)
        os.replace(tmp, path)
    finally:
        os.unlink(source)


def write(path, signal, bitrate=128):
    if path.endswith(".mp3"):
        write_mp3(path, signal, bitrate)
    else:
        write_wav(path, signal)
