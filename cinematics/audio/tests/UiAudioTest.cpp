/*
 * Exercises the interface side of the audio code on a runtime with a manual clock: handlers on
 * buttons, drag sliders and lifecycle moments, the volume sliders, and the injector that turns an
 * object's tags into audio entries. RecordingAudio sits in the IAudioManager slot, so the
 * components reach it as their manager; it plays nothing, notes lists, volumes and tag queries,
 * and answers a query with what the test put in Answer. A test builds objects, causes a click, a
 * drag or an activation, and compares the notes. Frame advances the clock and ticks the runtime,
 * and components that bind late or measure a rest depend on it.
 */
#include "animation/events/AnimEventHandler.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/PropCharacterInteractionContext.h"
#include "animation/events/PropInfo.h"
#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/testing/QuietAudioManager.h"
#include "cinematics/audio/ui/DynamicAudioContextInjector.h"
#include "cinematics/audio/ui/RiftRescueAudioContext.h"
#include "cinematics/audio/ui/UIAudioActionHandler.h"
#include "cinematics/audio/ui/UIAudioSliderActionHandler.h"
#include "cinematics/audio/ui/UIBaseAudioVolumeHandler.h"
#include "cinematics/audio/ui/UIButtonAudioActionHandler.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "ui/framework/api/IUIControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

// What the interface hooks ask of the audio manager: every list run (its entries' names with the value a parameter
// entry carried), the volumes as stored and the tag map's answer to a focus query.
class RecordingAudio final : public Testing::QuietAudioManager
{
public:
    [[nodiscard]] const Core::LogGroup& Logger() const override
    {
        // A local static: the group is made at the first call and the same one is returned from
        // then on.
        static const Core::LogGroup& s_log = Core::LogGroup::Create("audio.ui_test", Core::LogLevel::Info);
        return s_log;
    }
    void ExecuteActions(const AudioActionList& list, const IAudioActionHandler*) override
    {
        for (const auto& node : list.audioActions)
        {
            std::string text = node.ActionContext()->Name();
            // A parameter entry is known by its class and gets its value added. The text is cut to
            // four characters: 0.1 is printed as 0.100000 and kept as 0.10, so small float errors
            // do not disturb the comparison.
            if (const auto* parameter = dynamic_cast<const AudioGameParameterActionContext*>(node.ActionContext()))
                text += "=" + std::to_string(parameter->ParameterValue()).substr(0, 4);
            Runs.push_back(text);
        }
    }
    [[nodiscard]] FocusContexts GetAllAudioActionContextsByTags(const FocusTags& pairs) const override
    {
        // Replaced by each query, so it holds the latest one. It is mutable because the query is
        // const.
        Asked = pairs;
        return Answer;
    }
    void SetMusicVolume(float volume) override
    {
        // Noted here and then passed to the base class, which keeps the volume that the getters
        // answer with. A test that needs a starting volume calls the base class directly, so
        // Stored shows the writes of the handlers alone.
        Stored.push_back(volume);
        QuietAudioManager::SetMusicVolume(volume);
    }
    void SetSfxsVolume(float volume) override
    {
        Stored.push_back(volume);
        QuietAudioManager::SetSfxsVolume(volume);
    }

    std::vector<std::string> Runs;
    std::vector<float> Stored;
    mutable FocusTags Asked;
    FocusContexts Answer;
};

class UiAudioTest : public testing::Test
{
protected:
    void Frame(double seconds = 0.1)
    {
        // The clock moves before the tick, so that components see the new time in this frame.
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }
    static AudioActionList Posting(const std::string& name)
    {
        AudioActionList list;
        list.audioActions.emplace_back(AudioEventActionContext::Named(name));
        return list;
    }

