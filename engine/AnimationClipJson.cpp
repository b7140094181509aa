/*
 * Turns JSON text into an AnimationClip, checking each field it reads as it goes.
 * ReadAnimationClipJson parses the text and hands the root object to Read, which builds the clip
 * through small helpers that each check one kind of value. A helper that meets a bad value throws
 * Failure with a message naming the place, and ReadAnimationClipJson turns that into the returned
 * error. Optional fields that are absent keep their defaults, while a field that is present with
 * the wrong type refuses the whole clip.
 */
#include "engine/AnimationClipJson.h"

#include "engine/JsonFields.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// The deepest the format nests: the clip, its curve list, a curve, its key list, a key.
constexpr int kMaxDepth = 5;

// Carries the reason for a refusal from any depth of the reading up to ReadAnimationClipJson,
// which catches it.
struct Failure
{
    std::string Why;
};

// A number that fits a float and is finite.
float Number(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_number())
        throw Failure{where + " is not a number"};
    const double wide = value.get<double>();
    // Checked while still a double, because casting a value beyond float's range is undefined;
    // 1e39 is refused here.
    if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max())
        throw Failure{where + " is not a finite number"};
    return static_cast<float>(wide);
}

// Empty only when the field is absent. A field that is present but null still reaches Number and
// is refused.
std::optional<float> OptionalNumber(const nlohmann::json& object, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end())
        return std::nullopt;
    return Number(*found, std::string("\"") + name + "\"");
}

// An absent field and an empty text both come back empty. The caller's prefix must bring its own
// trailing space, as in "curve 0 ".
std::string OptionalText(const nlohmann::json& object, const char* name, const std::string& where)
{
    const auto found = object.find(name);
    if (found == object.end())
        return {};
    if (!found->is_string())
        throw Failure{where + "\"" + name + "\" is not a text"};
    return found->get<std::string>();
}

// Returns the argument itself, not a copy, so the value must outlive the loop that walks it.
const nlohmann::json& Array(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_array())
        throw Failure{where + " is not an array"};
    return value;
}

// Keys as [time, value] or [time, value, inTangent, outTangent].
AnimationCurve Keys(const nlohmann::json& value, const std::string& where)
{
    std::vector<Keyframe> keys;
    std::size_t index = 0;
    for (const auto& key : Array(value, where))
    {
        // Counted from 0 and joined to the caller's prefix, so a bad value reads like "curve 0 key
        // 2 time is not a number".
        const std::string at = where + " key " + std::to_string(index++);
        // Tangents come as a pair or not at all, so three entries are refused.
        if (!key.is_array() || (key.size() != 2 && key.size() != 4))
            throw Failure{at + " is not [time, value] or [time, value, in, out]"};
        Keyframe frame;
        frame.Time = Number(key[0], at + " time");
        frame.Value = Number(key[1], at + " value");
        if (key.size() == 4)
        {
            frame.InTangent = Number(key[2], at + " in-tangent");
            frame.OutTangent = Number(key[3], at + " out-tangent");
        }
        keys.push_back(frame);
    }
    return AnimationCurve(std::move(keys));
}

TransformProperty Property(const nlohmann::json& value, const std::string& where)
{
    static constexpr std::pair<const char*, TransformProperty> kNames[] = {
        {"LocalPositionX", TransformProperty::LocalPositionX}, {"LocalPositionY", TransformProperty::LocalPositionY},
        {"LocalPositionZ", TransformProperty::LocalPositionZ}, {"LocalEulerX", TransformProperty::LocalEulerX},
        {"LocalEulerY", TransformProperty::LocalEulerY},       {"LocalEulerZ", TransformProperty::LocalEulerZ},
        {"LocalScaleX", TransformProperty::LocalScaleX},       {"LocalScaleY", TransformProperty::LocalScaleY},
        {"LocalScaleZ", TransformProperty::LocalScaleZ},
    };
    // The match is exact, including case. A value that is not a string skips the search and is
    // refused below, which also covers the null that Read passes for a missing property.
    if (value.is_string())
        for (const auto& [name, property] : kNames)
            if (value.get<std::string>() == name)
                return property;
    throw Failure{where + " \"property\" is not a transform property (LocalPositionX … LocalScaleZ)"};
}

void ReadRootMotion(const nlohmann::json& motion, AnimationClip& clip)
{
    if (!motion.is_object())
        throw Failure{"\"rootMotion\" is not an object"};
    const bool analytic = motion.contains("velocity") || motion.contains("yawPerSecond");
    const bool keyed = motion.contains("x") || motion.contains("y") || motion.contains("z") || motion.contains("yaw");
    // Equal means both or neither: mixing "velocity" with "x" is refused, and so is an empty
    // object.
    if (analytic == keyed)
        throw Failure{
            "\"rootMotion\" needs either \"velocity\"/\"yawPerSecond\" or keyed \"x\", \"y\", \"z\", \"yaw\""};
    if (analytic)
    {
        Vector3 velocity;
        if (const auto found = motion.find("velocity"); found != motion.end())
        {
            if (!found->is_array() || found->size() != 3)
                throw Failure{"\"rootMotion\" \"velocity\" is not [x, y, z]"};
            velocity = {Number((*found)[0], "\"velocity\" x"), Number((*found)[1], "\"velocity\" y"),
                        Number((*found)[2], "\"velocity\" z")};
        }
        // Either field may stand alone: without "velocity" the vector keeps its default, without
        // "yawPerSecond" the turn rate is 0.
        clip.SetRootMotion(velocity, OptionalNumber(motion, "yawPerSecond").value_or(0.0f));
        return;
    }
    // A channel that is not given becomes a curve without keys.
    const auto curve = [&motion](const char* name)
    {
        const auto found = motion.find(name);
        return found != motion.end() ? Keys(*found, std::string("\"rootMotion\" \"") + name + "\"") : AnimationCurve();
    };
    clip.SetRootMotionCurves(curve("x"), curve("y"), curve("z"), curve("yaw"));
}

