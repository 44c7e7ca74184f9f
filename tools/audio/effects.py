"""One recipe per sound effect the game plays. Each takes a seeded generator and returns a mono
signal; `render` trims, fades and normalises it to the recipe's peak level.

The peaks are set for the mix, not for each sound alone: the battle music plays at about
-16 LUFS and many effects sound at once in a busy level, so every effect peaks well below full
scale — the pistol and the hits that come several a second lowest, the explosions and the
bosses highest — and a busy level's mix keeps clear of clipping (tools/audio/capture.py)."""

import numpy as np

import instruments as ins
import synth as s

RECIPES = {}


def recipe(name, peak_db):
    def register(fn):
        RECIPES[name] = (fn, peak_db)
        return fn
    return register


def render(name, rng):
    fn, peak_db = RECIPES[name]
    # Below 25 Hz there is nothing a speaker plays, only offset that would eat headroom.
    x = s.trim_silence(s.highpass(fn(rng), 25, 2))
    return s.normalise(s.fade_edges(x, 0.001, 0.015), peak_db)


# --- interface ----------------------------------------------------------------------------

@recipe("ALL_Btn.wav", -12.0)
def button_click(rng):
    length = 0.09
    pop = s.sine(s.curve([(0, 700), (0.012, 1250), (length, 1150)], length, "exp"), length)
    pop = (pop + 0.3 * s.sine(2500, length)) * s.decay(length, 0.022, 0.001)
    tick = ins.click(rng, 4000, 0.01, 1.0)
    return pop + 0.4 * s.fit(tick, length)


@recipe("number.wav", -15.0)
def counter_tick(rng):
    length = 0.06
    blip = s.triangle(1760, length) + 0.3 * s.sine(3520, length)
    return blip * s.decay(length, 0.014, 0.0008)


@recipe("coins.wav", -12.0)
def coins(rng):
    length = 0.55
    out = np.zeros(s.samples(length))
    for at, note in ((0.0, "b5"), (0.07, "e6")):
        f = s.midi_hz(s.note_number(note))
        tone = s.pulse(f, length - at, 0.5) * 0.5 + ins.bell(f, length - at)
        tone *= s.decay(length - at, 0.12 if at == 0 else 0.2, 0.001)
        s.place(out, s.lowpass(tone, 7000), at)
    return out


# --- weapons ------------------------------------------------------------------------------

@recipe("passLayer_btn.wav", -14.0)
def pistol_shot(rng):
    length = 0.35
    crack = s.highpass(s.noise(length, rng), 1200) * s.decay(length, 0.008, 0.0)
    body = ins.noise_burst(rng, length, 0.045, 2500, -3.0)
    low = ins.thump(160, 55, length, 0.05)
    shot = s.drive(1.2 * crack + body + 0.9 * low, 2.5)
    return s.reverb(shot, rng, 0.45, 0.18, 5000, tail=False)


@recipe("grenadeshoot.mp3", -12.0)
def grenade_shot(rng):
    length = 0.5
    tube = ins.thump(210, 70, length, 0.07)
    pop = s.bandpass(s.noise(length, rng), 450, 1.0) * s.decay(length, 0.03, 0.001)
    hiss = s.highpass(s.noise(length, rng), 3000) * s.decay(length, 0.09, 0.01) * 0.25
    latch = np.zeros(s.samples(length))
    s.place(latch, ins.click(rng, 2800, 0.02, 3.0), 0.0, 0.6)
    out = s.drive(1.2 * tube + 0.8 * pop + hiss + latch, 1.8)
    return s.reverb(out, rng, 0.5, 0.15, 4000, tail=False)


@recipe("rocketlauch.wav", -12.0)
def rocket_launch(rng):
    length = 1.6
    t = s.timeline(length)
    ignite = ins.thump(120, 50, length, 0.08) + ins.noise_burst(rng, length, 0.05, 3000)
    roar = s.coloured_noise(length, rng, -2.0)
    roar = s.sweep_bandpass(roar, [(0, 600), (0.3, 2200), (1.2, 1400), (length, 900)], 0.8)
    swell = np.clip(t / 0.12, 0, 1) * np.exp(-np.maximum(t - 0.4, 0) / 0.7)
    rumble = s.lowpass(s.coloured_noise(length, rng, -6.0), 200) * swell
    out = 0.8 * ignite + 1.3 * roar * swell + 0.8 * rumble
    return s.drive(out, 1.6)


def explosion_tail(x, rng, room):
    return s.reverb(x, rng, room, 0.22, 3000)


