"""The twelve looks of the levels: the ground's palette and pattern, the sky, fog and sun, what
lies below the course (water, lava, a sea of cloud) and the scenery beside it.

A look names its surfaces by role (ground, alt, bridge, slope, finish, wall, hazard and the
scenery's own); each becomes the material "levels/<Look>/<Role>", written by the content script.
"""
import math
import random

from levels import kit
from levels.kit import CENTRE_Z, GROUND_Y, obj


def checker(color, pattern, scale=0.025, smooth=0.05):
    return {"color": list(color), "pattern": "Checker", "patternColor": list(pattern), "patternScale": scale,
            "patternSpace": "World", "smoothness": smooth}


def stripes(color, pattern, axis=(1, 0, 0), scale=0.07, smooth=0.1):
    return {"color": list(color), "pattern": "Stripes", "patternColor": list(pattern), "patternScale": scale,
            "patternSpace": "World", "patternAxis": list(axis), "smoothness": smooth}


def patches(color, pattern, scale=0.04, smooth=0.05):
    return {"color": list(color), "pattern": "Patches", "patternColor": list(pattern), "patternScale": scale,
            "patternSpace": "World", "smoothness": smooth}


def spots(color, pattern, scale=0.3, smooth=0.1):
    return {"color": list(color), "pattern": "Spots", "patternColor": list(pattern), "patternScale": scale,
            "smoothness": smooth}


def plain(color, smooth=0.1, **extra):
    m = {"color": list(color), "smoothness": smooth}
    m.update(extra)
    return m


def glow(color, emission):
    return {"color": list(color), "emission": list(emission), "smoothness": 0.6}


# The course's own surfaces every look fills in; scenery roles come on top.
COURSE_ROLES = ("ground", "alt", "bridge", "slope", "finish", "wall", "hazard")


class Look:
    def __init__(self, name, materials, sky, fog, sun, below, props, island_top=-5.0, clouds=3,
                 cloud_height=240.0):
        missing = [role for role in COURSE_ROLES + ("island", "below") if role not in materials]
        if missing:
            raise ValueError("look %s lacks the surfaces %s" % (name, ", ".join(missing)))
        self.name = name
        self.materials = materials
        self.sky = sky            # (top, horizon, ground) colours
        self.fog = fog            # (colour or None for the horizon's, start, end, ambient)
        self.sun_light = sun      # (pitch, yaw, colour, intensity, shadow strength)
        self.below_y = below      # height of the water / lava / cloud plane under the course
        self.props = props        # [(maker, weight)] for the islands beside the course
        self.island_top = island_top
        self.clouds = clouds
        self.cloud_height = cloud_height

    def mat(self, role):
        if role in self.materials:
            return "levels/%s/%s" % (self.name, role.capitalize())
        if "/" in role:
            return role           # a shared material ("race/Wall")
        raise ValueError("look %s has no %s surface" % (self.name, role))

    def material_files(self):
        return {"levels/%s/%s" % (self.name, role.capitalize()): m for role, m in self.materials.items()}

    def environment(self):
        top, horizon, ground = self.sky
        colour, start, end, ambient = self.fog
        return kit.environment(top, horizon, ground, fog_start=start, fog_end=end, fog=colour, ambient=ambient)

    def sun(self):
        pitch, yaw, colour, intensity, shadow = self.sun_light
        return obj("Sun", rotation=(pitch, yaw, 0), components=[
            {"type": "Light", "m_color": [c / 255 for c in colour] + [1], "m_intensity": intensity,
             "m_shadows": True, "m_shadowStrength": shadow}])

    def below(self, x0, x1):
        below = kit.water(x0, x1, mat=self.mat("below"), y=self.below_y)
        below["name"] = "Below"
        return below

    def scenery(self, course, x0, x1):
        """Islands along both sides of the course with the look's props, and clouds above."""
        rnd = random.Random(course.name)
        out = []
        z_left, z_right = kit.COURSE_Z[1], kit.COURSE_Z[0]
        for side, (za, zb) in (("L", (z_left + 45, z_left + 190)), ("R", (z_right - 190, z_right - 45))):
            props = []
            x = x0 + rnd.uniform(0, 40)
            i = 0
            while x < x1:
                z = rnd.uniform(za + 20, zb - 20)
                size = rnd.uniform(0.8, 1.4)
                maker = pick(rnd, self.props)
                props.append(maker(self, "Prop%d" % i, x, z, self.island_top, size, rnd))
                i += 1
                x += rnd.uniform(45, 95)
            out.append(kit.island("Island" + side, x0, x1, za, zb, self.island_top, mat=self.mat("island"),
                                  props=props))
        for i in range(self.clouds):
            x = x0 + (x1 - x0) * (i + 0.5) / self.clouds + rnd.uniform(-80, 80)
            z = rnd.choice((z_left + 260, z_right - 300, CENTRE_Z))
            out.append(kit.cloud("Cloud%d" % i, x, self.cloud_height + rnd.uniform(-20, 40), z,
                                 rnd.uniform(1.4, 2.4), mat=self.mat("cloud")))
        return out


