#pragma once
// The racer: the player's animal and every computer opponent. Its body is carried by
// procedurally animated legs: on a fixed clock the next foot in turn is aimed where the body
// will be half a gait cycle later, found on the ground by a ray cast and stepped there; each
// leg bends through its IK solver; the body height is servoed to the lowest ground under the
// feet plus the length of straight legs; the body rolls in time with the steps.
//
// Sources by concern:
//   Giraffe.cpp        set-up, the frame and physics-step order, the gait (foot clock, foot
//                      placement, body height, sway)
//   GiraffeMotion.cpp  velocity, steering, wind, gravity and forces, stagger, contacts, finish
//   GiraffeBody.cpp    body type, colours, the ragdoll body, explosion and respawn
//   GiraffeGrowth.cpp  growth levels, leg-length power-ups, scale and neck
//
// Velocity forms: the control form (m_targetUnitVelocity, m_currentVelocity) has x = sideways
// speed (world Z) and y = forward speed (world X); the world form m_giraffeVelocity has x =
// world X and y = world Z. The heading m_bodyEulers.y turns world +X into (cos, 0, −sin).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/AGInterpolator.h"
#include "game/racer/ExplosionCause.h"
#include "game/racer/PowerUpType.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Material;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace engine

class Leg;
class LegSystem;
class Ragdoll;

/// A racer walking on procedurally animated legs.
class Giraffe : public engine::Component {
public:
    /// Racer state.
    enum class PlayState { PLAYING = 0, RESPAWNING = 1, POST_RACE = 2 };

    static constexpr float SCALE_ACCELERATION = 1.0f;          ///< body scale units per second²
    static constexpr float NECK_LENGTH_ACCELERATION = 100.0f;  ///< neck length units per second²
    static constexpr float GLOBAL_GRAVITY = -139.81f;   ///< on the ground, units per second²
    static constexpr float FALLING_GRAVITY = -419.43f;  ///< off the edge, units per second²
    static constexpr float MAX_OFF_EDGE_TIME_BEFORE_EXPLODE = 3.0f;  ///< seconds
    static constexpr float STAMPING_TIME = 0.5f;                     ///< seconds of high steps
    /// A step ending below this height means the racer fell off the course.
    static constexpr float FELL_OFF_HEIGHT = -10.0f;
    /// Seconds a fallen-off body lies on the course before a new one grows.
    static constexpr float RAGDOLL_REGROW_TIME = 3.0f;
    /// Below this step rate (steps per second) the racers step faster while the screen is free.
    static constexpr float MIN_IDLE_STEP_FREQUENCY = 10.0f;

    static void Reflect(engine::TypeBuilder<Giraffe>& t);
    Giraffe();
    ~Giraffe() override;

    // ---- set-up (the race controller, right after instantiating the racer) --------------------
    /// Marks the player's racer.
    void SetIsPlayer(bool isPlayer) { m_isPlayer = isPlayer; }
    /// True for the player's racer.
    bool IsPlayer() const { return m_isPlayer; }
    /// 0 for the player, 1 and up for opponents; picks the body colour.
    int PlayerNumber() const { return m_playerNumber; }
    void SetPlayerNumber(int n) { m_playerNumber = n; }
    /// The body takes the material for the player number, or the chosen hat's when one is set.
    void SetColour();
    /// The player's chosen hat: worn from now on, over every new body after a respawn (nullptr:
    /// the player number's colour). Looks only: nothing of the race depends on it.
    void SetHatMaterial(std::shared_ptr<engine::Material> material);
    /// Chooses body type n (wrapping), its leg configuration and leg material.
    void SetBodyType(int n);
    /// Shows a body type chosen after the racer started (the start screen's wardrobe): a
    /// fresh body of that type on its legs, in the start screen's idle pose.
    void ShowNewBody();

