"""Building blocks made of the primitives: drums, pitched instruments, impacts and voices.

Each returns a mono signal that starts at its onset; callers place and mix them."""

import numpy as np

import synth as s


# --- percussion ---------------------------------------------------------------------------

def kick(rng, punch=1.0, length=0.45):
    body = s.sine(s.curve([(0, 150 * punch), (0.03, 70), (0.25, 45)], length, "exp"), length)
    body *= s.decay(length, 0.16, 0.001)
    click = s.highpass(s.noise(length, rng), 2000) * s.decay(length, 0.004, 0.0)
    return s.drive(body + 0.25 * click, 1.5)


def snare(rng, length=0.3, tone=190.0):
    shell = s.sine(s.curve([(0, tone * 1.4), (0.05, tone)], length, "exp"), length)
    shell *= s.decay(length, 0.05)
    wires = s.bandpass(s.noise(length, rng), 4500, 0.6) * s.decay(length, 0.09)
    return 0.6 * shell + wires


def clap(rng, length=0.3):
    burst = s.bandpass(s.noise(length, rng), 1500, 1.2)
    env = np.zeros(s.samples(length))
    for k, at in enumerate((0.0, 0.011, 0.022)):
        s.place(env, s.decay(0.05, 0.006, 0.0005), at, 1.0 - 0.2 * k)
    s.place(env, s.decay(length, 0.07, 0.001), 0.03, 0.8)
    return burst * env


def hat(rng, open_hat=False):
    length = 0.35 if open_hat else 0.08
    metal = sum(s.pulse(f, length, 0.5) for f in (317, 421, 563, 712, 899, 1163))
    metal = s.highpass(metal + s.noise(length, rng), 7000, 3)
    return metal * s.decay(length, 0.12 if open_hat else 0.018, 0.0005)


def tom(rng, pitch, length=0.5):
    body = s.sine(s.curve([(0, pitch * 1.6), (0.06, pitch), (length, pitch * 0.8)], length, "exp"),
                  length)
    skin = s.lowpass(s.noise(length, rng), 1200) * s.decay(length, 0.02)
    return (body + 0.3 * skin) * s.decay(length, 0.18, 0.001)


def crash(rng, length=1.6):
    metal = sum(s.pulse(f, length, 0.4) for f in (241, 373, 517, 688, 911, 1277, 1601))
    wash = s.highpass(0.6 * metal + s.noise(length, rng), 4000, 2)
    return wash * s.decay(length, 0.45, 0.002)


def timpani(rng, pitch, length=1.2):
    t = s.timeline(length)
    partials = [(1.0, 1.0), (1.5, 0.5), (1.99, 0.3), (2.44, 0.2)]
    body = sum(a * np.sin(2 * np.pi * pitch * r * t) * np.exp(-t / (0.5 / r)) for r, a in partials)
    hit = s.lowpass(s.noise(length, rng), 800) * s.decay(length, 0.03)
    return body + 0.4 * hit


# --- pitched ------------------------------------------------------------------------------

def bass(freq, length, rng, brightness=900.0):
    """Picked synth bass: a saw and a sub sine, a filter that closes after the attack."""
    tone = 0.7 * s.saw(freq, length) + 0.5 * s.sine(freq / 2 if freq > 80 else freq, length)
    tone = s.sweep_lowpass(tone, [(0, brightness * 3), (0.08, brightness), (length, brightness * 0.6)])
    return s.drive(tone, 1.8) * s.adsr(length, 0.004, 0.1, 0.7, min(0.05, length / 3))


def lead(freq, length, vibrato=5.5, width=0.3, brightness=3500.0):
    """Square-ish lead with a delayed vibrato, the voice of a melody."""
    t = s.timeline(length)
    depth = 0.012 * np.clip((t - 0.12) / 0.2, 0, 1)
    f = freq * (1 + depth * np.sin(2 * np.pi * vibrato * t))
    tone = 0.6 * s.pulse(f, length, width) + 0.4 * s.saw(f * 1.003, length)
    tone = s.lowpass(tone, brightness, 2)
    return tone * s.adsr(length, 0.01, 0.15, 0.75, min(0.08, length / 3))


def pluck(freq, length, brightness=5000.0):
    tone = s.pulse(freq, length, 0.25) + 0.5 * s.saw(freq * 2.001, length)
    tone = s.sweep_lowpass(tone, [(0, brightness), (0.15, 600), (length, 400)])
    return tone * s.decay(length, 0.25, 0.002)


def pad(freqs, length, rng, brightness=1800.0):
    """Detuned sawtooth chord, slow attack, for the harmony underneath."""
    out = np.zeros(s.samples(length))
    for f in freqs:
        for detune in (-0.006, 0.0, 0.007):
            out += s.saw(f * (1 + detune), length) * (0.9 + 0.2 * rng.random())
    out = s.lowpass(out, brightness, 2) / (3 * len(freqs))
    return out * s.adsr(length, 0.25, 0.3, 0.8, min(0.4, length / 3))


