/*
 * Drives a SoundEngineAudioManager on a simulated runtime and checks what reaches the sound
 * engine, mainly through the journal of starts, stops and ends and through the captured log. The
 * fixture puts its manager in the IAudioManager singleton slot and makes two objects, so that the
 * object name in a journal line tells whose handler ran a list. A test posts lists before or after
 * StartUp has stepped the manager to Done, lets frames pass and compares the journal. Lists posted
 * before start-up wait in a queue and run once the manager is up, so the place of the StartUp call
 * decides which of the two paths is covered.
 */
#include "cinematics/audio/SoundEngineAudioManager.h"

#include "cinematics/audio/AudioReceiver.h"
#include "cinematics/audio/api/IAudioActionHandler.h"
#include "cinematics/audio/tests/AudioTestKit.h"
#include "engine/Component.h"
#include "engine/sound/SoundListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

// The audio group opened at Info before any test runs (a group keeps the level of its first creation), so the
// warnings and the processors' lines reach the captured log.
[[maybe_unused]] const Core::LogGroup& s_audioLog = Core::LogGroup::Create("audio", Core::LogLevel::Info);

// A handler whose every entry acts on one object (none for none).
class OnObject final : public IAudioActionHandler
{
public:
    // The target is borrowed, not owned, and may be null: GetActionTarget then answers null for
    // each entry, which is how a post without a target is set up further down.
    explicit OnObject(Engine::GameObject* target) : m_target(target) {}
    [[nodiscard]] AutomaticExecuteCondition ExecutionCondition() const override
    {
        return AutomaticExecuteCondition::None;
    }
    // Empty, because the tests hand their lists to the manager's ExecuteActions themselves and
    // need the handler for its target alone.
    [[nodiscard]] const AudioActionList& AudioActions() const override { return m_none; }
    void ExecuteActions() override {}
    [[nodiscard]] Engine::GameObject* GetActionTarget(const IAudioManager&, const AudioActionNode&) const override
    {
        return m_target;
    }

private:
    Engine::GameObject* m_target;
    AudioActionList m_none;
};

// A list of one post entry, the event given by name. With onlyOnce left false, posting the same
// event again on the same object starts it again, which the queue tests count on.
AudioActionList Posting(const std::string& event, bool onlyOnce = false)
{
    AudioActionList list;
    list.audioActions.emplace_back(AudioEventActionContext::Named(event, onlyOnce));
    return list;
}

class AudioManager : public Testing::AudioRuntime
{
protected:
    // Start-up steps, one a frame, until done (or the limit).
    bool StartUp(double limitSeconds = 2.0)
    {
        // The limit is counted in steps of 0.05 s: the default of 2.0 allows about 40 calls of
        // Startup, 9.5 about 190. A frame follows each step that did not finish, and none follows
        // the step that reports Done. Running out of steps gives false and leaves the manager as
        // it is, so a second call carries on from there.
        for (double passed = 0; passed < limitSeconds; passed += 0.05)
        {
            if (Manager.Startup(0.05f) == Core::RepeatCall::Done)
                return true;
            Frame();
        }
        return false;
    }

    SoundEngineAudioManager Manager{
        SoundEngineAudioManager::Options{.StartupLimitSeconds = 10.0, .RegisterAsSystem = false}};
    // Declared after Manager, so it is destroyed first and the slot lets go of the manager while
    // that object still exists.
    Core::Singleton<IAudioManager>::Restore ManagerSlot = Core::Singleton<IAudioManager>::Temp(Manager);
    Engine::GameObject& Hero = Runtime.CreateObject("hero");
    Engine::GameObject& Foe = Runtime.CreateObject("foe");
    // The handlers keep the addresses of Hero and Foe, so they have to come after those two
    // references, as members are initialised in the order of declaration.
    OnObject OnHero{&Hero};
    OnObject OnFoe{&Foe};
};

