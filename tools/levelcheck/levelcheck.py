"""Checks the game's data: the fifty level files, "weapon_rating.plist", the four language files
and, against the catalogue of names the game loads, the built resources. Every problem is
printed as "file: where: what"; the exit status is 1 when there was any.

    levelcheck.py DIR --keys KEYS       everything, found in DIR, DIR/levels or DIR/lang
        [--catalog FILE [--kinds KIND,…]]   and every catalogued name of those kinds in DIR
    levelcheck.py --level FILE...       level files alone
    levelcheck.py --weapons FILE        a weapon grade file alone
    levelcheck.py --language FILE... --keys KEYS
"""

import argparse
import glob
import os
import plistlib
import re
import sys

CHAPTERS, STAGES = 5, 10
LANGUAGES = ("en", "zh", "ja", "ko")
ROW_KEYS = ("zombie_index", "hp", "count", "image_index", "road_index", "order", "attack_type",
            "immunity_num", "displacement", "damage", "range", "frequency", "speed", "gold")
WAVE_SHARES = (0.41, 0.33, 0.26)
MAX_ENTRY_BYTES = 10240
INTEGER = re.compile(r"^[+-]?[0-9]+$")
# The game's own limits on a level (Classes/LevelValidator.cpp).
MIN_FREQUENCY = 20
FIELD_WIDTH = 480
MAX_ZOMBIES = 30000


class Report:
    def __init__(self):
        self.problems = []

    def add(self, path, where, what):
        self.problems.append(f"{path}: {where + ': ' if where else ''}{what}")


def load_plist(path, report):
    if not os.path.isfile(path):
        report.add(path, "", "file missing")
        return None
    try:
        with open(path, "rb") as f:
            root = plistlib.load(f)
    except Exception as error:  # plistlib raises several types for broken input
        report.add(path, "", f"does not parse as a property list ({error.__class__.__name__})")
        return None
    if not isinstance(root, dict):
        report.add(path, "", "the root is not a dictionary")
        return None
    return root


def load_data(path, report):
    """The "data" dictionary both the level and the weapon files keep their content in."""
    root = load_plist(path, report)
    if root is None:
        return None
    data = root.get("data")
    if not isinstance(data, dict):
        report.add(path, "", 'no "data" dictionary')
        return None
    return data


def integer(value):
    """The integer a value stands for, or None. Values are text holding a decimal integer; an
    <integer> element is taken too."""
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, str) and INTEGER.match(value.strip()):
        return int(value.strip())
    return None


def read_int(table, key, path, where, report):
    if key not in table:
        report.add(path, where, f'missing "{key}"')
        return None
    value = integer(table[key])
    if value is None:
        report.add(path, where, f'"{key}" is {table[key]!r}, not an integer')
    return value


def check_level(path, report):
    data = load_data(path, report)
    if data is None:
        return
    hero_hp = read_int(data, "hero_hp", path, "data", report)
    if hero_hp is not None and hero_hp < 1:
        report.add(path, "data", f'"hero_hp" is {hero_hp}; the hero would start dead')
    interval = read_int(data, "time_interval", path, "data", report)
    if interval is not None:
        for wave, share in enumerate(WAVE_SHARES, 1):
            length = int(interval * share)
            if length <= 100:
                report.add(path, "data", f"wave {wave} lasts {length} ms; every wave needs more "
                                         f"than 100 ms (time_interval {interval})")
    rows = data.get("zombie_info")
    if not isinstance(rows, list) or not rows:
        report.add(path, "data", 'no "zombie_info" array of zombie groups')
        return
    total = 0
    for index, row in enumerate(rows):
        where = f"zombie_info {index}"
        if not isinstance(row, dict):
            report.add(path, where, "not a dictionary")
            continue
        values = {key: read_int(row, key, path, where, report) for key in ROW_KEYS}
        check_row(values, path, where, report)
        if values["count"] is not None and values["count"] > 0:
            total += values["count"]
    if total < 3 or total % 3:
        report.add(path, "data", f"{total} zombies in all; the total must be a positive multiple "
                                 "of three")
    elif total > MAX_ZOMBIES:
        report.add(path, "data", f"{total} zombies in all; at most {MAX_ZOMBIES} are allowed")


