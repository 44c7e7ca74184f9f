#!/usr/bin/python3
"""Draws all the art twice into scratch folders and fails if any output differs.

The build's incremental rules and reviews of the contact sheets rely on the art being a pure
function of the generator's sources: every random draw must come from a seeded generator."""

import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        for out, jobs in ((a, "1"), (b, "2")):
            subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), out, "--jobs", jobs],
                           check=True, stdout=subprocess.DEVNULL)
        names = sorted(os.listdir(a))
        if names != sorted(os.listdir(b)):
            print("the two runs wrote different file sets")
            sys.exit(1)
        _, mismatch, errors = filecmp.cmpfiles(a, b, names, shallow=False)
        for name in mismatch + errors:
            print("%s: differs between two runs" % name)
        print("determinism: %d files, %d differ" % (len(names), len(mismatch) + len(errors)))
        sys.exit(1 if mismatch or errors else 0)


if __name__ == "__main__":
    main()
