"""Explosions, muzzle flashes, blood and flesh, projectiles: the combat effects.

Animated effects are drawn from one random layout per effect that evolves with time t in 0..1,
so frames follow on from each other instead of flickering."""

import math
import random

import cairo

from . import palette as pal
from .prim import blob, canvas, ellipse, glow, polygon, rgba, rounded_rect, shade

GRENADE_FRAMES = [3, 5, 7, 9, 11, 13, 14, 16, 18, 20, 22, 24, 25, 29, 31, 38, 42, 46, 49, 53]
ROCKET_FRAMES = list(range(3, 48, 2)) + [51, 59, 67, 69, 73, 77]
ROCKET_FLASH = [4, 8, 12, 14, 16, 20, 22, 26, 28, 32, 34, 36]
KIND10_FRAMES = [66, 70, 74, 78, 82, 86, 90, 94, 100]


def ease_out(t):
    return 1 - (1 - t) ** 3


# --- fire ---------------------------------------------------------------------------------

def explosion(t, size, seed, smoke=True):
    s, ctx = canvas(size, size)
    rnd = random.Random(seed)
    c = size / 2
    R = size * 0.42
    puffs = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.2, 0.75), rnd.uniform(0.35, 0.6))
             for _ in range(11)]
    grow = ease_out(min(1.0, t / 0.45))
    # smoke ring under the fire, rising and fading
    if smoke and t > 0.2:
        sa = min(1.0, (t - 0.2) / 0.3) * (1 - max(0.0, (t - 0.55) / 0.45))
        for a, d, r in puffs:
            px = c + math.cos(a) * d * R * (0.6 + 0.45 * t)
            py = c + math.sin(a) * d * R * (0.6 + 0.6 * t) - t * R * 0.12
            rr = r * R * (0.5 + 0.3 * t)
            g = cairo.RadialGradient(px, py, 0, px, py, rr)
            g.add_color_stop_rgba(0, *pal.SMOKE, 0.85 * sa)
            g.add_color_stop_rgba(1, *pal.SMOKE, 0)
            ctx.set_source(g)
            ctx.arc(px, py, rr, 0, 2 * math.pi)
            ctx.fill()
    # fireball: outlined cartoon flame layers, hot to cool, then soft puffs on top
    heat = max(0.0, 1 - t * 1.15)
    fa = 1.0 if t < 0.5 else max(0.0, 1 - (t - 0.5) / 0.4)
    if fa > 0:
        for a, d, r in puffs:
            px = c + math.cos(a) * d * R * grow
            py = c + math.sin(a) * d * R * grow - t * R * 0.15
            rr = r * R * (0.35 + 0.65 * grow) * (1 - 0.3 * t)
            outer = pal.mix(pal.FIRE_OUTER, pal.SMOKE, 1 - heat)
            g = cairo.RadialGradient(px, py, 0, px, py, rr)
            g.add_color_stop_rgba(0, *pal.mix(pal.FIRE_MID, pal.FIRE_CORE, heat), fa * 0.7)
            g.add_color_stop_rgba(0.6, *pal.mix(outer, pal.FIRE_MID, heat * 0.5), fa * 0.5)
            g.add_color_stop_rgba(1, *outer, 0)
            ctx.set_source(g)
            ctx.arc(px, py, rr, 0, 2 * math.pi)
            ctx.fill()
    spikes = [rnd.uniform(0.8, 1.15) for _ in range(14)]
    if fa > 0 and t < 0.7:
        for scale, colour in ((1.0, pal.FIRE_OUTER), (0.72, pal.FIRE_MID), (0.42, pal.FIRE_CORE)):
            r = R * grow * scale * (1 - 0.25 * t)
            pts = []
            for k, sp in enumerate(spikes):
                ang = 2 * math.pi * k / len(spikes) + t * 0.6
                rr = r * (sp if k % 2 == 0 else 0.72)
                pts.append((c + math.cos(ang) * rr, c + math.sin(ang) * rr - t * R * 0.2))
            polygon(ctx, pts)
            cool = pal.SMOKE if scale == 1.0 else pal.FIRE_OUTER
            rgba(ctx, pal.mix(colour, cool, (1 - heat) * 0.6), fa)
            ctx.fill_preserve()
            if scale == 1.0:
                rgba(ctx, pal.OUTLINE, fa * 0.8)
                ctx.set_line_width(1.8)
                ctx.stroke()
            ctx.new_path()
    if t < 0.25:
        glow(ctx, c, c, R * (0.5 + 2 * t), pal.FIRE_CORE, 1 - t * 4)
    # sparks flying out
    for k in range(14):
        a = rnd.uniform(0, 2 * math.pi)
        v = rnd.uniform(0.6, 1.1)
        d = R * v * ease_out(min(1, t * 1.6))
        if t > 0.8:
            continue
        x, y = c + math.cos(a) * d, c + math.sin(a) * d + t * t * R * 0.4
        ctx.move_to(x, y)
        ctx.line_to(x - math.cos(a) * 5, y - math.sin(a) * 5)
        rgba(ctx, pal.FIRE_CORE, 1 - t)
        ctx.set_line_width(1.8)
        ctx.stroke()
    return s


