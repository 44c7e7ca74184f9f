"""The seventeen zombie kinds: looks, frame sizes and every walk, attack and death frame.

Frame sizes follow the roads: the far road's feet stand at y 176–207 and the screen is 320 high,
so ordinary kinds are about 100 high; bosses take the near road and are twice that."""

import math
import random

import cairo

from . import figures
from . import palette as pal
from .figures import Frame
from .prim import blob, rgba

# kind: frame size, hit areas (body a b c d, head a b c d), body type and look
KINDS = {
    1: dict(size=(104, 100), body=(0.2, 0.08, 0.14, 0.64), head=(0.34, 0.73, 0.09, 0.1875),
            body_type="humanoid", skin=pal.SKIN_GREEN, shirt=(0.30, 0.40, 0.62),
            pants=(0.38, 0.30, 0.22), wear="bald", seed=1),
    2: dict(size=(90, 100), body=(0.27, 0.08, 0.14, 0.64), head=(0.41, 0.73, 0.07, 0.21),
            body_type="humanoid", skin=pal.SKIN_PALE, shirt=(0.66, 0.14, 0.18),
            pants=(0.55, 0.45, 0.42), wear="hair", hair=(0.55, 0.30, 0.12), skirt=True,
            seed=2),
    3: dict(size=(100, 96), body=(0.25, 0.04, 0.23, 0.48), head=(0.38, 0.52, 0.17, 0.22),
            body_type="humanoid", skin=pal.SKIN_BLUE, shirt=(0.40, 0.44, 0.26),
            pants=(0.32, 0.34, 0.22), wear="helmet", build=0.9, hip=0.4, seed=3),
    4: dict(size=(210, 210), body=(0.32, 0.04, 0.15, 0.47), head=(0.385, 0.5, 0.055, 0.185),
            body_type="humanoid", skin=pal.SKIN_RED, shirt=(0.30, 0.22, 0.20),
            pants=(0.25, 0.22, 0.22), wear="bald", build=1.3, extra="apron",
            weapon=figures.cleaver, arm_w=1.1, head_scale=1.3, seed=4),
    5: dict(size=(110, 80), body=(0.32, 0.17, 0.17, 0.26), head=(0.5, 0.28, 0.07, 0.25),
            body_type="humanoid", skin=pal.SKIN_GREY, shirt=(0.45, 0.40, 0.34),
            pants=(0.3, 0.3, 0.3), wear="bald", legless=True, build=1.2, hip=0.1,
            arm=1.1, seed=5),
    6: dict(size=(110, 80), body=(0.29, 0.3, 0.4, 0.17), head=(0.69, 0.47, 0.1, 0.17),
            body_type="quadruped", skin=(0.50, 0.40, 0.34), dog=True, extra="ribs", seed=6),
    7: dict(size=(120, 120), body=(0.38, 0.0625, 0.21, 0.56), head=(0.46, 0.625, 0.1, 0.125),
            body_type="humanoid", skin=pal.SKIN_PURPLE, shirt=pal.SKIN_PURPLE,
            pants=(0.28, 0.30, 0.40), wear="bald", build=1.2, arm=1.2, arm_w=1.6,
            extra="ribs", seed=7),
    8: dict(size=(100, 100), body=(0.3, 0.22, 0.3, 0.22), head=(0.6, 0.18, 0.08, 0.08),
            body_type="flyer", skin=(0.42, 0.36, 0.40), seed=8),
    9: dict(size=(90, 90), body=(0.28, 0.4, 0.22, 0.1), head=(0.5, 0.375, 0.1, 0.1),
            body_type="flyer", skin=(0.45, 0.55, 0.25), insect=True, seed=9),
    10: dict(size=(110, 110), body=(0.32, 0.073, 0.31, 0.7), head=(0.43, 0.76, 0.16, 0.15),
             body_type="humanoid", skin=pal.SKIN_YELLOW, shirt=(0.45, 0.34, 0.22),
             pants=(0.30, 0.28, 0.25), wear="cap", hair=(0.55, 0.20, 0.15), build=0.8,
             belly=0.6, extra="dynamite", seed=10),
    11: dict(size=(170, 190), body=(0.29, 0.24, 0.16, 0.38), head=(0.42, 0.56, 0.09, 0.1),
             body_type="humanoid", skin=(0.40, 0.48, 0.42), shirt=(0.40, 0.48, 0.42),
             pants=(0.25, 0.22, 0.22), wear="bald", build=1.2, arm=1.1, arm_w=1.3,
             hip=0.15, extra="spikes", head_scale=1.4, eye=pal.EYE_RED, seed=11),
    12: dict(size=(110, 76), body=(0.28, 0.4, 0.22, 0.1), head=(0.5, 0.375, 0.1, 0.1),
             body_type="quadruped", skin=(0.50, 0.58, 0.34), sac=True, wear="bald",
             body_fat=2.6, head_scale=1.5, extra="ribs", seed=12),
    13: dict(size=(210, 240), body=(0.376, 0.376, 0.148, 0.22), head=(0.524, 0.6, 0.2, 0.1),
             body_type="stilt", skin=(0.45, 0.30, 0.45), seed=13),
    14: dict(size=(104, 100), body=(0.2, 0.08, 0.14, 0.64), head=(0.34, 0.73, 0.09, 0.1875),
             body_type="humanoid", skin=pal.SKIN_GREY, shirt=(0.85, 0.45, 0.12),
             pants=(0.85, 0.45, 0.12), wear="bald", extra="straps",
             weapon=figures.lump, seed=14),
    15: dict(size=(180, 170), body=(0.17, 0.057, 0.37, 0.8), head=(0.17, 0.057, 0.37, 0.8),
             body_type="bloated", skin=(0.62, 0.70, 0.40), wear="bald", seed=15),
    16: dict(size=(100, 96), body=(0.25, 0.04, 0.23, 0.48), head=(0.38, 0.52, 0.17, 0.22),
             body_type="humanoid", skin=pal.SKIN_YELLOW, shirt=(0.25, 0.36, 0.55),
             pants=(0.25, 0.36, 0.55), wear="hardhat", build=0.9, hip=0.4,
             extra="straps", seed=16),
    17: dict(size=(230, 220), body=(0.35, 0.046, 0.14, 0.48), head=(0.42, 0.5, 0.06, 0.09),
             body_type="humanoid", skin=(0.50, 0.56, 0.62), shirt=(0.35, 0.32, 0.30),
             pants=(0.30, 0.26, 0.24), wear="helmet", build=1.5, extra="armour",
             weapon=figures.hammer, arm=1.1, arm_w=1.2, head_scale=1.5, seed=17),
}

