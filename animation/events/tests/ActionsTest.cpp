/*
 * Runs animation-event actions directly against a hero model and checks what they leave behind:
 * props on attach points, pool requests, haptic pulses, animation weights and sounds. The service
 * fakes are put into a Core::Singleton slot with Temp and write down what they are asked, so a
 * test compares a whole list at the end. An action is added as a component to a template object,
 * run through OnEvent on the hero's transform, and its props are read back by id from the hero's
 * attach-point provider. Sounds, and events sent through a handler, need a Frame() before their
 * result shows. The closing label test uses the plain event fixture and no hero.
 */
#include "animation/events/ActionOnAttachableAction.h"
#include "animation/events/AnimationPauseAction.h"
#include "animation/events/AudioAnimEventAction.h"
#include "animation/events/DespawnAllAttachableAction.h"
#include "animation/events/DespawnAttachableAction.h"
#include "animation/events/PerformVibrationAction.h"
#include "animation/events/PlayAnimationAction.h"
#include "animation/events/PlayStopVFXAction.h"
#include "animation/events/PropHolder.h"
#include "animation/events/SpawnAttachableAction.h"
#include "animation/events/tests/EventTestKit.h"
#include "animation/events/tests/PropTestKit.h"
#include "animation/playback/OneshotAnimationComponent.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/mesh/IAttachable.h"
#include "boot/IGameSettingsManager.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "cinematics/audio/api/AudioActionListExtension.h"
#include "cinematics/audio/testing/QuietAudioManager.h"
#include "cinematics/haptics/api/IHapticsManager.h"
#include "core/tests/GroupLog.h"
#include "engine/tween/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{
namespace
{

using Avatar::Mesh::AttachPoint;

// Created at Warning level during static initialisation, before a test body runs, so that the
// missing-holder warnings counted by the fixture's GroupLog are let through. Nothing reads the
// reference; creating the group is what matters.
[[maybe_unused]] const Core::LogGroup& s_spawnLog =
    Core::LogGroup::Create("vfx.spawn_attachable_action", Core::LogLevel::Warning);

// Answers the hit-pause question from a plain flag, so a test can pick the allowed or the
// forbidden case by installing one of two instances.
class HitPauseSetting final : public Boot::IGameSettingsManager
{
public:
    explicit HitPauseSetting(bool enabled) : m_enabled(enabled) {}
    void ToggleHitPause(bool enable) override { m_enabled = enable; }
    [[nodiscard]] bool IsHitPauseEnabled() const override { return m_enabled; }

private:
    bool m_enabled;
};

// Appends one word per pulse to a single vector, so one comparison checks kind, order and number
// of pulses together.
class RecordingHaptics final : public Cinematics::Haptics::IHapticsManager
{
public:
    // Answers false throughout, yet the vibration test still expects four pulses, so that test
    // also requires the action to send them whatever this answer is.
    [[nodiscard]] bool HasVibrations() const override { return false; }
    void PlayVibrateLightPulse() override { Pulses.emplace_back("light"); }
    void PlayVibrateMediumPulse() override { Pulses.emplace_back("medium"); }
    void PlayVibrateHardPulse() override { Pulses.emplace_back("hard"); }
    void PlayVibrateSeriesSmallPulses() override { Pulses.emplace_back("series"); }
    std::vector<std::string> Pulses;
};

// The audio manager's side of animation-event audio: its most recent active receiver sits on an object with the
// scene receiver handler, and every list run is recorded with the object its Self entries act on.
class ReceiverOnObject final : public Cinematics::Audio::IAudioReceiver
{
public:
    // Keeps a reference only, so the object has to outlive the receiver. Because the member is a
    // reference, the const Owner() can still give out a non-const pointer.
    explicit ReceiverOnObject(Engine::GameObject& owner) : m_owner(owner) {}
    [[nodiscard]] Engine::GameObject* Owner() const override { return &m_owner; }
    [[nodiscard]] bool IsActivelyListening() const override { return Listening; }
    void Register() override {}
    void Deregister() override {}
    // A constant is enough while a test uses a single receiver; two of these at once would share
    // the same id.
    [[nodiscard]] std::uint64_t InstanceID() const override { return 1; }
    // Public so that a test can silence the receiver between two runs without building another
    // one.
    bool Listening = true;

private:
    Engine::GameObject& m_owner;
};

// Overrides just the two calls these tests look at and inherits the rest from the quiet manager.
// The receiver is not owned and is null until a test sets it.
class RecordingAudio final : public Cinematics::Audio::Testing::QuietAudioManager
{
public:
    [[nodiscard]] Cinematics::Audio::IAudioReceiver* MostRecentActiveReceiver() const override { return Receiver; }
    void ExecuteActions(const Cinematics::Audio::AudioActionList& list,
                        const Cinematics::Audio::IAudioActionHandler* handler) override
    {
        // Writes one entry per node of the list, so a list with two events would add two entries
        // for a single run.
        for (const auto& node : list.audioActions)
        {
            // The handler, not the manager, decides which object a node acts on. With the hero as
            // target, a node named Play_Hit is noted as "Play_Hit@Hero"; a null target is noted as
            // "none" instead of being dereferenced.
            const Engine::GameObject* self = handler->GetActionTarget(*this, node);
            Played.push_back(node.ActionContext()->Name() + "@" + (self != nullptr ? self->Name() : "none"));
        }
    }
    Cinematics::Audio::IAudioReceiver* Receiver = nullptr;
    std::vector<std::string> Played;
};

// Pools by GUID: notes what it is asked; a pool "made" its object once created.
class RecordingPooling final : public Boot::Services::IPoolingManager
{
public:
    void Initialize() override {}
    void CreatePoolType(Boot::Services::PoolObject&, std::int32_t) override {}
    void CreatePoolType(std::string_view guid, std::int32_t count) override
    {
        // Joins GUID and size in one string: a request for one "sword" becomes "swordx1". The call
        // only notes the request; the pool does not count as made until the test sets Made.
        Created.push_back(std::string(guid) + "x" + std::to_string(count));
    }
    void DeletePoolType(Boot::Services::PoolObject&) override {}
    void DeletePoolType(std::string_view) override {}
    // Hands out nothing, so the effects test, which spawns a torch with this manager installed and
    // still expects one held, requires the spawn to get its prop without a pooled object.
    [[nodiscard]] Boot::Services::PoolObject* GetPooledObject(std::string_view, float) override { return nullptr; }
    // Notes the address and leaves the object as it is, neither switched off nor destroyed. A
    // second return of the same object would show up as a second entry.
    void ReturnPooledObject(Boot::Services::PoolObject& object) override { Returned.push_back(&object); }
    [[nodiscard]] bool ContainsPoolType(const Boot::Services::PoolObject&) const override { return false; }
    // Both GUID queries compare with Made, so setting Made to a GUID makes its pool exist and hold
    // an object in the same moment. The comparison is exact, letter case included.
    [[nodiscard]] bool ContainsPoolType(std::string_view guid) const override { return guid == Made; }
    [[nodiscard]] bool HasInstantiatedPoolObject(std::string_view guid) override { return guid == Made; }
    void ExpandPoolSize(Boot::Services::PoolObject&, std::int32_t) override {}
    void ReturnToGlobalPool(Boot::Services::PoolObject&) override {}

