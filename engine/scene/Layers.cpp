/*
 * Keeps one table of 32 layer names, made on first use, which the lookups, the renaming and the
 * name-to-mask conversion share.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::COUNT>& Names() {
    // Slots left empty here (3 and 6 to 31) count as unnamed.
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Empty slots are skipped, so looking up "" gives -1; of duplicate names the lowest index
    // wins.
    for (int i = 0; i < COUNT; ++i)
        if (!Names()[size_t(i)].empty() && Names()[size_t(i)] == name)
            return i;
    return -1;
}
const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < COUNT ? Names()[size_t(layer)] : none;
}
void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < COUNT)
        Names()[size_t(layer)] = std::move(name);
}
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int l = Layers::NameToLayer(n);
        // With the built-in names, {"Water", "UI"} sets bits 4 and 5, giving 0x30.
        if (l >= 0)
            mask |= 1u << l;
    }
    return mask;
}

}  // namespace engine
