"""The race's feedback object for the race scene: its music, sound and haptics component and the
particle emitters of its flourishes (explosion flash and puff, dust under long legs)."""
from levels.kit import obj, vec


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