TEST_F(AudioManager, ListsBeforeStartUpWaitAndThenRunInArrivalOrderEachWithItsHandler)
{
    Manager.ExecuteActions(Posting("Play_Music_Map"), &OnHero);
    Manager.ExecuteActions(Posting("Play_Music_Map"), &OnFoe);
    // The same event goes to two objects, so the names in the journal show both the order of the
    // lists and that each kept its own handler while it waited.
    EXPECT_EQ(Manager.QueuedCount(), 2u);
    EXPECT_TRUE(Journal({"start"}).empty());

    ASSERT_TRUE(StartUp());

    EXPECT_TRUE(Manager.IsInitialized());
    EXPECT_EQ(Manager.QueuedCount(), 0u);
    EXPECT_EQ(Journal({"start"}),
              (std::vector<std::string>{"start Play_Music_Map on hero", "start Play_Music_Map on foe"}));
}

// A handler that is a component of the object its entries act on.
class OnOwner final : public Engine::Component, public IAudioActionHandler
{
public:
    [[nodiscard]] AutomaticExecuteCondition ExecutionCondition() const override
    {
        return AutomaticExecuteCondition::None;
    }
    [[nodiscard]] const AudioActionList& AudioActions() const override { return m_none; }
    void ExecuteActions() override {}
    [[nodiscard]] Engine::GameObject* GetActionTarget(const IAudioManager&, const AudioActionNode&) const override
    {
        // Read from the component at the time of the call, so a call after the component is
        // destroyed would reach into a dead object. The manager has to notice that a waiting
        // handler is gone before it asks for a target.
        return &Owner();
    }

private:
    AudioActionList m_none;
};

// A list queued before start-up whose handler (a component) is gone by then is not run, and says so; the other
// lists run as queued, a living component handler's on its object.
TEST_F(AudioManager, AQueuedListWhoseHandlerWentBeforeStartUpIsNotRun)
{
    auto& gone = Runtime.CreateObject("gone");
    auto& stays = Runtime.CreateObject("stays");
    Manager.ExecuteActions(Posting("Play_Music_Map"), &gone.AddComponent<OnOwner>());
    Manager.ExecuteActions(Posting("Play_Music_Map"), &stays.AddComponent<OnOwner>());
    // OnHero is not a component, so the check for a handler that has gone must let a plain handler
    // through too.
    Manager.ExecuteActions(Posting("Play_Music_Map"), &OnHero);
    EXPECT_EQ(Manager.QueuedCount(), 3u);
    // Destroyed after its list was queued, with a frame before start-up so that the component is
    // gone by the time the queue is run. Three lists wait, two start and one is reported.
    Runtime.Destroy(gone);
    Frame();

    ASSERT_TRUE(StartUp());

    EXPECT_EQ(Journal({"start"}),
              (std::vector<std::string>{"start Play_Music_Map on stays", "start Play_Music_Map on hero"}));
    EXPECT_EQ(Log.Containing("the handler of a list that waited for start-up is gone").size(), 1u);
}

TEST_F(AudioManager, AListReturnsAtABankLoadAndGoesOnAfterItWhileALoadedBankRunsItWhole)
{
    ASSERT_TRUE(StartUp());
    AudioActionList list;
    // The load stands before the post, so a start in the journal shows that the list has got past
    // its load.
    list.audioActions.emplace_back(AudioBankActionContext::Named(AudioAction::LoadBank, "Combat"));
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play_C_SFX_Hit"));

    Manager.ExecuteActions(list, &OnHero);
    EXPECT_TRUE(Journal({"start"}).empty()); // returned at the load
    // Frames for the bank to come in. The rest of the list runs during them, with no further call
    // from the test.
    Seconds(0.5);
    EXPECT_EQ(Journal({"start"}), (std::vector<std::string>{"start Play_C_SFX_Hit on hero"}));

    Manager.ExecuteActions(list, &OnFoe); // Combat is loaded now: the whole list before the call returns
    // The journal was not cleared in between, so the hero's line from the first run is still there
    // and the foe's is the new one. No frame passes before this check, which is what proves that
    // the list ran within the call.
    EXPECT_EQ(Journal({"start"}),
              (std::vector<std::string>{"start Play_C_SFX_Hit on hero", "start Play_C_SFX_Hit on foe"}));
}

