#pragma once
// A colour that changes over a 0..1 range (a particle's life): keys of time and colour, linear
// between keys, the end keys held outside them.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// One key of a gradient.
struct GradientKey {
    float m_time = 0.0f;  ///< 0..1
    Color m_color{1, 1, 1, 1};
    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<GradientKey>& t) {
        ENGINE_FIELD(t, m_time);
        ENGINE_FIELD(t, m_color);
    }
};

/// A gradient; with no keys it is plain white.
struct ColorGradient {
    std::vector<GradientKey> m_keys;  ///< in ascending time

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<ColorGradient>& t) { ENGINE_FIELD(t, m_keys); }
    /// The colour at t (keys need not be sorted; they are read in time order).
    Color Evaluate(float t) const;
    /// A two-key gradient from a to b.
    static ColorGradient Between(const Color& a, const Color& b);
};

}  // namespace engine
