#pragma once
// The project's table of up to 32 named layers and masks built from names.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Named layers. The engine names its own (0 to 5: "Default", "TransparentFX", "Ignore Raycast",
/// "Water", "UI"); a game names the rest at start-up with SetName.
class Layers {
public:
    static constexpr int COUNT = 32;
    /// Index of the named layer, or −1.
    static int NameToLayer(std::string_view name);
    /// Name of layer i ("" when unnamed).
    static const std::string& LayerToName(int layer);
    /// Names layer i (content set-up).
    static void SetName(int layer, std::string name);
};

/// A bit set of layers.
struct LayerMask {
    uint32_t value = 0;
    /// The mask of the named layers (unknown names are ignored).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Every layer.
    static constexpr uint32_t ALL = 0xFFFFFFFFu;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

}  // namespace engine
