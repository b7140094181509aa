#pragma once
// One avatar model built by the avatar system for a player: its scene object (Avatar::Mesh::IMeshInstance), the player
// it was built for and how it was built. Disposing it removes its object. Main thread only.

#include "avatar/api/AvatarBuildInfo.h"
#include "avatar/mesh/IMeshInstance.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
enum class PlayerAvatar_WeaponDisplayPreference : std::int32_t;
}

namespace Ruvadi::Animation::Events
{
class PropHolder;
}

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}

namespace Ruvadi::Avatar
{

class IAvatarInstance : public Avatar::Mesh::IMeshInstance
{
public:
    [[nodiscard]] virtual const std::string& PlayerId() const = 0;
    [[nodiscard]] virtual const AvatarBuildInfo& BuildInfo() const = 0;
    // Dispose (of the mesh instance) removes the model's object; the instance stays as an empty handle.

    // What a fight dresses the model by: the assemblers of the worn melee and ranged weapons (the animation kits
    // follow them), the weapons shown, and the holder of its props. A model without weapons answers none.
    [[nodiscard]] virtual std::vector<Avatar::Mesh::IMeshAssembler*> GetMeleeWeaponMeshInstances() const { return {}; }
    [[nodiscard]] virtual std::vector<Avatar::Mesh::IMeshAssembler*> GetRangedWeaponMeshInstances() const { return {}; }
    virtual void SetManualWeaponDisplayPreference(Protos::Gmt::PlayerAvatar_WeaponDisplayPreference /*preference*/) {}
    [[nodiscard]] virtual Animation::Events::PropHolder* PropHolder() const { return nullptr; }
};

} // namespace Ruvadi::Avatar
