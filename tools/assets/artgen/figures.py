"""Zombie bodies: a humanoid, a four-legged runner, a flyer, a stilt-walker and a bloated blob.

Every kind is laid out from its hit areas, given as fractions of the frame measured from the
lower-left corner (y up): the head is drawn over the head area, the torso over the body area,
the feet on the frame's bottom edge. So the game's hit tests fall on what the player sees.
Figures face right, the way the zombies walk."""

import math
import random

import cairo

from . import palette as pal
from .prim import blob, ellipse, limb, polygon, rgba, rounded_rect, shade


class Frame:
    """Maps fractions (y up) to canvas points (y down)."""

    def __init__(self, w, h):
        self.w, self.h = w, h

    def p(self, fx, fy):
        return fx * self.w, self.h - fy * self.h


def rotate_about(pt, centre, angle):
    dx, dy = pt[0] - centre[0], pt[1] - centre[1]
    c, s = math.cos(angle), math.sin(angle)
    return centre[0] + dx * c - dy * s, centre[1] + dx * s + dy * c


def arm_path(shoulder, angle, length, bend=0.5):
    """Upper arm and forearm from the shoulder; angle 0 points forward, positive up."""
    ex = shoulder[0] + math.cos(angle) * length * 0.5
    ey = shoulder[1] - math.sin(angle) * length * 0.5
    fa = angle - bend
    hx = ex + math.cos(fa) * length * 0.5
    hy = ey - math.sin(fa) * length * 0.5
    return (ex, ey), (hx, hy)


def claw(ctx, hand, size, colour, angle):
    ellipse(ctx, hand[0], hand[1], size, size * 0.85)
    shade(ctx, colour, outline=1.3)
    for k in (-1, 0, 1):
        a = -angle + k * 0.45
        x0 = hand[0] + math.cos(a) * size * 0.7
        y0 = hand[1] + math.sin(a) * size * 0.7
        ctx.move_to(x0, y0)
        ctx.line_to(x0 + math.cos(a) * size * 0.9, y0 + math.sin(a) * size * 0.9)
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(max(1.0, size * 0.35))
    ctx.stroke()


def zombie_head(ctx, centre, rx, ry, skin, look, mouth=0.3, tilt=0.0, eye=pal.EYE):
    cx, cy = centre
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-tilt)
    ellipse(ctx, 0, 0, rx, ry)
    shade(ctx, skin, outline=max(1.2, rx * 0.16), spread=0.35)
    # ear on the far side of the face, a brow, the far eye, then the near eye glowing
    ellipse(ctx, -rx * 0.35, ry * 0.02, rx * 0.18, ry * 0.22)
    shade(ctx, pal.darker(skin, 0.15), outline=max(0.8, rx * 0.1))
    ex, ey = rx * 0.42, -ry * 0.18
    ellipse(ctx, ex + rx * 0.42, ey + ry * 0.02, rx * 0.09, ry * 0.12)
    rgba(ctx, pal.darker(skin, 0.6))
    ctx.fill()
    ctx.move_to(ex - rx * 0.3, ey - ry * 0.32)
    ctx.line_to(ex + rx * 0.5, ey - ry * 0.18)
    rgba(ctx, pal.darker(skin, 0.55))
    ctx.set_line_width(max(1.0, ry * 0.12))
    ctx.stroke()
    ellipse(ctx, ex, ey, rx * 0.26, ry * 0.2)
    rgba(ctx, pal.darker(skin, 0.6))
    ctx.fill()
    ellipse(ctx, ex + rx * 0.05, ey, rx * 0.12, ry * 0.1)
    rgba(ctx, eye)
    ctx.fill()
    # jaw
    mh = ry * (0.12 + 0.45 * mouth)
    rounded_rect(ctx, rx * 0.05, ry * 0.3, rx * 0.85, mh, min(mh, rx * 0.2) * 0.5)
    rgba(ctx, (0.25, 0.02, 0.04))
    ctx.fill()
    rgba(ctx, (0.95, 0.92, 0.78))
    for k in range(3):
        ctx.rectangle(rx * (0.15 + 0.25 * k), ry * 0.3, rx * 0.12, ry * 0.12)
    ctx.fill()
    # a scar and stitches
    ctx.move_to(-rx * 0.5, -ry * 0.55)
    ctx.line_to(-rx * 0.1, -ry * 0.2)
    rgba(ctx, pal.darker(skin, 0.45), 0.8)
    ctx.set_line_width(max(0.8, rx * 0.08))
    ctx.stroke()
    head_wear(ctx, look, rx, ry)
    ctx.restore()