TEST_F(AudioManager, ABankWhoseLoadFailsIsReportedAndTheListGoesOn)
{
    ASSERT_TRUE(StartUp());
    // Set before the list runs, because the list asks for the bank as soon as it is executed.
    Runtime.Content().SetLoadBehaviour("Combat", Engine::LoadBehaviour::Fail("no such file"));
    AudioActionList list;
    list.audioActions.emplace_back(AudioBankActionContext::Named(AudioAction::LoadBank, "Combat"));
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play_Music_Map"));

    Manager.ExecuteActions(list, &OnHero);
    Seconds(0.5);

    // One failed load leaves two different lines. Unknown in the second is the result that
    // SoundbankLoader gives for a load that failed.
    EXPECT_EQ(Log.Containing("Unable to determine if SoundBank").size(), 1u);
    EXPECT_EQ(Log.Containing("Unknown: load audiobank of").size(), 1u);
    // A failed load does not end the list, unlike an entry that cannot be processed, which stops
    // all that follows it.
    EXPECT_EQ(Journal({"start"}), (std::vector<std::string>{"start Play_Music_Map on hero"}));
}

TEST_F(AudioManager, EachKindOfEntryReachesTheSoundEngine)
{
    ASSERT_TRUE(StartUp());
    // The state, switch and parameter entries take ids, so the entries and the expectations both
    // get theirs from the same names here.
    const auto id = [](const char* name)
    {
        return Engine::SoundIdFromName(name);
    };
    AudioActionList list;
    // The post comes first so that the stop entry at the end of the list has a playing event to
    // act on.
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play_Music_Map"));
    list.audioActions.emplace_back(std::make_shared<AudioStateActionContext>(AudioStateID(id("Area"), id("Map"))));
    list.audioActions.emplace_back(
        std::make_shared<AudioSwitchActionContext>(AudioSwitchID(id("Surface"), id("Stone"))));
    list.audioActions.emplace_back(std::make_shared<AudioGameParameterActionContext>(
        AudioGameParameterID(id("Music_Volume")), 0.5f, 0, TransitionCurve::TransCurve_Linear,
        AudioActionTargetObject::Global_No_Target));
    list.audioActions.emplace_back(std::make_shared<AudioUpdateEventActionContext>(
        AudioEventID(id("Play_Music_Map")), AudioEventActionType::Stop, 500, TransitionCurve::TransCurve_Linear));

    Manager.ExecuteActions(list, &OnHero);
    // One second is longer than the 500 ms fade of the stop, so the journal has its end line and
    // nothing is left playing. A wait shorter than the fade would find the event still sounding.
    Seconds(1.0);

    EXPECT_EQ(Sound.State(id("Area")), id("Map"));
    EXPECT_EQ(Sound.Switch(id("Surface"), Hero), id("Stone"));
    EXPECT_EQ(Sound.ParameterValue(id("Music_Volume"), &Hero), 0.5); // this handler puts every entry on its object
    EXPECT_EQ(Journal({"start", "stop", "end"}),
              (std::vector<std::string>{"start Play_Music_Map on hero", "stop Play_Music_Map on hero",
                                        "end Play_Music_Map on hero"})); // the loop ends after its 500 ms fade
    EXPECT_EQ(Sound.PlayingCount(), 0u);
}

