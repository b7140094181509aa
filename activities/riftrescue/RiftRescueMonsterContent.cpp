#include "activities/riftrescue/RiftRescueMonsterContent.h"

#include "activities/riftrescue/RiftRescueAddressedContent.h"
#include "activities/riftrescue/RiftRescueMonsterAnimData.h"
#include "activities/riftrescue/RiftRescueMonsterAudioController.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/ParticleSystem.h"

#include <memory>
#include <string>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

using Content = RiftRescueMonsterContent;

// The monster's model, which stands on the gameplay root's target (the target's sphere, health and animation
// controller take the shots).
std::shared_ptr<const Engine::ObjectTemplate> Model()
{
    return std::make_shared<Engine::ObjectTemplate>("RiftRescueWarden",
                                                    [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& model =
                                                            runtime.CreateObject("RiftRescueWarden");
                                                        // The voice goes on the model's copy, so it hears the run's
                                                        // events only while the monster stands. Its seven lists are the
                                                        // content's slots; the client's sound banks hold no rift rescue
                                                        // events yet, so they post nothing (an unknown event is an
                                                        // error of the sound engine).
                                                        auto& voice =
                                                            model.AddComponent<RiftRescueMonsterAudioController>();
                                                        voice._idleTriggerTime = {4.0F, 6.0F};
                                                        voice._reactionCooldownTime = {1.0F, 2.0F};
                                                        return model;
                                                    });
}

std::shared_ptr<Engine::ObjectTemplate> Monster()
{
    auto model = Model();
    return std::make_shared<Engine::ObjectTemplate>(
        std::string(Content::kMonsterAddress),
        [model](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            Engine::GameObject& monster = runtime.CreateObject(std::string(Content::kMonsterAddress));
            auto& assembler = monster.AddComponent<Avatar::Mesh::SimpleMeshAssembler>();
            assembler.Mesh = model;
            assembler.ObjectGuid = std::string(Content::kMonsterAddress);
            auto& clips = monster.AddComponent<RiftRescueMonsterAnimData>();
            clips.IdleAnimation = std::make_shared<Engine::AnimationClip>("Warden_Idle", Content::kIdleSeconds);
            clips.HitReactAnimation = std::make_shared<Engine::AnimationClip>("Warden_HitReact", Content::kHitSeconds);
            clips.AttackAnimation = std::make_shared<Engine::AnimationClip>("Warden_Attack", Content::kAttackSeconds);
            clips.DefeatedAnimation =
                std::make_shared<Engine::AnimationClip>("Warden_Defeated", Content::kDefeatSeconds);
            return monster;
        });
}

std::shared_ptr<Engine::ObjectTemplate> Effect(std::string_view name, float lifetimeSeconds)
{
    return std::make_shared<Engine::ObjectTemplate>(
        std::string(name),
        [name = std::string(name), lifetimeSeconds](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            Engine::GameObject& effect = runtime.CreateObject(name);
            auto& particles = effect.AddComponent<Engine::ParticleSystem>();
            particles.Main.Loop = false;
            particles.Main.Duration = lifetimeSeconds;
            particles.Main.StartLifetime = lifetimeSeconds;
            return effect;
        });
}

} // namespace

void RiftRescueMonsterContent::Register(Engine::AssetTable& content)
{
    // Under content GUIDs with their addresses as labels, so that the run's asset list finds them by address.
    RegisterAddressed(content, "0c0de00000000000000000000000a104", kMonsterAddress, Monster());
    RegisterAddressed(content, "0c0de00000000000000000000000a105", kHitEffectAddress, Effect(kHitEffectAddress, 0.6F));
    RegisterAddressed(content, "0c0de00000000000000000000000a106", kMissEffectAddress,
                      Effect(kMissEffectAddress, 0.4F));
}

} // namespace Ruvadi::Activities::RiftRescue