def head_wear(ctx, look, rx, ry):
    kind = look.get("wear")
    if kind == "hair":
        ctx.move_to(rx * 0.3, -ry * 0.9)
        ctx.curve_to(-rx * 0.6, -ry * 1.25, -rx * 1.4, -ry * 0.2, -rx * 1.3, ry * 1.6)
        ctx.line_to(-rx * 0.6, ry * 0.6)
        ctx.curve_to(-rx * 0.8, -ry * 0.2, -rx * 0.1, -ry * 0.6, rx * 0.6, -ry * 0.55)
        ctx.close_path()
        shade(ctx, look.get("hair", (0.18, 0.12, 0.10)), outline=1.2)
    elif kind in ("helmet", "hardhat"):
        colour = (0.38, 0.44, 0.28) if kind == "helmet" else (0.95, 0.78, 0.15)
        ctx.new_path()
        ctx.arc(0, -ry * 0.15, rx * 1.08, math.pi, 2 * math.pi)
        ctx.close_path()
        shade(ctx, colour, outline=1.4, spread=0.4)
        ctx.rectangle(-rx * 1.2, -ry * 0.2, rx * 2.5, ry * 0.16)
        shade(ctx, pal.darker(colour, 0.2), outline=1.0)
        if kind == "hardhat":
            ellipse(ctx, rx * 0.55, -ry * 0.55, rx * 0.22, ry * 0.2)
            shade(ctx, (1.0, 1.0, 0.75), outline=1.0)
    elif kind == "cap":
        ctx.new_path()
        ctx.arc(0, -ry * 0.3, rx * 0.95, math.pi, 2 * math.pi)
        ctx.line_to(rx * 1.6, -ry * 0.25)
        ctx.close_path()
        shade(ctx, look.get("hair", (0.25, 0.30, 0.55)), outline=1.2)
    elif kind == "bald":
        for k in range(3):
            ctx.move_to(-rx * 0.6 + k * rx * 0.3, -ry * 0.95)
            ctx.line_to(-rx * 0.75 + k * rx * 0.35, -ry * 1.25)
        rgba(ctx, pal.OUTLINE)
        ctx.set_line_width(1)
        ctx.stroke()


def torso(ctx, hip, shoulder, w_hip, w_sh, colour, torn=True, rnd=None):
    dx, dy = shoulder[0] - hip[0], shoulder[1] - hip[1]
    ln = math.hypot(dx, dy) or 1
    nx, ny = -dy / ln, dx / ln
    pts = [(hip[0] + nx * w_hip / 2, hip[1] + ny * w_hip / 2),
           (shoulder[0] + nx * w_sh / 2, shoulder[1] + ny * w_sh / 2),
           (shoulder[0] - nx * w_sh / 2, shoulder[1] - ny * w_sh / 2),
           (hip[0] - nx * w_hip / 2, hip[1] - ny * w_hip / 2)]
    ctx.move_to(*pts[0])
    ctx.curve_to(pts[0][0] + dx * 0.5 + nx * 3, pts[0][1] + dy * 0.5 + ny * 3,
                 pts[1][0], pts[1][1], pts[1][0], pts[1][1])
    ctx.line_to(*pts[2])
    ctx.curve_to(pts[2][0], pts[2][1], pts[3][0] + dx * 0.5 - nx * 3,
                 pts[3][1] + dy * 0.5 - ny * 3, *pts[3])
    if torn and rnd:
        n = 5
        for k in range(1, n):
            f = k / n
            x = pts[3][0] + (pts[0][0] - pts[3][0]) * f
            y = pts[3][1] + (pts[0][1] - pts[3][1]) * f + (4 if k % 2 else 0)
            ctx.line_to(x, y)
    ctx.close_path()
    shade(ctx, colour, outline=1.6, spread=0.35)
    return nx, ny


def leg(ctx, hip, length, swing, width, colour, foot_colour, knee_bend=0.35):
    """Thigh swung by `swing` radians from straight down (positive = forward)."""
    kx = hip[0] + math.sin(swing) * length * 0.5
    ky = hip[1] + math.cos(swing) * length * 0.5
    shin = swing - knee_bend * (1 if swing < 0 else 0.4)
    fx = kx + math.sin(shin) * length * 0.5
    fy = ky + math.cos(shin) * length * 0.5
    limb(ctx, hip, (fx, fy), width, colour, p_mid=(kx, ky))
    rounded_rect(ctx, fx - width * 0.6, fy - width * 0.35, width * 1.7, width * 0.7,
                 width * 0.3)
    shade(ctx, foot_colour, outline=1.2)


# --- humanoid -----------------------------------------------------------------------------

