"""Course pieces a level designer places from the content script: hazards (crushers, fans,
sliding and spinning sweepers, swings), breakables, pickups, opponents' pause zones and
decorations, with the burst effects and materials they use.

Every builder returns one scene object (a dict, as the scene files hold them) placed in world
units: x runs along the course (+X is forward), z across it, and `top` is the height of the
ground the piece stands on. Hazards that opponents should wait for carry an `id`; hand it to
pause_zone() so the zone watches that hazard's cycle.

    import course_pieces as cp
    pieces += [cp.crusher("Crusher1", x=300, z=-10, top=20, ident="crusher1"),
               cp.pause_zone("WaitCrusher1", x=270, z=-10, top=20, watch="crusher1",
                             go=cp.crusher_go_range())]

write_content(write) writes the effect templates and materials; make_race_content.py calls it.
"""
import math

# Burst effects spawned where a breakable or pickup bursts.
BURST_CRATE = "templates/course/BurstCrate.json"
BURST_PICKUP = "templates/course/BurstPickup.json"

# The effect types a pickup can carry (the racer's PowerUpType).
VERY_SHORT_LEGS = "VERY_SHORT_LEGS"
SHORT_LEGS = "SHORT_LEGS"
MEDIUM_LEGS = "MEDIUM_LEGS"
LONG_LEGS = "LONG_LEGS"
VERY_LONG_LEGS = "VERY_LONG_LEGS"
SHORT_NECK = "SHORT_NECK"
MEDIUM_NECK = "MEDIUM_NECK"
LONG_NECK = "LONG_NECK"
STIFF_LEGS = "STIFF_LEGS"
POWER_UP_TYPES = [VERY_SHORT_LEGS, SHORT_LEGS, MEDIUM_LEGS, LONG_LEGS, VERY_LONG_LEGS, SHORT_NECK,
                  MEDIUM_NECK, LONG_NECK, STIFF_LEGS]

# Pickup colours by their first effect: legs warm, necks cool, stilts grey.
PICKUP_MATERIAL = {VERY_SHORT_LEGS: "course/PickupRed", SHORT_LEGS: "course/PickupOrange",
                   MEDIUM_LEGS: "course/PickupYellow", LONG_LEGS: "course/PickupGreen",
                   VERY_LONG_LEGS: "course/PickupGreen", SHORT_NECK: "course/PickupBlue",
                   MEDIUM_NECK: "course/PickupBlue", LONG_NECK: "course/PickupPurple",
                   STIFF_LEGS: "course/PickupGrey"}

MATERIALS = {
    "course/Crusher": {"color": [96, 104, 120], "pattern": "Stripes", "patternColor": [250, 200, 40],
                       "patternScale": 0.15, "patternSpace": "World", "patternAxis": [1, 1, 0],
                       "smoothness": 0.5},
    "course/CrusherFrame": {"color": [70, 74, 86], "smoothness": 0.3},
    "course/Fan": {"color": [200, 210, 222], "smoothness": 0.6},
    "course/FanBlade": {"color": [240, 90, 70], "smoothness": 0.4},
    "course/Swing": {"color": [210, 70, 70], "pattern": "Stripes", "patternColor": [250, 240, 230],
                     "patternScale": 0.2, "patternSpace": "World", "patternAxis": [0, 1, 0],
                     "smoothness": 0.4},
    "course/Rope": {"color": [150, 120, 80], "smoothness": 0.05},
    "course/Crate": {"color": [214, 160, 92], "pattern": "Stripes", "patternColor": [176, 120, 62],
                     "patternScale": 0.5, "patternSpace": "Object", "patternAxis": [1, 0, 0],
                     "smoothness": 0.1},
    "course/CrateStrong": {"color": [150, 150, 160], "pattern": "Stripes", "patternColor": [110, 110, 122],
                           "patternScale": 0.5, "patternSpace": "Object", "patternAxis": [1, 0, 0],
                           "smoothness": 0.3},
    "course/PickupRed": {"color": [255, 90, 90], "emission": [90, 20, 20], "smoothness": 0.8},
    "course/PickupOrange": {"color": [255, 160, 60], "emission": [90, 50, 10], "smoothness": 0.8},
    "course/PickupYellow": {"color": [255, 226, 70], "emission": [90, 80, 10], "smoothness": 0.8},
    "course/PickupGreen": {"color": [110, 230, 110], "emission": [20, 80, 20], "smoothness": 0.8},
    "course/PickupBlue": {"color": [90, 180, 255], "emission": [20, 50, 90], "smoothness": 0.8},
    "course/PickupPurple": {"color": [190, 110, 255], "emission": [60, 20, 90], "smoothness": 0.8},
    "course/PickupGrey": {"color": [200, 200, 210], "emission": [40, 40, 50], "smoothness": 0.8},
    "course/Flag": {"color": [255, 120, 60], "smoothness": 0.2},
}


