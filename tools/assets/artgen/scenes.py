"""Chapter backgrounds, lobby and loading backdrops, the barricade and full-screen overlays.

Screen layout (y down, 480 × 320): the near road runs along the bottom (y 250-320), the far
road across the middle (y 105-150), the hero's post and barricade stand at the right."""

import math
import random

import cairo

from . import palette as pal
from .prim import (blob, canvas, ellipse, glow, polygon, rgba, rounded_rect, shade, star, text,
                   text_gradient)

W, H = 480, 320

THEMES = [
    # sky top, sky bottom, far ground, near ground, road, accent
    dict(sky=((0.20, 0.12, 0.30), (0.95, 0.50, 0.28)), far=(0.22, 0.20, 0.24),
         ground=(0.30, 0.27, 0.26), road=(0.25, 0.25, 0.27), accent=(1.0, 0.75, 0.35)),
    dict(sky=((0.03, 0.05, 0.14), (0.18, 0.26, 0.42)), far=(0.10, 0.14, 0.18),
         ground=(0.18, 0.24, 0.20), road=(0.30, 0.26, 0.22), accent=(0.80, 0.90, 1.0)),
    dict(sky=((0.25, 0.14, 0.08), (0.75, 0.45, 0.18)), far=(0.20, 0.16, 0.14),
         ground=(0.32, 0.26, 0.22), road=(0.34, 0.32, 0.30), accent=(1.0, 0.55, 0.15)),
    dict(sky=((0.35, 0.50, 0.68), (0.82, 0.90, 0.95)), far=(0.55, 0.62, 0.70),
         ground=(0.86, 0.90, 0.95), road=(0.62, 0.68, 0.76), accent=(0.85, 0.95, 1.0)),
    dict(sky=((0.10, 0.02, 0.02), (0.70, 0.15, 0.05)), far=(0.16, 0.06, 0.06),
         ground=(0.22, 0.10, 0.08), road=(0.18, 0.12, 0.11), accent=(1.0, 0.45, 0.08)),
]


def vgrad(ctx, y0, y1, c0, c1):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *c0)
    g.add_color_stop_rgb(1, *c1)
    ctx.set_source(g)


def band(ctx, rnd, y, amp, colour, steps=24, bottom=H, jag=False):
    ctx.move_to(-5, bottom)
    for i in range(steps + 1):
        x = -5 + (W + 10) * i / steps
        ctx.line_to(x, y + (rnd.uniform(-amp, amp) if not jag else (amp if i % 2 else -amp)))
    ctx.line_to(W + 5, bottom)
    ctx.close_path()
    rgba(ctx, colour)
    ctx.fill()


def road(ctx, y0, y1, colour, rnd, kind):
    vgrad(ctx, y0, y1, pal.lighter(colour, 0.08), pal.darker(colour, 0.25))
    ctx.rectangle(0, y0, W, y1 - y0)
    ctx.fill()
    rgba(ctx, pal.darker(colour, 0.5))
    ctx.rectangle(0, y0 - 2, W, 3)
    ctx.fill()
    rgba(ctx, pal.lighter(colour, 0.25), 0.6)
    ctx.rectangle(0, y0 + 1, W, 1.5)
    ctx.fill()
    for _ in range(int((y1 - y0) * 3)):
        x, y = rnd.uniform(0, W), rnd.uniform(y0 + 2, y1)
        rgba(ctx, pal.darker(colour, 0.4) if rnd.random() < 0.6 else pal.lighter(colour, 0.2),
             0.35)
        ellipse(ctx, x, y, rnd.uniform(1, 4), rnd.uniform(0.5, 1.5))
        ctx.fill()
    if kind == "asphalt":
        rgba(ctx, (0.95, 0.85, 0.45), 0.7)
        ym = (y0 + y1) / 2
        for x in range(0, W, 40):
            ctx.rectangle(x, ym, 22, 2.5)
            ctx.fill()
    if kind == "grate":
        rgba(ctx, pal.darker(colour, 0.45), 0.6)
        ctx.set_line_width(1)
        for x in range(0, W, 16):
            ctx.move_to(x, y0)
            ctx.line_to(x - 6, y1)
            ctx.stroke()
    if kind == "lava":
        for _ in range(8):
            x = rnd.uniform(0, W)
            y = rnd.uniform(y0 + 4, y1 - 2)
            ctx.move_to(x, y)
            for _ in range(4):
                x += rnd.uniform(8, 18)
                y += rnd.uniform(-3, 3)
                ctx.line_to(x, y)
            rgba(ctx, (1.0, 0.45, 0.05), 0.85)
            ctx.set_line_width(1.6)
            ctx.stroke()


