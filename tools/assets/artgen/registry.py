"""Every output the generator writes, with the group it is shown under on the contact sheets."""

from collections import namedtuple

Task = namedtuple("Task", "group kind name module func args")

LANGUAGES = ("en", "ja")


def _plain(group, module, items, kind="png"):
    return [Task(group, kind, name, module, fn.__name__, args) for name, fn, args in items]


def tasks():
    from . import effects, files, hero, hud, scenes, ui, weapons, zombies
    t = []
    t += _plain("ui", "ui", ui.image_tasks())
    for stem, fn, args in ui.localised_tasks():
        for lang in LANGUAGES:
            name = stem + ("-ja" if lang == "ja" else "") + ".png"
            t.append(Task("ui", "png", name, "ui", fn.__name__, tuple(args) + (lang,)))
    t += _plain("scenes", "scenes", scenes.image_tasks())
    t += _plain("scenes", "scenes", scenes.jpeg_tasks(), kind="jpeg")
    t += _plain("hud", "hud", hud.image_tasks())
    t += _plain("hero", "hero", hero.image_tasks())
    t += _plain("hero", "weapons", weapons.image_tasks())
    t += _plain("effects", "effects", effects.image_tasks())
    for sheet in zombies.SHEETS:
        t.append(Task("zombies", "sheet", sheet, "zombies", "draw_sheet", (sheet,)))
    for sheet in effects.SHEETS:
        t.append(Task("effects", "sheet", sheet, "effects", "draw_sheet", (sheet,)))
    t += [Task("files", "file", name, "files", fn.__name__, args)
          for name, fn, args in files.file_tasks()]
    return t
