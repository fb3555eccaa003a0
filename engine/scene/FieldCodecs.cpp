// The one compilation of the common field types' codecs (see ENGINE_COMMON_FIELD_TYPES).
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

#define ENGINE_INSTANTIATE_CODEC(F) \
    template struct Codec<F>;       \
    template struct CodecHolder<F>;
ENGINE_COMMON_FIELD_TYPES(ENGINE_INSTANTIATE_CODEC)
#undef ENGINE_INSTANTIATE_CODEC

}  // namespace engine