    std::string Made;
    std::vector<std::string> Created;
    std::vector<Boot::Services::PoolObject*> Returned;
};

// A hero with two hands and a spine, a prop holder and an event handler; the props "sword" and "torch" (a particle
// effect) as loadable templates; the actions on a template object of their own.
class ActionTest : public PropTest
{
protected:
    // The PropTest base is built first, so Runtime() can be used in the initialisers. Hero and
    // Actions are references and follow their declaration order; the "sword" and "torch" templates
    // are set up afterwards in the body.
    ActionTest() : Hero(MakeHero("Hero")), Actions(Runtime().CreateObject("actions"))
    {
        Template("sword").SetActive(false);
        auto& torch = Template("torch");
        torch.SetActive(false);
        // The torch therefore brings one particle system of its own; the play and stop test adds
        // another to the spawned copy to get two.
        torch.AddComponent<Engine::ParticleSystem>();
    }

    // Also used for a second model, so whatever a spawn needs on its source is set up here and not
    // in the constructor.
    Engine::GameObject& MakeHero(const std::string& name)
    {
        auto& hero = Model(name, {AttachPoint::Prop_R_Hand, AttachPoint::Prop_L_Hand, AttachPoint::Prop_Spine3});
        // The holder is what a spawn looks for on its source transform. An object without one gets
        // a warning and no prop, as the "Bare" object shows.
        hero.AddComponent<PropHolder>().SetInstanceData(hero.GetTransform());
        return hero;
    }
    // Dereferences the component without a check, so it may be called only for models that have a
    // provider, such as those from MakeHero.
    Avatar::Mesh::IAttachPointProvider& ProviderOf(Engine::GameObject& model)
    {
        return *model.GetComponent<Avatar::Mesh::IAttachPointProvider>();
    }
    // With addPointToId the prop's id is GUID plus point name, as in "swordProp_L_Hand"; without
    // it the id is the bare "sword". Fields not set here keep their defaults.
    static SpawnAttachableAction::Fields Spawn(std::string guid, AttachPoint at, bool addPointToId = true)
    {
        SpawnAttachableAction::Fields fields;
        fields._attachable.AssetGUID = std::move(guid);
        fields._attachPointToAttachTo = at;
        fields._addAttachPointToId = addPointToId;
        return fields;
    }
    // Adds another component on each call, so several actions, even of one type, pile up on the
    // same template object within a test. The returned reference is to a component owned by that
    // object.
    template <typename A, typename... Args> const A& Action(Args&&... args)
    {
        return Actions.AddComponent<A>(std::forward<Args>(args)...);
    }
    // Goes straight to OnEvent with no context list and no fired event, bypassing handler,
    // dispatcher and queue. Effects that the action applies at once can therefore be checked on
    // the next line.
    void Run(const IAnimEventAction& action, Engine::GameObject& model,
             AttachPoint defaultAttach = AttachPoint::_Use_Default)
    {
        action.OnEvent(&model.GetTransform(), nullptr, nullptr, defaultAttach);
    }

