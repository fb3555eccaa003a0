#!/usr/bin/env python3
"""Writes the race content: the race scene, the level scenarios, the finish bubble and level-up
screen templates, their materials and the race's animation clips and controllers.

The files are data the engine loads; this script keeps their numbers in one place (course
heights, the opponents' grid, bubble spacing, camera offsets) so the pieces fit together.
Run from the repository root:  python3 tools/make_race_content.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_pieces as cp  # noqa: E402  (the hazards, breakables and pickups levels place)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

GROUND_Y = 20.0          # top of the course pieces of the first height
SLAB = 20.0              # thickness of a course piece
COURSE_Z = (-80.0, 60.0)  # course width (world Z); the start grid sits at z -20..0
CENTRE_Z = -10.0
BUBBLE_COUNT = 5
BUBBLE_SPACING = 26.0
BUBBLE_RADIUS = 12.0
BUBBLE_HEIGHT = 34.0
RACER_TEMPLATE = "templates/Racer.json"

# The race camera sits behind and above the racer, looking along the course (a yaw of 90).
CAMERA_OFFSET = [-95.0, 62.0, 0.0]
# The start screen's close-up, in front of the racer and low: added to CAMERA_OFFSET.
START_SCREEN_OFFSET = [150.0, -45.0, -34.0]


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def r(v):
    return round(v, 4)


def vec(*v):
    return [r(x) for x in v]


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


# ---- scene object helpers -------------------------------------------------------------------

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


def wall(name, x, z0, z1, height=26.0, base=GROUND_Y, depth=10.0):
    """A wall standing on the course: racers bump into it and the paths go round it."""
    return obj(name, position=(x, base + height / 2, (z0 + z1) / 2), scale=(depth, height, z1 - z0),
               layer="Default", components=mesh("Cube", "race/Wall") + [{"type": "BoxCollider"}])


def sweeper(name, x, z0, z1, top, period, offset=0.0, width=14.0, length=22.0, height=16.0):
    """A block sliding to and fro across the course on a pattern: a moving body racers cannot
    step over, which shoves them aside (off a bridge, into a gap)."""
    return obj(name, position=(x, top + height / 2, z0), scale=(width, height, length), layer="MovingObstacle",
               components=mesh("Cube", "race/Sweeper") + [
                   {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
                   {"type": "BoxCollider"},
                   {"type": "PatternMovement", "m_type": "POSITION", "m_initial": vec(x, top + height / 2, z0),
                    "m_end": vec(x, top + height / 2, z1), "m_pingpong": True, "m_loops": -1,
                    "m_duration": period / 2, "m_timeOffset": offset, "m_playAtStart": True,
                    "m_curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}])


def tree(name, x, z, base, size=1.0):
    return obj(name, position=(x, base, z), scale=(size, size, size), children=[
        obj("Trunk", position=(0, 9, 0), scale=(5, 9, 5), components=mesh("Cylinder", "race/Trunk")),
        obj("Crown", position=(0, 26, 0), scale=(22, 22, 22), components=mesh("Sphere", "race/Leaves")),
    ])


def island(name, x0, x1, z0, z1, top, mat="race/GrassDark", trees=()):
    """Scenery beside the course: no collider, so racers and paths never meet it."""
    children = [obj("Top", position=((x0 + x1) / 2, top - 30, (z0 + z1) / 2),
                    scale=(x1 - x0, 60, z1 - z0), components=mesh("Cube", mat))]
    for i, (tx, tz, s) in enumerate(trees):
        children.append(tree("Tree%d" % i, tx, tz, top, s))
    return obj(name, children=children)


def cloud(name, x, y, z, s):
    return obj(name, position=(x, y, z), children=[
        obj("Puff0", scale=(40 * s, 16 * s, 24 * s), components=mesh("Sphere", "race/Cloud", False)),
        obj("Puff1", position=(22 * s, 4 * s, 4 * s), scale=(30 * s, 20 * s, 22 * s),
            components=mesh("Sphere", "race/Cloud", False)),
        obj("Puff2", position=(-20 * s, 2 * s, -3 * s), scale=(28 * s, 14 * s, 20 * s),
            components=mesh("Sphere", "race/Cloud", False)),
    ])


def respawn(ident, x, top, radius, z=CENTRE_Z):
    """A respawn marker; its right axis (+X) runs along the course."""
    return obj("RespawnPoint" + ident[2:], id=ident, position=(x, top, z),
               components=[{"type": "RespawnPoint", "m_radius": radius}])


def camera_mover(name, x, top, offset=None, z0=COURSE_Z[0], z1=COURSE_Z[1]):
    c = {"type": "CameraMover"}
    if offset is None:
        c["m_returnToDefaultPosition"] = True
    else:
        c["m_position"] = vec(*offset)
    return obj(name, position=(x, top + 40, (z0 + z1) / 2), scale=(8, 80, z1 - z0), layer="CameraVolume",
               components=[{"type": "BoxCollider", "m_isTrigger": True}, c])


def start_line(x, top):
    return obj("StartLine", position=(x + 6, top + 0.05, CENTRE_Z), scale=(1.2, 1, (COURSE_Z[1] - COURSE_Z[0]) / 10),
               components=mesh("Plane", "race/StartLine", False))


def finish_bubbles(x, top):
    """The row of five bubbles across the course and the track that hands them out."""
    objs = []
    refs = []
    first = CENTRE_Z - BUBBLE_SPACING * (BUBBLE_COUNT - 1) / 2
    for i in range(BUBBLE_COUNT):
        z = first + BUBBLE_SPACING * i
        objs.append({"template": "templates/race/FinishBubble.json", "id": "b%d" % i,
                     "name": "FinishBubble%d" % i, "position": vec(x, top + BUBBLE_HEIGHT / 2, z)})
        refs.append("@b%d/bubble" % i)
    objs.append(obj("Track", components=[{"type": "Track", "m_startPoint": "@rp0", "m_endBubbles": refs}]))
    return objs


def hexcolor(c):
    return "#%02x%02x%02x" % tuple(c)


def environment(top, horizon, ground, fog_start=250, fog_end=1400):
    top, horizon, ground = hexcolor(top), hexcolor(horizon), hexcolor(ground)
    return obj("Environment", components=[
        {"type": "EnvironmentSettings", "m_skyTop": top, "m_skyHorizon": horizon, "m_skyGround": ground,
         "m_fog": True, "m_fogColor": horizon, "m_fogStart": fog_start, "m_fogEnd": fog_end,
         "m_ambientIntensity": 1.0}])


def water(x0, x1):
    return obj("Water", position=((x0 + x1) / 2, -60, CENTRE_Z), scale=((x1 - x0) / 10 + 60, 1, 160),
               components=mesh("Plane", "race/Water", False))


def level_scene(name, pieces, respawns, movers, finish_x, finish_top, scenery, env, extent):
    course = obj(name, components=[{"type": "NavMeshSurface", "m_walkableLayers": ["Ground"],
                                    "m_obstacleLayers": ["Default"],
                                    "m_settings": {"agentRadius": 9, "agentHeight": 30,
                                                   "agentMaxClimb": 6, "agentMaxSlope": 40,
                                                   "cellSize": 3, "cellHeight": 1}}],
                 children=pieces)
    manager = obj("RespawnPoints", components=[{"type": "RespawnPointsManager",
                                                "m_respawnPoints": ["@" + p["id"] for p in respawns]}],
                  children=respawns)
    objects = [env, course, manager] + movers + finish_bubbles(finish_x, finish_top)
    finish_line = start_line(finish_x - 40, finish_top)
    finish_line["name"] = "FinishLine"
    objects.append(finish_line)
    objects.append(water(*extent))
    objects.extend(scenery)
    return {"objects": objects}


# ---- the levels -----------------------------------------------------------------------------

Z0, Z1 = COURSE_Z


def level_meadow():
    """First level: a wide start, one bridge over a gap, two walls to go round, a slope up to
    the finish plateau."""
    top2 = GROUND_Y + 30
    pieces = [
        slab("Start", -130, 250, Z0, Z1),
        start_line(0, GROUND_Y),
        slab("Bridge", 240, 320, CENTRE_Z - 26, CENTRE_Z + 26, mat="race/Bridge", thickness=8),
        slab("Field", 310, 560, Z0, Z1),
        wall("WallA", 390, Z0, CENTRE_Z + 10),
        wall("WallB", 470, CENTRE_Z - 10, Z1),
        ramp("Slope", 555, GROUND_Y, 655, top2, Z0, Z1),
        slab("Plateau", 650, 900, Z0, Z1, top=top2, mat="race/Sand"),
    ]
    respawns = [respawn("rp0", 0, GROUND_Y, 130), respawn("rp1", 370, GROUND_Y, 95),
                respawn("rp2", 520, GROUND_Y, 90), respawn("rp3", 720, top2, 130)]
    movers = [camera_mover("CameraHigh", 225, GROUND_Y, [-80, 95, 20]),
              camera_mover("CameraBack", 345, GROUND_Y),
              camera_mover("CameraSlope", 560, GROUND_Y, [-110, 55, -25]),
              camera_mover("CameraPlateau", 680, top2)]
    scenery = [island("IslandL", -200, 950, Z1 + 50, Z1 + 180, -5,
                      trees=[(-60, Z1 + 90, 1.2), (120, Z1 + 120, 1.0), (380, Z1 + 80, 1.4),
                             (640, Z1 + 110, 1.1), (860, Z1 + 95, 1.3)]),
               island("IslandR", -200, 950, Z0 - 190, Z0 - 60, 0,
                      trees=[(40, Z0 - 100, 1.1), (300, Z0 - 140, 1.3), (520, Z0 - 90, 1.0),
                             (780, Z0 - 120, 1.2)]),
               cloud("Cloud0", 200, 220, Z1 + 250, 1.5), cloud("Cloud1", 700, 260, Z0 - 300, 2.0),
               cloud("Cloud2", 1100, 240, CENTRE_Z, 2.2)]
    env = environment([92, 170, 240], [206, 234, 250], [170, 200, 190])
    return level_scene("Meadow", pieces, respawns, movers, 840, top2, scenery, env, (-200, 950))


def level_canyon():
    """Second level: two bridges over a canyon, a climb, a zig-zag of walls, a long slope down."""
    top2 = GROUND_Y + 40
    pieces = [
        slab("Start", -130, 200, Z0, Z1, mat="race/Sand"),
        start_line(0, GROUND_Y),
        slab("BridgeLeft", 190, 300, Z0 + 6, Z0 + 46, mat="race/Bridge", thickness=8),
        slab("BridgeRight", 190, 300, Z1 - 46, Z1 - 6, mat="race/Bridge", thickness=8),
        sweeper("SweeperLeft", 250, Z0 - 12, Z0 + 64, GROUND_Y, 3.2),
        sweeper("SweeperRight", 250, Z1 + 12, Z1 - 64, GROUND_Y, 3.2, offset=0.8),
        slab("Ledge", 290, 420, Z0, Z1, mat="race/Sand"),
        ramp("Climb", 415, GROUND_Y, 505, top2, Z0, Z1),
        slab("Mesa", 500, 760, Z0, Z1, top=top2, mat="race/Rock"),
        wall("ZigA", 560, Z0, CENTRE_Z + 20, base=top2),
        wall("ZigB", 630, CENTRE_Z - 20, Z1, base=top2),
        wall("ZigC", 700, Z0, CENTRE_Z + 20, base=top2),
        ramp("Descent", 755, top2, 875, GROUND_Y, Z0, Z1),
        slab("Finish", 870, 1060, Z0, Z1, mat="race/Sand"),
    ]
    respawns = [respawn("rp0", 0, GROUND_Y, 130), respawn("rpA", 155, GROUND_Y, 45),
                respawn("rp1", 360, GROUND_Y, 75), respawn("rp2", 540, top2, 70), respawn("rp3", 665, top2, 60),
                respawn("rp4", 735, top2, 50), respawn("rp5", 950, GROUND_Y, 120)]
    movers = [camera_mover("CameraCanyon", 175, GROUND_Y, [-80, 88, 0]),
              camera_mover("CameraBack", 330, GROUND_Y),
              camera_mover("CameraMesa", 520, top2, [-100, 80, 30]),
              camera_mover("CameraDescent", 770, top2, [-120, 50, 0]),
              camera_mover("CameraFinish", 890, GROUND_Y)]
    scenery = [island("CliffL", -200, 1100, Z1 + 40, Z1 + 170, 12, mat="race/Cliff",
                      trees=[(100, Z1 + 90, 1.0), (600, Z1 + 100, 1.2)]),
               island("CliffR", -200, 1100, Z0 - 170, Z0 - 40, 8, mat="race/Cliff",
                      trees=[(350, Z0 - 100, 1.1), (900, Z0 - 90, 1.3)]),
               cloud("Cloud0", 400, 260, Z1 + 300, 1.8), cloud("Cloud1", 1200, 280, CENTRE_Z, 2.4)]
    env = environment([120, 160, 230], [250, 220, 190], [200, 170, 140])
    return level_scene("Canyon", pieces, respawns, movers, 1000, GROUND_Y, scenery, env, (-200, 1100))


def level_highlands():
    """Third level: stepping platforms offset across the course, a narrow causeway, slopes up and
    down and walls on the summit."""
    top2 = GROUND_Y + 25
    top3 = GROUND_Y + 50
    pieces = [
        slab("Start", -130, 180, Z0, Z1),
        start_line(0, GROUND_Y),
        slab("StepA", 215, 315, Z0, CENTRE_Z + 15, mat="race/GrassDark"),
        slab("StepB", 300, 400, CENTRE_Z - 15, Z1, mat="race/Grass"),
        slab("LinkA", 175, 225, Z0, CENTRE_Z + 15, mat="race/GrassDark"),
        slab("Causeway", 395, 505, CENTRE_Z - 22, CENTRE_Z + 22, mat="race/Bridge", thickness=10),
        slab("Meadow", 500, 620, Z0, Z1),
        ramp("Rise", 615, GROUND_Y, 690, top2, Z0, Z1),
        slab("Terrace", 685, 760, Z0, Z1, top=top2, mat="race/Grass"),
        ramp("RiseTwo", 755, top2, 830, top3, Z0, Z1, mat="race/Rock"),
        slab("Summit", 825, 960, Z0, Z1, top=top3, mat="race/Rock"),
        wall("SummitWallA", 870, Z0, CENTRE_Z - 5, base=top3),
        wall("SummitWallB", 870, CENTRE_Z + 25, Z1, base=top3),
        ramp("DownHill", 955, top3, 1045, GROUND_Y, Z0, Z1),
        slab("Finish", 1040, 1200, Z0, Z1, mat="race/Sand"),
    ]
    respawns = [respawn("rp0", 0, GROUND_Y, 130), respawn("rp1", 265, GROUND_Y, 48, z=CENTRE_Z - 15),
                respawn("rp2", 355, GROUND_Y, 48, z=CENTRE_Z + 20), respawn("rp3", 560, GROUND_Y, 55),
                respawn("rp4", 722, top2, 40), respawn("rp5", 890, top3, 65),
                respawn("rp6", 1110, GROUND_Y, 90)]
    movers = [camera_mover("CameraSteps", 180, GROUND_Y, [-60, 100, 40]),
              camera_mover("CameraBack", 520, GROUND_Y),
              camera_mover("CameraSummit", 835, top3, [-110, 70, 30]),
              camera_mover("CameraFinish", 1060, GROUND_Y)]
    scenery = [island("HillL", -200, 1250, Z1 + 60, Z1 + 220, 12,
                      trees=[(0, Z1 + 120, 1.3), (260, Z1 + 90, 1.0), (520, Z1 + 150, 1.5),
                             (900, Z1 + 110, 1.2), (1150, Z1 + 130, 1.0)]),
               island("HillR", -200, 1250, Z0 - 220, Z0 - 60, 6,
                      trees=[(120, Z0 - 110, 1.2), (420, Z0 - 150, 1.4), (760, Z0 - 100, 1.1),
                             (1080, Z0 - 140, 1.3)]),
               cloud("Cloud0", 300, 240, Z0 - 320, 1.6), cloud("Cloud1", 900, 280, Z1 + 300, 2.0),
               cloud("Cloud2", 1350, 250, CENTRE_Z, 2.5)]
    env = environment([80, 150, 235], [215, 240, 230], [160, 200, 170])
    return level_scene("Highlands", pieces, respawns, movers, 1140, GROUND_Y, scenery, env, (-200, 1250))


# ---- the finish bubble ----------------------------------------------------------------------

def finish_bubble():
    sx, sy = BUBBLE_RADIUS * 2, BUBBLE_HEIGHT
    inv = (1 / sx, 1 / sy, 1 / sx)

    def unscaled(name, position, components=None, children=None, active=True, **extra):
        o = obj(name, position=position, scale=inv, components=components, children=children, **extra)
        if not active:
            o["active"] = False
        return o

    burst = {"type": "ParticleSystem", "m_duration": 1.0, "m_looping": False, "m_playOnAwake": True,
             "m_startLifetime": [0.6, 1.2], "m_startSpeed": [40, 80], "m_startSize": [3, 6],
             "m_startColor": [0.75, 0.92, 1.0, 0.9], "m_gravityModifier": 4, "m_drag": 0.8,
             "m_rateOverTime": 0, "m_bursts": [{"m_time": 0, "m_count": 60}], "m_shape": "Sphere",
             "m_shapeRadius": 10, "m_simulationSpace": "World",
             "m_sizeOverLifetime": [[0, 1, 0, 0], [1, 0.2, 0, 0]]}
    confetti = {"type": "ParticleSystem", "m_duration": 2.0, "m_looping": False, "m_playOnAwake": True,
                "m_startLifetime": [1.5, 2.5], "m_startSpeed": [60, 110], "m_startSize": [2, 4],
                "m_startRotation": [0, 360], "m_angularVelocity": [-360, 360],
                "m_startColors": [[1, 0.3, 0.3, 1], [1, 0.85, 0.2, 1], [0.3, 0.8, 1, 1],
                                  [0.5, 1, 0.4, 1], [1, 0.5, 0.9, 1]],
                "m_gravityModifier": 6, "m_drag": 1.2, "m_rateOverTime": 0,
                "m_bursts": [{"m_time": 0, "m_count": 120}, {"m_time": 0.4, "m_count": 80}],
                "m_shape": "Cone", "m_shapeAngle": 35, "m_shapeRadius": 4, "m_simulationSpace": "World",
                "m_renderShape": "Square"}
    return {"objects": [obj("FinishBubble", id="bubble", scale=(sx, sy, sx), components=[
        {"type": "BubbleAtEnd", "m_burstEffects": "@burst", "m_playerFinishedEffect": "@confetti",
         "m_positionText": "@text", "m_groundPoint": "@ground"},
        {"type": "MeshFilter", "m_mesh": "Sphere"},
        {"type": "MeshRenderer", "m_material": material("race/Bubble"), "m_castShadows": False},
        {"type": "CapsuleCollider", "m_isTrigger": True, "m_radius": 0.5, "m_height": 1.0}],
        children=[
            unscaled("GroundPoint", (0, -0.5, 0), children=[
                obj("Base", position=(0, 0.6, 0), scale=(BUBBLE_RADIUS * 1.7, 0.6, BUBBLE_RADIUS * 1.7),
                    components=mesh("Cylinder", "race/BubbleBase"))], id="ground"),
            unscaled("BurstEffects", (0, 0, 0), components=[burst], active=False, id="burst"),
            unscaled("PlayerFinishedEffect", (0, -0.3, 0), components=[confetti], active=False,
                     id="confetti"),
            unscaled("PositionText", (0, 1.2, 0), id="text", components=[
                {"type": "TextMesh", "m_text": "", "m_fontSize": 10, "m_fontStyle": "BOLD",
                 "m_characterSize": 7, "m_color": [1, 0.86, 0.2, 1], "m_anchor": "LOWER_CENTER"}]),
        ])]}


# ---- animation --------------------------------------------------------------------------------

def key(t, v, tin=0.0, tout=None):
    return [r(t), r(v), r(tin), r(tin if tout is None else tout)]


def step(t, v):
    return [r(t), r(v), "inf", "inf"]


def field_curve(component, prop, keys, path=""):
    return {"path": path, "component": component, "property": prop, "curve": keys}


def transform_curve(prop, keys, path=""):
    return {"path": path, "property": prop, "curve": keys}


def camera_clips():
    ox, oy, oz = START_SCREEN_OFFSET
    idle = {"length": 4, "wrapMode": "Loop", "curves": [
        field_curve("CameraController", "m_animatorOffset.x", [key(0, ox), key(4, ox)]),
        field_curve("CameraController", "m_animatorOffset.y", [key(0, oy), key(2, oy + 3), key(4, oy)]),
        field_curve("CameraController", "m_animatorOffset.z", [key(0, oz), key(2, oz - 6), key(4, oz)]),
        field_curve("CameraController", "m_cameraEulerAngles.z", [key(0, 0), key(4, 0)])]}
    pull = {"length": 2.2, "wrapMode": "Once", "curves": [
        field_curve("CameraController", "m_animatorOffset.x", [key(0, ox), key(2.2, 0)]),
        field_curve("CameraController", "m_animatorOffset.y", [key(0, oy), key(1.2, oy * 0.2), key(2.2, 0)]),
        field_curve("CameraController", "m_animatorOffset.z", [key(0, oz), key(1.0, oz * 1.4), key(2.2, 0)]),
        field_curve("CameraController", "m_cameraEulerAngles.z", [key(0, 0), key(1.1, -4), key(2.2, 0)])]}
    # Orbit about the racer: the camera's offset turned by the angle, less the offset itself.
    period = 12.0
    w = 2 * math.pi / period
    d = -CAMERA_OFFSET[0]
    xs, zs, ys = [], [], []
    for i in range(9):
        t = period * i / 8
        a = w * t
        xs.append(key(t, d - d * math.cos(a), d * math.sin(a) * w))
        zs.append(key(t, d * math.sin(a), d * math.cos(a) * w))
    ys = [key(0, 0), key(1.5, 20), key(period, 20)]
    orbit = {"length": period, "wrapMode": "Loop", "curves": [
        field_curve("CameraController", "m_animatorOffset.x", xs),
        field_curve("CameraController", "m_animatorOffset.y", ys),
        field_curve("CameraController", "m_animatorOffset.z", zs),
        field_curve("CameraController", "m_cameraEulerAngles.z", [key(0, 0), key(period, 0)])]}
    race = {"length": 1, "wrapMode": "Once", "curves": [
        field_curve("CameraController", "m_animatorOffset." + a, [key(0, 0), key(1, 0)]) for a in "xyz"]}
    write("anim/race/CameraStartScreenIdle.clip.json", idle)
    write("anim/race/CameraPullOut.clip.json", pull)
    write("anim/race/CameraOrbitAtFinish.clip.json", orbit)
    write("anim/race/CameraRace.clip.json", race)
    write("anim/race/Camera.controller.json", {"defaultState": "start screen idle", "states": [
        {"name": "start screen idle", "clip": "anim/race/CameraStartScreenIdle.clip.json", "loop": True},
        {"name": "pull out from start", "clip": "anim/race/CameraPullOut.clip.json",
         "exit": {"to": "race", "exitTime": 1.0}},
        {"name": "race", "clip": "anim/race/CameraRace.clip.json"},
        {"name": "orbit at finish", "clip": "anim/race/CameraOrbitAtFinish.clip.json", "loop": True}]})


def countdown_clips():
    digits = ["3", "2", "1", "GO"]
    curves = []
    for i, d in enumerate(digits):
        start, end = float(i), float(i) + (0.7 if d == "GO" else 1.0)
        curves.append(transform_curve("active", [step(0, 0), step(start, 1), step(end, 0)], path=d))
        for axis in "xy":
            curves.append(transform_curve("localScale." + axis,
                                          [key(start, 1.8), key(start + 0.25, 1.0), key(end, 0.9)], path=d))
    write("anim/race/Countdown.clip.json", {"length": 3.7, "wrapMode": "Once", "curves": curves, "events": [
        {"time": 0, "function": "CountDown"}, {"time": 1, "function": "CountDown"},
        {"time": 2, "function": "CountDown"}, {"time": 3, "function": "StartCarDriving"}]})
    hidden = {"length": 0, "curves": [transform_curve("active", [step(0, 0)], path=d) for d in digits]}
    write("anim/race/CountdownHidden.clip.json", hidden)
    write("anim/race/Countdown.controller.json", {"defaultState": "hidden", "states": [
        {"name": "hidden", "clip": "anim/race/CountdownHidden.clip.json"},
        {"name": "countdown", "clip": "anim/race/Countdown.clip.json", "exit": {"to": "hidden", "exitTime": 1.0}}]})


def screen_clips():
    # The start screen drops in from above, idles with a pulsing play button, flies up on play.
    write("anim/race/StartScreenIntro.clip.json", {"length": 0.6, "curves": [
        transform_curve("localPosition.y", [key(0, 900), key(0.45, -30), key(0.6, 0)]),
        transform_curve("localScale.x", [key(0, 1), key(0.6, 1)], path="PlayButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.6, 1)], path="PlayButton")]})
    write("anim/race/StartScreenIdle.clip.json", {"length": 1.2, "wrapMode": "Loop", "curves": [
        transform_curve("localPosition.y", [key(0, 0), key(1.2, 0)]),
        transform_curve("localScale.x", [key(0, 1), key(0.6, 1.07), key(1.2, 1)], path="PlayButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.6, 1.07), key(1.2, 1)], path="PlayButton")]})
    write("anim/race/StartScreenOutro.clip.json", {"length": 0.6, "curves": [
        transform_curve("localPosition.y", [key(0, 0), key(0.15, -40), key(0.6, 1400)]),
        transform_curve("localScale.x", [key(0, 1), key(0.15, 0.9), key(0.6, 0.9)], path="PlayButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.15, 0.9), key(0.6, 0.9)], path="PlayButton")]})
    write("anim/race/StartScreen.controller.json", {"defaultState": "intro", "states": [
        {"name": "intro", "clip": "anim/race/StartScreenIntro.clip.json", "exit": {"to": "idle", "exitTime": 1.0}},
        {"name": "idle", "clip": "anim/race/StartScreenIdle.clip.json", "loop": True},
        {"name": "outro", "clip": "anim/race/StartScreenOutro.clip.json"}]})

    # The level-complete banner pops in and sways.
    write("anim/race/LevelCompletePop.clip.json", {"length": 6, "curves": [
        transform_curve("localScale.x", [key(0, 0.2), key(0.35, 1.15), key(0.55, 1), key(6, 1)], path="Banner"),
        transform_curve("localScale.y", [key(0, 0.2), key(0.35, 1.15), key(0.55, 1), key(6, 1)], path="Banner"),
        transform_curve("localRotation.z", [key(0, -8), key(0.55, 0), key(3, 3), key(6, -2)], path="Banner")]})
    write("anim/race/LevelComplete.controller.json", {"defaultState": "pop", "states": [
        {"name": "pop", "clip": "anim/race/LevelCompletePop.clip.json"}]})

    # The tutorial hand sweeps left and right.
    write("anim/race/TutorialSweep.clip.json", {"length": 2.4, "wrapMode": "Loop", "curves": [
        transform_curve("localPosition.x", [key(0, -170), key(1.2, 170), key(2.4, -170)], path="Hand"),
        transform_curve("localPosition.y", [key(0, -420), key(0.6, -380), key(1.2, -420), key(1.8, -380),
                                            key(2.4, -420)], path="Hand")]})
    write("anim/race/Tutorial.controller.json", {"defaultState": "sweep", "states": [
        {"name": "sweep", "clip": "anim/race/TutorialSweep.clip.json", "loop": True}]})

    # The level-up screen slides in from the right, idles, and leaves to the left.
    write("anim/race/ChampComplete.clip.json", {"length": 0.7, "curves": [
        transform_curve("localPosition.x", [key(0, 1200), key(0.5, -40), key(0.7, 0)]),
        transform_curve("localScale.x", [key(0, 1), key(0.7, 1)], path="UnlockButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.7, 1)], path="UnlockButton")]})
    write("anim/race/ChampDefault.clip.json", {"length": 1.4, "wrapMode": "Loop", "curves": [
        transform_curve("localPosition.x", [key(0, 0), key(1.4, 0)]),
        transform_curve("localScale.x", [key(0, 1), key(0.7, 1.08), key(1.4, 1)], path="UnlockButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.7, 1.08), key(1.4, 1)], path="UnlockButton")]})
    write("anim/race/ChampCompleteOutro.clip.json", {"length": 0.5, "curves": [
        transform_curve("localPosition.x", [key(0, 0), key(0.12, 40), key(0.5, -1300)])]})
    write("anim/race/LevelUpScreen.controller.json", {"defaultState": "ChampComplete", "states": [
        {"name": "ChampComplete", "clip": "anim/race/ChampComplete.clip.json",
         "exit": {"to": "Default", "exitTime": 1.0}},
        {"name": "Default", "clip": "anim/race/ChampDefault.clip.json", "loop": True},
        {"name": "ChampCompleteOutro", "clip": "anim/race/ChampCompleteOutro.clip.json"}]})


# ---- UI helpers -------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_anchorMin": list(anchor_min), "m_anchorMax": list(anchor_max),
            "m_pivot": list(pivot), "m_sizeDelta": list(size)}


def full():
    return rect((0, 0), (1, 1))


def ui(name, anchors, position=(0, 0), components=(), children=None, active=True, **extra):
    o = {"name": name, "position": [position[0], position[1], 0]}
    o.update(extra)
    if not active:
        o["active"] = False
    o["components"] = [anchors] + list(components)
    if children:
        o["children"] = children
    return o


def text(value, size, color=(1, 1, 1, 1), style="BOLD", align="MIDDLE_CENTER", raycast=False, **extra):
    t = {"type": "Text", "m_text": value, "m_fontSize": size, "m_fontStyle": style, "m_alignment": align,
         "m_color": list(color), "m_raycastTarget": raycast, "m_horizontalOverflow": "OVERFLOW"}
    t.update(extra)
    return t


def image(color, raycast=True):
    return {"type": "Image", "m_color": list(color), "m_raycastTarget": raycast}


def shadowed(name, anchors, position, value, size, color, shadow=(0.1, 0.15, 0.3, 0.55), label_id=None,
             **extra):
    """A caption with a soft drop shadow behind it (children draw in order: the shadow first)."""
    label = ui("Label", full(), (0, 0), [text(value, size, color)])
    if label_id:
        label["components"][1]["id"] = label_id
    return ui(name, anchors, position, children=[ui("Shadow", full(), (6, -6), [text(value, size, shadow)]),
                                                 label], **extra)


def level_up_screen():
    # Opaque bands above and below hide the start screen; the racer shown stands in the open
    # middle, in front of the camera.
    band = (0.13, 0.2, 0.42, 0.96)
    return {"objects": [ui("LevelUpScreen", full(), id="screen", components=[
        {"type": "Animator", "m_controller": "anim/race/LevelUpScreen.controller.json"},
        {"type": "UIAnimator", "m_animStates": [
            {"animationName": "ChampComplete"}, {"animationName": "Default"},
            {"animationName": "ChampCompleteOutro"}]},
        {"type": "LevelUpScreen", "carContainer": "@car", "m_title": "@title", "m_displayDistance": 6,
         "m_displayDrop": 0.4}],
        children=[
            ui("TopBand", rect((0, 1), (1, 1), (0, 700), (0.5, 1)), (0, 0), [image(band, raycast=False)],
               children=[
                   ui("Caption", full(), (0, 120), [text("NEW LOOK", 120, (1, 0.86, 0.25, 1))]),
                   ui("Caption2", full(), (0, -20), [text("UNLOCKED!", 120, (1, 0.86, 0.25, 1))]),
                   ui("Title", full(), (0, -190), [dict(text("", 80, (1, 1, 1, 1)), id="title")])]),
            ui("BottomBand", rect((0, 0), (1, 0), (0, 620), (0.5, 0)), (0, 0), [image(band, raycast=False)]),
            ui("UnlockButton", rect((0.5, 0), (0.5, 0), (560, 190)), (0, 320),
               [image((0.25, 0.75, 0.35, 1)),
                {"type": "Button", "m_onClick": {"calls": [{"target": "@screen", "method": "PressedUnlockAnim"}]}}],
               children=[ui("Label", full(), (0, 0), [text("UNLOCK", 96, (1, 1, 1, 1))])]),
            {"name": "CarContainer", "id": "car", "components": []},
        ])]}


def canvas_children():
    start = ui("StartScreen", full(), id="startScreen", active=False, components=[
        {"type": "Animator", "m_controller": "anim/race/StartScreen.controller.json"},
        {"type": "StartScreen", "m_levelNumberText": "@levelCaption"}],
        children=[
            shadowed("Title", rect((0.5, 1), (0.5, 1), (1000, 200)), (0, -300), "STILTSTRIDE", 130,
                     (1, 0.93, 0.45, 1)),
            ui("LevelCaption", rect((0.5, 1), (0.5, 1), (560, 150)), (0, -500),
               [image((0.1, 0.15, 0.3, 0.45), False)],
               children=[ui("Label", full(), (0, 0), [text("Level 1", 92, (1, 1, 1, 1))], id="levelCaptionLabel")]),
            ui("PlayButton", rect((0.5, 0), (0.5, 0), (520, 180)), (0, 250), id="playButton",
               components=[image((1, 0.55, 0.15, 1)),
                           {"type": "Button", "m_onClick": {"calls": [{"target": "@startScreen",
                                                                       "method": "PressedPlay"}]}}],
               children=[ui("Label", full(), (0, 0), [text("PLAY", 110, (1, 1, 1, 1))])]),
        ])
    start["children"][1]["children"][0]["components"][1]["id"] = "levelCaption"

    game = ui("GameScreen", full(), id="gameScreen", active=False, children=[
        ui("TopShade", rect((0, 1), (1, 1), (0, 110), (0.5, 1)), (0, 0), [image((0.08, 0.12, 0.25, 0.18), False)])])

    digit_colors = {"3": (1, 0.4, 0.35, 1), "2": (1, 0.75, 0.2, 1), "1": (0.45, 0.85, 1, 1),
                    "GO": (0.45, 1, 0.45, 1)}
    countdown = ui("Countdown", full(), id="countdown", active=False, components=[
        {"type": "Animator", "m_controller": "anim/race/Countdown.controller.json"},
        {"type": "PlayAnimationOnEnable", "m_stateName": "countdown"},
        {"type": "AnimEvents"}],
        children=[shadowed(d, rect((0.5, 0.5), (0.5, 0.5), (900, 420)), (0, 180), d,
                           300 if d != "GO" else 260, digit_colors[d], active=False) for d in digit_colors])

    complete = ui("LevelComplete", full(), id="levelComplete", active=False, components=[
        {"type": "Animator", "m_controller": "anim/race/LevelComplete.controller.json"},
        {"type": "PlayAnimationOnEnable", "m_stateName": "pop"}],
        children=[ui("Banner", rect((0.5, 0.5), (0.5, 0.5), (960, 300)), (0, 330),
                     [image((0.13, 0.2, 0.42, 0.8), False)], children=[
                         ui("Caption", full(), (0, 30), [text("LEVEL COMPLETE!", 104, (1, 0.86, 0.25, 1))]),
                         ui("Sub", full(), (0, -90), [text("Next level coming up", 52, (1, 1, 1, 0.9),
                                                           style="NORMAL")])])])

    tutorial = ui("Tutorial", full(), id="tutorial", active=False, components=[
        {"type": "Animator", "m_controller": "anim/race/Tutorial.controller.json"}],
        children=[
            shadowed("Hint", rect((0.5, 0.5), (0.5, 0.5), (1000, 160)), (0, -250), "DRAG TO STEER", 88,
                     (1, 1, 1, 1)),
            ui("Hand", rect((0.5, 0.5), (0.5, 0.5), (110, 110)), (0, -420), [image((1, 1, 1, 0.85), False)],
               children=[ui("Dot", rect((0.5, 0.5), (0.5, 0.5), (60, 60)), (0, 0),
                            [image((1, 0.55, 0.15, 1), False)])])])
    return [start, game, countdown, complete, tutorial]


# ---- the race scene ---------------------------------------------------------------------------

def effect(name, id, **fields):
    """A one-shot particle emitter that the race's feedback moves and fires (never on its own)."""
    system = {"type": "ParticleSystem", "id": id + "System", "m_duration": 1.0, "m_looping": False,
              "m_playOnAwake": False, "m_rateOverTime": 0, "m_simulationSpace": "World",
              "m_maxParticles": 400}
    system.update(fields)
    return obj(name, components=[system])


