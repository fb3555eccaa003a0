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
        effect("ExplosionPuff", "puff", m_startLifetime=[0.5, 1.0], m_startSpeed=[30, 90],
               m_startSize=[8, 14], m_startRotation=[0, 360],
               m_startColors=[[1, 0.55, 0.1, 1], [1, 0.8, 0.25, 1], [0.3, 0.28, 0.27, 1], [0.55, 0.53, 0.5, 1]],
               m_gravityModifier=-0.6, m_drag=3.0, m_shape="Sphere", m_shapeRadius=6,
               m_sizeOverLifetime=[[0, 0.7, 0, 0], [1, 1.5, 0, 0]],
               m_colorOverLifetime=fade((0, (1, 1, 1, 1)), (0.5, (0.8, 0.8, 0.8, 0.75)), (1, (0.6, 0.6, 0.6, 0)))),
        effect("FootDust", "dust", m_startLifetime=[0.5, 0.9], m_startSpeed=[8, 22], m_startSize=[6, 10],
               m_startColor=[0.86, 0.76, 0.56, 0.75], m_gravityModifier=-0.25, m_drag=3.0,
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


def feedback_test_bed():
    """One racer walking over a row of very-long-legs pickups, with the race's feedback: the
    footsteps and dust of long legs to look at and listen to (--scene FeedbackTestBed)."""
    import course_pieces as cp
    t = cp.BED_TOP
    pickups = [cp.pickup("LongLegs%d" % i, 30, z, t, [cp.VERY_LONG_LEGS], duration=60.0)
               for i, z in enumerate(range(-24, 25, 8))]
    points = [cp._respawn("rp0", 0, 60)]
    return {"objects": [
        obj("Environment", components=[
            {"type": "EnvironmentSettings", "m_skyTop": "#5caaf0", "m_skyHorizon": "#ceeafa",
             "m_skyGround": "#aac8be", "m_fog": True, "m_fogColor": "#ceeafa", "m_fogStart": 250,
             "m_fogEnd": 1400, "m_ambientIntensity": 1.0}]),
        obj("Course", children=[cp._ground("Ground", -80, 900, -60, 60)] + pickups),
        obj("RespawnPoints", components=[{"type": "RespawnPointsManager", "m_respawnPoints": ["@rp0"]}],
            children=points),
        obj("PowerUpManager", components=[{"type": "PowerUpManager"}]),
        obj("FeedbackTestBed", components=[
            {"type": "RacerTestBed", "m_racerTemplate": "templates/Racer.json", "m_racerCount": 1,
             "m_walk": True, "m_camera": True, "m_groundFromScene": True, "m_groundTop": t,
             "m_cameraOffset": [-170, 120, -190]}]),
        race_feedback()]}
