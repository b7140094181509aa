/*
 * Answers identity and version questions by looking at which case of a one-of the message holds.
 * Nothing is stored, and a case with no answer gives a fallback value rather than an error.
 */
#include "platform/network/CharacterProtoWrapperExt.h"

namespace Ruvadi::Platform::Network
{

std::string CharacterProtoWrapperExt::GetCharacterId(const CharacterProtoWrapper& proto)
{
    // A resolved name wins over the one-of, even for an avatar, which would otherwise give
    // "PlayerAvatar".
    if (proto.CharacterGmt.HasValue())
        return proto.CharacterGmt->Name;
    using Case = CharacterProtoWrapper::OneofCharacterOneofCase;
    switch (proto.OneofCharacterCase())
    {
    case Case::Avatar:
    case Case::BotPreset:
        return "PlayerAvatar";
    case Case::Character:
        return proto.Character().RefCcocCharacterId;
    case Case::PlayerVariant:
        return proto.PlayerVariant().RefPavvVariant;
    default:
        return {};
    }
}

CharacterProtoWrapperExt::CharacterVersionTags
CharacterProtoWrapperExt::GetVersionTag(const CharacterProtoWrapper& proto)
{
    using Case = CharacterProtoWrapper::OneofCharacterOneofCase;
    switch (proto.OneofCharacterCase())
    {
    case Case::Avatar:
        return proto.Avatar().VersionTag;
    case Case::Character:
        return proto.Character().VersionTag;
    case Case::BotPreset:
        return proto.BotPreset().VersionTag;
    // A player variant ends here too, although GetCharacterId does return a reference for it.
    default:
        return CharacterVersionTags::CCO_NPC;
    }
}

std::string CharacterProtoWrapperExt::GetVersionID(const VersioningWrapper& proto)
{
    if (proto.TypeCase() == VersioningWrapper::TypeOneofCase::CharVersion)
        return proto.CharVersion().Name;
    return proto.RefCcocvVersion();
}

std::optional<CharacterProtoWrapperExt::VersioningWrapper>
CharacterProtoWrapperExt::GetCharacterVersionFromTag(const CharacterProto& proto, CharacterVersionTags tag)
{
    for (const auto& version : proto.Version)
    {
        // The match is returned as a copy, so it stays valid after proto is gone.
        if (version.Tag == tag)
            return version;
    }
    return std::nullopt;
}

} // namespace Ruvadi::Platform::Network