# The frame each kind's sprite is created with, and the sheet holding it.
FIRST_FRAME = {1: "js-01zl0001.png", 2: "njs-zl0001.png", 3: "qz-zl0001.png",
               4: "boss1-zl0001.png", 5: "wutui-zl0001.png", 6: "gou-zl0001.png",
               7: "pz-zl0001.png", 8: "yingf0001.png", 9: "bff0001.png", 10: "js-110001.png",
               11: "boss_2001.png", 12: "js-13f0001.png", 13: "boss_3001.png",
               14: "js-10001.png", 15: "boss_40001.png", 16: "js-120001.png",
               17: "boss_1001.png"}
SHEET_OF = {k: "zombie_%d.plist" % k for k in FIRST_FRAME}
SHEET_OF.update({4: "boss_5_4_1.plist", 11: "boss_2_11.plist", 13: "boss_3_13.plist",
                 15: "boss_4_15.plist", 17: "boss_1_17.plist"})


def look(kind):
    return KINDS[kind]


def frame(kind, pose):
    w, h = KINDS[kind]["size"]
    return figures.render(Frame(w, h), look(kind), pose)


def ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * max(0.0, min(1.0, t)))


# --- poses --------------------------------------------------------------------------------

def walk_pose(kind, t):
    body = KINDS[kind]["body_type"]
    if body == "humanoid":
        if KINDS[kind].get("legless"):
            return dict(phase=t, arms=(-0.6 + 0.5 * math.sin(t * 2 * math.pi),
                                       -0.6 - 0.5 * math.sin(t * 2 * math.pi)), bend=0.2,
                        lean=0.1 * math.sin(t * 2 * math.pi), mouth=0.3)
        return dict(phase=t, arms=(0.15, 0.05), lean=0.05 * math.sin(t * 4 * math.pi),
                    mouth=0.2 + 0.2 * math.sin(t * 2 * math.pi),
                    tilt=0.08 * math.sin(t * 2 * math.pi), spark=int(t * 8) % 2 == 0)
    if body == "quadruped":
        return dict(phase=t, mouth=0.3)
    if body == "flyer":
        return dict(phase=t, mouth=0.3, dive=0.03 * math.sin(t * 2 * math.pi))
    if body == "stilt":
        return dict(phase=t, blade=0.15 * math.sin(t * 2 * math.pi))
    return dict(phase=t)