    // ---- gait --------------------------------------------------------------------------------
    /// Activates one leg system and fills m_legs from it.
    void InitLegConfiguration(int legConfiguration);
    /// Gives every leg its racer and records the feet's rest offsets.
    void InitLegs();
    /// Records each foot's rest offset in the racer's own unrotated frame.
    void GetRelativeFeetPositions();
    /// Scales the mass of every active rigid body of the racer by m_massMultiplier.
    void MultiplyMasses();
    /// Advances the foot clock and starts the steps that fall due.
    void RefreshFeet2();
    /// The ground point under a foot's rest offset from bodyPosition (its height if none).
    engine::Vector3 PositionOfFoot(int footNumber, const engine::Vector3& bodyPosition);
    /// Starts one foot's step towards its ground point for a body position.
    void MoveFoot(int footNumber, const engine::Vector3& position);
    /// Steps the next foot in turn.
    void MoveNextFoot(const engine::Vector3& position);
    /// Places one foot on its ground point at once.
    void ResetFoot(int footNumber, const engine::Vector3& position);
    /// Places every foot at once.
    void ResetFeet(const engine::Vector3& position);
    /// pos with the body height servoed towards the ground; sets m_offEdge and m_lyingOnBelly.
    engine::Vector3 AdjustHeight(const engine::Vector3& pos);
    /// upper + lower + extra leg length.
    float HeightOfBodyOnStraightLegs() const;
    /// Height of the ground under a foot (0 when there is none).
    float HeightOfGroundBelowFoot(int footNum, const engine::Vector3& pos);
    /// Sway, body rotation and step frequency.
    void DoBodyMotion();
    /// Counts the stamping time down.
    void UpdateStamping();
    /// Steps per second for a planar speed.
    float StepFrequency(float speed) const;
    /// Sway amplitude (degrees) for a planar speed.
    float SwayMagnitude(float speed) const;
    /// A leg reports the end of a step; a foot that ended below the course (aimed and actual
    /// position both below FELL_OFF_HEIGHT) explodes the racer.
    void StepCompleted(const engine::Vector3& intendedFootPosition, float stepDistance,
                       const engine::Vector3& actualFootPosition);
    /// upper + lower leg length.
    float LegLength() const { return m_upperLegLength + m_lowerLegLength; }
    /// World position of the head (the neck root's first child; the racer's when none).
    engine::Vector3 HeadPos() const;
    /// The head controller registers the neck root.
    void RegisterNeckRoot(engine::Transform* neck);

    // ---- motion and steering -----------------------------------------------------------------
    /// Sets the control-form target direction (length up to 1).
    void SetTargetVelocity(const engine::Vector3& unitVelocity);
    /// One frame of acceleration toward the target velocity.
    void AccelerateTowardsTargetVelocity();
    /// Writes a control-form velocity into the display copies and the world form.
    void SetVelocity(const engine::Vector3& velocity);
    /// Adds acc × frame time to the current velocity, without limit.
    void RawAccelerate(const engine::Vector3& acc);
    /// Control-form unit direction toward the burst bubble.
    engine::Vector3 SteerTowardsBubble() const;
    /// Turns the heading toward the direction of motion (every physics step).
    void RotateTowardsDirectionofMotion();
    /// The current gusting wind (advances the gust clock; every physics step).
    engine::Vector3 GetWindVelocity();
    /// The heading, degrees.
    float Direction() const { return m_bodyEulers.y; }
    /// The world-form planar velocity.
    engine::Vector3 Velocity() const { return m_giraffeVelocity; }
    /// The stagger: pushes in turning directions, then explodes (a sequence to start).
    engine::Sequence Stagger(float duration);
    /// Starts a stagger on the racer itself.
    void DoStagger(float duration);
    /// True while a stagger runs.
    bool IsStaggering() const { return m_isStaggering; }
    /// True while PLAYING.
    bool IsRacing() const { return m_playState == PlayState::PLAYING; }
    /// The racer has reached a finish bubble.
    void FinishedRace();

