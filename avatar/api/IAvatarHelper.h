#pragma once
// The one object template the map uses for avatars ("MapAvatarEntity"), loaded once for the map's avatar systems and
// shared by them. Installed at boot by the avatar system's row; without it (a run without avatars) no map avatar is
// spawned. Main thread only.
//
//     if (auto* helper = Singleton<IAvatarHelper>::Get()) // Get: absent in a run without avatars
//         if (helper->GetMapAvatarTemplate() == nullptr)
//             helper->LoadMapAvatar([this] { Spawn(); });

#include <functional>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Avatar
{

class IAvatarHelper
{
public:
    virtual ~IAvatarHelper() = default;

    // Loads the template when it is not loaded. Every request made while the load runs waits for it: all waiting
    // callbacks run once the template is there. A failed load (logged at Fatal) drops its waiting callbacks and is
    // tried again on the next request.
    virtual void LoadMapAvatar(std::function<void()> onAssetLoadingFinished) = 0;
    // The loaded template, or null.
    [[nodiscard]] virtual const Engine::ObjectTemplate* GetMapAvatarTemplate() const = 0;
    // Gives the template back; a later request loads it again. Callbacks still waiting are dropped.
    virtual void ReleaseMapAvatarAsset() = 0;
};

} // namespace Ruvadi::Avatar
