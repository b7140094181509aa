#include "cinematics/MiscHelper.h"

#include "cinematics/XHash.h"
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
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && at == end ? value : 0;
}

} // namespace

std::string MiscHelper::ToCsTimeString(int frames)
{
    const long long magnitude = std::llabs(static_cast<long long>(frames));
    const long long minutes = magnitude / kFramesPerMinute;
    const long long seconds = magnitude / kFramesPerSecond - minutes * 60;
    const long long rest = magnitude % kFramesPerSecond;
    std::string text = frames < 0 ? "-" : "";
    text += std::to_string(minutes);
    text += ':';
    if (seconds < 10)
        text += '0';
    text += std::to_string(seconds);
    text += '.';
    text += std::to_string(rest);
    return text;
}

int MiscHelper::FromCsTimeString(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-')
    {
        negative = true;
        text.remove_prefix(1);
    }
    long long minutes = 0;
    if (const auto colon = text.find(':'); colon != std::string_view::npos && colon >= 1)
    {
        minutes = ParseOrZero(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    long long seconds = 0;
    long long frames = 0;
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
    return xfer.X(id);
}

Core::Xfer::IXfer& MiscHelper::XHash(Core::Xfer::IXfer& xfer, const Engine::Vector3& v)
{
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