def skyline(ctx, rnd, base, colour, lit):
    x = -10
    while x < W:
        bw = rnd.uniform(22, 48)
        bh = rnd.uniform(30, 80)
        ctx.rectangle(x, base - bh, bw, bh + 2)
        rgba(ctx, colour)
        ctx.fill()
        for wy in range(int(base - bh + 6), int(base - 4), 8):
            for wx in range(int(x + 4), int(x + bw - 4), 7):
                if rnd.random() < 0.22:
                    rgba(ctx, lit, 0.75)
                    ctx.rectangle(wx, wy, 3, 4)
                    ctx.fill()
        x += bw + rnd.uniform(-4, 4)


def dead_tree(ctx, rnd, x, y, h, colour):
    def branch(x0, y0, ang, ln, wdt, depth):
        x1, y1 = x0 + math.sin(ang) * ln, y0 - math.cos(ang) * ln
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        rgba(ctx, colour)
        ctx.set_line_width(wdt)
        ctx.stroke()
        if depth > 0:
            for d in (-1, 1):
                branch(x1, y1, ang + d * rnd.uniform(0.3, 0.7), ln * 0.68, wdt * 0.65, depth - 1)

    branch(x, y, rnd.uniform(-0.1, 0.1), h * 0.45, h * 0.08, 4)


def pine(ctx, x, y, h, colour, snow):
    for i in range(3):
        top = y - h + i * h * 0.25
        wdt = h * (0.22 + 0.1 * i)
        polygon(ctx, [(x, top), (x + wdt, top + h * 0.42), (x - wdt, top + h * 0.42)])
        rgba(ctx, colour)
        ctx.fill()
        if snow:
            polygon(ctx, [(x, top), (x + wdt * 0.5, top + h * 0.2), (x - wdt * 0.6, top + h * 0.2)])
            rgba(ctx, (0.95, 0.97, 1.0), 0.9)
            ctx.fill()


def tombstone(ctx, x, y, s, colour):
    ctx.move_to(x - s * 0.5, y)
    ctx.line_to(x - s * 0.5, y - s * 0.9)
    ctx.arc(x, y - s * 0.9, s * 0.5, math.pi, 0)
    ctx.line_to(x + s * 0.5, y)
    ctx.close_path()
    shade(ctx, colour, outline=1.5, spread=0.3)
    rgba(ctx, pal.darker(colour, 0.5), 0.8)
    ctx.rectangle(x - s * 0.06, y - s * 1.05, s * 0.12, s * 0.5)
    ctx.rectangle(x - s * 0.22, y - s * 0.9, s * 0.44, s * 0.1)
    ctx.fill()


def chimney(ctx, rnd, x, base, h, colour):
    ctx.rectangle(x, base - h, 16, h)
    shade(ctx, colour, outline=1.2, spread=0.2)
    for i in range(5):
        blob(ctx, rnd, x + 8 + i * 9, base - h - 6 - i * 9, 8 + i * 3, wobble=0.4)
        rgba(ctx, (0.35, 0.30, 0.28), 0.45 - i * 0.07)
        ctx.fill()