def race_feedback():
    """The race's music, sound effects, haptics and flourishes. Tagged as presentation: nothing
    under it is part of the race's state."""
    fade = lambda *keys: {"m_keys": [{"m_time": t, "m_color": list(c)} for t, c in keys]}
    children = [
        effect("ExplosionFlash", "flash", m_startLifetime=[0.16, 0.22], m_startSpeed=[0, 0],
               m_startSize=[70, 90], m_startColor=[1, 0.95, 0.75, 1], m_shape="Point", m_additive=True,
               m_sizeOverLifetime=[[0, 0.5, 0, 0], [1, 1.5, 0, 0]],
               m_colorOverLifetime=fade((0, (1, 1, 1, 1)), (0.4, (1, 0.7, 0.3, 0.8)), (1, (1, 0.4, 0.1, 0)))),
        effect("ExplosionPuff", "puff", m_startLifetime=[0.6, 1.3], m_startSpeed=[40, 130],
               m_startSize=[10, 18], m_startRotation=[0, 360],
               m_startColors=[[1, 0.6, 0.15, 1], [1, 0.85, 0.3, 1], [0.35, 0.33, 0.32, 1], [0.6, 0.58, 0.55, 1]],
               m_gravityModifier=-0.6, m_drag=2.6, m_shape="Sphere", m_shapeRadius=8,
               m_sizeOverLifetime=[[0, 0.7, 0, 0], [1, 1.8, 0, 0]],
               m_colorOverLifetime=fade((0, (1, 1, 1, 1)), (0.6, (0.8, 0.8, 0.8, 0.7)), (1, (0.6, 0.6, 0.6, 0)))),
        effect("FootDust", "dust", m_startLifetime=[0.5, 0.9], m_startSpeed=[8, 22], m_startSize=[5, 8],
               m_startColor=[0.86, 0.76, 0.56, 0.6], m_gravityModifier=-0.25, m_drag=3.0,
               m_shape="Hemisphere", m_shapeRadius=3,
               m_sizeOverLifetime=[[0, 0.6, 0, 0], [1, 1.7, 0, 0]],
               m_colorOverLifetime=fade((0, (1, 1, 1, 1)), (1, (1, 1, 1, 0)))),
    ]
    # The dust rises from the ground: the hemisphere's axis points up.
    children[2]["rotation"] = vec(-90, 0, 0)
    return obj("RaceFeedback", id="feedback", tag="Presentation", components=[{
        "type": "RaceFeedback", "m_soundsAsset": "data/RaceSounds.json",
        "m_explosionFlash": "@flashSystem", "m_explosionPuff": "@puffSystem", "m_footDust": "@dustSystem"}],
        children=children)