def check_row(v, path, where, report):
    """The same bounds the game refuses a level for, so that a level passing here opens there."""
    kind = v["zombie_index"]
    if kind is not None and not 1 <= kind <= 17:
        report.add(path, where, f"zombie_index {kind} is not a kind 1 … 17")
    if v["road_index"] is not None and v["road_index"] not in (1, 2):
        report.add(path, where, f"road_index {v['road_index']} is not road 1 or 2")
    if v["attack_type"] is not None and v["attack_type"] not in (1, 2, 3):
        report.add(path, where, f"attack_type {v['attack_type']} is not 1, 2 or 3")
    for key in ("hp", "speed"):
        if v[key] is not None and v[key] < 1:
            report.add(path, where, f"{key} {v[key]} must be positive")
    if v["frequency"] is not None and v["frequency"] < MIN_FREQUENCY:
        report.add(path, where, f"frequency {v['frequency']} is under {MIN_FREQUENCY} ms; an attack "
                                "cycle of up to 20 frames would have frames of no length")
    for key in ("count", "damage", "gold", "displacement", "range"):
        if v[key] is not None and v[key] < 0:
            report.add(path, where, f"{key} {v[key]} is negative")
    if v["range"] is not None and v["range"] > FIELD_WIDTH:
        report.add(path, where, f"range {v['range']} is beyond the field's {FIELD_WIDTH} points")
    if v["count"] is not None and v["count"] > MAX_ZOMBIES:
        report.add(path, where, f"count {v['count']} is over {MAX_ZOMBIES}")


def check_weapons(path, report):
    data = load_data(path, report)
    if data is None:
        return
    for number in range(1, 5):
        name = f"Weapon_Rating_{number}"
        rows = data.get(name)
        if not isinstance(rows, list) or not rows:
            report.add(path, "data", f'no "{name}" array of grades')
            continue
        for grade, row in enumerate(rows):
            check_weapon_row(number, row, path, f"{name} {grade}", report)


def check_weapon_row(number, row, path, where, report):
    if not isinstance(row, dict):
        report.add(path, where, "not a dictionary")
        return
    numbers = ["damage", "frequency", "Gold"] + (["bullet_count"] if number >= 3 else [])
    names = ["image_name", "choice_file_name", "UpGrade_image"] + (
        ["hand_file_name"] if number >= 2 else [])
    for key in numbers:
        value = read_int(row, key, path, where, report)
        if value is not None and value < (1 if key in ("damage", "bullet_count") else 0):
            report.add(path, where, f'"{key}" {value} is out of range')
    for key in names:
        value = row.get(key)
        if not isinstance(value, str) or not value.strip():
            report.add(path, where, f'missing image name "{key}"')


def check_weapon_images(folder, path, report):
    """Every picture a grade names must be among the built resources."""
    root = load_plist(path, Report())
    data = root.get("data") if isinstance(root, dict) else None
    if not isinstance(data, dict):
        return
    for name, rows in data.items():
        for grade, row in enumerate(rows if isinstance(rows, list) else []):
            for key, value in (row.items() if isinstance(row, dict) else []):
                if isinstance(value, str) and value.endswith(".png") and not os.path.isfile(
                        os.path.join(folder, value)):
                    report.add(path, f"{name} {grade}", f'"{key}" names "{value}", which is not built')


def parse_language(text):
    """Entries of a language file as the game reads them: (key, translation, well formed, size)."""
    entries = []
    position = 0
    while True:
        start = text.find('"', position)
        if start < 0:
            return entries
        end = text.find(";", start)
        end = len(text) if end < 0 else end
        body = text[start:end]
        quotes = [i for i, c in enumerate(body) if c == '"']
        if len(quotes) >= 4:
            entries.append((body[1:quotes[1]], body[quotes[2] + 1:quotes[3]], len(quotes) == 4,
                            len(body.encode("utf-8")) + 1))
        else:
            entries.append((body[1:quotes[1]] if len(quotes) > 1 else body[1:], "", False,
                            len(body.encode("utf-8")) + 1))
        position = end + 1


