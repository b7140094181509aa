/*
 * Links three views of a template kind: its number, its text prefix and its message member in the
 * envelope's oneof. The enum value doubles as the member's field number, so one cast serves both
 * the prefix table and the field table. The functions keep no state. Plain lookups report a miss
 * as an empty optional or null, while GetPrefixOfType, GetName and MakeTemplate return an
 * OperationResult with a message.
 */
#include "protocol/gmt/TemplateEnvelope.h"

#include "protocol/gmt/TemplateKinds.h"
#include "protocol/runtime/EnumNames.h"

#include <utility>

namespace Ruvadi::Protos::Gmt
{
namespace
{

[[nodiscard]] std::int32_t NumberOf(TemplateKindCase kind) noexcept
{
    return static_cast<std::int32_t>(kind);
}

// The envelope's oneof member of a kind, when the schema declares it.
[[nodiscard]] const Protocol::FieldInfo* MemberOf(TemplateKindCase kind) noexcept
{
    const std::int32_t number = NumberOf(kind);
    // Must come before the unsigned cast below, which would turn -1 into 4294967295.
    if (number <= 0)
    {
        return nullptr;
    }
    const Protocol::FieldInfo* field =
        Protocol::FindField(RuvadiGMTProto::kMessageInfo, static_cast<std::uint32_t>(number));
    // A number alone is not enough, since it could belong to a field outside the oneof.
    // PayloadType and MakeTemplate rely on getting a message member or null.
    return field != nullptr && field->Shape == Protocol::FieldShape::Oneof &&
                   field->Kind == Protocol::FieldKind::Message
               ? field
               : nullptr;
}

// The kind's name; its number when it names no kind.
[[nodiscard]] std::string KindName(TemplateKindCase kind)
{
    // Falls back in steps: the enum's own name, then the name in the kind table, then the decimal
    // number, so error texts always have something to show.
    std::string name(Protocol::EnumName(kind));
    if (name.empty())
    {
        const TemplateKind* known = FindTemplateKind(NumberOf(kind));
        name = known != nullptr ? std::string(known->Name) : std::to_string(NumberOf(kind));
    }
    return name;
}

} // namespace

std::optional<std::string_view> GetPrefix(TemplateKindCase kind) noexcept
{
    return FindTemplatePrefix(NumberOf(kind));
}

// Goes by the oneof case that is set; the text of TemplateId is not looked at.
std::optional<std::string_view> GetPrefix(const RuvadiGMTProto& envelope) noexcept
{
    return GetPrefix(envelope.MessageTypeCase());
}

std::string PrefixWarning(TemplateKindCase kind)
{
    return KindName(kind) + " is not defined in SubTypes table!";
}

Protocol::OperationResult<std::string_view> GetPrefixOfType(const Protocol::MessageInfo& type)
{
    const Protocol::MessageInfo& envelope = RuvadiGMTProto::kMessageInfo;
    for (std::uint32_t i = 0; i < envelope.FieldCount; ++i)
    {
        const Protocol::FieldInfo& field = envelope.Fields[i];
        // Types are compared by descriptor address, so the argument must be the very MessageInfo
        // object that the field table points to; an equal copy would not match.
        if (field.Shape == Protocol::FieldShape::Oneof && field.Message == &type)
        {
            if (const auto prefix = FindTemplatePrefix(static_cast<std::int32_t>(field.Number)))
            {
                return *prefix;
            }
            // The first member of this type decides. If it has no prefix, later members are not
            // tried and the call fails.
            break;
        }
    }
    return Protocol::OperationResult<std::string_view>::Failure(
        Protocol::OperationError::KeyNotFound, std::string(type.FullName) + " has no template kind prefix");
}

std::optional<TemplateKindCase> PrefixToType(std::string_view prefix) noexcept
{
    const auto number = FindKindOfPrefix(prefix);
    if (!number)
    {
        return std::nullopt;
    }
    // The kind comes from the prefix table alone. PayloadType can still return null for it if the
    // envelope has no such member.
    return static_cast<TemplateKindCase>(*number);
}

const Protocol::MessageInfo* PayloadType(TemplateKindCase kind) noexcept
{
    const Protocol::FieldInfo* field = MemberOf(kind);
    return field != nullptr ? field->Message : nullptr;
}

Protocol::OperationResult<std::string> GetName(const RuvadiGMTProto& envelope)
{
    // The extra one is the separator. With a three-letter prefix the cut is 4, so "box_gold" gives
    // "gold", "box_" gives an empty name and "box" fails. A kind without a prefix counts as length
    // 0.
    const std::size_t cut = GetPrefix(envelope).value_or(std::string_view()).size() + 1;
    // substr throws when the start lies past the end, so short ids are turned into a failure
    // first.
    if (envelope.TemplateId.size() < cut)
    {
        return Protocol::OperationResult<std::string>::Failure(Protocol::OperationError::ArgumentOutOfRange,
                                                               "template id \"" + envelope.TemplateId +
                                                                   "\" is shorter than its kind prefix and separator");
    }
    return envelope.TemplateId.substr(cut);
}

Protocol::OperationResult<RuvadiGMTProto> MakeTemplate(TemplateKindCase kind, std::string templateId,
                                                       std::int32_t experimentId)
{
    const Protocol::FieldInfo* member = MemberOf(kind);
    // Both the schema member and the prefix row are required, and this is settled before an
    // envelope is built. A successful result therefore has a kind for which GetPrefix finds a
    // prefix.
    if (member == nullptr || !FindTemplatePrefix(NumberOf(kind)))
    {
        return Protocol::OperationResult<RuvadiGMTProto>::Failure(Protocol::OperationError::KeyNotFound,
                                                                  "no template kind row for " + KindName(kind));
    }
    RuvadiGMTProto envelope;
    // The id is stored as given, with no prefix added. The caller passes the full form, prefix and
    // separator included, if GetName is to return the bare name later.
    envelope.TemplateId = std::move(templateId);
    envelope.ExperimentId = experimentId;
    // The member is a message member of the envelope's oneof, so selecting it cannot fail.
    static_cast<void>(
        Protocol::SelectOneofMessage(&envelope, RuvadiGMTProto::kMessageInfo, member->Number, std::nullopt));
    return envelope;
}

std::optional<Protocol::MessageRef> OneofMessage(const RuvadiGMTProto& envelope) noexcept
{
    return Protocol::SelectedOneofMessage(&envelope, RuvadiGMTProto::kMessageInfo, 0);
}

} // namespace Ruvadi::Protos::Gmt