def humanoid(ctx, fr, look, pose):
    """look: body/head hit areas and colours; pose: phase, lean, arms, mouth, y offset."""
    rnd = random.Random(look.get("seed", 1))
    a, b, c, d = look["body"]
    ha, hb, hc, hd = look["head"]
    build = look.get("build", 1.0) * 1.35
    lift = pose.get("lift", 0.0)
    head_c = fr.p(ha + hc / 2, hb + hd / 2 + lift)
    hip = fr.p(a + c * 0.45, b + d * look.get("hip", 0.42) + lift - pose.get("crouch", 0.0))
    ry = max(hd * fr.h / 2 * 1.1, 5.5) * look.get("head_scale", 1.0)
    rx = max(hc * fr.w / 2 * 1.25 * look.get("head_scale", 1.0), 4.5, ry * 0.8)
    neck = (head_c[0] - rx * 0.35, head_c[1] + ry * 0.85)
    lean = pose.get("lean", 0.0)
    neck = rotate_about(neck, hip, lean)
    head_c = rotate_about(head_c, hip, lean)
    shoulder = (neck[0] - rx * 0.1, neck[1] + ry * 0.15)
    tw = max(c * fr.w * build, 8)
    skin, shirt, pants = look["skin"], look["shirt"], look["pants"]
    feet_y = fr.h - (pose.get("foot", 0.02) + lift) * fr.h
    leg_len = max(6.0, feet_y - hip[1])
    lw = max(4.5, tw * 0.38)
    ph = pose.get("phase", 0.0) * 2 * math.pi
    sw = pose.get("stride", 0.4)
    arm_len = look.get("arm", 1.0) * max(leg_len * 0.85, 22)
    aw = min(max(3.5, tw * 0.26), fr.h * 0.055) * look.get("arm_w", 1.0)
    arms = pose.get("arms", (0.15, 0.05))
    sway = math.sin(ph) * 0.12
    back_sh = (shoulder[0] - tw * 0.15, shoulder[1] + 2)
    front_sh = (shoulder[0] + tw * 0.12, shoulder[1] + 3)

    def draw_arm(sh, angle, colour):
        elbow, hand = arm_path(sh, angle, arm_len, pose.get("bend", 0.3))
        limb(ctx, sh, hand, aw, colour, p_mid=elbow)
        claw(ctx, hand, aw * 0.75, colour, angle - pose.get("bend", 0.3))
        return hand

    # back limbs
    draw_arm(back_sh, arms[1] + sway, pal.darker(skin, 0.2))
    if not look.get("legless"):
        leg(ctx, (hip[0] - max(2, tw * 0.18), hip[1]), leg_len, -math.sin(ph) * sw, lw,
            pal.darker(pants, 0.2), (0.2, 0.17, 0.15))
    # torso
    if look.get("legless"):
        for k in range(3):
            ctx.move_to(hip[0], hip[1])
            ctx.curve_to(hip[0] - 8 - k * 4, hip[1] + 6, hip[0] - 14 - k * 6, feet_y - 2,
                         hip[0] - 20 - k * 7 - 4 * math.sin(ph + k), feet_y - 1)
            rgba(ctx, pal.OUTLINE)
            ctx.set_line_width(4.2)
            ctx.stroke_preserve()
            rgba(ctx, (0.70, 0.28, 0.30))
            ctx.set_line_width(2.6)
            ctx.stroke()
    belly = look.get("belly", 0)
    torso(ctx, hip, shoulder, tw * (0.9 + belly), tw, shirt, rnd=rnd)
    if belly:
        mid = ((hip[0] + shoulder[0]) / 2 + tw * 0.25, (hip[1] + shoulder[1]) / 2 + 3)
        ellipse(ctx, mid[0], mid[1], tw * (0.45 + belly * 0.4), tw * (0.5 + belly * 0.35))
        shade(ctx, skin, outline=1.5, spread=0.4)
    if look["shirt"] != skin:
        clothing(ctx, look, hip, shoulder, tw, rnd)
    extras(ctx, look, hip, shoulder, tw, pose)
    if not look.get("legless"):
        leg(ctx, (hip[0] + max(2, tw * 0.18), hip[1]), leg_len, math.sin(ph) * sw, lw, pants,
            (0.25, 0.2, 0.17))
    if look.get("skirt"):
        polygon(ctx, [(hip[0] - tw * 0.6, hip[1] - 3), (hip[0] + tw * 0.6, hip[1] - 3),
                      (hip[0] + tw * 0.9, hip[1] + leg_len * 0.45),
                      (hip[0] - tw * 0.9, hip[1] + leg_len * 0.5)])
        shade(ctx, shirt, outline=1.5)
    # head
    if not pose.get("headless"):
        zombie_head(ctx, head_c, rx, ry, skin, look, pose.get("mouth", 0.3),
                    pose.get("tilt", 0.0), look.get("eye", pal.EYE))
    else:
        ellipse(ctx, neck[0], neck[1], rx * 0.5, ry * 0.25)
        shade(ctx, pal.BLOOD, outline=1.2)
    hand = draw_arm(front_sh, arms[0] - sway, skin)
    if look.get("weapon") and not pose.get("thrown"):
        look["weapon"](ctx, hand, arms[0], tw)