TEST_F(AudioManager, AnEntryThatCannotRunStopsItsListAndNoOther)
{
    ASSERT_TRUE(StartUp());
    // One broken entry, with the name that is printed when its case fails.
    struct Case
    {
        const char* Name;
        std::shared_ptr<AudioActionContext> Broken;
    };
    const std::vector<Case> cases{
        // A post whose context is not a post's: the processor fails.
        {"a context of the wrong class",
         std::make_shared<AudioActionContext>(AudioAction::PostEvent, AudioActionTargetObject::Self)},
        // Lists are processed before they run: an injector left in one has no processor.
        {"an injector left in the list",
         std::make_shared<AudioActionContext>(AudioAction::InjectContext, AudioActionTargetObject::Self)},
    };
    for (const auto& c : cases)
    {
        // Each case expects a single line, so the one left by the case before has to go first.
        Sound.Journal().Clear();
        AudioActionList broken;
        // The broken entry stands in front of a good one: a start on the hero would mean that the
        // list went on past the failure.
        broken.audioActions.emplace_back(c.Broken);
        broken.audioActions.emplace_back(AudioEventActionContext::Named("Play_Music_Map"));

        Manager.ExecuteActions(broken, &OnHero);
        // A list of its own after the broken one, to show that the failure stays within the list
        // where it happened.
        Manager.ExecuteActions(Posting("Play_Music_Map"), &OnFoe);

        EXPECT_EQ(Journal({"start"}), (std::vector<std::string>{"start Play_Music_Map on foe"})) << c.Name;
    }
}

TEST_F(AudioManager, APostWithoutATargetPostsNothingAndMarksNothing)
{
    ASSERT_TRUE(StartUp());
    const OnObject nowhere(nullptr);
    // Posted with onlyOnce so that a wrong mark would show: had the post without a target been
    // recorded, IsAudioEventPlaying with a null target would answer true below.
    Manager.ExecuteActions(Posting("Play_Music_Map", true), &nowhere);

    // The same case without a handler: posting straight to a null object returns 0. The two
    // attempts together leave one line with the failure text.
    EXPECT_EQ(Manager.PostAudioEvent(Engine::SoundIdFromName("Play_Music_Map"), nullptr, 0, {}), 0u);
    EXPECT_EQ(Log.Containing("Failed to post audio event").size(), 1u);
    EXPECT_FALSE(Manager.IsAudioEventPlaying(Engine::SoundIdFromName("Play_Music_Map"), nullptr));
    EXPECT_TRUE(Journal({"start"}).empty());
}

TEST_F(AudioManager, AnOnlyOnceEventPlaysOncePerTargetForTheRun)
{
    ASSERT_TRUE(StartUp());
    const auto id = Engine::SoundIdFromName("Play_Music_Map");
    // Three posts give two starts and one log line. The second repeats both event and target and
    // is refused; the third has the same event but another target, so it plays.
    Manager.ExecuteActions(Posting("Play_Music_Map", true), &OnHero);
    Manager.ExecuteActions(Posting("Play_Music_Map", true), &OnHero);
    Manager.ExecuteActions(Posting("Play_Music_Map", true), &OnFoe);

    EXPECT_EQ(Journal({"start"}),
              (std::vector<std::string>{"start Play_Music_Map on hero", "start Play_Music_Map on foe"}));
    EXPECT_EQ(Log.Containing("Already playing").size(), 1u);
    EXPECT_TRUE(Manager.IsAudioEventPlaying(id, &Hero));
    EXPECT_TRUE(Manager.IsAudioEventPlaying(id, nullptr)); // any target, once the event has an entry
    EXPECT_FALSE(Manager.IsAudioEventPlaying(Engine::SoundIdFromName("Play_C_SFX_Hit"), nullptr));
}

TEST_F(AudioManager, AReceiverRegisteredBeforeStartUpIsKeptAndDeregisteringThenOnlyWarns)
{
    // Adding the component is enough to register it, as the receiver finds the manager through the
    // singleton slot; the test makes no call for it.
    auto& receiver = Runtime.CreateObject("camera").AddComponent<AudioReceiver>();
    ASSERT_EQ(Manager.AudioReceivers().size(), 1u);

    Manager.DeregisterReceiver(&receiver);

    // The request is refused with a warning and the receiver stays listed. It was not destroyed,
    // which is the difference from the next test.
    EXPECT_EQ(Manager.AudioReceivers().size(), 1u);
    EXPECT_EQ(Log.Containing("not initialised or already destroyed").size(), 1u);
}

