"""The race content's shared numbers and the small builders every level and the race scene use:
scene objects, meshes, materials, and the course's plain pieces (slabs, ramps, walls, sweepers,
scenery, respawn markers, camera movers, the finish).

Every number that two files must agree on lives here: the course height and width, the start
grid, the bubble spacing, the camera offsets.
"""
import math
import os

import content_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

GROUND_Y = 20.0          # top of the course pieces of the first height
SLAB = 20.0              # thickness of a course piece
COURSE_Z = (-80.0, 60.0)  # course width (world Z); the start grid sits at z -20..0
CENTRE_Z = -10.0
BUBBLE_COUNT = 5
BUBBLE_SPACING = 26.0
BUBBLE_RADIUS = 12.0
BUBBLE_HEIGHT = 34.0
RACER_TEMPLATE = "templates/Racer.json"

# The race camera's own yaw in a race (the controller's in-game skew), degrees to the right.
CAMERA_SKEW = 5.5


def behind(back, up):
    """A camera offset `back` units behind the racer and `up` above it, set off to the right by
    as much as the camera's skew turns it right, so that the view looks straight along the
    course with the racer in the middle of the picture."""
    return [-back, up, -back * math.tan(math.radians(CAMERA_SKEW))]


# The race camera sits behind and above the racer, looking along the course (a yaw of 90).
CAMERA_OFFSET = behind(120.0, 80.0)
# The start screen's close-up, in front of the racer and low, relative to the racer...
START_SCREEN_POSE = [55.0, 17.0, -34.0]
# ... and as the camera's animation adds it to CAMERA_OFFSET.
START_SCREEN_OFFSET = [p - o for p, o in zip(START_SCREEN_POSE, CAMERA_OFFSET)]

# Sideways directions as the player sees them: the camera looks along +X, so the screen's left
# is world +Z and its right world -Z.
LEFT, RIGHT = 1.0, -1.0

Z0, Z1 = COURSE_Z


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    content_json.write(full, data)


def r(v):
    return round(v, 4)


def vec(*v):
    return [r(x) for x in v]


def hexcolor(c):
    return "#%02x%02x%02x" % tuple(c)


# ---- materials ------------------------------------------------------------------------------

MATERIALS = {
    "race/Grass": {"color": [124, 196, 86], "pattern": "Checker", "patternColor": [108, 180, 74],
                   "patternScale": 0.025, "patternSpace": "World", "smoothness": 0.05},
    "race/GrassDark": {"color": [96, 160, 70], "pattern": "Checker", "patternColor": [86, 146, 62],
                       "patternScale": 0.025, "patternSpace": "World", "smoothness": 0.05},
    "race/Sand": {"color": [232, 204, 150], "pattern": "Checker", "patternColor": [220, 190, 136],
                  "patternScale": 0.025, "patternSpace": "World", "smoothness": 0.05},
    "race/Rock": {"color": [186, 150, 124], "pattern": "Patches", "patternColor": [160, 124, 102],
                  "patternScale": 0.04, "patternSpace": "World", "smoothness": 0.05},
    "race/Cliff": {"color": [150, 112, 90], "pattern": "Stripes", "patternColor": [132, 98, 78],
                   "patternScale": 0.08, "patternSpace": "World", "patternAxis": [0, 1, 0],
                   "smoothness": 0.05},
    "race/Bridge": {"color": [176, 118, 70], "pattern": "Stripes", "patternColor": [146, 94, 54],
                    "patternScale": 0.07, "patternSpace": "World", "patternAxis": [1, 0, 0],
                    "smoothness": 0.1},
    "race/Wall": {"color": [238, 84, 72], "pattern": "Stripes", "patternColor": [250, 246, 236],
                  "patternScale": 0.06, "patternSpace": "World", "patternAxis": [0, 0, 1],
                  "smoothness": 0.3},
    "race/StartLine": {"color": [250, 250, 250], "pattern": "Checker", "patternColor": [30, 30, 30],
                       "patternScale": 0.2, "patternSpace": "World", "smoothness": 0.2},
    "race/Water": {"color": [70, 150, 220], "smoothness": 0.7, "castShadows": False},
    "race/Trunk": {"color": [120, 84, 56], "smoothness": 0.05},
    "race/Leaves": {"color": [70, 160, 80], "pattern": "Spots", "patternColor": [60, 140, 70],
                    "patternScale": 0.3, "smoothness": 0.1},
    "race/Cloud": {"color": [255, 255, 255], "unlit": True, "castShadows": False},
    "race/Bubble": {"color": [170, 225, 255, 110], "transparent": True, "emission": [30, 60, 90],
                    "smoothness": 0.9, "castShadows": False},
    "race/BubbleBase": {"color": [255, 196, 70], "smoothness": 0.4},
    "race/Sweeper": {"color": [255, 196, 40], "pattern": "Stripes", "patternColor": [40, 40, 46],
                      "patternScale": 0.12, "patternSpace": "World", "patternAxis": [1, 0, 1],
                      "smoothness": 0.4},
}


