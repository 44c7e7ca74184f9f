"""Synthesis primitives: oscillators, noise, envelopes, spectral filters, effects, mixing.

Every signal is a mono float64 numpy array at RATE samples per second, nominally in -1 … 1.
Randomness always comes from a generator passed in, so that a build renders the same bytes.
"""

import numpy as np

RATE = 44100


def samples(seconds):
    return int(round(seconds * RATE))


def timeline(seconds):
    return np.arange(samples(seconds)) / RATE


def curve(points, seconds, shape="linear"):
    """A control curve through (time, value) points, sampled over `seconds`.

    "exp" interpolates in the log domain, which suits pitches and cut-off frequencies."""
    t = timeline(seconds)
    times = np.array([p[0] for p in points], dtype=float)
    values = np.array([p[1] for p in points], dtype=float)
    if shape == "exp":
        return np.exp(np.interp(t, times, np.log(values)))
    return np.interp(t, times, values)


def as_control(value, n):
    if np.isscalar(value):
        return np.full(n, float(value))
    return np.asarray(value, dtype=float)[:n]


def phase(freq, seconds, start=0.0):
    """Phase in cycles of an oscillator whose frequency may change sample by sample."""
    n = samples(seconds)
    f = as_control(freq, n)
    return start + np.concatenate(([0.0], np.cumsum(f[:-1]))) / RATE


def sine(freq, seconds, start=0.0):
    return np.sin(2 * np.pi * phase(freq, seconds, start))


def triangle(freq, seconds):
    p = phase(freq, seconds) % 1.0
    return 4.0 * np.abs(p - 0.5) - 1.0


def saw(freq, seconds):
    """Sawtooth with a polynomial correction at each wrap, so high notes alias little."""
    n = samples(seconds)
    f = as_control(freq, n)
    p = phase(f, seconds) % 1.0
    dt = np.clip(f / RATE, 1e-9, 0.5)
    out = 2.0 * p - 1.0
    lead = p < dt
    x = p[lead] / dt[lead]
    out[lead] -= x + x - x * x - 1.0
    tail = p > 1.0 - dt
    x = (p[tail] - 1.0) / dt[tail]
    out[tail] -= x * x + x + x + 1.0
    return out


def pulse(freq, seconds, width=0.5):
    """Band-limited pulse as the difference of two offset sawtooths."""
    n = samples(seconds)
    f = as_control(freq, n)
    a = saw(f, seconds)
    p = (phase(f, seconds) + width) % 1.0
    dt = np.clip(f / RATE, 1e-9, 0.5)
    b = 2.0 * p - 1.0
    lead = p < dt
    x = p[lead] / dt[lead]
    b[lead] -= x + x - x * x - 1.0
    tail = p > 1.0 - dt
    x = (p[tail] - 1.0) / dt[tail]
    b[tail] -= x * x + x + x + 1.0
    return 0.5 * (a - b)


def noise(seconds, rng):
    return rng.uniform(-1.0, 1.0, samples(seconds))


def coloured_noise(seconds, rng, slope_db_per_octave):
    """Noise whose spectrum falls by the given slope: -3 is pink, -6 is brown."""
    white = rng.standard_normal(samples(seconds))
    spectrum = np.fft.rfft(white)
    f = np.fft.rfftfreq(len(white), 1.0 / RATE)
    f[0] = f[1]
    spectrum *= (f / 1000.0) ** (slope_db_per_octave / 6.02)
    spectrum[0] = 0.0
    out = np.fft.irfft(spectrum, len(white))
    return out / (np.max(np.abs(out)) + 1e-12)


def envelope(points, seconds):
    """Piecewise-linear amplitude envelope from (time, level) points."""
    return curve(points, seconds)


def decay(seconds, time_constant, attack=0.002):
    """Fast attack, exponential decay: the shape of every percussive hit."""
    t = timeline(seconds)
    env = np.exp(-t / time_constant)
    if attack > 0:
        env *= np.clip(t / attack, 0.0, 1.0)
    return env


def adsr(seconds, attack, decay_time, sustain, release):
    n = samples(seconds)
    t = np.arange(n) / RATE
    hold_end = max(seconds - release, attack + decay_time)
    env = np.interp(t, [0, attack, attack + decay_time, hold_end, seconds],
                    [0, 1, sustain, sustain, 0])
    return env


def frequency_filter(x, gain, circular=False):
    """Applies a zero-phase gain curve (a function of frequency in Hz) through one FFT.

    A loop is filtered circularly, so that its end still leads into its start; anything else
    is padded first, so that the filter's ringing does not wrap around onto the beginning."""
    # Padding runs up to a power of two, where the transform is fastest.
    size = len(x) if circular else 1 << int(np.ceil(np.log2(len(x) + 8192)))
    spectrum = np.fft.rfft(x, size)
    f = np.fft.rfftfreq(size, 1.0 / RATE)
    return np.fft.irfft(spectrum * gain(f), size)[: len(x)]


def lowpass_gain(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))


def highpass_gain(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order))


def bandpass_gain(centre, q):
    def gain(f):
        ratio = np.maximum(f, 1e-3) / centre
        return 1.0 / np.sqrt(1.0 + (q * (ratio - 1.0 / ratio)) ** 2)
    return gain


def lowpass(x, cutoff, order=2, circular=False):
    return frequency_filter(x, lowpass_gain(cutoff, order), circular)


def highpass(x, cutoff, order=2, circular=False):
    return frequency_filter(x, highpass_gain(cutoff, order), circular)


def bandpass(x, centre, q):
    return frequency_filter(x, bandpass_gain(centre, q))


_FRAME = 1024
_HOP = 256


