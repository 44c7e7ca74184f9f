"""Writes the level files and "weapon_rating.plist" from the tables under content/.

    make_content.py CONTENT_DIR           rewrite the generated files
    make_content.py CONTENT_DIR --check   fail when a committed file differs from its table
"""

import os
import plistlib
import sys

import tables


def outputs(content):
    files = {}
    for level in tables.levels(content):
        files[os.path.join("levels", level.file_name)] = plistlib.dumps(level.plist(),
                                                                        sort_keys=False)
    files["weapon_rating.plist"] = plistlib.dumps(tables.weapon_plist(content), sort_keys=False)
    return files


def main():
    content = sys.argv[1]
    check = "--check" in sys.argv[2:]
    stale = []
    for relative, data in sorted(outputs(content).items()):
        path = os.path.join(content, relative)
        try:
            with open(path, "rb") as f:
                current = f.read()
        except OSError:
            current = None
        if current == data:
            continue
        if check:
            stale.append(relative)
        else:
            with open(path, "wb") as f:
                f.write(data)
    for relative in stale:
        print(f"{os.path.join(content, relative)}: differs from the tables; run make_content.py",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
