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


def spots(color, pattern, scale=0.3, smooth=0.1, world=False):
    m = {"color": list(color), "pattern": "Spots", "patternColor": list(pattern), "patternScale": scale,
         "smoothness": smooth}
    if world:
        m["patternSpace"] = "World"
    return m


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
                 cloud_height=240.0, crate="Cube"):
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
        self.crate = crate        # the breakables' shape: "Cube", "Cylinder" (bales), "Ball" (fruit)

    def mat(self, role):
        if role in self.materials:
            return "levels/%s/%s" % (self.name, role.capitalize())
        if "/" in role:
            return role           # a shared material ("race/Wall")
        raise ValueError("look %s has no %s surface" % (self.name, role))

    def opt(self, role, default):
        """The look's own surface for a role it may leave to the shared pieces' material."""
        return self.mat(role) if role in self.materials else default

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
# Round props are balls, the sphere of a quarter of the triangles: many stand in view at once.

def part(name, shape, mat, position, scale, rotation=None, shadows=True):
    return obj(name, position=position, rotation=rotation, scale=scale,
               components=kit.mesh(shape, mat, shadows))


def round_tree(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Trunk", "Cylinder", look.mat("trunk"), (0, 9, 0), (5, 9, 5)),
        part("Crown", "Ball", look.mat("leaves"), (0, 26, 0), (22, 22, 22))])


def fruit_tree(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Trunk", "Cylinder", look.mat("trunk"), (0, 8, 0), (4, 8, 4)),
        part("Crown", "Ball", look.mat("fruit"), (0, 22, 0), (24, 18, 24))])


def pine(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s * rnd.uniform(0.9, 1.3), s), children=[
        part("Trunk", "Cylinder", look.mat("trunk"), (0, 5, 0), (4, 5, 4)),
        part("Lower", "Cone", look.mat("leaves"), (0, 22, 0), (24, 24, 24)),
        part("Upper", "Cone", look.mat("leaves"), (0, 36, 0), (16, 18, 16))])


def palm(look, name, x, z, base, s, rnd):
    lean = rnd.uniform(-12, 12)
    # Fronds are flat boards: a palm beach holds dozens of palms in view.
    fronds = [part("Frond%d" % i, "Cube", look.mat("leaves"), (math.cos(a) * 9, 40, math.sin(a) * 9),
                   (22, 1.5, 7), rotation=(0, -math.degrees(a), -12)) for i, a in
              enumerate(2 * math.pi * k / 5 for k in range(5))]
    return obj(name, position=(x, base, z), rotation=(lean, 0, 0), scale=(s, s, s), children=[
        part("Trunk", "Cylinder", look.mat("trunk"), (0, 20, 0), (3.5, 20, 3.5))] + fronds)


def cactus(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Stem", "Capsule", look.mat("leaves"), (0, 16, 0), (7, 16, 7)),
        part("ArmL", "Capsule", look.mat("leaves"), (7, 18, 0), (4, 7, 4)),
        part("ArmR", "Capsule", look.mat("leaves"), (-7, 22, 0), (4, 6, 4))])


def rock(look, name, x, z, base, s, rnd):
    return part(name, "Ball", look.mat("rock"), (x, base + 3 * s, z),
                (rnd.uniform(14, 26) * s, rnd.uniform(8, 16) * s, rnd.uniform(12, 22) * s),
                rotation=(0, rnd.uniform(0, 180), 0))


def bush(look, name, x, z, base, s, rnd):
    return part(name, "Ball", look.mat("leaves"), (x, base + 4 * s, z), (16 * s, 11 * s, 14 * s))


def crystal(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Spire", "Cone", look.mat("glow"), (0, 18, 0), (9, 36, 9), shadows=False),
        part("Side", "Cone", look.mat("glow"), (6, 9, 3), (5, 18, 5), rotation=(0, 0, -18), shadows=False)])


def lantern(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Pole", "Cylinder", look.mat("trunk"), (0, 14, 0), (1.6, 14, 1.6)),
        part("Light", "Ball", look.mat("glow"), (0, 30, 0), (7, 7, 7), shadows=False)])