TEST_F(AudioManager, ADestroyedReceiverLeavesTheListWhateverTheState)
{
    auto& camera = Runtime.CreateObject("camera");
    camera.AddComponent<AudioReceiver>();
    // There is no StartUp here, so the manager is in the state in which DeregisterReceiver leaves
    // the list alone. Destruction has to take the receiver out all the same, or the list would
    // keep an entry for a component that no longer exists.
    Runtime.Destroy(camera);
    Frame();
    EXPECT_TRUE(Manager.AudioReceivers().empty());
}

TEST_F(AudioManager, TheDefaultListenerFollowsTheSceneReceiversAndFallsBackToTheGlobalOne)
{
    ASSERT_TRUE(StartUp());
    auto* global = Manager.GlobalReceiver();
    ASSERT_NE(global, nullptr);
    auto* globalListener = global->Owner()->GetComponent<Engine::SoundListener>();
    ASSERT_NE(globalListener, nullptr);
    // With no receiver in the scene yet, the global one counts as the most recent active one.
    ASSERT_EQ(Manager.MostRecentActiveReceiver(), global);
    auto& first = Runtime.CreateObject("first");
    auto& second = Runtime.CreateObject("second");
    // The listeners are added before the receivers and kept by the test, so each later check can
    // see what a receiver's arrival or disabling did to a known listener.
    auto* firstListener = &first.AddComponent<Engine::SoundListener>();
    auto* secondListener = &second.AddComponent<Engine::SoundListener>();
    // The names of the listeners that hear, in the fixed order global, first, second, so that one
    // comparison covers all three.
    const auto hearing = [&]
    {
        std::vector<std::string> names;
        for (auto* listener : {globalListener, firstListener, secondListener})
            if (listener->IsHearing())
                names.push_back(listener->Owner().Name());
        return names;
    };

    auto& firstReceiver = first.AddComponent<AudioReceiver>();
    EXPECT_EQ(Manager.MostRecentActiveReceiver(), &firstReceiver);
    EXPECT_FALSE(globalListener->IsHearing());
    EXPECT_TRUE(firstListener->IsHearing());

    auto& secondReceiver = second.AddComponent<AudioReceiver>();
    EXPECT_EQ(Manager.MostRecentActiveReceiver(), &secondReceiver);
    EXPECT_TRUE(secondListener->IsHearing());
    EXPECT_FALSE(globalListener->IsHearing());

    // Not the most recent: the most recent stays, and the global listener hears again though second still listens.
    firstReceiver.SetEnabled(false);
    EXPECT_EQ(Manager.MostRecentActiveReceiver(), &secondReceiver);
    EXPECT_FALSE(firstListener->IsHearing());
    EXPECT_TRUE(globalListener->IsHearing());

    secondReceiver.SetEnabled(false);
    EXPECT_EQ(Manager.MostRecentActiveReceiver(), global);
    EXPECT_EQ(hearing(), (std::vector<std::string>{"SoundEngineInitializer"}));
    // Disabling a receiver does not deregister it: the global one and the two scene receivers make
    // three.
    EXPECT_EQ(Manager.AudioReceivers().size(), 3u);
}

TEST_F(AudioManager, VolumesReadFullUntilSetAndASetOneIsHeardOnItsBus)
{
    // Read before StartUp on purpose: the volumes must have an answer while the sound engine is
    // still down.
    EXPECT_EQ(Manager.MusicVolume(), 1.0f);
    EXPECT_EQ(Manager.SfxsVolume(), 1.0f);
    ASSERT_TRUE(StartUp());
    Manager.ExecuteActions(Posting("Play_Music_Map"), &OnHero);
    Frame();

    Manager.SetMusicVolume(0.4f);
    Frame();

    // The value is checked twice, as stored under its settings key and as heard on the voice. The
    // level is a double and 0.4f is not exactly 0.4, hence the tolerance of 1e-6.
    EXPECT_EQ(Runtime.Prefs().GetFloat("Music_Volume.setting"), 0.4f);
    const auto voices = Sound.Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NEAR(voices.front().Level, 0.4, 1e-6);
}

