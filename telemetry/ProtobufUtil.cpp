/*
 * Flattens a message into a list of named values by walking its field table, with no code specific
 * to a message type. ParseProperties calls itself for sub-messages and joins the names with "_",
 * while ValueAt and DefaultOf supply single values and EndsItsOneof decides where a oneof's case
 * is added. Two separate predicates classify values: one by type, the other by whether a text
 * counts as unset.
 */
#include "telemetry/ProtobufUtil.h"

#include "protocol/runtime/EnumNames.h"
#include "protocol/runtime/FieldAccess.h"
#include "protocol/runtime/MessageText.h"

#include <algorithm>
#include <cctype>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{

namespace
{
using Ruvadi::Protocol::FieldInfo;
using Ruvadi::Protocol::FieldKind;
using Ruvadi::Protocol::FieldShape;
using Ruvadi::Protocol::MessageInfo;
namespace Detail = Ruvadi::Protocol::Detail;

// The default of a oneof member that its oneof does not hold: the generated getter's answer, read from nowhere.
PropertyValue DefaultOf(FieldKind kind)
{
    switch (kind)
    {
    case FieldKind::Int32:
        return std::int32_t{0};
    case FieldKind::Int64:
        return std::int64_t{0};
    case FieldKind::UInt32:
        return std::uint32_t{0};
    case FieldKind::UInt64:
        return std::uint64_t{0};
    case FieldKind::Float:
        return 0.0F;
    case FieldKind::Double:
        return 0.0;
    case FieldKind::Bool:
        return false;
    case FieldKind::Enum:
    case FieldKind::String:
    case FieldKind::Bytes:
    case FieldKind::Message:
        break;
    }
    // An enum ends here too, so one its oneof does not hold gives an empty string, while a held
    // one gets a name or number from ValueAt.
    return std::string();
}

// The slot must hold a single value of the type that Kind names, as it is read with no further
// check; repeated and map fields must be dealt with before this call.
PropertyValue ValueAt(const FieldInfo& field, const void* slot)
{
    switch (field.Kind)
    {
    case FieldKind::Int32:
        return Detail::LoadAt<std::int32_t>(slot);
    case FieldKind::Int64:
        return Detail::LoadAt<std::int64_t>(slot);
    case FieldKind::UInt32:
        return Detail::LoadAt<std::uint32_t>(slot);
    case FieldKind::UInt64:
        return Detail::LoadAt<std::uint64_t>(slot);
    case FieldKind::Float:
        return Detail::LoadAt<float>(slot);
    case FieldKind::Double:
        return Detail::LoadAt<double>(slot);
    case FieldKind::Bool:
        return Detail::LoadAt<bool>(slot);
    case FieldKind::String:
        return *static_cast<const std::string*>(slot);
    case FieldKind::Enum:
    {
        const std::int32_t number = Detail::LoadAt<std::int32_t>(slot);
        const std::string_view name =
            field.Enum != nullptr ? Ruvadi::Protocol::EnumNumberName(*field.Enum, number) : std::string_view();
        // A number without a known name, or a field without an enum table, is given in decimal: an
        // unnamed 7 becomes "7".
        return name.empty() ? std::to_string(number) : std::string(name);
    }
    case FieldKind::Bytes:
    case FieldKind::Message:
        break;
    }
    return std::string();
}

// Whether field is the last member of its oneof in the table, after which the oneof's case is told.
bool EndsItsOneof(const MessageInfo& info, std::uint32_t fieldIndex)
{
    // Looks only at later fields. If fields 1, 2 and 4 share a oneof, 1 and 2 give false and 4
    // gives true, so the case is told once even with field 3 between them.
    const FieldInfo& field = info.Fields[fieldIndex];
    for (std::uint32_t i = fieldIndex + 1; i < info.FieldCount; ++i)
    {
        if (info.Fields[i].Shape == FieldShape::Oneof && info.Fields[i].OneofIndex == field.OneofIndex)
            return false;
    }
    return true;
}
} // namespace

// Each path entry filters one level by exact name, and levels past its end take everything. With
// path {"a", "b"}, only a is read at the top and only b inside it, then all of b's fields; a leaf
// c comes out as "a_b_c".
std::vector<Property> ProtobufUtil::ParseProperties(const void* protobuf, const MessageInfo& info,
                                                    std::span<const std::string> path, std::size_t index)
{
    std::vector<Property> properties;
    if (protobuf == nullptr)
        return properties;
    const auto wanted = [&](std::string_view name)
    {
        return index >= path.size() || path[index] == name;
    };
    for (std::uint32_t i = 0; i < info.FieldCount; ++i)
    {
        const FieldInfo& field = info.Fields[i];
        const void* slot = Detail::MemberAt<char>(protobuf, field.Offset);
        const bool isOneof = field.Shape == FieldShape::Oneof;
        // Members of a oneof must not be read unless held; fields of other shapes count as held
        // without asking.
        const bool held = !isOneof || Detail::IsPresent(protobuf, info, field, slot);
        if (wanted(field.Name))
        {
            const std::string name(field.Name);
            // The shape is tested before the message kind because a repeated message field has a
            // container in its slot, which the cast below must not touch.
            if (field.Shape == FieldShape::Repeated || field.Shape == FieldShape::Map || field.Kind == FieldKind::Bytes)
            {
                properties.push_back({name, Ruvadi::Protocol::FieldToText(protobuf, info, field)});
            }
            else if (field.Kind == FieldKind::Message)
            {
                // An unset sub-message is none, and so left out.
                const void* sub =
                    held ? static_cast<const Ruvadi::Protocol::MessageFieldBase*>(slot)->RawValue() : nullptr;
                for (auto& inner : ParseProperties(sub, *field.Message, path, index + 1))
                    properties.push_back({name + "_" + inner.Name, std::move(inner.Value)});
            }
            else
            {
                // A plain oneof member that is not held still gets an entry, such as 0 for an
                // Int32, so its name stays in the list whichever member is set.
                properties.push_back({name, held ? ValueAt(field, slot) : DefaultOf(field.Kind)});
            }
        }
        // Outside the field's own name check, so a path that names only the case still finds it.
        if (isOneof && EndsItsOneof(info, i))
        {
            const auto& oneof = info.Oneofs[field.OneofIndex];
            const std::string caseName = std::string(oneof.Name) + "Case";
            if (wanted(caseName))
            {
                const std::string_view held =
                    Ruvadi::Protocol::EnumNumberName(*oneof.Cases, Detail::OneofCase(protobuf, oneof));
                // For a oneof named "payload" the entry is "payloadCase", with the held member's
                // case name, or "None" when the number has no name.
                properties.push_back({caseName, std::string(held.empty() ? "None" : held)});
            }
        }
    }
    return properties;
}

bool ProtobufUtil::IsNumberOrBoolean(const PropertyValue& value)
{
    // Enums count as text here, since ValueAt turns them into strings, even when that string is a
    // number.
    return !std::holds_alternative<std::string>(value);
}

bool ProtobufUtil::IsNullOrDefaultStringValue(std::optional<std::string_view> value)
{
    // Only the exact text "0" counts as zero; "0.0" and "00" do not.
    if (!value || value->empty() || *value == "0")
        return true;
    constexpr std::string_view kFalse = "false";
    // The size check keeps std::equal within kFalse. "FALSE" matches, "false " does not; the cast
    // is needed because tolower is undefined for negative char values.
    return value->size() == kFalse.size() &&
           std::equal(value->begin(), value->end(), kFalse.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

} // namespace Corvane::Platform::Analytics::Telemetry::Utils
