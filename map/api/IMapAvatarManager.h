#pragma once
// The map avatar system "MapAvatarManager", in the service locator: the visibility counter of the player avatar's
// root "[MapAvatarManager.Root]". Showing code adds 1 and hiding code subtracts 1 (each enabled location camera
// holds one count); the root is active exactly while the counter is above 0, and the value is stored unchanged, also
// below 0. Main thread only.

namespace Ruvadi::Map::Avatar
{
class AvatarMapEntity;
}

namespace Ruvadi::Map
{

class IMapAvatarManager
{
public:
    virtual ~IMapAvatarManager() = default;

    [[nodiscard]] virtual int AvatarVisible() const = 0;
    virtual void SetAvatarVisible(int value) = 0;
    // The player's avatar, or null before its first spawn.
    [[nodiscard]] virtual Avatar::AvatarMapEntity* Entity() const = 0;
};

} // namespace Ruvadi::Map