    RecordingAudio m_audio;
    Core::Singleton<IAudioManager>::Restore m_slot = Core::Singleton<IAudioManager>::Temp(m_audio);
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    // The last member, so it is destroyed first: components that go down with the runtime still
    // find the recording manager in its slot.
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

TEST_F(UiAudioTest, AButtonHandlerPlaysOnEveryClickAndNeverOnALifecycleMoment)
{
    Engine::GameObject& object = m_runtime.CreateObject("btn_tap");
    // Inactive while it is put together, so that the condition and the list are in place when
    // activation enables the handler.
    object.SetActive(false);
    auto& button = object.AddComponent<Engine::Button>();
    auto& handler = object.AddComponent<UIButtonAudioActionHandler>();
    // On a lifecycle handler this condition plays the list on activation, as a later test shows. A
    // button handler has to disregard it.
    handler.SetExecutionCondition(AutomaticExecuteCondition::OnEnable);
    handler.SetAudioActions(Posting("Play_UI_Tap"));
    object.SetActive(true);
    Frame();
    object.SetActive(false);
    // Enabled for the second time: this must not play, nor may it add a second listener, or the
    // two clicks below would give more than two runs.
    object.SetActive(true);
    EXPECT_TRUE(m_audio.Runs.empty());
    button.OnClick().Invoke();
    button.OnClick().Invoke();
    EXPECT_EQ(m_audio.Runs, (std::vector<std::string>{"Play_UI_Tap", "Play_UI_Tap"}));
    // The handler alone is destroyed and its button stays. The next click comes without a frame in
    // between, so the listener has to be gone as soon as the handler is.
    m_runtime.Destroy(handler);
    button.OnClick().Invoke();
    EXPECT_EQ(m_audio.Runs.size(), 2u) << "its listener goes with it";
}

// A screen document places the handler on a node whose button its view adds when it binds the screen, after the
// handler was made: the handler takes that button before its first frame.
TEST_F(UiAudioTest, AButtonHandlerMadeBeforeItsButtonPlaysOnThatButtonsClicks)
{
    Engine::GameObject& object = m_runtime.CreateObject("map_btn_settings");
    auto& handler = object.AddComponent<UIButtonAudioActionHandler>();
    handler.SetAudioActions(Posting("Play_UI_Tap"));
    // Having no button is allowed at this point; the handler has to look again later and not
    // settle on what it found when it was made.
    EXPECT_EQ(handler.ButtonOf(), nullptr);
    auto& button = object.AddComponent<Engine::Button>();
    Frame();
    EXPECT_EQ(handler.ButtonOf(), &button);
    button.OnClick().Invoke();
    EXPECT_EQ(m_audio.Runs, std::vector<std::string>{"Play_UI_Tap"}) << "one run a click, not two listeners";
}

// A screen control as far as the lifecycle handler asks: registered or not.
class FakeControl final : public Engine::Component, public UI::Framework::IUIControl
{
public:
    void Dispose() override {}
    [[nodiscard]] std::string OriginalId() override { return "x"; }
    [[nodiscard]] std::string Id() const override { return "x"; }
    void SetId(std::string) override {}
    [[nodiscard]] UI::Framework::UIControlType UIType() const override { return {}; }
    // Keeps the flag in step for callers that go through the interface. The test below sets
    // Registered directly.
    Core::Result<void> Register(bool) override
    {
        Registered = true;
        return Core::Result<void>::Ok();
    }
    void Unregister() override { Registered = false; }
    [[nodiscard]] bool IsRegistered() const override { return Registered; }
    void OverrideSetEnabled(bool, bool, bool, const std::string&) override {}
    void OverrideSetActive(bool, bool) override {}
    bool Registered = false;
};

TEST_F(UiAudioTest, ALifecycleHandlerWaitingForItsControlPlaysOnlyOnceTheControlIsRegistered)
{
    // One capture serves all the cases and the whole log is searched each time, so the case names,
    // which are also the object names, have to stay distinct.
    Core::Testing::LogCapture log;
    struct Case
    {
        const char* Name;
        bool Wait;
        int Control; // 0 none, 1 a control, 2 a component that is no control
        bool Registered;
        bool Plays;
        const char* Assert;
    };
    const std::vector<Case> cases{
        {"not waiting", false, 0, false, true, nullptr},
        {"waiting, control registered", true, 1, true, true, nullptr},
        {"waiting, control not yet registered", true, 1, false, false, nullptr},
        {"waiting, no control", true, 0, false, false, "but UI target is null"},
        {"waiting, not a control", true, 2, false, false, "targeted UI does not inherit from IUIControl"},
    };
    for (const auto& c : cases)
    {
        m_audio.Runs.clear();
        Engine::GameObject& object = m_runtime.CreateObject(c.Name);
        object.SetActive(false);
        // Stays null for the cases without a control, which is passed to the handler as it is.
        Engine::Component* target = nullptr;
        if (c.Control == 1)
        {
            auto& control = object.AddComponent<FakeControl>();
            // Set before activation, because the handler decides at the moment it is enabled
            // whether it may play.
            control.Registered = c.Registered;
            target = &control;
        }
        else if (c.Control == 2)
            target = &object.AddComponent<Engine::Button>();
        auto& handler = object.AddComponent<UIAudioActionHandler>();
        handler.SetUIController(target, c.Wait);
        handler.SetExecutionCondition(AutomaticExecuteCondition::OnEnable);
        handler.SetAudioActions(Posting("Play_UI_Open"));
        // This is the moment that OnEnable stands for: the list runs within the call, so no frame
        // is needed before the checks.
        object.SetActive(true);
        EXPECT_EQ(handler.CanTriggerAudioAction(), c.Plays) << c.Name;
        EXPECT_EQ(m_audio.Runs.size(), c.Plays ? 1u : 0u) << c.Name;
        if (c.Assert != nullptr)
            EXPECT_EQ(log.Containing(std::string("Assert failed: ") + c.Name).size(), 1u) << c.Name;
    }
}

class SliderTest : public UiAudioTest
{
protected:
    SliderTest()
    {
        Engine::GameObject& object = m_runtime.CreateObject("music_slider");
        m_slider = &object.AddComponent<Engine::Slider>();
        // With a maximum of 100 the parameter carries a fraction of the range: a slider at 10 is
        // handed on as 0.10.
        m_slider->SetMaxValue(100.0f);
        m_handler = &object.AddComponent<UIAudioSliderActionHandler>();
        m_parameter = std::make_shared<AudioGameParameterActionContext>(
            AudioGameParameterID(Engine::SoundIdFromName("Music_Volume")), 0.0f, 0, TransitionCurve::TransCurve_Linear,
            AudioActionTargetObject::Global_No_Target, "Music_Volume");
        // First the list for the start of a drag, then the one for its end, then the parameter
        // entry that carries the slider's value.
        m_handler->SetActions(std::make_shared<AudioActionList>(Posting("Play_Drag")),
                              std::make_shared<AudioActionList>(Posting("Stop_Drag")), m_parameter);
        Frame(); // started: bound to its slider
        // Whatever ran while the handler was being bound is dropped, so each test begins with an
        // empty record.
        m_audio.Runs.clear();
    }
    void Move(float value)
    {
        // Each move is followed by a frame of 0.1 s. Moves in a row therefore lie closer together
        // than the rest delay of 0.25 s and count as one drag.
        m_slider->SetValue(value);
        Frame();
    }

