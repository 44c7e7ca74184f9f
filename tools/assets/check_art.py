#!/usr/bin/python3
"""Checks the generated art against the catalog of names the game loads.

usage: check_art.py RESOURCES_DIR [CATALOG_TSV]

Reports, naming file and entry: catalog pictures, sheets and particle files that are missing or
do not decode, localised pictures without their "-ja" variant, sprite frames that no sheet holds
(or not the sheet the catalog names), sheet frames that fall outside their page, missing
bundled fonts, and zombie hit areas that the drawn figure does not fill. Exit status 1 when
anything is wrong."""

import csv
import os
import plistlib
import re
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CATALOG = os.path.join(HERE, "..", "..", "content", "art", "catalog.tsv")
MIN_COVERAGE = 0.6
FONT_FILES = ("LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "DroidSansFallbackFull.ttf",
              "LiberationSans.LICENSE.txt", "DroidSansFallbackFull.LICENSE.txt")


def numbers(s):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", s)]


class Checker:
    def __init__(self, res):
        self.res = res
        self.problems = []
        self.decoded = {}

    def problem(self, where, what):
        self.problems.append("%s: %s" % (where, what))

    def image(self, name):
        if name in self.decoded:
            return self.decoded[name]
        path = os.path.join(self.res, name)
        img = None
        if not os.path.isfile(path):
            self.problem(name, "missing")
        else:
            try:
                with Image.open(path) as f:
                    f.load()
                    img = f.size
            except Exception as e:  # any decoder failure is a finding, not a crash
                self.problem(name, "does not decode (%s)" % e)
        self.decoded[name] = img
        return img

    def sheet(self, name):
        """Returns the set of frame names of a sheet after checking it against its page."""
        path = os.path.join(self.res, name)
        try:
            with open(path, "rb") as f:
                doc = plistlib.load(f)
            frames, meta = doc["frames"], doc["metadata"]
            texture = meta["textureFileName"]
        except FileNotFoundError:
            self.problem(name, "missing")
            return set()
        except Exception as e:
            self.problem(name, "not a sprite-sheet property list (%s)" % e)
            return set()
        if meta.get("format") != 2:
            self.problem(name, "metadata format is %r, expected 2" % meta.get("format"))
        size = self.image(texture)
        if size is None:
            return set(frames)
        if numbers(meta.get("size", "")) != [float(size[0]), float(size[1])]:
            self.problem(name, "metadata size %s differs from %s (%dx%d)"
                         % (meta.get("size"), texture, size[0], size[1]))
        for frame_name, e in frames.items():
            try:
                x, y, w, h = numbers(e["frame"])
                sx, sy, sw, sh = numbers(e["sourceColorRect"])
                ow, oh = numbers(e["sourceSize"])
            except (KeyError, ValueError) as err:
                self.problem("%s %s" % (name, frame_name), "bad frame entry (%s)" % err)
                continue
            if e.get("rotated"):
                w, h = h, w
            if x < 0 or y < 0 or x + w > size[0] or y + h > size[1] or w <= 0 or h <= 0:
                self.problem("%s %s" % (name, frame_name),
                             "frame {%g,%g,%g,%g} outside the %dx%d page" % (x, y, w, h, *size))
            if sx < 0 or sy < 0 or sx + sw > ow or sy + sh > oh:
                self.problem("%s %s" % (name, frame_name), "trimmed box outside source size")
        return set(frames)


def sheet_frame_alpha(res, sheet, frame):
    """The frame's alpha at its untrimmed size, rebuilt from the sheet as the game sees it."""
    with open(os.path.join(res, sheet), "rb") as f:
        doc = plistlib.load(f)
    e = doc["frames"][frame]
    x, y, w, h = [int(v) for v in numbers(e["frame"])]
    sx, sy, _, _ = [int(v) for v in numbers(e["sourceColorRect"])]
    sw, sh = [int(v) for v in numbers(e["sourceSize"])]
    with Image.open(os.path.join(res, doc["metadata"]["textureFileName"])) as page:
        alpha = page.convert("RGBA").getchannel("A").crop((x, y, x + w, y + h))
    full = Image.new("L", (sw, sh))
    full.paste(alpha, (sx, sy))
    return full


def check_hit_areas(c, res):
    """The game tests hits against fixed fractions of each zombie's frame; most of each area
    must be covered by the drawn figure, or shots would hit or miss thin air."""
    sys.path.insert(0, HERE)
    from artgen import zombies
    for kind, frame in sorted(zombies.FIRST_FRAME.items()):
        try:
            alpha = sheet_frame_alpha(res, zombies.SHEET_OF[kind], frame)
        except (OSError, KeyError) as e:
            c.problem(frame, "cannot read for the hit-area check (%s)" % e)
            continue
        w, h = alpha.size
        for area in ("body", "head"):
            a, b, cw, ch = zombies.KINDS[kind][area]
            box = (int(a * w), int(h - (b + ch) * h), int((a + cw) * w), int(h - b * h))
            region = alpha.crop(box)
            covered = sum(1 for v in region.getdata() if v > 128) / max(1, len(region.getdata()))
            if covered < MIN_COVERAGE:
                c.problem(frame, "kind %d %s area only %.0f%% covered by the figure"
                          % (kind, area, covered * 100))


def run(res, catalog):
    c = Checker(res)
    with open(catalog, newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    sheets = {}
    wanted_frames = []
    for row in rows:
        name, kind = row["name"], row["kind"]
        if kind == "image-file":
            c.image(name)
        elif kind == "localised-image":
            c.image(name)
            stem, ext = os.path.splitext(name)
            c.image(stem + "-ja" + ext)
        elif kind == "sprite-sheet":
            sheets[name] = c.sheet(name)
        elif kind == "sprite-frame":
            wanted_frames.append((name, row.get("sheet") or ""))
        elif kind == "particle":
            try:
                with open(os.path.join(res, name), "rb") as f:
                    doc = plistlib.load(f)
                c.image(doc["textureFileName"])
            except Exception as e:
                c.problem(name, "missing or not a particle property list (%s)" % e)
    holders = {}
    for sheet, frames in sheets.items():
        for frame in frames:
            holders.setdefault(frame, []).append(sheet)
    for frame, sheet in wanted_frames:
        found = holders.get(frame, [])
        if not found:
            c.problem(frame, "no sheet holds this sprite frame")
        elif sheet and sheet not in found:
            c.problem(frame, "expected in %s, found in %s" % (sheet, ", ".join(found)))
    for name in FONT_FILES:
        if not os.path.isfile(os.path.join(res, name)):
            c.problem(name, "missing")
    check_hit_areas(c, res)
    return c.problems


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    catalog = sys.argv[2] if len(sys.argv) == 3 else DEFAULT_CATALOG
    problems = run(sys.argv[1], catalog)
    for p in problems:
        print(p)
    print("art check: %d problem(s)" % len(problems))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
