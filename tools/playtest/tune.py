#!/usr/bin/python3
"""Tunes the levels' hp_scale and dmg_scale towards the designed difficulty curve, by play.

    tune.py [--rounds N] [--seeds N] [--jobs N]

Each round plays the campaign with the casual bot (playtest.py's players), compares the share
of the hero's HP that each level leaves (losses count as none) with playtest.py's designed
curve, moves the level's hp_scale and dmg_scale in levels/levels.tsv of the content folder by a
part of the difference and regenerates the level files. A level the bot ends untouched says
nothing about how far to go, so raising it only lengthens the level: review such levels by hand.
Chapter 1 is judged by the players who keep the starting weapons, the other
chapters by those who buy as they go. Review the table it leaves and play it again with
playtest.py before committing it.
"""

import argparse
import os
import subprocess
import sys
import tempfile

import playtest

MAKE_CONTENT = os.path.join(playtest.ROOT, "tools", "levelcheck", "make_content.py")
# How much a level's HP scale moves per unit of HP share it is off the curve.
GAIN = 0.6
LARGEST_STEP = 0.25


def read_scales(content):
    """Level name -> (hp_scale, dmg_scale)."""
    scales = {}
    with open(os.path.join(content, "levels", "levels.tsv")) as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if not line.startswith("#") and len(cells) > 3 and cells[0] != "level":
                chapter, stage = (int(c) for c in cells[0].split("-"))
                scales[f"{chapter + 1}-{stage + 1}"] = (float(cells[3]), float(cells[4]))
    return scales


def write_scales(content, scales):
    table = os.path.join(content, "levels", "levels.tsv")
    with open(table) as f:
        lines = f.readlines()
    out = []
    for line in lines:
        cells = line.rstrip("\n").split("\t")
        if not line.startswith("#") and len(cells) > 3 and cells[0] != "level":
            chapter, stage = (int(c) for c in cells[0].split("-"))
            cells[3], cells[4] = (f"{x:.2f}" for x in scales[f"{chapter + 1}-{stage + 1}"])
            line = "\t".join(cells) + "\n"
        out.append(line)
    with open(table, "w") as f:
        f.writelines(out)
    subprocess.run([sys.executable, MAKE_CONTENT, content], check=True)


def measure(program, content, seeds, jobs):
    players = [(("casual", seed, "campaign"), playtest.ALL_LEVELS, True)
               for seed in range(1, seeds + 1)]
    starting = [n for n in playtest.ALL_LEVELS if n.startswith("1-")]
    players += [(("casual", seed, "starting"), starting, False) for seed in range(1, seeds + 1)]
    folders = [os.path.join(content, "levels"), content,
               os.path.join(playtest.ROOT, "build", "Resources")]
    with tempfile.TemporaryDirectory(prefix="tune-") as scratch:
        runs = playtest.play_all(playtest.Runner(program, folders), players, 2, jobs, scratch)
    return {(r["pass"], r["level"]): r for r in playtest.summarise(runs)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--build", default=os.path.join(playtest.ROOT, "build", "default"))
    parser.add_argument("--content", default=os.path.join(playtest.ROOT, "content"),
                        help="the content folder whose levels.tsv is tuned")
    args = parser.parse_args()
    program = os.path.join(args.build, "tools", "playtest", "gravelurk-playtest")
    for round_number in range(1, args.rounds + 1):
        rows = measure(program, args.content, args.seeds, args.jobs)
        scales = read_scales(args.content)
        print(f"round {round_number}: level, HP share measured / wanted, win rate, hp_scale")
        for name in playtest.ALL_LEVELS:
            chapter, number = playtest.level_key(name)
            row = rows[("starting" if chapter == 1 else "campaign", name)]
            wanted = playtest.target_share(chapter, number)
            step = max(-LARGEST_STEP, min(LARGEST_STEP, GAIN * (row["hp_share"] - wanted)))
            # Tougher zombies reach the barricade more often and harder ones hurt more there:
            # the two scales move together, so that neither has to go far.
            new = tuple(max(0.5, round(x * (1.0 + step), 2)) for x in scales[name])
            print(f"  {name:5s} {row['hp_share']:5.2f} / {wanted:4.2f}  {row['win_rate']:4.0%}  "
                  f"hp {scales[name][0]:.2f} -> {new[0]:.2f}, damage {scales[name][1]:.2f} -> "
                  f"{new[1]:.2f}")
            scales[name] = new
        write_scales(args.content, scales)
    return 0


if __name__ == "__main__":
    sys.exit(main())