def rock(ctx, rnd, x, y, s, colour):
    blob(ctx, rnd, x, y - s * 0.4, s, lumps=7, wobble=0.4)
    shade(ctx, colour, outline=1.5, spread=0.35)


def paint_scene(ctx, index, detail=True):
    """Paints chapter index's scene into the 480 × 320 box at the origin."""
    th = THEMES[index]
    rnd = random.Random(100 + index)
    vgrad(ctx, 0, 200, *th["sky"])
    ctx.rectangle(0, 0, W, H)
    ctx.fill()
    if index == 0:
        glow(ctx, 120, 118, 70, (1.0, 0.65, 0.3), 0.8)
        ellipse(ctx, 120, 118, 26, 26)
        rgba(ctx, (1.0, 0.78, 0.45))
        ctx.fill()
        skyline(ctx, rnd, 112, (0.16, 0.12, 0.20), th["accent"])
    elif index == 1:
        for _ in range(60):
            rgba(ctx, pal.WHITE, rnd.uniform(0.3, 0.9))
            ctx.arc(rnd.uniform(0, W), rnd.uniform(0, 90), rnd.uniform(0.4, 1.2), 0, 7)
            ctx.fill()
        glow(ctx, 360, 44, 60, (0.8, 0.9, 1.0), 0.5)
        ellipse(ctx, 360, 44, 24, 24)
        rgba(ctx, (0.95, 0.96, 0.88))
        ctx.fill()
        ellipse(ctx, 352, 38, 5, 4)
        rgba(ctx, (0.8, 0.8, 0.72))
        ctx.fill()
        band(ctx, rnd, 96, 6, (0.07, 0.09, 0.14), steps=14)
        for x in (40, 150, 260):
            dead_tree(ctx, rnd, x + rnd.uniform(-10, 10), 108, 70, (0.05, 0.06, 0.09))
    elif index == 2:
        band(ctx, rnd, 80, 4, (0.30, 0.18, 0.10), steps=10)
        for x in (20, 90, 180, 250, 330):
            chimney(ctx, rnd, x, 110, rnd.uniform(50, 80), (0.22, 0.16, 0.14))
        for x in range(0, W, 60):
            ctx.rectangle(x, 78, 44, 34)
            shade(ctx, (0.25, 0.19, 0.16), outline=1, spread=0.2)
            rgba(ctx, th["accent"], 0.7)
            ctx.rectangle(x + 6, 88, 10, 6)
            ctx.rectangle(x + 24, 88, 10, 6)
            ctx.fill()
    elif index == 3:
        for i in range(3):
            band(ctx, rnd, 70 + i * 14, 10, pal.mix((0.60, 0.70, 0.82), (0.85, 0.9, 0.95), i / 3),
                 steps=9, jag=True)
        for x in range(-10, W, 34):
            pine(ctx, x + rnd.uniform(-8, 8), 112, rnd.uniform(40, 64), (0.20, 0.32, 0.36), True)
        for _ in range(80):
            rgba(ctx, pal.WHITE, rnd.uniform(0.5, 0.95))
            ctx.arc(rnd.uniform(0, W), rnd.uniform(0, 300), rnd.uniform(0.6, 1.6), 0, 7)
            ctx.fill()
    elif index == 4:
        for _ in range(30):
            rgba(ctx, (1.0, 0.5, 0.1), rnd.uniform(0.3, 0.8))
            ctx.arc(rnd.uniform(0, W), rnd.uniform(20, 110), rnd.uniform(0.5, 1.5), 0, 7)
            ctx.fill()
        ctx.move_to(250, 110)
        ctx.line_to(320, 40)
        ctx.line_to(350, 44)
        ctx.line_to(430, 110)
        ctx.close_path()
        rgba(ctx, (0.14, 0.04, 0.04))
        ctx.fill()
        glow(ctx, 335, 42, 40, (1.0, 0.4, 0.05), 0.8)
        band(ctx, rnd, 100, 8, (0.12, 0.04, 0.04), steps=12, jag=True)

    # far road and the slope between the two roads
    vgrad(ctx, 104, 150, pal.lighter(th["far"], 0.1), th["far"])
    ctx.rectangle(0, 104, W, 10)
    ctx.fill()
    road(ctx, 112, 150, th["road"], rnd,
         ("asphalt", "dirt", "grate", "ice", "lava")[index])
    vgrad(ctx, 150, 252, th["ground"], pal.darker(th["ground"], 0.35))
    ctx.move_to(0, 150)
    ctx.line_to(W, 150)
    ctx.line_to(W, 252)
    ctx.line_to(0, 252)
    ctx.close_path()
    ctx.fill()
    for _ in range(120):
        x, y = rnd.uniform(0, W), rnd.uniform(154, 250)
        rgba(ctx, pal.darker(th["ground"], 0.4) if rnd.random() < 0.5 else
             pal.lighter(th["ground"], 0.15), 0.4)
        ellipse(ctx, x, y, rnd.uniform(1, 3), rnd.uniform(0.5, 1.2))
        ctx.fill()
    # props on the slope
    if detail:
        props(ctx, rnd, index, th)
    road(ctx, 250, 320, th["road"], rnd, ("asphalt", "dirt", "grate", "ice", "lava")[index])
    # hero's post: a raised platform at the right
    vgrad(ctx, 150, 320, (0.30, 0.24, 0.20), (0.16, 0.12, 0.10))
    polygon(ctx, [(420, 150), (W, 140), (W, 320), (440, 320), (430, 250), (410, 240)])
    ctx.fill()
    # a darkening towards the edges keeps the eye on the field
    g = cairo.RadialGradient(240, 190, 150, 240, 190, 360)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.45)
    ctx.set_source(g)
    ctx.rectangle(0, 0, W, H)
    ctx.fill()


