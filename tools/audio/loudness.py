"""Loudness as ITU-R BS.1770 measures it (LUFS): K-weighting, mean square in 400 ms blocks that
overlap by 75 %, an absolute gate at -70 LUFS and a relative gate 10 LU below the blocks that
pass it. The K-weighting's two filters (a high shelf and a high pass, both second order) are
applied through their magnitude responses, with one FFT per channel: the power in a block,
which is all the measure reads, does not depend on the filters' phase."""

import numpy as np

from synth import RATE

BLOCK_SECONDS = 0.4
STEP_SECONDS = 0.1
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


def _biquad_response(b, a, f):
    z = np.exp(-2j * np.pi * f / RATE)
    return np.abs((b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z))


def _high_shelf(f, gain_db=4.0, centre=1500.0, q=1 / np.sqrt(2)):
    big_a = 10 ** (gain_db / 40.0)
    w0 = 2 * np.pi * centre / RATE
    alpha, cos = np.sin(w0) / (2 * q), np.cos(w0)
    root = 2 * np.sqrt(big_a) * alpha
    b = (big_a * ((big_a + 1) + (big_a - 1) * cos + root),
         -2 * big_a * ((big_a - 1) + (big_a + 1) * cos),
         big_a * ((big_a + 1) + (big_a - 1) * cos - root))
    a = ((big_a + 1) - (big_a - 1) * cos + root,
         2 * ((big_a - 1) - (big_a + 1) * cos),
         (big_a + 1) - (big_a - 1) * cos - root)
    return _biquad_response(b, a, f)


def _high_pass(f, centre=38.0, q=0.5):
    w0 = 2 * np.pi * centre / RATE
    alpha, cos = np.sin(w0) / (2 * q), np.cos(w0)
    b = ((1 + cos) / 2, -(1 + cos), (1 + cos) / 2)
    a = (1 + alpha, -2 * cos, 1 - alpha)
    return _biquad_response(b, a, f)


def k_weighted(channel):
    spectrum = np.fft.rfft(channel)
    f = np.fft.rfftfreq(len(channel), 1.0 / RATE)
    return np.fft.irfft(spectrum * _high_shelf(f) * _high_pass(f), len(channel))


def integrated(signal):
    """Integrated loudness in LUFS of a mono or (n, 2) stereo float signal; -inf for silence."""
    data = np.asarray(signal, dtype=float)
    if data.ndim == 1:
        data = data[:, None]
    weighted = np.stack([k_weighted(data[:, c]) for c in range(data.shape[1])], axis=1)
    block = int(BLOCK_SECONDS * RATE)
    step = int(STEP_SECONDS * RATE)
    if len(weighted) <= block:
        starts = [0]
        block = len(weighted)
    else:
        starts = range(0, len(weighted) - block + 1, step)
    # Per block, the channels' mean squares summed (both channels weigh 1).
    power = np.array([np.sum(np.mean(weighted[s:s + block] ** 2, axis=0)) for s in starts])
    with np.errstate(divide="ignore"):
        level = -0.691 + 10 * np.log10(power)
    passed = power[level > ABSOLUTE_GATE]
    if len(passed) == 0:
        return float("-inf")
    relative = -0.691 + 10 * np.log10(np.mean(passed)) + RELATIVE_GATE
    gated = power[(level > ABSOLUTE_GATE) & (level > relative)]
    return float(-0.691 + 10 * np.log10(np.mean(gated)))
