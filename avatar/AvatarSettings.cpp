/*
 * Indexes the default models by part type on the first request and hands out that same table
 * afterwards, so fallbacks added after that are not seen.
 */
#include "avatar/AvatarSettings.h"

#include "avatar/AvatarInstance.h"

namespace Ruvadi::Avatar
{

const std::map<Protos::Gmt::AvPartProto_Type, std::vector<Boot::Content::AssetReference>>&
AvatarSettings::FallbackDict() const
{
    if (!_fallbackDict)
    {
        // An empty table also counts as built.
        _fallbackDict.emplace();
        for (const PartFallback& fallback : _fallbacks)
            if (!_fallbackDict->emplace(fallback.ForType, fallback.DefaultParts).second)
                AvatarInstance::Log().Error("Fallback parts of type {0} are listed twice; the first list is used",
                                            static_cast<int>(fallback.ForType));
    }
    return *_fallbackDict;
}

} // namespace Ruvadi::Avatar