LIVERIES = [("Classic Giraffe", 0), ("Moo Cow", 1), ("Big Elephant", 2), ("Fluffy Llama", 3),
            ("Stripy Zebra", 4), ("Speedy Ostrich", 5)]


def race_scene():
    camera_rig = [
        obj("Sun", rotation=(50, 60, 0), components=[{"type": "Light", "m_intensity": 1.15, "m_shadows": True,
                                                       "m_shadowStrength": 0.6}]),
        obj("CameraRig", id="cameraRig", components=[{"type": "CameraBrain"}], children=[
            obj("Main Camera", id="mainCamera", tag="MainCamera", components=[
                {"type": "Camera", "id": "camera", "m_fieldOfView": 55, "m_nearClipPlane": 2,
                 "m_farClipPlane": 3000, "m_clearFlags": "Skybox"},
                {"type": "CameraShake"},
                {"type": "CameraAutoFit"}])]),
        # In a race the camera stays above the course, even when the racer it follows falls.
        obj("CameraConfiner", id="confiner", active=False, position=(600, 360, CENTRE_Z), components=[
            {"type": "CameraConfiner", "id": "confinerBox", "m_size": [2400, 600, 800]}]),
        obj("VirtualCamera", id="vcam", components=[
            {"type": "VirtualCamera", "id": "vcamComponent", "m_followOffset": CAMERA_OFFSET,
             "m_damping": [0.35, 0.5, 0.35], "m_lookAtDamping": 0.15, "m_confiner": "@confinerBox"}]),
        obj("CameraController", id="cameraController", components=[
            {"type": "Animator", "m_controller": "anim/race/Camera.controller.json"},
            {"type": "CameraController", "m_camera": "@camera", "m_virtualCamera": "@vcamComponent"}]),
    ]
    managers = obj("Managers", children=[
        obj("GameManager", components=[{"type": "GameManager", "m_xpTable": [100, 250, 500, 900, 1500]}]),
        obj("LiveryManager", components=[{"type": "LiveryManager",
                                          "m_liveryNames": [n for n, _ in LIVERIES],
                                          "m_liveryTypes": [t for _, t in LIVERIES]}]),
        obj("AGScenarioManager", components=[{"type": "AGScenarioManager",
                                              "m_scenarios": ["Meadow", "Canyon", "Highlands"]}]),
        obj("PowerUpManager", components=[{"type": "PowerUpManager"}]),
        # Starts the analytics and social-network SDKs (and reports app activations).
        obj("Analytics", components=[{"type": "Analytics"}]),
        # One click sound for every pressed control (tag a control "DontTriggerAutoButtonSound"
        # to keep it silent).
        obj("AudioAutoButton", components=[{"type": "AudioAutoButton"}]),
    ])
    canvas = obj("Canvas", id="canvas", components=[
        {"type": "Canvas", "id": "canvasComponent", "m_referenceResolution": [1080, 1920],
         "m_matchWidthOrHeight": 0.5}], children=canvas_children())
    controller = obj("GameController", components=[{
        "type": "GameController", "m_camera": "@camera", "m_321Sequence": "@countdown",
        "m_levelCompleteSequence": "@levelComplete", "m_tutorialSequence": "@tutorial",
        "m_giraffeTemplate": RACER_TEMPLATE, "m_gameScreen": "@gameScreen", "m_startScreen": "@startScreen",
        "m_playerAnimal": "NONE", "m_canvas": "@canvasComponent",
        "m_levelUpScreen": "templates/race/LevelUpScreen.json", "m_controlMode": "VIRTUAL_JOYPAD",
        "m_cameraConfiner": "@confiner", "m_numOpponentsInEachLevel": [2, 4], "m_loadLevels": True}])
    waiting = camera_rig + [managers, race_feedback(), canvas, controller]
    # The race scene is the game's first scene: the bootstrap brings the services up, then
    # switches the race's objects on in this order (the confiner stays off for the race flow).
    order = []
    for o in waiting:
        if o.get("id") == "confiner":
            continue
        o.setdefault("id", "root" + o["name"])
        o["active"] = False
        order.append("@" + o["id"])
    bootstrap = obj("Bootstrap", id="boot", components=[
        {"type": "AudioInterface", "id": "audio", "m_audioMixer": "audio/GameMixer.json",
         "m_allSnapshot": "audio/GameMixer.json#All", "m_noneSnapshot": "audio/GameMixer.json#None",
         "m_musicSnapshot": "audio/GameMixer.json#Music", "m_sfxSnapshot": "audio/GameMixer.json#SFX",
         "m_audioSoundList": "data/SoundList.json"},
        {"type": "Bootstrap", "m_audioInterface": "@audio", "m_sceneExecutionOrder": order}])
    return {"objects": [bootstrap] + waiting}


