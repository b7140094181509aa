/*
 * Checks the audio list types and how a list finds the objects it plays on. The first tests call
 * ids, contexts and definitions directly; the later ones use a runtime whose clock moves only when
 * a test calls Frame. Where a list is run, a TargetRecorder is installed as the audio manager: the
 * handler passes it the list, and it asks the handler back for each entry's object and notes the
 * pair as name@object. Comparing the notes checks the order of entries and runs as well as their
 * targets.
 */
#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/AudioActionListExtension.h"
#include "cinematics/audio/api/AudioContextDefinitionList.h"
#include "cinematics/audio/api/AudioID.h"
#include "cinematics/audio/api/BasicAudioActionHandler.h"
#include "cinematics/audio/api/SceneReceiverAudioActionHandler.h"
#include "cinematics/audio/testing/QuietAudioManager.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

// Ids.

TEST(AudioID, ComparesByValueAsOperatorsAndByKindAsObjects)
{
    // The ids cross kind and value: sameValue shares the 7 but differs in kind and group, while
    // otherState shares kind and group but holds 8.
    const AudioStateID state(5, 7);
    const AudioSwitchID sameValue(9, 7);
    const AudioStateID otherState(5, 8);
    const AudioEventID event(7);
    struct Case
    {
        const char* Name;
        const AudioID* A;
        const AudioID* B;
        bool Same;         // ==
        bool EqualsObject; // Equals with any object
    };
    // The two columns part where the values agree but the kinds do not: a state and a switch of
    // value 7 are the same by value, yet not equal as objects.
    const std::vector<Case> cases{
        {"both none", nullptr, nullptr, true, false},
        {"one none", &state, nullptr, false, false},
        {"same object", &state, &state, true, true},
        {"a state and a switch of one value (the group takes no part)", &state, &sameValue, true, false},
        {"two states of other values", &state, &otherState, false, false},
        {"an event and a state of one value", &event, &state, true, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(AudioID::Same(c.A, c.B), c.Same) << c.Name;
        // Only the static Same can take a missing left side, so the last column of the first row
        // is not checked.
        if (c.A != nullptr)
        {
            EXPECT_EQ(c.A->EqualsObject(c.B), c.EqualsObject) << c.Name;
            // Equals agrees with Same except that a missing other side is never equal.
            EXPECT_EQ(c.A->Equals(c.B), c.B != nullptr && c.Same) << c.Name;
        }
    }
    EXPECT_TRUE(state == sameValue);
    EXPECT_TRUE(state != otherState);
    // Ids that compare equal must hash alike, or a hashed container would miss them; the groups 5
    // and 9 therefore stay out of the hash.
    EXPECT_EQ(state.Hash(), sameValue.Hash());
    // A separate object of the same kind and numbers is equal, so the comparison does not rest on
    // the address.
    EXPECT_EQ(AudioSwitchID(9, 7).EqualsObject(&sameValue), true);
}

TEST(AudioID, PrintsItsKindAndValueAndAGroupsFullName)
{
    EXPECT_EQ(AudioEventID(42).ToString(), "AudioEventID : 42");
    EXPECT_EQ(AudioBusID(3).ToString(), "AudioBusID : 3");
    // An id with a group prints its full type name, then the group (5), then the value (7).
    EXPECT_EQ(AudioStateID(5, 7).ToString(), "Ruvadi::Cinematics::Audio::AudioStateID : 5; Value: 7");
    // The names differ only in case and must give one id, so authored names may be written in
    // either.
    EXPECT_EQ(AudioEventActionContext::Named("Play_UI_Tap")->AudioObjectID().Id(),
              Engine::SoundIdFromName("play_ui_tap"));
}

TEST(TemplateAudioActionContext, GivesItsIdAsItsOwnKindAndRefusesAnother)
{
    const AudioSwitchActionContext surface(AudioSwitchID(5, 9));
    EXPECT_EQ(surface.GetSpecificAudioIDTarget<AudioSwitchID>().GroupId(), 5u);
    // A switch id can also be asked for as the more general AudioGroupID; Id() is then the value
    // 9, not the group 5.
    EXPECT_EQ(surface.GetSpecificAudioIDTarget<AudioGroupID>().Id(), 9u);
    // The cast to void only quiets the unused nodiscard result; the throw is what is checked.
    EXPECT_THROW((void)surface.GetSpecificAudioIDTarget<AudioStateID>(), std::bad_cast);
}

// Definitions.

TEST(AudioContextDefinitionList, ALaterDefinitionOfAFocusAddsItsMissingCategoriesToTheFirst)
{
    // The third definition repeats the first one's focus, shares b with it and passes false. Only
    // c is taken from it: a, b becomes a, b, c, and appendCharacterId stays true.
    AudioContextDefinitionList defs({AudioContextDefinition(AudioContextFocus::character, {"a", "b"}),
                                     AudioContextDefinition(AudioContextFocus::prop, {"material"}),
                                     AudioContextDefinition(AudioContextFocus::character, {"b", "c"}, false)});
    EXPECT_FALSE(defs.HasFocus(AudioContextFocus::character)) << "mapped once loaded";
    // Lookups depend on this call, so a list built in code needs it before HasFocus or
    // GetDefinition can find anything.
    defs.OnAfterLoad();
    const auto* character = defs.GetDefinition(AudioContextFocus::character);
    ASSERT_NE(character, nullptr);
    // The merge happens in place and the lookup points into the list itself, so the pointer is
    // only good while the list lives.
    EXPECT_EQ(character, &defs.Definitions()[0]);
    EXPECT_EQ(character->categoriesFilter.tagCategories, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(character->appendCharacterId);
    EXPECT_TRUE(defs.HasFocus(AudioContextFocus::prop));
    EXPECT_EQ(defs.GetDefinition(AudioContextFocus::riftrescue), nullptr);
    defs.OnAfterLoad(); // loading again changes nothing
    EXPECT_EQ(character->categoriesFilter.tagCategories, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(AudioContextDefinitionList, PairsFiltersAndDropsPropMaterialTags)
{
    // Categories and tags are paired by position: weapon with sword, material with steel, and size
    // is left over. The arguments give the categories first, but a TagCat holds its tag first.
    const std::vector<Core::TagCat> combined =
        AudioContextDefinitionList::CombineCategoriesAndTags({"weapon", "material", "size"}, {"sword", "steel"});
    EXPECT_EQ(combined, (std::vector<Core::TagCat>{{"sword", "weapon"}, {"steel", "material"}}))
        << "a category without a tag is left out";

    std::vector<Core::TagCat> pairs{{"sword", "weapon"}, {"steel", "material"}, {"big", "size"}};
    // The filter names categories, not tags. It works on the vector passed in and returns that
    // same vector, so the caller's pairs are changed: steel goes and the other two keep their
    // order.
    auto& filtered = AudioContextDefinitionList::FilterTagsFromTagFilter({{"weapon", "size"}}, pairs);
    EXPECT_EQ(&filtered, &pairs);
    EXPECT_EQ(pairs, (std::vector<Core::TagCat>{{"sword", "weapon"}, {"big", "size"}}));

    // The two material pairs stand apart, so removing only the first one or only neighbours would
    // show. A character focus leaves all three; prop_other leaves just the crate.
    std::vector<Core::TagCat> material{{"wood", "material"}, {"crate", "kind"}, {"iron", "material"}};
    AudioContextDefinitionList::RemovePropMaterialTags(AudioContextFocus::character, material);
    EXPECT_EQ(material.size(), 3u);
    AudioContextDefinitionList::RemovePropMaterialTags(AudioContextFocus::prop_other, material);
    EXPECT_EQ(material, (std::vector<Core::TagCat>{{"crate", "kind"}}));
}

// Processing.

class FixedInjector final : public BaseAudioContextInjector
{
public:
    // Takes the contexts it will yield, so a test decides what an expansion gives. The name passed
    // to the base is what Names shows for an injector that was left unexpanded.
    explicit FixedInjector(std::vector<std::shared_ptr<const AudioActionContext>> yields)
        : BaseAudioContextInjector(AudioActionTargetObject::Self, {}, "injector"), m_yields(std::move(yields))
    {
    }
    [[nodiscard]] std::vector<std::shared_ptr<const AudioActionContext>>
    GetInjectedContexts(Engine::Transform&) const override
    {
        // The source transform plays no part, and each call hands out the same shared contexts
        // again.
        return m_yields;
    }

private:
    std::vector<std::shared_ptr<const AudioActionContext>> m_yields;
};

// A runtime on a clock moved by hand, so delayed audio runs only when a test asks for a frame.
class AudioListTest : public testing::Test
{
protected:
    // Declared before the runtime because members are initialised in this order and the runtime
    // takes the clock.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};

    void Frame()
    {
        // The clock moves first so that the tick sees a frame's worth of time, a thirtieth of a
        // second.
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }
    // A node without a context is listed as a dash, so a stray one shows up in the comparison.
    static std::vector<std::string> Names(const AudioActionList& list)
    {
        std::vector<std::string> names;
        for (const auto& node : list.audioActions)
            names.push_back(node.ActionContext() != nullptr ? node.ActionContext()->Name() : "-");
        return names;
    }
};

TEST_F(AudioListTest, InjectorsAreExpandedOneLevelDeepWithTheirNodesTarget)
{
    Engine::GameObject& hero = m_runtime.CreateObject("hero");
    Engine::GameObject& target = m_runtime.CreateObject("target");
    // An injector yielded by another injector: one level of expansion leaves it in the result
    // under its own name, and Play_Deep must not appear.
    const auto nested = std::make_shared<FixedInjector>(
        std::vector<std::shared_ptr<const AudioActionContext>>{AudioEventActionContext::Named("Play_Deep")});
    const auto injector = std::make_shared<FixedInjector>(std::vector<std::shared_ptr<const AudioActionContext>>{
        AudioEventActionContext::Named("Play_A"), AudioEventActionContext::Named("Play_B"), nested});
    AudioActionList list;
    // The target belongs to the node, not to the contexts the injector yields, so the expansion
    // has to copy it to each node it makes.
    list.audioActions.emplace_back(injector, &target);
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play_After"));
    list.audioActions.emplace_back(); // no context: dropped with an error

    // Set up before the processing so that the error for the empty node is caught.
    Core::Testing::LogCapture log;
    const AudioActionList processed = AudioActionList::GetContextProcessedActions(list, &hero.GetTransform());

    EXPECT_EQ(Names(processed), (std::vector<std::string>{"Play_A", "Play_B", "injector", "Play_After"}));
    // The first three nodes came from the injector's node and carry its target, the unexpanded
    // nested one included.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(processed.audioActions[i].ActionTarget(), &target) << i;
    EXPECT_EQ(processed.audioActions[3].ActionTarget(), nullptr);
    EXPECT_EQ(processed.audioActions[3].ActionContext(), list.audioActions[1].ActionContext()) << "the asset is shared";
    EXPECT_EQ(log.Containing("cannot process null == False AudioActionNode or null == True ActionContext. "
                             "ctxParent: hero")
                  .size(),
              1u);
    EXPECT_EQ(list.audioActions.size(), 3u) << "the source list is left as it was";
}

// The manager's side of a run: each node's target asked for, as a run reaches it.
class TargetRecorder final : public Testing::QuietAudioManager
{
public:
    [[nodiscard]] const Core::LogGroup& Logger() const override
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("audio.lists_test", Core::LogLevel::Info);
        return s_log;
    }
    [[nodiscard]] IAudioReceiver* GlobalReceiver() const override { return Global; }
    [[nodiscard]] IAudioReceiver* MostRecentActiveReceiver() const override { return Recent; }
    void ExecuteActions(const AudioActionList& list, const IAudioActionHandler* handler) override
    {
        if (Waiting)
        {
            // Stands in for a run held up by a bank load. The list is copied because the handler
            // replaces its own at the next Execute; the handler is kept by pointer and must live
            // until Resume.
            Held.push_back({list, handler});
            return;
        }
        Record(list, handler);
    }
    void Record(const AudioActionList& list, const IAudioActionHandler* handler)
    {
        for (const auto& node : list.audioActions)
        {
            // Asked at the moment an entry is reached, not when the run was handed over, so a
            // target kept on the handler instead of in the list would show up wrong after a wait.
            const Engine::GameObject* target = handler->GetActionTarget(*this, node);
            // An entry needs a context here because its name opens the note, as in Self@button; an
            // entry without an object is noted as none.
            Targets.push_back(node.ActionContext()->Name() + "@" + (target != nullptr ? target->Name() : "none"));
        }
    }
    void Resume()
    {
        // Held runs go on in the order they were given. Waiting is left as it was, so a run handed
        // over afterwards is held again unless the test clears it.
        for (const auto& [list, handler] : Held)
            Record(list, handler);
        Held.clear();
    }

    IAudioReceiver* Global = nullptr;
    IAudioReceiver* Recent = nullptr;
    bool Waiting = false;
    std::vector<std::pair<AudioActionList, const IAudioActionHandler*>> Held;
    std::vector<std::string> Targets;
};

// A receiver with a fixed object and id; a null owner plays one whose object is gone. Registering
// does nothing, as the tests set the recorder's Global and Recent themselves.
class Receiver final : public IAudioReceiver
{
public:
    explicit Receiver(Engine::GameObject* owner, std::uint64_t id) : m_owner(owner), m_id(id) {}
    [[nodiscard]] Engine::GameObject* Owner() const override { return m_owner; }
    [[nodiscard]] bool IsActivelyListening() const override { return Listening; }
    void Register() override {}
    void Deregister() override {}
    [[nodiscard]] std::uint64_t InstanceID() const override { return m_id; }
    bool Listening = true;

private:
    Engine::GameObject* m_owner;
    std::uint64_t m_id;
};

TEST_F(AudioListTest, EachTargetRulePicksItsObject)
{
    TargetRecorder audio;
    // Declared after the recorder and therefore destroyed before it.
    const auto slot = Core::Singleton<IAudioManager>::Temp(audio);
    Engine::GameObject& button = m_runtime.CreateObject("button");
    Engine::GameObject& listener = m_runtime.CreateObject("listener");
    Engine::GameObject& scene = m_runtime.CreateObject("scene");
    Engine::GameObject& explicitTarget = m_runtime.CreateObject("explicit");
    Receiver global(&listener, 1);
    Receiver recent(&scene, 2);
    Receiver gone(nullptr, 3);
    audio.Global = &global;
    audio.Recent = &recent;
    auto& handler = button.AddComponent<PlayerAudioActionHandler>();
    using Rule = AudioActionTargetObject;
    // Each entry carries explicitTarget, yet only the Explicit rule may use it; seeing it under
    // another name would mean the rule was ignored. The cast 9 matches no case in GetActionTarget
    // and ends at its last return.
    AudioActionList list;
    for (const auto& [name, rule] :
         std::vector<std::pair<std::string, Rule>>{{"Self", Rule::Self},
                                                   {"Explicit", Rule::Explicit},
                                                   {"Global_Listener", Rule::Global_Listener},
                                                   {"Global_No_Target", Rule::Global_No_Target},
                                                   {"Scene_Receiver", Rule::Scene_Receiver},
                                                   {"Other", static_cast<Rule>(9)}})
        list.audioActions.emplace_back(AudioEventActionContext::Named(name, false, rule), &explicitTarget);

    handler.Execute(list);
    audio.Recent = &gone; // a scene receiver whose object is gone
    // No receiver at all, the other way besides a missing owner in which a global rule comes to
    // none.
    audio.Global = nullptr;
    handler.Execute(list);

    // Six notes for each run: only the two receiver rules change to none in the second.
    EXPECT_EQ(audio.Targets, (std::vector<std::string>{"Self@button", "Explicit@explicit", "Global_Listener@listener",
                                                       "Global_No_Target@none", "Scene_Receiver@scene", "Other@none",
                                                       "Self@button", "Explicit@explicit", "Global_Listener@none",
                                                       "Global_No_Target@none", "Scene_Receiver@none", "Other@none"}));
}

TEST_F(AudioListTest, TheSceneReceiversSelfObjectHoldsForTheWholeRunAcrossItsWaits)
{
    TargetRecorder audio;
    const auto slot = Core::Singleton<IAudioManager>::Temp(audio);
    Engine::GameObject& soundEngine = m_runtime.CreateObject("SoundEngineInitializer");
    Engine::GameObject& hero = m_runtime.CreateObject("hero");
    Engine::GameObject& crate = m_runtime.CreateObject("crate");
    auto& handler = soundEngine.AddComponent<SceneReceiverAudioActionHandler>();
    AudioActionList list;
    // The bank entry is noted without an object in all three runs, so the override reaches only
    // the event entry.
    list.audioActions.emplace_back(AudioBankActionContext::Named(AudioAction::LoadBank, "Combat"));
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play_C_SFX_Hit"));

    audio.Waiting = true; // the bank load does not complete at once
    // The override is written into this run's copy of the list. The next Execute replaces the
    // handler's list, but the recorder's copy still names hero.
    handler.Execute(list, &hero);
    handler.Execute(list, &crate); // a second run overlaps the first
    // Without an override the entries are left unmarked, so Self falls back to the handler's own
    // object.
    handler.Execute(list, nullptr);
    audio.Resume();

    EXPECT_EQ(audio.Targets,
              (std::vector<std::string>{"Combat@none", "Play_C_SFX_Hit@hero", "Combat@none", "Play_C_SFX_Hit@crate",
                                        "Combat@none", "Play_C_SFX_Hit@SoundEngineInitializer"}));
    // The runs leave no override behind on the handler itself.
    EXPECT_EQ(handler.SelfTarget(), &soundEngine);
}

TEST_F(AudioListTest, AHandlerRunsItsListByItselfOnlyAtTheOneMomentItsConditionNames)
{
    TargetRecorder audio;
    const auto slot = Core::Singleton<IAudioManager>::Temp(audio);
    AudioActionList list;
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play"));
    using Condition = AutomaticExecuteCondition;
    struct Case
    {
        const char* Name;
        Condition When;
        std::size_t Runs; // over: created, started, disabled, enabled, destroyed
    };
    // Enabling counts twice, at the first activation and after the pause. Disabling also counts
    // twice, at the pause and again when the active object is destroyed.
    const std::vector<Case> cases{
        {"none", Condition::None, 0},
        {"created", Condition::OnAwake, 1},
        {"started", Condition::OnStart, 1},
        {"each enabling", Condition::OnEnable, 2},
        {"disabled", Condition::OnDisable, 2},
        {"destroyed", Condition::OnDestroy, 1},
        {"a combined value names no moment", static_cast<Condition>(5), 0},
    };
    for (const auto& c : cases)
    {
        // The recorder is shared by the cases, so the notes of the last one must go before
        // counting.
        audio.Targets.clear();
        // Made inactive so that the condition is set before the lifecycle starts.
        Engine::GameObject& object = m_runtime.CreateObject(c.Name);
        // Comes before the component is added, so this first deactivation is not counted as one of
        // the handler's disablings.
        object.SetActive(false);
        auto& handler = object.AddComponent<BasicAudioActionHandler>();
        handler.SetExecutionCondition(c.When);
        handler.SetAudioActions(list);
        object.SetActive(true);
        // Start needs a frame with the object active; without it the started case would count
        // nothing.
        Frame();
        object.SetActive(false);
        object.SetActive(true);
        m_runtime.Destroy(object);
        // One more tick after Destroy, so the callbacks that come with it have run before the
        // count.
        Frame();
        // The list has a single entry, so the number of notes is the number of runs.
        EXPECT_EQ(audio.Targets.size(), c.Runs) << c.Name;
    }
}

TEST_F(AudioListTest, AnimationEventAudioPlaysAFrameLaterOnTheSourceThroughTheSceneReceiver)
{
    TargetRecorder audio;
    const auto slot = Core::Singleton<IAudioManager>::Temp(audio);
    Engine::GameObject& soundEngine = m_runtime.CreateObject("SoundEngineInitializer");
    // The extension looks for this handler on the object of the most recent active receiver, which
    // is why the receiver below is owned by soundEngine.
    soundEngine.AddComponent<SceneReceiverAudioActionHandler>();
    Engine::GameObject& hero = m_runtime.CreateObject("hero");
    Engine::GameObject& impact = m_runtime.CreateObject("impact");
    Receiver receiver(&soundEngine, 1);
    audio.Recent = &receiver;
    // Shows that the list is processed before it runs: the notes must hold Play_Injected, not the
    // injector's name.
    const auto injector = std::make_shared<FixedInjector>(
        std::vector<std::shared_ptr<const AudioActionContext>>{AudioEventActionContext::Named("Play_Injected")});
    AudioActionList list;
    list.audioActions.emplace_back(injector);
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play_Hit"));

    Core::Testing::LogCapture log;
    AudioActionListExtension::Execute(&list, &hero.GetTransform());
    // The source is still hero, but the object given last becomes the Self object of the run.
    AudioActionListExtension::Execute(&list, &hero.GetTransform(), &impact);
    // A missing list or source adds no run: the four notes after the frame all come from the two
    // calls above.
    AudioActionListExtension::Execute(nullptr, &hero.GetTransform());
    AudioActionListExtension::Execute(&list, nullptr);
    // Both runs wait one frame in DelayAudio, so nothing may be noted yet.
    EXPECT_TRUE(audio.Targets.empty());
    Frame();
    EXPECT_EQ(audio.Targets, (std::vector<std::string>{"Play_Injected@hero", "Play_Hit@hero", "Play_Injected@impact",
                                                       "Play_Hit@impact"}));

    audio.Targets.clear();
    AudioActionListExtension::Execute(&list, &hero.GetTransform());
    m_runtime.Destroy(hero); // the source is gone by the next frame
    // DelayAudio looks at the source again when its wait is over and drops the run if the source
    // is gone.
    Frame();
    // The receiver keeps its object and handler; the flag alone is enough to turn the run away.
    receiver.Listening = false;
    AudioActionListExtension::Execute(&list, &impact.GetTransform());
    Frame();
    EXPECT_TRUE(audio.Targets.empty());
    // One message, from the receiver that is not listening; the run dropped with its source does
    // not log it.
    EXPECT_EQ(log.Containing("Most Recent Active Audio Receiver is invalid or not actively listening").size(), 1u);
}

TEST_F(AudioListTest, AnimationEventAudioWithoutASceneReceiverHandlerPlaysNothingAndSaysSo)
{
    TargetRecorder audio;
    const auto slot = Core::Singleton<IAudioManager>::Temp(audio);
    Engine::GameObject& bare = m_runtime.CreateObject("camera");
    Engine::GameObject& hero = m_runtime.CreateObject("hero");
    // This receiver has an object without the handler, the next one has no object; each case has
    // its own message, so the log tells them apart.
    Receiver receiver(&bare, 1);
    Receiver ownerless(nullptr, 2);
    AudioActionList list;
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play_Hit"));
    Core::Testing::LogCapture log;
    audio.Recent = &receiver;
    AudioActionListExtension::Execute(&list, &hero.GetTransform());
    audio.Recent = &ownerless;
    AudioActionListExtension::Execute(&list, &hero.GetTransform());
    // Gives a delayed run the frame it would need, so the empty list of notes means that none was
    // started.
    Frame();
    EXPECT_TRUE(audio.Targets.empty());
    EXPECT_EQ(
        log.Containing("Unable to execute audio actions on camera. Missing SceneReceiverAudioActionHandler").size(),
        1u);
    EXPECT_EQ(log.Containing("receiver has no scene object").size(), 1u);
}

} // namespace
} // namespace Ruvadi::Cinematics::Audio