def mushroom(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Stalk", "Cylinder", look.mat("trunk"), (0, 8, 0), (5, 8, 5)),
        part("Cap", "Ball", look.mat("fruit"), (0, 17, 0), (22, 10, 22))])


def snowman(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Base", "Ball", look.mat("rock"), (0, 7, 0), (14, 14, 14)),
        part("Body", "Ball", look.mat("rock"), (0, 18, 0), (10, 10, 10)),
        part("Head", "Ball", look.mat("rock"), (0, 26, 0), (7, 7, 7)),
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


def standing_stone(look, name, x, z, base, s, rnd):
    h = rnd.uniform(24, 38)
    return obj(name, position=(x, base, z), rotation=(rnd.uniform(-6, 6), rnd.uniform(0, 180), 0), scale=(s, s, s),
               children=[part("Stone", "Cube", look.mat("rock"), (0, h / 2, 0), (9, h, 5))])


def lightning_rod(look, name, x, z, base, s, rnd):
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("Mast", "Cylinder", look.mat("trunk"), (0, 24, 0), (2, 24, 2)),
        part("Tip", "Cone", look.mat("gale"), (0, 52, 0), (4, 8, 4), shadows=False)])


def prayer_flags(look, name, x, z, base, s, rnd):
    flags = [part("Flag%d" % i, "Cube", look.mat("wall" if i % 2 else "bell"), (0, 30 - i * 2.5, -16 + i * 8),
                  (0.5, 6, 6), shadows=False) for i in range(5)]
    return obj(name, position=(x, base, z), scale=(s, s, s), children=[
        part("PoleA", "Cylinder", look.mat("trunk"), (0, 18, -20), (1.4, 18, 1.4)),
        part("PoleB", "Cylinder", look.mat("trunk"), (0, 14, 20), (1.4, 14, 1.4))] + flags)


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
    "crate": stripes((236, 200, 96), (206, 162, 64), axis=(0, 1, 0), scale=0.5),
    "cratetough": stripes((200, 160, 80), (166, 124, 52), axis=(0, 1, 0), scale=0.5),
}, sky=((92, 170, 240), (206, 234, 250), (170, 200, 190)), fog=(None, 250, 1400, 1.0),
    sun=sun(50, 60, (255, 245, 225)), below=-60, props=[(round_tree, 5), (bush, 2), (rock, 1)], crate="Cylinder")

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
    "crate": plain((226, 40, 40), 0.7),
    "cratetough": plain((150, 200, 60), 0.7),
    "roller": spots((236, 56, 44), (250, 200, 80), scale=0.25, smooth=0.6),
}, sky=((120, 180, 236), (246, 236, 206), (200, 196, 150)), fog=(None, 260, 1400, 1.05),
    sun=sun(38, 40, (255, 236, 200), 1.2), below=-60, props=[(fruit_tree, 6), (windmill, 1), (bush, 2)], crate="Ball")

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
    "crate": stripes((226, 150, 96), (190, 110, 70), axis=(0, 1, 0), scale=0.4),
    "cratetough": stripes((170, 100, 70), (140, 80, 56), axis=(0, 1, 0), scale=0.4),
    "roller": patches((176, 110, 76), (120, 70, 50), scale=0.25),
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
    "crate": stripes((210, 150, 90), (150, 96, 56), axis=(0, 1, 0), scale=0.35),
    "cratetough": stripes((90, 150, 170), (60, 110, 130), axis=(0, 1, 0), scale=0.35),
}, sky=((40, 160, 240), (200, 244, 250), (190, 230, 220)), fog=(None, 320, 1600, 1.1),
    sun=sun(62, 30, (255, 250, 236), 1.25, 0.6), below=-30, island_top=-10, props=[(palm, 5), (rock, 1)], crate="Cylinder")

