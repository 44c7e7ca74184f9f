#!/usr/bin/python3
"""Plays the campaign with the autoplay bot and reports how it went, level by level.

    playtest.py [--seeds N] [--skills casual,skilled] [--levels 1-1,3-5 | --chapters 1,2]
                [--jobs N] [--out DIR] [--verify] [--no-plot]

Every seed of every skill is one player who starts new (500 coins, every weapon at LV 1) and
plays the levels in order; before each level, on the weapon screen, they spend their coins on
the upgrades the economy plans (gravelurk-playtest --shop), and a lost level is played again,
up to --retries times, before they move on. The game pays the coins. Players run side by side,
one process per level played, on every core. Chapter 1 is also played by fresh casual players
who keep the starting weapons.

The report goes to OUT (default build/playtest): runs.csv (every level played), playtest.csv
(per level and skill: win rate, hero HP left, time, gold earned, coins banked, grades owned),
playtest.md, the same per level as one Markdown table for content/README.md, and playtest.png,
the plot of win rate, HP left and coins against level. --verify exits 1
when a target of content/README.md's "Playtest" section fails; each is printed.
"""

import argparse
import collections
import concurrent.futures
import csv
import os
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ALL_LEVELS = [f"{c}-{l}" for c in range(1, 6) for l in range(1, 11)]
WEAPONS = ("knife", "pistol", "grenade launcher", "rocket launcher")

# The targets the tuning holds to.
STARTING_WIN_RATE = 0.90      # casual, chapter 1, starting weapons
LAST_LEVEL_WIN_RATE = 0.60    # casual buying as it goes, level 10 of every chapter
SKILLED_WIN_RATE = 0.95       # skilled, every level
# Two levels apart the HP left may rise by this much before a level counts as easier: the
# noise of the sample, not a design slack. Fewer plays than this say nothing about the rise.
RISE_TOLERANCE = 0.05
RISE_MIN_PLAYS = 10


def target_share(chapter, number):
    """The designed curve: the share of the hero's HP the casual bot keeps (a loss keeping none),
    falling through each chapter and rising again at the next one's start."""
    if chapter == 1:
        return 1.0 - 0.03 * (number - 1)
    return 0.92 - 0.04 * (number - 1)


def level_key(name):
    chapter, level = name.split("-")
    return int(chapter), int(level)


class Progress:
    """One line on the console: levels done of all (a level is done once won or given up),
    levels played with the replays, and the losses. Rewritten in place on a terminal, else
    printed at every tenth."""

    def __init__(self, total):
        self.total, self.done, self.played, self.lost = total, 0, 0, 0
        self.began = time.monotonic()
        self.lock = threading.Lock()
        self.tty = sys.stderr.isatty()
        self.shown_tenth = -1

    def add(self, run, level_done):
        with self.lock:
            self.played += 1
            self.done += 1 if level_done else 0
            self.lost += 0 if run["won"] else 1
            line = (f"[{self.done:5d}/{self.total} levels, {self.played} plays, {self.lost} lost, "
                    f"{time.monotonic() - self.began:5.1f} s] {run['skill']} {run['level']} "
                    f"{'won' if run['won'] else 'LOST'}")
            if self.tty:
                sys.stderr.write("\r" + line.ljust(90))
            elif self.done * 10 // self.total > self.shown_tenth:
                self.shown_tenth = self.done * 10 // self.total
                sys.stderr.write(line + "\n")
            sys.stderr.flush()

    def finish(self):
        if self.tty:
            sys.stderr.write("\n")


def parse_result(line):
    fields = dict(part.split("=", 1) for part in line.rstrip("\n").split("\t"))
    for key in ("won", "hero_hp", "hero_max_hp", "gold", "coins", "zombies", "killed",
                "grenades", "rockets", "seed"):
        fields[key] = int(fields[key])
    fields["seconds"] = float(fields["seconds"])
    return fields


class Runner:
    def __init__(self, program, folders):
        self.program, self.folders = program, folders

    def play(self, level, skill, seed, data, shop):
        command = [self.program, "--level", level, "--skill", skill, "--seed", str(seed),
                   "--data", data]
        for folder in self.folders:
            command += ["--resources", folder]
        if shop:
            command.append("--shop")
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed ({done.returncode}): "
                               f"{done.stderr.strip()[-500:]}")
        return parse_result(done.stdout.strip().splitlines()[-1])