def spectral_shape(x, gain):
    """Time-varying filtering by short-time Fourier transform and overlap-add.

    gain(t, f) receives the frame times (column) and the bin frequencies (row) and returns
    the gain of every bin of every frame; sweeps, formants and wah all go through here."""
    n = len(x)
    padded = np.concatenate((np.zeros(_FRAME), x, np.zeros(2 * _FRAME)))
    count = (len(padded) - _FRAME) // _HOP + 1
    idx = np.arange(_FRAME)[None, :] + _HOP * np.arange(count)[:, None]
    window = np.hanning(_FRAME)
    frames = np.fft.rfft(padded[idx] * window, axis=1)
    times = ((_HOP * np.arange(count) + _FRAME / 2 - _FRAME) / RATE)[:, None]
    freqs = np.fft.rfftfreq(_FRAME, 1.0 / RATE)[None, :]
    shaped = np.fft.irfft(frames * gain(times, freqs), _FRAME, axis=1) * window
    out = np.zeros(len(padded))
    norm = np.zeros(len(padded))
    # Frames a whole frame apart do not overlap, so each of the FRAME / HOP interleaved sets
    # adds in as one contiguous run.
    for k in range(_FRAME // _HOP):
        run = shaped[k::_FRAME // _HOP]
        start = k * _HOP
        out[start:start + run.size] += run.reshape(-1)
        norm[start:start + run.size] += np.tile(window ** 2, len(run))
    out /= np.maximum(norm, 1e-3)
    return out[_FRAME:_FRAME + n]


def sweep_lowpass(x, cutoff_points, order=2):
    """Low-pass whose cut-off follows (time, Hz) points, interpolated exponentially."""
    times = np.array([p[0] for p in cutoff_points])
    logs = np.log(np.array([p[1] for p in cutoff_points], dtype=float))

    def gain(t, f):
        cutoff = np.exp(np.interp(t, times, logs))
        return 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))
    return spectral_shape(x, gain)


def sweep_bandpass(x, centre_points, q):
    times = np.array([p[0] for p in centre_points])
    logs = np.log(np.array([p[1] for p in centre_points], dtype=float))

    def gain(t, f):
        centre = np.exp(np.interp(t, times, logs))
        ratio = np.maximum(f, 1e-3) / centre
        return 1.0 / np.sqrt(1.0 + (q * (ratio - 1.0 / ratio)) ** 2)
    return spectral_shape(x, gain)


def formants(x, vowel_points):
    """Shapes a buzzing source into a voice: vowel_points are (time, [(Hz, bandwidth, gain)…]),
    interpolated between the points, so a groan can slide from "oo" to "aa"."""
    times = np.array([p[0] for p in vowel_points])
    tables = np.array([p[1] for p in vowel_points], dtype=float)

    def gain(t, f):
        tt = t[:, 0]
        total = np.zeros((len(tt), f.shape[1]))
        for k in range(tables.shape[1]):
            centre = np.interp(tt, times, tables[:, k, 0])[:, None]
            width = np.interp(tt, times, tables[:, k, 1])[:, None]
            level = np.interp(tt, times, tables[:, k, 2])[:, None]
            total += level / (1.0 + ((f - centre) / (0.5 * width)) ** 2)
        return total
    return spectral_shape(x, gain)


def drive(x, amount):
    """Soft saturation; amount 1 is gentle, 10 is a fuzz."""
    return np.tanh(amount * x) / np.tanh(amount)


def reverb(x, rng, seconds=1.2, wet=0.25, brightness=6000.0, tail=True):
    """Convolution with a synthetic room: exponentially decaying, darkening noise."""
    ir_len = samples(seconds)
    t = np.arange(ir_len) / RATE
    ir = rng.standard_normal(ir_len) * np.exp(-6.9 * t / seconds)
    ir = lowpass(ir, brightness, 1)
    ir[: samples(0.01)] *= np.linspace(0, 1, samples(0.01))
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    n = len(x) + (ir_len if tail else 0)
    size = 1 << int(np.ceil(np.log2(len(x) + ir_len)))
    wet_signal = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:n]
    dry = np.concatenate((x, np.zeros(n - len(x))))
    return dry + wet * wet_signal


def fit(x, seconds):
    """Cuts or pads a signal to an exact length."""
    n = samples(seconds)
    if len(x) >= n:
        return x[:n]
    return np.concatenate((x, np.zeros(n - len(x))))


def place(canvas, x, at_seconds, gain=1.0):
    """Adds x into canvas starting at the given time; whatever overhangs the end is dropped."""
    start = samples(at_seconds)
    if start >= len(canvas):
        return canvas
    end = min(len(canvas), start + len(x))
    canvas[start:end] += gain * x[: end - start]
    return canvas


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Ramps both ends, so that no effect starts or stops with a click."""
    x = np.array(x, dtype=float)
    a = min(samples(fade_in), len(x))
    b = min(samples(fade_out), len(x))
    if a > 0:
        x[:a] *= np.linspace(0.0, 1.0, a)
    if b > 0:
        x[len(x) - b:] *= np.linspace(1.0, 0.0, b)
    return x


def trim_silence(x, threshold_db=-60.0, keep=0.02):
    """Drops the near-silent tail that long decays and reverbs leave."""
    limit = np.max(np.abs(x)) * 10 ** (threshold_db / 20.0)
    loud = np.nonzero(np.abs(x) > limit)[0]
    if len(loud) == 0:
        return x
    return x[: min(len(x), loud[-1] + samples(keep))]


def normalise(x, peak_db=-1.0):
    peak = np.max(np.abs(x))
    if peak <= 0:
        return x
    return x * (10 ** (peak_db / 20.0) / peak)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


_NAMES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def note_number(name):
    """"a4", "c#5", "eb3" → MIDI note number."""
    name = name.lower()
    base = _NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b") and len(rest) > 1:
        base -= 1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)
