"""The game scene's heads-up pieces: digit glyphs, bars, the weapon bar and its buttons.

Digit labels stand on their position with their first glyph's lower-left corner.

The weapon bar's items sit at x = 12, 0.2 w + 13, 0.5 w − 8 and 0.7 w − 10 with their cooldown
overlays 5–7 points in and 6 up, so the buttons are 46 square, the overlay 36 and the bar 250."""

import math

import cairo

from . import palette as pal
from . import weapons
from . import widgets as wd
from .prim import canvas, ellipse, polygon, rgba, rounded_rect, shade, text, text_gradient

BAR_W, BAR_H = 250, 62
BUTTON = 46
COOLDOWN = 36

# Digit styles: (width, height, font size, top colour, bottom colour)
DIGITS = {
    "bullet_%s": (18, 20, 15, pal.TEXT_LIGHT, (0.75, 0.75, 0.70)),
    "gold_%s": (13, 18, 16, pal.lighter(pal.GOLD, 0.4), pal.GOLD_DARK),
    "j%s": (11, 14, 13, pal.TEXT_LIGHT, (0.95, 0.65, 0.30)),
    "w%s": (26, 34, 32, pal.lighter(pal.GOLD, 0.5), pal.FIRE_OUTER),
    "z%s": (16, 22, 20, pal.lighter(pal.GOLD, 0.5), pal.GOLD_DARK),
}
EXTRA_GLYPHS = (("l.png", "L", "z%s"), ("v.png", "V", "z%s"), ("gang.png", "-", "z%s"),
                ("qian.png", "$", "z%s"), ("wgang.png", "-", "w%s", 14))


def glyph(style, ch, width=None):
    w, h, size, top, bottom = DIGITS[style]
    w = width or w
    s, ctx = canvas(w, h)
    text(ctx, ch, w / 2, h / 2, size, fill=text_gradient(h * 0.15, h * 0.85, top, bottom),
         outline_width=max(2.0, size * 0.2))
    return s


def hero_panel():
    """Top-right panel, 160 × 90. From its lower left the game centres the HP bar at
    (0.5 w − 14, 0.5 h + 15), starts the gold digits at (0.33 w, 0.35 h) and hangs the pause
    button from (0.93 w, 0.94 h); the wells sit under those."""
    w, h = 160, 90
    s, ctx = canvas(w, h)
    pts = [(0, 0), (w, 0), (w, h - 6), (w - 10, h), (22, h), (4, h - 20)]
    polygon(ctx, [(x, y + 3) for x, y in pts])
    rgba(ctx, pal.SHADOW, 0.45)
    ctx.fill()
    polygon(ctx, pts)
    ctx.set_source(text_gradient(0, h, pal.BOARD, pal.BOARD_DARK))
    ctx.fill_preserve()
    rgba(ctx, pal.TRIM)
    ctx.set_line_width(2.5)
    ctx.stroke()
    hp_y = h - (0.5 * h + 15)
    rounded_rect(ctx, 14, hp_y - 9, 104, 18, 8)
    rgba(ctx, (0.05, 0.04, 0.05))
    ctx.fill_preserve()
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    wd.heart(ctx, 12, hp_y, 8)
    gold_top = h - 0.35 * h - DIGITS["gold_%s"][1]
    rounded_rect(ctx, 18, gold_top - 2, 92, DIGITS["gold_%s"][1] + 4, 10)
    rgba(ctx, (0.05, 0.04, 0.05), 0.75)
    ctx.fill()
    wd.coin(ctx, 32, gold_top + DIGITS["gold_%s"][1] / 2, 8)
    for x, y in ((8, 7), (w - 8, h - 12)):
        ellipse(ctx, x, y, 2.5, 2.5)
        shade(ctx, pal.RIVET, outline=1)
    return s


def hero_hp():
    w, h = 100, 13
    s, ctx = canvas(w, h)
    rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, 6)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, 1.0, 0.55, 0.45)
    g.add_color_stop_rgb(0.45, 0.85, 0.10, 0.10)
    g.add_color_stop_rgb(1, 0.45, 0.02, 0.04)
    ctx.set_source(g)
    ctx.fill()
    rounded_rect(ctx, 4, 2, w - 8, 3, 1.5)
    rgba(ctx, pal.WHITE, 0.4)
    ctx.fill()
    return s


def zombie_hp(back):
    w, h = 34, 6
    s, ctx = canvas(w, h)
    rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, 2.5)
    if back:
        rgba(ctx, (0.08, 0.06, 0.06), 0.9)
        ctx.fill_preserve()
        rgba(ctx, pal.OUTLINE)
        ctx.set_line_width(1)
        ctx.stroke()
    else:
        ctx.set_source(text_gradient(0, h, (0.75, 1.0, 0.35), (0.20, 0.55, 0.05)))
        ctx.fill()
    return s


