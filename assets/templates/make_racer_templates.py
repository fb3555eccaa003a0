#!/usr/bin/env python3
"""Writes the racer templates: Racer.json (the racer: root body, legs, body scale and the body
prototype), RacerBody.json (the ragdoll body with the six animal models), the body's animator,
and the racer materials. Run it from anywhere after changing a model; the JSON it writes is what
the game loads.

Units: world units. The racer faces +X with +Z on its left; the root sits at the body's centre,
straight legs plus EXTRA above the ground. The body models are built in world units and written
under the body-scale transform, whose scale is BODY_SCALE, so their numbers are divided by it.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import content_json  # noqa: E402

BODY_SCALE = 20.0         # initial local scale of the body-scale transform
EXTRA = 2.0               # body centre above the hips (m_extraLegLength)
TEMPLATE_LEG = 14.0       # template segment length; the racer sets its own on its first frame
LEG_LAYER = "Ragdoll"     # exploded limbs collide with the course, not with racers' bodies

MATERIAL_DIR = "templates/materials"
LEG_MESH = "templates/meshes/LegSegment.json"


# ---- materials --------------------------------------------------------------------------------

MATERIALS = {
    # animal skins
    "GiraffeSkin": {"color": [236, 184, 88], "pattern": "Spots", "patternColor": [138, 72, 28],
                    "patternScale": 0.8, "smoothness": 0.15},
    "GiraffeLeg": {"color": [236, 184, 88], "pattern": "Spots", "patternColor": [138, 72, 28],
                   "patternScale": 1.3, "smoothness": 0.15},
    "CowSkin": {"color": [250, 250, 246], "pattern": "Patches", "patternColor": [28, 26, 26],
                "patternScale": 0.32, "smoothness": 0.2},
    "CowLeg": {"color": [250, 250, 246], "pattern": "Patches", "patternColor": [28, 26, 26],
               "patternScale": 0.45, "smoothness": 0.2},
    "ElephantSkin": {"color": [142, 146, 156], "smoothness": 0.1},
    "LlamaWool": {"color": [244, 232, 208], "smoothness": 0.05},
    "LlamaLeg": {"color": [226, 208, 176], "smoothness": 0.05},
    "ZebraBody": {"color": [250, 250, 250], "pattern": "Stripes", "patternColor": [22, 22, 24],
                  "patternScale": 0.9, "patternAxis": [1, 0, 0], "smoothness": 0.2},
    "ZebraNeck": {"color": [250, 250, 250], "pattern": "Stripes", "patternColor": [22, 22, 24],
                  "patternScale": 0.9, "patternAxis": [0, 1, 0], "smoothness": 0.2},
    "ZebraLeg": {"color": [250, 250, 250], "pattern": "Stripes", "patternColor": [22, 22, 24],
                 "patternScale": 1.1, "patternAxis": [1, 0, 0], "smoothness": 0.2},
    "OstrichFeathers": {"color": [34, 30, 32], "smoothness": 0.05},
    "OstrichPlume": {"color": [252, 250, 246], "smoothness": 0.05},
    "OstrichSkin": {"color": [232, 168, 160], "smoothness": 0.2},
    # details
    "Hoof": {"color": [58, 48, 44], "smoothness": 0.3},
    "Dark": {"color": [40, 30, 26], "smoothness": 0.2},
    "Mane": {"color": [120, 64, 30], "smoothness": 0.1},
    "Pink": {"color": [240, 160, 170], "smoothness": 0.3},
    "Horn": {"color": [238, 226, 196], "smoothness": 0.5},
    "Tusk": {"color": [250, 248, 236], "smoothness": 0.6},
    "Beak": {"color": [242, 156, 52], "smoothness": 0.4},
    "Eye": {"color": [18, 16, 18], "smoothness": 0.9},
    "HatBand": {"color": [30, 30, 34], "smoothness": 0.4},
}
# One hat colour per player number: the player first, then the opponents.
PLAYER_COLOURS = [("Gold", [250, 196, 40]), ("Blue", [52, 110, 232]), ("Red", [226, 56, 52]),
                  ("Green", [60, 182, 84]), ("Purple", [150, 76, 210]), ("Orange", [250, 128, 32])]
for name, rgb in PLAYER_COLOURS:
    MATERIALS["Player" + name] = {"color": rgb, "smoothness": 0.5}
# The hats the wardrobe sells: worn on the crown in place of the player's gold.
HATS = {
    "HatSilver": {"color": [206, 212, 222], "smoothness": 0.8},
    "HatCandy": {"color": [252, 248, 250], "pattern": "Stripes", "patternColor": [232, 64, 120],
                 "patternScale": 0.6, "patternAxis": [0, 1, 0], "smoothness": 0.5},
    "HatTiger": {"color": [250, 146, 28], "pattern": "Stripes", "patternColor": [28, 22, 20],
                 "patternScale": 0.7, "patternAxis": [1, 0, 0], "smoothness": 0.3},
    "HatMint": {"color": [112, 222, 192], "pattern": "Spots", "patternColor": [255, 255, 255],
                "patternScale": 0.5, "smoothness": 0.4},
    "HatRoyal": {"color": [96, 44, 168], "pattern": "Checker", "patternColor": [250, 204, 44],
                 "patternScale": 0.5, "smoothness": 0.5},
}
MATERIALS.update(HATS)


def mat(name):
    return MATERIAL_DIR + "/" + name + ".json"


# ---- building scene objects ------------------------------------------------------------------

_ids = set()


def uid(base):
    n, i = base, 1
    while n in _ids:
        i += 1
        n = "%s%d" % (base, i)
    _ids.add(n)
    return n


def obj(name, pos=(0, 0, 0), rot=None, scale=None, components=None, children=None, id=None,
        layer=None, active=None):
    if id is not None:
        assert id not in _ids, "duplicate id " + id
        _ids.add(id)
    o = {"id": id or uid(name[0].lower() + name[1:]), "name": name, "position": [round(v, 5) for v in pos]}
    if rot is not None:
        o["rotation"] = [round(v, 4) for v in rot]
    if scale is not None:
        o["scale"] = [round(v, 5) for v in scale]
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def render(mesh, material, **extra):
    return [{"type": "MeshFilter", "m_mesh": mesh},
            dict({"type": "MeshRenderer", "m_material": mat(material)}, **extra)]


def part(name, mesh, material, pos, size, rot=None, children=None, s=1.0):
    """A visible primitive: pos and size in world units, divided by s (the parents' scale)."""
    return obj(name, [v / s for v in pos], rot, [v / s for v in size], render(mesh, material), children)


# ---- the body models (world units, relative to the racer's centre) ---------------------------

S = BODY_SCALE


def P(name, mesh, material, pos, size, rot=None, children=None):
    return part(name, mesh, material, pos, size, rot, children, S)


def neck_root(model, base, neck_parts, head_pos, head_parts, hat_pos, hat_scale=1.0):
    """NeckBase at `base`; under it the NeckRoot (HeadController), whose first child is the Head.
    neck_parts and head_parts are relative to the neck base and to the head."""
    hs = hat_scale
    hat = obj("Hat", [v / S for v in hat_pos], components=[{"type": "Hat"}], id=model + "Hat", children=[
        P("Crown", "Cylinder", "PlayerGold", (0, 0.85 * hs, 0), (1.3 * hs, 0.85 * hs, 1.3 * hs)),
        P("Brim", "Cylinder", "HatBand", (0, 0.05 * hs, 0), (2.2 * hs, 0.06 * hs, 2.2 * hs)),
        P("Band", "Cylinder", "HatBand", (0, 0.35 * hs, 0), (1.36 * hs, 0.2 * hs, 1.36 * hs)),
    ])
    head = obj("Head", [v / S for v in head_pos], id=model + "Head", children=head_parts + [hat])
    root = obj("NeckRoot", (0, 0, 0), id=model + "NeckRoot",
               components=[{"type": "HeadController", "id": model + "HeadCtl",
                            "m_maxRotation": 90, "m_multiplier": 0.6}],
               children=[head] + neck_parts)
    return obj("NeckBase", [v / S for v in base], children=[root], id=model + "NeckBase")


def eyes(x, y, z, r=0.32):
    return [P("EyeL", "Sphere", "Eye", (x, y, z), (r, r, r)), P("EyeR", "Sphere", "Eye", (x, y, -z), (r, r, r))]


def tail(x, y, material, length=2.4, tuft="Dark", tilt=-25):
    return [P("Tail", "Cube", material, (x, y, 0), (0.35, length, 0.35), (0, 0, tilt)),
            P("Tuft", "Sphere", tuft, (x - math.sin(math.radians(-tilt)) * length * 0.55,
                                        y - length * 0.5, 0), (0.7, 0.9, 0.7))]


def giraffe():
    neck = [P("Neck", "Cube", "GiraffeSkin", (0.9, 3.2, 0), (1.5, 10.0, 1.4), (0, 0, -17)),
            P("Mane", "Cube", "Mane", (0.15, 3.6, 0), (0.4, 8.0, 0.5), (0, 0, -17))]
    head = [P("Skull", "Cube", "GiraffeSkin", (0.6, 0, 0), (2.8, 1.3, 1.25), (0, 0, -12)),
            P("Muzzle", "Cube", "Mane", (1.9, -0.3, 0), (0.9, 0.9, 1.0), (0, 0, -12)),
            P("HornL", "Cylinder", "Mane", (-0.2, 1.1, 0.35), (0.25, 0.5, 0.25)),
            P("HornR", "Cylinder", "Mane", (-0.2, 1.1, -0.35), (0.25, 0.5, 0.25)),
            P("KnobL", "Sphere", "Dark", (-0.2, 1.6, 0.35), (0.4, 0.4, 0.4)),
            P("KnobR", "Sphere", "Dark", (-0.2, 1.6, -0.35), (0.4, 0.4, 0.4)),
            P("EarL", "Cube", "GiraffeSkin", (-0.7, 0.5, 0.9), (0.7, 0.25, 0.9), (0, 30, 20)),
            P("EarR", "Cube", "GiraffeSkin", (-0.7, 0.5, -0.9), (0.7, 0.25, 0.9), (0, -30, 20))] + eyes(0.7, 0.35, 0.6)
    return obj("Giraffe", id="giraffe", children=[
        P("Torso", "Cube", "GiraffeSkin", (0, 0.4, 0), (7.0, 3.4, 3.2), (0, 0, 8)),
        neck_root("giraffe", (3.0, 1.8, 0), neck, (3.0, 8.3, 0), head, (-0.1, 0.75, 0), 1.1),
    ] + tail(-3.5, 0.2, "GiraffeSkin"))


def cow():
    neck = [P("Neck", "Cube", "CowSkin", (0.6, 0.2, 0), (2.4, 2.8, 2.4), (0, 0, -30))]
    head = [P("Skull", "Cube", "CowSkin", (0.4, 0, 0), (2.2, 2.0, 2.0)),
            P("Muzzle", "Cube", "Pink", (1.7, -0.5, 0), (0.9, 1.2, 1.8)),
            P("HornL", "Cone", "Horn", (-0.2, 1.2, 0.9), (0.4, 1.0, 0.4), (-35, 0, 0)),
            P("HornR", "Cone", "Horn", (-0.2, 1.2, -0.9), (0.4, 1.0, 0.4), (35, 0, 0)),
            P("EarL", "Cube", "CowSkin", (-0.2, 0.5, 1.35), (0.6, 0.3, 1.0), (0, 0, -15)),
            P("EarR", "Cube", "CowSkin", (-0.2, 0.5, -1.35), (0.6, 0.3, 1.0), (0, 0, -15))] + eyes(1.2, 0.4, 0.8)
    return obj("Cow", id="cow", children=[
        P("Torso", "Cube", "CowSkin", (-0.2, 0.3, 0), (7.6, 4.0, 4.0)),
        P("Udder", "Sphere", "Pink", (-1.6, -1.8, 0), (1.8, 1.2, 1.6)),
        neck_root("cow", (3.3, 1.2, 0), neck, (2.0, 0.6, 0), head, (-0.1, 1.0, 0), 0.9),
    ] + tail(-4.0, 1.0, "CowSkin", 2.8, "Dark", -15))


def elephant():
    trunk = [P("Trunk1", "Cylinder", "ElephantSkin", (1.6, -0.9, 0), (1.1, 0.9, 1.1), (0, 0, 35)),
             P("Trunk2", "Cylinder", "ElephantSkin", (2.0, -2.3, 0), (0.9, 0.9, 0.9), (0, 0, 10)),
             P("Trunk3", "Cylinder", "ElephantSkin", (2.2, -3.7, 0), (0.75, 0.8, 0.75), (0, 0, -10)),
             P("TrunkTip", "Cylinder", "ElephantSkin", (2.6, -4.5, 0), (0.6, 0.35, 0.6), (0, 0, -50))]
    head = [P("Skull", "Sphere", "ElephantSkin", (0.3, 0, 0), (3.4, 3.2, 3.2)),
            P("EarL", "Cylinder", "ElephantSkin", (-0.6, 0.2, 1.9), (3.4, 0.2, 3.0), (90, 0, 10)),
            P("EarR", "Cylinder", "ElephantSkin", (-0.6, 0.2, -1.9), (3.4, 0.2, 3.0), (90, 0, 10)),
            P("TuskL", "Cone", "Tusk", (1.6, -1.2, 0.8), (0.45, 1.6, 0.45), (0, 0, -120)),
            P("TuskR", "Cone", "Tusk", (1.6, -1.2, -0.8), (0.45, 1.6, 0.45), (0, 0, -120))] + trunk + eyes(1.4, 0.5, 1.1)
    return obj("Elephant", id="elephant", children=[
        P("Torso", "Sphere", "ElephantSkin", (-0.3, 0.4, 0), (8.4, 5.4, 5.0)),
        neck_root("elephant", (3.4, 1.2, 0), [], (1.0, 0.5, 0), head, (-0.1, 1.5, 0), 1.0),
    ] + tail(-4.3, 0.8, "ElephantSkin", 2.2, "Dark", -20))


def llama():
    fluff = [P("Fluff%d" % i, "Sphere", "LlamaWool", (0.25 * i, 0.2 + 1.25 * i, 0), (2.3 - 0.1 * i, 1.9, 2.3 - 0.1 * i))
             for i in range(6)]
    head = [P("Skull", "Cube", "LlamaWool", (0.5, 0, 0), (2.0, 1.3, 1.3)),
            P("Muzzle", "Cube", "LlamaLeg", (1.5, -0.15, 0), (0.9, 0.9, 1.0)),
            P("Topknot", "Sphere", "LlamaWool", (-0.2, 0.8, 0), (1.5, 1.0, 1.4)),
            # The ears stand at the sides of the head, clear of the hat's brim on the topknot.
            P("EarL", "Cube", "LlamaWool", (-0.3, 1.45, 0.8), (0.35, 1.5, 0.4), (20, 0, 10)),
            P("EarR", "Cube", "LlamaWool", (-0.3, 1.45, -0.8), (0.35, 1.5, 0.4), (-20, 0, 10))] + eyes(0.9, 0.3, 0.6)
    body = [P("Torso", "Sphere", "LlamaWool", (0, 0.0, 0), (8.2, 4.4, 4.0)),
            P("Fleece1", "Sphere", "LlamaWool", (-1.8, 1.3, 0.6), (2.6, 2.0, 2.4)),
            P("Fleece2", "Sphere", "LlamaWool", (1.2, 1.4, -0.6), (2.6, 2.0, 2.4)),
            P("Tail", "Sphere", "LlamaWool", (-3.5, 1.2, 0), (1.3, 1.5, 1.3))]
    return obj("Llama", id="llama", children=body + [
        neck_root("llama", (2.8, 1.4, 0), fluff, (1.8, 7.4, 0), head, (-0.2, 1.27, 0), 0.55)])


def zebra():
    neck = [P("Neck", "Cube", "ZebraNeck", (0.8, 1.8, 0), (1.9, 5.2, 1.6), (0, 0, -32)),
            P("Mane", "Cube", "Dark", (0.0, 2.6, 0), (0.45, 4.4, 0.55), (0, 0, -32))]
    head = [P("Skull", "Cube", "ZebraNeck", (0.8, -0.3, 0), (3.0, 1.3, 1.3), (0, 0, -30)),
            P("Muzzle", "Cube", "Dark", (2.1, -1.1, 0), (0.9, 0.9, 1.2), (0, 0, -30)),
            P("EarL", "Cube", "ZebraNeck", (-0.4, 0.9, 0.45), (0.4, 1.1, 0.4), (15, 0, 0)),
            P("EarR", "Cube", "ZebraNeck", (-0.4, 0.9, -0.45), (0.4, 1.1, 0.4), (-15, 0, 0))] + eyes(0.5, 0.3, 0.68)
    return obj("Zebra", id="zebra", children=[
        P("Torso", "Cube", "ZebraBody", (0, 0.3, 0), (7.2, 3.4, 3.1)),
        neck_root("zebra", (3.1, 1.2, 0), neck, (2.6, 4.4, 0), head, (-0.3, 0.85, 0), 0.8),
    ] + tail(-3.7, 0.6, "ZebraBody", 2.6, "Dark", -20))


def ostrich():
    neck = [P("Neck", "Cylinder", "OstrichSkin", (0.25, 3.6, 0), (0.75, 4.2, 0.75), (0, 0, -5)),
            P("Collar", "Sphere", "OstrichPlume", (0, 0.2, 0), (1.9, 1.3, 1.9))]
    head = [P("Skull", "Sphere", "OstrichSkin", (0.2, 0, 0), (1.5, 1.2, 1.2)),
            P("Beak", "Cone", "Beak", (1.2, -0.15, 0), (0.6, 1.2, 0.5), (0, 0, -90))] + eyes(0.45, 0.3, 0.5, 0.36)
    return obj("Ostrich", id="ostrich", children=[
        P("Torso", "Sphere", "OstrichFeathers", (0, 0.3, 0), (5.6, 4.6, 4.2)),
        P("WingL", "Sphere", "OstrichFeathers", (-0.3, 0.7, 1.9), (3.6, 2.2, 0.9), (0, 0, 10)),
        P("WingR", "Sphere", "OstrichFeathers", (-0.3, 0.7, -1.9), (3.6, 2.2, 0.9), (0, 0, 10)),
        P("Plume", "Sphere", "OstrichPlume", (-2.8, 1.4, 0), (2.2, 2.4, 2.6), (0, 0, 30)),
        P("Thighs", "Sphere", "OstrichSkin", (0, -1.4, 0), (1.8, 1.4, 3.0)),
        neck_root("ostrich", (1.9, 1.6, 0), neck, (0.6, 8.0, 0), head, (-0.2, 0.55, 0), 0.6),
    ])


BODY_TYPES = [giraffe, cow, elephant, llama, zebra, ostrich]  # in the order of AnimalType


def body_template():
    models = [f() for f in BODY_TYPES]
    torso = obj("Torso", layer="Ragdoll", id="bodyTorso", components=[
        {"type": "Rigidbody", "id": "torsoRb", "m_mass": 2.0, "m_isKinematic": False, "m_useGravity": True,
         "m_drag": 3.0, "m_angularDrag": 2.0},
        {"type": "FixedJoint", "id": "hip", "m_connectedBody": "@rootRb", "m_breakForce": 6000,
         "m_breakTorque": 6000},
        {"type": "BoxCollider", "id": "torsoBox", "m_size": [6.5 / S, 3.6 / S, 3.4 / S],
         "m_center": [0, 0.4 / S, 0]},
    ], children=models)
    root = obj("RacerBody", layer="Ragdoll", id="body", components=[
        {"type": "Rigidbody", "id": "rootRb", "m_mass": 1.0, "m_isKinematic": True, "m_useGravity": False},
        {"type": "Ragdoll", "id": "ragdoll", "m_hipJoint": "@hip",
         "m_materials": [mat("Player" + n) for n, _ in PLAYER_COLOURS], "m_renderer": None, "m_hat": None},
        {"type": "Animator", "id": "animator", "m_controller": "templates/RacerBody.animator.json"},
    ], children=[torso])
    return {"objects": [root]}


# ---- body animations ---------------------------------------------------------------------------

def key(t, v):
    return [t, v, 0, 0]


ANIMATOR = {"layers": [{"name": "Base Layer", "defaultState": "Startscreenidle", "states": [
    {"name": "Startscreenidle", "loop": True, "clip": {
        "name": "Startscreenidle", "length": 1.6, "wrapMode": "Loop", "curves": [
            {"path": "Torso", "property": "localPosition.y",
             "curve": [key(0, 0), key(0.4, 0.25 / S), key(0.8, 0), key(1.2, 0.25 / S), key(1.6, 0)]},
            {"path": "Torso", "property": "localRotation.z",
             "curve": [key(0, 0), key(0.8, 4), key(1.6, 0)]},
            {"path": "Torso", "property": "localRotation.x",
             "curve": [key(0, -3), key(0.8, 3), key(1.6, -3)]}]}},
    {"name": "Winloop", "loop": True, "clip": {
        "name": "Winloop", "length": 1.0, "wrapMode": "Loop", "curves": [
            {"path": "Torso", "property": "localPosition.y",
             "curve": [key(0, 0), [0.25, 2.5 / S, 0, 0], key(0.5, 0), [0.75, 2.5 / S, 0, 0], key(1.0, 0)]},
            {"path": "Torso", "property": "localRotation.y",
             "curve": [[0, 0, 360, 360], [1.0, 360, 360, 360]]},
            {"path": "Torso", "property": "localRotation.x",
             "curve": [key(0, 0), key(0.25, 10), key(0.5, 0), key(0.75, -10), key(1.0, 0)]}]}},
]}]}


# ---- legs ----------------------------------------------------------------------------------------

def leg(system, i, attach, reverse, material):
    """One leg: pivot (Leg, SimpleIKSolver) > Hip > Knee > Foot > Toe, segments along −z."""
    p = system + "Leg%d" % i
    ugeo = obj("UpperGeometry", (0, 0, -TEMPLATE_LEG / 2), (0, 90, 0), (TEMPLATE_LEG, 1, 1.2), layer=LEG_LAYER,
               id=p + "Upper", components=render(LEG_MESH, material) + [
                   {"type": "Rigidbody", "enabled": False, "m_mass": 1.0, "m_isKinematic": True,
                    "m_useGravity": False},
                   {"type": "BoxCollider", "enabled": False, "m_size": [1, 1, 1]}])
    lgeo = obj("LowerGeometry", (0, 0, -TEMPLATE_LEG / 2), (0, 90, 0), (TEMPLATE_LEG, 1, 1.2), layer=LEG_LAYER,
               id=p + "Lower", components=render(LEG_MESH, material) + [
                   {"type": "Rigidbody", "enabled": False, "m_mass": 1.0, "m_isKinematic": True,
                    "m_useGravity": False},
                   {"type": "BoxCollider", "enabled": False, "m_size": [1, 1, 1]}])
    toe = obj("Toe", (0, 0, 1.0), id=p + "Toe")
    hoof = obj("Hoof", (0, 0, 0.35), (90, 0, 0), (1.3, 0.35, 1.3), id=p + "Hoof", components=render("Cylinder", "Hoof"))
    foot = obj("Foot", (0, 0, -TEMPLATE_LEG), layer="Feet", id=p + "Foot", components=[
        {"type": "BoxCollider", "id": p + "FootBox", "m_size": [1.4, 1.4, 1.4], "m_center": [0, 0, 0.6]}],
        children=[toe, hoof])
    knee = obj("Knee", (0, 0, -TEMPLATE_LEG), id=p + "Knee", children=[foot, lgeo])
    hip = obj("Hip", id=p + "Hip", children=[knee, ugeo])
    pivot = obj("Leg%d" % i, attach, (-90, 180, 0), id=p, components=[
        {"type": "SimpleIKSolver", "id": p + "Ik", "pivot": "@" + p, "upper": "@" + p + "Hip",
         "lower": "@" + p + "Knee", "effector": "@" + p + "Foot", "tip": "@" + p + "Toe",
         "m_reverseKnees": reverse},
        {"type": "Leg", "id": p + "LegC", "m_ikSolver": "@" + p + "Ik", "m_lowerTransform": "@" + p + "Knee",
         "m_effectorTransform": "@" + p + "Foot", "m_upperGeometry": "@" + p + "Upper",
         "m_lowerGeometry": "@" + p + "Lower", "m_footCollider": "@" + p + "FootBox"}],
        children=[hip])
    return pivot


def leg_system(name, attaches, reverses, material, active):
    legs = [leg(name, i, a, r, material) for i, (a, r) in enumerate(zip(attaches, reverses))]
    n = range(len(legs))
    return obj(name, id=name, active=active, components=[
        {"type": "LegSystem", "id": name + "System",
         "m_legs": ["@%sLeg%d" % (name, i) for i in n],
         "m_upperLegs": ["@%sLeg%dUpper" % (name, i) for i in n],
         "m_lowerLegs": ["@%sLeg%dLower" % (name, i) for i in n]}], children=legs)


# Feet in stepping order: front left, hind right, front right, hind left (+Z is the left).
FOUR_LEGS = [(3.0, -EXTRA, 1.5), (-3.0, -EXTRA, -1.5), (3.0, -EXTRA, -1.5), (-3.0, -EXTRA, 1.5)]
FOUR_REVERSE = [False, True, False, True]  # hind legs bend at the hock
# Two-legged: legs 0 and 2 are switched off; 1 and 3 stand under the body's centre.
TWO_LEGS = [(0.8, -EXTRA, 1.1), (0.0, -EXTRA, -1.1), (0.8, -EXTRA, -1.1), (0.0, -EXTRA, 1.1)]
TWO_REVERSE = [True, True, True, True]  # a bird's ankle bends backwards


def racer_template():
    four = leg_system("FourLegs", FOUR_LEGS, FOUR_REVERSE, "GiraffeLeg", True)
    two = leg_system("TwoLegs", TWO_LEGS, TWO_REVERSE, "OstrichSkin", False)
    body_proto = {"id": "proto", "name": "BodyPrototype", "template": "templates/RacerBody.json",
                  # On a racer the hip holds the torso to the racer's own rigid body.
                  "overrides": [{"target": "bodyTorso", "component": "FixedJoint",
                                 "fields": {"m_connectedBody": "@racerRb"}}] +
                               [{"target": m + "HeadCtl", "component": "HeadController",
                                 "fields": {"m_giraffe": "@giraffe"}}
                                for m in ["giraffe", "cow", "elephant", "llama", "zebra", "ostrich"]]}
    body = obj("Body", scale=(S, S, S), id="bodyScale", children=[body_proto])
    frequency = [[0, 5, 0, 0.08], [20, 6, 0.08, 0.1], [40, 8, 0.1, 0.05], [120, 10, 0, 0]]
    sway = [[0, 0, 0, 0.15], [20, 3, 0.15, 0.05], [60, 4, 0, 0]]
    giraffe_c = {
        "type": "Giraffe", "id": "giraffe",
        "m_stepFrequency": 10, "m_upperLegLength": TEMPLATE_LEG, "m_lowerLegLength": TEMPLATE_LEG,
        "m_extraLegLength": EXTRA, "m_frequenceCurve": frequency, "m_acceleration": 60, "m_maxSpeed": 18,
        "m_swayMagnitude": sway, "m_swayPhase": 0, "m_scale": 1, "m_legSpread": 1, "m_neckLength": 1,
        "m_body": "@bodyScale", "m_legSystems": ["@FourLegsSystem", "@TwoLegsSystem"],
        "m_prototypeRagDoll": "@proto", "m_ragDoll": None,
        "m_bodyTypes": ["@proto/" + m for m in ["giraffe", "cow", "elephant", "llama", "zebra", "ostrich"]],
        "m_legMaterials": [mat(m) for m in ["GiraffeLeg", "CowLeg", "ElephantSkin", "LlamaLeg", "ZebraLeg",
                                            "OstrichSkin"]],
        "m_legConfigurations": [0, 0, 0, 0, 0, 1],
        # The body's own colliders are on "Ragdoll", which never meets the racer's bumper and feet,
        # so nothing needs switching off while it animates; the bumper must stay on, as it holds
        # up a racer lying on its belly at an edge.
        "m_collidersForRagdollMode": [], "m_massMultiplier": 1, "m_playerNumber": 0,
        # Every racer carries the path-finder: it drives opponents and aims the player's racer
        # in press-to-move (the race controller switches it off for the joypad).
        "m_aiController": "@ai"}
    root = obj("Racer", layer="Racer", id="racer", components=[
        {"type": "Rigidbody", "id": "racerRb", "m_mass": 10, "m_useGravity": False, "m_drag": 0,
         "m_freezeRotationX": True, "m_freezeRotationY": True, "m_freezeRotationZ": True},
        {"type": "SphereCollider", "id": "bumper", "m_radius": 2.6},
        giraffe_c,
        {"type": "AIController", "id": "ai", "m_giraffe": "@giraffe"},
    ], children=[body, obj("LegSystems", id="legSystems", children=[four, two])])
    return {"objects": [root]}


def leg_mesh(sides=8, radius=0.3):
    """A unit-length prism along x (−0.5 to 0.5), for the leg segments: round legs whose
    thickness the leg system scales along y and z. Front faces wind so that (b − a) × (c − a)
    points out of the surface."""
    pos, idx = [], []

    def v(x, a):
        pos.extend([x, radius * math.cos(a), radius * math.sin(a)])
        return len(pos) // 3 - 1

    def tri(a, b, c, out):
        pa, pb, pc = (pos[3 * a:3 * a + 3], pos[3 * b:3 * b + 3], pos[3 * c:3 * c + 3])
        e1 = [pb[i] - pa[i] for i in range(3)]
        e2 = [pc[i] - pa[i] for i in range(3)]
        n = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]]
        if sum(n[i] * out[i] for i in range(3)) < 0:
            b, c = c, b
        idx.extend([a, b, c])

    step = 2 * math.pi / sides
    for i in range(sides):
        a0, a1 = i * step, (i + 1) * step
        q = [v(-0.5, a0), v(-0.5, a1), v(0.5, a1), v(0.5, a0)]
        mid = (a0 + a1) * 0.5
        out = [0, math.cos(mid), math.sin(mid)]
        tri(q[0], q[1], q[2], out)
        tri(q[0], q[2], q[3], out)
    for x in (-0.5, 0.5):
        centre = len(pos) // 3
        pos.extend([x, 0, 0])
        for i in range(sides):
            tri(centre, v(x, i * step), v(x, (i + 1) * step), [x, 0, 0])
    return {"positions": [round(c, 5) for c in pos], "indices": idx, "flat": True}


def write(rel, doc, one_line=False):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if one_line:
        with open(path, "w") as f:
            json.dump(doc, f)
            f.write("\n")
    else:
        content_json.write(path, doc)


def main():
    for name, m in MATERIALS.items():
        doc = dict(m)
        for k in ("color", "patternColor"):
            if k in doc:
                doc[k] = [round(c / 255.0, 4) for c in doc[k]] + [1]
        write("materials/%s.json" % name, doc)
    _ids.clear()
    write("meshes/LegSegment.json", leg_mesh(), one_line=True)
    write("RacerBody.json", body_template())
    write("RacerBody.animator.json", ANIMATOR)
    _ids.clear()
    write("Racer.json", racer_template())


if __name__ == "__main__":
    main()