HIGHLANDS = Look("Highlands", {
    "ground": stripes((112, 150, 70), (150, 92, 150), axis=(0, 0, 1), scale=0.035, smooth=0.05),
    "alt": checker((150, 96, 150), (126, 78, 128)),
    "bridge": stripes((160, 156, 146), (120, 116, 108), axis=(0, 0, 1), scale=0.1),
    "slope": patches((120, 140, 80), (150, 96, 140), scale=0.05),
    "finish": checker((226, 216, 180), (150, 96, 150), scale=0.03),
    "wall": patches((186, 182, 170), (110, 106, 100), scale=0.12, smooth=0.1),
    "hazard": stripes((210, 36, 48), (24, 60, 44), axis=(1, 0, 1), scale=0.12, smooth=0.3),
    "island": checker((90, 126, 66), (120, 84, 120)),
    "below": plain((50, 90, 140), 0.7, castShadows=False),
    "trunk": plain((100, 74, 52), 0.05),
    "leaves": plain((36, 100, 64), 0.05),
    "rock": patches((170, 168, 160), (120, 118, 112)),
    "roller": stripes((150, 104, 62), (110, 72, 40), axis=(1, 0, 0), scale=0.3),
    "crate": stripes((196, 170, 90), (160, 130, 60), axis=(0, 1, 0), scale=0.5),
    "cratetough": patches((170, 168, 160), (110, 106, 100), scale=0.3),
    "crusher": stripes((210, 36, 48), (24, 60, 44), axis=(1, 1, 0), scale=0.15, smooth=0.3),
    "cloud": plain((240, 244, 250), unlit=True, castShadows=False),
}, sky=((44, 96, 190), (214, 214, 236), (120, 110, 150)), fog=((200, 200, 226), 220, 1300, 1.0),
    sun=sun(40, 110, (255, 244, 226), 1.15, 0.6), below=-80, island_top=12,
    props=[(pine, 5), (standing_stone, 3), (rock, 2)], clouds=4, cloud_height=200, crate="Cylinder")