    Engine::Slider* m_slider = nullptr;
    UIAudioSliderActionHandler* m_handler = nullptr;
    std::shared_ptr<AudioGameParameterActionContext> m_parameter;
    Engine::PointerEventData m_pointer{};
};

TEST_F(SliderTest, DragSoundsStartWithMovementPauseAfterARestAndEndOnRelease)
{
    m_handler->OnPointerDown(m_pointer);
    // The press alone, before any movement, hands on the current value and then plays the start
    // list.
    EXPECT_EQ(m_audio.Runs, (std::vector<std::string>{"Music_Volume=0.00", "Play_Drag"}));
    m_audio.Runs.clear();
    for (float value : {10.0f, 20.0f, 30.0f})
        Move(value);
    EXPECT_EQ(m_audio.Runs, (std::vector<std::string>{"Music_Volume=0.10", "Music_Volume=0.20", "Music_Volume=0.30"}))
        << "a continuous drag plays the start list once";
    m_audio.Runs.clear();
    for (int i = 0; i < 4; ++i) // resting 0.4 s while held (the delay is 0.25 s)
        Frame();
    // The rest passes 0.25 s in the third frame, and the fourth shows that the end list is not
    // played again while the handle keeps still.
    EXPECT_EQ(m_audio.Runs, (std::vector<std::string>{"Stop_Drag"}));
    Move(40.0f);
    // Moving again after the rest hands on the value first and then plays the start list anew,
    // just as the press did.
    EXPECT_EQ(m_audio.Runs, (std::vector<std::string>{"Stop_Drag", "Music_Volume=0.40", "Play_Drag"}));
    m_audio.Runs.clear();
    // A second rest, so that the end list has already played when the release comes.
    for (int i = 0; i < 4; ++i)
        Frame();
    m_handler->OnPointerUp(m_pointer);
    EXPECT_EQ(m_audio.Runs, (std::vector<std::string>{"Stop_Drag", "Stop_Drag"}))
        << "releasing plays the end list again after a rest";
    EXPECT_FALSE(m_handler->IsDragging());
    m_audio.Runs.clear();
    // Moved without a press, the slider still hands on its value.
    Move(50.0f);
    Frame();
    EXPECT_EQ(m_audio.Runs, (std::vector<std::string>{"Music_Volume=0.50"})) << "not held: no drag sound";
}

TEST_F(UiAudioTest, VolumeSlidersShowTheStoredVolumeWithoutWritingItBackAndStoreFractions)
{
    // Through the base class, past the recording override, so that this starting volume is not
    // counted among the writes.
    m_audio.QuietAudioManager::SetMusicVolume(0.7f);
    Engine::GameObject& object = m_runtime.CreateObject("music_slider");
    object.SetActive(false);
    auto& slider = object.AddComponent<Engine::Slider>();
    slider.SetMaxValue(100.0f);
    auto& music = object.AddComponent<UIAudioMusicVolumeHandler>();
    music.SetVolumeSlider(&slider);
    Engine::GameObject& effects = m_runtime.CreateObject("sfx_slider");
    auto& sfxSlider = effects.AddComponent<Engine::Slider>();
    sfxSlider.SetMaxValue(100.0f);
    effects.AddComponent<UIAudioSfxVolumeHandler>(); // a copy's handler: the slider of its own object

    object.SetActive(true);
    // The stored fraction times the slider's maximum: 0.7 of 100 is 70. The effects volume was not
    // set and reads 1.0, which shows as 100. That handler was enabled when it was added, since its
    // object is active, while the music handler was enabled just now.
    EXPECT_FLOAT_EQ(slider.Value(), 70.0f);
    EXPECT_FLOAT_EQ(sfxSlider.Value(), 100.0f);
    EXPECT_TRUE(m_audio.Stored.empty()) << "the value shown is not written back";

    slider.SetValue(40.0f);
    sfxSlider.SetValue(25.0f);
    // Moving a slider stores its value divided by the maximum: 40 of 100 gives 0.4 and 25 of 100
    // gives 0.25.
    EXPECT_EQ(m_audio.Stored, (std::vector<float>{0.4f, 0.25f}));
    EXPECT_FLOAT_EQ(m_audio.MusicVolume(), 0.4f);
    object.SetActive(false);
    slider.SetValue(90.0f);
    EXPECT_EQ(m_audio.Stored.size(), 2u) << "a disabled handler stops listening";
}

// A handler authored with another object's slider outlives it: the slider gone is not read again.
TEST_F(UiAudioTest, AVolumeHandlerWhoseSliderHasGoneShowsNothingAndStoresNothing)
{
    Engine::GameObject& sliderObject = m_runtime.CreateObject("music_slider");
    auto& slider = sliderObject.AddComponent<Engine::Slider>();
    slider.SetMaxValue(100.0f);
    Engine::GameObject& holder = m_runtime.CreateObject("settings_row");
    holder.SetActive(false);
    auto& music = holder.AddComponent<UIAudioMusicVolumeHandler>();
    music.SetVolumeSlider(&slider);
    holder.SetActive(true);
    m_runtime.Destroy(sliderObject);
    Frame();
    // The handler answers null for a destroyed slider and does not hand out the old address.
    EXPECT_EQ(music.VolumeSlider(), nullptr);
    // Switching the object off and on takes the handler through unbinding and binding again with
    // no slider left. Neither may touch the destroyed one, and no volume may be written.
    holder.SetActive(false);
    holder.SetActive(true);
    Frame();
    EXPECT_TRUE(m_audio.Stored.empty());
}

TEST_F(UiAudioTest, AVolumeSliderWaitsForTheAudioManagerBeforeBinding)
{
    Engine::GameObject& object = m_runtime.CreateObject("music_slider");
    object.SetActive(false);
    auto& slider = object.AddComponent<Engine::Slider>();
    slider.SetMaxValue(100.0f);
    object.AddComponent<UIAudioMusicVolumeHandler>();
    {
        // Puts an empty pointer in the slot for the length of this block; when it ends, the
        // recording manager is back.
        const auto none = Core::Singleton<IAudioManager>::Temp(std::shared_ptr<IAudioManager>());
        object.SetActive(true);
        Frame();
        // Enabled for a whole frame without a manager, the handler has left the slider at its
        // initial 0.
        EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    }
    m_audio.QuietAudioManager::SetMusicVolume(0.3f);
    // One frame with a manager is enough, with no new activation: the handler was still waiting
    // and now shows 0.3 of 100, which is 30. Showing it must not count as a write.
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 30.0f);
    EXPECT_TRUE(m_audio.Stored.empty());
}