def clothing(ctx, look, hip, shoulder, tw, rnd):
    """Wear on a shirt: an open collar, rips showing the skin, a blood stain, a belt."""
    skin, shirt = look["skin"], look["shirt"]
    sx, sy = shoulder
    polygon(ctx, [(sx - tw * 0.22, sy + 1), (sx + tw * 0.22, sy + 1), (sx + tw * 0.02, sy + tw * 0.35)])
    shade(ctx, skin, outline=1.0, spread=0.2)
    for _ in range(2):
        f = rnd.uniform(0.3, 0.75)
        cx = hip[0] + (sx - hip[0]) * f + rnd.uniform(-0.2, 0.2) * tw
        cy = hip[1] + (sy - hip[1]) * f
        r = tw * rnd.uniform(0.12, 0.2)
        pts = [(cx + math.cos(a) * r * (0.5 if k % 2 else 1.0),
                cy + math.sin(a) * r * (0.5 if k % 2 else 1.0) * 1.3)
               for k, a in enumerate(i * math.pi / 4 for i in range(8))]
        polygon(ctx, pts)
        rgba(ctx, pal.darker(skin, 0.1))
        ctx.fill_preserve()
        rgba(ctx, pal.darker(shirt, 0.55))
        ctx.set_line_width(0.9)
        ctx.stroke()
    blob(ctx, rnd, hip[0] + (sx - hip[0]) * 0.55 + tw * 0.15, hip[1] + (sy - hip[1]) * 0.55,
         tw * 0.2, wobble=0.7)
    rgba(ctx, pal.BLOOD, 0.75)
    ctx.fill()
    if not look.get("skirt"):
        ctx.move_to(hip[0] - tw * 0.45, hip[1] - 1)
        ctx.line_to(hip[0] + tw * 0.5, hip[1] - 2)
        rgba(ctx, pal.darker(look["pants"], 0.45))
        ctx.set_line_width(max(1.5, tw * 0.12))
        ctx.stroke()


def extras(ctx, look, hip, shoulder, tw, pose):
    kind = look.get("extra")
    mid = ((hip[0] + shoulder[0]) / 2, (hip[1] + shoulder[1]) / 2)
    if kind == "dynamite":
        for k in range(4):
            x = mid[0] - tw * 0.35 + k * tw * 0.22
            rounded_rect(ctx, x, mid[1] - tw * 0.1, tw * 0.18, tw * 0.7, 2)
            shade(ctx, (0.85, 0.18, 0.12), outline=1.2)
        ctx.move_to(mid[0], mid[1] - tw * 0.1)
        ctx.curve_to(mid[0] + 4, mid[1] - tw * 0.5, mid[0] + 10, mid[1] - tw * 0.4,
                     mid[0] + 12, mid[1] - tw * 0.7)
        rgba(ctx, pal.OUTLINE)
        ctx.set_line_width(1.5)
        ctx.stroke()
        if pose.get("spark", True):
            from .prim import glow
            glow(ctx, mid[0] + 12, mid[1] - tw * 0.7, 6, pal.FIRE_MID, 1.0)
    elif kind == "apron":
        polygon(ctx, [(mid[0] - tw * 0.4, shoulder[1] + 6), (mid[0] + tw * 0.45, shoulder[1] + 6),
                      (hip[0] + tw * 0.55, hip[1] + 14), (hip[0] - tw * 0.45, hip[1] + 14)])
        shade(ctx, (0.85, 0.82, 0.74), outline=1.5)
        rnd = random.Random(4)
        for _ in range(5):
            blob(ctx, rnd, mid[0] + rnd.uniform(-tw * 0.3, tw * 0.3),
                 mid[1] + rnd.uniform(-4, 14), rnd.uniform(2, 5))
            rgba(ctx, pal.BLOOD, 0.9)
            ctx.fill()
    elif kind == "armour":
        for k in range(3):
            y = shoulder[1] + (hip[1] - shoulder[1]) * (0.15 + k * 0.28)
            rounded_rect(ctx, mid[0] - tw * 0.5, y, tw * 1.0, (hip[1] - shoulder[1]) * 0.22, 3)
            shade(ctx, (0.45, 0.47, 0.50), outline=1.5, spread=0.45)
            for x in (mid[0] - tw * 0.4, mid[0] + tw * 0.4):
                ellipse(ctx, x, y + 3, 1.5, 1.5)
                rgba(ctx, pal.RIVET)
                ctx.fill()
    elif kind == "ribs":
        for k in range(3):
            y = shoulder[1] + (hip[1] - shoulder[1]) * (0.25 + k * 0.18)
            ctx.move_to(mid[0] - tw * 0.25, y)
            ctx.line_to(mid[0] + tw * 0.3, y - 2)
        rgba(ctx, (0.9, 0.86, 0.75))
        ctx.set_line_width(1.6)
        ctx.stroke()
    elif kind == "spikes":
        dx, dy = shoulder[0] - hip[0], shoulder[1] - hip[1]
        for k in range(5):
            f = 0.25 + k * 0.17
            bx = hip[0] + dx * f - tw * 0.45
            by = hip[1] + dy * f
            ln = tw * (0.35 + 0.1 * (k % 2))
            polygon(ctx, [(bx + 3, by - 4), (bx - ln, by - ln * 0.6), (bx + 2, by + 4)])
            shade(ctx, (0.92, 0.88, 0.76), outline=1.3)
        for k in range(3):
            y = shoulder[1] + (hip[1] - shoulder[1]) * (0.25 + k * 0.2)
            ctx.move_to(mid[0] - tw * 0.1, y)
            ctx.line_to(mid[0] + tw * 0.35, y - 2)
        rgba(ctx, pal.darker(look["skin"], 0.45))
        ctx.set_line_width(2)
        ctx.stroke()
    elif kind == "straps":
        ctx.move_to(shoulder[0] - tw * 0.3, shoulder[1])
        ctx.line_to(hip[0] - tw * 0.3, hip[1])
        ctx.move_to(shoulder[0] + tw * 0.3, shoulder[1])
        ctx.line_to(hip[0] + tw * 0.3, hip[1])
        rgba(ctx, pal.darker(look["pants"], 0.2))
        ctx.set_line_width(3)
        ctx.stroke()


