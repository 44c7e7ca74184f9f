"""The playtest's targets against small made-up reports: each broken target must be named, and
noise or a sample too small to judge must not be.

    test_targets.py PLAYTEST_DIR
"""

import os
import sys
import tempfile
import unittest

playtest = None

PLAN = {1: (1, 1, 1, 1), 2: (2, 2, 2, 2)}


def row(level, kind="campaign", skill="casual", plays=20, win_rate=1.0, hp_share=1.0,
        grades="2,2,2,2"):
    return {"pass": kind, "skill": skill, "level": level, "plays": plays, "win_rate": win_rate,
            "hp_left": hp_share / win_rate if win_rate else 0.0, "hp_share": hp_share,
            "grades": grades}


def sound_chapter():
    """Chapter 2 as the targets want it: falling HP, the last level won often enough."""
    return [row(f"2-{n}", hp_share=0.92 - 0.04 * (n - 1)) for n in range(1, 11)]


class TargetsTest(unittest.TestCase):
    def faults(self, rows):
        return playtest.check(rows, PLAN, ["casual", "skilled"])

    def test_a_sound_report_holds(self):
        rows = sound_chapter() + [row("2-1", skill="skilled")]
        rows += [row(f"1-{n}", kind="starting", grades="1,1,1,1") for n in range(1, 11)]
        self.assertEqual(self.faults(rows), [])

    def test_each_broken_target_is_named(self):
        cases = [
            ("starting weapons", [row("1-4", kind="starting", win_rate=0.85, hp_share=0.8)],
             "1-4: the casual bot wins 85% with the starting weapons, under 90%"),
            ("skilled", [row("2-3", skill="skilled", win_rate=0.94, hp_share=0.9)],
             "2-3: the skilled bot wins 94%, under 95%"),
            ("last level", [row("2-10", win_rate=0.55, hp_share=0.3)],
             "2-10: the casual bot wins 55% of the chapter's last level, under 60%"),
            ("easier than two before", [row("2-6", hp_share=0.60), row("2-8", hp_share=0.66)],
             "2-8: easier for the casual bot than 2-6 (HP left 66% against 60%)"),
            ("short of the plan", [row("2-1", grades="2,1,2,1")],
             "2-1: the casual bot starts the chapter short of the plan: pistol LV 1 of 2, "
             "rocket launcher LV 1 of 2"),
        ]
        for name, rows, fault in cases:
            with self.subTest(name):
                self.assertEqual(self.faults(rows), [fault])

    def test_noise_and_small_samples_are_not_faults(self):
        cases = [
            ("a rise within the noise", [row("2-6", hp_share=0.60), row("2-8", hp_share=0.64)]),
            ("too few plays to judge", [row("2-6", plays=9, hp_share=0.5),
                                        row("2-8", plays=9, hp_share=0.9)]),
            # Only the casual player buying as it goes is held to the curve.
            ("the skilled player's curve", [row("2-6", skill="skilled", hp_share=0.6),
                                            row("2-8", skill="skilled", hp_share=0.9)]),
            ("grades beyond the plan", [row("2-1", grades="3,2,4,2")]),
        ]
        for name, rows in cases:
            with self.subTest(name):
                self.assertEqual(self.faults(rows), [])

    def test_the_plan_is_read_from_the_content_notes(self):
        notes = ("Text before.\n\n| Chapter | Knife | Pistol | Grenade launcher | Rocket launcher |\n"
                 "|---|---|---|---|---|\n| 1 | 1 | 1 | 1 | 1 |\n| 2 | 2 | 3 | 2 | 2 |\n\nAfter.\n")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "README.md")
            with open(path, "w") as f:
                f.write(notes)
            self.assertEqual(playtest.planned_grades(path),
                             {1: (1, 1, 1, 1), 2: (2, 3, 2, 2)})

    def test_the_committed_notes_plan_every_chapter(self):
        readme = os.path.join(playtest.ROOT, "content", "README.md")
        self.assertEqual(sorted(playtest.planned_grades(readme)), [1, 2, 3, 4, 5])


if __name__ == "__main__":
    sys.path.insert(0, sys.argv.pop(1))
    import playtest  # noqa: E402
    unittest.main()