def material(name):
    return "materials/" + name + ".json"


# ---- scene objects --------------------------------------------------------------------------

def obj(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = vec(*position)
    if rotation is not None:
        o["rotation"] = vec(*rotation)
    if scale is not None:
        o["scale"] = vec(*scale)
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def mesh(shape, mat, shadows=True):
    c = [{"type": "MeshFilter", "m_mesh": shape}, {"type": "MeshRenderer", "m_material": material(mat)}]
    if not shadows:
        c[1]["m_castShadows"] = False
    return c


# ---- plain course pieces ----------------------------------------------------------------------

def slab(name, x0, x1, z0, z1, top=GROUND_Y, mat="race/Grass", thickness=SLAB):
    """A flat course piece on "Ground" whose top lies at `top`."""
    return obj(name, position=((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2),
               scale=(x1 - x0, thickness, z1 - z0), layer="Ground",
               components=mesh("Cube", mat) + [{"type": "BoxCollider"}])


def ramp(name, x0, y0, x1, y1, z0, z1, mat="race/Rock", thickness=SLAB):
    """A slope on "Ground" whose top runs from (x0, y0) to (x1, y1) along the course."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dy, dx))
    # Euler z turns +X toward +Y; the box centre sits half a thickness under the top's middle.
    nx, ny = -math.sin(math.radians(angle)), math.cos(math.radians(angle))
    cx = (x0 + x1) / 2 - nx * thickness / 2
    cy = (y0 + y1) / 2 - ny * thickness / 2
    return obj(name, position=(cx, cy, (z0 + z1) / 2), rotation=(0, 0, angle),
               scale=(length + 2.0, thickness, z1 - z0), layer="Ground",
               components=mesh("Cube", mat) + [{"type": "BoxCollider"}])


def wall(name, x, z0, z1, height=26.0, base=GROUND_Y, depth=10.0, mat="race/Wall"):
    """A wall standing on the course: racers bump into it and the paths go round it."""
    return obj(name, position=(x, base + height / 2, (z0 + z1) / 2), scale=(depth, height, z1 - z0),
               layer="Default", components=mesh("Cube", mat) + [{"type": "BoxCollider"}])


def sweeper(name, x, z0, z1, top, period, offset=0.0, width=14.0, length=22.0, height=16.0,
            mat="race/Sweeper"):
    """A block sliding to and fro across the course on a pattern: a moving body racers cannot
    step over, which shoves them aside (off a bridge, into a gap)."""
    return obj(name, position=(x, top + height / 2, z0), scale=(width, height, length), layer="MovingObstacle",
               components=mesh("Cube", mat) + [
                   {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
                   {"type": "BoxCollider"},
                   {"type": "PatternMovement", "m_type": "POSITION", "m_initial": vec(x, top + height / 2, z0),
                    "m_end": vec(x, top + height / 2, z1), "m_pingpong": True, "m_loops": -1,
                    "m_duration": period / 2, "m_timeOffset": offset, "m_playAtStart": True,
                    "m_curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}])


def tree(name, x, z, base, size=1.0, trunk="race/Trunk", leaves="race/Leaves"):
    return obj(name, position=(x, base, z), scale=(size, size, size), children=[
        obj("Trunk", position=(0, 9, 0), scale=(5, 9, 5), components=mesh("Cylinder", trunk)),
        obj("Crown", position=(0, 26, 0), scale=(22, 22, 22), components=mesh("Sphere", leaves)),
    ])


def island(name, x0, x1, z0, z1, top, mat="race/GrassDark", trees=(), props=()):
    """Scenery beside the course: no collider, so racers and paths never meet it. `trees` are
    (x, z, size) triples; `props` are ready-made objects standing on it."""
    children = [obj("Top", position=((x0 + x1) / 2, top - 30, (z0 + z1) / 2),
                    scale=(x1 - x0, 60, z1 - z0), components=mesh("Cube", mat))]
    for i, (tx, tz, s) in enumerate(trees):
        children.append(tree("Tree%d" % i, tx, tz, top, s))
    children.extend(props)
    return obj(name, children=children)


def cloud(name, x, y, z, s, mat="race/Cloud"):
    return obj(name, position=(x, y, z), children=[
        obj("Puff0", scale=(40 * s, 16 * s, 24 * s), components=mesh("Sphere", mat, False)),
        obj("Puff1", position=(22 * s, 4 * s, 4 * s), scale=(30 * s, 20 * s, 22 * s),
            components=mesh("Sphere", mat, False)),
        obj("Puff2", position=(-20 * s, 2 * s, -3 * s), scale=(28 * s, 14 * s, 20 * s),
            components=mesh("Sphere", mat, False)),
    ])


def respawn(ident, x, top, radius, z=CENTRE_Z):
    """A respawn marker; its right axis (+X) runs along the course."""
    return obj("RespawnPoint" + ident[2:], id=ident, position=(x, top, z),
               components=[{"type": "RespawnPoint", "m_radius": r(radius)}])


def camera_mover(name, x, top, offset=None, z0=COURSE_Z[0], z1=COURSE_Z[1]):
    c = {"type": "CameraMover"}
    if offset is None:
        c["m_returnToDefaultPosition"] = True
    else:
        c["m_position"] = vec(*offset)
    return obj(name, position=(x, top + 40, (z0 + z1) / 2), scale=(8, 80, z1 - z0), layer="CameraVolume",
               components=[{"type": "BoxCollider", "m_isTrigger": True}, c])


def start_line(x, top, z0=COURSE_Z[0], z1=COURSE_Z[1]):
    return obj("StartLine", position=(x + 6, top + 0.05, (z0 + z1) / 2), scale=(1.2, 1, (z1 - z0) / 10),
               components=mesh("Plane", "race/StartLine", False))


def finish_bubbles(x, top, centre_z=CENTRE_Z):
    """The row of five bubbles across the course and the track that hands them out."""
    objs = []
    refs = []
    first = centre_z - BUBBLE_SPACING * (BUBBLE_COUNT - 1) / 2
    for i in range(BUBBLE_COUNT):
        z = first + BUBBLE_SPACING * i
        objs.append({"template": "templates/race/FinishBubble.json", "id": "b%d" % i,
                     "name": "FinishBubble%d" % i, "position": vec(x, top + BUBBLE_HEIGHT / 2, z)})
        refs.append("@b%d/bubble" % i)
    objs.append(obj("Track", components=[{"type": "Track", "m_startPoint": "@rp0", "m_endBubbles": refs}]))
    return objs


def environment(top, horizon, ground, fog_start=250, fog_end=1400, fog=None, ambient=1.0):
    fog_colour = hexcolor(fog if fog is not None else horizon)
    top, horizon, ground = hexcolor(top), hexcolor(horizon), hexcolor(ground)
    return obj("Environment", components=[
        {"type": "EnvironmentSettings", "m_skyTop": top, "m_skyHorizon": horizon, "m_skyGround": ground,
         "m_fog": True, "m_fogColor": fog_colour, "m_fogStart": fog_start, "m_fogEnd": fog_end,
         "m_ambientIntensity": ambient}])


def water(x0, x1, mat="race/Water", y=-60, centre_z=CENTRE_Z):
    return obj("Water", position=((x0 + x1) / 2, y, centre_z), scale=((x1 - x0) / 10 + 60, 1, 160),
               components=mesh("Plane", mat, False))


def nav_surface(name, pieces):
    """The course root: its "Ground" children are baked into the opponents' navigation mesh,
    "Default" ones (walls) are cut out of it."""
    return obj(name, components=[{"type": "NavMeshSurface", "m_walkableLayers": ["Ground"],
                                  "m_obstacleLayers": ["Default"],
                                  "m_settings": {"agentRadius": 9, "agentHeight": 30,
                                                 "agentMaxClimb": 6, "agentMaxSlope": 40,
                                                 "cellSize": 3, "cellHeight": 1}}],
               children=pieces)