def cleaver(ctx, hand, angle, tw):
    tw *= 0.45
    ctx.save()
    ctx.translate(*hand)
    ctx.rotate(math.pi / 2 - (angle + 0.5))
    rounded_rect(ctx, -3, -4, 6, 16, 2)
    shade(ctx, (0.35, 0.22, 0.12), outline=1.4)
    polygon(ctx, [(-4, -4), (-4, -tw * 1.1), (tw * 0.7, -tw * 1.2), (tw * 0.55, -4)])
    shade(ctx, (0.75, 0.78, 0.80), outline=1.6, spread=0.45)
    blob(ctx, random.Random(2), tw * 0.35, -tw * 0.9, 4)
    rgba(ctx, pal.BLOOD, 0.9)
    ctx.fill()
    ctx.restore()


def hammer(ctx, hand, angle, tw):
    tw *= 0.5
    ctx.save()
    ctx.translate(*hand)
    ctx.rotate(math.pi / 2 - (angle + 0.6))
    rounded_rect(ctx, -3, -tw * 1.6, 6, tw * 1.9, 2)
    shade(ctx, (0.40, 0.28, 0.16), outline=1.4)
    rounded_rect(ctx, -tw * 0.5, -tw * 1.9, tw, tw * 0.55, 3)
    shade(ctx, (0.45, 0.47, 0.52), outline=1.8, spread=0.45)
    ctx.restore()


def lump(ctx, hand, angle, tw):
    blob(ctx, random.Random(8), hand[0] + 2, hand[1] - 3, max(4, tw * 0.35))
    shade(ctx, (0.60, 0.12, 0.12), outline=1.2)


# --- other bodies -------------------------------------------------------------------------

