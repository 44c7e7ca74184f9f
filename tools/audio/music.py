"""The two looping background tracks and the two one-shot fanfares.

A track is written as text: a chord per bar, and one token per sixteenth step for melodies
("e5" starts a note, "-" holds it, "." rests) and drums ("x" hit, "g" ghost, "." nothing).
Tempos are chosen so that a sixteenth is a whole number of samples; everything that rings past
the end of the loop is folded back onto its start, and the reverb is a circular convolution,
so the last sample of a loop leads into its first exactly."""

import numpy as np

import instruments as ins
import loudness
import synth as s

CHORDS = {
    "Am": ("a", [0, 3, 7]), "F": ("f", [0, 4, 7]), "C": ("c", [0, 4, 7]), "G": ("g", [0, 4, 7]),
    "Dm": ("d", [0, 3, 7]), "E": ("e", [0, 4, 7]), "Em": ("e", [0, 3, 7]), "D": ("d", [0, 4, 7]),
    "B": ("b", [0, 4, 7]),
}


def chord_notes(name, octave):
    root, intervals = CHORDS[name]
    base = s.note_number(root + str(octave))
    return [base + i for i in intervals]


def parse_line(text):
    """Melody text → list of (step, midi note, length in steps)."""
    tokens = text.replace("|", " ").split()
    notes = []
    for step, token in enumerate(tokens):
        if token == "-":
            if notes and notes[-1][0] + notes[-1][2] == step:
                start, note, length = notes[-1]
                notes[-1] = (start, note, length + 1)
        elif token != ".":
            notes.append((step, s.note_number(token), 1))
    return notes, len(tokens)


def pan_stereo(x, pan):
    angle = (pan + 1.0) * np.pi / 4.0
    return np.stack((x * np.cos(angle), x * np.sin(angle)), axis=1)


class Arrangement:
    """A stereo canvas in sixteenth steps with a dry bus and a reverb send."""

    TAIL_SECONDS = 4.0

    def __init__(self, bpm, bars, rng):
        step = s.RATE * 60.0 / bpm / 4.0
        assert abs(step - round(step)) < 1e-9, "a sixteenth must be a whole number of samples"
        self.step_samples = int(round(step))
        self.step_seconds = self.step_samples / s.RATE
        self.steps = bars * 16
        self.length = self.steps * self.step_samples
        total = self.length + s.samples(self.TAIL_SECONDS)
        self.dry = np.zeros((total, 2))
        self.send = np.zeros((total, 2))
        self.rng = rng

    def seconds(self, steps):
        return steps * self.step_seconds

    def add(self, signal, step, pan=0.0, gain=1.0, reverb=0.0):
        start = int(step) * self.step_samples
        if start >= self.length:
            return
        stereo = pan_stereo(signal * gain, pan)
        end = min(len(self.dry), start + len(stereo))
        self.dry[start:end] += stereo[: end - start]
        if reverb > 0:
            self.send[start:end] += reverb * stereo[: end - start]

    def drums(self, pattern, bar, voice, pan=0.0, gain=1.0, reverb=0.1):
        for i, ch in enumerate(pattern.replace(" ", "")):
            if ch == "x":
                self.add(voice(), bar * 16 + i, pan, gain, reverb)
            elif ch == "g":
                self.add(voice(), bar * 16 + i, pan, gain * 0.4, reverb)

    def melody(self, text, start_bar, instrument, pan=0.0, gain=1.0, reverb=0.25, release=0.0):
        notes, _ = parse_line(text)
        for step, note, length in notes:
            seconds = self.seconds(length) + release
            self.add(instrument(s.midi_hz(note), seconds), start_bar * 16 + step, pan, gain,
                     reverb)

    def mixdown(self, room_seconds=1.6):
        """Folds the tails onto the start and adds a circular reverb of the send bus."""
        n = self.length
        dry = self.dry[:n].copy()
        send = self.send[:n].copy()
        for offset in range(n, len(self.dry), n):
            chunk = self.dry[offset:offset + n]
            dry[: len(chunk)] += chunk
            chunk = self.send[offset:offset + n]
            send[: len(chunk)] += chunk
        for channel in range(2):
            ir = self.impulse(room_seconds)
            ir_full = np.zeros(n)
            ir_full[: len(ir)] = ir
            dry[:, channel] += np.fft.irfft(np.fft.rfft(send[:, channel]) * np.fft.rfft(ir_full), n)
        return dry

    def impulse(self, seconds):
        ir_len = s.samples(seconds)
        t = np.arange(ir_len) / s.RATE
        ir = self.rng.standard_normal(ir_len) * np.exp(-6.9 * t / seconds)
        ir = s.lowpass(ir, 5000, 1)
        ir[: s.samples(0.015)] = 0.0
        return ir / (np.sqrt(np.sum(ir ** 2)) + 1e-12) * 0.6


