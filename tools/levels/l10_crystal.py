"""Level 10, Crystal: the caves of moving things. Gliders circle the plazas, sweepers guard the
bridges."""
from levels import looks
from levels.course import DEFAULT, WIDE, Course, Glider, Lane, Sweeper

NAME = "Crystal"


def build():
    c = Course(NAME, looks.CRYSTAL)
    c.start(180)
    c.field(280, [Glider([(30, 0), (100, 55), (170, 0), (100, -55)], 5.5),
                  Glider([(30, 0), (100, -55), (170, 0), (100, 55)], 5.5, offset=2.75)], camera=WIDE)
    c.bridge(100, [Lane(40, 40), Lane(-40, 40)],
             [Sweeper(50, 70, 10, 2.6), Sweeper(50, -70, -10, 2.6, offset=1.3)])
    c.field(140, camera=DEFAULT)
    c.islands(150, [0, 35, -5])
    c.field(300, [Glider([(110, 50), (210, -50), (210, 50), (110, -50)], 6.0)], camera=DEFAULT)
    c.finish(200)
    return c.scene()