def quadruped(ctx, fr, look, pose):
    """Dog or crawling spitter: body over the body area, head in front over the head area."""
    a, b, c, d = look["body"]
    ha, hb, hc, hd = look["head"]
    ph = pose.get("phase", 0.0) * 2 * math.pi
    lunge = pose.get("lunge", 0.0)
    x0, y0 = fr.p(a, b + d / 2)
    x1, _ = fr.p(a + c, 0)
    x0 += lunge * fr.w * 0.05
    x1 += lunge * fr.w * 0.08
    bob = math.sin(ph * 2) * 1.5
    by = y0 + bob - pose.get("crouch", 0) * fr.h
    bh = max(d * fr.h, 8) * look.get("body_fat", 1.0)
    skin = look["skin"]
    ground = fr.h - 2
    legs = [(x0 + (x1 - x0) * 0.15, 0.0), (x0 + (x1 - x0) * 0.85, math.pi)]
    lw = max(4, bh * 0.3)
    for k, (lx, off) in enumerate(legs):
        for side, col in ((1, pal.darker(skin, 0.25)), (-1, skin)):
            swing = math.sin(ph + off + (0 if side > 0 else math.pi)) * 0.5
            top = (lx, by + bh * 0.2)
            knee = (lx + math.sin(swing) * (ground - top[1]) * 0.5 + (3 if k else -3),
                    top[1] + (ground - top[1]) * 0.5)
            foot = (knee[0] + math.sin(swing * 0.6) * (ground - top[1]) * 0.5, ground)
            limb(ctx, top, foot, lw * (0.9 if side > 0 else 1), col, p_mid=knee)
            if side < 0:
                claw(ctx, foot, lw * 0.6, col, 0)
    ellipse(ctx, (x0 + x1) / 2, by, (x1 - x0) / 2 + 2, bh / 2 + 2)
    shade(ctx, skin, outline=1.6, spread=0.35)
    if look.get("extra") == "ribs":
        for k in range(4):
            x = x0 + (x1 - x0) * (0.3 + k * 0.12)
            ctx.move_to(x, by - bh * 0.3)
            ctx.line_to(x + 2, by + bh * 0.3)
        rgba(ctx, (0.92, 0.88, 0.78))
        ctx.set_line_width(1.5)
        ctx.stroke()
    hc_x, hc_y = fr.p(ha + hc / 2, hb + hd / 2)
    hc_x += lunge * fr.w * 0.08
    hc_y += bob
    hr = max(hc * fr.w, hd * fr.h) * 0.6 * look.get("head_scale", 1.0)
    ctx.move_to(x1 - 4, by - 2)
    ctx.line_to(hc_x - hr * 0.4, hc_y)
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(bh * 0.7)
    ctx.stroke_preserve()
    rgba(ctx, skin)
    ctx.set_line_width(bh * 0.55)
    ctx.stroke()
    if look.get("dog"):
        # snout and ears
        for ex in (-0.3, 0.05):
            polygon(ctx, [(hc_x + hr * ex, hc_y - hr * 0.6), (hc_x + hr * (ex - 0.35), hc_y - hr * 1.5),
                          (hc_x + hr * (ex + 0.35), hc_y - hr * 0.7)])
            shade(ctx, pal.darker(skin, 0.2), outline=1.2)
        m = pose.get("mouth", 0.2)
        polygon(ctx, [(hc_x, hc_y - hr * 0.35), (hc_x + hr * 1.6, hc_y - hr * 0.1 - m * hr * 0.4),
                      (hc_x + hr * 1.6, hc_y + hr * 0.15), (hc_x, hc_y + hr * 0.3)])
        shade(ctx, skin, outline=1.3)
        polygon(ctx, [(hc_x + hr * 0.2, hc_y + hr * 0.2), (hc_x + hr * 1.5, hc_y + hr * 0.2 + m * hr * 0.3),
                      (hc_x + hr * 1.3, hc_y + hr * 0.55 + m * hr * 0.6), (hc_x, hc_y + hr * 0.5)])
        shade(ctx, pal.darker(skin, 0.15), outline=1.3)
        for k in range(3):
            tx = hc_x + hr * (0.6 + k * 0.3)
            polygon(ctx, [(tx, hc_y + hr * 0.18), (tx + 2, hc_y + hr * 0.18), (tx + 1, hc_y + hr * 0.38)])
            rgba(ctx, (0.95, 0.93, 0.8))
            ctx.fill()
        ellipse(ctx, hc_x + hr * 0.1, hc_y - hr * 0.15, hr * 0.45, hr * 0.55)
        shade(ctx, skin, outline=1.3)
        ellipse(ctx, hc_x + hr * 0.3, hc_y - hr * 0.25, hr * 0.16, hr * 0.14)
        rgba(ctx, pal.EYE_RED)
        ctx.fill()
    else:
        if look.get("sac"):
            # a bile pouch under the jaw that swells before each spit
            m = pose.get("mouth", 0.0)
            ellipse(ctx, hc_x - hr * 0.1, hc_y + hr * 0.9, hr * (0.8 + 0.35 * m), hr * (0.6 + 0.3 * m))
            shade(ctx, (0.62, 0.82, 0.22), outline=1.3, spread=0.45)
            for k in range(3):
                ellipse(ctx, hc_x - hr * 0.4 + k * hr * 0.35, hc_y + hr * 0.85, hr * 0.1, hr * 0.1)
                rgba(ctx, (0.85, 0.95, 0.5), 0.9)
                ctx.fill()
        zombie_head(ctx, (hc_x, hc_y), hr, hr * 1.05, skin, look, pose.get("mouth", 0.3),
                    pose.get("tilt", 0.0), look.get("eye", pal.EYE))
        if look.get("sac") and pose.get("mouth", 0.0) > 0.7:
            for k in range(4):
                ellipse(ctx, hc_x + hr * (1.2 + k * 0.5), hc_y + hr * 0.3 + k, hr * 0.22, hr * 0.16)
                rgba(ctx, (0.62, 0.85, 0.20), 0.9)
                ctx.fill()


