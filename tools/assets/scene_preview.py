#!/usr/bin/python3
"""Composes the game screen from the generated pictures at the positions the game uses, for
review: background, barricade, a zombie of every kind on its road, the hero with a gun, the
HUD panel, the weapon bar and the kill counter, one picture per chapter (the first under the
intro banner); the lobby's first
page in English and Japanese; the weapon screen, alone and under its upgrade dialog.

usage: scene_preview.py RESOURCES_DIR OUTPUT_DIR"""

import os
import plistlib
import re
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import zombies  # noqa: E402

W, H = 480, 320


class Screen:
    def __init__(self, res, background):
        self.res = res
        self.img = Image.open(os.path.join(res, background)).convert("RGBA")
        self.frames = {}

    def load_sheet(self, name):
        with open(os.path.join(self.res, name), "rb") as f:
            doc = plistlib.load(f)
        page = Image.open(os.path.join(self.res, doc["metadata"]["textureFileName"])).convert("RGBA")
        for frame, e in doc["frames"].items():
            x, y, w, h = [int(v) for v in re.findall(r"-?\d+", e["frame"])]
            sx, sy, _, _ = [int(v) for v in re.findall(r"-?\d+", e["sourceColorRect"])]
            sw, sh = [int(v) for v in re.findall(r"-?\d+", e["sourceSize"])]
            full = Image.new("RGBA", (sw, sh))
            full.paste(page.crop((x, y, x + w, y + h)), (sx, sy))
            self.frames[frame] = full

    def picture(self, name):
        if name in self.frames:
            return self.frames[name]
        return Image.open(os.path.join(self.res, name)).convert("RGBA")

    def put(self, pic, x, y, anchor=(0.5, 0.5), into=None):
        """Places a picture with its anchor at (x, y), y up, like the game's nodes."""
        if isinstance(pic, str):
            pic = self.picture(pic)
        target = into if into is not None else self.img
        left = int(round(x - anchor[0] * pic.width))
        top = int(round(target.height - y - (1 - anchor[1]) * pic.height))
        target.alpha_composite(pic, (max(0, left), max(0, top)),
                               (max(0, -left), max(0, -top)))
        return pic


def end_x(road, lane_y, rng=0):
    if road == 1:
        return int(0.65 * W - rng) + (0.38 * H - lane_y) * (0.07 * W) / (0.2 * H)
    return (0.5 * W - rng) + (0.9 * H - lane_y) * (0.1 * W) / (0.1 * H)


HP_BAR = {1: (0.35, 1.0), 2: (0.47, 1.0), 3: (0.39, 0.8), 4: (0.42, 0.77), 5: (0.51, 0.67),
          6: (0.45, 0.63), 7: (0.52, 0.84), 8: (0.5, 0.55), 9: (0.48, 0.71), 10: (0.52, 0.96),
          11: (0.44, 0.67), 12: (0.48, 0.71), 13: (0.53, 0.8), 14: (0.48, 1.05),
          15: (0.48, 0.71), 16: (0.48, 0.81), 17: (0.44, 0.67)}


