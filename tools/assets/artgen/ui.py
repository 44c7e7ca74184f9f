"""Panels, buttons and icons of the lobby, dialogs, shop, weapon screen and level end."""

import math
import random

import cairo

from . import palette as pal
from . import scenes, zombies
from . import widgets as wd
from .prim import blob, canvas, ellipse, glow, polygon, rgba, rounded_rect, shade, star, text

# Captions of the localised pictures: English, Japanese.
CAPTIONS = {
    "accept": ("Accept", "受け取る"),
    "al": ("Accept Lives", "ライフを受け取る"),
    "all": ("Select All", "すべて選択"),
    "BG_01": ("FIRST WAVE!", "第1波!"),
    "NG_01": ("NEXT WAVE!", "次の波!"),
    "buy": ("Buy", "購入"),
    "cancel": ("Cancel", "キャンセル"),
    "contactus": ("Contact Us", "お問い合わせ"),
    "deadbar": ("YOU WERE OVERRUN", "やられた!"),
    "fail": ("LEVEL FAILED", "失敗"),
    "get": ("Get", "もらう"),
    "getc": ("Free coins!", "無料コイン!"),
    "getmore": ("Need more lives?", "ライフを増やそう!"),
    "nomore": ("Out of lives!", "ライフがありません!"),
    "guoguanbar": ("NEW CHAPTER UNLOCKED!", "新しい章が解放!"),
    "ld": ("Loading...", "読み込み中..."),
    "max": ("MAX", "最大"),
    "next": ("Next", "次へ"),
    "off": ("OFF", "オフ"),
    "on": ("ON", "オン"),
    "ok": ("OK", "OK"),
    "Restart": ("Restart", "リトライ"),
    "Resume": ("Resume", "再開"),
    "ToMenu": ("Menu", "メニュー"),
    "send": ("Send", "送る"),
    "sl": ("Send Lives", "ライフを送る"),
    "sp": ("Coin Shop", "コインショップ"),
    "setting": ("Settings", "設定"),
    "music": ("Music", "音楽"),
    "sound": ("Sound", "効果音"),
    "start": ("START", "スタート"),
    "shop": ("Shop", "ショップ"),
    "success": ("LEVEL CLEAR!", "クリア!"),
    "up": ("Upgrade", "強化"),
    "wave": ("LEVEL", "ステージ"),
    "winner": ("VICTORY!", "勝利!"),
    "chapter": ("CHAPTER %d", "第%d章"),
    "gold": ("Gold", "ゴールド"),
    "bonus": ("Bonus", "ボーナス"),
    "total": ("Total", "合計"),
}
CHAPTER_NAMES = (("Dead Street", "死の街"), ("Graveyard", "墓地"), ("Foundry", "鋳造所"),
                 ("Frozen Woods", "凍てつく森"), ("Inferno", "煉獄"))


# The kind shown on each chapter's card and its drawn height there.
CHAPTER_ZOMBIES = ((1, 96), (6, 64), (10, 100), (13, 124), (17, 124))


def cap(key, lang):
    en, ja = CAPTIONS[key]
    return ja if lang == "ja" else en


# --- plain buttons -----------------------------------------------------------------------

def close_button(state):
    return wd.round_button(34, pal.BUTTON_RED, state, wd.glyph_cross)


def plus_button(state):
    return wd.round_button(24, pal.BUTTON_GREEN, state, wd.glyph_plus)


def arrow(direction, state):
    w, h = 34, 56
    s, ctx = canvas(w, h)
    c = wd.state_colour(pal.BUTTON_ORANGE, state)
    dy = 1.5 if state == "pressed" else 0
    sign = -1 if direction == "left" else 1
    cx = w / 2
    pts = [(cx - sign * 12, 6 + dy), (cx + sign * 13, h / 2 + dy), (cx - sign * 12, h - 8 + dy),
           (cx - sign * 4, h / 2 + dy)]
    polygon(ctx, [(x + 1, y + 2.5) for x, y in pts])
    rgba(ctx, pal.SHADOW, 0.5)
    ctx.fill()
    polygon(ctx, pts)
    shade(ctx, c, outline=2.0, spread=0.45)
    return s


