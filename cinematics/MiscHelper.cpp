/*
 * Converts between frame counts and time strings, copies and compares whole attribute lists, and
 * offers small helpers for hashing and destroying. CopyFrom and IsSameAs walk the same five number
 * ranges through ForEachAttribute, so a change to a range has to be made in both. The two string
 * functions share the frame rate constants, set the sign aside and work on the magnitude. The hash
 * functions forward to HashOf and the free XHash functions, except for the game object overload,
 * which writes an id.
 */
#include "cinematics/MiscHelper.h"

#include "cinematics/DialogSetting.h"
#include "cinematics/XHash.h"
#include "cinematics/api/IAttributeList.h"
#include "cinematics/api/MaskSetting.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Ruvadi::Cinematics
{
namespace
{

constexpr int kFramesPerSecond = 30;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;

// A whole decimal integer (an optional sign, then digits only); 0 for anything else.
int ParseOrZero(std::string_view text)
{
    // std::from_chars accepts a leading minus but not a plus, so the plus is taken off here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12x" parses as 12 but stops before the end, while a number too large
    // for an int sets the error.
    return error == std::errc{} && at == end ? value : 0;
}

// Every value of each of the five ranges.
template <typename F> void ForEachAttribute(int first, Attribute end, F&& f)
{
    // The end value itself is left out, and numbers in between are visited whether or not they
    // have a name. An attribute numbered at or past its range's end marker would be neither copied
    // nor compared.
    for (int value = first; value < static_cast<int>(end); ++value)
        f(static_cast<Attribute>(value));
}

// Objects compare as the same reference: clips by pointer, settings (values here) by value.
bool SameObject(const std::any& l, const std::any& r)
{
    // Two empty values are the same; an empty one and a filled one are not.
    if (!l.has_value() || !r.has_value())
        return l.has_value() == r.has_value();
    // The reference casts on r below throw when the type differs, so the types have to be matched
    // first.
    if (l.type() != r.type())
        return false;
    if (const auto* clip = std::any_cast<std::shared_ptr<Engine::AnimationClip>>(&l))
        return *clip == std::any_cast<const std::shared_ptr<Engine::AnimationClip>&>(r);
    if (const auto* mask = std::any_cast<MaskSetting>(&l))
        return *mask == std::any_cast<const MaskSetting&>(r);
    if (const auto* dialog = std::any_cast<DialogSetting>(&l))
        return *dialog == std::any_cast<const DialogSetting&>(r);
    // A held type not listed above compares as different, even with itself; a new kind of object
    // attribute needs its own branch.
    return false;
}

float SquaredDistance(Engine::Vector3 a, Engine::Vector3 b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

float SquaredDistance(Engine::Vector4 a, Engine::Vector4 b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z, w = a.w - b.w;
    return x * x + y * y + z * z + w * w;
}

// Compared with squared distances, which spares the square root: this is about 0.00001 squared.
constexpr float kSameVectorSquared = 9.99999944e-11f;
constexpr float kSameRotationDot = 0.999999f;

} // namespace

void MiscHelper::CopyFrom(IAttributeList& dst, const IAttributeList& src)
{
    ForEachAttribute(0, Attribute::_EndFloat, [&](Attribute a) { dst.Set(a, src.GetFloat(a)); });
    ForEachAttribute(100, Attribute::_EndVector3, [&](Attribute a) { dst.Set(a, src.GetVector3(a)); });
    ForEachAttribute(200, Attribute::_EndVector4, [&](Attribute a) { dst.Set(a, src.GetVector4(a)); });
    ForEachAttribute(300, Attribute::_EndQuaternion, [&](Attribute a) { dst.Set(a, src.GetQuaternion(a)); });
    ForEachAttribute(400, Attribute::_EndObject, [&](Attribute a) { dst.Set(a, src.GetObject(a)); });
}

bool MiscHelper::IsSameAs(const IAttributeList& l, const IAttributeList& r)
{
    bool same = true;
    // Once same is false, the && skips the reads and comparisons after it, though the loops still
    // run to their ends. A NaN equals nothing, so a list holding one differs even from itself.
    ForEachAttribute(0, Attribute::_EndFloat, [&](Attribute a) { same = same && l.GetFloat(a) == r.GetFloat(a); });
    ForEachAttribute(100, Attribute::_EndVector3,
                     [&](Attribute a)
                     { same = same && SquaredDistance(l.GetVector3(a), r.GetVector3(a)) < kSameVectorSquared; });
    ForEachAttribute(200, Attribute::_EndVector4,
                     [&](Attribute a)
                     { same = same && SquaredDistance(l.GetVector4(a), r.GetVector4(a)) < kSameVectorSquared; });
    ForEachAttribute(300, Attribute::_EndQuaternion,
                     [&](Attribute a)
                     {
                         const Engine::Quaternion p = l.GetQuaternion(a);
                         const Engine::Quaternion q = r.GetQuaternion(a);
                         // The dot product is compared with its sign, so a quaternion and its
                         // negation give about -1 and count as different.
                         same = same && p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w > kSameRotationDot;
                     });
    ForEachAttribute(400, Attribute::_EndObject,
                     [&](Attribute a) { same = same && SameObject(l.GetObject(a), r.GetObject(a)); });
    return same;
}

std::string MiscHelper::ToCsTimeString(int frames)
{
    // Widened before the sign is dropped, because the magnitude of the smallest int does not fit
    // an int.
    const long long magnitude = std::llabs(static_cast<long long>(frames));
    const long long minutes = magnitude / kFramesPerMinute;
    // For 3754 frames: 3754 / 1800 is 2 minutes, 3754 / 30 is 125 seconds less 120, so 5, and 4
    // frames are left, giving "2:05.4".
    const long long seconds = magnitude / kFramesPerSecond - minutes * 60;
    const long long rest = magnitude % kFramesPerSecond;
    std::string text = frames < 0 ? "-" : "";
    text += std::to_string(minutes);
    text += ':';
    if (seconds < 10)
        text += '0';
    text += std::to_string(seconds);
    text += '.';
    // Frames are not padded and are no decimal fraction: ".5" means five frames, ".15" fifteen.
    text += std::to_string(rest);
    return text;
}

int MiscHelper::FromCsTimeString(std::string_view text)
{
    bool negative = false;
    // The sign belongs to the whole time and is taken off first; in "-0:02.3" it would be lost
    // with the minutes, which are 0.
    if (!text.empty() && text.front() == '-')
    {
        negative = true;
        text.remove_prefix(1);
    }
    long long minutes = 0;
    // A colon at the very front does not split off minutes: ":05" stays whole, fails to parse as
    // seconds and counts 0.
    if (const auto colon = text.find(':'); colon != std::string_view::npos && colon >= 1)
    {
        minutes = ParseOrZero(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    long long seconds = 0;
    long long frames = 0;
    // Text without a dot is whole seconds, so "7" is 210 frames.
    if (const auto dot = text.find('.'); dot == std::string_view::npos)
    {
        seconds = ParseOrZero(text);
    }
    else
    {
        seconds = ParseOrZero(text.substr(0, dot));
        frames = ParseOrZero(text.substr(dot + 1));
    }
    const long long total = (minutes * 60 + seconds) * kFramesPerSecond + frames;
    // Out-of-range input stays a frame count rather than wrapping into a sign it never had.
    const long long clamped = std::max<long long>(std::min<long long>(total, INT32_MAX), INT32_MIN + 1);
    return static_cast<int>(negative ? -clamped : clamped);
}

std::int32_t MiscHelper::FloatHash(float value)
{
    return HashOf(value);
}

std::int32_t MiscHelper::Hash(const Engine::Vector3& v)
{
    return HashOf(v);
}

std::int32_t MiscHelper::Hash(const Engine::Vector2& v)
{
    return HashOf(v);
}

std::int32_t MiscHelper::Hash(const Engine::Color& c)
{
    return HashOf(c);
}

Core::Xfer::IXfer& MiscHelper::XHash(Core::Xfer::IXfer& xfer, const Engine::GameObject* object)
{
    // The instance id in 32 bits: the low half is what tells two live objects apart.
    std::int32_t id = object != nullptr ? static_cast<std::int32_t>(object->InstanceId() & 0xFFFFFFFFu) : 0;
    // X gets a local copy, so the object is not changed whatever the transfer does with the
    // number.
    return xfer.X(id);
}

Core::Xfer::IXfer& MiscHelper::XHash(Core::Xfer::IXfer& xfer, const Engine::Vector3& v)
{
    // The namespace is needed: a plain XHash would find this class's own overloads first and call
    // itself without end.
    return Cinematics::XHash(xfer, v);
}

Core::Xfer::IXfer& MiscHelper::XHash(Core::Xfer::IXfer& xfer, const Engine::Vector2& v)
{
    return Cinematics::XHash(xfer, v);
}

Core::Xfer::IXfer& MiscHelper::XHash(Core::Xfer::IXfer& xfer, const Engine::Color& c)
{
    return Cinematics::XHash(xfer, c);
}

void MiscHelper::Destroy(Engine::GameObject* object)
{
    if (object != nullptr)
        object->GetRuntime().Destroy(*object);
}

} // namespace Ruvadi::Cinematics
