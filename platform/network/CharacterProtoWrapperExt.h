#pragma once
// Reads the identity and version of a combat character from its template wrapper: the combat data builder, the
// character screens and the roster use it. Stateless; any thread.

#include "protocol/combat/CombatcoreCharacter.msg.h"

#include <optional>
#include <string>

namespace Ruvadi::Platform::Network
{

class CharacterProtoWrapperExt
{
public:
    using CharacterProtoWrapper = Protos::Gmt::Combat::CharacterProtoWrapper;
    using CharacterProto = Protos::Gmt::Combat::CharacterProto;
    using VersioningWrapper = Protos::Gmt::Combat::VersioningWrapper;
    using CharacterVersionTags = Protos::Gmt::Combat::CharacterVersionTags;

    CharacterProtoWrapperExt() = delete;

    // The resolved character's name when present, else the reference the one-of holds ("PlayerAvatar" for an
    // avatar or a bot preset; empty for none or an avatar ally).
    [[nodiscard]] static std::string GetCharacterId(const CharacterProtoWrapper& proto);
    // The version tag of an avatar, character or bot preset; CCO_NPC for every other case.
    [[nodiscard]] static CharacterVersionTags GetVersionTag(const CharacterProtoWrapper& proto);
    // The inline version's name, else the version reference (empty when neither is held).
    [[nodiscard]] static std::string GetVersionID(const VersioningWrapper& proto);
    // The first version in list order with this tag.
    [[nodiscard]] static std::optional<VersioningWrapper> GetCharacterVersionFromTag(const CharacterProto& proto,
                                                                                     CharacterVersionTags tag);
};

} // namespace Ruvadi::Platform::Network
