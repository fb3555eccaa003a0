"""The course builder: a level is written as a list of segments laid end to end along the course
(world +X), each with the pieces that stand on it. The builder turns that list into the level's
scene: ground, pieces, respawn markers, camera movers, the finish and the scenery of its look.

    course = Course("Meadow", looks.MEADOW)
    course.start(200)
    course.field(160, [Wall(60, 70, 10), Wall(130, -10, -70)])
    course.bridge(80, lanes=[Lane(0, 52)], camera=HIGH)
    course.slope(100, rise=30)
    course.finish(220)
    scene = course.scene()

Sideways positions (`z`) are measured from the course's centre line, positive to the player's
left; `at` is the distance from the start of the segment.

Respawn markers are placed by the builder, not by hand: on solid ground, with all nine of the
respawn spots around a marker on that ground and clear of walls and hazards, and so that a racer
killed on a hazard (a bridge, a gap, a moving block) is nearer a marker before the hazard than
any marker after it: a respawned racer comes back in front of what killed it. Every marker's
radius reaches the whole stretch of course it is the nearest marker for, so the zones cover the
course. `Course.scene()` checks all of this and stops with a message naming the level when a
layout breaks it.
"""
import math

import course_pieces as cp
from levels import kit
from levels.kit import CENTRE_Z, GROUND_Y, obj, vec

HALF_WIDTH = (kit.COURSE_Z[1] - kit.COURSE_Z[0]) / 2   # 70: the full course's half width

# Respawn spots around a marker (the race controller's rule): the marker, 25 units to either
# side, and the same again one and two rows of 25 units back along the course.
RESPAWN_STEP = 25.0
RESPAWN_SPOTS = [(-RESPAWN_STEP * row, RESPAWN_STEP * side) for row in (0, 1, 2) for side in (0, 1, -1)]
RACER_ROOM = 10.0        # free ground a respawned racer needs around its spot
MARKER_SPACING = 90.0    # markers along a long stretch of solid ground
ZONE_SLACK = 40.0        # a marker's radius beyond its farthest point: room for the racer's height
SAMPLE_STEP = 10.0       # spacing of the points the checks walk over
MAX_ZONE = 260.0         # no zone reaches farther: a respawn never sends a racer far back
MAX_RUN_UP = 130.0       # the last marker before a hazard stands at most this far before it
RUN_UP = 30.0            # ... and at least this far: a respawned racer is not put on the brink
CLEAR_AHEAD = 30.0       # open ground straight ahead of every respawn spot: none faces a wall
AIM_SIDE = 10.0          # a marker lines up with the way onto its hazard at most this far aside
OPENING_MIN = 20.0       # narrower ways past a wall do not count as ways through

# Camera offsets that keep "up the screen" meaning "forward": behind the racer, above it, and
# turned at most this far to either side.
MAX_CAMERA_YAW = 28.0
# Before a barrier across the course the camera turns toward the way through it: from AIM_LEAD
# units before the barrier (more than 2.5 s of walking on the longest legs a racer walks
# between barriers) until the racer is through, by AIM_GAIN of the angle from where the racer
# comes to the way through (all of it would put the racer at the picture's edge).
AIM_LEAD = 150.0
AIM_GAIN = 0.7
SHARP_TURN = 35.0                   # degrees: a turn this sharp is seen from further back...
SHARP_BACK = (165.0, 120.0)         # ... and higher, as is a narrow way through
NARROW = 50.0

# Camera offsets of the movers, relative to the racer.
BRIDGE_LIFT = 0.05                  # a walkway's top above the ground it overlaps
HIGH = kit.behind(120.0, 105.0)     # over gaps and bridges: more of the way ahead in view
WIDE = kit.behind(150.0, 105.0)     # busy stretches: more of the course across the screen
LOW = kit.behind(105.0, 70.0)       # narrow ledges and the finish: close behind
DEFAULT = None                      # back to the race scene's own offset
KEEP = "keep"                       # no camera mover at this segment


class LevelError(Exception):
    pass


# ---- pieces --------------------------------------------------------------------------------------

class Placed:
    """What a piece adds to its segment: scene objects (under the course root or beside it),
    rectangles no respawn spot may touch, and stretches of course that kill or throw racers."""

    def __init__(self):
        self.course_objects = []   # under the navigation surface: walls cut holes in it
        self.objects = []          # beside it: moving hazards, triggers, pickups
        self.keep_out = []         # (x0, x1, z0, z1), world
        self.hazards = []          # (x0, x1), world
        self.openings = []         # (x, z0, z1), world: the ways through a barrier across the course
        self.blocks = []           # (x, z0, z1), world: walls across part of the course


class Piece:
    """Base of the pieces: `at` is the distance from the segment's start."""

    def __init__(self, at):
        self.at = at

    def place(self, seg, index):  # pragma: no cover - every piece overrides it
        raise NotImplementedError


class Wall(Piece):
    """A wall across part of the course, from `z_from` to `z_to` (centre-line units)."""

    def __init__(self, at, z_from, z_to, height=26.0, depth=10.0):
        super().__init__(at)
        self.z = sorted((z_from, z_to))
        self.height, self.depth = height, depth

    def place(self, seg, index):
        p = Placed()
        x = seg.x0 + self.at
        z0, z1 = seg.zc + self.z[0], seg.zc + self.z[1]
        p.course_objects.append(kit.wall("%sWall%d" % (seg.name, index), x, z0, z1, height=self.height,
                                         base=seg.top_at(self.at), depth=self.depth, mat=seg.look.mat("wall")))
        p.keep_out.append((x - self.depth / 2, x + self.depth / 2, z0, z1))
        p.blocks.append((x, z0, z1))
        return p


class Sweeper(Piece):
    """A block sliding across the course between `z_from` and `z_to` and back in `period`
    seconds, starting `offset` seconds into its cycle."""

    def __init__(self, at, z_from, z_to, period, offset=0.0, width=14.0, length=22.0, height=16.0):
        super().__init__(at)
        self.z_from, self.z_to, self.period, self.offset = z_from, z_to, period, offset
        self.size = (width, height, length)

    def place(self, seg, index):
        p = Placed()
        x = seg.x0 + self.at
        w, h, l = self.size
        z0, z1 = seg.zc + self.z_from, seg.zc + self.z_to
        p.objects.append(kit.sweeper("%sSweeper%d" % (seg.name, index), x, z0, z1, seg.top_at(self.at),
                                     self.period, self.offset, width=w, length=l, height=h,
                                     mat=seg.look.mat("hazard")))
        lo, hi = min(z0, z1) - l / 2, max(z0, z1) + l / 2
        p.keep_out.append((x - w / 2, x + w / 2, lo, hi))
        p.hazards.append((x - w / 2 - 10, x + w / 2 + 10))
        return p


