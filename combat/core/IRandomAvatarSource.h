#pragma once
// Where a bot whose preset asks for a random look gets one. The avatar system fills it in; without one a bot has
// no look. A look never touches a fight's numbers. Main thread.

#include "protocol/heroes/PlayerAvatar.msg.h"

#include <optional>

namespace Ruvadi::Combat::Core
{

class IRandomAvatarSource
{
public:
    virtual ~IRandomAvatarSource() = default;

    // A new random look; nothing when none can be made.
    [[nodiscard]] virtual std::optional<Protos::Gmt::PlayerAvatar> RandomizeAvatar() const = 0;
};

} // namespace Ruvadi::Combat::Core