def attack_pose(kind, t, style="claw"):
    """One strike: wind up (t < 0.45), strike (to 0.65), recover."""
    body = KINDS[kind]["body_type"]
    up = ease(t / 0.45) if t < 0.45 else 1 - ease((t - 0.45) / 0.2) * 1.6 if t < 0.65 else \
        -0.6 + 0.6 * ease((t - 0.65) / 0.35)
    if body == "humanoid":
        if KINDS[kind].get("legless"):
            return dict(phase=0.25, arms=(-0.3 + up * 1.2, -0.5 + up * 0.6), lean=0.2 * up,
                        mouth=0.3 + 0.5 * max(0, up), bend=0.3)
        if style == "throw":
            return dict(phase=0.5, arms=(0.2 + 1.45 * max(0.0, up), 0.1), bend=0.6,
                        lean=-0.12 * up, mouth=0.4)
        if style == "roar":
            return dict(phase=0.5, arms=(0.6 + 0.5 * ease(t), -0.2 - 0.3 * ease(t)),
                        tilt=0.35 * ease(t), mouth=0.3 + 0.7 * ease(t), lean=-0.1 * ease(t))
        return dict(phase=0.5, arms=(0.15 + 1.2 * up, 0.05 + 1.0 * up), bend=0.4 + 0.3 * up,
                    lean=-0.1 * up if up > 0 else -0.25 * up, mouth=0.3 + 0.6 * abs(up))
    if body == "quadruped":
        return dict(phase=0.0, lunge=max(0.0, -up) * 1.5 + 0.3 * max(0.0, up) * -1,
                    crouch=0.03 * max(0.0, up), mouth=0.2 + 0.8 * abs(up))
    if body == "flyer":
        return dict(phase=t * 2, mouth=0.3 + 0.6 * abs(up), dive=0.1 * max(0.0, -up))
    if body == "stilt":
        return dict(phase=0.0, blade=up, rear=max(0.0, up), mouth=0.3 + 0.6 * abs(up))
    return dict(phase=t, swell=t)


def spit_pose(t):
    sw = ease(t / 0.6) if t < 0.6 else 1 - ease((t - 0.6) / 0.4)
    return dict(phase=0.0, crouch=0.03 * sw, mouth=sw, lunge=0.3 * sw if t > 0.55 else 0)


def leap_pose(stage, t):
    """Kind 11: crouch (stage 1), flight (2), landing (3)."""
    if stage == 1:
        return dict(phase=0.5, crouch=0.05 * ease(t), arms=(-0.4, -0.5), lean=0.25 * ease(t),
                    mouth=0.3)
    if stage == 2:
        return dict(phase=0.25, lift=0.22 * math.sin(math.pi * (0.15 + 0.85 * t)), stride=0.7,
                    arms=(0.9 - 0.6 * t, 0.7 - 0.6 * t), lean=0.25 - 0.35 * t, mouth=0.6)
    return dict(phase=0.5, crouch=0.06 * (1 - t), arms=(-0.5 + 0.6 * t, -0.6 + 0.5 * t),
                lean=0.3 * (1 - t), mouth=0.4 - 0.2 * t)


# --- deaths -------------------------------------------------------------------------------

