/*
 * Exposes a chunk's settings to scene data and lets the chunk remove itself: HandleCleanChunks
 * destroys the whole game object, not just this component.
 */
#include "game/course/Chunk.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace TBGameplay {

void Chunk::Reflect(engine::TypeBuilder<Chunk>& t) {
    ENGINE_FIELD(t, m_endPoint);
    ENGINE_FIELD(t, m_helperLinesOffset);
    ENGINE_FIELD(t, m_drawGizmos);
}

void Chunk::HandleCleanChunks() {
    engine::Engine::Destroy(GetGameObject());
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::Chunk, Chunk);
