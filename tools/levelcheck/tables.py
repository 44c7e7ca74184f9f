"""The readable tables under content/ and what they expand to: level groups and weapon rows.

The level files and "weapon_rating.plist" are generated from these tables (make_content.py), so
that the difficulty curve and the economy can be read and changed in one place."""

import csv
import os

ROW_KEYS = ("zombie_index", "hp", "count", "image_index", "road_index", "order", "attack_type",
            "immunity_num", "displacement", "damage", "range", "frequency", "speed", "gold")

WEAPON_KEYS = ("damage", "frequency", "bullet_count", "image_name", "choice_file_name",
               "hand_file_name", "Gold", "UpGrade_image")


def read_tsv(path):
    with open(path, newline="", encoding="utf-8") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    return list(csv.DictReader(lines, delimiter="\t"))


def kinds(content):
    table = {}
    for row in read_tsv(os.path.join(content, "levels", "kinds.tsv")):
        kind = int(row["kind"])
        table[kind] = {k: (v if k == "name" else int(v)) for k, v in row.items()}
    return table


def parse_group(token):
    """"7x3@1" is three zombies of kind 7 on road 1; a trailing "!" makes one of them come last."""
    last = token.endswith("!")
    token = token.rstrip("!")
    kind_count, road = token.split("@")
    kind, count = kind_count.split("x")
    return int(kind), int(count), int(road), last


class Level:
    def __init__(self, row, kind_table):
        chapter, stage = row["level"].split("-")
        self.chapter, self.stage = int(chapter), int(stage)
        self.hero_hp = int(row["hero_hp"])
        self.time_ms = int(row["time_ms"])
        hp_scale, dmg_scale = float(row["hp_scale"]), float(row["dmg_scale"])
        self.groups = []
        for token in row["groups"].split():
            kind, count, road, last = parse_group(token)
            base = kind_table[kind]
            scale_hp = 1.0 if base["boss"] else hp_scale
            scale_dmg = 1.0 if base["boss"] else dmg_scale
            self.groups.append({
                "zombie_index": kind,
                "hp": int(round(base["hp"] * scale_hp)),
                "count": count,
                "image_index": kind,
                "road_index": road,
                "order": 2 if last else 1,
                "attack_type": base["attack_type"],
                "immunity_num": base["immunity"],
                "displacement": base["displacement"],
                "damage": int(round(base["damage"] * scale_dmg)),
                "range": base["range"],
                "frequency": base["frequency"],
                "speed": base["speed"],
                "gold": base["gold"],
            })

    @property
    def file_name(self):
        return f"L_{self.chapter}_{self.stage}.plist"

    def total(self):
        return sum(g["count"] for g in self.groups)

    def plist(self):
        return {"data": {
            "hero_hp": str(self.hero_hp),
            "time_interval": str(self.time_ms),
            "zombie_info": [{k: str(g[k]) for k in ROW_KEYS} for g in self.groups],
        }}


def levels(content):
    kind_table = kinds(content)
    rows = read_tsv(os.path.join(content, "levels", "levels.tsv"))
    return [Level(row, kind_table) for row in rows]


def weapons(content):
    """Weapon number 1 … 4 → its grade rows in grade order, as the file's string dictionaries."""
    arrays = {}
    for row in read_tsv(os.path.join(content, "weapons.tsv")):
        entry = {
            "damage": row["damage"],
            "frequency": row["frequency"],
            "bullet_count": row["bullet_count"],
            "image_name": row["image_name"],
            "choice_file_name": row["choice_file_name"],
            "hand_file_name": row["hand_file_name"],
            "Gold": row["gold"],
            "UpGrade_image": row["upgrade_image"],
        }
        arrays.setdefault(int(row["weapon"]), []).append(
            {k: v for k, v in entry.items() if v != "-"})
    return arrays


def weapon_plist(content):
    arrays = weapons(content)
    return {"data": {f"Weapon_Rating_{n}": arrays[n] for n in sorted(arrays)}}