// Injection.

AudioContextDefinitionList Definitions()
{
    // Character is named first here, yet the query checked below starts with riftrescue, so the
    // order of a query does not come from this list.
    return AudioContextDefinitionList({AudioContextDefinition(AudioContextFocus::character, {"weapon"}),
                                       AudioContextDefinition(AudioContextFocus::riftrescue, {"kind"}, false)});
}

TEST_F(UiAudioTest, AnInjectorAsksForTheActingObjectsTagsAndKeepsTheContextsOfItsOwnTargetRule)
{
    Engine::GameObject& hero = m_runtime.CreateObject("hero");
    hero.AddComponent<Animation::Events::CharacterAnimEventContext>(
        "char_vexa", std::vector<Core::TagCat>{{"sword", "weapon"}, {"heavy", "armour"}});
    Engine::GameObject& portal = m_runtime.CreateObject("portal");
    // The portal hangs below the hero, and the injector is asked about the hero: contexts on child
    // objects have to be found as well.
    portal.GetTransform().SetParent(&hero.GetTransform());
    portal.AddComponent<RiftRescueAudioContext>().TagCats = {{"rift", "kind"}, {"blue", "colour"}};
    const auto self = AudioEventActionContext::Named("Play_Self");
    const auto global = AudioEventActionContext::Named("Play_Global", false, AudioActionTargetObject::Global_No_Target);
    const auto rift = AudioEventActionContext::Named("Play_Rift");
    // The manager's answer need not match the query: here it also has a focus that was not asked
    // for, with no contexts in it.
    m_audio.Answer = {{AudioContextFocus::riftrescue, {rift}},
                      {AudioContextFocus::prop, {}},
                      {AudioContextFocus::character, {self, global}}};
    // The injector's own target rule is Self, so Play_Global, made for Global_No_Target, is left
    // out of the result. The other two come back in the order of the answer, rift before self.
    const DynamicAudioContextInjector injector(AudioActionTargetObject::Self, Definitions());

    const auto injected = injector.GetInjectedContexts(hero.GetTransform());

    ASSERT_EQ(m_audio.Asked.size(), 2u);
    EXPECT_EQ(m_audio.Asked[0].first, AudioContextFocus::riftrescue);
    EXPECT_EQ(m_audio.Asked[0].second, (std::vector<Core::TagCat>{{"rift", "kind"}}));
    EXPECT_EQ(m_audio.Asked[1].first, AudioContextFocus::character);
    // Of the hero's tags, sword passes the filter for weapon and heavy, an armour tag, does not.
    // The character's id is added behind them as a tag of the category character_id.
    EXPECT_EQ(m_audio.Asked[1].second, (std::vector<Core::TagCat>{{"sword", "weapon"}, {"char_vexa", "character_id"}}));
    EXPECT_EQ(injected, (std::vector<std::shared_ptr<const AudioActionContext>>{rift, self}));
    EXPECT_EQ(injector.ToString(), "InjectContext: dynamic action context");
}

