#pragma once
// Flattens a generated message into (name, value) pairs for the marketing library's event properties, and the two
// value tests that go with it. The properties are the message's members in field-number order, as the generated
// type declares them, with each oneof's case after its members: numbers and bools keep their type, a sub-message is
// flattened under its name and "_", everything else (strings, bytes, enums, lists, maps, case names) becomes its
// text. Stateless; any thread.
//
//     for (const auto& [name, value] : ProtobufUtil::ParseProperties(event)) ...

#include "protocol/runtime/FieldTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{

using PropertyValue =
    std::variant<std::int32_t, std::int64_t, std::uint32_t, std::uint64_t, float, double, bool, std::string>;

struct Property
{
    std::string Name;
    PropertyValue Value;
};

class ProtobufUtil final
{
public:
    // The pairs of the message. While index is inside path, only the member named path[index] is taken at this
    // level (and path[index + 1] inside it, and so on).
    template <class M>
    [[nodiscard]] static std::vector<Property>
    ParseProperties(const M& protobuf, std::span<const std::string> path = {}, std::size_t index = 0)
    {
        return ParseProperties(&protobuf, M::kMessageInfo, path, index);
    }
    [[nodiscard]] static std::vector<Property> ParseProperties(const void* protobuf,
                                                               const Ruvadi::Protocol::MessageInfo& info,
                                                               std::span<const std::string> path, std::size_t index);

    [[nodiscard]] static bool IsNumberOrBoolean(const PropertyValue& value);
    // None, empty, "0", or "false" in any letter case.
    [[nodiscard]] static bool IsNullOrDefaultStringValue(std::optional<std::string_view> value);
};

} // namespace Corvane::Platform::Analytics::Telemetry::Utils
