"""Level 11, Storm Cliffs: everything the wind throws at you. A steady gale over the cliff top,
gusting fans one after another, sweepers on the bridges, stumpy legs from the storm's debris,
plates and a slope under moving blocks."""
from levels import looks
from levels.course import (DEFAULT, HIGH, LOW, Course, Crates, CrusherGate, Drift, Glider, Gust, Lane, Pickup,
                           Sweeper, Wall)

NAME = "StormCliffs"


def build():
    c = Course(NAME, looks.STORMCLIFFS)
    c.start(150)
    c.field(190, [Wall(50, 70, 10), Wall(50, -30, -70), Crates(140, rows=3)])
    c.bridge(120, [Lane(0, 36)], [Sweeper(40, 30, -30, 3.2), Sweeper(85, -30, 30, 3.2)])
    c.field(230, [Drift(10, 210, 64, -64, (0.0, 10.0), sheet="gale"),
                  Pickup(30, 0, ["VERY_SHORT_LEGS"], 3.0, across=3, spread=70), Gust(120, on=2.0)],
            camera=DEFAULT)
    c.slope(100, 30, [Glider([(20, 35), (80, 35), (80, -35), (20, -35)], 7.0)])
    c.field(130, [Crates(70, rows=3), Pickup(110, 0, ["STIFF_LEGS"], 5.0, across=5, spread=100)])
    c.islands(120, [-30, 5, -20], camera=HIGH)
    c.field(220, [CrusherGate(120, lanes=[0], gap=44, frequency=0.4)],
            camera=DEFAULT)
    c.bridge(90, [Lane(-35, 34), Lane(35, 34)], camera=LOW)
    c.field(70, camera=DEFAULT)
    c.finish(170)
    return c.scene()