def flyer(ctx, fr, look, pose):
    """Bat-winged or insect flyer: wings beat with the phase."""
    a, b, c, d = look["body"]
    ha, hb, hc, hd = look["head"]
    ph = pose.get("phase", 0.0) * 2 * math.pi
    dy = pose.get("dive", 0.0) * fr.h
    cx, cy = fr.p(a + c / 2, b + d / 2)
    cy += dy
    bw, bh = c * fr.w / 2 + 2, d * fr.h / 2 + 2
    skin = look["skin"]
    beat = math.sin(ph)
    insect = look.get("insect")
    for side, col in ((-1, pal.darker(skin, 0.25)), (1, skin)):
        root = (cx - bw * 0.1 * side, cy - bh * 0.6)
        span = fr.w * (0.42 if not insect else 0.36)
        tip_a = math.pi / 2 + 0.25 * side + beat * 0.9
        tip = (root[0] - math.cos(tip_a) * span * 0.6 - side * 6,
               root[1] - math.sin(tip_a) * span)
        if insect:
            ellipse(ctx, (root[0] + tip[0]) / 2, (root[1] + tip[1]) / 2,
                    span * 0.22, abs(root[1] - tip[1]) / 2 + 4)
            rgba(ctx, (0.85, 0.95, 1.0), 0.45)
            ctx.fill_preserve()
            rgba(ctx, pal.OUTLINE, 0.8)
            ctx.set_line_width(1.2)
            ctx.stroke()
        else:
            lift = 0.35 + 0.65 * (beat + 1) / 2
            tip = (root[0] + side * span * 0.95, root[1] - span * 0.9 * lift + span * 0.25)
            elbow = (root[0] + side * span * 0.45, root[1] - span * 0.75 * lift)
            ctx.move_to(*root)
            ctx.line_to(*elbow)
            ctx.line_to(*tip)
            for k in range(3, 0, -1):
                f = k / 3.0
                px = root[0] + (tip[0] - root[0]) * f
                py = root[1] + (tip[1] - root[1]) * f + span * 0.25
                ctx.curve_to(px + side * 4, py - 8, px + side * 2, py - 2, px, py)
            ctx.line_to(root[0], root[1] + bh * 0.6)
            ctx.close_path()
            shade(ctx, pal.darker(col, 0.1), outline=1.5, spread=0.3)
            ctx.move_to(*root)
            ctx.line_to(*elbow)
            ctx.line_to(*tip)
            rgba(ctx, pal.OUTLINE)
            ctx.set_line_width(2.2)
            ctx.stroke()
    # dangling legs
    for k in (-1, 1):
        hip = (cx + k * bw * 0.3, cy + bh * 0.6)
        foot = (hip[0] - 4 + math.sin(ph + k) * 2, hip[1] + fr.h * 0.12)
        limb(ctx, hip, foot, 3.2, pal.darker(skin, 0.2), p_mid=(hip[0] + 3, hip[1] + fr.h * 0.06))
        claw(ctx, foot, 2.6, pal.darker(skin, 0.2), -math.pi / 2)
    ellipse(ctx, cx, cy, bw, bh)
    shade(ctx, skin, outline=1.6, spread=0.35)
    if insect:
        for k in range(3):
            ctx.move_to(cx - bw * 0.6 + k * bw * 0.45, cy - bh * 0.8)
            ctx.line_to(cx - bw * 0.5 + k * bw * 0.45, cy + bh * 0.8)
        rgba(ctx, pal.darker(skin, 0.45))
        ctx.set_line_width(1.5)
        ctx.stroke()
    hx, hy = fr.p(ha + hc / 2, hb + hd / 2)
    hy += dy
    hr = max(hc * fr.w, hd * fr.h) * 0.62
    ctx.move_to(cx + bw * 0.5, cy)
    ctx.line_to(hx, hy)
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    rgba(ctx, skin)
    ctx.set_line_width(4)
    ctx.stroke()
    zombie_head(ctx, (hx, hy), hr, hr, skin, look, pose.get("mouth", 0.3),
                pose.get("tilt", 0.0), look.get("eye", pal.EYE_RED))


def stilt_walker(ctx, fr, look, pose):
    """A hunched torso carried on four long jointed legs, blade arms in front."""
    a, b, c, d = look["body"]
    ha, hb, hc, hd = look["head"]
    ph = pose.get("phase", 0.0) * 2 * math.pi
    cx, cy = fr.p(a + c / 2, b + d / 2)
    cy -= pose.get("rear", 0.0) * fr.h * 0.05
    bw, bh = c * fr.w / 2 + 6, d * fr.h / 2 + 4
    skin = look["skin"]
    ground = fr.h - 2
    for k, (off, col) in enumerate(((0.0, pal.darker(skin, 0.3)), (math.pi, pal.darker(skin, 0.3)),
                                     (math.pi / 2, skin), (3 * math.pi / 2, skin))):
        side = -1 if k % 2 == 0 else 1
        top = (cx + side * bw * 0.4, cy + bh * 0.3)
        step = math.sin(ph + off) * fr.w * 0.06
        knee = (top[0] + side * fr.w * 0.14, top[1] - fr.h * 0.1 - max(0, math.cos(ph + off)) * 6)
        foot = (top[0] + side * fr.w * 0.2 + step, ground - max(0, math.cos(ph + off)) * 5)
        limb(ctx, top, foot, 6, col, p_mid=knee)
        ctx.move_to(foot[0], foot[1])
        ctx.line_to(foot[0] + side * 3, foot[1] + 2)
        rgba(ctx, pal.OUTLINE)
        ctx.set_line_width(3)
        ctx.stroke()
    ellipse(ctx, cx, cy, bw, bh)
    shade(ctx, skin, outline=2, spread=0.4)
    for k in range(4):
        ellipse(ctx, cx - bw * 0.5 + k * bw * 0.3, cy - bh * 0.7, 3, 4)
        shade(ctx, (0.85, 0.80, 0.65), outline=1)
    hx, hy = fr.p(ha + hc / 2, hb + hd / 2)
    hy -= pose.get("rear", 0.0) * fr.h * 0.05
    hr = max(hc * fr.w, hd * fr.h) * 0.4
    swing = pose.get("blade", 0.0)
    for side, col in ((-1, pal.darker(skin, 0.2)), (1, skin)):
        sh = (cx + bw * 0.6, cy - bh * 0.2 + side * 3)
        ang = 0.6 + swing * 1.6 + side * 0.15
        elbow = (sh[0] + math.cos(ang) * 26, sh[1] - math.sin(ang) * 26)
        tipa = ang - 1.9 + swing * 0.8
        tip = (elbow[0] + math.cos(tipa) * 40, elbow[1] - math.sin(tipa) * 40)
        limb(ctx, sh, elbow, 6, col)
        polygon(ctx, [elbow, (elbow[0] + 4, elbow[1] + 2), tip])
        shade(ctx, (0.85, 0.85, 0.80), outline=1.6)
    ctx.move_to(cx + bw * 0.7, cy - bh * 0.3)
    ctx.line_to(hx, hy)
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(10)
    ctx.stroke_preserve()
    rgba(ctx, skin)
    ctx.set_line_width(7)
    ctx.stroke()
    zombie_head(ctx, (hx, hy), hr * 1.3, hr, skin, look, pose.get("mouth", 0.4),
                pose.get("tilt", 0.0), pal.EYE_RED)


