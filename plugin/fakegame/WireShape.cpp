#include "plugin/fakegame/WireShape.h"

#include "protocol/runtime/WireFormat.h"

#include <algorithm>
#include <cstdint>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
constexpr std::uint32_t kVarint = 0;
constexpr std::uint32_t kFixed64 = 1;
constexpr std::uint32_t kDelimited = 2;
constexpr std::uint32_t kFixed32 = 5;

std::uint32_t WireTypeOf(Protocol::FieldKind kind)
{
    using Protocol::FieldKind;
    switch (kind)
    {
    case FieldKind::Double:
        return kFixed64;
    case FieldKind::Float:
        return kFixed32;
    case FieldKind::String:
    case FieldKind::Bytes:
    case FieldKind::Message:
        return kDelimited;
    default:
        return kVarint;
    }
}

bool Accepts(const Protocol::FieldInfo& field, std::uint32_t wireType)
{
    if (field.Shape == Protocol::FieldShape::Map)
        return wireType == kDelimited;
    const auto expected = WireTypeOf(field.Kind);
    // Repeated scalars may come packed.
    return wireType == expected || (field.Shape == Protocol::FieldShape::Repeated && wireType == kDelimited);
}

const Protocol::FieldInfo* FindField(const Protocol::MessageInfo& type, std::uint32_t number)
{
    const auto* end = type.Fields + type.FieldCount;
    const auto* found = std::lower_bound(
        type.Fields, end, number, [](const Protocol::FieldInfo& field, std::uint32_t n) { return field.Number < n; });
    return found != end && found->Number == number ? found : nullptr;
}

bool Skip(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t wireType)
{
    std::uint64_t value = 0;
    switch (wireType)
    {
    case kVarint:
        return Protocol::Wire::ReadVarint(p, end, value);
    case kFixed64:
        if (end - p < 8)
            return false;
        p += 8;
        return true;
    case kFixed32:
        if (end - p < 4)
            return false;
        p += 4;
        return true;
    case kDelimited:
        if (!Protocol::Wire::ReadVarint(p, end, value) || value > static_cast<std::uint64_t>(end - p))
            return false;
        p += value;
        return true;
    default:
        return false; // groups and unknown wire types are never written by the client
    }
}
} // namespace

bool MatchesShape(const Protocol::MessageInfo& type, std::string_view bytes)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end)
    {
        std::uint64_t tag = 0;
        if (!Protocol::Wire::ReadVarint(p, end, tag))
            return false;
        const auto number = static_cast<std::uint32_t>(tag >> 3);
        const auto wireType = static_cast<std::uint32_t>(tag & 7);
        const auto* field = FindField(type, number);
        if (field == nullptr || !Accepts(*field, wireType) || !Skip(p, end, wireType))
            return false;
    }
    return true;
}

} // namespace Ruvadi::Plugin::FakeGame