SOUNDS = {"ButtonPositive": ("audio/button_positive.wav", 0.8), "ButtonNegative": ("audio/button_negative.wav", 0.8),
          "AutoButton": ("audio/click.wav", 0.7), "Talk": ("audio/talk.wav", 0.6),
          "NewRecord": ("audio/new_record.wav", 0.9), "MusicMain": ("audio/music_main.wav", 0.6),
          "MusicMenu": ("audio/music_menu.wav", 0.6)}


def main():
    for name, m in MATERIALS.items():
        write("materials/" + name + ".json", m)
    write("templates/race/FinishBubble.json", finish_bubble())
    write("templates/race/LevelUpScreen.json", level_up_screen())
    camera_clips()
    countdown_clips()
    screen_clips()
    write("scenes/levels/Meadow.json", level_meadow())
    write("scenes/levels/Canyon.json", level_canyon())
    write("scenes/levels/Highlands.json", level_highlands())
    write("scenes/Race.json", race_scene())
    cp.write_content(write)
    write("scenes/HazardTestBed.json", cp.hazard_test_bed())
    write("data/SoundList.json", {k: {"audioClip": v[0], "volume": v[1]} for k, v in SOUNDS.items()})
    build = os.path.join(ROOT, "data", "build.json")
    scenes = []
    if os.path.exists(build):
        with open(build, encoding="utf-8") as f:
            scenes = [s for s in json.load(f)["scenes"]
                      if s["name"] not in ("Race", "Meadow", "Canyon", "Highlands")]
    scenes += [{"name": "Race", "path": "scenes/Race.json"},
               {"name": "Meadow", "path": "scenes/levels/Meadow.json"},
               {"name": "Canyon", "path": "scenes/levels/Canyon.json"},
               {"name": "Highlands", "path": "scenes/levels/Highlands.json"}]
    write("data/build.json", {"scenes": scenes})


if __name__ == "__main__":
    main()
