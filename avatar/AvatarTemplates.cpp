/*
 * Resolves ids to avatar collectables in the template manager and narrows them to a part or a
 * colour. FindPart and GetColor both go through FindCollectable, then check which case the
 * collectable holds before reading it. Only FindPart logs a miss; the other two just return null.
 */
#include "avatar/AvatarTemplates.h"

#include "avatar/AvatarInstance.h"
#include "avatar/api/AvatarHelper.h"
#include "protocol/gmt/TemplateEnvelope.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::Avatar
{

const Protos::Gmt::AvatarCollectableProto* AvatarTemplates::FindCollectable(const State::IGmtManager& gmt,
                                                                            std::string_view id)
{
    if (id.empty())
        return nullptr;
    // A look may name a collectable by its short id too (one drawn from a listing): both find the template.
    const auto* envelope = gmt.FindTemplate(AvatarHelper::LookId(id));
    if (envelope == nullptr)
        return nullptr;
    // The envelope can hold any kind of template, so both the payload and its type are checked.
    const auto payload = Protos::Gmt::OneofMessage(*envelope);
    return payload ? payload->template As<Protos::Gmt::AvatarCollectableProto>() : nullptr;
}

const Protos::Gmt::AvPartProto* AvatarTemplates::FindPart(const State::IGmtManager& gmt, std::string_view id)
{
    const auto* collectable = FindCollectable(gmt, id);
    if (collectable == nullptr ||
        collectable->CollectableCase() != Protos::Gmt::AvatarCollectableProto::CollectableOneofCase::Part)
    {
        AvatarInstance::Log().Error("Invalid part proto - {0} is null.", id);
        return nullptr;
    }
    // Points into the collectable itself, so it must not be used after that template is gone.
    return &collectable->Part();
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