def pick(rnd, weighted):
    total = sum(w for _, w in weighted)
    v = rnd.uniform(0, total)
    for maker, w in weighted:
        v -= w
        if v <= 0:
            return maker
    return weighted[-1][0]


# ---- props ----------------------------------------------------------------------------------------

def part(name, shape, mat, position, scale, rotation=None, shadows=True):
    return obj(name, position=position, rotation=rotation, scale=scale,
               components=kit.mesh(shape, mat, shadows))


def round_tree(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Trunk", "Cylinder", look.mat("trunk"), (0, 9, 0), (5, 9, 5)),
        part("Crown", "Sphere", look.mat("leaves"), (0, 26, 0), (22, 22, 22))])


def fruit_tree(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Trunk", "Cylinder", look.mat("trunk"), (0, 8, 0), (4, 8, 4)),
        part("Crown", "Sphere", look.mat("fruit"), (0, 22, 0), (24, 18, 24))])


def pine(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s * rnd.uniform(0.9, 1.3), s), children=[
        part("Trunk", "Cylinder", look.mat("trunk"), (0, 5, 0), (4, 5, 4)),
        part("Lower", "Cone", look.mat("leaves"), (0, 22, 0), (24, 24, 24)),
        part("Upper", "Cone", look.mat("leaves"), (0, 36, 0), (16, 18, 16))])


def palm(look, name, x, z, base, s, rnd):
    lean = rnd.uniform(-12, 12)
    fronds = [part("Frond%d" % i, "Sphere", look.mat("leaves"), (math.cos(a) * 9, 40, math.sin(a) * 9),
                   (22, 3, 8), rotation=(0, -math.degrees(a), -12)) for i, a in
              enumerate(2 * math.pi * k / 5 for k in range(5))]
    return obj(name, position=(x, base, z), rotation=(lean, 0, 0), scale=(s, s, s), children=[
        part("Trunk", "Cylinder", look.mat("trunk"), (0, 20, 0), (3.5, 20, 3.5))] + fronds)


def cactus(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Stem", "Capsule", look.mat("leaves"), (0, 16, 0), (7, 16, 7)),
        part("ArmL", "Capsule", look.mat("leaves"), (7, 18, 0), (4, 7, 4)),
        part("ArmR", "Capsule", look.mat("leaves"), (-7, 22, 0), (4, 6, 4))])


def rock(look, name, x, z, base, s, rnd):
    return part(name, "Sphere", look.mat("rock"), (x, base + 3 * s, z),
                (rnd.uniform(14, 26) * s, rnd.uniform(8, 16) * s, rnd.uniform(12, 22) * s),
                rotation=(0, rnd.uniform(0, 180), 0))


def bush(look, name, x, z, base, s, rnd):
    return part(name, "Sphere", look.mat("leaves"), (x, base + 4 * s, z), (16 * s, 11 * s, 14 * s))


