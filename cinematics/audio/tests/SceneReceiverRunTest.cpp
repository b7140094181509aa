/*
 * Runs action lists through the sound engine's audio manager on the manual clock and reads the
 * outcome from the sound journal, then asks the same manager for contexts by tag. Time moves only
 * when a test runs frames, so start-up and bank loads advance only as far as the tests drive them.
 */
#include "cinematics/audio/AudioContextTagMap.h"
#include "cinematics/audio/SoundEngineAudioManager.h"
#include "cinematics/audio/api/AudioActionListExtension.h"
#include "cinematics/audio/api/SceneReceiverAudioActionHandler.h"
#include "cinematics/audio/tests/AudioTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

// The lists and the audio manager over the sound engine's stand-in, as the game runs them.
class SceneReceiverRun : public Testing::AudioRuntime
{
protected:
    // Steps start-up and the runtime in turn, as the work under way needs frames to finish. Forty
    // steps of 0.05 s make 2 s, well inside the 10 s limit set below, so a stuck start-up shows as
    // false.
    bool StartUp()
    {
        for (int step = 0; step < 40; ++step)
        {
            if (Manager.Startup(0.05f) == Core::RepeatCall::Done)
                return true;
            Frame();
        }
        return false;
    }

    SoundEngineAudioManager Manager{
        SoundEngineAudioManager::Options{.StartupLimitSeconds = 10.0, .RegisterAsSystem = false}};
    // Declared after Manager, so the slot is released before the manager is destroyed.
    Core::Singleton<IAudioManager>::Restore ManagerSlot = Core::Singleton<IAudioManager>::Temp(Manager);
    Engine::GameObject& Hero = Runtime.CreateObject("hero");
};

TEST_F(SceneReceiverRun, AnimationEventAudioActsOnItsSourceAfterABankLoadThatTakesFrames)
{
    ASSERT_TRUE(StartUp());
    Engine::GameObject* soundEngine = Runtime.Find("SoundEngineInitializer");
    ASSERT_NE(soundEngine, nullptr);
    ASSERT_NE(soundEngine->GetComponent<SceneReceiverAudioActionHandler>(), nullptr);
    AudioActionList list;
    // The load has to come first: Play_C_SFX_Hit is defined in the Combat bank.
    list.audioActions.emplace_back(AudioBankActionContext::Named(AudioAction::LoadBank, "Combat"));
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play_C_SFX_Hit"));

    AudioActionListExtension::Execute(&list, &Hero.GetTransform());
    // Ten frames of 0.05 s, during which the local list stays alive.
    Seconds(0.5);

    EXPECT_EQ(Journal({"start"}), (std::vector<std::string>{"start Play_C_SFX_Hit on hero"}))
        << "the entry after the load acts on the source, not on the sound engine's object";
}

TEST_F(SceneReceiverRun, TheManagerAnswersTagQueriesFromTheTagMapOnItsObject)
{
    // Before start-up the query must give an empty list, not fail.
    EXPECT_TRUE(Manager.GetAllAudioActionContextsByTags(std::vector<std::string>{"sword"}).empty());
    ASSERT_TRUE(StartUp());
    // The map joins the object only after start-up, so the manager has to find a component added
    // late.
    auto& map = Runtime.Find("SoundEngineInitializer")->AddComponent<AudioContextTagMap>();
    const auto swing = AudioEventActionContext::Named("Play_Swing");
    map.SetAudioContextMappings({std::make_shared<EntityAudioContextMapping>(
        "hero",
        DynamicAudioEventMap{{{"sword", {swing}}, {"shield", {AudioEventActionContext::Named("Play_Block")}}}})});

    // Shared pointers compare by address, so this expects the very context stored above, not
    // another one of the same name.
    EXPECT_EQ(Manager.GetAllAudioActionContextsByTags(std::vector<std::string>{"sword"}),
              (IAudioManager::ContextList{swing}));
    const auto byFocus =
        Manager.GetAllAudioActionContextsByTags(IAudioManager::FocusTags{{AudioContextFocus::prop, {{"sword", "x"}}}});
    ASSERT_EQ(byFocus.size(), 1u);
    EXPECT_EQ(byFocus[0].second, (IAudioManager::ContextList{swing}));
}

} // namespace
} // namespace Ruvadi::Cinematics::Audio