    // ---- body, explosion and respawn ---------------------------------------------------------
    /// Replaces the body with a new copy of the prototype.
    void SpawnNewRagdoll();
    /// Hands the body to its animation state animationName.
    void PlayRagdollAnimation(const std::string& animationName);
    /// Hands the body back to physics (the race controller calls it when the race starts).
    void StopRagdollAnimation();
    /// Regrows a fallen-off body after RAGDOLL_REGROW_TIME (every frame).
    void CheckIfRagdollHasFallenOff();
    /// Remembers the respawn point whose zone the racer is in (every frame).
    void UpdateRespawnPoint();
    /// Flings the limbs, switches the racer off and asks for its respawn.
    void Explode() { Explode(ExplosionCause::OTHER); }
    /// The same, remembering why (the race report counts the causes).
    void Explode(ExplosionCause cause);
    /// Why the racer exploded last.
    ExplosionCause LastExplosionCause() const { return m_lastExplosionCause; }
    /// Pickups this racer's feet have taken since it was made.
    int PickupsTaken() const { return m_pickupsTaken; }
    /// A foot of this racer took a pickup.
    void CountPickup() { ++m_pickupsTaken; }
    /// Bodies this racer lost without exploding (knocked off its hip) since it was made.
    int BodiesLost() const { return m_bodiesLost; }
    /// Launches one limb copy.
    void DetachLimbForExplosion(engine::Rigidbody* rb);
    /// Brings the racer back at respawnPoint (nullptr: the last respawn point passed).
    void Respawn(engine::Transform* respawnPoint);

    // ---- growth and power-ups ----------------------------------------------------------------
    /// Applies one pickup effect.
    void ApplyPowerUp(PowerUpType powerUpType);
    /// Power-ups revert after t seconds.
    void StartRevertToNormalTimer(float t) { m_powerupRevertTimer = t; }
    /// Counts the revert timer down (every frame).
    void UpdatePowerUps();
    /// A foot of this racer hit a breakable; destructibleDestroyed when it burst.
    void HasHitDestructible(bool destructibleDestroyed);
    /// One growth level up, if not at the last.
    void LevelUp();
    /// Leg lengths from the growth table.
    void SetLegLengthForLevel(int levelNum);
    /// Retargets the body scale and step duration to the current leg length.
    void AdjustScaleToLegLength();
    /// Sets every leg's step-duration multiplier for a leg length.
    void SetStepDurationFromLegLength(float legLength);
    /// Scale, leg thickness and spread, and neck (every frame).
    void UpdateScale();
    /// Flattens every leg's local z scale to 0.07 (the level-up screen's display racer).
    void SetZScaleOfAllLegs();

    /// Sets the layer collisions racers rely on: feet pass through the ground they stand on
    /// (the body height is servoed, not pushed up), and bodies and limbs pass through racers'
    /// bumpers and feet. Idempotent; every racer runs it when created.
    static void SetUpLayerCollisions();

