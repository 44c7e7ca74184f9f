"""Packs sprite frames into one page and writes the property list that describes it."""

import math
import plistlib

import cairo
from PIL import Image

PADDING = 2


def trim(surface):
    """Returns (x, y, w, h) of the smallest box holding every visible pixel."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    img = Image.frombuffer("RGBA", (w, h), bytes(surface.get_data()), "raw", "BGRA",
                           surface.get_stride(), 1)
    box = img.getchannel("A").getbbox()
    if box is None:
        return 0, 0, 1, 1
    return box[0], box[1], box[2] - box[0], box[3] - box[1]


def shelf_pack(sizes):
    """Places boxes on shelves (tallest first); returns positions and the page size."""
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values()) + PADDING
    page_w = 64
    while page_w < max(widest, math.sqrt(area) * 1.15) and page_w < 4096:
        page_w *= 2
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    x = y = shelf_h = 0
    places = {}
    for name in order:
        w, h = sizes[name]
        if x + w > page_w:
            y += shelf_h + PADDING
            x = shelf_h = 0
        places[name] = (x, y)
        x += w + PADDING
        shelf_h = max(shelf_h, h)
    return places, (page_w, y + shelf_h)


def write_sheet(frames, plist_path, png_path, texture_name):
    """frames: name -> untrimmed cairo surface. Writes the page PNG and its property list."""
    trimmed = {name: trim(s) for name, s in frames.items()}
    places, (pw, ph) = shelf_pack({n: (t[2], t[3]) for n, t in trimmed.items()})
    page = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    ctx = cairo.Context(page)
    entries = {}
    for name, surface in frames.items():
        tx, ty, tw, th = trimmed[name]
        px, py = places[name]
        ctx.save()
        ctx.rectangle(px, py, tw, th)
        ctx.clip()
        ctx.set_source_surface(surface, px - tx, py - ty)
        ctx.paint()
        ctx.restore()
        sw, sh = surface.get_width(), surface.get_height()
        # Offset of the trimmed centre from the untrimmed centre, y up.
        ox = (tx + tw / 2) - sw / 2
        oy = sh / 2 - (ty + th / 2)
        entries[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (px, py, tw, th),
            "offset": "{%s,%s}" % (_num(ox), _num(oy)),
            "rotated": False,
            "sourceColorRect": "{{%d,%d},{%d,%d}}" % (tx, ty, tw, th),
            "sourceSize": "{%d,%d}" % (sw, sh),
        }
    page.write_to_png(png_path)
    doc = {
        "frames": entries,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture_name,
            "size": "{%d,%d}" % (pw, ph),
            "textureFileName": texture_name,
        },
    }
    with open(plist_path, "wb") as f:
        plistlib.dump(doc, f, fmt=plistlib.FMT_XML)


def _num(v):
    return str(int(v)) if float(v).is_integer() else "%.1f" % v
