#include "engine/scene/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace detail {
constinit ObjectSlotTable g_objectSlots;
}  // namespace detail
namespace {
using Slot = detail::ObjectSlot;
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is "none"
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
Registry& R() {
    static Registry* registry = new Registry();  // never destroyed: objects may outlive statics
    return *registry;
}
}  // namespace

Object::Object() {
    Registry& r = R();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back({});
        detail::g_objectSlots = {r.slots.data(), uint32_t(r.slots.size())};
    }
    Slot& s = r.slots[index];
    s.generation += 1;
    if (s.generation == 0)
        s.generation = 1;
    s.object = this;
    m_handle = {index, s.generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = R();
    Slot& s = r.slots[m_handle.index];
    assert(s.object == this && "object registry slot corrupted");
    s.object = nullptr;
    r.freeList.push_back(m_handle.index);
    --r.live;
}

size_t Object::LiveCount() {
    return R().live;
}

void Object::ResetRegistry() {
    Registry& r = R();
    if (r.live != 0)
        return;  // objects outside every scene still hold their slots
    r.freeList.clear();
    for (uint32_t i = uint32_t(r.slots.size()) - 1; i >= 1; --i)
        r.freeList.push_back(i);
}

}  // namespace engine