    Engine::GameObject& Hero;
    Engine::GameObject& Actions;
    // Starts empty for each test, since the framework builds a new fixture every time; the counts
    // of one test cannot leak into the next.
    Core::Testing::GroupLog Warnings{"vfx.spawn_attachable_action"};
};

// Holds two swords at once under different ids. Ids are matched whole and not by prefix: asking
// for "sword" finds one prop although "swordProp_L_Hand" is held too.
TEST_F(ActionTest, SpawnPutsThePropAtItsPointUnderTheGuidAndPointAndDespawnTakesItOffAgain)
{
    Run(Action<SpawnAttachableAction>(Spawn("sword", AttachPoint::Prop_L_Hand)), Hero);
    Run(Action<SpawnAttachableAction>(Spawn("sword", AttachPoint::Prop_R_Hand, false)), Hero);
    ASSERT_EQ(ProviderOf(Hero).GetAttachablesWithId("swordProp_L_Hand").size(), 1U);
    ASSERT_EQ(ProviderOf(Hero).GetAttachablesWithId("SWORD").size(), 1U); // ids ignore letter case

    // GUID and point together name "swordProp_L_Hand", so the left-hand sword goes and the one
    // under the bare GUID stays.
    Run(Action<DespawnAttachableAction>(Boot::Content::AssetReference{"sword", ""}, AttachPoint::Prop_L_Hand), Hero);
    EXPECT_TRUE(ProviderOf(Hero).GetAttachablesWithId("swordProp_L_Hand").empty());
    EXPECT_EQ(ProviderOf(Hero).GetAttachablesWithId("sword").size(), 1U);
    // With None no point name is added, so this finds the prop under the bare "sword" id although
    // it hangs from the right hand.
    Run(Action<DespawnAttachableAction>(Boot::Content::AssetReference{"sword", ""}, AttachPoint::None), Hero);
    EXPECT_TRUE(ProviderOf(Hero).GetAttachablesWithId("sword").empty());
}

TEST_F(ActionTest, SpawnUsesTheDispatchersDefaultPointWhenAskedToAndWarnsWithoutAHolder)
{
    // The action's own point is _Use_Default, so the point passed with the event decides where the
    // sword goes, here the spine.
    Run(Action<SpawnAttachableAction>(Spawn("sword", AttachPoint::_Use_Default, false)), Hero,
        AttachPoint::Prop_Spine3);
    const auto held = ProviderOf(Hero).GetAttachablesWithId("sword");
    ASSERT_EQ(held.size(), 1U);
    // Finding the id is not enough, because it carries no point here. The parent transform shows
    // that the sword really hangs from the spine.
    EXPECT_EQ(held[0]->AttachTransform().Parent(), ProviderOf(Hero).QueryTransformComponent(AttachPoint::Prop_Spine3));

    // This object was not made by MakeHero and has no holder, so the spawn ends in one warning.
    auto& bare = Runtime().CreateObject("Bare");
    Run(Action<SpawnAttachableAction>(Spawn("sword", AttachPoint::Prop_L_Hand)), bare);
    EXPECT_EQ(Warnings.Containing("source transform does not have a PropHolder").size(), 1U);
}

TEST_F(ActionTest, DespawnAllClearsTheDefaultPointsOnly)
{
    Run(Action<SpawnAttachableAction>(Spawn("sword", AttachPoint::Prop_L_Hand)), Hero);
    Run(Action<SpawnAttachableAction>(Spawn("torch", AttachPoint::Prop_R_Hand)), Hero);
    // An explicit list replaces the default points: only the right hand is cleared, and the sword
    // in the left hand stays.
    Run(Action<DespawnAllAttachableAction>(std::vector<AttachPoint>{AttachPoint::Prop_R_Hand}), Hero);
    EXPECT_TRUE(ProviderOf(Hero).GetAttachablesWithId("torchProp_R_Hand").empty());
    EXPECT_EQ(ProviderOf(Hero).GetAttachablesWithId("swordProp_L_Hand").size(), 1U);
    // Without a list the default points apply. The left hand is among them, so the remaining sword
    // goes.
    Run(Action<DespawnAllAttachableAction>(), Hero);
    EXPECT_TRUE(ProviderOf(Hero).GetAttachablesWithId("swordProp_L_Hand").empty());
}

// The order of the two runs matters: the same action first falls back to the hero and later finds
// the sword. The id has no point name, so both runs would put their torch under "torch" and a
// second one would raise the count to 2.
TEST_F(ActionTest, SpawnOnAHeldPropPutsTheNewPropOnThatPropsHolder)
{
    auto fields = Spawn("torch", AttachPoint::Prop_R_Hand, false);
    fields._attachableToSpawnOn.AssetGUID = "sword";
    fields._attachableToSpawnOnAttachPoint = AttachPoint::Prop_L_Hand;
    // No sword held yet: the hero itself is the source.
    const auto& torchOnSword = Action<SpawnAttachableAction>(fields);
    Run(torchOnSword, Hero);
    EXPECT_EQ(ProviderOf(Hero).GetAttachablesWithId("torch").size(), 1U);
    // With the sword held, the sword is the source: it has no holder of its own, so nothing more is spawned.
    Run(Action<SpawnAttachableAction>(Spawn("sword", AttachPoint::Prop_L_Hand)), Hero);
    Run(torchOnSword, Hero);
    EXPECT_EQ(ProviderOf(Hero).GetAttachablesWithId("torch").size(), 1U);
    // One warning for two runs: the fallback to the hero was silent, and only the run with the
    // sword as source complained.
    EXPECT_EQ(Warnings.Containing("source transform does not have a PropHolder").size(), 1U);
}

// Sends both models' events through the full route of handler, queue, dispatcher and loader, with
// one action component shared by the two. Anything the action kept from the first model would show
// up on the second.
TEST_F(ActionTest, TwoModelsEventsInOneFrameTouchOnlyTheirOwnProps)
{
    auto& ally = MakeHero("Ally");
    const auto& spawn = Action<SpawnAttachableAction>(Spawn("sword", AttachPoint::Prop_L_Hand));
    auto& dispatcher = Runtime().CreateObject("Dispatcher_Spawn");
    dispatcher.AddComponent<AnimEventDispatcherPrefab>();
    dispatcher.AddComponent<AnimEventEntry>(AnimEventEntry::Conditions{}, ComponentReferenceAnimEventAction("spawn"));
    for (Engine::GameObject* model : {&Hero, &ally})
    {
        model->AddComponent<AnimEventHandler>();
        // The loader's map holds non-const pointers while Action() returns a const reference,
        // hence the cast. Both loaders point to the same component.
        model->AddComponent<PreloadedLoader>().Loaded["spawn"] = const_cast<SpawnAttachableAction*>(&spawn);
        // Only queues the event. Both models are queued before the single Frame() below, so the
        // two spawns run in the same frame.
        model->GetComponent<AnimEventHandler>()->OnAnimationEvent(GameEventFor(dispatcher));
    }
    Frame();
    for (Engine::GameObject* model : {&Hero, &ally})
    {
        const auto held = ProviderOf(*model).GetAttachablesWithId("swordProp_L_Hand");
        ASSERT_EQ(held.size(), 1U) << model->Name();
        // The ids are equal on both models, so only the parent shows that each sword hangs from
        // its own model's hand and not from the other's.
        EXPECT_EQ(held[0]->AttachTransform().Parent(),
                  ProviderOf(*model).QueryTransformComponent(AttachPoint::Prop_L_Hand));
    }
}

// Loading has two steps: Load asks for the pool, and IsLoaded stays false until the pool has made
// its object.
TEST_F(ActionTest, SpawnPreparesAPoolOfOneAndIsLoadedOnceItsObjectIsMade)
{
    auto pooling = std::make_shared<RecordingPooling>();
    // The slot has to be kept in a named variable: the fake is installed only for as long as the
    // slot lives.
    const auto slot = Core::Singleton<Boot::Services::IPoolingManager>::Temp(pooling);
    auto& spawn = Actions.AddComponent<SpawnAttachableAction>(Spawn("sword", AttachPoint::Prop_L_Hand));
    auto& noContent = Actions.AddComponent<SpawnAttachableAction>();
    spawn.Load();
    noContent.Load();
    // Two loads give one entry, because the action without a GUID asks for no pool.
    EXPECT_EQ(pooling->Created, (std::vector<std::string>{"swordx1"}));
    EXPECT_FALSE(spawn.IsLoaded());
    EXPECT_TRUE(noContent.IsLoaded()); // no GUID: nothing to wait for
    pooling->Made = "sword";
    EXPECT_TRUE(spawn.IsLoaded());
    spawn.Load(); // the pool is there with its object: not made again
    EXPECT_EQ(pooling->Created.size(), 1U);
}

// Stopping an effect also gives its pooled object back, and this has to happen once per object,
// not once per particle system.
TEST_F(ActionTest, PlayAndStopEffectsOfTheHeldAttachablesAndGiveAPooledOneBackOnce)
{
    auto pooling = std::make_shared<RecordingPooling>();
    const auto slot = Core::Singleton<Boot::Services::IPoolingManager>::Temp(pooling);
    Run(Action<SpawnAttachableAction>(Spawn("torch", AttachPoint::Prop_R_Hand)), Hero);
    const auto held = ProviderOf(Hero).GetAttachablesWithId("torchProp_R_Hand");
    ASSERT_EQ(held.size(), 1U);
    Engine::GameObject& torch = held[0]->AttachTransform().Owner();
    torch.AddComponent<Engine::ParticleSystem>(); // two systems on the object
    // Added after the spawn, which is early enough: VFXAttachable::Dispose looks for this
    // component when it runs. With it the object goes to the pool manager instead of being
    // destroyed, so the torch reference can still be read after the stop.
    auto& pooled = torch.AddComponent<Boot::Services::PoolObject>("torch", 1.0f);
    const Boot::Content::AssetReference torchReference{"torch", ""};
    using Type = PlayStopVFXAction::VFXActionType;

    Run(Action<PlayStopVFXAction>(Type::PlayVFX, torchReference, AttachPoint::Prop_R_Hand), Hero);
    for (auto* system : torch.GetComponents<Engine::ParticleSystem>())
        EXPECT_TRUE(system->IsPlaying());
    Run(Action<PlayStopVFXAction>(Type::StopVFX, torchReference, AttachPoint::Prop_R_Hand), Hero);
    for (auto* system : torch.GetComponents<Engine::ParticleSystem>())
        EXPECT_FALSE(system->IsPlaying());
    // Compares the whole list, so one return for each of the two systems would fail here with two
    // entries.
    EXPECT_EQ(pooling->Returned, (std::vector<Boot::Services::PoolObject*>{&pooled}));
}

// The action refers to "sparks" alone, yet "sound" is expected as well: the reference leads to the
// template object, and the actions on it run in the order they were added, with the held sword as
// their source.
TEST_F(ActionTest, AnActionOnAnAttachableRunsTheOtherTemplatesActionsAtEachHeldOne)
{
    auto log = std::make_shared<std::vector<std::string>>();
    auto& other = Runtime().CreateObject("sparks");
    auto& sparks = other.AddComponent<RecordingAction>(log, "sparks");
    other.AddComponent<RecordingAction>(log, "sound");
    Run(Action<SpawnAttachableAction>(Spawn("sword", AttachPoint::Prop_L_Hand)), Hero);
    const auto& onSword =
        Action<ActionOnAttachableAction>(Engine::MakeWeakRef<const IAnimEventAction>(&sparks),
                                         Boot::Content::AssetReference{"sword", ""}, AttachPoint::Prop_L_Hand);
    Run(onSword, Hero);
    EXPECT_EQ(*log, (std::vector<std::string>{"sparks@sword!", "sound@sword!"}));

    log->clear();
    // An empty weak reference ends the run before the sword is considered. The log was cleared
    // first, so old entries cannot hide a call.
    Run(Action<ActionOnAttachableAction>(Engine::WeakRef<const IAnimEventAction>(),
                                         Boot::Content::AssetReference{"sword", ""}),
        Hero); // no action: an error, nothing runs
    EXPECT_TRUE(log->empty());
}

TEST_F(ActionTest, PlayAnimationCoversTheDefaultLayerUntilTheClipEnds)
{
    auto& animation = Hero.AddComponent<Playback::SimpleAnimationComponent>();
    Hero.AddComponent<Engine::Animator>();
    auto flourish = std::make_shared<Engine::AnimationClip>("Flourish", 0.3f);
    using Layer = Playback::SimpleAnimationComponentLayer;
    Run(Action<PlayAnimationAction>(flourish), Hero);
    Frame(0.1);
    // The one-shot layer covers the default one (which the component keeps at full weight beneath it).
    EXPECT_EQ(animation.GetLayerWeight(Layer::Oneshot), 1.0f);
    // Six more steps bring the total to 0.7 seconds, more than twice the clip's 0.3, so the clip
    // is over well before the weights are read.
    for (int frame = 0; frame < 6; ++frame)
        Frame(0.1);
    EXPECT_EQ(animation.GetLayerWeight(Layer::Default), 1.0f);
    EXPECT_EQ(animation.GetLayerWeight(Layer::Oneshot), 0.0f);
}

TEST_F(ActionTest, PlayAnimationOnAMissingAttachableOrWithoutAComponentUsesTheOneShotPlayer)
{
    auto flourish = std::make_shared<Engine::AnimationClip>("Flourish", 0.3f);
    // Nothing with the id "bow" is held, and the action does not fall back to the hero. This
    // differs from a spawn on an attachable that is not held, which does.
    Run(Action<PlayAnimationAction>(flourish, AnimationTarget::Object, Boot::Content::AssetReference{"bow", ""}), Hero);
    EXPECT_EQ(Hero.GetComponent<Playback::OneshotAnimationComponent>(), nullptr); // no bow held: nothing plays
    // The hero has no SimpleAnimationComponent here, so the one-shot player is used, and after the
    // run the hero has both that player and an Animator.
    Run(Action<PlayAnimationAction>(flourish), Hero);
    EXPECT_NE(Hero.GetComponent<Playback::OneshotAnimationComponent>(), nullptr);
    EXPECT_NE(Hero.GetComponent<Engine::Animator>(), nullptr);
}

TEST_F(ActionTest, TheHitPauseSlowsTheAnimationOnlyWhenTheSettingsAllowIt)
{
    auto& animation = Hero.AddComponent<Playback::SimpleAnimationComponent>();
    const auto& pause = Action<AnimationPauseAction>(0.0f, 5);
    auto off = std::make_shared<HitPauseSetting>(false);
    {
        // The inner scope removes the setting again at its end, which the run without any settings
        // below depends on.
        const auto slot = Core::Singleton<Boot::IGameSettingsManager>::Temp(off);
        Run(pause, Hero);
        EXPECT_EQ(animation.TimeScale(), 1.0f);
    }
    Run(pause, Hero); // no settings at all: no pause
    EXPECT_EQ(animation.TimeScale(), 1.0f);
    auto on = std::make_shared<HitPauseSetting>(true);
    const auto slot = Core::Singleton<Boot::IGameSettingsManager>::Temp(on);
    Run(pause, Hero);
    // No frame passes between the run and this check, so the time scale has to drop to the
    // action's 0.0 at once.
    EXPECT_EQ(animation.TimeScale(), 0.0f);
}

TEST_F(ActionTest, VibrationsMapToTheFourPulsesInOrder)
{
    auto haptics = std::make_shared<RecordingHaptics>();
    const auto slot = Core::Singleton<Cinematics::Haptics::IHapticsManager>::Temp(haptics);
    using Type = Cinematics::Haptics::VibrationType;
    // The cast value 7 matches none of the four mapped types and must be ignored: five runs, four
    // pulses.
    for (Type type : {Type::Small, Type::Medium, Type::Large, Type::SeriesOf3SmallVibrations, static_cast<Type>(7)})
        Run(Action<PerformVibrationAction>(type), Hero);
    EXPECT_EQ(haptics->Pulses, (std::vector<std::string>{"light", "medium", "hard", "series"}));
}

TEST_F(ActionTest, TheAudioActionRunsItsListForTheSourceAFrameLaterAndNothingWithoutOne)
{
    RecordingAudio audio;
    // This slot takes the manager by reference from the stack. The audio object is declared first
    // and so is destroyed after the slot.
    const auto slot = Core::Singleton<Cinematics::Audio::IAudioManager>::Temp(audio);
    Engine::GameObject& soundEngine = Runtime().CreateObject("SoundEngineInitializer");
    // The handler component sits on the receiver's owner, and this is how the action gets from the
    // active receiver to something that can run the list.
    soundEngine.AddComponent<Cinematics::Audio::SceneReceiverAudioActionHandler>();
    ReceiverOnObject receiver(soundEngine);
    audio.Receiver = &receiver;
    Cinematics::Audio::AudioActionList list;
    list.audioActions.emplace_back(Cinematics::Audio::AudioEventActionContext::Named("Play_Hit"));
    const auto& sound = Action<AudioAnimEventAction>(list);

    Run(sound, Hero);
    // Sent before the same frame as the hero's event. The single entry after Frame() shows that an
    // event without a source adds nothing.
    sound.OnEvent(nullptr, nullptr, nullptr, AttachPoint::None);
    EXPECT_TRUE(audio.Played.empty()); // a frame later
    Frame();
    EXPECT_EQ(audio.Played, (std::vector<std::string>{"Play_Hit@Hero"}));

    // Set before the action is run, and a frame is still given afterwards, so a late sound would
    // be caught: the count has to stay at 1.
    receiver.Listening = false; // no listening receiver: nothing plays
    Run(sound, Hero);
    Frame();
    EXPECT_EQ(audio.Played.size(), 1u);
}

// Labels.

TEST_F(EventTest, RelevantLabelsAreTheRecordWithinAHundredthOfTheEventsTime)
{
    // Label frames count 30 to the second: frame 15 is 0.5 and frame 16 about 0.5333. The time
    // 0.515 is 0.015 from the one and about 0.018 from the other, beyond the 0.01 allowed, so it
    // gets no labels.
    auto clip = std::make_shared<Engine::AnimationClip>("Attack_01", 1.0f);
    // Both label events sit at time 0, so it is the frame number inside the JSON that counts, not
    // the time of the event carrying it. The records are out of order on purpose of the lookup: a
    // match goes by time, not position.
    clip->AddEvent(Engine::AnimationEvent{
        "AnimEventLabels", 0.0f,
        R"([{"frame": 16, "labelStrings": ["late"]}, {"frame": 15, "labelStrings": ["hit", "spark"]}])", 0.0f, 0,
        nullptr});
    // A plain array of strings without frames. It is read by GetImportLabels and does not appear
    // among the labels found by time.
    clip->AddEvent(Engine::AnimationEvent{"ImportedLabels", 0.0f, R"(["imported"])", 0.0f, 0, nullptr});
    const auto at = [&](float time)
    {
        // The fired event has an empty string parameter; its labels come from the clip it carries,
        // looked up at the event's time.
        const Engine::FiredAnimationEvent fired{Engine::AnimationEvent{"OnAnimationEvent", time, "", 0, 0, nullptr},
                                                clip};
        const auto labels = IAnimEventAction::GetRelevantLabels(*Runtime, &fired);
        return std::vector<std::string>(labels.begin(), labels.end());
    };
    EXPECT_EQ(at(0.50f), (std::vector<std::string>{"hit", "spark"})); // frame 15
    EXPECT_EQ(at(0.5333f), (std::vector<std::string>{"late"}));       // frame 16
    EXPECT_EQ(at(0.515f), std::vector<std::string>{});                // neither within 0.01
    EXPECT_EQ(IAnimEventAction::GetRelevantLabels(*Runtime, nullptr).size(), 0U);
    const Engine::FiredAnimationEvent fired{Engine::AnimationEvent{"OnAnimationEvent", 0.5f, "", 0, 0, nullptr}, clip};
    EXPECT_EQ(IAnimEventAction::GetImportLabels(&fired), (std::vector<std::string>{"imported"}));
}

} // namespace
} // namespace Ruvadi::Animation::Events::Testing
