"""The four weapons (knife, pistol, grenade launcher, rocket launcher) at every grade.

One drawing per weapon, centred on the origin, about 100 units long, muzzle towards `facing`;
the grade changes the finish (steel, blued, camouflage, chrome, gold, dark crimson), so that an
upgrade shows. Image names are fixed here and used by the weapon grade table."""

import math

import cairo

from . import palette as pal
from .prim import canvas, ellipse, polygon, rgba, rounded_rect, shade, star

GRADES = 6
WEAPON_NAMES = ("knife", "pistol", "grenade", "rocket")
FINISH = [
    # metal, furniture (grip/stock), trim
    ((0.62, 0.64, 0.66), (0.45, 0.30, 0.18), (0.35, 0.35, 0.37)),
    ((0.30, 0.34, 0.42), (0.22, 0.22, 0.24), (0.55, 0.58, 0.62)),
    ((0.42, 0.48, 0.30), (0.30, 0.26, 0.16), (0.62, 0.56, 0.35)),
    ((0.85, 0.88, 0.92), (0.15, 0.15, 0.18), (0.35, 0.65, 0.95)),
    ((0.95, 0.75, 0.25), (0.35, 0.12, 0.10), (1.0, 0.95, 0.70)),
    ((0.55, 0.10, 0.14), (0.10, 0.08, 0.10), (1.0, 0.55, 0.15)),
]
# In-hand image size and the grip (anchor) the game holds it by, as fractions, y up.
HAND = {1: ((40, 20), (0.93, 0.55)), 2: ((60, 26), (0.86, 0.65)), 3: ((78, 26), (0.7, 0.469))}


def button_name(w):
    return "weapon_%s_btn.png" % WEAPON_NAMES[w]


def choice_name(w):
    return "weapon_%s_btn_on.png" % WEAPON_NAMES[w]


def hand_name(w, g):
    return "weapon_%s_hand_%d.png" % (WEAPON_NAMES[w], g)


def picture_name(w, g):
    return "weapon_%s_%d.png" % (WEAPON_NAMES[w], g)


def paint_weapon(ctx, w, grade, facing=-1):
    metal, wood, trim = FINISH[(grade - 1) % GRADES]
    ctx.save()
    ctx.scale(-facing, 1)  # drawn muzzle-right, mirrored for facing left
    [_knife, _pistol, _grenade, _rocket][w](ctx, metal, wood, trim, grade)
    ctx.restore()


def _knife(ctx, metal, wood, trim, grade):
    polygon(ctx, [(-10, -5), (38, -7), (50, -2), (42, 4), (-10, 5)])
    shade(ctx, pal.lighter(metal, 0.2), outline=2, spread=0.45)
    ctx.move_to(-6, -1)
    ctx.line_to(40, -3)
    rgba(ctx, pal.WHITE, 0.6)
    ctx.set_line_width(1.5)
    ctx.stroke()
    rounded_rect(ctx, -16, -10, 7, 20, 2)
    shade(ctx, trim, outline=1.5)
    rounded_rect(ctx, -48, -6, 33, 12, 5)
    shade(ctx, wood, outline=2, spread=0.3)
    for x in (-40, -32, -24):
        ctx.move_to(x, -5)
        ctx.line_to(x, 5)
    rgba(ctx, pal.darker(wood, 0.5), 0.8)
    ctx.set_line_width(1.2)
    ctx.stroke()
    if grade >= 4:
        ctx.move_to(2, 5)
        for i in range(6):
            ctx.line_to(6 + i * 6, 8 if i % 2 == 0 else 4.5)
        rgba(ctx, pal.OUTLINE)
        ctx.set_line_width(1.4)
        ctx.stroke()


def _pistol(ctx, metal, wood, trim, grade):
    # slide and barrel to the right, grip down at the left
    polygon(ctx, [(-24, 2), (-10, 2), (-4, 30), (-22, 32)])
    shade(ctx, wood, outline=2, spread=0.3)
    rounded_rect(ctx, -30, -12, 72 if grade >= 3 else 64, 16, 3)
    shade(ctx, metal, outline=2, spread=0.4)
    for x in range(-24, -6, 4):
        ctx.move_to(x, -10)
        ctx.line_to(x, 0)
    rgba(ctx, pal.darker(metal, 0.5), 0.7)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.arc(-6, 8, 7, 0, 3.14)
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    rounded_rect(ctx, -28, -15, 6, 4, 1)
    rounded_rect(ctx, 30, -15, 4, 4, 1)
    shade(ctx, trim, outline=1)
    if grade >= 5:
        rounded_rect(ctx, -8, -22, 26, 8, 3)
        shade(ctx, trim, outline=1.5)