def props(ctx, rnd, index, th):
    if index == 0:
        # a burnt-out car and a lamp post
        rounded_rect(ctx, 150, 186, 84, 26, 8)
        shade(ctx, (0.40, 0.18, 0.15), outline=1.5)
        rounded_rect(ctx, 168, 172, 46, 18, 6)
        shade(ctx, (0.30, 0.14, 0.12), outline=1.5)
        for x in (166, 218):
            ellipse(ctx, x, 212, 9, 9)
            shade(ctx, (0.1, 0.1, 0.1), outline=1.2)
        for i in range(4):
            blob(ctx, rnd, 200 + i * 6, 160 - i * 14, 10 + i * 3)
            rgba(ctx, (0.2, 0.18, 0.2), 0.5 - i * 0.1)
            ctx.fill()
        glow(ctx, 195, 176, 20, (1.0, 0.5, 0.1), 0.6)
        ctx.rectangle(320, 150, 4, 80)
        shade(ctx, (0.3, 0.3, 0.32), outline=1)
        glow(ctx, 322, 150, 26, (1.0, 0.85, 0.5), 0.5)
    elif index == 1:
        for i in range(7):
            tombstone(ctx, 30 + i * 55 + rnd.uniform(-8, 8), 200 + rnd.uniform(-20, 30),
                      rnd.uniform(14, 22), (0.45, 0.48, 0.52))
        glow(ctx, 160, 230, 60, (0.4, 1.0, 0.6), 0.12)
    elif index == 2:
        for y in (170, 200):
            ctx.rectangle(0, y, 400, 8)
            shade(ctx, (0.45, 0.40, 0.36), outline=1.2, spread=0.3)
        for x in (60, 200, 340):
            ctx.rectangle(x, 164, 12, 50)
            shade(ctx, (0.40, 0.34, 0.30), outline=1.2)
        glow(ctx, 120, 230, 50, (1.0, 0.5, 0.1), 0.3)
    elif index == 3:
        for x in (40, 130, 230, 330):
            pine(ctx, x + rnd.uniform(-15, 15), 240, rnd.uniform(50, 70), (0.16, 0.28, 0.30), True)
        for _ in range(6):
            rock(ctx, rnd, rnd.uniform(0, 400), rnd.uniform(170, 240), rnd.uniform(6, 12),
                 (0.75, 0.82, 0.90))
    elif index == 4:
        for _ in range(7):
            rock(ctx, rnd, rnd.uniform(0, 400), rnd.uniform(180, 245), rnd.uniform(8, 16),
                 (0.25, 0.12, 0.10))
        for _ in range(5):
            x = rnd.uniform(0, 400)
            y = rnd.uniform(165, 240)
            ellipse(ctx, x, y, rnd.uniform(10, 22), 3)
            rgba(ctx, (1.0, 0.5, 0.08), 0.85)
            ctx.fill()
            glow(ctx, x, y, 20, (1.0, 0.4, 0.05), 0.35)