class Glider(Piece):
    """A block that glides round a closed loop through `waypoints` ((at, z) pairs of the
    segment) in `period` seconds, on a spline: it shoves whoever stands in its way."""

    def __init__(self, waypoints, period, offset=0.0, size=(18.0, 14.0, 18.0)):
        super().__init__(min(a for a, _ in waypoints))
        self.waypoints, self.period, self.offset, self.size = waypoints, period, offset, size

    def place(self, seg, index):
        p = Placed()
        w, h, l = self.size
        name = "%sGlider%d" % (seg.name, index)
        pts = [(seg.x0 + a, seg.top_at(a) + h / 2, seg.zc + z) for a, z in self.waypoints]
        control = closed_spline(pts)
        spline_id = "%sPath" % name
        p.objects.append(obj(name + "Path", id=spline_id, components=[
            {"type": "Spline", "id": spline_id + "Spline", "m_loop": True, "m_isInWorldSpace": True,
             "m_distributedEvaluation": True, "m_points": [vec(*c) for c in control],
             "m_modes": ["Mirrored"] * (len(pts) + 1)}]))
        p.objects.append(obj(name, position=pts[0], scale=(w, h, l), layer="MovingObstacle",
                             components=kit.mesh("Cube", seg.look.mat("hazard")) + [
                                 {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
                                 {"type": "BoxCollider"},
                                 {"type": "PatternMovement", "m_type": "SPLINE", "m_spline": "@" + spline_id + "Spline",
                                  "m_duration": self.period, "m_loops": -1, "m_timeOffset": self.offset,
                                  "m_playAtStart": True, "m_orientateToSplineDirection": True,
                                  "m_rotationDirectionVector": "UP",
                                  "m_curve": [[0, 0, 1, 1], [1, 1, 1, 1]]}]))
        xs = [x for x, _, _ in pts]
        zs = [z for _, _, z in pts]
        reach = max(w, l) / 2 + 6
        p.keep_out.append((min(xs) - reach, max(xs) + reach, min(zs) - reach, max(zs) + reach))
        p.hazards.append((min(xs) - reach, max(xs) + reach))
        return p


class Decor(Piece):
    """Scenery that stands on the course without touching play (a banner, an arch post...):
    ready-made objects given in segment coordinates by a function of (segment, x, top, zc)."""

    def __init__(self, at, make):
        super().__init__(at)
        self.make = make

    def place(self, seg, index):
        p = Placed()
        p.objects.extend(self.make(seg, seg.x0 + self.at, seg.top_at(self.at), seg.zc))
        return p


class Custom(Piece):
    """A piece built elsewhere (the hazard builders): `make(segment, x, top, zc)` returns a
    `Placed`. `at` is where it stands in the segment."""

    def __init__(self, at, make):
        super().__init__(at)
        self.make = make

    def place(self, seg, index):
        return self.make(seg, seg.x0 + self.at, seg.top_at(self.at), seg.zc)


class Crates(Piece):
    """Rows of breakable crates across the course: every fourth crate a racer smashes grows its
    legs. `rows` rows of `count` crates from `z_from` to `z_to`; two rows in three hold crates of
    `tough` health, which the leader only cracks, so that racers behind it still find some to
    break."""

    def __init__(self, at, z_from=64.0, z_to=-64.0, rows=3, count=12, health=1, tough=2, size=9.0):
        super().__init__(at)
        self.z, self.rows, self.count, self.health, self.tough, self.size = (z_from, z_to), rows, count, health, tough, size

    def place(self, seg, index):
        p = Placed()
        spacing = self.size * 1.3
        for row in range(self.rows):
            health = self.health if row % 3 == 0 else self.tough
            mat = seg.look.opt("crate" if health <= 1 else "cratetough", None)
            p.objects.append(cp.breakable_row("%sCrates%d_%d" % (seg.name, index, row), seg.x0 + self.at + row * spacing,
                                              seg.zc + self.z[0], seg.zc + self.z[1], seg.top_at(self.at),
                                              count=self.count, health=health, size=self.size,
                                              shape=seg.look.crate, mat=mat))
        return p


class Pickup(Piece):
    """Pickups giving `effects` for `duration` seconds: one at (at, z), or with `across` a row of
    that many over `spread` units, so that whoever passes takes one."""

    def __init__(self, at, z, effects, duration=8.0, across=1, spread=40.0):
        super().__init__(at)
        self.z, self.effects, self.duration, self.across, self.spread = z, effects, duration, across, spread

    def place(self, seg, index):
        p = Placed()
        for i in range(self.across):
            dz = 0.0 if self.across == 1 else -self.spread / 2 + self.spread * i / (self.across - 1)
            p.objects.append(cp.pickup("%sPickup%d_%d" % (seg.name, index, i), seg.x0 + self.at, seg.zc + self.z + dz,
                                       seg.top_at(self.at), self.effects, duration=self.duration))
        return p


class CrusherGate(Piece):
    """A wall across the course whose only ways through are crushers' lanes at `lanes` (z),
    each `gap` wide, their jaws slamming `frequency` times a second (lane i a `stagger` of a
    cycle after lane i-1). Opponents wait in front of each lane for the jaws to open."""

    def __init__(self, at, lanes=(0.0,), gap=40.0, frequency=0.4, stagger=0.5, phase=0.0):
        super().__init__(at)
        if frequency > 0.45:
            raise ValueError("crushers slamming %.2f times a second leave opponents no time to cross" % frequency)
        self.lanes, self.gap, self.frequency, self.stagger, self.phase = sorted(lanes), gap, frequency, stagger, phase

    def place(self, seg, index):
        p = Placed()
        x, top = seg.x0 + self.at, seg.top_at(self.at)
        depth = 18.0
        post = self.gap / 2 + 15.0
        edges = [seg.zc - seg.width / 2]
        for i, lane in enumerate(self.lanes):
            z = seg.zc + lane
            ident = "%sCrusher%d_%d" % (seg.name[0].lower() + seg.name[1:], index, i)
            phase = (self.phase + i * self.stagger) % 1.0
            p.objects.append(cp.crusher("%sCrusher%d_%d" % (seg.name, index, i), x, z, top, gap=self.gap, depth=depth,
                                        frequency=self.frequency, phase=phase, ident=ident,
                                        mat=seg.look.opt("crusher", "course/Crusher"),
                                        frame_mat=seg.look.opt("frame", "course/CrusherFrame")))
            p.objects.append(cp.pause_zone("%sWait%d_%d" % (seg.name, index, i), x - depth / 2 - 14, z, top, ident,
                                           cp.crusher_go_range(0.5, self.frequency, window=0.25),
                                           width=self.gap + 10))
            edges += [z - post, z + post]
            p.openings.append((x, z - self.gap / 2, z + self.gap / 2))
        edges.append(seg.zc + seg.width / 2)
        for i in range(0, len(edges), 2):
            z0, z1 = edges[i], edges[i + 1]
            if z1 - z0 > 1:
                p.course_objects.append(kit.wall("%sGate%d_%d" % (seg.name, index, i // 2), x, z0, z1, height=28,
                                                 base=top, depth=depth, mat=seg.look.mat("wall")))
        p.keep_out.append((x - depth / 2 - 14, x + depth / 2, seg.zc - seg.width / 2, seg.zc + seg.width / 2))
        p.hazards.append((x - depth / 2 - 10, x + depth / 2 + 10))
        return p


# Seconds an opponent needs from standing in a pause zone to be clear of the hazard after it.
CROSSING_TIME = 1.6


class Gust(Piece):
    """A fan beside the course at `at` blowing across it (toward the player's left with
    side=RIGHT) for `on` seconds, resting `off` seconds. Opponents wait before its stream while
    it blows."""

    def __init__(self, at, side=-1.0, strength=70.0, on=2.5, off=3.2, delay=0.0, width=34.0):
        super().__init__(at)
        if off < CROSSING_TIME + 1.0:
            raise ValueError("a fan resting %.1f s leaves opponents no time to cross" % off)
        self.side, self.strength, self.on, self.off, self.delay, self.width = side, strength, on, off, delay, width

    def place(self, seg, index):
        p = Placed()
        x, top = seg.x0 + self.at, seg.top_at(self.at)
        half = seg.width / 2
        z = seg.zc + self.side * (half + 12)
        ident = "%sFan%d" % (seg.name[0].lower() + seg.name[1:], index)
        wind = -self.side * self.strength
        p.objects.append(cp.fan("%sFan%d" % (seg.name, index), x, z, top, wind=(0, 0, wind), length=seg.width + 24,
                                width=self.width, time_on=self.on, time_off=self.off, delay=self.delay, ident=ident))
        p.objects.append(cp.pause_zone("%sFanWait%d" % (seg.name, index), x - self.width / 2 - 14, seg.zc, top, ident,
                                       cp.fan_go_range(self.off, margin=self.off - CROSSING_TIME),
                                       width=seg.width))
        p.keep_out.append((x - self.width / 2 - 14, x + self.width / 2, seg.zc - half, seg.zc + half))
        p.hazards.append((x - self.width / 2 - 10, x + self.width / 2 + 10))
        return p


class Slider(Piece):
    """A heavy block sliding across the course through z, `reach` either way, `frequency` times a
    second: it shoves racers (off a bridge, into a gap). With `pause`, opponents wait before it
    until it has just left the middle of its way, so they cross behind it."""

    def __init__(self, at, z=0.0, reach=40.0, frequency=0.3, phase=0.0, size=(14.0, 14.0, 22.0), pause=False,
                 lane=44.0):
        super().__init__(at)
        self.z, self.reach, self.frequency, self.phase, self.size = z, reach, frequency, phase, size
        self.pause, self.lane = pause, lane

    def go_ranges(self):
        """The block is out of the lane once |sin| of its cycle passes this; go just after."""
        w, _, l = self.size
        clear = min((l / 2 + 12.0) / self.reach, 0.95)
        a = math.asin(clear)
        window = min(0.6, math.pi - 2 * a)
        return [(a, a + window), (math.pi + a, math.pi + a + window)]

    def place(self, seg, index):
        p = Placed()
        x, top = seg.x0 + self.at, seg.top_at(self.at)
        z = seg.zc + self.z
        ident = "%sSlider%d" % (seg.name[0].lower() + seg.name[1:], index)
        p.objects.append(cp.sliding_sweeper("%sSlider%d" % (seg.name, index), x, z, top, axis="Z",
                                            magnitude=self.reach, frequency=self.frequency, phase=self.phase,
                                            size=self.size, ident=ident))
        w, _, l = self.size
        if self.pause:
            p.objects.append(cp.pause_zone("%sSliderWait%d" % (seg.name, index), x - w / 2 - 14, z, top, ident,
                                           self.go_ranges(), width=self.lane))
        p.keep_out.append((x - w / 2 - (20 if self.pause else 0), x + w / 2, z - self.reach - l / 2,
                           z + self.reach + l / 2))
        p.hazards.append((x - w / 2 - 10, x + w / 2 + 10))
        return p


class Spinner(Piece):
    """An arm `length` long spinning about a post at (at, z), `speed` degrees a second."""

    def __init__(self, at, z=0.0, length=70.0, speed=60.0):
        super().__init__(at)
        self.z, self.length, self.speed = z, length, speed

    def place(self, seg, index):
        p = Placed()
        x, top = seg.x0 + self.at, seg.top_at(self.at)
        z = seg.zc + self.z
        p.objects.append(cp.spinning_sweeper("%sSpinner%d" % (seg.name, index), x, z, top, length=self.length,
                                             speed=self.speed))
        h = self.length / 2 + 3
        p.keep_out.append((x - h, x + h, z - h, z + h))
        p.hazards.append((x - h - 5, x + h + 5))
        return p


class SwingWeight(Piece):
    """A weight on a rope swinging across the course over (at, z); `deadly` explodes racers it
    hits instead of shoving them."""

    def __init__(self, at, z=0.0, rope=50.0, swing=55.0, frequency=0.3, phase=0.0, deadly=False, size=12.0,
                 role="swing", shape="Cube"):
        super().__init__(at)
        self.z, self.rope, self.swing, self.frequency, self.phase, self.deadly, self.size = (
            z, rope, swing, frequency, phase, deadly, size)
        self.role, self.shape = role, shape

    def place(self, seg, index):
        p = Placed()
        x, top = seg.x0 + self.at, seg.top_at(self.at)
        z = seg.zc + self.z
        p.objects.append(cp.swing("%sSwing%d" % (seg.name, index), x, z, top, rope=self.rope, magnitude=self.swing,
                                  frequency=self.frequency, phase=self.phase, axis="X", deadly=self.deadly,
                                  size=(self.size, self.size, self.size),
                                  mat=seg.look.opt(self.role, "course/Swing"), shape=self.shape))
        reach = self.rope * math.sin(math.radians(self.swing)) + self.size
        p.keep_out.append((x - self.size, x + self.size, z - reach, z + reach))
        p.hazards.append((x - self.size - 10, x + self.size + 10))
        return p


class Roller(Piece):
    """Boulders (or logs, with shape "Cylinder") rolling across the course at `at`, from the
    `side` (LEFT +1, RIGHT -1) to the other, each in `period` seconds; `count` of them evenly
    spaced in time. They start and end beyond the course's edges."""

    def __init__(self, at, period=4.0, count=1, side=1.0, radius=9.0, shape="Sphere", length=None, deadly=False,
                 offset=0.0):
        super().__init__(at)
        self.period, self.count, self.side, self.radius = period, count, side, radius
        self.shape, self.length, self.deadly, self.offset = shape, length, deadly, offset

    def place(self, seg, index):
        p = Placed()
        x, top = seg.x0 + self.at, seg.top_at(self.at)
        reach = HALF_WIDTH + 40
        z_from, z_to = seg.zc + self.side * reach, seg.zc - self.side * reach
        for i in range(self.count):
            p.objects.append(cp.roller("%sRoller%d_%d" % (seg.name, index, i), x, z_from, z_to, top, self.period,
                                       offset=self.offset + self.period * i / self.count, radius=self.radius,
                                       mat=seg.look.opt("roller", seg.look.mat("hazard")), shape=self.shape,
                                       length=self.length, deadly=self.deadly))
        half = (self.length or 2 * self.radius) / 2
        p.keep_out.append((x - half, x + half, seg.zc - HALF_WIDTH, seg.zc + HALF_WIDTH))
        p.hazards.append((x - half - 10, x + half + 10))
        return p


class Dropper(Piece):
    """Something heavy (a crystal, an icicle) hanging over (at, z) that drops once a cycle and
    explodes whoever it lands on. Opponents wait before it while it is about to fall."""

    def __init__(self, at, z=0.0, frequency=0.3, phase=0.0, size=(16.0, 28.0, 16.0), shape="Cone", lane=30.0):
        super().__init__(at)
        self.z, self.frequency, self.phase, self.size, self.shape, self.lane = z, frequency, phase, size, shape, lane

    def place(self, seg, index):
        p = Placed()
        x, top = seg.x0 + self.at, seg.top_at(self.at)
        z = seg.zc + self.z
        ident = "%sDropper%d" % (seg.name[0].lower() + seg.name[1:], index)
        w, _, d = self.size
        p.objects.append(cp.dropper("%sDropper%d" % (seg.name, index), x, z, top, size=self.size,
                                    frequency=self.frequency, phase=self.phase,
                                    mat=seg.look.opt("dropper", seg.look.mat("hazard")), shape=self.shape,
                                    ident=ident))
        p.objects.append(cp.pause_zone("%sDropperWait%d" % (seg.name, index), x - w / 2 - 12, z, top, ident,
                                       cp.dropper_go_range(self.frequency), length=12, width=self.lane))
        p.keep_out.append((x - w / 2 - 12, x + w / 2, z - d / 2, z + d / 2))
        p.hazards.append((x - w / 2 - 10, x + w / 2 + 10))
        return p


class Drift(Piece):
    """A stretch from `at` to `at` + `length`, between `z_from` and `z_to`, that carries racers
    with `wind` (x along the course, z across it) all the time: sheet ice sliding downhill, a
    current, a steady gale. With a `sheet` role of the look, that surface shows where it is."""

    def __init__(self, at, length, z_from, z_to, wind, sheet=None):
        super().__init__(at)
        self.length, self.z, self.wind, self.sheet = length, sorted((z_from, z_to)), wind, sheet

    def place(self, seg, index):
        p = Placed()
        x0, top = seg.x0 + self.at, seg.top_at(self.at)
        wx, wz = self.wind
        p.objects.append(cp.drift("%sDrift%d" % (seg.name, index), x0, x0 + self.length, seg.zc + self.z[0],
                                  seg.zc + self.z[1], top, (wx, 0.0, wz),
                                  mat=seg.look.mat(self.sheet) if self.sheet else None))
        return p


def closed_spline(points):
    """Bezier control points of a closed smooth loop through the points (Catmull-Rom tangents):
    3n + 1 points for n curves, the last equal to the first."""
    n = len(points)
    out = []
    for i in range(n):
        p0, p1 = points[i - 1], points[i]
        p2, p3 = points[(i + 1) % n], points[(i + 2) % n]
        if i == 0:
            out.append(p1)
        out.append(tuple(p1[k] + (p2[k] - p0[k]) / 6 for k in range(3)))
        out.append(tuple(p2[k] - (p3[k] - p1[k]) / 6 for k in range(3)))
        out.append(p2)
    return out


# ---- segments ------------------------------------------------------------------------------------

class Lane:
    """A walkway of a bridge: its centre (centre-line units) and width."""

    def __init__(self, z, width):
        self.z, self.width = z, width


class Segment:
    def __init__(self, course, kind, name, x0, length, top0, top1, zc, width, solid):
        self.course, self.look = course, course.look
        self.kind, self.name = kind, name
        self.x0, self.x1 = x0, x0 + length
        self.top0, self.top1 = top0, top1
        self.zc, self.width = zc, width
        self.solid = solid          # flat ground wide enough for respawn markers
        self.walk = []              # walkable rectangles: (x0, x1, z0, z1, top0, top1)
        self.hazards = []           # (x0, x1)
        self.keep_out = []
        self.openings = []          # (x, z0, z1): the ways through what stands across the course
        self.blocks = []            # (x, z0, z1): walls across part of it
        self.aims = []              # z of the ways onto this segment's hazard (a walkway, a plate)

    def top_at(self, at):
        if self.x1 == self.x0:
            return self.top0
        t = min(max(at / (self.x1 - self.x0), 0.0), 1.0)
        return self.top0 + (self.top1 - self.top0) * t


class Course:
    def __init__(self, name, look, opening=130.0):
        self.name, self.look = name, look
        self.x = 0.0
        self.top = GROUND_Y
        self.opening = opening          # ground behind the start line: the grid and the start screen
        self.segments = []
        self.course_objects = []
        self.objects = []
        self.cameras = []               # (x, top, offset)
        self.finish_x = None

    # -- segments --

    def _segment(self, kind, length, rise=0.0, z=0.0, width=2 * HALF_WIDTH, solid=True, x0=None):
        x0 = self.x if x0 is None else x0
        seg = Segment(self, kind, "%s%d" % (kind.capitalize(), len(self.segments)), x0, self.x + length - x0,
                      self.top, self.top + rise, CENTRE_Z + z, width, solid)
        self.segments.append(seg)
        self.x += length
        self.top += rise
        return seg

    def _pieces(self, seg, pieces, camera):
        if camera != KEEP:
            self.cameras.append((seg.x0, seg.top0, camera))
        for i, piece in enumerate(pieces):
            placed = piece.place(seg, i)
            self.course_objects.extend(placed.course_objects)
            self.objects.extend(placed.objects)
            seg.keep_out.extend(placed.keep_out)
            seg.hazards.extend(placed.hazards)
            seg.openings.extend(placed.openings)
            seg.blocks.extend(placed.blocks)

    def _flat(self, seg, mat):
        z0, z1 = seg.zc - seg.width / 2, seg.zc + seg.width / 2
        self.course_objects.append(kit.slab(seg.name, seg.x0, seg.x1, z0, z1, top=seg.top0,
                                            mat=self.look.mat(mat)))
        seg.walk.append((seg.x0, seg.x1, z0, z1, seg.top0, seg.top0))

    def _narrowing(self, seg):
        """Ground narrower than the ground before it: its entry is a way through."""
        before = self.segments[-2] if len(self.segments) > 1 else None
        if before is None or before.kind in ("bridge", "islands"):
            return
        lo, hi = seg.zc - seg.width / 2, seg.zc + seg.width / 2
        if lo > before.zc - before.width / 2 + 1 or hi < before.zc + before.width / 2 - 1:
            seg.openings.append((seg.x0, lo, hi))

    def start(self, length, pieces=(), mat="ground", camera=KEEP):
        """The start: ground from behind the grid to `length` past the start line (x = 0)."""
        seg = self._segment("start", length, x0=-self.opening)
        self._flat(seg, mat)
        self.course_objects.append(kit.start_line(0, seg.top0))
        self._pieces(seg, pieces, camera)
        return self

    def field(self, length, pieces=(), mat="ground", z=0.0, width=2 * HALF_WIDTH, camera=KEEP):
        """Flat ground, the full width unless `width` and `z` say otherwise."""
        seg = self._segment("field", length, z=z, width=width, solid=width >= 90)
        self._flat(seg, mat)
        self._narrowing(seg)
        self._pieces(seg, pieces, camera)
        return self

    def bridge(self, length, lanes, pieces=(), mat="bridge", camera=HIGH, thickness=8.0):
        """A gap crossed by narrow walkways (`Lane`s); a racer that steps off falls."""
        seg = self._segment("bridge", length, solid=False)
        for i, lane in enumerate(lanes):
            z0, z1 = seg.zc + lane.z - lane.width / 2, seg.zc + lane.z + lane.width / 2
            # The walkway overlaps the ground at both ends; its top stands a hair above the
            # ground's so the two surfaces do not fight over the same pixels.
            self.course_objects.append(kit.slab("%sLane%d" % (seg.name, i), seg.x0 - 4, seg.x1 + 4, z0, z1,
                                                top=seg.top0 + BRIDGE_LIFT, mat=self.look.mat(mat),
                                                thickness=thickness))
            seg.walk.append((seg.x0, seg.x1, z0, z1, seg.top0, seg.top0))
            seg.openings.append((seg.x0, z0, z1))
            seg.aims.append(seg.zc + lane.z)
        # A low guard on the ground in front of each gap between walkways: a racer heading
        # straight on is turned onto a walkway instead of walking into the gap.
        edges = sorted((lane.z - lane.width / 2, lane.z + lane.width / 2) for lane in lanes)
        before = self.segments[-2] if len(self.segments) > 1 else None
        for i in range(len(edges) - 1):
            g0, g1 = seg.zc + edges[i][1], seg.zc + edges[i + 1][0]
            if g1 - g0 > 2 and before is not None and before.solid:
                self.course_objects.append(kit.wall("%sGuard%d" % (seg.name, i), seg.x0 - 5, g0, g1, height=12.0,
                                                    base=seg.top0, depth=10.0, mat=self.look.mat("wall")))
                before.keep_out.append((seg.x0 - 10, seg.x0, g0, g1))
        seg.hazards.append((seg.x0 - 5, seg.x1 + 5))
        self._pieces(seg, pieces, camera)
        return self

    def islands(self, length, zs, width=70.0, pieces=(), mat="alt", camera=HIGH, bob=None):
        """A gap crossed on stepping plates, one after another along the course, each `width`
        wide and centred at the next of `zs`. Neighbouring plates overlap by 10 units along the
        course and by at least 30 across it, so there is always a way on. With `bob` (height,
        period) the plates are rafts rising and sinking by that much, each a little after the
        one before."""
        seg = self._segment("islands", length, solid=False)
        step = length / len(zs)
        for i, z in enumerate(zs):
            if i and width - abs(z - zs[i - 1]) < 30:
                raise LevelError("%s: stepping plates %d and %d of %s barely meet (centres %s and %s, width %s)"
                                 % (self.name, i - 1, i, seg.name, zs[i - 1], z, width))
            x0 = seg.x0 + i * step - (5 if i else 0)
            x1 = seg.x0 + (i + 1) * step + (5 if i < len(zs) - 1 else 0)
            z0, z1 = seg.zc + z - width / 2, seg.zc + z + width / 2
            if z0 < seg.zc - HALF_WIDTH or z1 > seg.zc + HALF_WIDTH:
                raise LevelError("%s: stepping plate %d of %s sticks out of the course" % (self.name, i, seg.name))
            plate = kit.slab("%sPlate%d" % (seg.name, i), x0, x1, z0, z1, top=seg.top0, mat=self.look.mat(mat))
            if bob:
                height, period = bob
                at = plate["position"]
                low = vec(at[0], at[1] - height, at[2])
                plate["components"] += [
                    {"type": "Rigidbody", "m_isKinematic": True, "m_useGravity": False},
                    {"type": "PatternMovement", "m_type": "POSITION", "m_initial": vec(*at), "m_end": low,
                     "m_pingpong": True, "m_loops": -1, "m_duration": period / 2, "m_timeOffset": period * i / 3.0,
                     "m_playAtStart": True, "m_curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}]
            self.course_objects.append(plate)
            seg.walk.append((x0, x1, z0, z1, seg.top0, seg.top0))
            if i == 0:
                seg.openings.append((x0, z0, z1))
                seg.aims.append(seg.zc + z)
            else:
                # The next plate is reached across the overlap with the one before.
                p0, p1 = seg.zc + zs[i - 1] - width / 2, seg.zc + zs[i - 1] + width / 2
                seg.openings.append((x0 + 5, max(z0, p0), min(z1, p1)))
        seg.hazards.append((seg.x0 - 5, seg.x1 + 5))
        self._pieces(seg, pieces, camera)
        return self

    def slope(self, length, rise, pieces=(), mat="slope", z=0.0, width=2 * HALF_WIDTH, camera=KEEP):
        """Ground climbing (or, with a negative rise, falling) by `rise` over `length`."""
        seg = self._segment("slope", length, rise=rise, z=z, width=width, solid=False)
        self._narrowing(seg)
        z0, z1 = seg.zc - width / 2, seg.zc + width / 2
        self.course_objects.append(kit.ramp(seg.name, seg.x0, seg.top0, seg.x1, seg.top1, z0, z1,
                                            mat=self.look.mat(mat)))
        seg.walk.append((seg.x0, seg.x1, z0, z1, seg.top0, seg.top1))
        self._pieces(seg, pieces, camera)
        return self

    def finish(self, length, pieces=(), mat="finish", camera=DEFAULT):
        """The last stretch: the finish line and the row of bubbles near its end."""
        seg = self._segment("finish", length)
        self._flat(seg, mat)
        self.finish_x = seg.x1 - 60
        finish_line = kit.start_line(self.finish_x - 40, seg.top0)
        finish_line["name"] = "FinishLine"
        self.course_objects.append(finish_line)
        self._pieces(seg, pieces, camera)
        return self

    # -- the scene --

    def walk_rects(self):
        return [w for s in self.segments for w in s.walk]

    def hazard_spans(self):
        return [h for s in self.segments for h in s.hazards]

    def keep_outs(self):
        return [k for s in self.segments for k in s.keep_out]

    def ground_at(self, x, z):
        """Heights of the walkable ground at (x, z) (several where pieces overlap)."""
        out = []
        for x0, x1, z0, z1, t0, t1 in self.walk_rects():
            if x0 <= x <= x1 and z0 <= z <= z1:
                out.append(t0 + (t1 - t0) * (x - x0) / (x1 - x0) if x1 > x0 else t0)
        return out

    def _spot_ok(self, x, z, top):
        """A respawn spot: flat solid ground at the marker's height all round it, nothing in
        the way."""
        for dx in (-RACER_ROOM, 0, RACER_ROOM):
            for dz in (-RACER_ROOM, 0, RACER_ROOM):
                if not any(s.solid and s.x0 <= x + dx <= s.x1 and
                           s.zc - s.width / 2 <= z + dz <= s.zc + s.width / 2 and
                           abs(s.top0 - top) < 0.01 and abs(s.top1 - top) < 0.01 for s in self.segments):
                    return False
        for x0, x1, z0, z1 in self.keep_outs():
            if x0 - RACER_ROOM < x < x1 + RACER_ROOM and z0 - RACER_ROOM < z < z1 + RACER_ROOM:
                return False
        return True

    def _clear_ahead(self, x, z, ahead=CLEAR_AHEAD):
        """Open ground straight ahead of a respawn spot: a racer brought back there walks on
        without turning first, never into a wall, a hazard or the water."""
        for d in frange(0, ahead, 5):
            if not self.ground_at(x + d, z):
                return False
            for x0, x1, z0, z1 in self.keep_outs():
                if x0 - RACER_ROOM < x + d < x1 + RACER_ROOM and z0 - RACER_ROOM < z < z1 + RACER_ROOM:
                    return False
        return True

    def _marker_ok(self, x, z, top, ahead=CLEAR_AHEAD, rows=3):
        """Every respawn spot round a marker on clear ground, and the first `rows` rows of them
        with `ahead` units of open ground straight in front."""
        return all(self._spot_ok(x + dx, z + dz, top) and
                   (dx < -RESPAWN_STEP * (rows - 0.5) or self._clear_ahead(x + dx, z + dz, ahead))
                   for dx, dz in RESPAWN_SPOTS)

    def _marker_at(self, seg, x, prefer, ahead=CLEAR_AHEAD, rows=3):
        """The marker place at x on a solid segment nearest the preferred sideways position."""
        sides = sorted(frange(-HALF_WIDTH, HALF_WIDTH, 5), key=lambda dz: (abs(seg.zc + dz - prefer), abs(dz)))
        for dz in sides:
            if self._marker_ok(x, seg.zc + dz, seg.top0, ahead, rows):
                return (x, seg.zc + dz, seg.top0)
        return None

    def openings(self):
        """The ways through, in course order: the free stretches beside the walls standing at
        one distance along a segment, and the ways the pieces and segments name."""
        out = [o for s in self.segments for o in s.openings]
        for s in self.segments:
            for x in sorted(set(b[0] for b in s.blocks)):
                free = [(s.zc - s.width / 2, s.zc + s.width / 2)]
                for _, z0, z1 in (b for b in s.blocks if b[0] == x):
                    free = [part for a, b in free for part in ((a, min(b, z0)), (max(a, z1), b)) if part[1] > part[0]]
                out += [(x, a, b) for a, b in free if b - a >= OPENING_MIN]
        return sorted(out)

    def _hazard_aim(self, h0, h1):
        """Where a racer should line up to cross the hazard spanning h0..h1: the middle of the
        way onto it (a walkway, a plate, a crusher's lane) nearest the course's centre line."""
        ways = [o for o in self.openings() if h0 - 1 <= o[0] <= h1]
        ways = [(a + b) / 2 for x, a, b in ways if x == ways[0][0]]
        return min(ways, key=lambda z: abs(z - CENTRE_Z)) if ways else CENTRE_Z

    def _hazard_samples(self, first_half=False):
        """Points where a racer can be when a hazard kills it: over the whole width of the
        hazard's stretch (or its first half), from above the course to below it."""
        out = []
        for x0, x1 in self.hazard_spans():
            if first_half:
                x1 = (x0 + x1) / 2
            top = max([t for s in self.segments for t in (s.top0, s.top1) if s.x0 <= x0 + 5 <= s.x1] or [GROUND_Y])
            x = x0
            while x <= x1:
                for z in frange(CENTRE_Z - HALF_WIDTH, CENTRE_Z + HALF_WIDTH, 20):
                    for dy in (-30, 15):
                        out.append(((x, top + dy, z), x0))
                x += SAMPLE_STEP
        return out

    def _course_samples(self):
        out = []
        for x0, x1, z0, z1, t0, t1 in self.walk_rects():
            for x in frange(x0, x1, SAMPLE_STEP):
                for z in frange(z0, z1, SAMPLE_STEP):
                    top = t0 + (t1 - t0) * (x - x0) / (x1 - x0)
                    out.append((x, top + 15, z))
        return out

    def _valid_markers(self, strict=True):
        """Every place a marker may stand, along the solid segments in steps of 5 units: on the
        segment's centre line, or as near it as the pieces allow."""
        out = []
        for seg in self.segments:
            if not seg.solid:
                continue
            x = seg.x0
            while x <= seg.x1:
                if strict:
                    m = self._marker_at(seg, x, seg.zc)
                else:
                    # A little open ground ahead of the front spots where it fits, else none.
                    m = self._marker_at(seg, x, seg.zc, CLEAR_AHEAD * 0.4, 1) or self._marker_at(seg, x, seg.zc, 0.0, 0)
                if m:
                    out.append(m)
                x += 5.0
        return out

    def _marker_before(self, h0, h1, run_up=RUN_UP, legacy=False):
        """The marker for a racer the hazard at h0..h1 kills: run_up or more before it, lined
        up with the way onto it."""
        # Lined up with the way onto the hazard, but not so far aside that the zone behind the
        # marker no longer reaches across the course.
        aim = CENTRE_Z if legacy else min(max(self._hazard_aim(h0, h1), CENTRE_Z - AIM_SIDE), CENTRE_Z + AIM_SIDE)
        far = math.floor((h0 - run_up) / 5.0) * 5.0
        xs = [far - 5.0 * i for i in range(int((MAX_RUN_UP - run_up) / 5.0) + 1)]
        xs += [far + 5.0 * i for i in range(1, int(run_up / 5.0))]
        xs = [x for x in xs if h0 - MAX_RUN_UP < x < h0]
        # Where the ground before the hazard is crowded, the rows behind the first may face
        # what stands behind them, and then the first row may see less open ground ahead.
        levels = ((0.0, 0),) if legacy == 2 else ((CLEAR_AHEAD * 0.4, 1), (0.0, 0)) if legacy else (
            (CLEAR_AHEAD, 3), (CLEAR_AHEAD, 1), (CLEAR_AHEAD * 0.6, 1), (CLEAR_AHEAD * 0.4, 1), (0.0, 0))
        for ahead, rows in levels:
            for x in (xs if rows == 3 else sorted(xs, reverse=True)):
                for seg in self.segments:
                    if x > 0 and seg.solid and seg.x0 <= x <= seg.x1:
                        m = self._marker_at(seg, x, aim, ahead, rows)
                        if m:
                            return m
        return None

    def _place_markers(self, run_ups=None, legacy=False, nearest=False):
        """The start marker; the last free place before each hazard, so that a racer it kills
        comes back close to it (`run_ups` or RUN_UP before it, by the hazard's start); then more
        along the solid ground, MARKER_SPACING apart. `legacy` places every marker as near its
        hazard as it fits and the others with no open ground ahead; `nearest` also puts those
        before a hazard on the centre line as near as it can, with a little open ground ahead
        (1) or none (2)."""
        run_ups = run_ups or {}
        start = (0.0, CENTRE_Z, GROUND_Y)
        if not self._marker_ok(*start):
            raise LevelError("%s: the start marker's respawn spots are not all on clear ground" % self.name)
        valid = [m for m in self._valid_markers(strict=not legacy) if m[0] > 0]
        chosen = [start]
        for h0, h1 in sorted(self.hazard_spans()):
            m = self._marker_before(h0, h1, 0.0 if legacy else run_ups.get(h0, RUN_UP), nearest)
            if m and m[0] - max(c[0] for c in chosen if c[0] < h0) > 30:
                chosen.append(m)
            last = max(c[0] for c in chosen if c[0] < h0)
            if h0 - last > MAX_RUN_UP:
                raise LevelError("%s: no room for a respawn marker in the %.0f units before the hazard at x %.0f "
                                 "(the last is at x %.0f): leave clear ground before it" % (self.name, MAX_RUN_UP, h0,
                                                                                       last))
        chosen.sort()
        # Along the rest of the course: markers with open ground ahead, and where the pieces
        # stand too close for those, the best there is.
        passes = [valid]
        if not legacy:
            passes.append([m for m in self._valid_markers(strict=False) if m[0] > 0])
        for candidates in passes:
            for m in candidates:
                if all(abs(m[0] - c[0]) >= MARKER_SPACING * 0.7 for c in chosen):
                    following = [c for c in chosen if c[0] > m[0]]
                    previous = max(c[0] for c in chosen if c[0] < m[0])
                    if m[0] - previous >= MARKER_SPACING or not following:
                        chosen.append(m)
                        chosen.sort()
        return chosen

    def _covering_radii(self, markers):
        """The zones of the markers, with a marker added where a stretch of course would be in
        none: the last place before the stretch from which a zone reaches it."""
        relaxed = None
        for _ in range(16):
            try:
                return self._radii(markers)
            except LevelError as e:
                p = getattr(e, "point", None)
                if p is None:
                    raise
                # Places before the stretch: as near the middle of the course as the pieces
                # allow, or as near the stretch sideways.
                if relaxed is None:
                    relaxed = [m for m in self._valid_markers(strict=False) if m[0] > 0]
                spare = list(relaxed)
                for seg in self.segments:
                    if seg.solid:
                        for x in frange(max(seg.x0, p[0] - MAX_RUN_UP, 5.0), min(seg.x1, p[0]), 5):
                            m = self._marker_at(seg, math.floor(x / 5.0) * 5.0, p[2], 0.0, 0)
                            if m:
                                spare.append(m)
                guarded = self._hazard_samples(first_half=True)
                fits = []
                for m in spare:
                    if m in markers or m[0] > p[0] or any(abs(m[0] - c[0]) < 20 for c in markers):
                        continue
                    if any(0 <= h0 - m[0] < RUN_UP / 3 for h0, _ in self.hazard_spans()):
                        continue  # not on the brink of the next hazard
                    near = [dist(m, q) for q, h0 in guarded if h0 < m[0]]
                    if dist(m, p) < min(min(near) - 1.0 if near else float("inf"), MAX_ZONE):
                        fits.append(m)
                if not fits:
                    raise
                # Where one of them has a little open ground ahead of its front spots, that one.
                def ahead(m):
                    return max([a for a in (CLEAR_AHEAD, CLEAR_AHEAD * 0.4, 5.0) if self._marker_ok(m[0], m[1], m[2], a, 1)]
                               or [0.0])
                markers.append(max(fits, key=lambda m: (ahead(m), m)))
                markers.sort()
        return self._radii(markers)

    def _radii(self, markers):
        """Each marker's zone: the course points nearer to it than to any other marker, plus
        slack for the racer's height, but never reaching the first half of a hazard that starts
        before the marker, so a racer killed early on a hazard comes back in front of it."""
        guarded = self._hazard_samples(first_half=True)
        caps = []
        for m in markers:
            near = [dist(m, p) for p, h0 in guarded if h0 < m[0]]
            caps.append(min(near) - 1.0 if near else float("inf"))
        reach = [0.0] * len(markers)
        for p in self._course_samples():
            allowed = [(dist(m, p), i) for i, m in enumerate(markers) if dist(m, p) < min(caps[i], MAX_ZONE)]
            if not allowed:
                e = LevelError("%s: no respawn zone can reach the course at x %.0f, z %.0f: the markers "
                               "after a hazard stand too close to it" % (self.name, p[0], p[2]))
                e.point = p
                raise e
            d, i = min(allowed)
            reach[i] = max(reach[i], d)
        return [min(r + ZONE_SLACK, caps[i]) for i, r in enumerate(reach)]

    def _check_cameras(self):
        for x, _, offset in self.cameras:
            if offset is None:
                continue
            ox, oy, oz = offset
            yaw = math.degrees(math.atan2(abs(oz), -ox)) if ox < 0 else 180.0
            if ox > -60 or yaw > MAX_CAMERA_YAW or not 30 <= oy <= 140:
                raise LevelError("%s: the camera offset %s at x %.0f turns the view too far from forward"
                                 % (self.name, offset, x))

    def scene(self):
        if self.finish_x is None:
            raise LevelError("%s: the course has no finish" % self.name)
        self._check_cameras()
        # Markers stand well back from the hazards where the zones still cover the course from
        # there, nearer where they must.
        run_ups = {}
        while True:
            try:
                markers = self._place_markers(run_ups)
                radii = self._covering_radii(markers)
                break
            except LevelError as e:
                # The marker before the hazard the stretch lies on (or after) moves nearer it;
                # failing that, every marker stands as near its hazard as it fits.
                p = getattr(e, "point", None)
                before = [h0 for h0, _ in sorted(self.hazard_spans()) if p and h0 <= p[0]]
                if before and run_ups.get(before[-1], RUN_UP) > 0:
                    run_ups[before[-1]] = run_ups.get(before[-1], RUN_UP) - RUN_UP / 3
                    continue
                if any(v > 0 for v in run_ups.values()) or len(run_ups) < len(set(h0 for h0, _ in self.hazard_spans())):
                    run_ups = {h0: 0.0 for h0, _ in self.hazard_spans()}
                    continue
                for nearest in (0, 1, 2):
                    try:
                        markers = self._place_markers(legacy=True, nearest=nearest)
                        radii = self._covering_radii(markers)
                        break
                    except LevelError:
                        if nearest == 2:
                            raise
                break
        respawns = [kit.respawn("rp%d" % i, x, top, rad, z=z) for i, ((x, z, top), rad) in
                    enumerate(zip(markers, radii))]
        self.markers = list(zip(markers, radii))
        manager = obj("RespawnPoints", components=[{"type": "RespawnPointsManager",
                                                    "m_respawnPoints": ["@" + p["id"] for p in respawns]}],
                      children=respawns)
        movers = []
        for i, (x, top, offset) in enumerate(self._camera_plan()):
            movers.append(kit.camera_mover("Camera%d" % i, x, top, offset))
        finish_top = self.segments[-1].top0
        x_min, x_max = -self.opening - 80, self.x + 120
        look = self.look
        objects = [look.environment(), look.sun(), kit.nav_surface(self.name, self.course_objects), manager]
        objects += movers + self.objects + kit.finish_bubbles(self.finish_x, finish_top)
        objects.append(look.below(x_min, x_max))
        objects.append(self._deadly_below(x_min, x_max))
        objects.append(self._openings_object())
        objects.extend(look.scenery(self, x_min, x_max))
        return {"objects": objects}


    def _camera_plan(self):
        """The camera movers: the segments' own offsets, turned toward the way through each
        barrier across the course from AIM_LEAD units before it until the racer is through."""
        base = sorted(self.cameras, key=lambda c: c[0])

        def base_at(x):
            offset = None
            for bx, _, o in base:
                if bx <= x:
                    offset = o
            return offset

        def top_at(x):
            return max(self.ground_at(x, CENTRE_Z) or [t for s in self.segments if s.x0 <= x <= s.x1
                                                      for t in (s.top0,)] or [GROUND_Y])

        # The barriers (ways through at one distance along the course) and the way a racer takes
        # through each: the nearest, sideways, to the one it came through.
        groups = []
        for x, z0, z1 in self.openings():
            if groups and abs(groups[-1][0] - x) < 0.5:
                groups[-1][1].append(((z0 + z1) / 2, z1 - z0))
            else:
                groups.append((x, [((z0 + z1) / 2, z1 - z0)]))
        windows = []
        came = CENTRE_Z
        prev_x = -1e9
        for x, zs in groups:
            z, width = min(zs, key=lambda c: abs(c[0] - came))
            start = max(x - AIM_LEAD, prev_x - 40.0)
            # Where the racer is as the way comes into view: where it came through, or already
            # turning toward this one.
            turn = math.degrees(math.atan2(z - came, max(x - start, 40.0)))
            windows.append((start, x + 10.0, turn * AIM_GAIN, width < NARROW))
            came, prev_x = z, x

        def aimed(offset, turn, narrow):
            o = list(offset if offset is not None else kit.CAMERA_OFFSET)
            back = math.hypot(o[0], o[2])
            if abs(turn) > SHARP_TURN * AIM_GAIN or narrow:
                # A sharp turn close ahead: from further back and higher it is a smaller one.
                back, o[1] = max(back, SHARP_BACK[0]), max(o[1], SHARP_BACK[1])
            yaw = math.radians(max(-MAX_CAMERA_YAW + 1, min(MAX_CAMERA_YAW - 1, kit.CAMERA_SKEW + turn)))
            return [-back * math.cos(yaw), o[1], -back * math.sin(yaw)]

        def offset_at(x):
            for a, b, turn, narrow in reversed(windows):
                if a <= x < b and (abs(turn) > 2.0 or narrow):
                    return aimed(base_at(x), turn, narrow)
            return base_at(x)

        xs = sorted(set([bx for bx, _, _ in base] + [w[0] for w in windows] + [w[1] for w in windows]))
        plan, last = [], "none"
        for x in xs:
            o = offset_at(x)
            if o != last:
                plan.append((x, top_at(x), o))
                last = o
        return plan

    def _deadly_below(self, x0, x1):
        """What lies below the course (water, lava, a sea of cloud) cannot be walked out of: a
        racer that falls in explodes as it touches it, instead of sinking until its time off
        the edge runs out."""
        y = self.look.below_y
        return obj("DeadlyBelow", position=((x0 + x1) / 2, y - 10, CENTRE_Z), scale=(x1 - x0 + 600, 20, 1600),
                   layer="Deadly", components=[{"type": "BoxCollider"}])

    def _openings_object(self):
        """The ways through whatever stands across the course (the gap beside a wall, a
        crusher's lane, a walkway onto a bridge, the next stepping plate), in course order: an
        empty marker at the middle of each, as wide (scale z) as the way. Nothing in the race
        reads them; they let the camera be checked against the route a player must find."""
        children = []
        for i, (x, z0, z1) in enumerate(self.openings()):
            tops = self.ground_at(x + 1, (z0 + z1) / 2) or [self.top]
            children.append(obj("Opening%d" % i, position=(x, max(tops), (z0 + z1) / 2), scale=(1, 1, z1 - z0)))
        return obj("Openings", children=children)


# ---- small geometry functions ----------------------------------------------------------------------

def frange(a, b, step):
    n = max(int(math.floor((b - a) / step + 1e-6)), 0)
    out = [a + i * step for i in range(n + 1)]
    if out[-1] < b - 1e-6:
        out.append(b)
    return out


def dist(m, p):
    x, z, top = m
    return math.sqrt((x - p[0]) ** 2 + (top - p[1]) ** 2 + (z - p[2]) ** 2)


def nearest(markers, p):
    best, bi = float("inf"), 0
    for i, m in enumerate(markers):
        d = dist(m, p)
        if d < best:
            best, bi = d, i
    return bi
