"""Boards, buttons, icons: the interface's building blocks, in one look."""

import math
import random

import cairo

from . import palette as pal
from .prim import (canvas, ellipse, polygon, rgba, rounded_rect, scratch, shade, star, text,
                   text_gradient)


def state_colour(colour, state):
    if state == "pressed":
        return pal.darker(colour, 0.25)
    if state == "disabled":
        grey = sum(colour) / 3
        return pal.mix((grey, grey, grey), pal.BUTTON_GREY, 0.6)
    return colour


def board(ctx, x, y, w, h, seed=1, radius=14, trim=True, colour=pal.BOARD):
    """A slate board with a brass rim and rivets: every panel and dialog is one of these."""
    rnd = random.Random(seed)
    # drop shadow
    rounded_rect(ctx, x + 3, y + 4, w - 3, h - 4, radius)
    rgba(ctx, pal.SHADOW, 0.45)
    ctx.fill()
    rounded_rect(ctx, x + 1, y + 1, w - 5, h - 6, radius)
    if trim:
        shade(ctx, pal.TRIM, outline=2.0, spread=0.45)
        inset = 6
    else:
        inset = 0
    rounded_rect(ctx, x + 1 + inset, y + 1 + inset, w - 5 - 2 * inset, h - 6 - 2 * inset,
                 max(2, radius - inset))
    g = cairo.LinearGradient(x, y, x + w * 0.4, y + h)
    hi, lo = pal.lighter(colour, 0.15), pal.darker(colour, 0.3)
    g.add_color_stop_rgb(0, *hi)
    g.add_color_stop_rgb(1, *lo)
    ctx.set_source(g)
    ctx.fill_preserve()
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    # brushed texture
    rgba(ctx, pal.WHITE, 0.04)
    ctx.set_line_width(1)
    for i in range(int(h / 3)):
        yy = y + inset + 3 + i * 3 + rnd.random()
        if yy > y + h - inset - 8:
            break
        ctx.move_to(x + inset + 6, yy)
        ctx.line_to(x + w - inset - 10, yy)
        ctx.stroke()
    # wear: light scratches and a few dark scuffs, so the boards look used
    scratch(ctx, rnd, x + inset + 8, y + inset + 8, w - 2 * inset - 20, h - 2 * inset - 22,
            int(w * h / 900), pal.WHITE, alpha=0.07)
    scratch(ctx, rnd, x + inset + 8, y + inset + 8, w - 2 * inset - 20, h - 2 * inset - 22,
            int(w * h / 2500), pal.SHADOW, alpha=0.25, width=1.5)
    if trim:
        for cx, cy in ((x + 9, y + 9), (x + w - 13, y + 9), (x + 9, y + h - 14),
                       (x + w - 13, y + h - 14)):
            ellipse(ctx, cx, cy, 3, 3)
            shade(ctx, pal.RIVET, outline=1.0)


def inner_panel(ctx, x, y, w, h, radius=8, alpha=0.35):
    rounded_rect(ctx, x, y, w, h, radius)
    rgba(ctx, pal.BOARD_DARK, alpha + 0.3)
    ctx.fill_preserve()
    rgba(ctx, pal.WHITE, 0.12)
    ctx.set_line_width(1)
    ctx.stroke()


def pill(ctx, x, y, w, h, colour, state="normal", radius=None):
    """A glossy button body. Pressed sits lower and darker; disabled is grey."""
    c = state_colour(colour, state)
    r = radius if radius is not None else h * 0.35
    dy = 1.5 if state == "pressed" else 0
    if state != "pressed":
        rounded_rect(ctx, x + 1, y + 3, w - 2, h - 3, r)
        rgba(ctx, pal.darker(c, 0.55))
        ctx.fill()
    rounded_rect(ctx, x + 1, y + 1 + dy, w - 2, h - 4, r)
    g = cairo.LinearGradient(x, y + dy, x, y + h - 3 + dy)
    g.add_color_stop_rgb(0, *pal.lighter(c, 0.35))
    g.add_color_stop_rgb(0.55, *c)
    g.add_color_stop_rgb(1, *pal.darker(c, 0.25))
    ctx.set_source(g)
    ctx.fill_preserve()
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(1.6)
    ctx.stroke()
    # gloss on the upper left
    rounded_rect(ctx, x + 5, y + 3 + dy, w * 0.6, (h - 4) * 0.32, r * 0.6)
    rgba(ctx, pal.WHITE, 0.28 if state != "disabled" else 0.12)
    ctx.fill()
    return dy