def chapter_background(index):
    s, ctx = canvas(W, H)
    paint_scene(ctx, index)
    return s


def lobby_background():
    s, ctx = canvas(W, H)
    paint_scene(ctx, 1, detail=True)
    ctx.rectangle(0, 0, W, H)
    rgba(ctx, (0.05, 0.05, 0.12), 0.45)
    ctx.fill()
    return s


def loading_background():
    s, ctx = canvas(W, H)
    paint_scene(ctx, 0, detail=True)
    ctx.rectangle(0, 0, W, H)
    rgba(ctx, pal.SHADOW, 0.35)
    ctx.fill()
    title(ctx, W / 2, 120, 54)
    return s


def title(ctx, cx, cy, size):
    """The game's name as a logo."""
    text(ctx, "GRAVELURK", cx + 3, cy + 4, size, fill=pal.SHADOW, outline=pal.SHADOW,
         outline_width=6)
    text(ctx, "GRAVELURK", cx, cy, size,
         fill=text_gradient(cy - size / 2, cy + size / 2, (0.75, 0.95, 0.45), (0.25, 0.55, 0.12)),
         outline_width=6)
    rnd = random.Random(9)
    for _ in range(7):
        x = cx + rnd.uniform(-size * 2.6, size * 2.6)
        y = cy + size * 0.45
        ctx.move_to(x - 2, y - 4)
        ctx.line_to(x + 2, y - 4)
        ctx.line_to(x, y + rnd.uniform(6, 16))
        ctx.close_path()
        rgba(ctx, (0.3, 0.55, 0.15))
        ctx.fill()


def closing_background():
    s, ctx = canvas(W, H)
    paint_scene(ctx, 4, detail=True)
    g = cairo.LinearGradient(0, 0, 0, H)
    g.add_color_stop_rgba(0, 1.0, 0.85, 0.5, 0.35)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.3)
    ctx.set_source(g)
    ctx.rectangle(0, 0, W, H)
    ctx.fill()
    title(ctx, W / 2, 90, 48)
    return s


# --- the barricade -----------------------------------------------------------------------

def plank(ctx, x, y, w, h, angle, colour, broken=0.0, rnd=None):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    if broken > 0 and rnd:
        cut = w * (1 - broken)
        pts = [(-w / 2, -h / 2), (-w / 2 + cut, -h / 2), (-w / 2 + cut - 4, 0),
               (-w / 2 + cut + 3, h / 2), (-w / 2, h / 2)]
        polygon(ctx, pts)
    else:
        rounded_rect(ctx, -w / 2, -h / 2, w, h, 2)
    shade(ctx, colour, outline=1.6, spread=0.3)
    rgba(ctx, pal.darker(colour, 0.4), 0.5)
    ctx.set_line_width(0.8)
    ctx.move_to(-w / 2 + 3, -h * 0.15)
    ctx.line_to(w / 2 - 3, -h * 0.1)
    ctx.stroke()
    for nx in (-w / 2 + 4, w / 2 - 4):
        if broken and nx > -w / 2 + w * (1 - broken):
            continue
        ellipse(ctx, nx, 0, 1.3, 1.3)
        rgba(ctx, (0.2, 0.2, 0.22))
        ctx.fill()
    ctx.restore()