def progress_bar():
    """Kill-percentage plate. The digits start at x = 77, 65 or 55 from its lower left (one,
    two or three of them, 9 points apart) and so all end near x = 86; the well holds each of
    them and the per-cent sign follows. The number is a share of the level, not a count, so the
    plate says "%" rather than naming kills."""
    w, h = 104, 26
    s, ctx = canvas(w, h)
    rounded_rect(ctx, 1, 1, w - 2, h - 3, 11)
    rgba(ctx, pal.BOARD_DARK, 0.9)
    ctx.fill_preserve()
    rgba(ctx, pal.TRIM)
    ctx.set_line_width(1.6)
    ctx.stroke()
    skull(ctx, 15, 12, 8)
    rounded_rect(ctx, 30, 4, 61, h - 10, 7)
    rgba(ctx, (0.05, 0.04, 0.05), 0.7)
    ctx.fill()
    text(ctx, "%", 96.5, 12.5, 10, fill=pal.TEXT_LIGHT, outline_width=2)
    return s


def skull(ctx, cx, cy, r):
    ellipse(ctx, cx, cy - r * 0.15, r, r * 0.9)
    rounded_rect(ctx, cx - r * 0.55, cy + r * 0.3, r * 1.1, r * 0.7, r * 0.2)
    shade(ctx, (0.92, 0.90, 0.82), outline=1.2, spread=0.2)
    for dx in (-0.4, 0.4):
        ellipse(ctx, cx + dx * r, cy - r * 0.1, r * 0.28, r * 0.3)
        rgba(ctx, pal.OUTLINE)
        ctx.fill()


def pause_button(state):
    d = 30
    s = wd.round_button(d, pal.BUTTON_ORANGE, state, _pause_glyph)
    return s


def _pause_glyph(ctx, cx, cy, size):
    for dx in (-0.22, 0.22):
        rounded_rect(ctx, cx + dx * size - size * 0.12, cy - size * 0.4, size * 0.24,
                     size * 0.8, 1.5)
        rgba(ctx, pal.TEXT_LIGHT)
        ctx.fill_preserve()
        rgba(ctx, pal.OUTLINE)
        ctx.set_line_width(1.2)
        ctx.stroke()


def weapon_bar():
    s, ctx = canvas(BAR_W, BAR_H)
    pts = [(0, 0), (BAR_W - 18, 0), (BAR_W, BAR_H * 0.5), (BAR_W - 14, BAR_H), (0, BAR_H)]
    polygon(ctx, pts)
    ctx.set_source(text_gradient(0, BAR_H, pal.BOARD, pal.BOARD_DARK))
    ctx.fill_preserve()
    rgba(ctx, pal.TRIM)
    ctx.set_line_width(2.5)
    ctx.stroke()
    # wells under the four items (y down: items span 8 .. 54)
    for x in (12, int(0.2 * BAR_W) + 13, int(0.5 * BAR_W) - 8, int(0.7 * BAR_W) - 10):
        rounded_rect(ctx, x - 2, BAR_H - 8 - BUTTON - 2, BUTTON + 4, BUTTON + 4, 10)
        rgba(ctx, (0.04, 0.04, 0.05), 0.8)
        ctx.fill()
    return s


def cooldown():
    s, ctx = canvas(COOLDOWN, COOLDOWN)
    rounded_rect(ctx, 0, 0, COOLDOWN, COOLDOWN, 8)
    rgba(ctx, (0.0, 0.0, 0.0), 0.6)
    ctx.fill()
    return s