def icon_button(kind, state):
    d = 40
    colours = {"setting": pal.BUTTON_GREY, "facebook": (0.23, 0.35, 0.62),
               "message": (0.28, 0.55, 0.80)}

    def gear(ctx, cx, cy, size):
        star(ctx, cx, cy, size * 0.62, size * 0.44, 8, rotation=0.2)
        shade(ctx, (0.88, 0.88, 0.86), outline=1.4)
        ellipse(ctx, cx, cy, size * 0.2, size * 0.2)
        rgba(ctx, pal.BOARD_DARK)
        ctx.fill()

    def letter_f(ctx, cx, cy, size):
        text(ctx, "f", cx + 1, cy + 1, size * 1.3, fill=pal.WHITE, outline_width=2.5)

    def envelope(ctx, cx, cy, size):
        w, h = size * 1.2, size * 0.8
        rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 2)
        shade(ctx, pal.WHITE, outline=1.3, spread=0.15)
        ctx.move_to(cx - w / 2 + 1, cy - h / 2 + 1)
        ctx.line_to(cx, cy + h * 0.1)
        ctx.line_to(cx + w / 2 - 1, cy - h / 2 + 1)
        rgba(ctx, pal.OUTLINE)
        ctx.set_line_width(1.3)
        ctx.stroke()

    glyph = {"setting": gear, "facebook": letter_f, "message": envelope}[kind]
    return wd.round_button(d, colours[kind], state, glyph)


def message_disabled(lang):
    s = icon_button("message", "disabled")
    return s


def facebook_light():
    s, ctx = canvas(48, 48)
    glow(ctx, 24, 24, 24, (0.7, 0.85, 1.0), 0.9)
    wd.sparkle(ctx, 24, 24, 14, 0.9)
    return s


def service_icon(kind):
    s, ctx = canvas(48, 48)
    colour = (0.23, 0.35, 0.62) if kind == "facebook" else (0.18, 0.70, 0.25)
    rounded_rect(ctx, 2, 2, 44, 44, 10)
    shade(ctx, colour, outline=2)
    if kind == "facebook":
        text(ctx, "f", 25, 26, 36, fill=pal.WHITE, outline_width=2)
    else:
        for cx, cy, r in ((19, 21, 11), (30, 28, 9)):
            ellipse(ctx, cx, cy, r, r * 0.85)
            shade(ctx, pal.WHITE, outline=1.5, spread=0.1)
        for cx, cy in ((15, 19), (23, 19), (27, 27), (33, 27)):
            ellipse(ctx, cx, cy, 1.4, 1.4)
            rgba(ctx, pal.OUTLINE)
            ctx.fill()
    return s


def badge_bg():
    s, ctx = canvas(40, 40)
    ellipse(ctx, 20, 20, 18, 18)
    shade(ctx, pal.BUTTON_RED, outline=2.5)
    ellipse(ctx, 15, 13, 7, 4)
    rgba(ctx, pal.WHITE, 0.35)
    ctx.fill()
    return s


def avatar_frame():
    """36 square: centred 223 left of the middle, it just clears the lives bar."""
    s, ctx = canvas(36, 36)
    rounded_rect(ctx, 1, 1, 34, 34, 8)
    shade(ctx, pal.TRIM, outline=1.5, spread=0.45)
    rounded_rect(ctx, 4, 4, 28, 28, 5)
    rgba(ctx, pal.BOARD_DARK)
    ctx.fill()
    return s


def avatar_placeholder():
    s, ctx = canvas(32, 32)
    rounded_rect(ctx, 0, 0, 32, 32, 4)
    rgba(ctx, (0.35, 0.42, 0.50))
    ctx.fill()
    ellipse(ctx, 16, 12, 6.5, 7)
    shade(ctx, (0.82, 0.84, 0.88), outline=0, spread=0.2)
    ellipse(ctx, 16, 31, 12, 10)
    shade(ctx, (0.82, 0.84, 0.88), outline=0, spread=0.2)
    return s


def info_bar():
    # Wide enough for "x15" and "10:00", or 7 characters of coins, beside the "+" at its end.
    s, ctx = canvas(116, 28)
    rounded_rect(ctx, 1, 2, 113, 24, 12)
    rgba(ctx, pal.SHADOW, 0.5)
    ctx.fill()
    rounded_rect(ctx, 1, 1, 113, 24, 12)
    rgba(ctx, pal.BOARD_DARK, 0.9)
    ctx.fill_preserve()
    rgba(ctx, pal.TRIM)
    ctx.set_line_width(1.5)
    ctx.stroke()
    return s


def heart_icon(w, h):
    s, ctx = canvas(w, h)
    wd.heart(ctx, w / 2, h / 2 + h * 0.04, min(w, h) * 0.44)
    return s


