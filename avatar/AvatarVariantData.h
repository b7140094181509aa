#pragma once
// Which variant dresses an avatar for one appearance (a PlayerAvatarVariantProto id, may be empty) and how to look
// up the variant and the parts it names. Made from the id alone, the lookups are the template manager's (null
// without one or without the template). ApplyTo gives a copy of a look with each replacement part in the place of
// the look's part of the same type, or added; the given look is never changed. Plain value; main thread only.

#include "protocol/heroes/AvatarPart.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "protocol/heroes/PlayerAvatarVariant.msg.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Avatar
{

class AvatarVariantData
{
public:
    using VariantLookup =
        std::function<std::shared_ptr<const Protos::Gmt::PlayerAvatarVariantProto>(const std::string&)>;
    using PartLookup = std::function<std::shared_ptr<const Protos::Gmt::AvPartProto>(const std::string&)>;

    explicit AvatarVariantData(std::string variantRef);
    AvatarVariantData(std::string variantRef, VariantLookup getVariant, PartLookup getPart);

    // The template manager's lookups: the variant of that id, the part case of the collectable of that id.
    [[nodiscard]] static std::shared_ptr<const Protos::Gmt::PlayerAvatarVariantProto>
    DefaultVariantLookup(const std::string& id);
    [[nodiscard]] static std::shared_ptr<const Protos::Gmt::AvPartProto> DefaultPartLookup(const std::string& id);

    // A copy of the look with the variant applied; the look itself when the reference is empty or names nothing.
    // A replacement whose part cannot be found is skipped.
    [[nodiscard]] Protos::Gmt::PlayerAvatar ApplyTo(const Protos::Gmt::PlayerAvatar& look) const;

    std::string VariantRef;
    VariantLookup GetPlayerAvatarVariantProtoFunc;
    PartLookup GetAvatarPartProtoFunc;
};

} // namespace Ruvadi::Avatar