def crystal(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Spire", "Cone", look.mat("glow"), (0, 18, 0), (9, 36, 9), shadows=False),
        part("Side", "Cone", look.mat("glow"), (6, 9, 3), (5, 18, 5), rotation=(0, 0, -18), shadows=False)])


def lantern(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Pole", "Cylinder", look.mat("trunk"), (0, 14, 0), (1.6, 14, 1.6)),
        part("Light", "Sphere", look.mat("glow"), (0, 30, 0), (7, 7, 7), shadows=False)])


def mushroom(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Stalk", "Cylinder", look.mat("trunk"), (0, 8, 0), (5, 8, 5)),
        part("Cap", "Sphere", look.mat("fruit"), (0, 17, 0), (22, 10, 22))])


def snowman(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Base", "Sphere", look.mat("rock"), (0, 7, 0), (14, 14, 14)),
        part("Body", "Sphere", look.mat("rock"), (0, 18, 0), (10, 10, 10)),
        part("Head", "Sphere", look.mat("rock"), (0, 26, 0), (7, 7, 7)),
        part("Nose", "Cone", look.mat("fruit"), (-4.5, 26, 0), (1.5, 4, 1.5), rotation=(0, 0, 90))])


def column(look, name, x, z, base, s, rnd):
    h = rnd.uniform(22, 40)
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Shaft", "Cylinder", look.mat("rock"), (0, h / 2, 0), (7, h / 2, 7)),
        part("Cap", "Cube", look.mat("rock"), (0, h + 1.5, 0), (12, 3, 12))])


def windmill(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Tower", "Cylinder", look.mat("rock"), (0, 16, 0), (8, 16, 8)),
        part("Roof", "Cone", look.mat("fruit"), (0, 36, 0), (11, 8, 11)),
        part("BladeA", "Cube", look.mat("trunk"), (-6, 28, 0), (1, 30, 3)),
        part("BladeB", "Cube", look.mat("trunk"), (-6, 28, 0), (1, 3, 30))])


# ---- the looks ------------------------------------------------------------------------------------

def sun(pitch, yaw, colour, intensity=1.15, shadow=0.6):
    return (pitch, yaw, colour, intensity, shadow)