def play_player(runner, progress, player, levels, retries, shop, scratch):
    """One player's way through the levels; every level played, in order."""
    skill, seed, kind = player
    data = tempfile.mkdtemp(prefix=f"{kind}-{skill}-{seed}-", dir=scratch)
    runs = []
    for level in levels:
        for attempt in range(1 + retries):
            # Each attempt draws its own level and slips, as a replay would.
            run = runner.play(level, skill, seed * 1000 + attempt, data, shop)
            run.update({"pass": kind, "player": seed, "attempt": attempt + 1})
            runs.append(run)
            progress.add(run, run["won"] or attempt == retries)
            if run["won"]:
                break
    return runs


def play_all(runner, players, retries, jobs, scratch):
    total = sum(len(levels) for _, levels, _ in players)
    progress = Progress(total)
    runs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play_player, runner, progress, player, levels, retries, shop,
                               scratch) for player, levels, shop in players]
        for future in concurrent.futures.as_completed(futures):
            runs.extend(future.result())
    progress.finish()
    return runs


def summarise(runs):
    """Per (pass, skill, level): the figures of the report."""
    groups = collections.defaultdict(list)
    for run in runs:
        groups[(run["pass"], run["skill"], run["level"])].append(run)
    rows = []
    for (kind, skill, level), group in sorted(groups.items(),
                                              key=lambda g: (g[0][0], g[0][1], level_key(g[0][2]))):
        won = [r for r in group if r["won"]]
        # The coins and grades a player leaves the level with: their last attempt's.
        last = {}
        for r in group:
            if r["attempt"] >= last.get(r["player"], {"attempt": 0})["attempt"]:
                last[r["player"]] = r
        grades = collections.Counter(r["grades"] for r in group if r["attempt"] == 1)
        rows.append({
            "pass": kind, "skill": skill, "level": level, "plays": len(group),
            "win_rate": len(won) / len(group),
            "hp_left": sum(r["hero_hp"] / r["hero_max_hp"] for r in won) / len(won) if won else 0.0,
            "hp_share": sum(r["hero_hp"] / r["hero_max_hp"] for r in group) / len(group),
            "seconds": sum(r["seconds"] for r in group) / len(group),
            "gold": sum(r["gold"] for r in group) / len(group),
            "coins": sum(r["coins"] for r in last.values()) / len(last),
            "grades": grades.most_common(1)[0][0],
            "grenades": sum(r["grenades"] for r in group) / len(group),
            "rockets": sum(r["rockets"] for r in group) / len(group),
        })
    return rows