def toppled(kind, pose, angle, drop, canvas_size=None, fade=1.0, blood=0.0):
    """The kind's figure rotated about its feet by `angle` (positive falls backwards)."""
    w, h = KINDS[kind]["size"]
    cw, ch = canvas_size or (w, h)
    fig = frame(kind, pose)
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, cw, ch)
    ctx = cairo.Context(s)
    if blood > 0:
        rnd = random.Random(kind * 31)
        for _ in range(6):
            blob(ctx, rnd, cw / 2 + rnd.uniform(-0.3, 0.1) * cw * blood,
                 ch - 4 + rnd.uniform(-2, 2), rnd.uniform(0.05, 0.12) * cw * blood, wobble=0.6)
            rgba(ctx, pal.BLOOD_DARK, 0.9 * fade)
            ctx.fill()
    feet = (KINDS[kind]["body"][0] + KINDS[kind]["body"][2] / 2) * w
    ctx.translate(cw / 2, ch - 2 + drop * h)
    ctx.rotate(-angle)
    ctx.translate(-feet, -h)
    ctx.set_source_surface(fig, 0, 0)
    ctx.paint_with_alpha(fade)
    return s


NECK_FRACTION = {1: 0.9, 2: 0.9, 3: 0.9, 7: 0.9, 10: 0.8, 14: 0.9, 16: 0.9}


def corpse(kind, headless):
    """The body the game topples over itself, standing on the same feet as the walk frames.

    A head kill leaves a stump; the frame then ends above it so that the neck spray, placed at
    a fixed fraction of the corpse's height, leaves the stump. The crawler and the dog are not
    toppled, so theirs lie collapsed."""
    w, h = KINDS[kind]["size"]
    if kind in (5, 6):
        fig = frame(kind, dict(walk_pose(kind, 0.5), mouth=0.9))
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        ctx = cairo.Context(s)
        _pool(ctx, kind, w / 2, h - 3, w * 0.35)
        ctx.translate(0, h * 0.45)
        ctx.scale(1.0, 0.55)
        ctx.set_source_surface(fig, 0, 0)
        ctx.paint()
        return s
    pose = dict(phase=0.5, arms=(-1.1, -1.3), bend=0.15, mouth=1.0, tilt=-0.35,
                headless=headless, swell=1.0, spark=False)
    fig = frame(kind, pose)
    ch = h
    if headless and kind in NECK_FRACTION:
        ch = int(round(KINDS[kind]["head"][1] * h / NECK_FRACTION[kind])) + 2
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, ch)
    ctx = cairo.Context(s)
    ctx.set_source_surface(fig, 0, ch - h)
    ctx.paint()
    a, b, c, d = KINDS[kind]["body"]
    rnd = random.Random(kind * 7 + headless)
    for _ in range(4 if headless else 7):
        x = (a + c * rnd.uniform(0.1, 0.9)) * w
        y = ch - (b + d * rnd.uniform(0.3, 0.95)) * h
        blob(ctx, rnd, x, y, rnd.uniform(1.5, 3.5) * w / 90)
        rgba(ctx, pal.BLOOD, 0.95)
        ctx.fill()
    return s


def _pool(ctx, kind, cx, cy, r):
    rnd = random.Random(kind * 31)
    for _ in range(6):
        blob(ctx, rnd, cx + rnd.uniform(-0.6, 0.6) * r, cy + rnd.uniform(-1.5, 1.5),
             rnd.uniform(0.3, 0.6) * r, wobble=0.6)
        ctx.save()
        ctx.scale(1, 1)
        rgba(ctx, pal.BLOOD_DARK, 0.9)
        ctx.fill()
        ctx.restore()