TEST_F(UiAudioTest, AnInjectorGathersAPropsTagsItsOpponentsPropAndItsOpponentCharacter)
{
    using Animation::Events::CharacterHandedness;
    using Animation::Events::PropCharacterInteractionContext;
    using Animation::Events::PropInfo;
    Engine::GameObject& hero = m_runtime.CreateObject("hero");
    auto& heroProp = hero.AddComponent<PropCharacterInteractionContext>();
    // The props are objects of their own, not children of the characters; SetOwnerPropInfo is what
    // ties each to its character's interaction context.
    auto& sword = m_runtime.CreateObject("sword").AddComponent<PropInfo>(
        std::vector<Core::TagCat>{{"sword", "weapon"}, {"steel", "material"}}, CharacterHandedness::Right);
    heroProp.SetOwnerPropInfo(&sword);
    Engine::GameObject& foe = m_runtime.CreateObject("foe");
    auto& foeProp = foe.AddComponent<PropCharacterInteractionContext>();
    auto& shield = m_runtime.CreateObject("shield").AddComponent<PropInfo>(
        std::vector<Core::TagCat>{{"shield", "weapon"}, {"wood", "material"}}, CharacterHandedness::Left);
    foeProp.SetOwnerPropInfo(&shield);
    foe.AddComponent<Animation::Events::CharacterAnimEventContext>(
        "char_gavrin", std::vector<Core::TagCat>{{"big", "size"}, {"orc", "kind"}});
    // Through this link the injector gets from the hero to the foe's prop and to the foe's
    // character. It is set on the hero's side alone, the side that is asked.
    heroProp.SetOpposingContext(&foeProp);
    const auto hit = AudioEventActionContext::Named("Play_C_SFX_Hit");
    m_audio.Answer = {{AudioContextFocus::prop_other, {hit}}};
    const DynamicAudioContextInjector injector(
        AudioActionTargetObject::Self,
        AudioContextDefinitionList({AudioContextDefinition(AudioContextFocus::prop, {"weapon"}),
                                    AudioContextDefinition(AudioContextFocus::prop_other, {"material"}),
                                    AudioContextDefinition(AudioContextFocus::character_other, {"kind"})}));

    EXPECT_EQ(injector.GetInjectedContexts(hero.GetTransform()),
              (std::vector<std::shared_ptr<const AudioActionContext>>{hit}));

    ASSERT_EQ(m_audio.Asked.size(), 3u);
    EXPECT_EQ(m_audio.Asked[0].first, AudioContextFocus::prop);
    EXPECT_EQ(m_audio.Asked[0].second, (std::vector<Core::TagCat>{{"sword", "weapon"}, {"steel", "material"}}))
        << "the prop's own tags go unfiltered";
    EXPECT_EQ(m_audio.Asked[1].first, AudioContextFocus::prop_other);
    // The opponent's prop is filtered, unlike the hero's own: of shield and wood, wood has the
    // wanted category material.
    EXPECT_EQ(m_audio.Asked[1].second, (std::vector<Core::TagCat>{{"wood", "material"}}));
    EXPECT_EQ(m_audio.Asked[2].first, AudioContextFocus::character_other);
    // Filtered to kind, which leaves orc and drops big, and then given the character's id, as
    // happens for the acting character.
    EXPECT_EQ(m_audio.Asked[2].second, (std::vector<Core::TagCat>{{"orc", "kind"}, {"char_gavrin", "character_id"}}));
}