def caption_button(w, h, label, lang, colour, state, size=None, icon=None):
    s, ctx = canvas(w, h)
    dy = pill(ctx, 0, 0, w, h, colour, state)
    fill = pal.TEXT_LIGHT if state != "disabled" else (0.78, 0.78, 0.78)
    left = 8
    if icon:
        icon(ctx, h * 0.5 + 2, h / 2 - 1 + dy, h * 0.32)
        left = h * 0.8
    text(ctx, label, (left + w - 8) / 2, h / 2 - 1 + dy, size or h * 0.42, lang, fill=fill,
         max_width=w - left - 10)
    return s


def round_button(d, colour, state, glyph):
    s, ctx = canvas(d, d)
    c = state_colour(colour, state)
    dy = 1.5 if state == "pressed" else 0
    ellipse(ctx, d / 2, d / 2 + 1.5, d / 2 - 1.5, d / 2 - 1.5)
    rgba(ctx, pal.darker(c, 0.55))
    ctx.fill()
    ellipse(ctx, d / 2, d / 2 - 0.5 + dy, d / 2 - 1.5, d / 2 - 2)
    shade(ctx, c, outline=1.6, spread=0.4)
    ellipse(ctx, d * 0.42, d * 0.3 + dy, d * 0.26, d * 0.13)
    rgba(ctx, pal.WHITE, 0.3)
    ctx.fill()
    glyph(ctx, d / 2, d / 2 - 0.5 + dy, d * 0.5)
    return s


def glyph_cross(ctx, cx, cy, size):
    r = size * 0.42
    for a, b in (((-r, -r), (r, r)), ((r, -r), (-r, r))):
        ctx.move_to(cx + a[0], cy + a[1])
        ctx.line_to(cx + b[0], cy + b[1])
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(size * 0.36)
    ctx.stroke_preserve()
    rgba(ctx, pal.TEXT_LIGHT)
    ctx.set_line_width(size * 0.2)
    ctx.stroke()


def glyph_plus(ctx, cx, cy, size):
    r = size * 0.48
    ctx.move_to(cx - r, cy)
    ctx.line_to(cx + r, cy)
    ctx.move_to(cx, cy - r)
    ctx.line_to(cx, cy + r)
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(size * 0.38)
    ctx.stroke_preserve()
    rgba(ctx, pal.TEXT_LIGHT)
    ctx.set_line_width(size * 0.22)
    ctx.stroke()


def heart_path(ctx, cx, cy, r):
    ctx.move_to(cx, cy + r * 0.95)
    ctx.curve_to(cx - r * 1.5, cy - r * 0.1, cx - r * 0.9, cy - r * 1.25, cx, cy - r * 0.45)
    ctx.curve_to(cx + r * 0.9, cy - r * 1.25, cx + r * 1.5, cy - r * 0.1, cx, cy + r * 0.95)
    ctx.close_path()


def heart(ctx, cx, cy, r, colour=pal.HEART):
    heart_path(ctx, cx, cy, r)
    shade(ctx, colour, outline=max(1.0, r * 0.12), spread=0.45)
    ellipse(ctx, cx - r * 0.45, cy - r * 0.4, r * 0.22, r * 0.14)
    rgba(ctx, pal.WHITE, 0.7)
    ctx.fill()


