#pragma once
// Our bridge to the Android runtime: find a class, read static and object fields, call a method.
// On a phone build it is backed by JNI; on the desktop by AndroidBridgeDesktop, which records
// every request and answers as a device that lacks the class would (no class, zero fields, no
// objects, false results), so callers run their real paths everywhere.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TBCore {

/// A class or object of the Android runtime; empty when there is none.
struct AndroidObject {
    uint64_t id = 0;
    /// True when it refers to something.
    explicit operator bool() const { return id != 0; }
};

/// The runtime bridge interface and the process's current bridge.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    /// The class of that fully qualified name, or empty.
    virtual AndroidObject FindClass(const std::string& className) = 0;
    /// A static int field of a class (0 when missing).
    virtual int32_t GetStaticIntField(AndroidObject cls, const std::string& field) = 0;
    /// A static object field of a class (empty when missing).
    virtual AndroidObject GetStaticObjectField(AndroidObject cls, const std::string& field) = 0;
    /// An object field of an object (empty when missing).
    virtual AndroidObject GetObjectField(AndroidObject object, const std::string& field) = 0;
    /// Calls a boolean method with int arguments (false when it cannot be called).
    virtual bool CallBoolMethod(AndroidObject object, const std::string& method,
                                const std::vector<int32_t>& args) = 0;

    /// The bridge in use (the desktop one unless another was set).
    static AndroidBridge& Current();
    /// Replaces the bridge in use; nullptr restores a fresh desktop bridge.
    static void SetCurrent(std::unique_ptr<AndroidBridge> bridge);
};

}  // namespace TBCore