def sandbag(ctx, x, y, w, h, colour=(0.62, 0.55, 0.40)):
    ellipse(ctx, x, y, w / 2, h / 2)
    shade(ctx, colour, outline=1.5, spread=0.3)
    ctx.move_to(x - w * 0.3, y - h * 0.1)
    ctx.line_to(x + w * 0.3, y - h * 0.15)
    rgba(ctx, pal.darker(colour, 0.4), 0.6)
    ctx.set_line_width(0.8)
    ctx.stroke()


def barricade(damage):
    """damage 0 (intact) .. 4 (nearly down). Two walls: the far road's and the near road's."""
    s, ctx = canvas(W, H)
    rnd = random.Random(50 + damage)
    wood = (0.58, 0.40, 0.24)
    for wall in (dict(x=418, top=82, bottom=150, posts=(402, 430)),
                 dict(x=404, top=214, bottom=300, posts=(388, 420))):
        for px in wall["posts"]:
            ctx.rectangle(px - 4, wall["top"] - 8, 8, wall["bottom"] - wall["top"] + 8)
            shade(ctx, pal.darker(wood, 0.25), outline=1.6, spread=0.25)
        rows = int((wall["bottom"] - wall["top"]) / 14)
        for i in range(rows):
            y = wall["top"] + 7 + i * 14
            broken = 0.0
            if damage and rnd.random() < damage * 0.2:
                broken = rnd.uniform(0.2, 0.6)
            if damage >= 3 and i == rows // 2:
                continue
            plank(ctx, wall["x"], y, 46, 12, rnd.uniform(-0.18, 0.18), wood, broken, rnd)
        # a diagonal brace
        plank(ctx, wall["x"], (wall["top"] + wall["bottom"]) / 2, 12,
              wall["bottom"] - wall["top"], 0.35, pal.darker(wood, 0.15),
              0.5 if damage >= 4 else 0, rnd)
        for _ in range(damage * 3):
            blob(ctx, rnd, wall["x"] + rnd.uniform(-20, 14),
                 rnd.uniform(wall["top"], wall["bottom"]), rnd.uniform(2, 5))
            rgba(ctx, pal.BLOOD, 0.8)
            ctx.fill()
        for _ in range(damage * 2):
            x = wall["x"] + rnd.uniform(-18, 18)
            y = rnd.uniform(wall["top"], wall["bottom"])
            ctx.move_to(x, y)
            for _ in range(3):
                x += rnd.uniform(-5, 5)
                y += rnd.uniform(3, 7)
                ctx.line_to(x, y)
            rgba(ctx, pal.OUTLINE, 0.8)
            ctx.set_line_width(1.3)
            ctx.stroke()
    # sandbags at the foot of both walls
    for x, y in ((392, 304), (417, 302), (441, 306), (405, 155), (430, 153)):
        sandbag(ctx, x, y, 28, 14)
    return s


def barricade_front():
    """What stands in front of everything: the parapet the hero's boots hide behind (he
    stands with his feet at y 202, between the two walls), the near road's barbed wire and
    the bags at the bottom edge."""
    s, ctx = canvas(W, H)
    rnd = random.Random(77)
    for x, y in ((392, 208), (416, 206), (440, 209), (464, 207), (404, 197), (428, 196),
                 (452, 198), (474, 197), (416, 186), (440, 185), (464, 187)):
        sandbag(ctx, x, y, 28, 14)
    for y0, x0, x1 in ((300, 370, 470),):
        ctx.move_to(x0, y0)
        for i in range(16):
            x = x0 + (x1 - x0) * (i + 1) / 16
            ctx.line_to(x, y0 + (4 if i % 2 else -4))
        rgba(ctx, (0.25, 0.25, 0.27))
        ctx.set_line_width(1.4)
        ctx.stroke()
        for i in range(8):
            x = x0 + (x1 - x0) * (i + 0.5) / 8
            star(ctx, x, y0, 4, 1, 4, rotation=rnd.random())
            rgba(ctx, (0.35, 0.35, 0.38))
            ctx.fill()
    for x, y in ((392, 312), (418, 314), (446, 312), (470, 315)):
        sandbag(ctx, x, y, 30, 15)
    return s


