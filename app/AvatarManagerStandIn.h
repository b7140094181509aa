#pragma once
// The avatar system's stand-in (the system "AvatarManager2" is a placeholder until the avatar subsystem exists):
// every model is a red capsule 1.8 m high standing on its parent's origin, colour (220, 40, 40), with the head's
// effect point VFX_Head; the own player's avatar data is empty and announced once the first inventory has arrived
// (EvtAvatarDataUpdated). Create also installs the map avatar template's loader and registers the map's avatar
// content: the template "MapAvatarEntity", the fallback hero "ent_DefaultMapHero" (a blue capsule) and the hero
// of the map transition's stand-in data, "ent_Vexa" (a violet one); the transition cinematic is the login's
// (CinematicContent.h). Main thread only.

#include "avatar/api/IAvatarManager.h"
#include "core/ChList.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class AvatarManagerStandIn final : public Avatar::IAvatarManager
{
public:
    static constexpr float kHeightM = 1.8f;
    static constexpr int kRed = 220;
    static constexpr int kGreen = 40;
    static constexpr int kBlue = 40;

    // How InitInstanceAsync completes, for roads and tests: at once (the default), that many frames on, with a
    // failure, or never.
    struct InitBehaviour
    {
        enum class Kind
        {
            AtOnce,
            AfterFrames,
            Fail,
            Never,
        };
        Kind What = Kind::AtOnce;
        int Frames = 1;
    };

    AvatarManagerStandIn();

    // The boot method: installs the stand-in and the template loader, registers the content.
    static void Create();
    // The map avatar template and the fallback hero, as content of the runtime.
    static void RegisterContent(Engine::Runtime& runtime);
    // A capsule model of the colour under the parent, 1.8 m high, with its VFX_Head point.
    static Engine::GameObject& MakeCapsule(Engine::Runtime& runtime, const std::string& name, int red, int green,
                                           int blue);

    std::shared_ptr<Avatar::IAvatarInstance> CreateInstance(Engine::Transform* parent, const std::string& playerId,
                                                            Avatar::AvatarBuildInfo buildInfo) override;
    [[nodiscard]] std::vector<std::shared_ptr<Avatar::IAvatarInstance>>
    GetAvatarInstances(const std::string& playerId, State::FeatureState feature) const override;
    [[nodiscard]] Protos::Gmt::PlayerAvatar GetPlayerAvatar() const override { return m_playerAvatar; }
    Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<Avatar::IAvatarInstance>& instance,
                                             const Protos::Gmt::PlayerAvatar& playerData,
                                             std::optional<int> layerOverride) override;
    Engine::AsyncOperation UpdateAvatarInstance(const std::string& instanceId,
                                                const Protos::Gmt::PlayerAvatar& data) override;

    void SetInitBehaviour(InitBehaviour behaviour) { m_init = behaviour; }

    // Rebuilds asked for, per player id, for the road and tests.
    [[nodiscard]] int Updates(const std::string& playerId) const;

private:
    std::vector<std::weak_ptr<Avatar::IAvatarInstance>> m_instances;
    std::vector<std::string> m_updates;
    Protos::Gmt::PlayerAvatar m_playerAvatar;
    InitBehaviour m_init;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
