#pragma once
// The operations of the game-master template envelope beyond its generated ones: the id prefix of its kind, the
// template's name, making an envelope of one kind, and its payload as a message of no particular type. Pure
// functions over the constant kind tables; any thread.
//
//     auto envelope = MakeTemplate(RuvadiGMTProto::MessageTypeOneofCase::Task, "TA_WalkTenKm", 0);
//     GetName(*envelope).Value() == "WalkTenKm"

#include "protocol/core/MessageRef.h"
#include "protocol/core/OperationResult.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Protos::Gmt
{

using TemplateKindCase = RuvadiGMTProto::MessageTypeOneofCase;

// The id prefix of kind; nothing for the kinds without a prefix row, for None and for a number that names no
// kind. Callers that go on with an empty prefix log PrefixWarning(kind) to the engine log.
[[nodiscard]] std::optional<std::string_view> GetPrefix(TemplateKindCase kind) noexcept;
[[nodiscard]] std::optional<std::string_view> GetPrefix(const RuvadiGMTProto& envelope) noexcept;

// "{0} is not defined in SubTypes table!" with the kind's name (its number when it names no kind) for {0}.
[[nodiscard]] std::string PrefixWarning(TemplateKindCase kind);

// The prefix of the kind whose payload has type; fails with KeyNotFound for a type that no kind with a prefix
// row carries.
[[nodiscard]] Protocol::OperationResult<std::string_view> GetPrefixOfType(const Protocol::MessageInfo& type);

template <class T> [[nodiscard]] Protocol::OperationResult<std::string_view> GetPrefixOfType()
{
    return GetPrefixOfType(T::kMessageInfo);
}

// The kind whose prefix is exactly prefix, or nothing.
[[nodiscard]] std::optional<TemplateKindCase> PrefixToType(std::string_view prefix) noexcept;

// The payload type of kind: the type of the envelope's member of that number, or nullptr when the schema
// declares no such member.
[[nodiscard]] const Protocol::MessageInfo* PayloadType(TemplateKindCase kind) noexcept;

// The template's name: TemplateId without the prefix of its kind and the "_" after it; the cut characters are
// not compared with the prefix. For a kind without a prefix (and for None) one character is cut. An id shorter
// than the cut fails with ArgumentOutOfRange.
[[nodiscard]] Protocol::OperationResult<std::string> GetName(const RuvadiGMTProto& envelope);

// An envelope of kind with an empty payload, templateId taken as it stands and an empty DataRelease. Fails with
// KeyNotFound for None, for the kinds without a prefix row and for kinds whose member is not declared.
[[nodiscard]] Protocol::OperationResult<RuvadiGMTProto> MakeTemplate(TemplateKindCase kind, std::string templateId,
                                                                     std::int32_t experimentId);

// The payload of the selected kind, or nothing when no kind is selected. Borrowed from envelope.
[[nodiscard]] std::optional<Protocol::MessageRef> OneofMessage(const RuvadiGMTProto& envelope) noexcept;

} // namespace Ruvadi::Protos::Gmt