def bloated(ctx, fr, look, pose):
    """A giant sack of a zombie covered in pustules; it swells before it bursts."""
    a, b, c, d = look["body"]
    ph = pose.get("phase", 0.0) * 2 * math.pi
    swell = pose.get("swell", 0.0)
    skin = look["skin"]
    cx, cy = fr.p(a + c / 2, b + d * 0.45)
    rx = c * fr.w / 2 * (1.05 + 0.1 * swell) + math.sin(ph) * 1.5
    ry = d * fr.h * 0.42 * (1 + 0.06 * swell) - math.sin(ph) * 1.5
    ground = fr.h - 1
    for side, col in ((-1, pal.darker(skin, 0.3)), (1, pal.darker(skin, 0.1))):
        hip = (cx + side * rx * 0.35, cy + ry * 0.7)
        sw = math.sin(ph + (0 if side < 0 else math.pi)) * 0.35
        foot = (hip[0] + math.sin(sw) * 14, ground - 5)
        limb(ctx, hip, foot, 14, col)
        rounded_rect(ctx, foot[0] - 9, foot[1] - 4, 22, 9, 4)
        shade(ctx, (0.22, 0.18, 0.16), outline=1.3)
    limb(ctx, (cx - rx * 0.6, cy - ry * 0.3), (cx - rx * 0.95, cy + ry * 0.3 + math.sin(ph) * 4), 10,
         pal.darker(skin, 0.25))
    ellipse(ctx, cx, cy, rx, ry)
    shade(ctx, skin, outline=2.2, spread=0.4)
    rnd = random.Random(15)
    for _ in range(14):
        ang = rnd.uniform(0, 2 * math.pi)
        dd = rnd.uniform(0.2, 0.85)
        px, py = cx + math.cos(ang) * rx * dd, cy + math.sin(ang) * ry * dd
        r = rnd.uniform(3, 7) * (1 + swell * 0.5)
        ellipse(ctx, px, py, r, r)
        shade(ctx, pal.mix((0.85, 0.80, 0.35), pal.BLOOD_LIGHT, swell * 0.6), outline=1.2)
    ctx.move_to(cx - rx * 0.3, cy + ry * 0.1)
    ctx.curve_to(cx, cy + ry * 0.3, cx + rx * 0.3, cy + ry * 0.1, cx + rx * 0.45, cy + ry * 0.2)
    rgba(ctx, pal.darker(skin, 0.5))
    ctx.set_line_width(2)
    ctx.stroke()
    # The head rides at the back of the sack, clear of the HP bar that crosses its top.
    hx, hy = cx - rx * 0.42, cy - ry * 0.93
    zombie_head(ctx, (hx, hy), rx * 0.26, rx * 0.24, pal.lighter(skin, 0.1), look,
                pose.get("mouth", 0.5), 0.0, pal.EYE)
    limb(ctx, (cx + rx * 0.6, cy - ry * 0.3), (cx + rx * 1.0, cy + ry * 0.2 - math.sin(ph) * 4), 11, skin)
    claw(ctx, (cx + rx * 1.0, cy + ry * 0.2 - math.sin(ph) * 4), 6, skin, -0.5)


BODIES = {"humanoid": humanoid, "quadruped": quadruped, "flyer": flyer,
          "stilt": stilt_walker, "bloated": bloated}


def render(fr, look, pose):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, fr.w, fr.h)
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    BODIES[look["body_type"]](ctx, fr, look, pose)
    return surface
