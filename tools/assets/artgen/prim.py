"""Drawing primitives shared by every group: shaded shapes with outlines, limbs, text."""

import math

import cairo

from . import palette as pal

LATIN_FONT = "DejaVu Sans"
JAPANESE_FONT = "Droid Sans Fallback"


def canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(math.ceil(w)), int(math.ceil(h)))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def rgba(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], a)


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def lit_gradient(ctx, colour, alpha=1.0, spread=0.35):
    """A fill lit from the top left across the current path's extents."""
    x0, y0, x1, y1 = ctx.fill_extents()
    g = cairo.LinearGradient(x0, y0, x1, y1)
    hi = pal.lighter(colour, spread)
    lo = pal.darker(colour, spread)
    g.add_color_stop_rgba(0.0, hi[0], hi[1], hi[2], alpha)
    g.add_color_stop_rgba(0.5, colour[0], colour[1], colour[2], alpha)
    g.add_color_stop_rgba(1.0, lo[0], lo[1], lo[2], alpha)
    return g


def shade(ctx, colour, outline=1.5, alpha=1.0, spread=0.35, outline_colour=pal.OUTLINE):
    """Fills the current path lit from the top left, then outlines it."""
    ctx.set_source(lit_gradient(ctx, colour, alpha, spread))
    if outline > 0:
        ctx.fill_preserve()
        rgba(ctx, outline_colour, alpha)
        ctx.set_line_width(outline)
        ctx.stroke()
    else:
        ctx.fill()


def limb(ctx, p0, p1, width, colour, outline=1.5, p_mid=None):
    """A rounded limb from p0 to p1 (optionally through p_mid), outlined, with a highlight."""
    pts = [p0, p_mid, p1] if p_mid else [p0, p1]

    def path():
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)

    path()
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(width + 2 * outline)
    ctx.stroke()
    path()
    rgba(ctx, colour)
    ctx.set_line_width(width)
    ctx.stroke()
    ctx.save()
    ctx.translate(-width * 0.18, -width * 0.18)
    path()
    rgba(ctx, pal.lighter(colour, 0.3), 0.7)
    ctx.set_line_width(width * 0.35)
    ctx.stroke()
    ctx.restore()


def glow(ctx, cx, cy, r, colour, alpha=1.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, colour[0], colour[1], colour[2], alpha)
    g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
    ctx.set_source(g)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def star(ctx, cx, cy, r_out, r_in, points, rotation=0.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / points - math.pi / 2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def _is_cjk(ch):
    o = ord(ch)
    return (0x3000 <= o <= 0x30FF or 0x3400 <= o <= 0x9FFF or 0xAC00 <= o <= 0xD7AF
            or 0xFF00 <= o <= 0xFFEF)


def runs(s, lang):
    """Splits s into (font, text) runs: the fallback font lacks Latin digits and punctuation."""
    if lang != "ja":
        return [(LATIN_FONT, s)]
    out = []
    for ch in s.replace("\uff01", "!"):
        font = JAPANESE_FONT if _is_cjk(ch) else LATIN_FONT
        if out and out[-1][0] == font:
            out[-1] = (font, out[-1][1] + ch)
        else:
            out.append((font, ch))
    return out


def _select(ctx, font, size, bold):
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text_extent(ctx, s, size, lang="en", bold=True):
    """(advance, top, height) of s set in the fonts its runs need."""
    advance, top, bottom = 0.0, 0.0, 0.0
    for font, part in runs(s, lang):
        _select(ctx, font, size, bold)
        e = ctx.text_extents(part)
        advance += e.x_advance
        if part.strip():
            top = min(top, e.y_bearing)
            bottom = max(bottom, e.y_bearing + e.height)
    return advance, top, bottom - top


def text(ctx, s, cx, cy, size, lang="en", fill=pal.TEXT_LIGHT, outline=pal.OUTLINE,
         outline_width=None, max_width=None, bold=True, align="center"):
    """Draws s centred on (cx, cy) (or left-aligned at cx), shrinking it to fit max_width."""
    advance, top, height = text_extent(ctx, s, size, lang, bold)
    if max_width and advance > max_width:
        size = size * max_width / advance
        advance, top, height = text_extent(ctx, s, size, lang, bold)
    x = cx - advance / 2 if align == "center" else cx
    y = cy - (top + height / 2)
    ctx.new_path()
    for font, part in runs(s, lang):
        _select(ctx, font, size, bold)
        ctx.move_to(x, y)
        ctx.text_path(part)
        x += ctx.text_extents(part).x_advance
    if outline is not None:
        rgba(ctx, outline)
        ctx.set_line_width(outline_width if outline_width is not None else max(2.0, size * 0.16))
        ctx.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        rgba(ctx, fill)
    ctx.fill()
    return size


def text_gradient(y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    return g


def scratch(ctx, rnd, x, y, w, h, count, colour, alpha=0.25, width=1.0):
    """Wear marks: short random strokes inside a box."""
    rgba(ctx, colour, alpha)
    ctx.set_line_width(width)
    for _ in range(count):
        px, py = x + rnd.random() * w, y + rnd.random() * h
        a = rnd.random() * math.pi
        ln = 2 + rnd.random() * 6
        ctx.move_to(px, py)
        ctx.line_to(px + math.cos(a) * ln, py + math.sin(a) * ln)
        ctx.stroke()


def blob(ctx, rnd, cx, cy, r, lumps=9, wobble=0.35):
    """An irregular closed blob (splats, chunks, smoke puffs)."""
    pts = []
    for i in range(lumps):
        a = 2 * math.pi * i / lumps
        rr = r * (1 - wobble / 2 + rnd.random() * wobble)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    n = len(pts)
    ctx.move_to((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2)
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        ctx.curve_to(p[0], p[1], p[0], p[1], (p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    ctx.close_path()
