#pragma once
// Base of everything in a scene that can die (game objects and components) and the weak,
// generation-checked references to them. A Ref reads as missing once its target is destroyed;
// code keeps Refs across frames, never raw pointers.
#include <cstdint>
#include <string>

namespace engine {

/// Slot index and generation of a live object; zero generation means none.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object;

namespace detail {
/// One registry slot: the object living in it and the generation handles must carry.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
/// The registry's slots as Resolve reads them (slot 0 is never used). Constant-initialised, so
/// it reads as empty before the first object is made.
struct ObjectSlotTable {
    const ObjectSlot* slots = nullptr;
    uint32_t count = 0;
};
extern ObjectSlotTable g_objectSlots;
}  // namespace detail

/// A named engine object with a registry slot.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The object's name (for game objects, the scene-object name; components read their object's).
    virtual const std::string& Name() const { return m_name; }
    /// Renames the object.
    virtual void SetName(std::string name) { m_name = std::move(name); }
    /// A number unique among live objects (slot index and generation folded).
    int64_t InstanceId() const { return (int64_t(m_handle.generation) << 32) | m_handle.index; }
    /// The registry handle of this object.
    ObjectHandle Handle() const { return m_handle; }

    /// The live object of a handle, or nullptr once destroyed.
    static Object* Resolve(ObjectHandle handle) {
        // Inline: every Ref read comes through here.
        const detail::ObjectSlotTable& table = detail::g_objectSlots;
        if (handle.generation == 0 || handle.index >= table.count)
            return nullptr;
        const detail::ObjectSlot& s = table.slots[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    /// Number of live objects (for leak checks in tests).
    static size_t LiveCount();
    /// With no object alive, hands out slots in the order of a fresh program again (generations
    /// keep counting, so a handle kept from before still reads as missing).
    static void ResetRegistry();

protected:
    std::string m_name;

private:
    ObjectHandle m_handle;
};

/// Weak reference to an object of type T: missing once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : m_handle(target ? static_cast<const Object*>(target)->Handle() : ObjectHandle{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when none was set or it has been destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(m_handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    /// True while the target lives.
    explicit operator bool() const { return Get() != nullptr; }
    /// The raw handle (for maps and serialisation).
    ObjectHandle Handle() const { return m_handle; }
    /// Clears the reference.
    void Reset() { m_handle = {}; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectHandle m_handle;
};

}  // namespace engine