def _grenade(ctx, metal, wood, trim, grade):
    polygon(ctx, [(-50, -4), (-26, -8), (-26, 10), (-48, 16)])
    shade(ctx, wood, outline=2, spread=0.3)
    rounded_rect(ctx, -28, -14, 44, 26, 6)
    shade(ctx, metal, outline=2, spread=0.4)
    ellipse(ctx, -6, -1, 11, 11)
    shade(ctx, pal.darker(metal, 0.2), outline=1.5)
    for k in range(6):
        a = k * math.pi / 3
        ellipse(ctx, -6 + 6 * math.cos(a), -1 + 6 * math.sin(a), 2.4, 2.4)
        rgba(ctx, pal.OUTLINE)
        ctx.fill()
    rounded_rect(ctx, 14, -10, 38, 16, 4)
    shade(ctx, pal.darker(metal, 0.15), outline=2, spread=0.4)
    rounded_rect(ctx, 46, -12, 8, 20, 2)
    shade(ctx, trim, outline=1.5)
    polygon(ctx, [(-14, 12), (-4, 12), (-8, 26), (-18, 26)])
    shade(ctx, wood, outline=1.8)


def _rocket(ctx, metal, wood, trim, grade):
    rounded_rect(ctx, -56, -11, 112, 20, 6)
    shade(ctx, metal, outline=2, spread=0.35)
    for x in (-40, 30):
        ctx.rectangle(x, -12, 6, 22)
        shade(ctx, trim, outline=1.4)
    polygon(ctx, [(52, -14), (62, -16), (62, 14), (52, 12)])
    shade(ctx, pal.darker(metal, 0.3), outline=2)
    polygon(ctx, [(-56, -13), (-64, -16), (-64, 14), (-56, 11)])
    shade(ctx, pal.darker(metal, 0.3), outline=2)
    polygon(ctx, [(-6, 8), (4, 8), (0, 24), (-10, 24)])
    shade(ctx, wood, outline=1.8)
    rounded_rect(ctx, -14, -22, 22, 10, 3)
    shade(ctx, pal.darker(trim, 0.2), outline=1.6)
    ellipse(ctx, 8, -17, 3, 3)
    rgba(ctx, (0.9, 0.2, 0.1) if grade < 4 else (0.3, 0.9, 1.0))
    ctx.fill()


def hand_image(w, grade):
    (iw, ih), (ax, ay) = HAND[w]
    s, ctx = canvas(iw, ih)
    ctx.translate(iw / 2, ih / 2)
    scale = iw / 130.0 if w == 3 else iw / 100.0
    ctx.scale(scale, scale)
    paint_weapon(ctx, w, grade, facing=-1)
    return s


def picture(w, grade):
    """Weapon screen and upgrade dialog picture, with a star per grade. 84 wide: the weapon
    screen centres it 44 points into a frame, the dialog 150 points apart from the next one."""
    iw, ih = 84, 66
    s, ctx = canvas(iw, ih)
    g = cairo.RadialGradient(iw / 2, ih / 2 - 6, 4, iw / 2, ih / 2 - 6, 44)
    metal = FINISH[(grade - 1) % GRADES][2]
    g.add_color_stop_rgba(0, *metal, 0.45)
    g.add_color_stop_rgba(1, *metal, 0)
    ctx.set_source(g)
    ctx.rectangle(0, 0, iw, ih)
    ctx.fill()
    ctx.save()
    ctx.translate(iw / 2, ih / 2 - 6)
    k = 0.58 if w == 3 else 0.72
    ctx.scale(k, k)
    ctx.rotate(-0.15)
    paint_weapon(ctx, w, grade, facing=1)
    ctx.restore()
    for i in range(grade):
        star(ctx, iw / 2 - (grade - 1) * 5.5 + i * 11, ih - 7, 5, 2.2, 5)
        shade(ctx, pal.GOLD, outline=1)
    return s


def image_tasks():
    t = []
    for w in (1, 2, 3):
        for g in range(1, GRADES + 1):
            t.append((hand_name(w, g), hand_image, (w, g)))
    for w in range(4):
        for g in range(1, GRADES + 1):
            t.append((picture_name(w, g), picture, (w, g)))
    return t