def check_language(path, keys, report):
    if not os.path.isfile(path):
        report.add(path, "", "file missing")
        return
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except UnicodeDecodeError:
        report.add(path, "", "not UTF-8 text")
        return
    found = {}
    for key, translation, well_formed, size in parse_language(text):
        if not well_formed:
            report.add(path, f'entry "{key}"', 'not of the form "KEY" = "TEXT";')
        if size >= MAX_ENTRY_BYTES:
            report.add(path, f'entry "{key}"', f"{size} bytes; entries must stay below "
                                               f"{MAX_ENTRY_BYTES}")
        if translation:
            found[key] = translation
    for key in keys:
        if key not in found:
            report.add(path, "", f'no translation for "{key}"')
        elif key.count("%") != found[key].count("%"):
            report.add(path, f'entry "{key}"', "the translation does not keep the key's "
                                               "% placeholders")


def check_catalog(folder, catalog, kinds, report):
    """Every catalogued file present in the folder (localised images with their "-ja" variant),
    every image decodable, every sprite frame held by one of the folder's sheets."""
    entries = []
    with open(catalog, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, kind = line.rstrip("\n").split("\t")[:2]
                if (name, kind) == ("name", "kind"):
                    continue  # the column heading of a catalogue kept as a table
                if kinds is None or kind in kinds:
                    entries.append((name, kind))
    frames = None
    for name, kind in entries:
        if kind == "font":
            continue  # system font names, not files
        if kind == "sprite-frame":
            if frames is None:
                frames = sheet_frames(folder, report)
            if name not in frames:
                report.add(os.path.join(folder, name), "", "sprite frame held by no sheet")
            continue
        names = [name]
        if kind == "localised-image":
            stem, extension = os.path.splitext(name)
            names.append(f"{stem}-ja{extension}")
        for each in names:
            path = os.path.join(folder, each)
            if not os.path.isfile(path):
                report.add(path, "", f"missing from the resources ({kind})")
            elif kind in ("image-file", "localised-image"):
                check_image(path, report)


def sheet_frames(folder, report):
    frames = set()
    for path in sorted(glob.glob(os.path.join(folder, "*.plist"))):
        try:
            with open(path, "rb") as f:
                root = plistlib.load(f)
        except Exception:
            continue  # level and weapon files are checked on their own
        if isinstance(root, dict) and isinstance(root.get("frames"), dict):
            frames.update(root["frames"])
            texture = root.get("metadata", {}).get("textureFileName")
            if texture and not os.path.isfile(os.path.join(folder, texture)):
                report.add(path, "metadata", f'texture "{texture}" is missing')
    return frames


def check_image(path, report):
    from PIL import Image
    try:
        with Image.open(path) as image:
            image.load()
    except Exception as error:
        report.add(path, "", f"image does not decode ({error.__class__.__name__})")


def read_keys(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def locate(folder, name, sub):
    for candidate in (os.path.join(folder, name), os.path.join(folder, sub, name)):
        if os.path.isfile(candidate):
            return candidate
    return os.path.join(folder, name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?")
    parser.add_argument("--keys", help="text keys every language file must translate")
    parser.add_argument("--catalog", help="names the game loads, with their kinds")
    parser.add_argument("--kinds", help="comma-separated catalogue kinds to check (default all)")
    parser.add_argument("--level", nargs="+", default=[])
    parser.add_argument("--weapons")
    parser.add_argument("--language", nargs="+", default=[])
    args = parser.parse_args()
    report = Report()
    if args.folder:
        if not args.keys:
            parser.error("checking a folder needs --keys")
        for chapter in range(CHAPTERS):
            for stage in range(STAGES):
                check_level(locate(args.folder, f"L_{chapter}_{stage}.plist", "levels"), report)
        check_weapons(locate(args.folder, "weapon_rating.plist", ""), report)
        keys = read_keys(args.keys)
        for language in LANGUAGES:
            check_language(locate(args.folder, f"{language}.string", "lang"), keys, report)
        if args.catalog:
            kinds = set(args.kinds.split(",")) if args.kinds else None
            check_catalog(args.folder, args.catalog, kinds, report)
            check_weapon_images(args.folder, locate(args.folder, "weapon_rating.plist", ""), report)
    for path in args.level:
        check_level(path, report)
    if args.weapons:
        check_weapons(args.weapons, report)
    if args.language:
        if not args.keys:
            parser.error("--language needs --keys")
        for path in args.language:
            check_language(path, read_keys(args.keys), report)
    for problem in report.problems:
        print(problem)
    return 1 if report.problems else 0


if __name__ == "__main__":
    sys.exit(main())
