#pragma once
// Looks up the avatar collectables that the part sets load and colour: a collectable by its template id ("AVCO_"
// and its short id; the short id alone finds it too), the part it describes, and a colour. Each failure is
// logged on "avatar2.instance". Main thread only.
//
//     if (const AvPartProto* part = AvatarTemplates::FindPart(gmt, "AVCO_FieldVest")) ...

#include "protocol/heroes/AvatarCollectable.msg.h"

#include <string_view>

namespace Ruvadi::State
{
class IGmtManager;
}

namespace Ruvadi::Avatar
{

class AvatarTemplates
{
public:
    AvatarTemplates() = delete;

    // The collectable of that template id; null when none (or when the template holds another kind).
    [[nodiscard]] static const Protos::Gmt::AvatarCollectableProto* FindCollectable(const State::IGmtManager& gmt,
                                                                                    std::string_view id);
    // The collectable's part as it stands (a part of no addresses too, which the part set replaces by its type's
    // default models); null, logged as an error, when the collectable is missing or describes no part.
    [[nodiscard]] static const Protos::Gmt::AvPartProto* FindPart(const State::IGmtManager& gmt, std::string_view id);
    // The collectable's colour; null when the collectable is missing or holds no colour.
    [[nodiscard]] static const Protos::Gmt::AvColorProto* GetColor(const State::IGmtManager& gmt, std::string_view id);
};

} // namespace Ruvadi::Avatar