    // ---- lifecycle ---------------------------------------------------------------------------
    void Awake();
    void Start();
    void Update();
    void FixedUpdate();
    void OnCollisionEnter(const engine::Collision& collision);
    void OnCollisionExit(const engine::Collision& collision);
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);
    void OnDestroy();

    // ---- read access for the race, the camera, the AI and tests ------------------------------
    PlayState GetPlayState() const { return m_playState; }
    Ragdoll* GetRagdoll() const;
    LegSystem* GetLegSystem() const;
    const std::vector<engine::Ref<Leg>>& Legs() const { return m_legs; }
    engine::Rigidbody* GetRigidbody() const;
    engine::Transform* NeckRoot() const;
    engine::Transform* LastRespawnPoint() const;
    int LegConfiguration() const { return m_legConfiguration; }

    // ---- fields (designer fields first; the other racer code reads and writes them) ---------
    std::vector<engine::Ref<Leg>> m_legs;
    float m_forwardSpeed = 0.0f;
    float m_sidewaysSpeed = 0.0f;
    float m_stepFrequency = 10.0f;
    float m_upperLegLength = 14.0f;
    float m_lowerLegLength = 14.0f;
    float m_extraLegLength = 0.0f;
    engine::AnimationCurve m_frequenceCurve;
    float m_acceleration = 1.0f;
    float m_maxSpeed = 1.0f;
    engine::AnimationCurve m_swayMagnitude;
    float m_swayPhase = 0.0f;
    float m_scale = 1.0f;
    float m_legSpread = 1.0f;
    float m_neckLength = 1.0f;
    engine::Ref<engine::Transform> m_body;
    std::vector<engine::Ref<LegSystem>> m_legSystems;
    engine::Ref<LegSystem> m_legSystem;
    bool m_isPlayer = false;
    engine::Ref<Ragdoll> m_ragDoll;
    engine::Ref<Ragdoll> m_prototypeRagDoll;
    std::vector<engine::Ref<engine::GameObject>> m_bodyTypes;
    std::vector<std::shared_ptr<engine::Material>> m_legMaterials;
    std::vector<int> m_legConfigurations;
    /// The racer's AI controller; its ForcePathRecalculation is called by name on respawn.
    engine::Ref<engine::Component> m_aiController;
    std::vector<engine::Ref<engine::Collider>> m_collidersForRagdollMode;
    float m_massMultiplier = 1.0f;
    int m_playerNumber = 0;
    int m_nextFootToMove = 0;
    std::vector<engine::Vector3> m_relativeFeetPosition;
    engine::Ref<engine::Rigidbody> m_rigidBody;
    engine::Vector3 m_bodyEulers{-90.0f, 0.0f, 0.0f};
    bool m_stamping = false;
    float m_xp = 0.0f;
    int m_xpLevel = 0;
    engine::Vector3 m_initialBodyScale{1.0f};
    float m_powerupRevertTimer = 0.0f;
    engine::Vector3 m_giraffeVelocity{0.0f};
    AGInterpolator m_scaleInterpolator;
    bool m_isStaggering = false;
    AGInterpolator m_neckLengthInterpolator;
    /// The respawn point passed last (its transform).
    engine::Ref<engine::Transform> m_lastRespawnPoint;
    /// The finish bubble this racer burst (its transform).
    engine::Ref<engine::Transform> m_burstBubble;
    engine::Ref<engine::Transform> m_neckRoot;
    engine::Ref<engine::Animator> m_ragdollAnimator;
    int m_legConfiguration = 0;
    float m_ragdollFallenOffTimer = 0.0f;
    bool m_inContactWithMovingObstacle = false;
    PlayState m_playState = PlayState::PLAYING;
    float m_offEdgeTimer = 0.0f;
    float m_feetTimer = 0.0f;
    float m_cumulativeTimer = 0.0f;
    engine::Vector3 m_lastPos{0.0f};
    bool m_offEdge = false;
    bool m_lyingOnBelly = false;
    engine::Vector3 m_targetUnitVelocity{0.0f};
    engine::Vector3 m_currentVelocity{0.0f};
    float m_stampingTimer = 0.0f;
    std::vector<float> m_legLength{12, 28, 36, 50, 64, 82, 112, 150};
    float m_windTimer = 0.0f;
    engine::Vector3 m_windSpeed{0.0f};
    ExplosionCause m_lastExplosionCause = ExplosionCause::OTHER;
    /// Standing height minus body height found by the last AdjustHeight (0 off the ground).
    float m_heightGap = 0.0f;
    int m_pickupsTaken = 0;
    int m_bodiesLost = 0;
    std::shared_ptr<engine::Material> m_hatMaterial;  ///< the chosen hat; null: player colour

private:
    bool m_prototypeParked = false;
    /// Switches the body prototype off and takes it out of the racer's hierarchy (once).
    void ParkPrototype();
    /// A copy of the prototype holding only the shown body type, under parent.
    Ragdoll* InstantiateShownBody(engine::Transform* parent);
    /// Rest offset of a foot turned to the heading and scaled by body scale and leg spread.
    engine::Vector3 FootOffset(int foot) const;
    /// Ray cast down against "Ground" from origin; writes the hit height.
    static bool GroundBelow(const engine::Vector3& origin, float& height);
    /// The velocity copies of a control-form velocity.
    void WriteVelocityCopies(const engine::Vector3& v);
    /// The forces of one physics step (after the off-edge check).
    void ApplyStepForces(const engine::Vector3& p, float h, const engine::Vector3& wind, float dt);
};
