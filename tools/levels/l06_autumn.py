"""Level 6, Autumn: woodland paths under falling leaves. The course narrows between the hedges,
logs swing across the path, pumpkins to smash, a sweeper on the bridge, logs rolling over the
ridge and stilt-long legs for the last stretch."""
from levels import looks
from levels.course import DEFAULT, LOW, Course, Crates, Lane, Pickup, Roller, Sweeper, SwingWeight, Wall

NAME = "Autumn"


def build():
    c = Course(NAME, looks.AUTUMN)
    c.start(180)
    c.field(220, [Wall(50, 70, 20), Wall(110, -20, -70), Crates(170, rows=3)])
    c.field(230, [SwingWeight(40, 0, frequency=0.32, role="roller", shape="Cylinder", size=14.0),
                  SwingWeight(120, 0, frequency=0.32, phase=90, role="roller", shape="Cylinder", size=14.0)],
            width=100, camera=LOW)
    c.bridge(90, [Lane(0, 60)], [Sweeper(45, 42, -42, 3.6)])
    c.field(160, [Crates(90, rows=3)], camera=DEFAULT)
    c.slope(90, 30)
    c.field(220, [Roller(30, period=4.0, count=2, radius=6.0, shape="Cylinder", length=24.0),
                  Wall(90, 70, -10), Wall(140, 10, -70),
                  Pickup(180, 0, ["VERY_LONG_LEGS"], 5.0, across=5, spread=80)])
    c.finish(200)
    return c.scene()