def write_csv(path, rows, fields):
    with open(path, "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=fields, extrasaction="ignore")
        writer.writeheader()
        for row in rows:
            writer.writerow({k: (f"{v:.3f}" if isinstance(v, float) else v)
                             for k, v in row.items()})


def write_markdown(path, rows):
    """One row per level: the casual player buying as they go, the skilled one, and the casual
    one who keeps the starting weapons; a pass not played shows a dash. HP left counts a loss as
    none, as the curve does."""
    table = {(r["pass"], r["skill"], r["level"]): r for r in rows}
    levels = sorted({r["level"] for r in rows}, key=level_key)

    def cells(kind, skill, level, *fields):
        r = table.get((kind, skill, level))
        if not r:
            return ["—"] * len(fields)
        shown = {"win_rate": f"{r['win_rate']:.0%}", "hp_share": f"{r['hp_share']:.0%}",
                 "seconds": f"{r['seconds']:.0f}", "gold": f"{r['gold']:.0f}",
                 "coins": f"{r['coins']:.0f}", "grades": r["grades"].replace(",", " ")}
        return [shown[f] for f in fields]

    with open(path, "w") as out:
        out.write("| Level | Casual won | HP left | Time (s) | Gold | Coins after | Grades "
                  "| Skilled won | HP left | Starting weapons won | HP left |\n")
        out.write("|---|---|---|---|---|---|---|---|---|---|---|\n")
        for level in levels:
            row = ([level]
                   + cells("campaign", "casual", level, "win_rate", "hp_share", "seconds", "gold",
                           "coins", "grades")
                   + cells("campaign", "skilled", level, "win_rate", "hp_share")
                   + cells("starting", "casual", level, "win_rate", "hp_share"))
            out.write("| " + " | ".join(row) + " |\n")


def planned_grades(readme):
    """The README's table of grades a player is expected to own when each chapter starts."""
    plan = {}
    with open(readme) as f:
        lines = f.read().splitlines()
    for i, line in enumerate(lines):
        if line.replace(" ", "") == "|Chapter|Knife|Pistol|Grenadelauncher|Rocketlauncher|":
            for row in lines[i + 2:]:
                cells = [c.strip() for c in row.strip().strip("|").split("|")]
                if len(cells) != 5 or not cells[0].isdigit():
                    break
                plan[int(cells[0])] = tuple(int(c) for c in cells[1:])
    return plan


def check(rows, plan, skills):
    """Every target that fails, as a sentence."""
    faults = []
    table = {(r["pass"], r["skill"], r["level"]): r for r in rows}
    for (kind, skill, level), r in sorted(table.items()):
        chapter, number = level_key(level)
        if kind == "starting" and skill == "casual" and r["win_rate"] < STARTING_WIN_RATE:
            faults.append(f"{level}: the casual bot wins {r['win_rate']:.0%} with the starting "
                          f"weapons, under {STARTING_WIN_RATE:.0%}")
        if kind != "campaign":
            continue
        if skill == "skilled" and r["win_rate"] < SKILLED_WIN_RATE:
            faults.append(f"{level}: the skilled bot wins {r['win_rate']:.0%}, under "
                          f"{SKILLED_WIN_RATE:.0%}")
        if skill != "casual":
            continue
        if number == 10 and r["win_rate"] < LAST_LEVEL_WIN_RATE:
            faults.append(f"{level}: the casual bot wins {r['win_rate']:.0%} of the chapter's last "
                          f"level, under {LAST_LEVEL_WIN_RATE:.0%}")
        before = table.get((kind, skill, f"{chapter}-{number - 2}"))
        if (before and min(r["plays"], before["plays"]) >= RISE_MIN_PLAYS
                and r["hp_share"] > before["hp_share"] + RISE_TOLERANCE):
            faults.append(f"{level}: easier for the casual bot than {before['level']} (HP left "
                          f"{r['hp_share']:.0%} against {before['hp_share']:.0%})")
        if number == 1 and chapter in plan:
            owned = tuple(int(g) for g in r["grades"].split(","))
            short = [f"{WEAPONS[w]} LV {owned[w]} of {plan[chapter][w]}" for w in range(4)
                     if owned[w] < plan[chapter][w]]
            if short:
                faults.append(f"{level}: the casual bot starts the chapter short of the plan: "
                              + ", ".join(short))
    return faults


def plot(rows, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, axes = plt.subplots(3, 1, figsize=(12, 9), sharex=True)
    styles = {("campaign", "casual"): ("tab:orange", "-", "casual, buying as it goes"),
              ("campaign", "skilled"): ("tab:blue", "-", "skilled, buying as it goes"),
              ("starting", "casual"): ("tab:red", ":", "casual, starting weapons")}
    for (kind, skill), (colour, line, label) in styles.items():
        mine = [r for r in rows if r["pass"] == kind and r["skill"] == skill]
        if not mine:
            continue
        x = [ALL_LEVELS.index(r["level"]) + 1 for r in mine]
        axes[0].plot(x, [100 * r["win_rate"] for r in mine], line, color=colour, marker=".",
                     label=label)
        axes[1].plot(x, [100 * r["hp_share"] for r in mine], line, color=colour, marker=".")
        if kind == "campaign":
            axes[2].plot(x, [r["coins"] for r in mine], line, color=colour, marker=".",
                         label=label)
    axes[0].set_ylabel("win rate %")
    axes[0].set_ylim(0, 105)
    axes[0].axhline(100 * STARTING_WIN_RATE, color="grey", lw=0.5)
    axes[0].axhline(100 * LAST_LEVEL_WIN_RATE, color="grey", lw=0.5)
    # The curve the casual player is tuned to: the starting weapons' in chapter 1, else buying.
    for chapter in range(1, 6):
        x = range(10 * chapter - 9, 10 * chapter + 1)
        axes[1].plot(x, [100 * target_share(chapter, n) for n in range(1, 11)], "--",
                     color="grey", lw=1, label="designed curve" if chapter == 1 else None)
    axes[1].legend(loc="lower left", fontsize=8)
    axes[1].set_ylabel("hero HP left %\n(a loss as none)")
    axes[1].set_ylim(0, 105)
    axes[2].set_ylabel("coins banked after the level")
    for ax in axes:
        for chapter in range(1, 5):
            ax.axvline(10 * chapter + 0.5, color="grey", lw=0.8, ls="--")
        ax.grid(alpha=0.3)
    axes[0].legend(loc="lower left", fontsize=8)
    axes[2].set_xticks(range(1, 51, 1))
    axes[2].set_xticklabels([name if name.endswith(("-1", "-5")) else ""
                             for name in ALL_LEVELS], fontsize=8)
    axes[2].set_xlabel("level")
    fig.suptitle("Gravelurk playtest: the autoplay bot over the campaign")
    fig.tight_layout()
    fig.savefig(path, dpi=100)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"),
                        help="build tree holding tools/playtest/gravelurk-playtest")
    parser.add_argument("--resources", default=os.path.join(ROOT, "build", "Resources"),
                        help="the game's built resources")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"),
                        help="level and weapon files looked for here before the resources, so "
                             "that tables just regenerated are played without a build")
    parser.add_argument("--seeds", type=int, default=20, help="players per skill")
    parser.add_argument("--skills", default="casual,skilled")
    parser.add_argument("--levels", help="comma-separated levels, in play order")
    parser.add_argument("--chapters", help="comma-separated chapters, e.g. 1,2")
    parser.add_argument("--retries", type=int, default=2, help="replays of a lost level")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "playtest"))
    parser.add_argument("--readme", default=os.path.join(ROOT, "content", "README.md"))
    parser.add_argument("--verify", action="store_true", help="exit 1 when a target fails")
    parser.add_argument("--no-plot", action="store_true")
    args = parser.parse_args()

    levels = ALL_LEVELS
    if args.levels:
        levels = args.levels.split(",")
    elif args.chapters:
        chapters = {int(c) for c in args.chapters.split(",")}
        levels = [n for n in ALL_LEVELS if level_key(n)[0] in chapters]
    unknown = [n for n in levels if n not in ALL_LEVELS]
    if unknown:
        parser.error("no such level: " + ", ".join(unknown))
    skills = args.skills.split(",")
    program = os.path.join(args.build, "tools", "playtest", "gravelurk-playtest")
    if not os.access(program, os.X_OK):
        parser.error(f"{program} is not built")
    if not args.no_plot:
        try:
            import matplotlib  # noqa: F401
        except ImportError:
            # Found out now, not after every level has been played.
            parser.error(f"{sys.executable} has no matplotlib for the plot: run it with the "
                         "Python of python3-matplotlib (/usr/bin/python3) or with --no-plot")
    os.makedirs(args.out, exist_ok=True)

    players = [((skill, seed, "campaign"), levels, True)
               for seed in range(1, args.seeds + 1) for skill in skills]
    starting = [n for n in levels if level_key(n)[0] == 1]
    # The starting-weapons target is the casual player's.
    players += [(("casual", seed, "starting"), starting, False)
                for seed in range(1, args.seeds + 1) if starting and "casual" in skills]
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="playtest-") as scratch:
        folders = [os.path.join(args.content, "levels"), args.content, args.resources]
        runs = play_all(Runner(program, folders), players, args.retries, args.jobs, scratch)
    runs.sort(key=lambda r: (r["pass"], r["skill"], r["player"], level_key(r["level"]),
                             r["attempt"]))
    write_csv(os.path.join(args.out, "runs.csv"), runs,
              ["pass", "skill", "player", "level", "attempt", "seed", "won", "hero_hp",
               "hero_max_hp", "seconds", "gold", "coins", "grades", "zombies", "killed",
               "grenades", "rockets", "problem"])
    rows = summarise(runs)
    write_csv(os.path.join(args.out, "playtest.csv"), rows,
              ["pass", "skill", "level", "plays", "win_rate", "hp_left", "hp_share", "seconds",
               "gold", "coins", "grades", "grenades", "rockets"])
    write_markdown(os.path.join(args.out, "playtest.md"), rows)
    if not args.no_plot:
        plot(rows, os.path.join(args.out, "playtest.png"))
    print(f"{len(runs)} levels played in {time.monotonic() - began:.1f} s; report in {args.out}")
    print(f"{'pass':9s} {'skill':8s} {'level':6s} {'plays':>5s} {'won':>5s} {'HP left':>8s} "
          f"{'seconds':>7s} {'gold':>6s} {'coins':>7s}  grades   grenades rockets")
    for r in rows:
        print(f"{r['pass']:9s} {r['skill']:8s} {r['level']:6s} {r['plays']:5d} "
              f"{r['win_rate']:5.0%} {r['hp_left']:8.0%} {r['seconds']:7.1f} {r['gold']:6.0f} "
              f"{r['coins']:7.0f}  {r['grades']:8s} {r['grenades']:8.1f} {r['rockets']:7.1f}")
    faults = check(rows, planned_grades(args.readme), skills)
    for fault in faults:
        print("target missed: " + fault, file=sys.stderr if args.verify else sys.stdout)
    if not faults:
        print("every target holds")
    return 1 if args.verify and faults else 0


if __name__ == "__main__":
    sys.exit(main())