def compose(res, chapter, cast):
    s = Screen(res, "changjing_%d.jpg" % chapter)
    for kind, _, _, _ in cast:
        s.load_sheet(zombies.SHEET_OF[kind])
    s.put("zhangAi_1_%d.png" % (2 + chapter % 5), W / 2, H / 2)
    s.put("yingzi.png", 0.91 * W, 0.37 * H)
    s.put("zj-sqst0001.png", 0.9 * W - 13, 0.49 * H + 6)
    s.put("weapon_pistol_hand_1.png", 0.9 * W + 15, 0.54 * H + 12, (0.93, 0.55))
    # zombies far to near, so nearer ones cover farther ones
    for kind, road, lane, frac in sorted(cast, key=lambda c: -c[2]):
        pic = s.picture(zombies.FIRST_FRAME[kind])
        x = end_x(road, lane) * frac
        if kind == 13:
            x = (int(0.75 * W) + (0.38 * H - lane) * 0.525) * frac
        s.put(pic, x, lane, (0.5, 0.0))
        hx, hy = HP_BAR[kind]
        left = x - 0.5 * pic.width
        s.put("zombie_hp_bottom.png", left + hx * pic.width, lane + hy * pic.height)
        s.put("zombie_hp.png", left + hx * pic.width, lane + hy * pic.height)
    s.put("zhangAi_1_1.png", W / 2, H / 2)
    panel = s.picture("hero_bottom.png").copy()
    pw, ph = panel.size
    s.put("hero_HP.png", 0.5 * pw - 14, 0.5 * ph + 15, into=panel)
    for i, d in enumerate("125"):
        s.put("gold_%s.png" % d, 0.33 * pw + i * 13, 0.35 * ph, (0, 0), into=panel)
    s.put("Pause_2.png", 0.93 * pw, 0.94 * ph, (0.68, 1.0), into=panel)
    s.put(panel, W, H, (1, 1))
    bar = s.picture("weapon_bottom.png").copy()
    bw = bar.width
    names = ["weapon_knife_btn.png", "weapon_pistol_btn_on.png", "weapon_grenade_btn.png",
             "weapon_rocket_btn.png"]
    for (ix, iy), name in zip(((12, 8), (0.2 * bw + 13, 8), (0.5 * bw - 8, 8), (0.7 * bw - 10, 8)),
                              names):
        item = s.picture(name).copy()
        if "pistol" in name:
            s.put("UNlimit.png", 0.7 * item.width, 15, into=item)
        else:
            s.put("bullet_8.png", 0.55 * item.width, 8, (0.0, 0.0), into=item)
        s.put(item, int(ix), iy, (0, 0), into=bar)
    s.put(bar, 0, H, (0, 1))
    jindu = s.picture("jindu.png").copy()
    s.put("j4.png", 0.1 * W + 7 + 22, 0.05 * H - 7, (0, 0), into=jindu)
    s.put("j2.png", 0.1 * W + 7 + 22 + 9, 0.05 * H - 7, (0, 0), into=jindu)
    s.put(jindu, 0.9 * W - 5, 0.05 * H + 5)
    banner = s.picture("kaichang.png").copy()
    s.put("wave.png", 0.42 * W, 0.14 * H - 2, into=banner)
    s.put("wgang.png", 0.55 * W, 0.14 * H, into=banner)
    s.put("w%d.png" % (chapter + 1), 0.48 * W, 0.08 * H, (0, 0), into=banner)
    for i, d in enumerate("10"):
        s.put("w%s.png" % d, 0.56 * W + i * (26 - 5), 0.08 * H, (0, 0), into=banner)
    if chapter == 0:
        dim = Image.new("RGBA", (W, H), (0, 0, 0, 125))
        s.img.alpha_composite(dim)
        s.put(banner, W / 2, H / 2)
    return s.img


def lobby(res, lang):
    """The lobby's first page: top bar with avatar, lives, coins and buttons, three chapters."""
    sfx = "-ja" if lang == "ja" else ""
    s = Screen(res, "beijing.png")
    s.put("bigbar.png", W / 2, H, (0.5, 1))
    frame_y = H - s.picture("touxiang.png").height / 2
    s.put("touxiang.png", W / 2 - 223, frame_y)
    avatar = s.picture("touxiang1.png")
    avatar = avatar.resize((int(avatar.width * 0.8), int(avatar.height * 0.8)))
    s.put(avatar, W / 2 - 223, frame_y)
    for x, icon, ix in ((W / 2 - 155, "life1.png", 16), (W / 2 - 37, "coins.png", 19)):
        bar = s.picture("xinxilan.png").copy()
        s.put(icon, ix, bar.height / 2, into=bar)
        s.put("jiahao1.png", bar.width, bar.height / 2, (1, 0.5), into=bar)
        s.put(bar, x, frame_y)
    bar_w = s.picture("xinxilan.png").width
    fb = s.picture("facebook1.png")
    fb_x = W / 2 - 37 + bar_w / 2 + fb.width / 2 + 11
    s.put(fb, fb_x, frame_y)
    shop = s.picture("shop1%s.png" % sfx)
    shop_x = fb_x + fb.width / 2 + shop.width / 2 - 15
    s.put(shop, shop_x, frame_y)
    setting = s.picture("setting1.png")
    s.put(setting, shop_x + shop.width / 2 + setting.width / 2 - 13, frame_y)
    for j, name in enumerate(("c1%s.png" % sfx, "c2%s.png" % sfx, "c3-2%s.png" % sfx)):
        s.put(name, 30 + j * 140 + 69, 160)
    s.put("jiantou1.png", -10, 160, (0, 0.5))
    s.put("jiantou3.png", W + 10, 160, (1, 0.5))
    return s.img


def glyphs(s, text, scale, spacing):
    """An image-glyph label: l/v/gang/z pictures side by side, scaled."""
    names = {"L": "l.png", "V": "v.png", "-": "gang.png"}
    pics = [s.picture(names.get(ch, "z%s.png" % ch)) for ch in text]
    pics = [p.resize((max(1, int(p.width * scale)), max(1, int(p.height * scale)))) for p in pics]
    w = sum(p.width for p in pics) + spacing * scale * (len(pics) - 1)
    out = Image.new("RGBA", (max(1, int(w)), max(p.height for p in pics)))
    x = 0
    for p in pics:
        out.alpha_composite(p, (int(x), 0))
        x += p.width + spacing * scale
    return out


