#include "game/course/Chunk.h"

#include "engine/core/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace TBGameplay {

void Chunk::Reflect(engine::TypeBuilder<Chunk>& t) {
    t.Field("m_endPoint", &Chunk::m_endPoint);
    t.Field("m_helperLinesOffset", &Chunk::m_helperLinesOffset);
    t.Field("m_drawGizmos", &Chunk::m_drawGizmos);
}

void Chunk::HandleCleanChunks() {
    engine::Engine::Destroy(GetGameObject());
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::Chunk, Chunk);