def dust_layer():
    w, h = 960, 220
    s, ctx = canvas(w, h)
    rnd = random.Random(5)
    for _ in range(26):
        x, y = rnd.uniform(0, w), rnd.uniform(60, h)
        r = rnd.uniform(30, 70)
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, 0.85, 0.8, 0.7, 0.10)
        g.add_color_stop_rgba(1, 0.85, 0.8, 0.7, 0)
        ctx.set_source(g)
        ellipse(ctx, x, y, r * 1.8, r)
        ctx.fill()
    for _ in range(140):
        rgba(ctx, (0.95, 0.9, 0.8), rnd.uniform(0.2, 0.6))
        ctx.arc(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.4, 1.3), 0, 7)
        ctx.fill()
    return s


def low_hp_overlay():
    s, ctx = canvas(W, H)
    g = cairo.RadialGradient(W / 2, H / 2, 110, W / 2, H / 2, 300)
    g.add_color_stop_rgba(0, 0.6, 0, 0, 0)
    g.add_color_stop_rgba(1, 0.6, 0, 0, 0.85)
    ctx.set_source(g)
    ctx.rectangle(0, 0, W, H)
    ctx.fill()
    rnd = random.Random(3)
    for _ in range(14):
        x = rnd.uniform(0, W)
        ln = rnd.uniform(20, 60)
        ctx.move_to(x - 3, 0)
        ctx.line_to(x + 3, 0)
        ctx.line_to(x + 1.5, ln)
        ctx.arc(x, ln, 2.5, 0, math.pi)
        ctx.close_path()
        rgba(ctx, pal.BLOOD, 0.85)
        ctx.fill()
    return s


def intro_banner():
    """Intro card; the wave caption, dash and numbers are laid over its lower strip."""
    w, h = 480, 150
    s, ctx = canvas(w, h)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(0.25, 0.05, 0.02, 0.02, 0.85)
    g.add_color_stop_rgba(0.75, 0.05, 0.02, 0.02, 0.85)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.set_source(g)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    for y in (22, h - 22):
        ctx.rectangle(40, y, w - 80, 2)
        rgba(ctx, pal.BLOOD_LIGHT, 0.9)
        ctx.fill()
    title(ctx, w / 2, 62, 44)
    # the strip under the caption, chapter and level (they stand from y 25 above the bottom)
    rounded_rect(ctx, 150, h - 66, 180, 46, 12)
    rgba(ctx, pal.BOARD_DARK, 0.9)
    ctx.fill_preserve()
    rgba(ctx, pal.TRIM)
    ctx.set_line_width(1.5)
    ctx.stroke()
    return s


def image_tasks():
    t = [("zhangAi_1_1.png", barricade_front, ())]
    for i in range(5):
        t.append(("zhangAi_1_%d.png" % (i + 2), barricade, (i,)))
    t += [("huichen.png", dust_layer, ()), ("will_dead_blood.png", low_hp_overlay, ()),
          ("kaichang.png", intro_banner, ()), ("beijing.png", lobby_background, ()),
          ("bg.png", loading_background, ())]
    return t


def jpeg_tasks():
    t = [("changjing_%d.jpg" % i, chapter_background, (i,)) for i in range(5)]
    t.append(("overscene.jpg", closing_background, ()))
    return t
