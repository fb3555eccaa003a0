#pragma once
// An animation clip: designer curves bound by relative path and property, and named events at
// set times. Clips are JSON data files:
//
//   {"name": "Countdown",              optional; the file name without extension by default
//    "length": 3.0,                    seconds; by default the latest key or event time
//    "wrapMode": "Once",               "Once" (hold the end), "Loop" or "PingPong"
//    "curves": [
//      {"path": "", "property": "localPosition.y", "curve": [[0, 0, 0, 0], [1, 2, 0, 0]]},
//      {"path": "Arm/Hand", "property": "localRotation.z", "curve": [[0, 0], [1, 90]]},
//      {"path": "Badge", "property": "active", "curve": [[0, 0, "inf", "inf"], [0.5, 1]]},
//      {"path": "", "component": "CameraController", "property": "m_animatorOffset.y", "curve": …},
//      {"path": "Label", "component": "Text", "property": "m_color.a", "curve": …}],
//    "events": [{"time": 1.0, "function": "CountDown"},
//               {"time": 3.0, "function": "StartCarDriving", "int": 1}]}
//
// Transform properties: localPosition.x|y|z, localRotation.x|y|z (Euler degrees, applied z, x,
// then y), localScale.x|y|z; "active" switches the object on while the curve is above 0.5.
// A component property is a reflected field: "m_field" for a number or flag, "m_field.x|y|z|w"
// for a vector, "m_field.r|g|b|a" for a colour. An event calls the named method on every
// component of the animated object, with an optional "int", "float", "bool" or "string" argument.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Result.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// How a clip's time runs past its end.
enum class WrapMode { Once, Loop, PingPong };

/// What one curve of a clip drives.
enum class CurveTarget { LocalPosition, LocalRotation, LocalScale, Active, ComponentField };

/// One animated value of a clip.
struct ClipCurve {
    std::string path;      ///< relative path of names from the animated object ("" = itself)
    std::string property;  ///< as written in the file, for messages
    CurveTarget target = CurveTarget::LocalPosition;
    int axis = 0;  ///< component of a vector, Euler angle or colour (0 for plain values)
    const TypeInfo* componentType = nullptr;  ///< ComponentField only
    const FieldInfo* field = nullptr;         ///< ComponentField only
    AnimationCurve curve;                     ///< value over clip time in seconds
};

/// A named method called when playback passes a time of the clip.
struct ClipEvent {
    float time = 0.0f;     ///< seconds into the clip
    std::string function;  ///< method name, as registered with TypeBuilder::Method
    MethodArg argument;    ///< passed to the method (none by default)
};

/// Curves and events over a length of time, shared by every animator that plays them.
class AnimationClip {
public:
    /// Loads (or finds in the cache) the clip file at an asset path; a failure says what is broken.
    static Result<std::shared_ptr<AnimationClip>> LoadAsset(const std::string& path);
    /// A clip from a document in memory; name stands for the file in messages.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& document,
                                                   const std::string& name, std::string& error);

    /// The asset path it was loaded from (the name given to FromJson otherwise).
    const std::string& AssetPath() const { return m_path; }
    /// The clip's name.
    const std::string& Name() const { return m_name; }
    /// Duration of one pass in seconds (0 for a clip that only poses and fires events at once).
    float Length() const { return m_length; }
    /// How time past the end is read.
    WrapMode GetWrapMode() const { return m_wrapMode; }
    /// True when the clip repeats (Loop or PingPong).
    bool IsLooping() const { return m_wrapMode != WrapMode::Once; }
    /// The curves in file order.
    const std::vector<ClipCurve>& Curves() const { return m_curves; }
    /// The events in time order (file order among equal times).
    const std::vector<ClipEvent>& Events() const { return m_events; }

private:
    bool Parse(const nlohmann::json& document, std::string& error);
    bool ParseCurve(const nlohmann::json& j, ClipCurve& out, std::string& error);
    bool ParseEvent(const nlohmann::json& j, ClipEvent& out, std::string& error);

    std::string m_path;
    std::string m_name;
    float m_length = 0.0f;
    WrapMode m_wrapMode = WrapMode::Once;
    std::vector<ClipCurve> m_curves;
    std::vector<ClipEvent> m_events;
};

}  // namespace engine