def coin_icon(d):
    s, ctx = canvas(d, d)
    wd.coin(ctx, d / 2, d / 2, d / 2 - 1.2)
    return s


def top_bar():
    w, h = 480, 44
    s, ctx = canvas(w, h)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *pal.BOARD_DARK, 0.95)
    g.add_color_stop_rgba(1, *pal.BOARD, 0.85)
    ctx.rectangle(0, 0, w, h - 4)
    ctx.set_source(g)
    ctx.fill()
    ctx.rectangle(0, h - 5, w, 3)
    rgba(ctx, pal.TRIM)
    ctx.fill()
    ctx.rectangle(0, h - 2, w, 2)
    rgba(ctx, pal.SHADOW, 0.4)
    ctx.fill()
    return s


# --- boards and dialogs ------------------------------------------------------------------

def plain_board(w, h, seed):
    s, ctx = canvas(w, h)
    wd.board(ctx, 0, 0, w, h, seed)
    return s


def weapon_board():
    """The weapon screen board, also the level-select panel (480 × 290), the close button at
    (488, 266). Plain: the two screens place their titles at different heights (one hangs from
    y 262, the other is centred at 220, both from the bottom), so a well drawn for either
    would sit beside the other's title."""
    w, h = 480, 290
    s, ctx = canvas(w, h)
    wd.board(ctx, 0, 0, w, h, 3)
    return s


def shop_board():
    """The rows' table stands at (35, 20) and is 420 × 220 from the lower left; the title at
    65 below the top edge sits just above it."""
    w, h = 470, 316
    s, ctx = canvas(w, h)
    wd.board(ctx, 0, 0, w, h, 5)
    wd.inner_panel(ctx, 29, h - 244, 412, 228)
    return s


def shop_strip():
    s, ctx = canvas(330, 38)
    rounded_rect(ctx, 1, 1, 327, 35, 9)
    shade(ctx, pal.BOARD_INNER, outline=1.5, spread=0.25)
    rounded_rect(ctx, 4, 4, 321, 10, 5)
    rgba(ctx, pal.WHITE, 0.08)
    ctx.fill()
    return s


def lives_row():
    s, ctx = canvas(276, 36)
    rounded_rect(ctx, 1, 1, 273, 33, 8)
    shade(ctx, pal.BOARD_INNER, outline=1.5, spread=0.25)
    return s


def tick():
    s, ctx = canvas(24, 24)
    ctx.move_to(4, 13)
    ctx.line_to(10, 19)
    ctx.line_to(21, 5)
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    rgba(ctx, pal.BUTTON_GREEN)
    ctx.set_line_width(3.5)
    ctx.stroke()
    return s


def alert_board():
    return plain_board(244, 196, 9)


def lives_board(seed):
    w, h = 300, 240
    s, ctx = canvas(w, h)
    wd.board(ctx, 0, 0, w, h, seed)
    if seed == 11:
        wd.inner_panel(ctx, 8, 46, 284, 134)
    return s


def upgrade_board():
    """Upgrade dialog (420 × 280): the current and next pictures at (164, 222) and (314, 222)
    from the lower left with their stats under them, the price and buttons on a strip at y 104."""
    w, h = 420, 280
    s, ctx = canvas(w, h)
    wd.board(ctx, 0, 0, w, h, 13)
    for x in (100, 250):
        wd.inner_panel(ctx, x, 16, 128, 124)
    polygon(ctx, [(232, 50), (246, 60), (232, 70)])
    shade(ctx, pal.GOLD, outline=1.5)
    wd.inner_panel(ctx, 90, h - 104 - 22, 320, 44, alpha=0.1)
    return s


def weapon_frame():
    """One weapon on the weapon screen, 232 × 88 so that two side by side (5 overlapping) fill
    the board: picture well centred at (44, 44), price strip from the coin at (94, 20), the
    upgrade button's corner at (178, 80), all from the lower left."""
    w, h = 232, 88
    s, ctx = canvas(w, h)
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 10)
    shade(ctx, pal.BOARD_INNER, outline=2, spread=0.2)
    rounded_rect(ctx, 6, 6, 78, h - 12, 8)
    rgba(ctx, pal.BOARD_DARK, 0.85)
    ctx.fill()
    rounded_rect(ctx, 84, h - 31, 96, 22, 10)
    rgba(ctx, pal.BOARD_DARK, 0.7)
    ctx.fill()
    for x, y in ((w - 12, 12), (w - 12, h - 12)):
        ellipse(ctx, x, y, 3, 3)
        shade(ctx, pal.RIVET, outline=1)
    return s


