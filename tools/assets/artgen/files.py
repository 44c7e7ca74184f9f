"""Outputs that are not drawn pictures: the rocket's flame particles and the bundled fonts."""

import math
import plistlib
import shutil

import cairo

FONTS = (
    ("LiberationSans-Regular.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
    ("LiberationSans-Bold.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"),
    ("DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"),
)
LICENCES = (
    ("LiberationSans.LICENSE.txt", "/usr/share/doc/fonts-liberation2/copyright"),
    ("DroidSansFallbackFull.LICENSE.txt", "/usr/share/doc/fonts-droid-fallback/copyright"),
)
FLAME_TEXTURE = "shoot4_fire.png"


def copy_file(path, source):
    try:
        shutil.copyfile(source, path)
    except OSError as e:
        raise SystemExit("art: cannot copy %s (install the Debian font packages of "
                         "tools/packages.txt): %s" % (source, e))


def flame_particles(path):
    """Gravity-mode emitter: a short hot plume trailing behind the rocket (it flies left)."""
    doc = {
        "configName": "shoot4",
        "emitterType": 0,
        "maxParticles": 60,
        "duration": -1.0,
        "particleLifespan": 0.35,
        "particleLifespanVariance": 0.1,
        "angle": 0.0,
        "angleVariance": 12.0,
        "speed": 60.0,
        "speedVariance": 20.0,
        "gravityx": 0.0,
        "gravityy": 20.0,
        "radialAcceleration": 0.0,
        "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0,
        "sourcePositionx": 0.0,
        "sourcePositiony": 0.0,
        "sourcePositionVariancex": 2.0,
        "sourcePositionVariancey": 2.0,
        "startParticleSize": 14.0,
        "startParticleSizeVariance": 4.0,
        "finishParticleSize": 4.0,
        "finishParticleSizeVariance": 2.0,
        "rotationStart": 0.0,
        "rotationStartVariance": 0.0,
        "rotationEnd": 0.0,
        "rotationEndVariance": 0.0,
        "rotatePerSecond": 0.0,
        "rotatePerSecondVariance": 0.0,
        "maxRadius": 0.0,
        "maxRadiusVariance": 0.0,
        "minRadius": 0.0,
        "startColorRed": 1.0,
        "startColorGreen": 0.85,
        "startColorBlue": 0.35,
        "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0,
        "startColorVarianceGreen": 0.1,
        "startColorVarianceBlue": 0.1,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 0.55,
        "finishColorGreen": 0.20,
        "finishColorBlue": 0.08,
        "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0,
        "finishColorVarianceGreen": 0.0,
        "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "blendFuncSource": 770,
        "blendFuncDestination": 1,
        "textureFileName": FLAME_TEXTURE,
    }
    with open(path, "wb") as f:
        plistlib.dump(doc, f, fmt=plistlib.FMT_XML)


def flame_texture(path):
    size = 32
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(s)
    g = cairo.RadialGradient(size / 2, size / 2, 0, size / 2, size / 2, size / 2)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.4, 1, 1, 1, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.arc(size / 2, size / 2, size / 2, 0, 2 * math.pi)
    ctx.fill()
    s.write_to_png(path)


def file_tasks():
    t = [("shoot4.plist", flame_particles, ()), (FLAME_TEXTURE, flame_texture, ())]
    t += [(name, copy_file, (src,)) for name, src in FONTS + LICENCES]
    return t