AUTUMN = Look("Autumn", {
    "ground": spots((176, 70, 34), (246, 176, 46), scale=0.16, world=True),
    "alt": checker((124, 132, 52), (108, 116, 44)),
    "bridge": stripes((110, 72, 44), (80, 50, 30)),
    "slope": patches((170, 84, 40), (236, 160, 50), scale=0.05),
    "finish": checker((250, 220, 130), (200, 70, 40), scale=0.03),
    "wall": stripes((44, 90, 52), (28, 60, 36), axis=(0, 1, 0), scale=0.12, smooth=0.2),
    "hazard": stripes((255, 236, 140), (70, 30, 40), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": spots((150, 76, 40), (220, 140, 40), scale=0.06, world=True),
    "below": plain((60, 90, 130), 0.6, castShadows=False),
    "trunk": plain((80, 52, 36), 0.05),
    "leaves": spots((236, 110, 30), (255, 200, 60), scale=0.35),
    "fruit": spots((200, 50, 40), (250, 230, 200), scale=0.5),
    "rock": patches((140, 120, 100), (110, 92, 78)),
    "crate": stripes((246, 136, 30), (210, 96, 20), axis=(1, 0, 0), scale=0.7, smooth=0.4),
    "cratetough": stripes((180, 60, 36), (140, 40, 26), axis=(1, 0, 0), scale=0.7, smooth=0.4),
    "roller": stripes((120, 84, 56), (84, 56, 36), axis=(1, 0, 0), scale=0.3),
    "cloud": plain((255, 226, 200), unlit=True, castShadows=False),
}, sky=((64, 84, 170), (255, 186, 110), (170, 90, 60)), fog=((250, 190, 130), 240, 1300, 1.05),
    sun=sun(28, 50, (255, 204, 140), 1.25, 0.65), below=-70, island_top=0,
    props=[(round_tree, 6), (mushroom, 2), (rock, 1)], crate="Ball")

SNOWFIELD = Look("Snowfield", {
    "ground": stripes((248, 251, 255), (186, 206, 236), axis=(0, 0, 1), scale=0.05, smooth=0.3),
    "alt": plain((150, 206, 240), 0.9),
    "bridge": stripes((104, 170, 226), (220, 240, 255), axis=(1, 0, 0), scale=0.08, smooth=0.8),
    "slope": stripes((240, 246, 255), (180, 200, 232), axis=(0, 0, 1), scale=0.05, smooth=0.3),
    "finish": checker((250, 250, 255), (220, 40, 60), scale=0.03, smooth=0.3),
    "wall": stripes((220, 36, 52), (255, 255, 255), axis=(0, 1, 0), scale=0.1, smooth=0.4),
    "hazard": stripes((226, 36, 60), (24, 36, 80), axis=(1, 0, 1), scale=0.12, smooth=0.5),
    "island": plain((236, 242, 250), 0.2),
    "below": plain((30, 70, 120), 0.9, castShadows=False),
    "ice": plain((120, 196, 246), 0.95),
    "trunk": plain((90, 70, 60), 0.05),
    "leaves": spots((30, 80, 64), (236, 244, 250), scale=0.25),
    "rock": plain((250, 252, 255), 0.3),
    "fruit": plain((250, 140, 40), 0.3),
    "roller": patches((250, 252, 255), (200, 214, 236), scale=0.3, smooth=0.3),
    "crate": plain((160, 216, 250), 0.9),
    "cratetough": plain((90, 150, 220), 0.9),
    "crusher": stripes((226, 36, 60), (24, 36, 80), axis=(1, 1, 0), scale=0.15, smooth=0.5),
    "cloud": plain((250, 252, 255), unlit=True, castShadows=False),
}, sky=((30, 90, 196), (196, 224, 252), (210, 226, 246)), fog=((206, 228, 252), 240, 1300, 1.0),
    sun=sun(36, 130, (255, 250, 240), 1.1, 0.55), below=-90, island_top=8,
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
    "crate": glow((60, 50, 56), (90, 30, 10)),
    "cratetough": patches((50, 44, 48), (230, 100, 30), scale=0.3),
    "roller": patches((70, 56, 54), (255, 120, 30), scale=0.2),
    "crusher": stripes((50, 44, 48), (255, 130, 30), axis=(1, 1, 0), scale=0.15, smooth=0.3),
}, sky=((50, 30, 40), (200, 90, 60), (80, 40, 36)), fog=((150, 70, 50), 200, 1200, 0.8),
    sun=sun(48, 70, (255, 180, 130), 1.0, 0.7), below=0, island_top=10,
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
    "crate": stripes((90, 74, 64), (60, 50, 44), axis=(0, 1, 0), scale=0.4),
    "cratetough": stripes((80, 90, 120), (60, 66, 94), axis=(0, 1, 0), scale=0.4),
    "lamp": glow((255, 220, 120), (255, 180, 60)),
}, sky=((14, 22, 60), (70, 90, 150), (30, 40, 70)), fog=((50, 64, 110), 220, 1200, 0.75),
    sun=sun(52, 120, (170, 190, 255), 0.85, 0.6), below=-50, island_top=-8,
    props=[(lantern, 3), (pine, 3), (bush, 2)], clouds=2, cloud_height=300, crate="Cylinder")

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
    "crate": glow((140, 240, 250), (40, 120, 140)),
    "cratetough": glow((250, 150, 220), (120, 40, 100)),
    "dropper": glow((150, 250, 255), (60, 190, 230)),
    "crusher": stripes((90, 230, 220), (70, 40, 110), axis=(1, 1, 0), scale=0.15, smooth=0.6),
}, sky=((90, 60, 160), (240, 190, 240), (160, 120, 190)), fog=((220, 180, 236), 240, 1300, 1.0),
    sun=sun(56, 20, (255, 230, 255), 1.1, 0.55), below=-60, island_top=-2,
    props=[(crystal, 4), (mushroom, 3), (rock, 1)], crate="Ball")

