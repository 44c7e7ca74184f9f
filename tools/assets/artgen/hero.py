"""The hero behind the barricade, facing left towards the roads, and his knife swings.

The idle picture is centred on the hero's point; the guns are separate pictures held at the
gun pivot, 28 points right of and 22 above that centre, so the body leaves his right shoulder
free there."""

import math

from . import palette as pal
from . import weapons
from .prim import canvas, ellipse, limb, polygon, rgba, rounded_rect, shade

W, H = 72, 90
SKIN = (0.93, 0.74, 0.58)
VEST = (0.30, 0.38, 0.24)
SHIRT = (0.55, 0.50, 0.38)
PANTS = (0.25, 0.28, 0.30)
HELMET = (0.36, 0.42, 0.28)


def body(ctx, ox, oy, bob=0.0, lean=0.0, arm=None):
    """Draws the hero with his hips at (ox, oy); arm(ctx, shoulder) draws the front arm."""
    hip = (ox, oy + bob * 0.3)
    shoulder = (ox + 4 + lean, oy - 26 + bob)
    # legs, the back one darker
    limb(ctx, (hip[0] + 3, hip[1]), (hip[0] + 9, hip[1] + 36), 9, pal.darker(PANTS, 0.25),
         p_mid=(hip[0] + 10, hip[1] + 18))
    limb(ctx, (hip[0] - 3, hip[1]), (hip[0] - 8, hip[1] + 36), 10, PANTS,
         p_mid=(hip[0] - 2, hip[1] + 18))
    for fx in (hip[0] + 9, hip[0] - 8):
        rounded_rect(ctx, fx - 8, hip[1] + 33, 14, 6, 2)
        shade(ctx, (0.18, 0.15, 0.12), outline=1.5)
    # back arm (left), reaching to the gun's fore-grip
    limb(ctx, (shoulder[0] - 8, shoulder[1] + 4), (shoulder[0] - 20, shoulder[1] + 14), 7,
         pal.darker(SHIRT, 0.2), p_mid=(shoulder[0] - 12, shoulder[1] + 14))
    # torso and vest
    polygon(ctx, [(hip[0] - 11, hip[1] + 2), (hip[0] + 11, hip[1] + 2),
                  (shoulder[0] + 12, shoulder[1]), (shoulder[0] - 13, shoulder[1] + 1)])
    shade(ctx, VEST, outline=1.8, spread=0.35)
    for i in range(3):
        rounded_rect(ctx, hip[0] - 9 + i * 7, hip[1] - 14, 6, 8, 1.5)
        shade(ctx, pal.darker(VEST, 0.2), outline=1)
    ctx.rectangle(hip[0] - 11, hip[1] - 2, 22, 4)
    shade(ctx, (0.20, 0.16, 0.10), outline=1.2)
    # head, looking left, under a helmet
    hx, hy = shoulder[0] - 3, shoulder[1] - 11
    ellipse(ctx, hx, hy, 9, 10)
    shade(ctx, SKIN, outline=1.8, spread=0.3)
    ellipse(ctx, hx - 5, hy + 1, 1.6, 1.8)
    rgba(ctx, pal.OUTLINE)
    ctx.fill()
    ctx.move_to(hx - 8, hy + 6)
    ctx.line_to(hx - 3, hy + 6)
    rgba(ctx, pal.darker(SKIN, 0.5))
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(hx, hy - 3, 11, math.pi, 0)
    ctx.line_to(hx + 12, hy - 1)
    ctx.line_to(hx - 13, hy - 1)
    ctx.close_path()
    shade(ctx, HELMET, outline=1.8, spread=0.4)
    ctx.rectangle(hx - 9, hy - 7, 18, 3)
    rgba(ctx, pal.darker(HELMET, 0.35))
    ctx.fill()
    if arm:
        arm(ctx, shoulder)
    else:
        limb(ctx, (shoulder[0] + 8, shoulder[1] + 3), (shoulder[0] + 16, shoulder[1] + 3), 8,
             SHIRT, p_mid=(shoulder[0] + 16, shoulder[1] + 14))


def idle(i):
    s, ctx = canvas(W, H)
    bob = [0, 0.8, 1.5, 0.8, 0][i - 1]
    body(ctx, 38, 48, bob=bob)
    return s


# The knife pictures replace the idle one and are centred on their own points, 22 and 13
# points right of it and 13 and 1 above; so that the hero does not jump when he draws the
# knife, each frame puts his hips where the idle picture has them.
KNIFE_FRAMES = {True: ((170, 172), (64.4, 102.2)), False: ((150, 172), (64.0, 88.0))}


def knife_swing(upper, i, n):
    """Upper swings go from over the head down across to the left, lower ones sweep from low
    behind him up across the front."""
    (w, h), hip = KNIFE_FRAMES[upper]
    s, ctx = canvas(w, h)
    t = (i - 1) / max(1, n - 1)
    angle = -1.2 - 2.3 * t if upper else 0.9 + 2.8 * t

    def arm(ctx, sh):
        ex = sh[0] + 16 * math.cos(angle)
        ey = sh[1] + 16 * math.sin(angle)
        hand = (ex + 12 * math.cos(angle - 0.3), ey + 12 * math.sin(angle - 0.3))
        if 0.15 < t < 0.9:
            ctx.new_path()
            if upper:
                ctx.arc(sh[0], sh[1], 52, angle, angle + 1.0)
            else:
                ctx.arc(sh[0], sh[1], 52, angle - 1.0, angle)
            rgba(ctx, pal.WHITE, 0.5)
            ctx.set_line_width(5)
            ctx.stroke()
        limb(ctx, (sh[0] + 6, sh[1] + 3), hand, 8, SHIRT, p_mid=(ex, ey))
        ctx.save()
        ctx.translate(*hand)
        ctx.rotate(angle)
        ctx.scale(0.55, 0.55)
        ctx.translate(32, 0)  # the grip in the fist, the blade outwards
        weapons.paint_weapon(ctx, 0, 1, facing=-1)
        ctx.restore()

    body(ctx, hip[0], hip[1], lean=-4 * math.sin(t * math.pi), arm=arm)
    return s


def shadow():
    s, ctx = canvas(70, 18)
    ellipse(ctx, 35, 9, 33, 8)
    rgba(ctx, pal.SHADOW, 0.8)
    ctx.fill()
    return s


def image_tasks():
    t = [("zj-sqst000%d.png" % i, idle, (i,)) for i in range(1, 6)]
    t += [("daoshang000%d.png" % i, knife_swing, (True, i, 6)) for i in range(1, 7)]
    t += [("daoxia000%d.png" % i, knife_swing, (False, i, 7)) for i in range(1, 8)]
    t.append(("yingzi.png", shadow, ()))
    return t