def weapon_screen(res, lang, with_dialog):
    sfx = "-ja" if lang == "ja" else ""
    s = Screen(res, "changjing_0.jpg")
    board = s.picture("bigban.png").copy()
    s.put("x1.png", 488, 266, (1, 0.5), into=board)
    s.put("start1%s.png" % sfx, board.width, 0, (1, 0), into=board)
    fw, fh = s.picture("wuqikuang.png").size
    places = {2: (10, 62), 0: (10, 62 + fh), 1: (10 + fw - 5, 62 + fh), 3: (10 + fw - 5, 62)}
    names = ("knife", "pistol", "grenade", "rocket")
    for k, (x, y) in places.items():
        frame = s.picture("wuqikuang.png").copy()
        s.put("weapon_%s_%d.png" % (names[k], k + 2), 44, 44, into=frame)
        s.put("gold_upgrade.png", 94, 20, into=frame)
        s.put("max%s.png" % sfx if k == 3 else "up1%s.png" % sfx, 178, 80, (1, 1), into=frame)
        s.put(glyphs(s, "LV-%d" % (k + 2), 0.6, -5), 8, 84, (0, 1), into=frame)
        s.put(glyphs(s, "%d" % (1200 * (k + 1)), 0.7, -4), 104, 10, (0, 0), into=frame)
        s.put(frame, x, y, (0, 0), into=board)
    s.put(board, W / 2, H / 2)
    if with_dialog:
        dim = Image.new("RGBA", (W, H), (0, 0, 0, 125))
        s.img.alpha_composite(dim)
        d = s.picture("tcmb.png").copy()
        s.put("x1.png", 400, 240, into=d)
        s.put("buy1%s.png" % sfx, 222, 104, (0, 0.5), into=d)
        s.put("up1%s.png" % sfx, 402, 104, (1, 0.5), into=d)
        s.put("jb01.png", 108, 104, into=d)
        s.put(glyphs(s, "1800", 1.0, -4), 108 + 14 + 10, 104, (0, 0.5), into=d)
        for x, g in ((164, 2), (314, 3)):
            s.put("weapon_grenade_%d.png" % g, x, 222, into=d)
        for x, g in ((124, 2), (274, 3)):
            icon = s.put("weili.png", x, 182, (0, 1), into=d)
            s.put(glyphs(s, "%d" % (40 * g), 0.6, -4), x + icon.width, 182 - icon.height / 2,
                  (0, 0.5), into=d)
            s.put("zidan.png", x, 182 - icon.height + 10, (0, 1), into=d)
            s.put(glyphs(s, "LV-%d" % g, 0.6, -5), x + 2, 260, (0, 1), into=d)
        s.put(d, W / 2, H / 2)
    return s.img


CASTS = [
    [(1, 1, 40, 0.8), (2, 1, 10, 0.55), (3, 2, 190, 0.7), (14, 2, 200, 0.4), (6, 1, 60, 0.3)],
    [(5, 1, 50, 0.85), (7, 1, 20, 0.5), (8, 2, 180, 0.75), (9, 2, 205, 0.45), (4, 1, 32, 0.25)],
    [(10, 1, 30, 0.8), (12, 2, 195, 0.8), (16, 1, 5, 0.55), (11, 1, 0, 0.25)],
    [(13, 1, 89, 0.6), (14, 1, 45, 0.9), (2, 2, 185, 0.6), (6, 1, 15, 0.35)],
    [(15, 1, 32, 0.55), (17, 2, 176, 0.45), (1, 1, 55, 0.9), (8, 2, 200, 0.85)],
]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    os.makedirs(sys.argv[2], exist_ok=True)
    for chapter, cast in enumerate(CASTS):
        path = os.path.join(sys.argv[2], "scene_chapter_%d.png" % (chapter + 1))
        compose(sys.argv[1], chapter, cast).save(path)
        print(path)
    for lang in ("en", "ja"):
        path = os.path.join(sys.argv[2], "scene_lobby_%s.png" % lang)
        lobby(sys.argv[1], lang).save(path)
        print(path)
    for lang, dialog in (("en", False), ("ja", True)):
        path = os.path.join(sys.argv[2], "scene_weapons_%s%s.png"
                            % (lang, "_upgrade" if dialog else ""))
        weapon_screen(sys.argv[1], lang, dialog).save(path)
        print(path)


if __name__ == "__main__":
    main()