def level_button(state):
    d = 58
    s, ctx = canvas(d, d)
    locked = state == "locked"
    c = wd.state_colour(pal.BUTTON_ORANGE, "disabled" if locked else state)
    dy = 1.5 if state == "pressed" else 0
    rounded_rect(ctx, 2, 4, d - 4, d - 5, 10)
    rgba(ctx, pal.darker(c, 0.55))
    ctx.fill()
    rounded_rect(ctx, 2, 2 + dy, d - 4, d - 6, 10)
    shade(ctx, c, outline=2, spread=0.4)
    rounded_rect(ctx, 7, 5 + dy, d * 0.55, 10, 5)
    rgba(ctx, pal.WHITE, 0.25)
    ctx.fill()
    if locked:
        # In the lower right corner: the game writes the level's number over the middle.
        wd.padlock(ctx, d - 12, d - 13, 13)
    return s


def dot(highlight):
    s, ctx = canvas(12, 12)
    ellipse(ctx, 6, 6, 4.5, 4.5)
    shade(ctx, pal.GOLD if highlight else (0.45, 0.47, 0.52), outline=1.2)
    return s


def spinner_frame(i):
    """Activity spinner: twelve spokes, the bright one steps round."""
    s, ctx = canvas(40, 40)
    for k in range(12):
        a = 2 * math.pi * k / 12
        age = (k - i) % 12
        alpha = 1.0 - age / 13.0
        ctx.move_to(20 + 8 * math.sin(a), 20 - 8 * math.cos(a))
        ctx.line_to(20 + 16 * math.sin(a), 20 - 16 * math.cos(a))
        rgba(ctx, pal.TEXT_LIGHT, alpha)
        ctx.set_line_width(3.5)
        ctx.stroke()
    return s


def loading_icon():
    s, ctx = canvas(34, 34)
    for k in range(4):
        a = math.pi / 2 * k
        ellipse(ctx, 17 + 10 * math.cos(a), 17 + 10 * math.sin(a), 5 - k * 0.6, 5 - k * 0.6)
        shade(ctx, pal.mix(pal.BLOOD_LIGHT, pal.GOLD, k / 3), outline=1.2)
    return s


def side_bar():
    w, h = 40, 320
    s, ctx = canvas(w, h)
    g = cairo.LinearGradient(0, 0, w, 0)
    g.add_color_stop_rgb(0, 0.05, 0.05, 0.07)
    g.add_color_stop_rgb(0.5, 0.12, 0.12, 0.15)
    g.add_color_stop_rgb(1, 0.05, 0.05, 0.07)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()
    for y in range(10, h, 40):
        ellipse(ctx, w / 2, y, 3, 3)
        shade(ctx, pal.RIVET, outline=1)
    return s


# --- localised pictures ------------------------------------------------------------------

def lobby_shop_button(state, lang):
    """The lobby packs its shop button 15 and 13 points into its neighbours, so the drawn
    button keeps 17 clear points each side."""
    pad, w, h = 17, 60, 36
    s, ctx = canvas(w + 2 * pad, h)
    ctx.set_source_surface(wd.caption_button(w, h, cap("shop", lang), lang, pal.BUTTON_ORANGE,
                                             state), pad, 0)
    ctx.paint()
    return s


def label_button(w, h, colour, state, heart, lang):
    """Buttons of the out-of-lives dialog: the game writes their words ("Ask friends",
    "+15") and lays the service icon over the left end itself, so only a heart is drawn."""
    s, ctx = canvas(w, h)
    dy = wd.pill(ctx, 0, 0, w, h, colour, state)
    if heart:
        wd.heart(ctx, 20, h / 2 - 1 + dy, 9)
    return s


def caption(key, w, h, colour, state, lang):
    return wd.caption_button(w, h, cap(key, lang), lang, colour, state)


