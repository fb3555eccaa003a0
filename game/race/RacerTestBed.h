#pragma once
// A small scene for working on racers without the race around them: ground on the "Ground"
// layer (flat, or a course with a ramp, a raised platform and a gap to fall into), racers made
// from the racer template standing or walking along +X, and the race's side of things played by
// the bed itself (a respawn point at the start, the respawn a second after an explosion).
// Tests, the frame benchmark and screenshots all build it the same way and run it headless.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TypeRegistry.h"
#include "game/racer/RaceHost.h"

class Giraffe;

/// Racers on test ground, with the bed standing in for the race controller.
class RacerTestBed : public engine::Component, public RaceHost {
public:
    /// Seconds between an explosion and the respawn.
    static constexpr float RESPAWN_DELAY = 1.0f;
    /// The racer template the bed uses unless told otherwise.
    static constexpr const char* DEFAULT_RACER = "templates/Racer.json";

    /// How a bed is set up.
    struct Settings {
        int racers = 1;         ///< how many racers
        int bodyType = -1;      ///< body type of every racer (−1: racer i gets type i mod 6)
        bool course = false;    ///< the course (ramp, platform, gap) instead of flat ground
        bool walk = false;      ///< racers walk along +X (the race has started)
        bool pressing = false;  ///< the player holds the screen
        bool camera = false;    ///< adds a light and a camera that follows racer 0
        bool groundFromScene = false;   ///< the scene holds the ground (a course of its own)
        float groundTop = 1.0f;         ///< height of the ground's top where the racers start
        bool honourPauseZones = false;  ///< opponents wait in pause zones as in a race
        std::string racerTemplate = DEFAULT_RACER;
    };

    static void Reflect(engine::TypeBuilder<RacerTestBed>& t);
    ~RacerTestBed() override;

    /// Builds a bed into the active scene; its ground and racers appear on its first frame.
    static RacerTestBed* Build(const Settings& settings);

    void Awake();
    void Start();
    void Update();
    /// Keeps the camera (when the bed has one) on racer 0.
    void LateUpdate();
    void OnDestroy();

    /// The racers, racer 0 being the player's.
    const std::vector<engine::Ref<Giraffe>>& Racers() const { return m_racers; }
    /// Racer i, or nullptr.
    Giraffe* RacerAt(int i) const;
    /// The respawn point at the start of the ground.
    engine::Transform* StartPoint() const { return m_startPoint.Get(); }
    /// Explosions asked to respawn so far.
    int RespawnRequests() const { return m_respawnRequests; }
    /// Number of times the finisher count went up.
    int Finishers() const { return m_finishers; }

    // RaceHost
    bool IsPressingScreen() const override { return m_pressing; }
    void Respawn(Giraffe& giraffe) override;
    engine::Vector3 GetRespawnPoint(engine::Transform* respawnPoint) override;
    void IncNumberOfGiraffesFinished() override { ++m_finishers; }
    engine::Transform* RespawnPointAt(int index) override;
    /// The scene's respawn points when it has a RespawnPointsManager, else none.
    engine::Transform* NearbyRespawnPoint(const engine::Vector3& position) override;
    /// A trigger tagged "Fan" blows along its own +Z at FAN_WIND units per second.
    bool FanWindSpeed(engine::GameObject& trigger, engine::Vector3& wind) override;
    /// A trigger tagged "Finish" is a finish bubble; bursting switches it off.
    bool IsFinishBubble(engine::GameObject& trigger) override;
    void BurstBubble(engine::GameObject& trigger, Giraffe& giraffe) override;

    /// Wind of a bed's fan trigger.
    static constexpr float FAN_WIND = 10.0f;

    // Designer fields (a bed in a scene file).
    int m_racerCount = 1;
    int m_bodyType = -1;
    bool m_course = false;
    bool m_walk = false;
    bool m_pressing = false;
    bool m_camera = false;
    /// The scene holds the ground; the bed only adds the start point, racers and camera.
    bool m_groundFromScene = false;
    /// Height of the ground's top at the start (world units).
    float m_groundTop = 1.0f;
    /// Opponents (every racer but 0) stop while their AI controller is held by a pause zone.
    bool m_honourPauseZones = false;
    std::shared_ptr<engine::Template> m_racerTemplate;
    /// Where the camera sits relative to racer 0 (world units).
    engine::Vector3 m_cameraOffset{22.0f, 8.0f, -34.0f};

private:
    engine::Sequence RespawnAfterDelay(engine::Ref<Giraffe> giraffe);
    void BuildGround();
    void AddGroundPiece(const char* name, const engine::Vector3& centre,
                        const engine::Vector3& size, float tiltDegrees = 0.0f);
    void SpawnRacers();
    void AddCamera();
    /// True while the racer's AI controller is held by a pause zone.
    static bool IsHeld(const Giraffe& giraffe);

    std::vector<engine::Ref<Giraffe>> m_racers;
    engine::Ref<engine::Transform> m_startPoint;
    engine::Ref<engine::Transform> m_cameraTransform;
    int m_respawnRequests = 0;
    int m_finishers = 0;
    int m_frames = 0;
};
