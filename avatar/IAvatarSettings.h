#pragma once
// The avatar's built-in settings as the avatar's instances and part sets read them: the base body every avatar is a
// copy of, and the default models of each part type that a part set loads when a collectable's own models cannot be
// loaded. The app installs the settings it built (AvatarSettings) in the service locator, which empties the slot at
// the run's end; without them no avatar is made and no fallback is loaded. Main thread only.
//
//     if (const auto* settings = Core::Singleton<IAvatarSettings>::Get()) // Get: none, no avatar
//         Clone(settings->DefaultBaseMesh());

#include "boot/content/AssetReference.h"
#include "protocol/heroes/AvatarPart.msg.h"

#include <map>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Avatar
{

class IAvatarSettings
{
public:
    virtual ~IAvatarSettings() = default;

    // The base body's template, or null when the settings have none.
    [[nodiscard]] virtual Engine::GameObject* DefaultBaseMesh() const = 0;
    // The fallback models by part type.
    [[nodiscard]] virtual const std::map<Protos::Gmt::AvPartProto_Type, std::vector<Boot::Content::AssetReference>>&
    FallbackDict() const = 0;
};

} // namespace Ruvadi::Avatar
