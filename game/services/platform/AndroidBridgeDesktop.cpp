/*
 * Answers Android bridge requests where no Android runtime exists: each request is appended to one
 * call log, then answered with an empty object, 0 or false, and Count searches that log
 * afterwards.
 */
#include "game/services/platform/AndroidBridgeDesktop.h"

#include "engine/core/Log.h"

namespace TBCore {
namespace {
// The desktop hands out no objects, so every target it is asked about is empty.
const char* const NO_OBJECT = "null";
}  // namespace

AndroidObject AndroidBridgeDesktop::FindClass(const std::string& className) {
    m_calls.push_back({"FindClass", className, "", {}});
    // insert reports true only for a name not seen before, so a class asked for repeatedly fills
    // the call log but reaches the info log once; ClearCalls leaves this set alone.
    if (m_reportedMissing.insert(className).second)
        engine::Log::Info("no Android runtime on this platform; class not found", className);
    return {};
}

int32_t AndroidBridgeDesktop::GetStaticIntField(AndroidObject, const std::string& field) {
    m_calls.push_back({"GetStaticIntField", NO_OBJECT, field, {}});
    return 0;
}

AndroidObject AndroidBridgeDesktop::GetStaticObjectField(AndroidObject, const std::string& field) {
    m_calls.push_back({"GetStaticObjectField", NO_OBJECT, field, {}});
    return {};
}

AndroidObject AndroidBridgeDesktop::GetObjectField(AndroidObject, const std::string& field) {
    m_calls.push_back({"GetObjectField", NO_OBJECT, field, {}});
    return {};
}

bool AndroidBridgeDesktop::CallBoolMethod(AndroidObject, const std::string& method,
                                          const std::vector<int32_t>& args) {
    m_calls.push_back({"CallBoolMethod", NO_OBJECT, method, args});
    return false;
}

int AndroidBridgeDesktop::Count(const std::string& operation, const std::string& member) const {
    int n = 0;
    // A class name is stored as target, not member, so FindClass requests are counted with member
    // left empty.
    for (const Call& c : m_calls)
        n += c.operation == operation && (member.empty() || c.member == member);
    return n;
}

}  // namespace TBCore
