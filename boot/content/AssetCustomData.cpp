/*
 * Turns the record into JSON text and back. ToText leaves out top-level members at their defaults,
 * and FromText changes only those the text contains, so a round trip is exact only into a fresh
 * record; a reused one keeps old values for whatever was left out. The helpers report bad input by
 * throwing, and the two public methods catch this and answer with false or an empty string. The
 * JSON type keeps keys in the order they are added, so the order of the statements in ToText is
 * the order in the text.
 */
#include "boot/content/AssetCustomData.h"

#include "engine/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace Ruvadi::Boot::Content
{
namespace
{
using Json = nlohmann::ordered_json;

// An exact comparison with no tolerance: 0.00001 is still written out, while -0.0 counts as zero
// and is dropped.
bool IsZero(const Engine::Vector3& v)
{
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// Writes all three components, zeros included. Each float is widened to double, so 0.1F appears as
// 0.10000000149011612 and narrows back to the same float.
Json VectorJson(const Engine::Vector3& v)
{
    return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

// An object gives the vector, a null gives none; any other token is an error.
void ReadVector(const Json& value, Engine::Vector3& out)
{
    if (value.is_null())
        return;
    if (!value.is_object())
        throw std::runtime_error(std::string("Unexpected token type: ") + value.type_name());
    // Read wide and checked: a number beyond a float's range (or not finite) has no float to stand for it.
    const auto component = [&value](const char* name)
    {
        // A missing component counts as 0, so {"x": 2} gives (2, 0, 0); one that is not a number
        // throws.
        const double read = value.value(name, 0.0);
        // For example, 1e39 is a valid double but lies above the largest float, about 3.4e38.
        if (!std::isfinite(read) || std::fabs(read) > static_cast<double>(std::numeric_limits<float>::max()))
            throw std::runtime_error(std::string("Vector component ") + name + " is out of range");
        return static_cast<float>(read);
    };
    // All three components are read before the assignment, so a bad z leaves the old vector whole.
    out = Engine::Vector3(component("x"), component("y"), component("z"));
}

// Only a frame of 0 is left out; labelStrings is written even when empty.
Json LabelsJson(const AnimEventLabels& labels)
{
    Json json = Json::object();
    if (labels.frame != 0)
        json["frame"] = labels.frame;
    json["labelStrings"] = labels.labelStrings;
    return json;
}

// The name is written even when empty; a pose at zero is left out.
Json ClipJson(const ClipStart& clip)
{
    Json json = Json::object();
    json["clipName"] = clip.clipName;
    if (!IsZero(clip.position))
        json["position"] = VectorJson(clip.position);
    if (!IsZero(clip.rotation))
        json["rotation"] = VectorJson(clip.rotation);
    return json;
}

// Reads member name of json into out when it is there and not null. An integer member must be a JSON integer that
// fits out: a fraction or a number past out's range is refused (converting it would be undefined), like a member of
// the wrong type.
template <class T> void ReadMember(const Json& json, const char* name, T& out)
{
    const auto found = json.find(name);
    if (found == json.end() || found->is_null())
        return;
    // bool is an integral type in C++, so it is excluded by name and takes the plain conversion
    // below, which accepts only true or false.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
    {
        if (!Engine::JsonFields::ReadInt(*found, out))
            throw std::out_of_range(std::string("member ") + name + " is no integer of its range");
    }
    else
        out = found->template get<T>();
}

// Looking up a member in a JSON value that is not an object finds nothing, so an array entry such
// as 5 gives a default record instead of an error. ReadClip behaves the same way.
AnimEventLabels ReadLabels(const Json& json)
{
    AnimEventLabels labels;
    ReadMember(json, "frame", labels.frame);
    ReadMember(json, "labelStrings", labels.labelStrings);
    return labels;
}

ClipStart ReadClip(const Json& json)
{
    ClipStart clip;
    ReadMember(json, "clipName", clip.clipName);
    if (const auto found = json.find("position"); found != json.end())
        ReadVector(*found, clip.position);
    if (const auto found = json.find("rotation"); found != json.end())
        ReadVector(*found, clip.rotation);
    return clip;
}

bool Contains(const std::vector<std::string>& labels, const std::string& label)
{
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

constexpr float kEqualSqrDistance = 0.000001F;
} // namespace

// Both directions are needed: {"a"} lies wholly within {"a", "b"}, and only the second pass finds
// the missing "b". {"a", "a"} and {"a"} are equal.
bool AnimEventLabels::IsEqual(const AnimEventLabels& a, const AnimEventLabels& b)
{
    return a.frame == b.frame &&
           std::all_of(a.labelStrings.begin(), a.labelStrings.end(),
                       [&](const std::string& label) { return Contains(b.labelStrings, label); }) &&
           std::all_of(b.labelStrings.begin(), b.labelStrings.end(),
                       [&](const std::string& label) { return Contains(a.labelStrings, label); });
}

bool ClipStart::IsEqual(const ClipStart& a, const ClipStart& b)
{
    // Rotations are compared as plain vectors without wrapping, so components of 0 and 360 differ.
    return a.clipName == b.clipName && (a.position - b.position).SqrMagnitude() < kEqualSqrDistance &&
           (a.rotation - b.rotation).SqrMagnitude() < kEqualSqrDistance;
}

bool AssetCustomData::FromText(std::string_view text)
{
    if (text.empty())
        return false;
    try
    {
        const auto json = Json::parse(text);
        // Text can be valid JSON and still be no record, such as [] or 5.
        if (!json.is_object())
            return false;
        ReadMember(json, "SourceFile", SourceFile);
        if (const auto found = json.find("OrigPosition"); found != json.end())
            ReadVector(*found, OrigPosition);
        if (const auto found = json.find("OrigRotation"); found != json.end())
            ReadVector(*found, OrigRotation);
        ReadMember(json, "IsCameraAnimation", IsCameraAnimation);
        ReadMember(json, "CharacterVersion", CharacterVersion);
        ReadMember(json, "ImportedLabels", ImportedLabels);
        if (const auto found = json.find("AnimEvLabels"); found != json.end() && !found->is_null())
        {
            // The entries are gathered in a local list and moved in at the end, so a bad entry
            // leaves the old list untouched. A value that is not an array throws at get_ref, while
            // an empty array empties the list. ClipStarts is read the same way.
            std::vector<AnimEventLabels> labels;
            for (const auto& entry : found->get_ref<const Json::array_t&>())
                labels.push_back(ReadLabels(entry));
            AnimEvLabels = std::move(labels);
        }
        if (const auto found = json.find("ClipStarts"); found != json.end() && !found->is_null())
        {
            std::vector<ClipStart> clips;
            for (const auto& entry : found->get_ref<const Json::array_t&>())
                clips.push_back(ReadClip(entry));
            ClipStarts = std::move(clips);
        }
        ReadMember(json, "AnimationVersion", AnimationVersion);
        ReadMember(json, "PaintCharacterLeft", PaintCharacterLeft);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// A record with nothing but defaults gives "{}", so an empty string can only mean an error.
std::string AssetCustomData::ToText() const
{
    try
    {
        Json json = Json::object();
        if (!SourceFile.empty())
            json["SourceFile"] = SourceFile;
        if (!IsZero(OrigPosition))
            json["OrigPosition"] = VectorJson(OrigPosition);
        if (!IsZero(OrigRotation))
            json["OrigRotation"] = VectorJson(OrigRotation);
        if (IsCameraAnimation)
            json["IsCameraAnimation"] = true;
        if (CharacterVersion != 0)
            json["CharacterVersion"] = CharacterVersion;
        if (!ImportedLabels.empty())
            json["ImportedLabels"] = ImportedLabels;
        if (!AnimEvLabels.empty())
        {
            Json labels = Json::array();
            for (const auto& entry : AnimEvLabels)
                labels.push_back(LabelsJson(entry));
            json["AnimEvLabels"] = std::move(labels);
        }
        if (!ClipStarts.empty())
        {
            Json clips = Json::array();
            for (const auto& clip : ClipStarts)
                clips.push_back(ClipJson(clip));
            json["ClipStarts"] = std::move(clips);
        }
        if (AnimationVersion != 0)
            json["AnimationVersion"] = AnimationVersion;
        if (PaintCharacterLeft)
            json["PaintCharacterLeft"] = true;
        // dump throws on a string that is not valid UTF-8, which ends in the empty result below.
        return json.dump();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

} // namespace Ruvadi::Boot::Content
