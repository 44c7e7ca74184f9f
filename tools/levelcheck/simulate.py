"""Plays every level with a simple bot and walks the campaign's economy, so that the difficulty
curve and the prices can be judged from numbers rather than by feel.

    simulate.py CONTENT_DIR            print the campaign
    simulate.py CONTENT_DIR --verify   fail when a level is lost with its chapter's start grades

The bot aims perfectly and never misses: it fires a launcher at a boss or at a crowd while it has
ammunition, swipes the knife across zombies at the barricade, and otherwise shoots the pistol at
the zombie that has come furthest. Spawns are spread evenly inside each wave instead of at
random. A level counts as won when the hero ends it with hit points left; the margin is the
share of hit points left, so a level near 0 % is one a real player loses sometimes.

The economy buys, after every won level, the cheapest next grade it can afford (ties go to the
pistol, then the grenade launcher, the knife, the rocket launcher); the grades it holds when a
chapter starts are the ones content/README.md promises."""

import sys

import tables

W, H = 480.0, 320.0
HERO_X = 0.9 * W - 13
TICK = 0.1
START_COINS = 500
BUY_ORDER = (1, 2, 0, 3)
KNIFE_REACH = 0.6 * W
FLYING = (8, 9)
EXPLODING = (10, 15)
RANGED = (12, 14)


def end_x(group):
    """Where a zombie stops, on the middle lane of its road (boss lanes for bosses)."""
    kind, road, atk, rng = (group["zombie_index"], group["road_index"], group["attack_type"],
                            group["range"])
    boss = kind in (4, 11, 13, 15, 17)
    base = (0.65 * W - rng) if atk in (1, 3) else (HERO_X - rng)
    if road == 1:
        if boss and kind == 13:
            y, base = 89, 0.75 * W - rng
        elif boss and kind == 11:
            y = 0
        elif boss:
            y = 32
        else:
            y = 31
        x = base + (0.38 * H - y) * (0.07 * W) / (0.2 * H)
    else:
        y = 176 if boss else 191
        x = (0.5 * W - rng) + (0.9 * H - y) * (0.1 * W) / (0.1 * H)
    if kind == 11:
        x = int(x / group["speed"]) * group["speed"]
    return x