def chapter_button(index, state, lang):
    """Chapter cards of the lobby: a window onto the chapter's scene with its name."""
    w, h = 130, 190
    s, ctx = canvas(w, h)
    locked = state == "locked"
    dy = 2 if state == "pressed" else 0
    rounded_rect(ctx, 3, 5, w - 4, h - 5, 14)
    rgba(ctx, pal.SHADOW, 0.55)
    ctx.fill()
    rounded_rect(ctx, 1, 1 + dy, w - 4, h - 6, 14)
    shade(ctx, pal.TRIM if not locked else pal.BUTTON_GREY, outline=2, spread=0.45)
    ctx.save()
    rounded_rect(ctx, 8, 8 + dy, w - 18, h - 60, 9)
    ctx.clip()
    ctx.translate(8, 8 + dy)
    k = (h - 60) / 320.0
    ctx.scale(k, k)
    ctx.translate(-150, 0)
    scenes.paint_scene(ctx, index, detail=False)
    ctx.restore()
    # the chapter's signature zombie stepping out of the picture
    kind, zh = CHAPTER_ZOMBIES[index]
    fig = zombies.frame(kind, zombies.walk_pose(kind, 0.3))
    zk = zh / fig.get_height()
    ctx.save()
    rounded_rect(ctx, 8, 8 + dy, w - 18, h - 60, 9)
    ctx.clip()
    ctx.translate(w / 2 - 4 - fig.get_width() * zk * 0.45, h - 56 + dy - zh)
    ctx.scale(zk, zk)
    ctx.set_source_surface(fig, 0, 0)
    ctx.paint()
    ctx.restore()
    if locked or state == "pressed":
        rounded_rect(ctx, 8, 8 + dy, w - 18, h - 60, 9)
        rgba(ctx, pal.SHADOW, 0.55 if locked else 0.25)
        ctx.fill()
    rounded_rect(ctx, 8, 8 + dy, w - 18, h - 60, 9)
    rgba(ctx, pal.OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    rounded_rect(ctx, 8, h - 48 + dy, w - 18, 38, 8)
    rgba(ctx, pal.BOARD_DARK, 0.95)
    ctx.fill()
    title = cap("chapter", lang) % (index + 1)
    name = CHAPTER_NAMES[index][1 if lang == "ja" else 0]
    text(ctx, title, w / 2 - 1, h - 38 + dy, 12, lang, fill=pal.GOLD, max_width=w - 28)
    text(ctx, name, w / 2 - 1, h - 21 + dy, 13, lang, max_width=w - 28)
    if locked:
        wd.padlock(ctx, w / 2 - 1, 62, 34)
    return s


def app_icon(size):
    """The desktop icon: a zombie stepping out of the first chapter's street, crosshair over it."""
    s, ctx = canvas(size, size)
    k = size / 256.0
    ctx.scale(k, k)
    rounded_rect(ctx, 6, 10, 244, 240, 48)
    rgba(ctx, pal.SHADOW, 0.5)
    ctx.fill()
    rounded_rect(ctx, 4, 4, 244, 240, 48)
    shade(ctx, pal.TRIM, outline=4, spread=0.45)
    ctx.save()
    rounded_rect(ctx, 18, 18, 216, 212, 36)
    ctx.clip()
    ctx.save()
    ctx.translate(18, 18)
    ctx.scale(212 / 320.0, 212 / 320.0)
    ctx.translate(-120, 0)
    scenes.paint_scene(ctx, 0, detail=False)
    ctx.restore()
    kind, _ = CHAPTER_ZOMBIES[0]
    fig = zombies.frame(kind, zombies.walk_pose(kind, 0.3))
    zh = 190.0
    zk = zh / fig.get_height()
    ctx.translate(128 - fig.get_width() * zk * 0.45, 232 - zh)
    ctx.scale(zk, zk)
    ctx.set_source_surface(fig, 0, 0)
    ctx.paint()
    ctx.restore()
    ctx.set_line_width(7)
    rgba(ctx, pal.OUTLINE, 0.8)
    ellipse(ctx, 112, 74, 30, 30)
    ctx.stroke()
    ctx.set_line_width(4)
    rgba(ctx, pal.BLOOD_LIGHT)
    ellipse(ctx, 112, 74, 30, 30)
    ctx.stroke()
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        ctx.move_to(112 + dx * 20, 74 + dy * 20)
        ctx.line_to(112 + dx * 42, 74 + dy * 42)
    ctx.stroke()
    return s


def coming_soon():
    w, h = 130, 190
    s, ctx = canvas(w, h)
    rounded_rect(ctx, 3, 5, w - 4, h - 5, 14)
    rgba(ctx, pal.SHADOW, 0.55)
    ctx.fill()
    rounded_rect(ctx, 1, 1, w - 4, h - 6, 14)
    shade(ctx, pal.BUTTON_GREY, outline=2, spread=0.45)
    rounded_rect(ctx, 8, 8, w - 18, h - 22, 9)
    rgba(ctx, pal.BOARD_DARK)
    ctx.fill()
    text(ctx, "?", w / 2 - 1, 70, 60, fill=pal.BUTTON_GREY)
    text(ctx, "MORE SOON", w / 2 - 1, 150, 13, fill=pal.TEXT_LIGHT)
    return s


def toggle(on, lang):
    w, h = 76, 32
    s, ctx = canvas(w, h)
    rounded_rect(ctx, 1, 2, w - 2, h - 3, h / 2 - 1)
    shade(ctx, pal.BUTTON_GREEN if on else pal.BUTTON_GREY, outline=1.8, spread=0.3)
    kx = w - h / 2 - 1 if on else h / 2 + 1
    ellipse(ctx, kx, h / 2, h / 2 - 3, h / 2 - 3)
    shade(ctx, (0.93, 0.93, 0.9), outline=1.5, spread=0.3)
    label = cap("on" if on else "off", lang)
    tx = (h / 2 + 6 + kx - h / 2) / 2 if on else (kx + h / 2 + w - 6) / 2
    text(ctx, label, tx, h / 2, 13, lang, max_width=w - h - 10)
    return s


def settings_board(lang):
    w, h = 300, 232
    s, ctx = canvas(w, h)
    wd.board(ctx, 0, 0, w, h, 21)
    for key, y in (("music", h / 2 - 36), ("sound", h / 2 + 20)):
        wd.inner_panel(ctx, 18, y - 20, w - 36, 40, alpha=0.1)
        text(ctx, cap(key, lang), 64, y, 15, lang, max_width=80)
    return s


def level_end_board(kind, lang):
    """Success or failure panel, entered from the left edge. The counters are placed by the
    game at (0.6 w, 0.46 h − 5), (0.6 w, 0.33 h − 7) and (0.4 w, 0.13 h − 6) from the lower
    left (the failure panel's gold at 0.43 h − 5, and no bonus). A counter's digits (z0 … z9,
    22 high) stand on its position, so each row is centred half a digit above it."""
    w, h = 300, 250
    s, ctx = canvas(w, h)
    success = kind == "success"
    wd.board(ctx, -14, 0, w + 14, h, 31 if success else 33)
    colour = pal.BUTTON_GREEN if success else pal.BUTTON_RED
    plate = wd.title_plate(220, 44, cap(kind, lang), lang, colour)
    ctx.set_source_surface(plate, (w - 220) / 2, 10)
    ctx.paint()
    half_digit = 11
    gold_y = h - (0.46 * h - 5 if success else 0.43 * h - 5) - half_digit
    rows = [("gold", gold_y)] + ([("bonus", h - (0.33 * h - 7) - half_digit)] if success else [])
    for key, y in rows:
        wd.inner_panel(ctx, 22, y - 15, w - 46, 30, alpha=0.05)
        text(ctx, cap(key, lang), 32, y, 14, lang, align="left", max_width=86)
        wd.coin(ctx, 134, y, 8)
    total_y = h - (0.13 * h - 6) - half_digit
    rounded_rect(ctx, 22, total_y - 17, w - 46, 34, 10)
    rgba(ctx, pal.darker(pal.GOLD_DARK, 0.5), 0.85)
    ctx.fill_preserve()
    rgba(ctx, pal.GOLD)
    ctx.set_line_width(1.5)
    ctx.stroke()
    # Inside its bar as the rows above are, narrow enough to stay clear of a five-digit total
    # centred at 0.4 w.
    text(ctx, cap("total", lang), 32, total_y, 14, lang, align="left", max_width=52,
         fill=pal.GOLD)
    wd.coin(ctx, 196, total_y, 10)
    if success:
        for x, y, r in ((110, 84, 13), (150, 78, 17), (190, 84, 13)):
            star(ctx, x, y, r, r * 0.45, 5)
            shade(ctx, pal.GOLD, outline=1.6, spread=0.45)
    else:
        _broken_planks(ctx, w / 2, 92)
    return s


def _broken_planks(ctx, cx, cy):
    """The failure picture: a snapped barricade plank with blood under it."""
    rnd = random.Random(4)
    for _ in range(6):
        blob(ctx, rnd, cx + rnd.uniform(-60, 60), cy + 14 + rnd.uniform(-4, 6), rnd.uniform(4, 9))
        shade(ctx, pal.BLOOD, outline=1.2)
    for a, dx in ((-0.3, -36), (0.22, 30)):
        ctx.save()
        ctx.translate(cx + dx, cy)
        ctx.rotate(a)
        rounded_rect(ctx, -40, -8, 80, 16, 3)
        shade(ctx, (0.55, 0.38, 0.22), outline=2)
        ctx.restore()


def new_chapter_banner(lang):
    return wd.banner_text(380, 90, cap("guoguanbar", lang), lang, top=pal.GOLD,
                          bottom=pal.BUTTON_GREEN)


def text_caption(key, w, h, size, colour, lang):
    s, ctx = canvas(w, h)
    text(ctx, cap(key, lang), w / 2, h / 2, size or h * 0.6, lang, fill=colour,
         max_width=w - 4)
    return s


def caption_plate(key, w, h, lang):
    s, ctx = canvas(w, h)
    rounded_rect(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    rgba(ctx, pal.BOARD_DARK, 0.85)
    ctx.fill_preserve()
    rgba(ctx, pal.TRIM)
    ctx.set_line_width(1.5)
    ctx.stroke()
    text(ctx, cap(key, lang), w / 2, h / 2, h * 0.5, lang, fill=pal.GOLD, max_width=w - 20)
    return s


def start_button(state, lang):
    w, h = 110, 54
    s, ctx = canvas(w, h)
    dy = wd.pill(ctx, 0, 0, w, h, pal.BUTTON_GREEN, state, radius=14)
    text(ctx, cap("start", lang), w / 2 + 8, h / 2 - 1 + dy, 20, lang, max_width=w - 36)
    wd.heart(ctx, 17, h / 2 - 1 + dy, 9)
    return s


def small_button(key, state, colour, lang, w=66, h=30):
    return wd.caption_button(w, h, cap(key, lang), lang, colour, state)


def localised_tasks():
    """(stem, function, args) for every localised picture; each is drawn per language."""
    t = []
    for i, st in ((1, "normal"), (2, "pressed"), (3, "disabled")):
        t.append(("accept%d" % i, caption, ("accept", 100, 38, pal.BUTTON_GREEN, st)))
        t.append(("send%d" % i, caption, ("send", 100, 38, pal.BUTTON_GREEN, st)))
    for i, st in ((1, "normal"), (2, "pressed")):
        t.append(("af%d" % i, label_button, (104, 38, pal.BUTTON_BLUE, st, False)))
        t.append(("all%d" % i, caption, ("all", 100, 38, pal.BUTTON_ORANGE, st)))
        t.append(("buy%d" % i, caption, ("buy", 90, 38, pal.BUTTON_GREEN, st)))
        t.append(("cancel%d" % i, caption, ("cancel", 96, 36, pal.BUTTON_RED, st)))
        t.append(("get%d" % i, caption, ("get", 90, 38, pal.BUTTON_ORANGE, st)))
        t.append(("lf%d" % i, label_button, (104, 38, pal.BUTTON_ORANGE, st, True)))
        t.append(("ok%d" % i, caption, ("ok", 96, 36, pal.BUTTON_GREEN, st)))
        t.append(("shop%d" % i, lobby_shop_button, (st,)))
        t.append(("start%d" % i, start_button, (st,)))
        t.append(("up%d" % i, small_button, ("up", st, pal.BUTTON_ORANGE)))
    t.append(("up3", small_button, ("up", "disabled", pal.BUTTON_ORANGE)))
    t.append(("max", small_button, ("max", "disabled", pal.GOLD)))
    for stem, key, st in (("contactus", "contactus", "normal"), ("contactus1", "contactus", "pressed"),
                          ("next", "next", "normal"), ("next_1", "next", "pressed"),
                          ("Restart", "Restart", "normal"), ("Restart_1", "Restart", "pressed"),
                          ("Resume", "Resume", "normal"), ("Resume_1", "Resume", "pressed"),
                          ("ToMenu", "ToMenu", "normal"), ("ToMenu_1", "ToMenu", "pressed")):
        colour = {"contactus": pal.BUTTON_BLUE, "next": pal.BUTTON_GREEN,
                  "Restart": pal.BUTTON_ORANGE, "Resume": pal.BUTTON_GREEN,
                  "ToMenu": pal.BUTTON_BLUE}[key]
        size = (150, 40) if key == "contactus" else (130, 46)
        t.append((stem, caption, (key, size[0], size[1], colour, st)))
    for c in range(5):
        t.append(("c%d" % (c + 1), chapter_button, (c, "normal")))
        t.append(("c%d-1" % (c + 1), chapter_button, (c, "pressed")))
        t.append(("c%d-2" % (c + 1), chapter_button, (c, "locked")))
    t.append(("al", wd_title, ("al",)))
    t.append(("sl", wd_title, ("sl",)))
    t.append(("sp", wd_title, ("sp",)))
    t.append(("setting", wd_title, ("setting",)))
    t.append(("BG_01", banner, ("BG_01", pal.GOLD, pal.FIRE_OUTER)))
    t.append(("NG_01", banner, ("NG_01", pal.GOLD, pal.FIRE_OUTER)))
    t.append(("winner", banner, ("winner", pal.GOLD, pal.BUTTON_GREEN)))
    t.append(("deadbar", banner, ("deadbar", pal.BLOOD_LIGHT, pal.BLOOD_DARK)))
    t.append(("guoguanbar", new_chapter_banner, ()))
    t.append(("success", level_end_board, ("success",)))
    t.append(("fail", level_end_board, ("fail",)))
    t.append(("getc", text_caption, ("getc", 180, 30, 18, pal.GOLD)))
    t.append(("getmore", caption_plate, ("getmore", 230, 36)))
    t.append(("nomore", caption_plate, ("nomore", 230, 36)))
    t.append(("ld", text_caption, ("ld", 130, 26, 15, pal.TEXT_LIGHT)))
    # centred 28 left of the chapter digits on the intro banner, so it stays under 56 wide
    t.append(("wave", text_caption, ("wave", 56, 30, 20, pal.GOLD)))
    t.append(("message3", message_disabled, ()))
    t.append(("on", toggle, (True,)))
    t.append(("off", toggle, (False,)))
    t.append(("setbar", settings_board, ()))
    return t


def wd_title(key, lang):
    return wd.title_plate(190, 38, cap(key, lang), lang)


def banner(key, top, bottom, lang):
    return wd.banner_text(340, 86, cap(key, lang), lang, top=top, bottom=bottom)


def image_tasks():
    t = []
    t += [("x1.png", close_button, ("normal",)), ("x2.png", close_button, ("pressed",))]
    t += [("jiahao1.png", plus_button, ("normal",)), ("jiahao2.png", plus_button, ("pressed",))]
    t += [("jiantou1.png", arrow, ("left", "normal")), ("jiantou2.png", arrow, ("left", "pressed")),
          ("jiantou3.png", arrow, ("right", "normal")), ("jiantou4.png", arrow, ("right", "pressed"))]
    for kind, stem in (("setting", "setting"), ("facebook", "facebook"), ("message", "message")):
        t += [("%s1.png" % stem, icon_button, (kind, "normal")),
              ("%s2.png" % stem, icon_button, (kind, "pressed"))]
    t += [("facebook3.png", facebook_light, ()), ("facebook.png", service_icon, ("facebook",)),
          ("weixin.png", service_icon, ("weixin",)), ("ts_db.png", badge_bg, ()),
          ("touxiang.png", avatar_frame, ()), ("touxiang1.png", avatar_placeholder, ()),
          ("xinxilan.png", info_bar, ()), ("life1.png", heart_icon, (22, 20)),
          ("licon.png", heart_icon, (60, 54)), ("coins.png", coin_icon, (20,)),
          ("bigcoins.png", coin_icon, (28,)), ("gold_upgrade.png", coin_icon, (20,)),
          ("bigbar.png", top_bar, ()), ("bigban.png", weapon_board, ()),
          ("shopban.png", shop_board, ()), ("shoptiao.png", shop_strip, ()),
          ("mesbar.png", alert_board, ()), ("tcmb.png", upgrade_board, ()),
          ("wuqikuang.png", weapon_frame, ()), ("shoufabar1.png", lives_board, (7,)),
          ("shoufabar.png", lives_board, (11,)), ("shoufatiao.png", lives_row, ()),
          ("smallduihao.png", tick, ()), ("level1.png", level_button, ("normal",)),
          ("level2.png", level_button, ("pressed",)), ("level3.png", level_button, ("locked",)),
          ("dian1.png", dot, (True,)), ("dian2.png", dot, (False,)),
          ("ldicon.png", loading_icon, ()), ("c6.png", coming_soon, ()),
          ("bg_Frame.png", side_bar, ()), ("gravelurk-icon.png", app_icon, (256,))]
    for i in range(1, 13):
        t.append(("gt_zr%d.png" % i, spinner_frame, (i,)))
    return t