@recipe("grenadeexplode.mp3", -11.0)
def grenade_explosion(rng):
    return explosion_tail(ins.explosion(rng, 1.3, 0.8), rng, 0.9)


@recipe("rocketexplode.wav", -11.0)
def rocket_explosion(rng):
    length = 2.0
    blast = ins.explosion(rng, length, 1.3)
    second = ins.explosion(rng, length - 0.09, 1.0)
    out = s.place(blast, second, 0.09, 0.5)
    return explosion_tail(out, rng, 1.4)


@recipe("rocketexplode.mp3", -11.0)
def flesh_explosion(rng):
    """The exploding zombie: a blast that is half wet, with bits raining down after it."""
    length = 1.6
    out = ins.explosion(rng, length, 0.9)
    s.place(out, ins.splat(rng, 0.5, 600), 0.0, 1.2)
    for _ in range(7):
        s.place(out, ins.splat(rng, 0.15, 900 + 800 * rng.random()), 0.25 + 0.9 * rng.random(),
                0.2 + 0.3 * rng.random())
    return explosion_tail(out, rng, 1.0)


def blade_swish(rng, length, low, high, ring_hz):
    t = s.timeline(length)
    air = s.sweep_bandpass(s.noise(length, rng),
                           [(0, low), (0.45 * length, high), (length, low * 0.8)], 2.0)
    swell = np.sin(np.pi * np.clip(t / length, 0, 1)) ** 1.5
    ring = ins.metal_ring([(ring_hz, 1.0, 0.12), (ring_hz * 1.47, 0.6, 0.08)], length, rng)
    ring *= np.clip((t - 0.3 * length) / 0.05, 0, 1) * 0.08
    return air * swell + ring


@recipe("sword1.mp3", -12.0)
def sword_swish_1(rng):
    return blade_swish(rng, 0.28, 500, 3800, 3100)


@recipe("sword2.mp3", -12.0)
def sword_swish_2(rng):
    return blade_swish(rng, 0.22, 700, 4800, 3700)


@recipe("sword3.mp3", -12.0)
def sword_swish_3(rng):
    """The long one: two passes of air, a heavier backswing."""
    first = blade_swish(rng, 0.2, 400, 3000, 2600)
    out = np.zeros(s.samples(0.38))
    s.place(out, first, 0.0)
    s.place(out, blade_swish(rng, 0.2, 600, 4200, 3300), 0.16, 0.8)
    return out


@recipe("swordLoading.mp3", -14.0)
def sword_draw(rng):
    length = 0.9
    t = s.timeline(length)
    scrape = s.sweep_bandpass(s.noise(length, rng), [(0, 2500), (0.22, 6500), (length, 7000)], 3.0)
    scrape *= np.clip(t / 0.03, 0, 1) * np.exp(-np.maximum(t - 0.18, 0) / 0.03)
    ring = ins.metal_ring([(1870, 1.0, 0.35), (2950, 0.7, 0.28), (4410, 0.45, 0.2),
                           (6120, 0.3, 0.12)], length, rng)
    ring *= np.clip((t - 0.2) / 0.005, 0, 1) * 0.5
    return 0.8 * scrape + ring


def mechanism(rng, clicks, length, rub=None):
    """Clicks and clunks at given (time, centre Hz, ring Hz, level), optionally a rub of
    friction noise between two times."""
    out = np.zeros(s.samples(length))
    for at, centre, ring_hz, level in clicks:
        hit = ins.click(rng, centre, 0.04, 2.0)
        tail = ins.metal_ring([(ring_hz, 1.0, 0.03), (ring_hz * 2.3, 0.4, 0.02)], 0.12, rng, 0.3)
        s.place(out, hit, at, level)
        s.place(out, tail, at, 0.35 * level)
        s.place(out, ins.thump(ring_hz / 6, ring_hz / 12, 0.08, 0.02), at, 0.5 * level)
    if rub is not None:
        start, end, centre = rub
        n = s.samples(end - start)
        friction = s.bandpass(rng.uniform(-1, 1, n), centre, 1.5) * np.hanning(n) * 0.3
        s.place(out, friction, start)
    return out


@recipe("pistolloading.mp3", -14.0)
def pistol_rack(rng):
    return mechanism(rng, [(0.0, 3200, 1900, 1.0), (0.17, 2600, 1500, 0.9)], 0.4,
                     rub=(0.03, 0.16, 2200))


@recipe("pistolloading_3.mp3", -14.0)
def grenade_launcher_load(rng):
    out = mechanism(rng, [(0.0, 1200, 700, 1.0), (0.26, 900, 500, 0.6), (0.46, 1500, 820, 1.0)],
                    0.7, rub=(0.1, 0.25, 900))
    return out