# Every track, loops and fanfares alike, plays at this loudness under the game's effects.
MUSIC_LUFS = -16.0


def master(stereo, loop):
    """Gentle bus saturation, then the loudness of both channels to MUSIC_LUFS."""
    stereo = np.stack([s.highpass(stereo[:, c], 25, 2, circular=loop) for c in range(2)], axis=1)
    level = np.max(np.abs(stereo))
    glued = np.tanh(1.4 * stereo / level) / np.tanh(1.4)
    return glued * (10 ** ((MUSIC_LUFS - loudness.integrated(glued)) / 20.0))


# --- "GameBGMusic_1.mp3": the lobby ---------------------------------------------------------

LOBBY_CHORDS = ["Am", "F", "C", "G", "Am", "F", "Dm", "E",
                "F", "G", "Am", "Am", "F", "G", "E", "E"]

LOBBY_HOOK = """
e5 - . e5 a5 - g5 - e5 - . d5 e5 - . . | c5 - . c5 f5 - e5 - c5 - . a4 c5 - . .
g4 - . g4 c5 - d5 - e5 - . g5 e5 - d5 - | d5 - - - b4 - - - g4 - a4 - b4 - d5 -
e5 - . e5 a5 - g5 - e5 - . d5 e5 - . . | c5 - . c5 f5 - e5 - c5 - . a4 f5 - e5 -
d5 - . f5 a5 - f5 - d5 - e5 - f5 - a5 - | g#5 - - - e5 - - - b4 - - - g#4 - - -
"""

LOBBY_SOAR = """
a5 - - - - - g5 - f5 - - - e5 - f5 - | g5 - - - - - f5 - e5 - - - d5 - b4 -
c6 - - - b5 - a5 - e5 - - - a5 - b5 - | c6 - b5 - a5 - g5 - e5 - - - - - . .
a5 - - - - - g5 - f5 - - - a5 - c6 - | b5 - - - - - a5 - g5 - - - b5 - d6 -
e6 - - - d6 - c6 - b5 - - - g#5 - - - | b5 - a5 - g#5 - e5 - f5 - e5 - d5 - b4 -
"""

BASS_SHAPE = [(0, 0, 3), (3, 0, 3), (6, 12, 2), (8, 0, 2), (10, 7, 2), (12, 0, 2), (14, 12, 2)]


