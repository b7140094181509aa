#pragma once
// The avatar's built-in settings: the base body's template (an attach-point provider on its root, the skeleton under
// a child "Root", an animator, the collider info and the body's own BodyPart objects), the mesh hiding settings and
// the default models of each part type that a part set loads when a collectable's own models cannot be loaded.
// Loaded once by name ("AvatarSettings") from the content the build carries; the app installs the one it built in
// the service locator (Singleton<IAvatarSettings>), which empties it at the run's end. Main thread only.
//
//     const auto* settings = Core::Singleton<IAvatarSettings>::Get();
//     if (auto found = settings->FallbackDict().find(type); found != settings->FallbackDict().end()) ...

#include "avatar/IAvatarSettings.h"
#include "boot/content/AssetReference.h"
#include "engine/DataAsset.h"
#include "engine/ObjectRef.h"
#include "protocol/heroes/AvatarPart.msg.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Avatar
{

class MeshHidingSettings;

class AvatarSettings final : public Engine::DataAsset, public IAvatarSettings
{
public:
    static constexpr const char* kAddress = "AvatarSettings";

    struct PartFallback
    {
        Protos::Gmt::AvPartProto_Type ForType = Protos::Gmt::AvPartProto_Type::UNSET;
        std::vector<Boot::Content::AssetReference> DefaultParts;
    };

    AvatarSettings() : Engine::DataAsset(kAddress) {}

    [[nodiscard]] Engine::GameObject* DefaultBaseMesh() const override { return _defaultBaseMesh.Get(); }
    // Built from the fallback array on first use, in array order (a type listed twice keeps its first entry and
    // the second is logged as a content error).
    [[nodiscard]] const std::map<Protos::Gmt::AvPartProto_Type, std::vector<Boot::Content::AssetReference>>&
    FallbackDict() const override;

    // Content.
    Engine::ObjectRef _defaultBaseMesh;
    std::shared_ptr<Avatar::MeshHidingSettings> MeshHidingSettings;
    std::vector<PartFallback> _fallbacks;

private:
    mutable std::optional<std::map<Protos::Gmt::AvPartProto_Type, std::vector<Boot::Content::AssetReference>>>
        _fallbackDict;
};

} // namespace Ruvadi::Avatar