def rocket_flash(t):
    """Flame at the launcher's muzzle; it points left, down the barrel, like the launcher."""
    s, ctx = canvas(100, 40)
    ctx.translate(80, 0)
    ctx.scale(-1, 1)
    n = 1 - t
    rnd = random.Random(int(t * 100) + 3)
    for k in range(5):
        ln = (18 + 30 * n) * rnd.uniform(0.7, 1.0)
        ctx.move_to(30, 20)
        ctx.curve_to(30 + ln * 0.3, 20 - 9 * n, 30 + ln * 0.7, 20 - 6 * n, 30 + ln, 20 + rnd.uniform(-4, 4))
        ctx.curve_to(30 + ln * 0.7, 20 + 6 * n, 30 + ln * 0.3, 20 + 9 * n, 30, 20)
        g = cairo.LinearGradient(30, 0, 60, 0)
        g.add_color_stop_rgba(0, *pal.FIRE_CORE, 0.95 * n + 0.05)
        g.add_color_stop_rgba(1, *pal.FIRE_OUTER, 0)
        ctx.set_source(g)
        ctx.fill()
    for k in range(4):
        x = 30 - 4 - t * 22 - k * 5
        ellipse(ctx, x, 20 + rnd.uniform(-5, 5), 4 + t * 8, 4 + t * 6)
        rgba(ctx, pal.SMOKE, 0.5 * (1 - t))
        ctx.fill()
    glow(ctx, 30, 20, 12 * n + 2, pal.FIRE_CORE, n)
    return s


def muzzle_flash(size, rays):
    """A star-shaped flash whose centre sits on the muzzle; it points left, down the barrel."""
    w, h = size
    s, ctx = canvas(w, h)
    cx, cy = w * 0.62, h / 2
    glow(ctx, cx, cy, h * 0.6, pal.FIRE_MID, 0.8)
    pts = []
    for i in range(rays * 2):
        a = math.pi + (i - rays) * math.pi / rays
        r = (w * 0.6 if abs(math.cos(a) + 1) < 0.05 else h * 0.45) if i % 2 == 0 else h * 0.15
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a) * 0.8))
    polygon(ctx, pts)
    rgba(ctx, pal.FIRE_CORE, 0.95)
    ctx.fill()
    glow(ctx, cx, cy, h * 0.25, pal.WHITE, 1)
    return s


# --- blood --------------------------------------------------------------------------------

def splash(seed, size, t=1.0, drops=14, fade=False):
    s, ctx = canvas(size, size)
    rnd = random.Random(seed)
    c = size / 2
    alpha = 1.0 if not fade else max(0.0, 1 - max(0.0, t - 0.5) * 2)
    for _ in range(drops):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.15, 0.45) * size * ease_out(t)
        r = rnd.uniform(0.03, 0.09) * size * (1 - 0.35 * t)
        x, y = c + math.cos(a) * d, c + math.sin(a) * d + t * t * size * 0.08
        blob(ctx, rnd, x, y, r)
        rgba(ctx, pal.mix(pal.BLOOD, pal.BLOOD_LIGHT, rnd.random() * 0.6), alpha)
        ctx.fill()
        ctx.move_to(c + math.cos(a) * d * 0.4, c + math.sin(a) * d * 0.4)
        ctx.line_to(x, y)
        rgba(ctx, pal.BLOOD, alpha * 0.8)
        ctx.set_line_width(r * 0.9)
        ctx.stroke()
    core = size * 0.16 * (1.2 - 0.6 * t)
    blob(ctx, rnd, c, c, core, lumps=11, wobble=0.5)
    rgba(ctx, pal.BLOOD_DARK, alpha)
    ctx.fill_preserve()
    rgba(ctx, pal.BLOOD_LIGHT, alpha * 0.6)
    ctx.set_line_width(1)
    ctx.stroke()
    return s


