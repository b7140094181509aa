#include "avatar/AvatarTemplates.h"

#include "avatar/AvatarInstance.h"
#include "protocol/gmt/TemplateEnvelope.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::Avatar
{

const Protos::Gmt::AvatarCollectableProto* AvatarTemplates::FindCollectable(const State::IGmtManager& gmt,
                                                                            std::string_view id)
{
    if (id.empty())
        return nullptr;
    const auto* envelope = gmt.FindTemplate(id);
    if (envelope == nullptr)
        return nullptr;
    const auto payload = Protos::Gmt::OneofMessage(*envelope);
    return payload ? payload->template As<Protos::Gmt::AvatarCollectableProto>() : nullptr;
}

const Protos::Gmt::AvPartProto* AvatarTemplates::GetPart(const State::IGmtManager& gmt, std::string_view id)
{
    const auto* collectable = FindCollectable(gmt, id);
    if (collectable == nullptr ||
        collectable->CollectableCase() != Protos::Gmt::AvatarCollectableProto::CollectableOneofCase::Part)
    {
        AvatarInstance::Log().Error("Invalid part proto - {0} is null.", id);
        return nullptr;
    }
    const Protos::Gmt::AvPartProto& part = collectable->Part();
    if (part.U3DBodyParts.empty())
    {
        AvatarInstance::Log().Error("Invalid part proto {0} - a U3DBodyPart has not been set.", id);
        return nullptr;
    }
    for (const std::string& address : part.U3DBodyParts)
        if (address.empty())
        {
            AvatarInstance::Log().Error("Invalid part proto {0} - empty body part in the part list.", id);
            return nullptr;
        }
    if (part.Type == Protos::Gmt::AvPartProto_Type::UNSET)
    {
        AvatarInstance::Log().Error("Invalid part proto {0} - its Type is unset.", id);
        return nullptr;
    }
    return &part;
}

const Protos::Gmt::AvColorProto* AvatarTemplates::GetColor(const State::IGmtManager& gmt, std::string_view id)
{
    const auto* collectable = FindCollectable(gmt, id);
    if (collectable == nullptr ||
        collectable->CollectableCase() != Protos::Gmt::AvatarCollectableProto::CollectableOneofCase::Color)
        return nullptr;
    return &collectable->Color();
}

} // namespace Ruvadi::Avatar