def infinity_sign(width, height, scale, outline_width, gold_width):
    """A gold figure eight on a dark outline, centred, its 20 x 14 shape stretched by scale."""
    s, ctx = canvas(width, height)
    ctx.save()
    ctx.translate(width // 2, height // 2)
    ctx.scale(*scale)
    ctx.move_to(0, 0)
    ctx.curve_to(-4, -7, -10, -4, -9, 0)
    ctx.curve_to(-10, 4, -4, 7, 0, 0)
    ctx.curve_to(4, -7, 10, -4, 9, 0)
    ctx.curve_to(10, 4, 4, 7, 0, 0)
    ctx.restore()
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(outline_width)
    ctx.stroke_preserve()
    rgba(ctx, pal.GOLD)
    ctx.set_line_width(gold_width)
    ctx.stroke()
    return s


def unlimited():
    return infinity_sign(20, 14, (1, 1), 4, 2)


def weapon_button(weapon, chosen):
    """Weapon bar item: the in-hand ("choice") state glows gold."""
    s, ctx = canvas(BUTTON, BUTTON)
    rounded_rect(ctx, 1, 1, BUTTON - 2, BUTTON - 2, 9)
    if chosen:
        ctx.set_source(text_gradient(0, BUTTON, pal.lighter(pal.GOLD, 0.3), pal.BUTTON_ORANGE))
    else:
        ctx.set_source(text_gradient(0, BUTTON, pal.BOARD_INNER, pal.BOARD_DARK))
    ctx.fill_preserve()
    rgba(ctx, pal.WHITE if chosen else pal.TRIM_DARK)
    ctx.set_line_width(2.2 if chosen else 1.6)
    ctx.stroke()
    ctx.save()
    ctx.translate(BUTTON / 2, BUTTON / 2 - 2)
    ctx.scale(0.42, 0.42)
    weapons.paint_weapon(ctx, weapon, 1, facing=-1)
    ctx.restore()
    return s


def resist_mark(weapon):
    """Shown over a zombie that shrugs off this weapon: the weapon, struck through."""
    s, ctx = canvas(30, 30)
    ellipse(ctx, 15, 15, 13, 13)
    rgba(ctx, pal.BOARD_DARK, 0.85)
    ctx.fill()
    ctx.save()
    ctx.translate(15, 15)
    ctx.scale(0.3, 0.3)
    weapons.paint_weapon(ctx, weapon, 1, facing=-1)
    ctx.restore()
    ellipse(ctx, 15, 15, 12, 12)
    ctx.move_to(6.5, 23.5)
    ctx.line_to(23.5, 6.5)
    rgba(ctx, pal.BUTTON_RED)
    ctx.set_line_width(3)
    ctx.stroke()
    return s


def knife_range():
    """The area the first-use hint points at: a dashed sweep over the near road."""
    w, h = 150, 110
    s, ctx = canvas(w, h)
    ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 4)
    rgba(ctx, pal.BLOOD_LIGHT, 0.18)
    ctx.fill_preserve()
    ctx.set_dash([8, 6])
    rgba(ctx, pal.TEXT_LIGHT, 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.set_dash([])
    return s


def knife_hint(i):
    """A finger swiping across: four steps of one stroke."""
    w, h = 150, 120
    s, ctx = canvas(w, h)
    t = (i - 1) / 3.0
    x0, y0, x1, y1 = 20, 30, 120, 80
    ctx.move_to(x0, y0)
    ctx.line_to(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
    rgba(ctx, pal.WHITE, 0.85)
    ctx.set_line_width(5)
    ctx.stroke()
    fx, fy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
    # hand: palm and pointing finger
    rounded_rect(ctx, fx - 4, fy - 2, 9, 26, 4)
    shade(ctx, (0.98, 0.82, 0.66), outline=1.5)
    rounded_rect(ctx, fx - 8, fy + 16, 24, 24, 8)
    shade(ctx, (0.98, 0.82, 0.66), outline=1.5)
    ellipse(ctx, fx, fy, 10 - i, 10 - i)
    rgba(ctx, pal.WHITE, 0.35)
    ctx.fill()
    return s


def ammo_icon():
    s, ctx = canvas(22, 22)
    for dx in (-5, 0, 5):
        rounded_rect(ctx, 11 + dx - 2, 5, 4, 14, 2)
        shade(ctx, pal.GOLD, outline=1)
        ctx.rectangle(11 + dx - 2, 13, 4, 6)
        shade(ctx, (0.75, 0.45, 0.15), outline=1)
    return s


def power_icon():
    s, ctx = canvas(22, 22)
    polygon(ctx, [(13, 1), (4, 12), (10, 12), (8, 21), (18, 8), (12, 8)])
    shade(ctx, pal.GOLD, outline=1.4)
    return s


def infinity():
    return infinity_sign(34, 20, (1.6, 1.3), 5, 2.5)


def coin_frame(i):
    """Spinning coin, eight steps of a half turn with a glint."""
    s, ctx = canvas(28, 28)
    squash = math.cos(math.pi * (i - 1) / 8)
    wd.coin(ctx, 14, 14, 11, squash)
    if i in (1, 2):
        wd.sparkle(ctx, 20, 7, 5, 0.9)
    return s


def image_tasks():
    t = []
    for style in DIGITS:
        for d in range(10):
            t.append((style % d + ".png", glyph, (style, str(d))))
    for name, ch, style, *width in EXTRA_GLYPHS:
        t.append((name, glyph, (style, ch) + tuple(width)))
    t += [("hero_bottom.png", hero_panel, ()), ("hero_HP.png", hero_hp, ()),
          ("zombie_hp.png", zombie_hp, (False,)), ("zombie_hp_bottom.png", zombie_hp, (True,)),
          ("jindu.png", progress_bar, ()), ("Pause_1.png", pause_button, ("pressed",)),
          ("Pause_2.png", pause_button, ("normal",)), ("weapon_bottom.png", weapon_bar, ()),
          ("cd.png", cooldown, ()), ("UNlimit.png", unlimited, ()),
          ("dao.png", resist_mark, (0,)), ("qiang.png", resist_mark, (1,)),
          ("knife_range.png", knife_range, ()), ("zidan.png", ammo_icon, ()),
          ("weili.png", power_icon, ()), ("wuqiong.png", infinity, ())]
    for i in range(1, 5):
        t.append(("knife_used_%d.png" % i, knife_hint, (i,)))
    for i in range(1, 9):
        t.append(("jb0%d.png" % i, coin_frame, (i,)))
    for w in range(4):
        t.append((weapons.button_name(w), weapon_button, (w, False)))
        t.append((weapons.choice_name(w), weapon_button, (w, True)))
    return t