STORMCLIFFS = Look("StormCliffs", {
    "ground": patches((96, 118, 122), (52, 66, 74), scale=0.05),
    "alt": checker((70, 120, 96), (58, 102, 82)),
    "bridge": stripes((130, 96, 64), (96, 68, 44)),
    "slope": patches((90, 110, 116), (50, 62, 70), scale=0.05),
    "finish": checker((236, 230, 200), (40, 44, 60), scale=0.03),
    "wall": stripes((250, 210, 40), (36, 36, 44), axis=(0, 0, 1), scale=0.1, smooth=0.2),
    "hazard": stripes((255, 110, 30), (30, 30, 40), axis=(1, 0, 1), scale=0.12, smooth=0.4),
    "island": patches((60, 70, 80), (36, 42, 50), scale=0.04),
    "below": plain((24, 44, 64), 0.9, castShadows=False),
    "trunk": plain((60, 52, 48), 0.05),
    "leaves": plain((40, 80, 60), 0.05),
    "rock": patches((80, 88, 96), (50, 56, 64)),
    "gale": stripes((132, 150, 156), (206, 220, 226), axis=(1, 0, 0), scale=0.06, smooth=0.3),
    "crate": stripes((250, 210, 40), (200, 150, 20), axis=(1, 0, 0), scale=0.5),
    "cratetough": stripes((120, 130, 140), (80, 90, 100), axis=(1, 0, 0), scale=0.5),
    "crusher": stripes((255, 110, 30), (30, 30, 40), axis=(1, 1, 0), scale=0.15, smooth=0.4),
    "cloud": plain((80, 86, 110), unlit=True, castShadows=False),
}, sky=((26, 30, 64), (196, 200, 160), (50, 56, 70)), fog=((150, 156, 150), 200, 1100, 0.95),
    sun=sun(58, 150, (236, 240, 255), 1.05, 0.55), below=-90, island_top=10,
    props=[(rock, 4), (lightning_rod, 2), (pine, 1)], clouds=6, cloud_height=170)

SUMMIT = Look("Summit", {
    "ground": patches((236, 198, 100), (150, 104, 50), scale=0.05, smooth=0.3),
    "alt": checker((250, 250, 255), (214, 214, 226), scale=0.03, smooth=0.4),
    "bridge": stripes((250, 250, 252), (200, 200, 214), axis=(1, 0, 0), scale=0.08, smooth=0.5),
    "slope": patches((226, 186, 96), (140, 96, 46), smooth=0.3),
    "finish": checker((255, 214, 60), (130, 30, 60), scale=0.04, smooth=0.5),
    "wall": stripes((150, 24, 56), (255, 210, 90), axis=(0, 1, 0), scale=0.1, smooth=0.4),
    "hazard": stripes((110, 40, 170), (255, 226, 110), axis=(1, 0, 1), scale=0.12, smooth=0.5),
    "island": plain((255, 240, 246), 0.2),
    "below": plain((255, 226, 236), 0.2, unlit=True, castShadows=False),
    "trunk": plain((230, 220, 200), 0.3),
    "leaves": spots((240, 150, 170), (255, 220, 230), scale=0.35),
    "rock": plain((250, 244, 230), 0.4),
    "bell": glow((255, 210, 80), (120, 80, 10)),
    "crate": stripes((150, 24, 56), (255, 210, 90), axis=(0, 1, 0), scale=0.5, smooth=0.4),
    "cratetough": stripes((110, 40, 170), (200, 170, 250), axis=(0, 1, 0), scale=0.5, smooth=0.4),
    "crusher": stripes((110, 40, 170), (255, 226, 110), axis=(1, 1, 0), scale=0.15, smooth=0.5),
    "dropper": glow((255, 214, 80), (110, 70, 10)),
    "cloud": plain((255, 220, 230), unlit=True, castShadows=False),
}, sky=((34, 24, 100), (255, 160, 110), (250, 196, 200)), fog=((255, 180, 150), 280, 1500, 1.05),
    sun=sun(22, 70, (255, 210, 160), 1.3, 0.6), below=-40, island_top=-2,
    props=[(column, 4), (prayer_flags, 2)], clouds=7, cloud_height=110)

ALL = [MEADOW, ORCHARD, CANYON, LAGOON, HIGHLANDS, AUTUMN, SNOWFIELD, VOLCANO, MOONLIT, CRYSTAL,
       STORMCLIFFS, SUMMIT]