@recipe("pistolloading_4.mp3", -14.0)
def rocket_launcher_load(rng):
    length = 0.95
    out = mechanism(rng, [(0.0, 800, 420, 1.0), (0.62, 1700, 900, 1.0), (0.7, 1100, 600, 0.7)],
                    length)
    t = s.timeline(0.5)
    servo = s.saw(s.curve([(0, 220), (0.5, 520)], 0.5, "exp"), 0.5)
    servo = s.lowpass(servo, 1500) * np.sin(np.pi * t / 0.5) * 0.25
    return s.place(out, servo, 0.1)


# --- hits ---------------------------------------------------------------------------------

@recipe("hit.wav", -13.0)
def flesh_hit(rng):
    length = 0.22
    thud = ins.thump(140, 60, length, 0.04)
    smack = ins.noise_burst(rng, length, 0.025, 1800, -3.0)
    wet = ins.splat(rng, length, 500) * 0.6
    return s.drive(thud + smack + wet, 2.0)


@recipe("miss.wav", -15.0)
def ricochet(rng):
    length = 0.4
    tink = ins.metal_ring([(2150, 1.0, 0.09), (3420, 0.7, 0.07), (5230, 0.4, 0.05)], length, rng)
    zing = s.sine(s.curve([(0, 3600), (length, 1700)], length, "exp"), length)
    zing *= s.envelope([(0, 0), (0.03, 0.5), (0.25, 0.2), (length, 0)], length)
    return 0.8 * tink + 0.25 * zing + 0.5 * s.fit(ins.click(rng, 5000, 0.01, 1.0), length)


# --- zombies ------------------------------------------------------------------------------

@recipe("zombie_attack.wav", -13.0)
def zombie_strike(rng):
    length = 0.55
    out = np.zeros(s.samples(length))
    knock = ins.thump(190, 85, 0.25, 0.05) + s.bandpass(s.noise(0.25, rng), 500, 1.2) * s.decay(
        0.25, 0.03)
    s.place(out, s.drive(knock, 2.0), 0.05)
    scratch = s.bandpass(s.noise(0.2, rng), 3200, 1.5)
    scratch *= np.abs(np.sin(np.pi * s.timeline(0.2) * 25)) * s.decay(0.2, 0.08)
    s.place(out, scratch, 0.08, 0.4)
    grunt = ins.voice(rng, 0.3, [(0, 120), (0.3, 85)], [(0, "eh"), (0.3, "uu")], 0.6, 0.5)
    grunt *= s.decay(0.3, 0.12, 0.02)
    return s.place(out, grunt, 0.0, 0.7)


@recipe("boss_attack.wav", -12.0)
def boss_smash(rng):
    length = 0.9
    out = np.zeros(s.samples(length))
    smash = ins.thump(100, 32, length, 0.18) * 1.4
    crunch = s.drive(s.lowpass(s.noise(length, rng), 2500) * s.decay(length, 0.06), 4.0)
    s.place(out, s.drive(smash + 0.8 * crunch, 2.0), 0.08)
    s.place(out, ins.click(rng, 1500, 0.05, 1.0), 0.1, 0.8)
    growl = ins.voice(rng, 0.5, [(0, 70), (0.5, 55)], [(0, "aa"), (0.5, "rr")], 0.8, 0.9)
    s.place(out, growl * s.decay(0.5, 0.2, 0.03), 0.0, 0.6)
    return s.reverb(out, rng, 0.6, 0.15, 3000, tail=False)


@recipe("zombie_bomb.wav", -12.0)
def zombie_burst(rng):
    length = 1.1
    out = ins.explosion(rng, length, 0.6) * 0.8
    s.place(out, ins.splat(rng, 0.6, 500), 0.0, 1.3)
    for _ in range(5):
        s.place(out, ins.splat(rng, 0.12, 1000 + 600 * rng.random()), 0.2 + 0.6 * rng.random(),
                0.3)
    return s.reverb(out, rng, 0.8, 0.15, 3000, tail=False)


@recipe("zombie_dead.wav", -13.0)
def zombie_death(rng):
    length = 0.8
    out = np.zeros(s.samples(length))
    groan = ins.voice(rng, 0.6, [(0, 140), (0.15, 125), (0.6, 55)],
                      [(0, "aa"), (0.3, "oh"), (0.6, "uu")], 0.7, 0.6)
    groan *= s.envelope([(0, 0), (0.03, 1), (0.35, 0.7), (0.6, 0)], 0.6)
    s.place(out, groan, 0.0)
    s.place(out, ins.splat(rng, 0.3, 600), 0.05, 0.7)
    s.place(out, ins.thump(110, 50, 0.2, 0.05), 0.45, 0.6)
    return out