def brass(freq, length, brightness=2500.0):
    """Brass-like swell: the filter opens with the note, as a player's breath does."""
    t = s.timeline(length)
    f = freq * (1 + 0.004 * np.sin(2 * np.pi * 5 * t))
    tone = s.saw(f, length) + 0.5 * s.saw(f * 1.005, length)
    tone = s.sweep_lowpass(tone, [(0, 300), (0.06, brightness), (length, brightness * 0.7)])
    return s.drive(tone, 1.2) * s.adsr(length, 0.03, 0.2, 0.8, min(0.15, length / 3))


def bell(freq, length):
    t = s.timeline(length)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.5, 0.6), (2.76, 0.35, 0.4), (5.4, 0.2, 0.2),
                (8.93, 0.1, 0.12)]
    return sum(a * np.sin(2 * np.pi * freq * r * t) * np.exp(-t / (length * d))
               for r, a, d in partials)


def metal_ring(partials, length, rng, beat=0.7):
    """Inharmonic partials with slow beating: blades, casings, ricochets."""
    t = s.timeline(length)
    out = np.zeros(len(t))
    for f, a, d in partials:
        f2 = f * (1 + 0.0015 * rng.standard_normal())
        out += a * np.sin(2 * np.pi * f * t) * np.exp(-t / d)
        out += a * beat * np.sin(2 * np.pi * f2 * t + rng.random() * 6.28) * np.exp(-t / d)
    return out


# --- impacts ------------------------------------------------------------------------------

def thump(start_hz, end_hz, length, time_constant):
    body = s.sine(s.curve([(0, start_hz), (length, end_hz)], length, "exp"), length)
    return body * s.decay(length, time_constant, 0.001)


def noise_burst(rng, length, time_constant, cutoff, slope=-3.0):
    src = s.coloured_noise(length, rng, slope)
    return s.lowpass(src, cutoff) * s.decay(length, time_constant, 0.0005)


def click(rng, centre, length=0.03, q=2.0):
    return s.bandpass(s.noise(length, rng), centre, q) * s.decay(length, length / 6, 0.0)


def explosion(rng, length, size=1.0):
    """Crack, blast and rumble: a falling filter on dark noise, a sub drop, scattered debris."""
    blast = s.coloured_noise(length, rng, -4.5) * s.decay(length, 0.35 * size, 0.002)
    blast = s.sweep_lowpass(blast, [(0, 7000), (0.08, 2500), (0.4 * size, 500), (length, 150)])
    crack = s.highpass(s.noise(length, rng), 1500) * s.decay(length, 0.012, 0.0)
    sub = thump(90 / size, 28, length, 0.3 * size)
    debris = np.zeros(s.samples(length))
    for _ in range(int(14 * size)):
        at = 0.1 + rng.random() * (length * 0.6)
        s.place(debris, click(rng, 800 + 3000 * rng.random(), 0.02), at, 0.15 * rng.random())
    out = 1.0 * blast + 0.6 * crack + 1.1 * sub + debris
    return s.drive(out, 2.2)


def splat(rng, length=0.35, centre=700.0):
    """Wet burst: noise through a gurgling band-pass that drops as the mess settles."""
    wet = s.noise(length, rng)
    t = s.timeline(length)
    wobble = 1.0 + 0.5 * np.sin(2 * np.pi * (18 + 10 * rng.random()) * t)
    wet = s.sweep_bandpass(wet, [(0, centre * 2.5), (0.05, centre), (length, centre * 0.4)], 1.5)
    return wet * wobble * s.decay(length, 0.08, 0.001)


# --- voices -------------------------------------------------------------------------------

VOWELS = {
    # (centre Hz, bandwidth Hz, gain) for three formants; darker and wider than a human
    # speaker, as a throat full of rot would be.
    "aa": [(700, 180, 1.0), (1150, 220, 0.6), (2500, 400, 0.25)],
    "oh": [(450, 150, 1.0), (800, 180, 0.5), (2500, 400, 0.15)],
    "uu": [(320, 120, 1.0), (700, 180, 0.35), (2300, 400, 0.1)],
    "eh": [(550, 160, 1.0), (1750, 240, 0.45), (2600, 400, 0.2)],
    "rr": [(400, 200, 1.0), (1100, 300, 0.5), (1900, 400, 0.3)],
}


def vowel_track(points):
    return [(t, VOWELS[v]) for t, v in points]


def voice(rng, length, pitch_points, vowels, rasp=0.5, growl=0.5, breath=0.3):
    """A zombie's throat: a jittery buzz with a sub-octave growl, plus breath noise, shaped by
    moving formants. pitch_points are (time, Hz); vowels are (time, vowel name)."""
    n = s.samples(length)
    pitch = s.curve(pitch_points, length, "exp")
    jitter = s.lowpass(rng.standard_normal(n), 30, 1)
    jitter /= np.max(np.abs(jitter)) + 1e-9
    f = pitch * (1 + 0.06 * jitter)
    buzz = s.saw(f, length)
    t = s.timeline(length)
    fry = 1.0 + growl * np.sin(2 * np.pi * s.phase(f / 2, length))
    flutter = 1.0 + 0.35 * rasp * np.sin(2 * np.pi * (23 + 7 * rng.random()) * t)
    source = buzz * fry * flutter + breath * s.noise(length, rng)
    shaped = s.formants(source, vowel_track(vowels))
    return s.drive(shaped * 3.0, 1.0 + 3.0 * rasp)
