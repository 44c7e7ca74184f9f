"""The content checker against small broken files: each fault must come out naming the file and
the problem, and a sound file must pass.

    test_levelcheck.py CHECKER FIXTURES_DIR
"""

import os
import plistlib
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

CHECKER = FIXTURES = None

LEVEL_FAULTS = [
    ("no_data.plist", 'no "data" dictionary'),
    ("missing_speed.plist", 'zombie_info 1: missing "speed"'),
    ("missing_time_interval.plist", 'data: missing "time_interval"'),
    ("total_not_multiple_of_three.plist", "7 zombies in all; the total must be a positive multiple"),
    ("no_zombies.plist", "0 zombies in all"),
    ("short_wave.plist", "wave 2 lasts 99 ms"),
    ("short_wave.plist", "wave 3 lasts 78 ms"),
    ("kind_18.plist", "zombie_index 18 is not a kind 1 … 17"),
    ("kind_0.plist", "zombie_index 0 is not a kind 1 … 17"),
    ("road_3.plist", "zombie_info 1: road_index 3 is not road 1 or 2"),
    ("hp_not_a_number.plist", "zombie_info 0: \"hp\" is 'lots', not an integer"),
    ("speed_0.plist", "zombie_info 0: speed 0 must be positive"),
    ("frequency_19_boss.plist", "zombie_info 1: frequency 19 is under 20 ms"),
    ("gold_negative.plist", "zombie_info 1: gold -4 is negative"),
    ("range_481.plist", "zombie_info 1: range 481 is beyond the field's 480 points"),
    ("truncated.plist", "does not parse as a property list"),
    ("absent.plist", "file missing"),
]


def run(*args):
    done = subprocess.run([sys.executable, CHECKER, *args], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


def fixture(name):
    return os.path.join(FIXTURES, name)


class LevelFaults(unittest.TestCase):
    def test_every_fault_is_reported_with_its_file(self):
        for name, problem in LEVEL_FAULTS:
            with self.subTest(name=name, problem=problem):
                code, lines = run("--level", fixture(name))
                self.assertEqual(code, 1)
                self.assertIn(f"{fixture(name)}: ", "\n".join(lines))
                self.assertTrue(any(line.startswith(fixture(name) + ":") and problem in line
                                    for line in lines), lines)

    def test_every_broken_fixture_is_listed(self):
        # The game's refusal test opens every one of these files too; a fault added here
        # without an entry would be checked by neither side.
        broken = {n for n in os.listdir(FIXTURES) if n.endswith(".plist")
                  and n != "good.plist" and not n.startswith("weapons_")}
        self.assertEqual(broken, {n for n, _ in LEVEL_FAULTS} - {"absent.plist"})

    def test_a_sound_level_passes(self):
        self.assertEqual(run("--level", fixture("good.plist")), (0, []))

    def test_faults_of_several_files_are_all_reported(self):
        names = [n for n, _ in LEVEL_FAULTS]
        code, lines = run("--level", *[fixture(n) for n in names])
        self.assertEqual(code, 1)
        for name in set(names):
            self.assertTrue(any(line.startswith(fixture(name) + ":") for line in lines), name)


class WeaponAndLanguageFaults(unittest.TestCase):
    def test_weapon_file(self):
        self.assertEqual(run("--weapons", fixture("weapons_good.plist")), (0, []))
        code, lines = run("--weapons", fixture("weapons_broken.plist"))
        self.assertEqual(code, 1)
        path = fixture("weapons_broken.plist")
        self.assertIn(f'{path}: data: no "Weapon_Rating_3" array of grades', lines)
        self.assertIn(f'{path}: Weapon_Rating_4 0: missing "bullet_count"', lines)

    def test_language_file(self):
        path = fixture("lang_broken.string")
        code, lines = run("--language", path, "--keys", fixture("lang_keys.txt"))
        self.assertEqual(code, 1)
        self.assertIn(f'{path}: no translation for "Full"', lines)
        self.assertIn(f'{path}: no translation for "Next Life"', lines)
        self.assertIn(f'{path}: entry "Tips": not of the form "KEY" = "TEXT";', lines)
        self.assertFalse(any('"Update"' in line for line in lines))


class CatalogFaults(unittest.TestCase):
    """A resources folder built on the spot: one of each fault next to sound files."""

    CATALOG = [("present.wav", "sound-effect"), ("absent.mp3", "music"),
               ("ok.png", "image-file"), ("broken.png", "image-file"),
               ("button.png", "localised-image"), ("frame_a.png", "sprite-frame"),
               ("frame_b.png", "sprite-frame"), ("Helvetica", "font")]

    def build(self, folder):
        Image.new("RGBA", (4, 4), (200, 0, 0, 255)).save(os.path.join(folder, "ok.png"))
        Image.new("RGBA", (4, 4)).save(os.path.join(folder, "button.png"))
        with open(os.path.join(folder, "broken.png"), "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n not really")
        open(os.path.join(folder, "present.wav"), "wb").close()
        sheet = {"frames": {"frame_a.png": {"frame": "{{0,0},{4,4}}"}},
                 "metadata": {"format": 2, "textureFileName": "sheet.png"}}
        with open(os.path.join(folder, "sheet.plist"), "wb") as f:
            plistlib.dump(sheet, f)
        catalog = os.path.join(folder, "catalog.tsv")
        with open(catalog, "w") as f:
            f.write("".join(f"{n}\t{k}\n" for n, k in self.CATALOG))
        return catalog

    def test_missing_names_frames_and_broken_images(self):
        with tempfile.TemporaryDirectory() as folder:
            catalog = self.build(folder)
            code, lines = run(folder, "--keys", fixture("lang_keys.txt"), "--catalog", catalog,
                              "--kinds", "sound-effect,music,image-file,localised-image,"
                                         "sprite-frame,font")
            self.assertEqual(code, 1)
            path = lambda name: os.path.join(folder, name)
            expected = [
                f"{path('absent.mp3')}: missing from the resources (music)",
                f"{path('button-ja.png')}: missing from the resources (localised-image)",
                f"{path('frame_b.png')}: sprite frame held by no sheet",
                f'{path("sheet.plist")}: metadata: texture "sheet.png" is missing',
            ]
            for line in expected:
                self.assertIn(line, lines)
            self.assertTrue(any(line.startswith(path("broken.png") + ": image does not decode")
                                for line in lines), lines)
            for sound in ("present.wav", "ok.png", "frame_a.png", "button.png:", "Helvetica"):
                self.assertFalse(any(line.startswith(path(sound)) for line in lines), sound)


if __name__ == "__main__":
    CHECKER, FIXTURES = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