TEST_F(UiAudioTest, AnInjectorOnAnObjectWithoutContextsWarnsAndInjectsNothing)
{
    Core::Testing::LogCapture log;
    Engine::GameObject& crate = m_runtime.CreateObject("crate");
    const DynamicAudioContextInjector injector(AudioActionTargetObject::Self, Definitions());
    EXPECT_TRUE(injector.GetInjectedContexts(crate.GetTransform()).empty());
    // With no tags gathered, the manager is not queried at all.
    EXPECT_TRUE(m_audio.Asked.empty());
    // Asking leaves an AnimEventHandler on the object even though nothing was injected, a side
    // effect to bear in mind when asking about plain scenery.
    EXPECT_NE(crate.GetComponent<Animation::Events::AnimEventHandler>(), nullptr);
    EXPECT_EQ(log.Containing("Unable to retrieve audio actions to inject. crate doesn't have at least one valid "
                             "injectable component")
                  .size(),
              1u);

    // In a list: the injector's entry goes, the others run.
    AudioActionList list;
    list.audioActions.emplace_back(
        std::make_shared<DynamicAudioContextInjector>(AudioActionTargetObject::Self, Definitions(), "injector"));
    list.audioActions.emplace_back(AudioEventActionContext::Named("Play_After"));
    // Processing puts the contexts an injector yields in the place of its entry. This one yields
    // none, so two entries go in and one comes out. The step has to come before a list is run, as
    // the audio manager stops a list at an injector left in it.
    const AudioActionList processed = AudioActionList::GetContextProcessedActions(list, &crate.GetTransform());
    ASSERT_EQ(processed.audioActions.size(), 1u);
    EXPECT_EQ(processed.audioActions[0].ActionContext()->Name(), "Play_After");
}

} // namespace
} // namespace Ruvadi::Cinematics::Audio