@recipe("zombie_Shout.wav", -12.0)
def zombie_horde_shout(rng):
    """Several throats at once: the horde answering the banner."""
    length = 1.7
    out = np.zeros(s.samples(length))
    for k, (base, at, vowel) in enumerate(((95, 0.0, "aa"), (120, 0.08, "oh"), (78, 0.15, "aa"),
                                           (140, 0.22, "eh"))):
        dur = length - at - 0.05 * k
        pitch = [(0, base * 0.8), (0.25, base * 1.25), (dur * 0.7, base), (dur, base * 0.6)]
        v = ins.voice(rng, dur, pitch, [(0, "uu"), (0.3, vowel), (dur, "rr")], 0.8, 0.7, 0.4)
        v *= s.envelope([(0, 0), (0.12, 1), (dur * 0.7, 0.8), (dur, 0)], dur)
        s.place(out, v, at, 1.0 - 0.15 * k)
    return s.reverb(out, rng, 0.9, 0.2, 3500, tail=False)


@recipe("zombie_Spit.wav", -13.0)
def zombie_spit(rng):
    length = 0.5
    out = np.zeros(s.samples(length))
    hawk = ins.voice(rng, 0.18, [(0, 180), (0.18, 140)], [(0, "rr"), (0.18, "eh")], 1.0, 0.3, 1.0)
    s.place(out, hawk * s.decay(0.18, 0.08, 0.01), 0.0, 0.6)
    spit = s.bandpass(s.noise(0.3, rng), 2200, 1.2) * s.decay(0.3, 0.04, 0.003)
    s.place(out, spit, 0.16, 1.0)
    s.place(out, ins.splat(rng, 0.25, 1200), 0.17, 0.6)
    return out


@recipe("boss_come.mp3", -12.0)
def boss_arrival(rng):
    length = 2.8
    out = np.zeros(s.samples(length))
    roar = ins.voice(rng, 2.2, [(0, 48), (0.4, 72), (1.4, 66), (2.2, 40)],
                     [(0, "uu"), (0.5, "aa"), (1.5, "aa"), (2.2, "rr")], 0.9, 1.0, 0.5)
    roar *= s.envelope([(0, 0), (0.3, 1), (1.6, 0.85), (2.2, 0)], 2.2)
    s.place(out, roar, 0.1)
    for at in (0.0, 0.9, 1.7):
        s.place(out, ins.thump(70, 30, 0.6, 0.15), at, 0.9)
    rumble = s.lowpass(s.coloured_noise(length, rng, -6.0), 120)
    rumble *= s.envelope([(0, 0), (0.4, 0.6), (2.3, 0.5), (length, 0)], length)
    out += rumble
    return s.reverb(out, rng, 1.3, 0.3, 2500, tail=False)


@recipe("boss_dead.mp3", -12.0)
def boss_death(rng):
    length = 3.2
    out = np.zeros(s.samples(length))
    howl = ins.voice(rng, 1.8, [(0, 95), (0.3, 110), (1.8, 36)],
                     [(0, "aa"), (0.8, "oh"), (1.8, "uu")], 1.0, 0.9, 0.4)
    howl *= s.envelope([(0, 0), (0.1, 1), (1.2, 0.7), (1.8, 0)], 1.8)
    s.place(out, howl, 0.0)
    fall = ins.explosion(rng, 1.2, 0.7) * 0.5 + ins.thump(80, 25, 1.2, 0.3)
    s.place(out, s.lowpass(fall, 1200), 1.55, 1.2)
    s.place(out, ins.thump(60, 28, 0.8, 0.2), 1.95, 0.7)
    return s.reverb(out, rng, 1.5, 0.3, 2500, tail=False)


@recipe("will_dead_heart.mp3", -12.0)
def heartbeat(rng):
    """Three beats over the 2.5 s warning, slowing as they fade."""
    length = 2.5
    out = np.zeros(s.samples(length))
    for at, level in ((0.0, 1.0), (0.8, 0.85), (1.65, 0.65)):
        lub = ins.thump(62, 42, 0.3, 0.07) + 0.3 * s.fit(s.lowpass(ins.click(rng, 200, 0.03, 0.7), 300), 0.3)
        dub = ins.thump(78, 52, 0.25, 0.05)
        s.place(out, lub, at, level)
        s.place(out, dub, at + 0.24, 0.7 * level)
    return s.drive(s.lowpass(out, 400), 1.5)