def spurt(seed, t, size, anchor, direction):
    """A jet of blood leaving the anchor point (fractions, y down) in a direction."""
    w, h = size
    s, ctx = canvas(w, h)
    rnd = random.Random(seed)
    ax, ay = anchor[0] * w, anchor[1] * h
    for k in range(12):
        a = direction + rnd.uniform(-0.5, 0.5)
        v = rnd.uniform(0.5, 1.0) * max(w, h) * 0.8
        d = v * ease_out(t)
        x = ax + math.cos(a) * d
        y = ay + math.sin(a) * d + t * t * h * 0.35
        r = rnd.uniform(1.5, 4.0) * (1 - 0.5 * t)
        blob(ctx, rnd, x, y, r, lumps=6)
        rgba(ctx, pal.mix(pal.BLOOD, pal.BLOOD_LIGHT, rnd.random() * 0.5), 1 - 0.7 * t)
        ctx.fill()
    return s


def neck_spray(i):
    """Blood fountain from a severed neck: anchor (0.4, 0.08) is its base, y up."""
    w, h = 40, 70
    s, ctx = canvas(w, h)
    t = (i - 1) / 5.0
    rnd = random.Random(40)
    bx, by = 0.4 * w, h - 0.08 * h
    height = h * 0.85 * math.sin(min(1.0, t * 1.3 + 0.2) * math.pi * 0.8)
    for k in range(16):
        f = rnd.random()
        x = bx + rnd.uniform(-6, 6) * f * (1 + t)
        y = by - height * f
        r = rnd.uniform(1.5, 3.5)
        blob(ctx, rnd, x, y, r, lumps=6)
        rgba(ctx, pal.mix(pal.BLOOD, pal.BLOOD_LIGHT, rnd.random() * 0.6), 1 - 0.5 * t)
        ctx.fill()
    ctx.move_to(bx, by)
    ctx.line_to(bx + 2 * math.sin(t * 6), by - height * 0.7)
    rgba(ctx, pal.BLOOD, 1 - 0.6 * t)
    ctx.set_line_width(4)
    ctx.stroke()
    return s


def head_splash(n):
    """Splash above a head kill; anchor (0.43, 0.1): it rises from near the bottom."""
    w, h = 70, 80
    s, ctx = canvas(w, h)
    rnd = random.Random(60 + n)
    bx, by = 0.43 * w, h * 0.9
    for _ in range(18):
        a = -math.pi / 2 + rnd.uniform(-0.9, 0.9)
        d = rnd.uniform(8, h * 0.8)
        x, y = bx + math.cos(a) * d, by + math.sin(a) * d
        blob(ctx, rnd, x, y, rnd.uniform(2, 6))
        rgba(ctx, pal.mix(pal.BLOOD, pal.BLOOD_LIGHT, rnd.random() * 0.5), 0.95)
        ctx.fill()
    blob(ctx, rnd, bx, by - 8, 9, lumps=10, wobble=0.5)
    rgba(ctx, pal.BLOOD_DARK)
    ctx.fill()
    return s


def ground_hit(i):
    """Dirt kicked up by a pistol round; anchor (0.3, 0.5)."""
    w, h = 40, 30
    s, ctx = canvas(w, h)
    t = (i - 1) / 4.0
    rnd = random.Random(22)
    ox, oy = 0.3 * w, 0.5 * h
    for _ in range(9):
        a = rnd.uniform(-math.pi * 0.95, -math.pi * 0.05)
        d = rnd.uniform(4, 20) * ease_out(t + 0.2)
        x, y = ox + math.cos(a) * d + d * 0.4, oy + math.sin(a) * d + t * t * 8
        blob(ctx, rnd, x, y, rnd.uniform(1.2, 2.8) * (1 - 0.4 * t), lumps=5)
        rgba(ctx, (0.50, 0.42, 0.32), 1 - 0.8 * t)
        ctx.fill()
    ellipse(ctx, ox + 4, oy, 5 + 10 * t, 3 + 5 * t)
    rgba(ctx, (0.75, 0.70, 0.62), 0.6 * (1 - t))
    ctx.fill()
    return s


