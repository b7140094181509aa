#pragma once
// One avatar model built by the avatar system for a player: its scene object (IMeshInstance), the player it was
// built for and how it was built. Disposing it removes its object. Main thread only.

#include "avatar/api/AvatarBuildInfo.h"
#include "avatar/api/IMeshInstance.h"

#include <string>

namespace Ruvadi::Avatar
{

class IAvatarInstance : public IMeshInstance
{
public:
    [[nodiscard]] virtual const std::string& PlayerId() const = 0;
    [[nodiscard]] virtual const AvatarBuildInfo& BuildInfo() const = 0;
    // Removes the model's object; the instance stays as an empty handle.
    virtual void Dispose() = 0;
};

} // namespace Ruvadi::Avatar