def _r(v):
    return round(v, 4)


def _vec(*v):
    return [_r(x) for x in v]


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    """A scene object (the same shape as make_race_content.obj)."""
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = _vec(*position)
    if rotation is not None:
        o["rotation"] = _vec(*rotation)
    if scale is not None:
        o["scale"] = _vec(*scale)
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def _material(name):
    return "materials/" + name + ".json"


def _mesh(shape, mat, shadows=True):
    c = [{"type": "MeshFilter", "m_mesh": shape}, {"type": "MeshRenderer", "m_material": _material(mat)}]
    if not shadows:
        c[1]["m_castShadows"] = False
    return c


def _key(t, v, tin=0.0, tout=None):
    return [_r(t), _r(v), _r(tin), _r(tin if tout is None else tout)]


def _ident(name, ident):
    return ident if ident else name[0].lower() + name[1:]


# ---- crusher --------------------------------------------------------------------------------

def crusher_curve(kill_time=0.5, close=0.12, hold=0.08):
    """Jaw opening over one cycle (1 open, 0 shut): open, slam shut at kill_time, hold, reopen."""
    k = kill_time
    keys = [(0.0, 1.0), (max(0.0, k - close), 1.0), (k, 0.0), (min(1.0, k + hold), 0.0), (1.0, 1.0)]
    if k - close <= 0.0 or k + hold >= 1.0:
        # A kill time near the ends: keep the keys ordered by rolling the shape around.
        keys = sorted({(t % 1.0, v) for t, v in keys} | {(1.0, keys[0][1])})
    return [_key(t, v) for t, v in keys]