def ricochet(i):
    """A round bouncing off a resisting zombie: sparks and a grey shield ripple."""
    w, h = 44, 44
    s, ctx = canvas(w, h)
    t = (i - 1) / 4.0
    ox, oy = 0.14 * w, h - 0.46 * h
    ctx.arc(ox, oy, 6 + 18 * t, -1.2, 1.2)
    rgba(ctx, (0.85, 0.9, 1.0), 1 - t)
    ctx.set_line_width(3 * (1 - t) + 0.5)
    ctx.stroke()
    rnd = random.Random(23)
    for _ in range(7):
        a = rnd.uniform(-1.0, 1.0)
        d = 8 + 22 * t * rnd.uniform(0.6, 1.0)
        x, y = ox + math.cos(a) * d, oy + math.sin(a) * d
        ctx.move_to(x, y)
        ctx.line_to(x - math.cos(a) * 5, y - math.sin(a) * 5)
        rgba(ctx, pal.FIRE_CORE, 1 - t)
        ctx.set_line_width(1.6)
        ctx.stroke()
    return s


def flesh_piece(seed, size, bone=False):
    s, ctx = canvas(size, size)
    rnd = random.Random(seed)
    c = size / 2
    # drawn a little inside the frame so that a turned bone keeps its ends
    ctx.translate(c, c)
    ctx.scale(0.8, 0.8)
    ctx.translate(-c, -c)
    if bone:
        ctx.save()
        ctx.translate(c, c)
        ctx.rotate(rnd.uniform(0, math.pi))
        rounded_rect(ctx, -size * 0.35, -size * 0.07, size * 0.7, size * 0.14, size * 0.07)
        shade(ctx, (0.92, 0.88, 0.78), outline=1.2)
        for x in (-size * 0.35, size * 0.35):
            ellipse(ctx, x, 0, size * 0.1, size * 0.12)
            shade(ctx, (0.92, 0.88, 0.78), outline=1.2)
        ctx.restore()
    blob(ctx, rnd, c, c, size * (0.22 if bone else 0.36), lumps=8, wobble=0.6)
    shade(ctx, pal.mix(pal.BLOOD, (0.55, 0.30, 0.30), rnd.random()), outline=1.3)
    for _ in range(3):
        ellipse(ctx, c + rnd.uniform(-size * 0.15, size * 0.15),
                c + rnd.uniform(-size * 0.15, size * 0.15), size * 0.06, size * 0.04)
        rgba(ctx, (0.85, 0.55, 0.50), 0.8)
        ctx.fill()
    return s


def green_burst(t, size, seed):
    """The exploding zombie's burst: bile green and blood."""
    s, ctx = canvas(size, size)
    rnd = random.Random(seed)
    c = size / 2
    a0 = 1 - max(0.0, t - 0.6) / 0.4
    for _ in range(18):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.1, 0.45) * size * ease_out(t)
        r = rnd.uniform(0.04, 0.1) * size * (1.1 - 0.5 * t)
        blob(ctx, rnd, c + math.cos(a) * d, c + math.sin(a) * d, r)
        col = (0.45, 0.65, 0.15) if rnd.random() < 0.5 else pal.BLOOD
        rgba(ctx, col, a0)
        ctx.fill_preserve()
        rgba(ctx, pal.OUTLINE, a0 * 0.7)
        ctx.set_line_width(1.0)
        ctx.stroke()
    if t < 0.35:
        glow(ctx, c, c, size * 0.4 * (0.4 + t * 2), (0.85, 1.0, 0.5), 1 - t * 2.5)
    return s


def bloated_burst(t):
    """The bloated boss bursting: a flash, then bile and blood flung wide, then a haze."""
    s, ctx = canvas(110, 110)
    if t < 0.5:
        ctx.set_source_surface(explosion(t * 0.8, 110, 16, smoke=False), 0, 0)
        ctx.paint_with_alpha(1 - t)
    ctx.set_source_surface(green_burst(t, 110, 15), 0, 0)
    ctx.paint()
    return s


# --- projectiles --------------------------------------------------------------------------

def pistol_bullet():
    s, ctx = canvas(10, 6)
    ellipse(ctx, 5, 3, 4.5, 2.3)
    shade(ctx, pal.GOLD, outline=1)
    return s