MEADOW = Look("Meadow", {
    "ground": checker((124, 196, 86), (108, 180, 74)),
    "alt": checker((96, 160, 70), (86, 146, 62)),
    "bridge": stripes((176, 118, 70), (146, 94, 54)),
    "slope": patches((150, 186, 96), (132, 168, 82)),
    "finish": checker((232, 204, 150), (220, 190, 136)),
    "wall": stripes((238, 84, 72), (250, 246, 236), axis=(0, 0, 1), scale=0.06, smooth=0.3),
    "hazard": stripes((255, 196, 40), (40, 40, 46), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": checker((96, 160, 70), (86, 146, 62)),
    "below": plain((70, 150, 220), 0.7, castShadows=False),
    "trunk": plain((120, 84, 56), 0.05),
    "leaves": spots((70, 160, 80), (60, 140, 70)),
    "rock": patches((170, 170, 160), (150, 150, 142)),
    "cloud": plain((255, 255, 255), unlit=True, castShadows=False),
}, sky=((92, 170, 240), (206, 234, 250), (170, 200, 190)), fog=(None, 250, 1400, 1.0),
    sun=sun(50, 60, (255, 245, 225)), below=-60, props=[(round_tree, 5), (bush, 2), (rock, 1)])

ORCHARD = Look("Orchard", {
    "ground": stripes((214, 190, 92), (196, 170, 74), axis=(0, 0, 1), scale=0.05, smooth=0.05),
    "alt": checker((150, 190, 90), (136, 176, 80)),
    "bridge": stripes((190, 130, 80), (160, 104, 62)),
    "slope": patches((200, 176, 96), (184, 158, 84)),
    "finish": checker((236, 222, 170), (222, 206, 150)),
    "wall": stripes((170, 60, 46), (236, 226, 206), axis=(0, 1, 0), scale=0.1, smooth=0.2),
    "hazard": stripes((250, 140, 40), (60, 40, 30), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": checker((136, 180, 84), (124, 166, 76)),
    "below": plain((90, 170, 210), 0.7, castShadows=False),
    "trunk": plain((110, 78, 50), 0.05),
    "leaves": spots((90, 150, 60), (70, 130, 50)),
    "fruit": spots((96, 158, 62), (236, 96, 60), scale=0.45),
    "rock": plain((236, 228, 210), 0.1),
    "cloud": plain((255, 252, 244), unlit=True, castShadows=False),
}, sky=((120, 180, 236), (246, 236, 206), (200, 196, 150)), fog=(None, 260, 1400, 1.05),
    sun=sun(38, 40, (255, 236, 200), 1.2), below=-60, props=[(fruit_tree, 6), (windmill, 1), (bush, 2)])

CANYON = Look("Canyon", {
    "ground": checker((232, 196, 140), (220, 182, 126)),
    "alt": patches((214, 160, 110), (196, 140, 96)),
    "bridge": stripes((150, 100, 62), (120, 78, 48)),
    "slope": patches((196, 146, 106), (176, 126, 92)),
    "finish": checker((240, 214, 160), (226, 196, 140)),
    "wall": stripes((200, 92, 56), (240, 200, 150), axis=(0, 1, 0), scale=0.12, smooth=0.1),
    "hazard": stripes((255, 196, 40), (40, 40, 46), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": stripes((176, 112, 84), (150, 94, 72), axis=(0, 1, 0), scale=0.08),
    "below": plain((90, 140, 170), 0.6, castShadows=False),
    "trunk": plain((120, 90, 60), 0.05),
    "leaves": stripes((96, 150, 90), (80, 130, 76), axis=(0, 0, 1), scale=0.4),
    "rock": patches((190, 120, 86), (168, 104, 74)),
    "cloud": plain((255, 240, 226), unlit=True, castShadows=False),
}, sky=((120, 160, 230), (250, 214, 170), (210, 170, 130)), fog=(None, 300, 1500, 1.0),
    sun=sun(58, 80, (255, 226, 180), 1.25, 0.7), below=-70, island_top=12,
    props=[(cactus, 4), (rock, 4)], clouds=2)

LAGOON = Look("Lagoon", {
    "ground": checker((244, 226, 180), (232, 212, 164)),
    "alt": checker((250, 238, 200), (238, 224, 184)),
    "bridge": stripes((200, 150, 100), (170, 124, 80), axis=(0, 0, 1), scale=0.12),
    "slope": patches((236, 214, 168), (222, 200, 152)),
    "finish": checker((255, 250, 236), (90, 200, 210), scale=0.03),
    "wall": stripes((255, 120, 110), (255, 244, 230), axis=(0, 1, 0), scale=0.1, smooth=0.3),
    "hazard": stripes((40, 180, 200), (255, 255, 255), axis=(1, 0, 1), scale=0.12, smooth=0.5),
    "island": checker((244, 226, 180), (232, 212, 164)),
    "below": plain((40, 200, 210), 0.85, castShadows=False),
    "trunk": stripes((150, 110, 70), (120, 86, 54), axis=(0, 1, 0), scale=0.4),
    "leaves": plain((60, 170, 80), 0.1),
    "rock": plain((200, 190, 170), 0.1),
    "cloud": plain((255, 255, 255), unlit=True, castShadows=False),
}, sky=((40, 160, 240), (200, 244, 250), (190, 230, 220)), fog=(None, 320, 1600, 1.1),
    sun=sun(62, 30, (255, 250, 236), 1.25, 0.6), below=-30, island_top=-10, props=[(palm, 5), (rock, 1)])

HIGHLANDS = Look("Highlands", {
    "ground": checker((96, 164, 86), (84, 150, 76)),
    "alt": checker((80, 140, 76), (70, 126, 66)),
    "bridge": stripes((140, 140, 136), (116, 116, 112), axis=(0, 0, 1), scale=0.1),
    "slope": patches((140, 150, 120), (118, 128, 104)),
    "finish": checker((200, 196, 170), (184, 180, 154)),
    "wall": patches((150, 150, 146), (124, 124, 120), scale=0.08, smooth=0.1),
    "hazard": stripes((255, 196, 40), (40, 40, 46), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": checker((80, 140, 76), (70, 126, 66)),
    "below": plain((70, 120, 150), 0.6, castShadows=False),
    "trunk": plain((100, 74, 52), 0.05),
    "leaves": plain((40, 110, 70), 0.05),
    "rock": patches((150, 150, 146), (124, 124, 120)),
    "cloud": plain((240, 244, 246), unlit=True, castShadows=False),
}, sky=((90, 140, 200), (210, 226, 226), (150, 180, 160)), fog=((200, 216, 216), 180, 1100, 0.95),
    sun=sun(44, 110, (236, 240, 250), 1.05, 0.55), below=-80, island_top=12,
    props=[(pine, 6), (rock, 3)], clouds=4, cloud_height=200)

AUTUMN = Look("Autumn", {
    "ground": checker((190, 130, 70), (176, 116, 60)),
    "alt": checker((150, 110, 64), (136, 98, 56)),
    "bridge": stripes((120, 80, 50), (96, 62, 40)),
    "slope": patches((176, 120, 70), (156, 104, 58)),
    "finish": checker((236, 200, 120), (220, 180, 100)),
    "wall": stripes((130, 40, 40), (220, 170, 90), axis=(0, 0, 1), scale=0.08, smooth=0.2),
    "hazard": stripes((250, 210, 80), (90, 40, 30), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": patches((160, 104, 56), (140, 90, 48)),
    "below": plain((80, 110, 140), 0.6, castShadows=False),
    "trunk": plain((90, 60, 40), 0.05),
    "leaves": spots((230, 120, 40), (250, 190, 60), scale=0.35),
    "fruit": spots((200, 60, 40), (250, 230, 200), scale=0.5),
    "rock": patches((140, 120, 100), (120, 100, 84)),
    "cloud": plain((255, 236, 216), unlit=True, castShadows=False),
}, sky=((110, 150, 210), (250, 210, 160), (190, 140, 100)), fog=((240, 200, 150), 220, 1200, 1.0),
    sun=sun(30, 50, (255, 210, 150), 1.2, 0.65), below=-70, island_top=0,
    props=[(round_tree, 6), (mushroom, 2), (rock, 1)])

SNOWFIELD = Look("Snowfield", {
    "ground": patches((240, 246, 252), (214, 228, 242), scale=0.03, smooth=0.3),
    "alt": patches((220, 232, 246), (196, 214, 236), scale=0.03, smooth=0.3),
    "bridge": plain((170, 220, 246), 0.8),
    "slope": patches((230, 238, 248), (206, 220, 238), scale=0.03, smooth=0.3),
    "finish": checker((250, 250, 255), (180, 206, 236), scale=0.03, smooth=0.3),
    "wall": stripes((60, 110, 180), (236, 244, 252), axis=(0, 1, 0), scale=0.1, smooth=0.4),
    "hazard": stripes((240, 70, 70), (255, 255, 255), axis=(1, 0, 1), scale=0.12, smooth=0.5),
    "island": patches((236, 242, 250), (210, 224, 240), scale=0.03),
    "below": plain((120, 160, 200), 0.9, castShadows=False),
    "trunk": plain((90, 70, 60), 0.05),
    "leaves": spots((40, 90, 70), (230, 240, 246), scale=0.25),
    "rock": plain((250, 252, 255), 0.3),
    "fruit": plain((250, 140, 40), 0.3),
    "cloud": plain((244, 248, 255), unlit=True, castShadows=False),
}, sky=((150, 180, 220), (226, 236, 246), (220, 230, 240)), fog=((226, 236, 246), 120, 900, 1.05),
    sun=sun(34, 130, (226, 236, 255), 1.0, 0.45), below=-90, island_top=8,
    props=[(pine, 6), (snowman, 1), (rock, 1)], clouds=2)

VOLCANO = Look("Volcano", {
    "ground": patches((84, 70, 70), (64, 54, 56), scale=0.035),
    "alt": patches((100, 80, 76), (76, 60, 58), scale=0.035),
    "bridge": stripes((70, 60, 60), (150, 60, 30), axis=(1, 0, 0), scale=0.06, smooth=0.2),
    "slope": patches((96, 76, 72), (72, 58, 56), scale=0.035),
    "finish": checker((120, 100, 90), (90, 72, 66), scale=0.03),
    "wall": stripes((40, 36, 40), (250, 120, 30), axis=(0, 1, 0), scale=0.1, smooth=0.2),
    "hazard": stripes((250, 160, 40), (30, 26, 30), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": patches((60, 50, 52), (44, 36, 40), scale=0.03),
    "below": {"color": [236, 74, 24], "pattern": "Patches", "patternColor": [255, 150, 40], "patternScale": 0.012,
              "patternSpace": "World", "unlit": True, "castShadows": False},
    "trunk": plain((50, 44, 44), 0.05),
    "leaves": plain((40, 36, 38), 0.05),
    "rock": patches((70, 58, 58), (50, 42, 44)),
    "glow": glow((255, 140, 40), (255, 110, 20)),
    "cloud": plain((90, 80, 84), unlit=True, castShadows=False),
}, sky=((50, 30, 40), (200, 90, 60), (80, 40, 36)), fog=((150, 70, 50), 200, 1200, 0.8),
    sun=sun(48, 70, (255, 180, 130), 1.0, 0.7), below=-40, island_top=-5,
    props=[(rock, 5), (crystal, 2)], clouds=3, cloud_height=260)

MOONLIT = Look("Moonlit", {
    "ground": checker((56, 96, 96), (48, 84, 86)),
    "alt": checker((104, 124, 168), (90, 108, 150)),
    "bridge": stripes((96, 80, 70), (76, 62, 54)),
    "slope": patches((60, 90, 100), (50, 78, 88)),
    "finish": checker((150, 160, 190), (110, 120, 156)),
    "wall": stripes((70, 60, 120), (200, 200, 240), axis=(0, 0, 1), scale=0.08, smooth=0.4),
    "hazard": stripes((250, 220, 90), (40, 40, 70), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": checker((40, 70, 74), (34, 60, 64)),
    "below": plain((16, 26, 58), 0.9, castShadows=False),
    "trunk": plain((50, 46, 50), 0.05),
    "leaves": plain((30, 70, 70), 0.05),
    "rock": patches((80, 90, 110), (64, 74, 94)),
    "glow": glow((255, 230, 150), (255, 200, 90)),
    "cloud": plain((120, 130, 170), unlit=True, castShadows=False),
}, sky=((14, 22, 60), (70, 90, 150), (30, 40, 70)), fog=((50, 64, 110), 220, 1200, 0.75),
    sun=sun(52, 120, (170, 190, 255), 0.85, 0.6), below=-50, island_top=-8,
    props=[(lantern, 3), (pine, 3), (bush, 2)], clouds=2, cloud_height=300)

CRYSTAL = Look("Crystal", {
    "ground": checker((200, 150, 220), (184, 130, 206)),
    "alt": checker((150, 200, 230), (130, 184, 216)),
    "bridge": stripes((236, 180, 220), (210, 150, 196), axis=(0, 0, 1), scale=0.1, smooth=0.5),
    "slope": patches((186, 150, 214), (166, 130, 196)),
    "finish": checker((255, 236, 250), (236, 170, 220)),
    "wall": stripes((110, 70, 170), (250, 220, 250), axis=(0, 1, 0), scale=0.1, smooth=0.6),
    "hazard": stripes((90, 230, 220), (70, 40, 110), axis=(1, 0, 1), scale=0.12, smooth=0.6),
    "island": checker((150, 110, 190), (134, 96, 174)),
    "below": plain((120, 80, 170), 0.9, castShadows=False),
    "trunk": plain((230, 220, 236), 0.3),
    "leaves": plain((170, 110, 210), 0.3),
    "fruit": spots((250, 110, 170), (255, 230, 240), scale=0.4),
    "rock": patches((120, 90, 160), (100, 74, 140)),
    "glow": glow((140, 240, 250), (70, 200, 230)),
    "cloud": plain((250, 220, 250), unlit=True, castShadows=False),
}, sky=((90, 60, 160), (240, 190, 240), (160, 120, 190)), fog=((220, 180, 236), 240, 1300, 1.0),
    sun=sun(56, 20, (255, 230, 255), 1.1, 0.55), below=-60, island_top=-2,
    props=[(crystal, 4), (mushroom, 3), (rock, 1)])

STORMCLIFFS = Look("StormCliffs", {
    "ground": patches((120, 130, 130), (104, 114, 116), scale=0.04),
    "alt": checker((100, 120, 100), (88, 106, 88)),
    "bridge": stripes((110, 90, 70), (86, 70, 56)),
    "slope": patches((110, 118, 120), (94, 102, 104), scale=0.04),
    "finish": checker((190, 196, 200), (150, 156, 164)),
    "wall": stripes((230, 200, 60), (50, 50, 56), axis=(0, 0, 1), scale=0.1, smooth=0.2),
    "hazard": stripes((255, 120, 40), (40, 40, 46), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": patches((90, 96, 100), (76, 82, 86), scale=0.04),
    "below": plain((50, 70, 90), 0.9, castShadows=False),
    "trunk": plain((70, 60, 54), 0.05),
    "leaves": plain((60, 90, 70), 0.05),
    "rock": patches((100, 106, 110), (84, 90, 94)),
    "cloud": plain((150, 156, 166), unlit=True, castShadows=False),
}, sky=((70, 80, 96), (160, 170, 180), (90, 100, 110)), fog=((150, 160, 170), 160, 1000, 0.9),
    sun=sun(60, 150, (220, 226, 236), 0.95, 0.45), below=-90, island_top=10,
    props=[(rock, 5), (pine, 2)], clouds=5, cloud_height=190)

SUMMIT = Look("Summit", {
    "ground": checker((250, 244, 230), (236, 222, 196), scale=0.03, smooth=0.3),
    "alt": checker((246, 226, 180), (232, 204, 150), scale=0.03, smooth=0.3),
    "bridge": stripes((230, 190, 110), (200, 156, 80), axis=(1, 0, 0), scale=0.08, smooth=0.4),
    "slope": patches((240, 226, 200), (224, 206, 176), smooth=0.3),
    "finish": checker((255, 214, 90), (255, 250, 236), scale=0.04, smooth=0.5),
    "wall": stripes((190, 60, 90), (255, 220, 130), axis=(0, 1, 0), scale=0.1, smooth=0.4),
    "hazard": stripes((255, 200, 60), (120, 40, 90), axis=(1, 0, 1), scale=0.12, smooth=0.5),
    "island": checker((246, 226, 200), (230, 206, 176), scale=0.03),
    "below": plain((255, 236, 230), 0.2, unlit=True, castShadows=False),
    "trunk": plain((230, 220, 200), 0.3),
    "leaves": spots((240, 150, 170), (255, 220, 230), scale=0.35),
    "rock": plain((250, 244, 230), 0.4),
    "cloud": plain((255, 226, 220), unlit=True, castShadows=False),
}, sky=((80, 90, 170), (255, 180, 140), (250, 200, 190)), fog=((255, 196, 170), 260, 1500, 1.05),
    sun=sun(18, 70, (255, 200, 150), 1.25, 0.6), below=-40, island_top=-2,
    props=[(column, 4), (round_tree, 2)], clouds=6, cloud_height=120)

ALL = [MEADOW, ORCHARD, CANYON, LAGOON, HIGHLANDS, AUTUMN, SNOWFIELD, VOLCANO, MOONLIT, CRYSTAL,
       STORMCLIFFS, SUMMIT]
