#pragma once
// The desktop stand-in for the Android runtime: it has no classes, records what it is asked and
// answers as a device without the class would.
#include <set>

#include "game/services/platform/AndroidBridge.h"

namespace TBCore {

/// Records bridge requests; every lookup finds nothing.
class AndroidBridgeDesktop final : public AndroidBridge {
public:
    /// One request made of the bridge.
    struct Call {
        std::string operation;  ///< "FindClass", "GetStaticIntField", ... as the interface names it
        std::string target;     ///< class name, or "null" for an empty object
        std::string member;     ///< field or method name (empty for FindClass)
        std::vector<int32_t> args;
    };

    /// No class exists here: returns empty (the first miss of each class is logged as info).
    AndroidObject FindClass(const std::string& className) override;
    /// 0, recorded.
    int32_t GetStaticIntField(AndroidObject cls, const std::string& field) override;
    /// Empty, recorded.
    AndroidObject GetStaticObjectField(AndroidObject cls, const std::string& field) override;
    /// Empty, recorded.
    AndroidObject GetObjectField(AndroidObject object, const std::string& field) override;
    /// False, recorded.
    bool CallBoolMethod(AndroidObject object, const std::string& method,
                        const std::vector<int32_t>& args) override;

    /// Every request so far, in order.
    const std::vector<Call>& Calls() const { return m_calls; }
    /// Number of requests of an operation on a member (any member when member is empty).
    int Count(const std::string& operation, const std::string& member = "") const;
    /// Forgets the recorded requests.
    void ClearCalls() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
    std::set<std::string> m_reportedMissing;
};

}  // namespace TBCore