def lobby_theme(rng):
    song = Arrangement(105, len(LOBBY_CHORDS), rng)
    kick = lambda: ins.kick(rng)
    for bar, chord in enumerate(LOBBY_CHORDS):
        fill = bar % 8 == 7
        song.drums("x.....x...x....." if not fill else "x.....x...x.x...", bar, kick, gain=0.9)
        song.drums("....x.......x..g", bar, lambda: ins.clap(rng), 0.1, 0.55, 0.2)
        song.drums("x.x.x.x.x.x.x.x.", bar, lambda: ins.hat(rng), 0.35, 0.16, 0.05)
        song.drums("..............x.", bar, lambda: ins.hat(rng, True), -0.3, 0.18, 0.1)
        if fill:
            for i, pitch in enumerate((196, 165, 131, 110)):
                song.add(ins.tom(rng, pitch), bar * 16 + 12 + i, -0.4 + 0.25 * i, 0.45, 0.2)
        root = chord_notes(chord, 1)[0]
        for step, offset, length in BASS_SHAPE:
            freq = s.midi_hz(root + offset)
            song.add(ins.bass(freq, song.seconds(length) * 0.9, rng), bar * 16 + step, 0.0, 0.5)
        song.add(ins.pad([s.midi_hz(n) for n in chord_notes(chord, 3)], song.seconds(16), rng),
                 bar * 16, 0.0, 0.35, 0.4)
        if bar >= 8:
            tones = chord_notes(chord, 4) + [chord_notes(chord, 5)[0]]
            for i in range(16):
                if i % 2 == 0:
                    song.add(ins.pluck(s.midi_hz(tones[(i // 2) % 4]), song.seconds(2)),
                             bar * 16 + i, 0.5 if i % 4 else -0.5, 0.12, 0.35)
    song.melody(LOBBY_HOOK, 0, lambda f, d: ins.lead(f, d), -0.1, 0.32, 0.3, 0.05)
    song.melody(LOBBY_SOAR, 8, lambda f, d: ins.lead(f, d, 5.0, 0.4, 4000), -0.1, 0.3, 0.35, 0.08)
    song.drums("x" + "." * 15, 0, lambda: ins.crash(rng), 0.4, 0.25, 0.3)
    song.drums("x" + "." * 15, 8, lambda: ins.crash(rng), 0.4, 0.25, 0.3)
    return master(song.mixdown(1.8), True)


# --- "GameBGMusic_2.mp3": the game scene ----------------------------------------------------

BATTLE_CHORDS = ["Em", "Em", "C", "D", "Em", "Em", "C", "B",
                 "Am", "Em", "C", "B", "Am", "Em", "C", "B",
                 "Em", "F", "Em", "F", "C", "D", "B", "B"]

BATTLE_RIFF = """
e5 . . e5 . . g5 . f#5 . e5 . d5 . e5 . | b4 . . b4 . . d5 . e5 - - - . . . .
e5 . . e5 . . g5 . a5 . g5 . e5 . g5 . | f#5 . . f#5 . . a5 . d6 - - - c6 - b5 -
e5 . . e5 . . g5 . f#5 . e5 . d5 . e5 . | b4 . . b4 . . d5 . e5 - - - g5 - - -
a5 . . g5 . . e5 . c5 . e5 . g5 . a5 . | b5 - - - a5 - - - g5 - - - f#5 - d#5 -
"""

BATTLE_BRASS = """
e5 - - - - - - - c6 - - - b5 - a5 - | b5 - - - - - - - g5 - - - - - - -
e5 - - - g5 - - - c6 - - - b5 - - - | d#6 - - - - - - - b5 - - - f#5 - - -
e5 - - - - - - - c6 - - - b5 - a5 - | b5 - - - - - - - e6 - - - d6 - - -
c6 - - - b5 - - - a5 - - - g5 - - - | f#5 - - - - - - - d#5 - - - b4 - - -
"""

BATTLE_RETURN = """
e5 . . e5 . . g5 . a5 . g5 . e5 . g5 . | f#5 . . f#5 . . a5 . d6 - - - c6 - b5 -
b5 - - - a5 - - - g5 - - - f#5 - - - | d#5 . f#5 . b5 . d#6 . f#6 - - - . . . .
"""

GALLOP = [(0, 0), (1, 0), (2, 12), (3, 0), (4, 0), (5, 0), (6, 12), (7, 0),
          (8, 0), (9, 0), (10, 12), (11, 0), (12, 7), (13, 0), (14, 12), (15, 10)]


def battle_theme(rng):
    song = Arrangement(140, len(BATTLE_CHORDS), rng)
    for bar, chord in enumerate(BATTLE_CHORDS):
        breakdown = 16 <= bar < 20
        if breakdown:
            song.drums("x.......x.......", bar, lambda: ins.kick(rng, 1.1), gain=0.95)
            song.drums("........x.......", bar, lambda: ins.snare(rng), 0.05, 0.5, 0.3)
            song.drums("x...x...x...x...", bar, lambda: ins.hat(rng), 0.35, 0.2, 0.05)
        else:
            song.drums("x...x...x...x.x." if bar % 4 != 3 else "x...x...x.x.x...", bar,
                       lambda: ins.kick(rng, 1.1), gain=0.95)
            song.drums("....x.......x..." if bar % 4 != 3 else "....x.......x.gg", bar,
                       lambda: ins.snare(rng), 0.05, 0.55, 0.25)
            song.drums("xgxgxgxgxgxgxgxg", bar, lambda: ins.hat(rng), 0.35, 0.15, 0.03)
        if bar % 4 == 3 and not breakdown:
            for i, pitch in enumerate((220, 185, 147, 123)):
                song.add(ins.tom(rng, pitch, 0.4), bar * 16 + 8 + 2 * i, -0.5 + 0.33 * i, 0.4, 0.2)
        if bar in (20, 21, 22, 23):
            for i in range(0, 16, 2 if bar < 23 else 1):
                song.add(ins.snare(rng, 0.15), bar * 16 + i, 0.0, 0.15 + 0.012 * i, 0.2)
        root = chord_notes(chord, 1)[0]
        for step, offset in GALLOP:
            freq = s.midi_hz(root + offset)
            song.add(ins.bass(freq, song.seconds(1) * 0.85, rng, 1100), bar * 16 + step, 0.0,
                     0.42 if step % 4 else 0.5)
        song.add(ins.pad([s.midi_hz(n) for n in chord_notes(chord, 3)], song.seconds(16), rng,
                         1400), bar * 16, 0.0, 0.3, 0.4)
        if breakdown or bar >= 20:
            tones = chord_notes(chord, 4) + [chord_notes(chord, 5)[0]]
            order = [0, 1, 2, 3, 2, 1, 0, 1]
            for i in range(16):
                song.add(ins.pluck(s.midi_hz(tones[order[i % 8]]), song.seconds(1.5), 4000),
                         bar * 16 + i, 0.45 if i % 2 else -0.45, 0.14, 0.3)
    staccato = lambda f, d: ins.pluck(f, d, 6000) * 0.8 + ins.lead(f, d, 6.0, 0.25, 3000) * 0.5
    song.melody(BATTLE_RIFF, 0, staccato, -0.1, 0.42, 0.25, 0.06)
    song.melody(BATTLE_BRASS, 8, lambda f, d: ins.brass(f, d), 0.1, 0.3, 0.35, 0.1)
    song.melody(BATTLE_BRASS, 8, lambda f, d: ins.brass(f / 2, d, 1500), -0.2, 0.18, 0.3, 0.1)
    song.melody(BATTLE_RETURN, 20, staccato, -0.1, 0.42, 0.25, 0.06)
    for bar in (0, 8, 16):
        song.drums("x" + "." * 15, bar, lambda: ins.crash(rng), 0.4, 0.28, 0.3)
    return master(song.mixdown(1.4), True)


# --- one-shot fanfares ----------------------------------------------------------------------

def one_shot(events, length, rng, room=1.6):
    """Renders (time, signal, pan, gain) events with a reverb tail, no looping."""
    canvas = np.zeros((s.samples(length), 2))
    for at, signal, pan, gain in events:
        start = s.samples(at)
        stereo = pan_stereo(signal * gain, pan)
        end = min(len(canvas), start + len(stereo))
        canvas[start:end] += stereo[: end - start]
    out = np.stack([s.fit(s.reverb(canvas[:, c], rng, room, 0.3, 4000), length)
                    for c in range(2)], axis=1)
    fade = s.samples(0.3)
    out[-fade:] *= np.linspace(1, 0, fade)[:, None]
    return master(out, False)


def victory(rng):
    n = lambda name: s.midi_hz(s.note_number(name))
    events = []
    for i, name in enumerate(("c5", "e5", "g5")):
        events.append((0.12 * i, ins.brass(n(name), 0.14, 3500), -0.2, 0.6))
    events.append((0.36, ins.brass(n("c6"), 1.0, 4000), -0.1, 0.7))
    for name, pan in (("c4", -0.5), ("e4", 0.0), ("g4", 0.5), ("c3", 0.0)):
        events.append((0.36, ins.brass(n(name), 1.0, 2000), pan, 0.35))
    for i, name in enumerate(("g5", "a5", "b5")):
        events.append((1.45 + 0.12 * i, ins.brass(n(name), 0.14, 3500), -0.2, 0.55))
    events.append((1.81, ins.brass(n("c6"), 1.4, 4000), -0.1, 0.7))
    for name, pan in (("e4", -0.5), ("g4", 0.5), ("c4", 0.0), ("c3", 0.0)):
        events.append((1.81, ins.brass(n(name), 1.4, 2200), pan, 0.35))
    for i in range(10):
        events.append((0.02 * i + 0.16, ins.snare(rng, 0.1), 0.1, 0.1 + 0.02 * i))
    events.append((0.36, ins.timpani(rng, n("c2")), 0.0, 0.8))
    events.append((0.36, ins.crash(rng, 2.0), 0.4, 0.35))
    events.append((1.81, ins.timpani(rng, n("g2")), 0.0, 0.6))
    events.append((1.81, ins.timpani(rng, n("c2")), 0.0, 0.8))
    events.append((1.81, ins.crash(rng, 2.0), -0.4, 0.4))
    return one_shot(events, 4.2, rng)


def defeat(rng):
    n = lambda name: s.midi_hz(s.note_number(name))
    events = []
    for i, name in enumerate(("g4", "f#4", "f4")):
        events.append((0.45 * i, ins.brass(n(name), 0.42, 1600), 0.0, 0.6))
    events.append((1.35, ins.lead(n("e4"), 1.8, 4.5, 0.45, 1500), 0.0, 0.55))
    events.append((1.35, ins.brass(n("e4"), 1.8, 1300), 0.0, 0.5))
    for name, pan in (("e3", -0.4), ("g3", 0.4), ("b2", 0.0), ("e2", 0.0)):
        events.append((1.35, ins.pad([n(name)], 2.0, rng, 900) * 3.0, pan, 0.5))
    events.append((1.35, ins.timpani(rng, n("e2"), 1.6), 0.0, 0.7))
    events.append((2.9, ins.kick(rng, 0.7, 0.6), 0.0, 0.5))
    return one_shot(events, 4.0, rng)


TRACKS = {
    "GameBGMusic_1.mp3": lobby_theme,
    "GameBGMusic_2.mp3": battle_theme,
    "Successed.mp3": victory,
    "Fail.mp3": defeat,
}