TEST_F(AudioManager, AStartUpThatDoesNotComeUpEndsAfterItsLimitAndComesUpWhenTheEngineDoes)
{
    // The load of Music does not finish, so the engine stays down while the manager's start-up
    // time runs on.
    Runtime.Content().SetLoadBehaviour("Music", Engine::LoadBehaviour::Never());
    Manager.ExecuteActions(Posting("Play_Music_Map"), &OnHero);

    // 9.5 s of steps stay below the limit of 10 s set in the fixture, and the next second crosses
    // it. Startup then answers Done while IsInitialized is still false, so Done must not be read
    // as being initialised.
    EXPECT_FALSE(StartUp(9.5));
    EXPECT_TRUE(StartUp(1.0)); // done, without the engine
    EXPECT_FALSE(Manager.IsInitialized());
    const auto errors = Log.Containing("is not up after 10 s");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("Music (loading)"), std::string::npos);

    // The bank comes in later: within a second the manager is up and the waiting list runs.
    Runtime.Content().SetLoadBehaviour("Music", Engine::LoadBehaviour::Normal());
    // The pending request was made under the behaviour that does not end. Unloading and loading
    // again makes a new one under the normal behaviour.
    Sound.Banks().UnloadBank({"Music", {}});
    Sound.Banks().LoadBank({"Music", {}});
    Seconds(1.5);
    EXPECT_TRUE(Manager.IsInitialized());
    // Queued before the start-up that ran out of time, the list was kept through it and runs once.
    EXPECT_EQ(Journal({"start"}), (std::vector<std::string>{"start Play_Music_Map on hero"}));
}

TEST_F(AudioManager, TheQueueBeforeStartUpKeepsTheNewestListsAndDropsTheOldestWithAWarning)
{
    // The foe's list goes in first and a full queue of the hero's lists follows. That is one list
    // too many, so the foe's is the one that has to go.
    Manager.ExecuteActions(Posting("Play_Music_Map"), &OnFoe);
    for (std::size_t i = 0; i < SoundEngineAudioManager::kMaxQueuedLists; ++i)
        Manager.ExecuteActions(Posting("Play_Music_Map"), &OnHero);

    EXPECT_EQ(Manager.QueuedCount(), SoundEngineAudioManager::kMaxQueuedLists);
    EXPECT_EQ(Log.Containing("the oldest is dropped").size(), 1u);
    ASSERT_TRUE(StartUp());
    // The number of starts alone would not tell which list was dropped; that no start names the
    // foe does.
    const auto starts = Journal({"start"});
    EXPECT_EQ(starts.size(), SoundEngineAudioManager::kMaxQueuedLists);
    EXPECT_EQ(std::count(starts.begin(), starts.end(), "start Play_Music_Map on foe"), 0);
}

TEST_F(AudioManager, ShutdownTakesTheObjectDownAndLaterListsQueueAgain)
{
    ASSERT_TRUE(StartUp());
    Manager.BeforeShutdown();
    // BeforeShutdown comes first, and Shutdown is then done in its first call. The frame after it
    // lets the object that carried the global receiver go before it is looked for.
    EXPECT_EQ(Manager.Shutdown(0.0f), Core::RepeatCall::Done);
    Frame();
    EXPECT_EQ(Runtime.Find("SoundEngineInitializer"), nullptr);
    Manager.ExecuteActions(Posting("Play_Music_Map"), &OnHero);
    // The manager is back in its state before start-up: the list is counted as waiting, not run.
    EXPECT_EQ(Manager.QueuedCount(), 1u);
}

} // namespace
} // namespace Ruvadi::Cinematics::Audio