def boss_death(kind, t):
    """Stagger, drop to the knees, fall backwards, bleed out."""
    w, h = KINDS[kind]["size"]
    if kind == 13:
        pose = dict(phase=0.0, blade=-0.5 * ease(t), rear=0.0, mouth=1.0)
        return toppled(kind, pose, 0.0, 0.0, (w, h), fade=1.0, blood=ease(t)) if t < 0.4 else \
            toppled(kind, pose, 0.6 * ease((t - 0.4) / 0.6), 0.0, (w, h), blood=1.0)
    if kind == 11:
        pose = dict(phase=0.5, arms=(1.0 - t, 0.8 - t), mouth=1.0, tilt=0.4 * ease(t),
                    crouch=0.06 * ease(t))
    else:
        pose = dict(phase=0.5, arms=(0.9 * (1 - t) - 0.5 * t, 0.6 - 0.9 * t), mouth=1.0,
                    tilt=0.4 * ease(t), crouch=0.08 * ease(t / 0.5))
    angle = 0.0 if t < 0.3 else (math.pi / 2) * ease((t - 0.3) / 0.7)
    # wide enough for the fallen body on either side of the feet, which stay at the centre
    size = (max(w, int(h * 2.1)), h)
    return toppled(kind, pose, angle - 0.08 * math.sin(t * 12) * (t < 0.3), 0.0, size,
                   blood=ease(t))


# --- sheets -------------------------------------------------------------------------------

def numbered(fmt, first, last):
    return [fmt % i for i in range(first, last + 1)]


def _seq(out, names, fn):
    n = len(names)
    for i, name in enumerate(names):
        out[name] = fn(i / n if n > 1 else 0.0)


def _attack(out, kind, names, style="claw"):
    n = len(names)
    for i, name in enumerate(names):
        out[name] = frame(kind, attack_pose(kind, i / max(1, n - 1), style))


def _walk(out, kind, names):
    _seq(out, names, lambda t: frame(kind, walk_pose(kind, t)))


def _corpses(out, kind):
    out["zombie_dead_%d_1.png" % kind] = corpse(kind, True)
    out["zombie_dead_%d_2.png" % kind] = corpse(kind, False)