def streak_texture():
    s, ctx = canvas(16, 4)
    g = cairo.LinearGradient(0, 0, 0, 4)
    g.add_color_stop_rgba(0, 1, 1, 1, 0)
    g.add_color_stop_rgba(0.5, 1, 0.95, 0.8, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.rectangle(0, 0, 16, 4)
    ctx.fill()
    return s


def grenade_round():
    """Anchor (1, 0.5): the nose is the right end... the round flies nose first to the left."""
    s, ctx = canvas(18, 12)
    rounded_rect(ctx, 1, 1, 16, 10, 5)
    shade(ctx, (0.40, 0.46, 0.28), outline=1.4)
    ctx.rectangle(11, 1, 3, 10)
    rgba(ctx, pal.GOLD)
    ctx.fill()
    return s


def rocket():
    s, ctx = canvas(34, 12)
    polygon(ctx, [(0, 6), (8, 1.5), (8, 10.5)])
    shade(ctx, pal.BUTTON_RED, outline=1.4)
    rounded_rect(ctx, 7, 2, 22, 8, 2)
    shade(ctx, (0.55, 0.60, 0.45), outline=1.4)
    polygon(ctx, [(26, 2), (33, 0), (33, 12), (26, 10)])
    shade(ctx, (0.35, 0.38, 0.30), outline=1.2)
    return s


def spit():
    s, ctx = canvas(18, 14)
    rnd = random.Random(12)
    blob(ctx, rnd, 8, 7, 5.5, lumps=7)
    shade(ctx, (0.55, 0.78, 0.18), outline=1.2)
    for x, y, r in ((14, 5, 2), (15, 10, 1.5)):
        ellipse(ctx, x, y, r, r)
        rgba(ctx, (0.55, 0.78, 0.18), 0.8)
        ctx.fill()
    return s


def flesh_lump():
    return flesh_piece(31, 20)


def image_tasks():
    return [("bullet.png", pistol_bullet, ()), ("333.png", streak_texture, ()),
            ("liudan_bullet.png", grenade_round, ()), ("huojiandan.png", rocket, ()),
            ("koushui.png", spit, ()), ("xuekuai.png", flesh_lump, ()),
            ("gunlight01.png", muzzle_flash, ((36, 22), 6)),
            ("ld_guang.png", muzzle_flash, ((48, 30), 8))]


SHEETS = ("bomb_weapon_3.plist", "bomb_weapon_4.plist", "huojian_kou.plist",
          "blood_bomb.plist", "body_bomb.plist", "gongyong_rou.plist",
          "zombie_10_bomb.plist", "boss_4_bomb.plist")


def _frames(names, fn):
    n = len(names)
    return {name: fn(i / max(1, n - 1)) for i, name in enumerate(names)}


def draw_sheet(sheet):
    if sheet == "bomb_weapon_3.plist":
        return _frames(["100%02d.png" % k for k in GRENADE_FRAMES],
                       lambda t: explosion(t, 110, 3))
    if sheet == "bomb_weapon_4.plist":
        return _frames(["00100%02d.png" % k for k in ROCKET_FRAMES],
                       lambda t: explosion(t, 96, 4))
    if sheet == "huojian_kou.plist":
        return _frames(["00100%02d.png" % k for k in ROCKET_FLASH], rocket_flash)
    if sheet == "zombie_10_bomb.plist":
        return _frames(["boom%04d.png" % k for k in KIND10_FRAMES],
                       lambda t: green_burst(t, 80, 10))
    if sheet == "boss_4_bomb.plist":
        return _frames(["boss_dead_4_%d.png" % k for k in range(1, 22)], bloated_burst)
    out = {}
    if sheet == "blood_bomb.plist":
        for k in range(1, 6):
            out["blood_bomb_%d.png" % k] = splash(100 + k, 80, drops=16)
        for k in range(1, 4):
            out["head_bomb_blood0%d.png" % k] = head_splash(k)
        for k in range(1, 7):
            out["headblood0%d.png" % k] = neck_spray(k)
    elif sheet == "body_bomb.plist":
        for k in range(1, 9):
            out["bxie000%d.png" % k] = splash(7, 64, t=(k - 1) / 7.0, fade=True)
        for k in range(1, 6):
            t = (k - 1) / 4.0
            out["xue-1000%d.png" % k] = spurt(11, t, (48, 40), (0.158, 1 - 0.458), -0.3)
            out["xue-20001000%d.png" % k] = spurt(12, t, (48, 40), (0.175, 1 - 0.416), 0.1)
            out["tu000%d.png" % k] = ground_hit(k)
            out["immunity_%d.png" % k] = ricochet(k)
        for k in range(1, 8):
            out["qiangxue3000%d.png" % k] = spurt(13, (k - 1) / 6.0, (56, 40),
                                                 (0.035, 1 - 0.25), -0.4)
    elif sheet == "gongyong_rou.plist":
        for k in range(1, 10):
            out["zombie_dead_0_%d.png" % k] = flesh_piece(200 + k, 16 + (k % 3) * 4,
                                                          bone=k % 3 == 0)
        for k in range(1, 9):
            out["boss_rou_0%d.png" % k] = flesh_piece(300 + k, 26 + (k % 2) * 6,
                                                      bone=k % 4 == 0)
    return out
