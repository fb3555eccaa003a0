"""Level 10, Crystal: the caves of moving things. Gliders circle the plazas, crystals fall from
the roof in front of the bridge, sweepers guard it, spinning crystal arms and gem crates."""
from levels import looks
from levels.course import DEFAULT, WIDE, Course, Crates, CrusherGate, Dropper, Glider, Lane, Pickup, Spinner, Sweeper

NAME = "Crystal"


def build():
    c = Course(NAME, looks.CRYSTAL)
    c.start(180)
    c.field(280, [Glider([(30, 0), (100, 55), (170, 0), (100, -55)], 5.5),
                  Glider([(30, 0), (100, -55), (170, 0), (100, 55)], 5.5, offset=2.75), Crates(230, rows=3)],
            camera=WIDE)
    c.bridge(100, [Lane(0, 56)], [Sweeper(30, 36, -36, 4.4), Sweeper(70, -36, 36, 4.4)])
    c.field(330, [Pickup(30, 0, ["MEDIUM_LEGS"], across=5, spread=100), Dropper(90, -40, frequency=0.3),
                  Dropper(90, 0, frequency=0.3, phase=120), Dropper(90, 40, frequency=0.3, phase=240),
                  CrusherGate(205, lanes=[-30, 30], frequency=0.4)], camera=DEFAULT)
    c.islands(150, [0, 35, -5])
    c.field(300, [Spinner(110, -30, length=60, speed=70), Spinner(110, 35, length=60, speed=-70), Crates(230, rows=3)],
            camera=DEFAULT)
    c.finish(200)
    return c.scene()