def coin(ctx, cx, cy, r, squash=1.0):
    """A gold coin; squash < 1 turns it edge-on (for the spinning animation)."""
    rx = max(r * abs(squash), r * 0.08)
    ellipse(ctx, cx + r * 0.08, cy + r * 0.1, rx, r)
    rgba(ctx, pal.GOLD_DARK)
    ctx.fill()
    ellipse(ctx, cx, cy, rx, r)
    shade(ctx, pal.GOLD, outline=max(1.0, r * 0.12), spread=0.4)
    if abs(squash) > 0.3:
        ellipse(ctx, cx, cy, rx * 0.68, r * 0.68)
        rgba(ctx, pal.GOLD_DARK, 0.8)
        ctx.set_line_width(max(1.0, r * 0.1))
        ctx.stroke()
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(abs(squash), 1)
        star(ctx, 0, 0, r * 0.42, r * 0.18, 5)
        rgba(ctx, pal.lighter(pal.GOLD, 0.5))
        ctx.fill()
        ctx.restore()
    ellipse(ctx, cx - rx * 0.4, cy - r * 0.45, rx * 0.25, r * 0.15)
    rgba(ctx, pal.WHITE, 0.8)
    ctx.fill()


def sparkle(ctx, cx, cy, r, alpha=1.0):
    star(ctx, cx, cy, r, r * 0.22, 4)
    rgba(ctx, pal.WHITE, alpha)
    ctx.fill()


def padlock(ctx, cx, cy, s):
    ctx.arc(cx, cy - s * 0.25, s * 0.32, math.pi, 0)
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(s * 0.2)
    ctx.stroke_preserve()
    rgba(ctx, (0.75, 0.75, 0.78))
    ctx.set_line_width(s * 0.1)
    ctx.stroke()
    rounded_rect(ctx, cx - s * 0.5, cy - s * 0.25, s, s * 0.75, s * 0.12)
    shade(ctx, pal.GOLD, outline=1.5)
    ellipse(ctx, cx, cy + s * 0.05, s * 0.09, s * 0.09)
    rgba(ctx, pal.OUTLINE)
    ctx.fill()
    ctx.rectangle(cx - s * 0.04, cy + s * 0.05, s * 0.08, s * 0.2)
    ctx.fill()


def title_plate(w, h, label, lang, colour=pal.BUTTON_RED):
    s, ctx = canvas(w, h)
    pts = [(6, 2), (w - 6, 2), (w - 1, h / 2), (w - 6, h - 3), (6, h - 3), (1, h / 2)]
    polygon(ctx, [(x + 1, y + 2) for x, y in pts])
    rgba(ctx, pal.SHADOW, 0.5)
    ctx.fill()
    polygon(ctx, pts)
    shade(ctx, colour, outline=1.8, spread=0.35)
    polygon(ctx, [(10, 5), (w - 10, 5), (w - 6, h / 2), (w - 10, h - 6), (10, h - 6), (6, h / 2)])
    rgba(ctx, pal.TRIM, 0.9)
    ctx.set_line_width(1.2)
    ctx.stroke()
    text(ctx, label, w / 2, h / 2 - 1, h * 0.5, lang,
         fill=text_gradient(0, h, pal.TEXT_LIGHT, pal.GOLD), max_width=w - 26)
    return s


def banner_text(w, h, label, lang, top=pal.GOLD, bottom=pal.FIRE_OUTER, size=None):
    """Big outlined lettering on a torn dark ribbon (wave, victory and death banners)."""
    s, ctx = canvas(w, h)
    rnd = random.Random(len(label) * 7 + w)
    pts = []
    for i in range(13):
        pts.append((8 + (w - 16) * i / 12, h * 0.18 + rnd.uniform(-3, 3)))
    for i in range(13):
        pts.append((w - 8 - (w - 16) * i / 12, h * 0.82 + rnd.uniform(-3, 3)))
    polygon(ctx, pts)
    rgba(ctx, pal.SHADOW, 0.72)
    ctx.fill()
    polygon(ctx, pts)
    rgba(ctx, top, 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()
    text(ctx, label, w / 2, h / 2, size or h * 0.48, lang,
         fill=text_gradient(h * 0.25, h * 0.75, pal.lighter(top, 0.4), bottom),
         outline_width=4, max_width=w - 40)
    return s
