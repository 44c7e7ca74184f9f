"""One palette for every picture, so that screens drawn apart still sit together.

Colours are (r, g, b) in 0..1. Light always comes from the top left."""

OUTLINE = (0.09, 0.07, 0.08)
SHADOW = (0.0, 0.0, 0.0)
WHITE = (1.0, 1.0, 1.0)

# Interface: slate boards with brass trim, warm buttons.
BOARD = (0.20, 0.23, 0.28)
BOARD_DARK = (0.12, 0.14, 0.18)
BOARD_INNER = (0.28, 0.32, 0.38)
TRIM = (0.85, 0.60, 0.22)
TRIM_DARK = (0.50, 0.32, 0.10)
RIVET = (0.78, 0.72, 0.60)
BUTTON_GREEN = (0.36, 0.70, 0.22)
BUTTON_ORANGE = (0.95, 0.55, 0.12)
BUTTON_RED = (0.82, 0.20, 0.16)
BUTTON_BLUE = (0.22, 0.50, 0.85)
BUTTON_GREY = (0.45, 0.46, 0.48)
GOLD = (1.0, 0.80, 0.18)
GOLD_DARK = (0.70, 0.45, 0.05)
TEXT_LIGHT = (1.0, 0.97, 0.88)
HEART = (0.92, 0.16, 0.24)

# Gore and fire.
BLOOD = (0.62, 0.03, 0.05)
BLOOD_DARK = (0.35, 0.0, 0.02)
BLOOD_LIGHT = (0.85, 0.12, 0.10)
FIRE_CORE = (1.0, 0.97, 0.75)
FIRE_MID = (1.0, 0.70, 0.15)
FIRE_OUTER = (0.90, 0.28, 0.05)
SMOKE = (0.25, 0.23, 0.22)

# Zombie flesh tones: each kind gets its own, so kinds read apart at a glance.
SKIN_GREEN = (0.52, 0.66, 0.38)
SKIN_GREY = (0.62, 0.66, 0.60)
SKIN_BLUE = (0.50, 0.60, 0.70)
SKIN_PURPLE = (0.58, 0.45, 0.65)
SKIN_YELLOW = (0.75, 0.72, 0.40)
SKIN_PALE = (0.78, 0.76, 0.66)
SKIN_RED = (0.72, 0.36, 0.30)
EYE = (1.0, 0.92, 0.25)
EYE_RED = (1.0, 0.20, 0.10)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.35):
    return mix(c, SHADOW, t)