def cooldown(frequency):
    return (frequency // 100 + 1) * TICK


def hit_interval(group):
    kind = group["zombie_index"]
    if kind in FLYING:
        return 4 * group["frequency"] / 1000.0
    return group["frequency"] / 1000.0


class Zombie:
    def __init__(self, group):
        self.g = group
        self.kind = group["zombie_index"]
        self.hp = group["hp"]
        self.road = group["road_index"]
        self.x = 0.0
        self.stop = end_x(group)
        self.speed = group["speed"] if self.kind != 11 else group["speed"] / 2.16
        self.next_hit = None
        self.resist_knife = not 1000 <= group["immunity_num"] <= 1999
        self.resist_pistol = not 100 <= group["immunity_num"] % 1000 <= 199

    @property
    def arrived(self):
        return self.x >= self.stop


def damage_to(z, weapon, dmg):
    if weapon == 0 and z.resist_knife or weapon == 1 and z.resist_pistol:
        return max(1, dmg // 10)
    return dmg


def play(level, weapon_rows):
    """Returns (won, share of hero hp left, gold earned)."""
    knife, pistol, grenade, rocket = weapon_rows
    ammo = {2: 2 * int(grenade.get("bullet_count", "0")), 3: 2 * int(rocket.get("bullet_count", "0"))}
    ready = {w: 0.0 for w in range(4)}
    queue = []
    for g in level.groups:
        queue.extend(Zombie(g) for _ in range(g["count"]))
    last = [z for z in queue if z.g["order"] == 2][:1]
    queue = [z for z in queue if z not in last]
    # Interleave kinds so that a wave is a mix, as the shuffle makes it on average; a stride
    # prime to the length visits every zombie once.
    stride = next(p for p in (7919, 7927, 7933) if len(queue) % p)
    queue = [queue[(i * stride) % len(queue)] for i in range(len(queue))] + last
    per_wave = len(queue) // 3
    durations = [level.time_ms * f / 1000.0 for f in (0.41, 0.33, 0.26)]
    hero = float(level.hero_hp)
    gold = 0
    first_row_gold = {}
    for g in level.groups:
        first_row_gold.setdefault(g["zombie_index"], g["gold"])
    t = 0.0
    for wave in range(3):
        members = queue[wave * per_wave:(wave + 1) * per_wave]
        d = durations[wave]
        spawn = [0.0] + [d * (j / (len(members) - 1)) for j in range(1, len(members))] \
            if len(members) > 1 else [0.0]
        live, pending = [], list(zip(spawn, members))
        clock = 0.0
        while pending or live:
            while pending and pending[0][0] <= clock:
                live.append(pending.pop(0)[1])
            for z in live:
                if not z.arrived:
                    z.x = min(z.stop, z.x + z.speed * TICK)
                    if z.arrived:
                        z.next_hit = t + (0 if z.kind in EXPLODING else hit_interval(z.g))
                if z.arrived and z.next_hit is not None and t >= z.next_hit:
                    hero -= z.g["damage"]
                    z.next_hit = t + hit_interval(z.g)
                    if z.kind in EXPLODING:
                        z.hp = 0
                        if z.kind == 10:
                            gold += first_row_gold[z.kind]
            if hero < 1:
                return False, 0.0, gold
            shoot(live, t, ready, ammo, knife, pistol, grenade, rocket)
            for z in [z for z in live if z.hp <= 0]:
                live.remove(z)
                if not (z.kind in EXPLODING and z.arrived):
                    gold += first_row_gold[z.kind]
            t += TICK
            clock += TICK
            if clock > 600:
                return False, 0.0, gold
        t += 5.0
    return True, hero / level.hero_hp, gold


def shoot(live, t, ready, ammo, knife, pistol, grenade, rocket):
    visible = [z for z in live if z.x > 0 and z.hp > 0]
    if not visible:
        return
    lead = max(visible, key=lambda z: (z.kind in (4, 11, 13, 15, 17), z.x / z.stop))
    boss_up = lead.kind in (4, 11, 13, 15, 17)
    for weapon, row, reach in ((3, rocket, 65), (2, grenade, 32)):
        if ammo[weapon] <= 0 or t < ready[weapon]:
            continue
        crowd = [z for z in visible if z.road == lead.road and abs(z.x - lead.x) <= reach]
        if boss_up or len(crowd) >= 3:
            for z in crowd:
                z.hp -= int(row["damage"])
            ammo[weapon] -= 1
            ready[weapon] = t + cooldown(int(row["frequency"]))
            return
    at_wall = [z for z in visible if z.arrived and z.x >= KNIFE_REACH]
    if at_wall and t >= ready[0]:
        for z in at_wall[:4]:
            z.hp -= damage_to(z, 0, int(knife["damage"]))
        ready[0] = t + 0.4
        return
    if t >= ready[1]:
        target = max(visible, key=lambda z: (not z.resist_pistol, z.x / z.stop))
        target.hp -= damage_to(target, 1, int(pistol["damage"]))
        ready[1] = t + cooldown(int(pistol["frequency"]))


def buy(coins, grades, arrays):
    while True:
        offers = []
        for order, w in enumerate(BUY_ORDER):
            rows = arrays[w + 1]
            if grades[w] < len(rows) - 1:
                offers.append((int(rows[grades[w] + 1]["Gold"]), order, w))
        offers = [o for o in offers if o[0] <= coins]
        if not offers:
            return coins
        price, _, w = min(offers)
        coins -= price
        grades[w] += 1


def main():
    content = sys.argv[1]
    arrays = tables.weapons(content)
    levels = tables.levels(content)
    coins, grades = START_COINS, [0, 0, 0, 0]
    chapter_grades = {}
    lost = []
    print("level  zombies  gold  coins-after  grades(k,p,g,r)  margin-with-chapter-start-grades")
    for level in levels:
        if level.stage == 0:
            chapter_grades[level.chapter] = list(grades)
        start = chapter_grades[level.chapter]
        rows = [arrays[w + 1][start[w]] for w in range(4)]
        won, margin, _ = play(level, rows)
        own_rows = [arrays[w + 1][grades[w]] for w in range(4)]
        won_own, _, gold = play(level, own_rows)
        coins += 2 * gold if won_own else gold
        coins = buy(coins, grades, arrays)
        verdict = f"{margin * 100:5.1f} %" if won else " LOST"
        if not won:
            lost.append(level.file_name)
        print(f"{level.chapter + 1}-{level.stage + 1:<3d}  {level.total():7d}  {gold:4d}  "
              f"{coins:11d}  {','.join(str(g + 1) for g in grades):15s}  {verdict}")
    print("\nchapter  grades at its start (knife, pistol, grenade, rocket; shown as LV)")
    for chapter, g in sorted(chapter_grades.items()):
        print(f"{chapter + 1:7d}  {', '.join(str(x + 1) for x in g)}")
    base = [arrays[w + 1][0] for w in range(4)]
    print("\nwith every weapon at LV 1:", " ".join(
        f"{lv.chapter + 1}-{lv.stage + 1}:{'won' if play(lv, base)[0] else 'lost'}"
        for lv in levels if lv.stage in (0, 9)))
    if "--verify" in sys.argv[2:] and lost:
        print("lost with the grades promised for their chapter: " + ", ".join(lost),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