// Returns a finished clip or throws; a clip half filled at the throw is released with its pointer.
std::shared_ptr<AnimationClip> Read(const nlohmann::json& root)
{
    const auto name = root.find("name");
    if (name == root.end() || !name->is_string() || name->get<std::string>().empty())
        throw Failure{"\"name\" is missing or not a text"};
    // An absent length becomes 0, which makes the clip take its length from its last key.
    const float length = OptionalNumber(root, "length").value_or(0.0f);
    if (length < 0.0f)
        throw Failure{"\"length\" is negative"};
    auto clip = std::make_shared<AnimationClip>(name->get<std::string>(), length);
    clip->FrameRate = OptionalNumber(root, "frameRate").value_or(clip->FrameRate);
    if (!(clip->FrameRate > 0.0f))
        throw Failure{"\"frameRate\" is not positive"};
    if (const auto wrap = root.find("wrapMode"); wrap != root.end())
    {
        // Comparing with a value that is not a string is simply false, so a number or null ends in
        // the refusal below.
        if (*wrap == "Loop")
            clip->WrapMode = ClipWrapMode::Loop;
        else if (*wrap == "Once")
            clip->WrapMode = ClipWrapMode::Once;
        else
            throw Failure{"\"wrapMode\" is neither \"Once\" nor \"Loop\""};
    }
    if (const auto human = root.find("humanMotion"); human != root.end())
    {
        if (!human->is_boolean())
            throw Failure{"\"humanMotion\" is not true or false"};
        clip->HumanMotion = human->get<bool>();
    }
    if (const auto curves = root.find("curves"); curves != root.end())
    {
        std::size_t index = 0;
        for (const auto& curve : Array(*curves, "\"curves\""))
        {
            const std::string at = "curve " + std::to_string(index++);
            if (!curve.is_object())
                throw Failure{at + " is not an object"};
            const auto keys = curve.find("keys");
            if (keys == curve.end())
                throw Failure{at + " has no \"keys\""};
            const auto property = curve.find("property");
            // A repeated path and property replaces the earlier curve. The order in which these
            // arguments are evaluated is not fixed, so when several are bad, any one of them may
            // be the one reported.
            clip->SetCurve(OptionalText(curve, "path", at + " "),
                           Property(property != curve.end() ? *property : nlohmann::json(), at), Keys(*keys, at));
        }
    }
    if (const auto events = root.find("events"); events != root.end())
    {
        std::size_t index = 0;
        for (const auto& event : Array(*events, "\"events\""))
        {
            const std::string at = "event " + std::to_string(index++);
            if (!event.is_object())
                throw Failure{at + " is not an object"};
            AnimationEvent read;
            read.FunctionName = OptionalText(event, "function", at + " ");
            // An empty name is refused just like a missing one.
            if (read.FunctionName.empty())
                throw Failure{at + " has no \"function\""};
            const auto time = event.find("time");
            if (time == event.end())
                throw Failure{at + " has no \"time\""};
            read.Time = Number(*time, at + " \"time\"");
            read.StringParameter = OptionalText(event, "string", at + " ");
            read.FloatParameter = OptionalNumber(event, "float").value_or(0.0f);
            // An absent "int" leaves the parameter at its default; one that is present must
            // convert.
            if (const auto whole = event.find("int");
                whole != event.end() && !JsonFields::ReadInt(*whole, read.IntParameter))
                throw Failure{at + " \"int\" is not a whole number that fits"};
            // Events may be listed in any order, since AddEvent sorts them by time.
            clip->AddEvent(std::move(read));
        }
    }
    if (const auto motion = root.find("rootMotion"); motion != root.end())
        ReadRootMotion(*motion, *clip);
    return clip;
}

} // namespace

AnimationClipText ReadAnimationClipJson(std::string_view text)
{
    auto parsed = JsonFields::ParseObject(text, kMaxDepth);
    if (!parsed.Error.empty())
        return {nullptr, "animation clip: " + parsed.Error};
    try
    {
        return {Read(parsed.Value), {}};
    }
    catch (const Failure& failure)
    {
        return {nullptr, "animation clip: " + failure.Why};
    }
    catch (const nlohmann::json::exception& error)
    {
        // Errors thrown by the JSON library itself, rather than by the checks above, are returned
        // in the same form.
        return {nullptr, std::string("animation clip: ") + error.what()};
    }
}

} // namespace Ruvadi::Engine
