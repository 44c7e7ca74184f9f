#!/usr/bin/python3
"""Lays every generated picture of one group onto overview pages for review.

usage: contact_sheet.py RESOURCES_DIR OUTPUT_DIR [--group NAME ...] [--scale S]

Sheet frames are cut out of their pages by their property lists, so that a frame shown here
is exactly what the game gets from the frame cache."""

import argparse
import os
import plistlib
import re
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import registry  # noqa: E402

PAGE_WIDTH = 1600
PAGE_HEIGHT_LIMIT = 4000
LABEL_H = 12
GAP = 6


def checker(w, h, cell=8):
    img = Image.new("RGB", (w, h), (96, 96, 104))
    d = ImageDraw.Draw(img)
    for y in range(0, h, cell):
        for x in range((y // cell) % 2 * cell, w, cell * 2):
            d.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(120, 120, 128))
    return img


def parse_rect(s):
    return [int(float(v)) for v in re.findall(r"-?[\d.]+", s)]


def sheet_frames(res, plist_name):
    with open(os.path.join(res, plist_name), "rb") as f:
        doc = plistlib.load(f)
    page = Image.open(os.path.join(res, doc["metadata"]["textureFileName"])).convert("RGBA")
    for name in sorted(doc["frames"]):
        e = doc["frames"][name]
        x, y, w, h = parse_rect(e["frame"])
        sx, sy, _, _ = parse_rect(e["sourceColorRect"])
        sw, sh = parse_rect(e["sourceSize"])
        full = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
        full.paste(page.crop((x, y, x + w, y + h)), (sx, sy))
        yield name, full


def group_images(res, group):
    for t in registry.tasks():
        if t.group != group:
            continue
        if t.kind == "sheet":
            yield from sheet_frames(res, t.name)
        elif t.kind in ("png", "jpeg"):
            yield t.name, Image.open(os.path.join(res, t.name)).convert("RGBA")


def render_pages(items, scale):
    font = ImageFont.load_default()
    pages, placed = [], []
    x = y = row_h = 0
    for name, img in items:
        if scale != 1:
            img = img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))))
        cell_w = max(img.width, 60)
        if x + cell_w > PAGE_WIDTH:
            x, y, row_h = 0, y + row_h + GAP, 0
        if y + img.height + LABEL_H > PAGE_HEIGHT_LIMIT and placed:
            pages.append((placed, y))
            placed, x, y, row_h = [], 0, 0, 0
        placed.append((x, y, name, img))
        x += cell_w + GAP
        row_h = max(row_h, img.height + LABEL_H)
    if placed:
        pages.append((placed, y + row_h))
    out = []
    for placed, height in pages:
        page = Image.new("RGB", (PAGE_WIDTH, height + GAP), (40, 40, 46))
        d = ImageDraw.Draw(page)
        for px, py, name, img in placed:
            page.paste(checker(img.width, img.height), (px, py))
            page.paste(img, (px, py), img)
            d.text((px, py + img.height), name[:24], fill=(230, 230, 200), font=font)
        out.append(page)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("res")
    ap.add_argument("out")
    ap.add_argument("--group", action="append")
    ap.add_argument("--scale", type=float, default=1.0)
    opts = ap.parse_args()
    os.makedirs(opts.out, exist_ok=True)
    groups = opts.group or sorted({t.group for t in registry.tasks() if t.kind != "file"})
    for group in groups:
        pages = render_pages(group_images(opts.res, group), opts.scale)
        for i, page in enumerate(pages):
            suffix = "" if len(pages) == 1 else "_%d" % (i + 1)
            path = os.path.join(opts.out, "contact_%s%s.png" % (group, suffix))
            page.save(path)
            print(path)


if __name__ == "__main__":
    main()