def sheet_frames(sheet):
    out = {}
    simple = {
        "zombie_1.plist": (1, "js-01zl000%d.png", 7, numbered("js-01gj%04d.png", 1, 13)),
        "zombie_2.plist": (2, "njs-zl000%d.png", 7, numbered("njs-gj%04d.png", 1, 13)),
        "zombie_3.plist": (3, "qz-zl000%d.png", 6, numbered("qz-gj%04d.png", 1, 10)),
        "zombie_5.plist": (5, "wutui-zl000%d.png", 5, numbered("wutui-gj%04d.png", 1, 13)),
    }
    if sheet in simple:
        kind, fmt, n, attack = simple[sheet]
        _walk(out, kind, numbered(fmt, 1, n))
        _attack(out, kind, attack)
        _corpses(out, kind)
    elif sheet == "zombie_6.plist":
        _walk(out, 6, numbered("gou-zl000%d.png", 1, 6))
        _attack(out, 6, ["gou-hx0001.png", "gou-hx0002.png"] + numbered("gou-gj%04d.png", 1, 9))
        _corpses(out, 6)
    elif sheet == "zombie_7.plist":
        _walk(out, 7, numbered("pz-zl000%d.png", 1, 8))
        _attack(out, 7, numbered("pz-hx%04d.png", 1, 6), "roar")
        _attack(out, 7, numbered("pz-kr%04d.png", 1, 13))
        _corpses(out, 7)
    elif sheet == "zombie_8.plist":
        _walk(out, 8, numbered("yingf000%d.png", 1, 7))
        _attack(out, 8, numbered("yinggj%04d.png", 1, 7))
    elif sheet == "zombie_9.plist":
        _walk(out, 9, numbered("bff000%d.png", 1, 8))
        # played 4..8 then 1..3: the strike peaks in the middle of that order
        names = numbered("bfgj%04d.png", 4, 8) + numbered("bfgj%04d.png", 1, 3)
        _attack(out, 9, names)
    elif sheet == "zombie_10.plist":
        _walk(out, 10, numbered("js-11000%d.png", 1, 8))
        _corpses(out, 10)
    elif sheet == "zombie_12.plist":
        _walk(out, 12, numbered("js-13f000%d.png", 1, 8))
        names = numbered("js13%04d.png", 1, 8)
        _seq(out, names, lambda t: frame(12, spit_pose(t)))
    elif sheet == "zombie_14.plist":
        _walk(out, 14, numbered("js-1000%d.png", 1, 7))
        first = numbered("js-1000%d.png", 11, 16)
        _seq(out, first, lambda t: frame(14, attack_pose(14, t * 0.45, "throw")))
        second = ["js-100018.png", "js-100019.png", "js-100020.png"]
        # the lump leaves the hand as the second part starts
        _seq(out, second, lambda t: frame(14, dict(attack_pose(14, 0.45 + t * 0.55, "throw"),
                                                   thrown=True)))
        _corpses(out, 14)
    elif sheet == "zombie_16.plist":
        # walk 1..7, attack 8..17 share one numbering
        _walk(out, 16, numbered("js-12000%d.png", 1, 7))
        _attack(out, 16, numbered("js-12000%d.png", 8, 17))
        _corpses(out, 16)
    elif sheet == "boss_5_4_1.plist":
        _walk(out, 4, numbered("boss1-zl000%d.png", 1, 12))
        _attack(out, 4, numbered("boss1-hx%04d.png", 1, 6), "roar")
        _attack(out, 4, numbered("boss1-gj%04d.png", 1, 14))
    elif sheet == "boss_5_4_2.plist":
        _seq(out, numbered("boss_dead_5_00%d.png", 1, 19), lambda t: boss_death(4, t))
    elif sheet == "boss_2_11.plist":
        out["boss_2001.png"] = frame(11, dict(phase=0.5, arms=(-0.3, -0.4), mouth=0.3))
        _seq(out, numbered("boss_200%d.png", 2, 4), lambda t: frame(11, leap_pose(1, t)))
        _seq(out, numbered("boss_200%d.png", 5, 8), lambda t: frame(11, leap_pose(2, t)))
        out["boss_2009.png"] = frame(11, leap_pose(3, 0.0))
        # 20011..20014 end the landing; 20012..20024 are also the attack
        _attack(out, 11, numbered("boss_200%d.png", 11, 24))
    elif sheet == "boss_2_dead.plist":
        _seq(out, numbered("boss_dead_2_00%d.png", 1, 14), lambda t: boss_death(11, t))
    elif sheet == "boss_3_13.plist":
        _walk(out, 13, numbered("boss_300%d.png", 1, 10))
        _attack(out, 13, numbered("boss_300%d.png", 11, 17))
    elif sheet == "boss_3_dead.plist":
        _seq(out, numbered("boss_dead_3_00%d.png", 1, 8), lambda t: boss_death(13, t))
    elif sheet == "boss_4_15.plist":
        _walk(out, 15, numbered("boss_4000%d.png", 1, 8))
        out["zombie_dead_15_1.png"] = frame(15, dict(phase=0.0, swell=1.0, mouth=1.0))
        out["zombie_dead_15_2.png"] = frame(15, dict(phase=0.0, swell=1.0, mouth=1.0))
    elif sheet == "boss_1_17.plist":
        _walk(out, 17, numbered("boss_100%d.png", 1, 7))
        # played 23..27 then 9..21: one wind-up and a hammer blow
        names = numbered("boss_100%d.png", 23, 27) + numbered("boss_100%d.png", 9, 21)
        _attack(out, 17, names)
    elif sheet == "boss_1_dead.plist":
        _seq(out, numbered("boss_dead_1_00%d.png", 1, 13), lambda t: boss_death(17, t * 0.5))
        # the upright, headless body the game topples over itself
        out["boss_dead_1_0014.png"] = frame(17, dict(phase=0.5, arms=(-0.9, -1.1), headless=True))
    return out


SHEETS = ("zombie_1.plist", "zombie_2.plist", "zombie_3.plist", "zombie_5.plist",
          "zombie_6.plist", "zombie_7.plist", "zombie_8.plist", "zombie_9.plist",
          "zombie_10.plist", "zombie_12.plist", "zombie_14.plist", "zombie_16.plist",
          "boss_5_4_1.plist", "boss_5_4_2.plist", "boss_2_11.plist", "boss_2_dead.plist",
          "boss_3_13.plist", "boss_3_dead.plist", "boss_4_15.plist", "boss_1_17.plist",
          "boss_1_dead.plist")


def draw_sheet(sheet):
    return sheet_frames(sheet)
