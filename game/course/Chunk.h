#pragma once
// Marks a course segment and the point where the next one joins it. Level designers see its
// guide lines; the game itself only reads the end point.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

/// A course segment with its end point.
class Chunk : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Chunk>& t);

    /// The segment's end point (world units).
    const engine::Vector3& EndPoint() const { return m_endPoint; }

    /// The segment's end point.
    engine::Vector3 m_endPoint{0.0f};
    /// Half-length of the guide lines drawn for designers.
    engine::Vector3 m_helperLinesOffset{0.0f};
    /// Whether the guide lines are drawn.
    bool m_drawGizmos = true;

private:
    /// Removes the segment (kept for level tools; nothing in the race calls it).
    void HandleCleanChunks();
};

}  // namespace TBGameplay