def crusher(name, x, z, top, gap=36.0, depth=18.0, height=24.0, frequency=0.5, phase=0.0, kill_time=0.5,
            shake=1.0, ident=None, mat="course/Crusher", frame_mat="course/CrusherFrame"):
    """Two jaws that slide in from both sides of a lane and slam shut once per cycle.

    x, z: centre of the lane between the jaws; gap: the open lane's width (world Z, units);
    depth: the jaws' length along the course; frequency: cycles per second; phase: offset as a
    fraction of a cycle; kill_time: the cycle value (0..1) at which the jaws meet and anything
    between them explodes; shake: the camera shake's strength. The object's id (ident, or the
    name with a small first letter) is what pause_zone(watch=...) names. mat and frame_mat dress
    the jaws and the gantry."""
    ident = _ident(name, ident)
    travel = gap / 2.0
    thick = 12.0
    # The frame turns the jaws' travel axis (local up) across the course (world +Z); its local
    # -Z is world up.
    jaw_scale = (depth, thick, height)

    def jaw(side, jid):
        y = side * (thick / 2.0)
        return obj("Jaw%d" % (1 if side > 0 else 2), id=jid, position=(0, y, -height / 2.0 - 0.5), scale=jaw_scale,
                   layer="MovingObstacle", components=_mesh("Cube", mat) + [
                       {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
                       {"type": "BoxCollider"}])

    kill = obj("KillVolume", position=(0, 0, -height / 2.0), scale=(depth * 0.9, 10.0, height),
               components=[{"type": "BoxCollider", "id": ident + "KillBox", "m_isTrigger": True, "enabled": False},
                           {"type": "CrusherComponent", "m_triggerCollider": "@" + ident + "KillBox"}])
    posts = []
    for side in (1, -1):
        py = side * (travel + thick + 3.0)
        posts.append(obj("Post%d" % (len(posts) + 1), position=(0, py, -(height + 8) / 2.0),
                         scale=(4, 4, height + 8), components=_mesh("Cube", frame_mat)))
    beam = obj("Beam", position=(0, 0, -(height + 8)), scale=(4, 2 * (travel + thick + 3.0) + 4, 3),
               components=_mesh("Cube", frame_mat))
    curve = crusher_curve(kill_time)
    return obj(name, id=ident, position=(x, top, z), rotation=(90, 0, 0), components=[
        {"type": "Crusher", "m_movementCurve1": curve, "m_movementCurve2": curve,
         "m_mover1": "@" + ident + "Jaw1", "m_mover2": "@" + ident + "Jaw2", "m_frequency": frequency,
         "m_magnitude": travel, "m_phase": phase, "m_killTime": kill_time, "m_cameraShakeIntensity": shake}],
        children=[jaw(1, ident + "Jaw1"), jaw(-1, ident + "Jaw2"), kill] + posts + [beam])


def crusher_go_range(kill_time=0.5, frequency=0.5, after=0.06, window=0.3):
    """Go range for a pause zone before a crusher: just after the jaws reopen, for `window` of a
    cycle (wrapped into [0, 1))."""
    lo = (kill_time + 0.08 + after) % 1.0
    hi = (lo + window) % 1.0
    return [(lo, hi)]


# ---- fan ------------------------------------------------------------------------------------

def fan(name, x, z, top, wind=(0.0, 0.0, 60.0), length=90.0, width=36.0, height=30.0, time_on=3.0,
        time_off=3.0, advance=0.15, delay=0.0, ident=None):
    """A fan at (x, z) on the ground blowing its wind (world units per second) over a box
    `length` long in the wind's direction, `width` wide and `height` high. It blows for
    time_on seconds (the visible stream a little longer), then rests for time_off seconds; the
    first stream starts after `delay` seconds. The fan's housing is scenery without a collider:
    place it beside the course."""
    ident = _ident(name, ident)
    wx, _, wz = wind
    speed = math.hypot(wx, wz) or 1.0
    yaw = math.degrees(math.atan2(wx, wz))  # turns +Z onto the wind
    blades = obj("Blades", id=ident + "Blades", position=(0, height / 2.0, 2.0), components=[
        {"type": "Rotate", "id": ident + "Rotor", "m_rotationAxis": "Z", "m_speed": 540, "enabled": False}],
        children=[obj("Blade%d" % i, rotation=(0, 0, i * 60), scale=(3.0, height * 0.8, 0.8),
                      components=_mesh("Cube", "course/FanBlade")) for i in range(3)])
    housing = obj("Housing", position=(0, height / 2.0, -2.0), rotation=(90, 0, 0),
                  scale=(height * 0.95, 4.0, height * 0.95), components=_mesh("Cylinder", "course/Fan"))
    stand = obj("Stand", position=(0, height * 0.25, -2.0), scale=(5, height * 0.5, 5),
                components=_mesh("Cube", "course/Fan"))
    stream = obj("Stream", id=ident + "Stream", position=(0, height / 2.0, 3.0), components=[
        {"type": "ParticleSystem", "id": ident + "StreamPs", "m_looping": True, "m_duration": 1.0,
         "m_startLifetime": [length / (speed * 1.6), length / (speed * 1.3)],
         "m_startSpeed": [speed * 1.3, speed * 1.6], "m_startSize": [2.5, 5.0],
         "m_startColor": [1, 1, 1, 0.5], "m_rateOverTime": 90, "m_shape": "Cone", "m_shapeAngle": 12,
         "m_shapeRadius": height * 0.35, "m_simulationSpace": "World", "m_emissionEnabled": False,
         "m_sizeOverLifetime": [[0, 0.6, 0, 0], [1, 1.4, 0, 0]]}])
    volume = obj("Wind", position=(0, height / 2.0, length / 2.0 + 2.0), scale=(width, height, length), components=[
        {"type": "BoxCollider", "id": ident + "WindBox", "m_isTrigger": True},
        {"type": "FanCollider", "m_windSpeed": _vec(*wind)}])
    return obj(name, id=ident, position=(x, top, z), rotation=(0, yaw, 0), components=[
        {"type": "IntermittantFan", "m_particleSystems": ["@" + ident + "StreamPs"],
         "m_fanCollider": "@" + ident + "WindBox", "m_fanRotator": "@" + ident + "Rotor",
         "m_timeOn": time_on, "m_timeOff": time_off, "m_particleAdvanceTime": advance,
         "m_initialDelay": delay}],
        children=[stand, housing, blades, stream, volume])


def fan_go_range(time_off=3.0, margin=1.0):
    """Go range for a pause zone before a fan: while it rests with at least `margin` seconds of
    rest left (its cycle value counts the rest down)."""
    return [(margin, time_off + 1.0)]


# ---- sweepers and swings ----------------------------------------------------------------------

def _moving_body(mat, mass=5000.0):
    return [{"type": "Rigidbody", "m_mass": mass, "m_useGravity": False, "m_drag": 0, "m_angularDrag": 0,
             "m_freezeRotationX": True, "m_freezeRotationY": True, "m_freezeRotationZ": True},
            {"type": "BoxCollider"}] + _mesh("Cube", mat)


def sliding_sweeper(name, x, z, top, axis="Z", magnitude=40.0, frequency=0.25, phase=0.0, size=(14.0, 14.0, 22.0),
                    clamp=None, ident=None):
    """A heavy block sliding to and fro along a world axis ("X", "Y" or "Z") through (x, z),
    `magnitude` units either way, under physics: racers it meets are shoved. phase: degrees;
    clamp: (min, max) offset to dwell at the ends. Its cycle value is its phase in radians."""
    ident = _ident(name, ident)
    c = {"type": "OscillateRigidbody", "m_oscillationAxis": axis, "m_magnitude": magnitude,
         "m_frequency": frequency, "m_phase": phase}
    if clamp is not None:
        c["m_clampMin"], c["m_clampMax"] = clamp
    sx, sy, sz = size
    return obj(name, id=ident, position=(x, top + sy / 2.0 + 0.5, z), scale=size, layer="MovingObstacle",
               components=_moving_body("race/Sweeper") + [c])


def spinning_sweeper(name, x, z, top, length=70.0, speed=60.0, thickness=5.0, height=8.0, ident=None):
    """An arm `length` long spinning about a post at (x, z) at `speed` degrees per second (negative:
    the other way), under physics: racers it sweeps are shoved. Its cycle value is its angle in
    degrees."""
    ident = _ident(name, ident)
    arm = obj("Arm", scale=(length, height, thickness), components=[{"type": "BoxCollider"}] +
              _mesh("Cube", "race/Sweeper"))
    hub = obj("Hub", position=(0, height * 0.2, 0), scale=(8, height * 1.4, 8),
              components=_mesh("Cylinder", "course/CrusherFrame"))
    return obj(name, id=ident, position=(x, top + height / 2.0 + 0.5, z), layer="MovingObstacle", components=[
        {"type": "Rigidbody", "m_mass": 50000, "m_useGravity": False, "m_drag": 0, "m_angularDrag": 0,
         "m_freezeRotationX": True, "m_freezeRotationZ": True},
        {"type": "RotateRigidbody", "m_rotationAxis": "Y", "m_speed": speed}],
        children=[dict(arm, layer="MovingObstacle"), dict(hub, layer="MovingObstacle")])


def swing(name, x, z, top, rope=50.0, magnitude=60.0, frequency=0.3, phase=0.0, axis="X", size=(12.0, 12.0, 12.0),
          deadly=False, ident=None, mat="course/Swing", shape="Cube"):
    """A weight hanging on a rope from a pivot `rope` units above the weight's lowest point,
    swinging `magnitude` degrees either way about a world axis ("X": across the course) at
    `frequency` swings per second. It shoves racers (or, with deadly, explodes them). mat and
    shape dress the weight (a lantern, a bell, a log end on)."""
    ident = _ident(name, ident)
    layer = "Deadly" if deadly else "MovingObstacle"
    pivot_y = top + rope + size[1] / 2.0 + 1.0
    weight = obj("Weight", position=(0, -rope, 0), scale=size, layer=layer, components=[
        {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
        {"type": "BoxCollider"}] + _mesh(shape, mat))
    cord = obj("Rope", position=(0, -rope / 2.0, 0), scale=(1.2, rope, 1.2), components=_mesh("Cylinder", "course/Rope"))
    beam = obj("Beam", position=(x, pivot_y + 2, z), scale=(4, 4, 40) if axis == "X" else (40, 4, 4),
               components=_mesh("Cube", "course/CrusherFrame"))
    return obj(name + "Rig", children=[beam, obj(name, id=ident, position=(x, pivot_y, z), components=[
        {"type": "Swing", "m_oscillationAxis": axis, "m_magnitude": magnitude, "m_frequency": frequency,
         "m_phase": phase}], children=[cord, weight])])


# ---- breakables and pickups -------------------------------------------------------------------

def _wobbler(duration=0.45, scale=1.0, volume=0.3):
    """A squash-and-stretch on a hit: the model's scale swings by `volume` of `scale` (its size)."""
    v = volume * scale
    return {"type": "Wobbler", "m_duration": duration, "m_phase": [0, 1.5708, 0], "m_frequency": [5, 5, 5],
            "m_volume": [v, v, v]}


def breakable(name, x, z, top, size=7.0, health=1, shape="Cube", mat=None):
    """One breakable crate standing on the ground; feet smash it (health hits). Every fourth
    crate a racer bursts grows its legs. shape and mat dress it as the level's own (a hay bale,
    a pumpkin, a block of ice); the trigger stays a box of the crate's size."""
    if mat is None:
        mat = "course/Crate" if health <= 1 else "course/CrateStrong"
    # The model wobbles, not the trigger: a hit must not widen the crate onto the next foot.
    # A cylinder (a bale, a barrel) lies across the course, as long as it is wide.
    rotation, scale = ((90, 0, 0), (1, 0.5, 1)) if shape == "Cylinder" else (None, None)
    return obj(name, position=(x, top + size / 2.0, z), scale=(size, size, size), layer="Pickup", components=[
        {"type": "BoxCollider", "m_isTrigger": True},
        {"type": "Destructible", "m_health": health, "m_explosion": BURST_CRATE}],
        children=[obj("Box", rotation=rotation, scale=scale, components=[_wobbler()] + _mesh(shape, mat))])


def breakable_row(name, x, z0, z1, top, count=8, health=1, size=7.0, rows=1, spacing=None, shape="Cube", mat=None):
    """`rows` rows of `count` crates across the course from z0 to z1 at x (rows `spacing` apart
    along the course; default 1.6 crate sizes)."""
    spacing = spacing if spacing is not None else size * 1.6
    children = []
    for j in range(rows):
        for i in range(count):
            t = (i + 0.5) / count
            z = z0 + (z1 - z0) * t
            children.append(breakable("Crate%d_%d" % (j, i), x + j * spacing, z, top, size, health, shape, mat))
    return obj(name, children=children)


def pickup(name, x, z, top, effects, duration=10.0, health=0, size=6.0):
    """A pickup floating over the ground at (x, z): a foot touching it applies `effects` (a list of
    the effect names above) for `duration` seconds. health: hits before it bursts (0: it bursts
    on the first and is back half a second later)."""
    if isinstance(effects, str):
        effects = [effects]
    mat = PICKUP_MATERIAL.get(effects[0], "course/PickupYellow") if effects else "course/PickupYellow"
    gem = obj("Gem", position=(0, size * 1.2, 0), rotation=(45, 0, 45), scale=(size, size, size), components=[
        {"type": "Rotate", "m_rotationAxis": "Y", "m_speed": 120},
        {"type": "Oscillate", "m_oscillationAxis": "Y", "m_magnitude": 1.2, "m_frequency": 0.8},
        _wobbler(0.35, size, 0.35)] + _mesh("Cube", mat))
    shadow = obj("Shadow", position=(0, 0.06, 0), scale=(size * 0.09, 1, size * 0.09),
                 components=_mesh("Plane", "course/CrusherFrame", False))
    # The trigger reaches the ground so that feet, which step on the ground, touch it.
    return obj(name, position=(x, top, z), layer="Pickup", components=[
        {"type": "BoxCollider", "m_isTrigger": True, "m_center": [0, size, 0],
         "m_size": [size * 1.6, size * 2.0, size * 1.6]},
        {"type": "PowerUp", "m_health": health, "m_explosion": BURST_PICKUP, "m_effects": list(effects),
         "m_powerUpDuration": duration}], children=[gem, shadow])


# ---- rollers, droppers and drift -------------------------------------------------------------

def roller(name, x, z_from, z_to, top, period, offset=0.0, radius=9.0, mat="course/Swing", shape="Sphere",
           deadly=False, length=None):
    """A boulder (or, with shape "Cylinder" and a `length`, a log lying along the course) rolling
    across the course at x from z_from to z_to in `period` seconds, again and again: start and end
    lie off the course, so it comes back out of sight. It shoves racers in its way (or, with
    deadly, explodes them). Its cycle has no value opponents wait on: they dodge it or not."""
    y = top + radius + 0.5
    layer = "Deadly" if deadly else "MovingObstacle"
    spin = math.degrees(abs(z_to - z_from) / radius) / period * (1 if z_to < z_from else -1)
    if shape == "Cylinder":
        length = length or radius * 2
        model = obj("Model", rotation=(0, 0, 90), scale=(radius * 2, length / 2.0, radius * 2),
                    components=_mesh(shape, mat))
        collider = {"type": "BoxCollider", "m_size": _vec(length, radius * 2, radius * 2)}
    else:
        model = obj("Model", scale=(radius * 2, radius * 2, radius * 2), components=_mesh(shape, mat))
        collider = {"type": "SphereCollider", "m_radius": _r(radius)}
    return obj(name, position=(x, y, z_from), layer=layer, components=[
        {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False}, collider,
        {"type": "PatternMovement", "m_type": "POSITION", "m_initial": _vec(x, y, z_from), "m_end": _vec(x, y, z_to),
         "m_loops": -1, "m_duration": period, "m_timeOffset": offset, "m_playAtStart": True,
         "m_curve": [[0, 0, 1, 1], [1, 1, 1, 1]]}],
        children=[obj("Spin", components=[{"type": "Rotate", "m_rotationAxis": "X", "m_speed": _r(spin)}],
                      children=[model])])


def dropper(name, x, z, top, size=(14.0, 26.0, 14.0), lift=170.0, frequency=0.3, phase=0.0, mat="course/Swing",
            shape="Cone", deadly=True, ident=None):
    """Something heavy hanging `lift` units over the course (a crystal, an icicle, a rock: high
    enough to clear the tallest racer) that drops to the ground once a cycle, `frequency` times a second, rests there a moment and is
    hauled up again. Whoever it lands on explodes (or, without deadly, is shoved). Its cycle value
    is its phase in radians: it hangs for the first half (0..pi), falls after pi."""
    ident = _ident(name, ident)
    w, h, d = size
    high = top + lift + h / 2.0
    low = top + 1.0 + h / 2.0
    drop = high - low
    magnitude = drop * 1.6
    layer = "Deadly" if deadly else "MovingObstacle"
    model_rotation = (180, 0, 0) if shape == "Cone" else None
    return obj(name, id=ident, position=(x, high, z), scale=size, layer=layer, components=[
        {"type": "Rigidbody", "m_mass": 5000.0, "m_useGravity": False, "m_drag": 0, "m_angularDrag": 0,
         "m_freezeRotationX": True, "m_freezeRotationY": True, "m_freezeRotationZ": True},
        {"type": "BoxCollider"},
        {"type": "OscillateRigidbody", "m_oscillationAxis": "Y", "m_magnitude": _r(magnitude), "m_frequency": frequency,
         "m_phase": phase, "m_clampMin": _r(-drop), "m_clampMax": 0.0}],
        children=[obj("Model", rotation=model_rotation, components=_mesh(shape, mat))])


def dropper_go_range(frequency=0.3, crossing=1.2):
    """Go range for a pause zone before a dropper: while it hangs, early enough that a racer is
    past before it falls (it falls at pi)."""
    return [(0.0, max(0.1, math.pi - crossing * 2.0 * math.pi * frequency))]


def drift(name, x0, x1, z0, z1, top, wind, mat=None, height=30.0):
    """A stretch of course that carries racers with `wind` (world units per second, x and z)
    while they are on it, all the time: sheet ice sliding them downhill, a current, a steady
    gale. With mat, a sheet of that surface lies on the ground to show where it is."""
    children = [obj("Flow", position=((x0 + x1) / 2.0, top + height / 2.0, (z0 + z1) / 2.0),
                    scale=(x1 - x0, height, z1 - z0), components=[
                        {"type": "BoxCollider", "m_isTrigger": True},
                        {"type": "FanCollider", "m_windSpeed": _vec(*wind)}])]
    if mat:
        children.append(obj("Sheet", position=((x0 + x1) / 2.0, top + 0.08, (z0 + z1) / 2.0),
                            scale=((x1 - x0) / 10.0, 1, (z1 - z0) / 10.0), components=_mesh("Plane", mat, False)))
    return obj(name, children=children)


# ---- pause zones and decorations --------------------------------------------------------------

def pause_zone(name, x, z, top, watch, go, length=16.0, width=50.0, height=30.0):
    """A zone on the course where opponents wait until the hazard with id `watch` is in one of
    the `go` ranges [(lo, hi), ...] of its cycle value (lo > hi wraps round the cycle's end).
    Place it just before the hazard, covering the lane into it."""
    return obj(name, position=(x, top + height / 2.0, z), scale=(length, height, width), layer="AIPauseZone",
               components=[{"type": "BoxCollider", "m_isTrigger": True},
                           {"type": "AIPauseZone", "m_goRangeMinValues": [_r(lo) for lo, _ in go],
                            "m_goRangeMaxValues": [_r(hi) for _, hi in go], "m_movingObstacle": "@" + watch}])


def flag(name, x, z, top, height=30.0):
    """A pole with a flag turning towards the race camera."""
    return obj(name, position=(x, top, z), children=[
        obj("Pole", position=(0, height / 2.0, 0), scale=(1.2, height, 1.2), components=_mesh("Cylinder", "course/Rope")),
        obj("Flag", position=(0, height - 4, 0), components=[{"type": "FaceTheCamera"}], children=[
            obj("Cloth", position=(0, 0, 5), scale=(0.4, 6, 10), components=_mesh("Cube", "course/Flag"))])])


def windmill(name, x, z, top, height=40.0, speed=45.0):
    """Scenery: a tower whose sails turn about the course's axis."""
    sails = obj("Sails", position=(0, height, -4), components=[{"type": "Rotate", "m_rotationAxis": "Z",
                                                                  "m_speed": speed}],
                children=[obj("Sail%d" % i, rotation=(0, 0, i * 90), position=(0, 0, 0),
                              scale=(3, height * 0.9, 0.6), components=_mesh("Cube", "course/Fan"))
                          for i in range(2)])
    return obj(name, position=(x, top, z), children=[
        obj("Tower", position=(0, height / 2.0, 0), scale=(8, height, 8), components=_mesh("Cylinder", "course/Fan")),
        sails])


def balloon(name, x, z, y, size=14.0, bob=6.0, period=4.0):
    """Scenery: a balloon bobbing in the sky, slowly turning."""
    return obj(name, position=(x, y, z), components=[
        {"type": "Oscillate", "m_oscillationAxis": "Y", "m_magnitude": bob, "m_frequency": 1.0 / period}],
        children=[obj("Envelope", scale=(size, size * 1.2, size), components=[
            {"type": "RotateDisplay", "speed": [0, 20, 0]}] + _mesh("Sphere", "course/PickupRed"))])


# ---- content files ----------------------------------------------------------------------------

def burst_template(count, speed, size, colors, gravity=3.0, lifetime=(0.5, 1.0), radius=3.0, render="Square",
                   additive=False, glow=None):
    """A one-shot burst; glow (a colour) adds a soft flash of light at its heart (a second particle
    system on the same object: the burst stays one object)."""
    ps = {"type": "ParticleSystem", "m_duration": 1.0, "m_looping": False, "m_playOnAwake": True,
          "m_startLifetime": list(lifetime), "m_startSpeed": list(speed), "m_startSize": list(size),
          "m_startRotation": [0, 360], "m_angularVelocity": [-300, 300], "m_startColors": colors,
          "m_gravityModifier": gravity, "m_drag": 1.0, "m_rateOverTime": 0,
          "m_bursts": [{"m_time": 0, "m_count": count}], "m_shape": "Sphere", "m_shapeRadius": radius,
          "m_simulationSpace": "World", "m_renderShape": render, "m_additive": additive,
          "m_sizeOverLifetime": [[0, 1, 0, 0], [1, 0.3, 0, 0]]}
    systems = [ps]
    if glow:
        flash = {"type": "ParticleSystem", "m_duration": 0.5, "m_looping": False, "m_playOnAwake": True,
                 "m_startLifetime": [0.25, 0.3], "m_startSpeed": [0, 0], "m_startSize": [18, 22],
                 "m_startColor": list(glow), "m_rateOverTime": 0, "m_bursts": [{"m_time": 0, "m_count": 1}],
                 "m_shape": "Point", "m_simulationSpace": "World", "m_additive": True,
                 "m_sizeOverLifetime": [[0, 0.6, 0, 0], [1, 1.4, 0, 0]],
                 "m_colorOverLifetime": {"m_keys": [{"m_time": 0, "m_color": [1, 1, 1, 1]},
                                                    {"m_time": 1, "m_color": [1, 1, 1, 0]}]}}
        systems.append(flash)
    return {"objects": [obj("Burst", components=systems + [{"type": "KillMePlease", "m_killTime": lifetime[1] + 0.5}])]}


def write_content(write):
    """Writes the pieces' materials and burst effect templates through write(path, document)."""
    for name, m in MATERIALS.items():
        write("materials/" + name + ".json", m)
    # Crates burst into splinters, pale and dark so that they show on sand and grass alike,
    # around a puff of dust.
    write(BURST_CRATE, burst_template(36, (25, 60), (2.0, 3.5),
                                      [[0.84, 0.63, 0.36, 1], [0.55, 0.36, 0.18, 1], [0.98, 0.88, 0.62, 1],
                                       [0.42, 0.27, 0.14, 1]], glow=(1, 0.96, 0.86, 0.7)))
    # Pickups burst into glowing sparks around a flash of light.
    write(BURST_PICKUP, burst_template(40, (30, 70), (2.0, 4.0),
                                       [[1, 1, 0.6, 1], [1, 0.8, 0.3, 1], [0.6, 0.9, 1, 1], [1, 1, 1, 1]],
                                       gravity=1.0, render="Soft", additive=True, glow=(1, 0.95, 0.7, 0.9)))


# ---- the hazard test bed --------------------------------------------------------------------

BED_TOP = 20.0


def _ground(name, x0, x1, z0, z1, top=BED_TOP, mat="race/Grass"):
    return obj(name, position=((x0 + x1) / 2, top - 10, (z0 + z1) / 2), scale=(x1 - x0, 20, z1 - z0),
               layer="Ground", components=_mesh("Cube", mat) + [{"type": "BoxCollider"}])


def _respawn(ident, x, radius, top=BED_TOP):
    return obj("RespawnPoint" + ident[2:], id=ident, position=(x, top, 0),
               components=[{"type": "RespawnPoint", "m_radius": radius}])


def hazard_test_bed():
    """A short course with one of each hazard, breakables of health 1 and 3, a pickup of each
    type, a pause zone before the crusher and the fan, and decorations. Racers start at x = 0 in
    lanes across z = -16..16 and walk along +X; the bed plays the race's part."""
    t = BED_TOP
    pieces = [
        _ground("Ground", -80, 700, -60, 60),
        breakable_row("Crates", 50, -36, 36, t, count=10, health=1, size=6.0, rows=4, spacing=9.0),
        breakable_row("StrongCrates", 100, -36, 36, t, count=10, health=3, size=6.0),
        obj("Pickups", children=[pickup("Pickup%d_%s" % (i, e), 140 + 14 * (i // 5), -32 + 16 * (i % 5), t, [e],
                                        duration=4.0) for i, e in enumerate(POWER_UP_TYPES)]),
        pause_zone("CrusherWait", 200, 0, t, "crusher", crusher_go_range(0.5, 0.5), width=46),
        crusher("Crusher", 225, 0, t, gap=44, ident="crusher"),
        pause_zone("FanWait", 280, 0, t, "fan", fan_go_range(3.0), width=80),
        fan("Fan", 310, -58, t, wind=(0, 0, 70), length=100, width=40, ident="fan"),
        sliding_sweeper("Slider", 390, 0, t, axis="Z", magnitude=30, frequency=0.3, clamp=(-25, 25)),
        spinning_sweeper("Spinner", 460, 0, t, length=60, speed=70),
        swing("Swing", 530, 0, t, rope=40, magnitude=55, frequency=0.35),
        flag("FlagA", 20, -52, t), flag("FlagB", 20, 52, t),
        windmill("Windmill", 600, 56, t),
        balloon("Balloon", 300, 90, 110),
    ]
    points = [_respawn("rp0", 0, 60), _respawn("rp1", 170, 25), _respawn("rp2", 250, 25),
              _respawn("rp3", 350, 30), _respawn("rp4", 500, 40)]
    manager = obj("RespawnPoints", components=[{"type": "RespawnPointsManager",
                                                "m_respawnPoints": ["@" + p["id"] for p in points]}],
                  children=points)
    bed = obj("HazardTestBed", components=[
        {"type": "RacerTestBed", "m_racerTemplate": "templates/Racer.json", "m_racerCount": 5, "m_walk": True,
         "m_camera": True, "m_groundFromScene": True, "m_groundTop": t, "m_honourPauseZones": True,
         "m_cameraOffset": [-95, 80, -25]}])
    env = obj("Environment", components=[
        {"type": "EnvironmentSettings", "m_skyTop": "#5caaf0", "m_skyHorizon": "#ceeafa", "m_skyGround": "#aac8be",
         "m_fog": True, "m_fogColor": "#ceeafa", "m_fogStart": 250, "m_fogEnd": 1400, "m_ambientIntensity": 1.0}])
    from feedback_content import race_feedback  # the bed sounds and bursts as a race does
    return {"objects": [env, obj("Course", children=pieces), manager,
                        obj("PowerUpManager", components=[{"type": "PowerUpManager"}]), bed, race_feedback()]}
