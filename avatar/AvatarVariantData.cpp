/*
 * Swaps parts of a look for those a variant names, matching them by part type instead of by id.
 * ApplyTo reaches templates only through the two stored lookups, so a caller can supply its own
 * and work without the template manager. An empty lookup leaves the look as it was.
 */
#include "avatar/AvatarVariantData.h"

#include "core/Singleton.h"
#include "protocol/heroes/AvatarCollectable.msg.h"
#include "state/api/IGmtManager.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Avatar
{

AvatarVariantData::AvatarVariantData(std::string variantRef)
    : AvatarVariantData(std::move(variantRef), &DefaultVariantLookup, &DefaultPartLookup)
{
}

AvatarVariantData::AvatarVariantData(std::string variantRef, VariantLookup getVariant, PartLookup getPart)
    : VariantRef(std::move(variantRef)), GetPlayerAvatarVariantProtoFunc(std::move(getVariant)),
      GetAvatarPartProtoFunc(std::move(getPart))
{
}

std::shared_ptr<const Protos::Gmt::PlayerAvatarVariantProto>
AvatarVariantData::DefaultVariantLookup(const std::string& id)
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // absent outside the game: no variant
    const auto* found = gmt != nullptr ? gmt->TryGet<Protos::Gmt::PlayerAvatarVariantProto>(
                                             State::IGmtManager::TrimPrefix<Protos::Gmt::PlayerAvatarVariantProto>(id))
                                       : nullptr;
    // The result is a copy owned by the caller, so it does not depend on how long the manager
    // keeps its template.
    return found != nullptr ? std::make_shared<const Protos::Gmt::PlayerAvatarVariantProto>(*found) : nullptr;
}

std::shared_ptr<const Protos::Gmt::AvPartProto> AvatarVariantData::DefaultPartLookup(const std::string& id)
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // absent outside the game: no part
    const auto* found = gmt != nullptr ? gmt->TryGet<Protos::Gmt::AvatarCollectableProto>(
                                             State::IGmtManager::TrimPrefix<Protos::Gmt::AvatarCollectableProto>(id))
                                       : nullptr;
    if (found == nullptr || found->CollectableCase() != Protos::Gmt::AvatarCollectableProto::CollectableOneofCase::Part)
        return nullptr;
    return std::make_shared<const Protos::Gmt::AvPartProto>(found->Part());
}

Protos::Gmt::PlayerAvatar AvatarVariantData::ApplyTo(const Protos::Gmt::PlayerAvatar& look) const
{
    Protos::Gmt::PlayerAvatar dressed = look;
    if (VariantRef.empty() || !GetPlayerAvatarVariantProtoFunc)
        return dressed;
    const auto variant = GetPlayerAvatarVariantProtoFunc(VariantRef);
    if (variant == nullptr || !GetAvatarPartProtoFunc)
        return dressed;
    // Replacements apply in list order to the look as changed so far. With a worn hat A and
    // replacements B and C, both hats, B takes A's place and C then takes B's, so only C remains.
    // Only the first match is replaced: a second worn part of that type stays.
    for (const std::string& replacement : variant->RefAvcoReplacementCollectableParts)
    {
        const auto part = GetAvatarPartProtoFunc(replacement);
        if (part == nullptr)
            continue;
        // The worn part of the same type gives way; without one the replacement is added.
        const auto same = std::find_if(dressed.BodyPart.begin(), dressed.BodyPart.end(),
                                       [this, &part](const std::string& worn)
                                       {
                                           // Worn ids are looked up again for each replacement, as
                                           // the list may have changed. One that resolves to
                                           // nothing matches no type and is kept.
                                           const auto wornPart = GetAvatarPartProtoFunc(worn);
                                           return wornPart != nullptr && wornPart->Type == part->Type;
                                       });
        if (same != dressed.BodyPart.end())
            *same = replacement;
        else
            dressed.BodyPart.push_back(replacement);
    }
    return dressed;
}

} // namespace Ruvadi::Avatar
