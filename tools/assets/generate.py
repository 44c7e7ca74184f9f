#!/usr/bin/python3
"""Draws every picture, sprite sheet and particle file of the game into a resources folder.

usage: generate.py OUTPUT_DIR [--jobs N]"""

import argparse
import importlib
import io
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import registry  # noqa: E402


def run(task):
    kind, name, module, func, args, out = task
    fn = getattr(importlib.import_module("artgen." + module), func)
    path = os.path.join(out, name)
    if kind == "png":
        fn(*args).write_to_png(path)
    elif kind == "jpeg":
        from PIL import Image
        buf = io.BytesIO()
        fn(*args).write_to_png(buf)
        buf.seek(0)
        Image.open(buf).convert("RGB").save(path, "JPEG", quality=90, optimize=True)
    elif kind == "sheet":
        from artgen.sheet import write_sheet
        stem = name[:-len(".plist")]
        write_sheet(fn(*args), path, os.path.join(out, stem + ".png"), stem + ".png")
    elif kind == "file":
        fn(path, *args)
    return name


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    opts = ap.parse_args()
    os.makedirs(opts.out, exist_ok=True)
    tasks = [(t.kind, t.name, t.module, t.func, t.args, opts.out) for t in registry.tasks()]
    # the heaviest (sheets) first so that the pool stays busy to the end
    tasks.sort(key=lambda t: t[0] != "sheet")
    with multiprocessing.Pool(max(1, opts.jobs)) as pool:
        for _ in pool.imap_unordered(run, tasks):
            pass
    print("art: %d outputs in %s" % (len(tasks), opts.out))


if __name__ == "__main__":
    main()
