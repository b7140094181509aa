// The control base: its ids, its registration and binding, the current character, clean-up, unregistration,
// destruction, the two requests by id, the kill switches' overrides and the canvas camera.

#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtOnRequestElementPos.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Strings = std::vector<std::string>;
using Testing::ProbeControl;
using Testing::TextData;
using Testing::WrittenText;

// Builds the record that a test writes to an element; the probe then notes it as "data" followed
// by this text.
TextData Text(std::string text)
{
    TextData data;
    data.Text = std::move(text);
    return data;
}

// Gives each test its own scene, a canvas to hang controls on and a capture of the probe's log
// group. Tests usually make the elements first, then a control, then call Register, and read the
// order of the hooks from the probe's Calls.
class ControlBase : public testing::Test
{
protected:
    // A control on a canvas drawn over the screen, without a camera.
    ProbeControl& Control(std::string id, UIControlType type = UIControlType::Default)
    {
        // The id is copied into the object's name here, before the next line moves it away.
        auto& control = m_scene.Object("control " + id, &m_canvas).AddComponent<ProbeControl>();
        control.SetId(std::move(id));
        control.SetUIType(type);
        return control;
    }
    // Set leaves the value in the channel, so a control registered afterwards still finds the
    // current character, and one already registered is told of the change.
    static void SetCharacter(std::string id) { Core::StaticCh<EvtCurrentCharacter>::Set(EvtCurrentCharacter(id)); }

    // Runs from the initialiser of m_canvas, while the fixture is still being constructed, so it
    // may use only members declared before that one.
    Engine::GameObject& Canvas()
    {
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        return canvas;
    }

    // Must stay ahead of m_canvas, whose initialiser creates an object in this scene.
    Testing::ControlScene m_scene;
    Engine::GameObject& m_canvas = Canvas();
    Testing::GroupLog m_log{ProbeControl::kLogGroup};
};

TEST_F(ControlBase, RegistersWithTheManagerThenInitialisesThenBindsAndRedrawsOnEveryChange)
{
    auto title = m_scene.Make<WrittenText>("Store_Controller", "txt_title");
    auto& control = Control("Store_Controller.txt_title");
    EXPECT_TRUE(control.Register(false));
    EXPECT_EQ(m_scene.Manager().Registrations, Strings{"Store_Controller.txt_title"});
    // Init comes before the new-element hook, so a control can rely on its own set-up when it
    // first sees its element.
    EXPECT_EQ(control.Calls, (Strings{"Init", "new Store_Controller.txt_title"}));
    EXPECT_TRUE(control.IsRegistered());
    EXPECT_TRUE(m_log.Lines.empty());

    // Each write reaches the control at once and in order, with no frame or queue in between.
    title->Write(Text("Sale"));
    title->Write(Text("Sold out"));
    EXPECT_EQ(control.Calls, (Strings{"Init", "new Store_Controller.txt_title", "data Sale", "data Sold out"}));
}

TEST_F(ControlBase, AnIdThatNamesNoElementWarnsAndStillRunsTheNewElementHook)
{
    m_scene.Make<WrittenText>("Store_Controller", "txt_title");
    // The first id has a known controller but no such element; the second has a controller that
    // does not exist. Both end in the same way.
    const std::vector<std::string> ids = {"Store_Controller.txt_missing", "Other_Controller.txt_title"};
    for (const auto& id : ids)
    {
        // The capture gathers lines across the whole test, so the first id's warning must go
        // before the second is checked.
        m_log.Lines.clear();
        auto& control = Control(id);
        // Register returns true although nothing was bound. Its result tells whether the
        // registration was refused; IsRegistered tells whether there is an element.
        EXPECT_TRUE(control.Register(false));
        EXPECT_EQ(control.Calls, (Strings{"Init", "new none"})) << id;
        EXPECT_FALSE(control.IsRegistered()) << id;
        EXPECT_EQ(m_log.Lines, Strings{"Could not find element with Id " + id}) << id;
    }
}

// The id matches an existing element, but that one holds image data while the probe draws text.
// The type is part of the match, so the control ends up as if the id were unknown.
TEST_F(ControlBase, AnElementOfAnotherRecordTypeIsNoElement)
{
    m_scene.Make<Testing::WrittenElement<Testing::ImageData>>("Store_Controller", "img_icon");
    auto& control = Control("Store_Controller.img_icon");
    EXPECT_TRUE(control.Register(false));
    EXPECT_FALSE(control.IsRegistered());
    EXPECT_EQ(control.Calls, (Strings{"Init", "new none"}));
}

TEST_F(ControlBase, AControlWithoutAnIdStaysUnknown)
{
    auto& control = Control("");
    // Still true: a missing id is no refusal. The control is simply skipped, with no Init, no hook
    // and no entry at the manager.
    EXPECT_TRUE(control.Register(false));
    EXPECT_TRUE(control.Calls.empty());
    EXPECT_TRUE(m_scene.Manager().Registrations.empty());
    EXPECT_FALSE(control.IsRegistered());

    m_scene.Pass();
    Core::StaticCh<EvtRequestElementPos>::Send(EvtRequestElementPos(""));
    EXPECT_TRUE(m_scene.Manager().Queued.empty());
}

TEST_F(ControlBase, TheOriginalIdIsFixedAtItsFirstReadAndSurvivesRewrites)
{
    auto& control = Control("Store_Controller.icon");
    EXPECT_EQ(control.OriginalId(), "Store_Controller.icon");
    // A list gives its row controls longer ids like this one. The original must not follow, or the
    // control could no longer be recognised by the id it was laid out with.
    control.SetId("Store_Controller.list.sub_3.icon");
    EXPECT_EQ(control.OriginalId(), "Store_Controller.icon");
    // Registering does not fix the original a second time: the earlier read already did, so the
    // rewritten id changes only Id.
    EXPECT_TRUE(control.Register(true));
    EXPECT_EQ(control.OriginalId(), "Store_Controller.icon");
    EXPECT_EQ(control.Id(), "Store_Controller.list.sub_3.icon");

    // Unread before the first Register, it is the id registered then.
    auto& listed = Control("Store_Controller.list.sub_4.icon");
    EXPECT_TRUE(listed.Register(true));
    listed.SetId("Store_Controller.list.sub_5.icon");
    EXPECT_EQ(listed.OriginalId(), "Store_Controller.list.sub_4.icon");
}

// For this type the bound id is made from the current character and the original id: C1 and hp
// give Character_Controller.C1_hp, and C2 gives Character_Controller.C2_hp. Starting from the
// original each time matters, because starting from the last bound id would pile one prefix on
// another.
TEST_F(ControlBase, ACharacterControlFollowsTheCurrentCharacter)
{
    auto first = m_scene.Make<WrittenText>("Character_Controller", "C1_hp");
    auto second = m_scene.Make<WrittenText>("Character_Controller", "C2_hp");
    SetCharacter("C1");
    auto& control = Control("hp", UIControlType::Character);
    EXPECT_TRUE(control.Register(false));
    EXPECT_EQ(control.OriginalId(), "hp");
    EXPECT_EQ(control.Id(), "Character_Controller.C1_hp");
    EXPECT_TRUE(control.IsRegistered());

    SetCharacter("C2");
    EXPECT_EQ(control.Id(), "Character_Controller.C2_hp");
    // Drops what registration and the switch recorded, so that only the writes below are counted.
    control.Calls.clear();
    second->Write(Text("80"));
    EXPECT_EQ(control.Calls, Strings{"data 80"});
    // The earlier element is not told, so it still calls the control, which draws the element it shows now.
    first->Write(Text("10"));
    EXPECT_EQ(control.Calls, (Strings{"data 80", "data 80"}));
}

TEST_F(ControlBase, ACharacterControlWithoutACurrentCharacterBindsOnceOneIsSet)
{
    auto hp = m_scene.Make<WrittenText>("Character_Controller", "C1_hp");
    auto& control = Control("hp", UIControlType::Character);
    EXPECT_TRUE(control.Register(false));
    // With no current character its part of the id is empty, which leaves the bare underscore
    // before hp and matches no element.
    EXPECT_EQ(control.Id(), "Character_Controller._hp");
    EXPECT_FALSE(control.IsRegistered());
    EXPECT_EQ(m_log.Lines, Strings{"Could not find element with Id Character_Controller._hp"});

    // The failed binding did not end the control's interest in the character, so setting one is
    // enough and no second Register is needed.
    SetCharacter("C1");
    EXPECT_EQ(control.Id(), "Character_Controller.C1_hp");
    EXPECT_TRUE(control.IsRegistered());
}

TEST_F(ControlBase, ACharacterControlRegisteredFromAListKeepsItsIdAndIgnoresTheCurrentCharacter)
{
    auto row = m_scene.Make<WrittenText>("Character_Controller", "C7_hp");
    SetCharacter("C1");
    auto& control = Control("Character_Controller.C7_hp", UIControlType::Character);
    // True marks a registration from a list. The id then already names the row's character, so it
    // is neither prefixed nor rebuilt when the current character changes to C2.
    EXPECT_TRUE(control.Register(true));
    EXPECT_EQ(control.Id(), "Character_Controller.C7_hp");
    SetCharacter("C2");
    EXPECT_EQ(control.Id(), "Character_Controller.C7_hp");
    EXPECT_TRUE(control.IsRegistered());
}

TEST_F(ControlBase, OtherControlTypesIgnoreTheCurrentCharacter)
{
    m_scene.Make<WrittenText>("Store_Controller", "txt_title");
    SetCharacter("C1");
    for (const UIControlType type : {UIControlType::Default, UIControlType::Item})
    {
        auto& control = Control("Store_Controller.txt_title", type);
        EXPECT_TRUE(control.Register(false));
        // Changed after registration, when a character control would rebuild its id; these two
        // types keep theirs and stay bound.
        SetCharacter("C2");
        EXPECT_EQ(control.Id(), "Store_Controller.txt_title");
        EXPECT_TRUE(control.IsRegistered());
    }
}

TEST_F(ControlBase, DisposeDetachesButKeepsTheElementAndTheKillSwitch)
{
    // Without this record the manager would have no kill switch for the control, and the check
    // below would prove nothing.
    m_scene.Records({"Store_Controller.txt_title"});
    auto title = m_scene.Make<WrittenText>("Store_Controller", "txt_title");
    auto& control = Control("Store_Controller.txt_title");
    EXPECT_TRUE(control.Register(false));
    control.Dispose();
    // Cleared after Dispose, so the checks below see only calls that arrive once the control is
    // detached.
    control.Calls.clear();

    title->Write(Text("Sale"));
    EXPECT_TRUE(control.Calls.empty());
    // Dispose stops the callbacks but does not forget the element. Unregister, tested next, gives
    // up both, and the kill switch too.
    EXPECT_TRUE(control.IsRegistered());
    EXPECT_TRUE(m_scene.Manager().HasKillswitch(control));
    EXPECT_EQ(title->ListenerCount(), 0U);
    // Tries the two remaining ways in, the current character and the position request, since the
    // element's callback is only one of the control's subscriptions.
    SetCharacter("C1");
    Core::StaticCh<EvtRequestElementPos>::Send(EvtRequestElementPos("Store_Controller.txt_title"));
    EXPECT_TRUE(control.Calls.empty()) << "no subscription is left";
}

TEST_F(ControlBase, UnregisterDetachesAndForgetsTheElementAndTheKillSwitch)
{
    m_scene.Records({"Store_Controller.txt_title"});
    auto title = m_scene.Make<WrittenText>("Store_Controller", "txt_title");
    auto& control = Control("Store_Controller.txt_title");
    EXPECT_TRUE(control.Register(false));
    // An assertion that stops the test, because finding no kill switch after Unregister means
    // something only if there was one before.
    ASSERT_TRUE(m_scene.Manager().HasKillswitch(control));
    control.Unregister();
    EXPECT_EQ(control.Calls, (Strings{"Init", "new Store_Controller.txt_title", "cleanup"}));

    title->Write(Text("Sale"));
    // The last call is still the clean-up, so the write before it did not reach the control.
    EXPECT_EQ(control.Calls.back(), "cleanup");
    EXPECT_FALSE(control.IsRegistered());
    EXPECT_FALSE(m_scene.Manager().HasKillswitch(control));

    // A new Register binds anew.
    EXPECT_TRUE(control.Register(false));
    title->Write(Text("Back"));
    EXPECT_EQ(control.Calls.back(), "data Back");
}

TEST_F(ControlBase, ASecondRegistrationWithARecordIsRefusedBeforeInit)
{
    m_scene.Records({"Store_Controller.txt_title"});
    auto title = m_scene.Make<WrittenText>("Store_Controller", "txt_title");
    auto& control = Control("Store_Controller.txt_title");
    EXPECT_TRUE(control.Register(false));
    // The refusal is the caller's to log (the scene root writes its two lines).
    const auto second = control.Register(false);
    EXPECT_FALSE(second); // handed on from the UI manager, and no second Init
    // The refused call left no trace: the manager is asked before Init runs, so a control already
    // in use is not set up twice.
    EXPECT_EQ(control.Calls, (Strings{"Init", "new Store_Controller.txt_title"}));

    // Without a record nothing refuses it: a list reuses its row controls so.
    auto plain = m_scene.Make<WrittenText>("Store_Controller", "txt_body");
    auto& reused = Control("Store_Controller.txt_body");
    EXPECT_TRUE(reused.Register(true));
    EXPECT_TRUE(reused.Register(true));
    EXPECT_EQ(reused.Calls,
              (Strings{"Init", "new Store_Controller.txt_body", "Init", "new Store_Controller.txt_body"}));
    plain->Write(Text("once"));
    EXPECT_EQ(reused.Calls.back(), "data once");
    // Two registrations leave one callback. If they added up, each write would draw the control
    // twice.
    EXPECT_EQ(plain->ListenerCount(), 1U);
}

TEST_F(ControlBase, ThePositionRequestIsAnsweredByEveryControlWithThatIdAndNoOther)
{
    // Root objects, whose world position is their local one.
    const auto placed = [this](std::string id, Engine::Vector3 position) -> ProbeControl&
    {
        auto& control = m_scene.Object(id).AddComponent<ProbeControl>();
        // The object above was already named from the id, so it can be moved now.
        control.SetId(std::move(id));
        control.Owner().GetTransform().LocalPosition = position;
        return control;
    };
    // Two controls share this id on purpose: a request goes to each match, not just to the first.
    auto& first = placed("Map_Controller.btn_store", Engine::Vector3{1.0f, 2.0f, 3.0f});
    auto& second = placed("Map_Controller.btn_store", Engine::Vector3{-4.0f, 0.5f, 0.0f});
    auto& other = placed("Map_Controller.btn_vault", Engine::Vector3{9.0f, 9.0f, 9.0f});
    for (auto* control : {&first, &second, &other})
        EXPECT_TRUE(control->Register(false));

    std::vector<EvtOnRequestElementPos> answers;
    // The subscription has to be kept in a variable to stay alive. It is declared after answers,
    // which its callback writes to, and so ends before that list does.
    const Core::ChList listening = Core::StaticCh<EvtOnRequestElementPos>::Subscribe(
        [&answers](const EvtOnRequestElementPos& answer) { answers.push_back(answer); });
    Core::StaticCh<EvtRequestElementPos>::Send(EvtRequestElementPos("Map_Controller.btn_store"));
    ASSERT_EQ(answers.size(), 2U);
    std::vector<Engine::Vector3> positions = {answers[0].Position, answers[1].Position};
    for (const auto& answer : answers)
        EXPECT_EQ(answer.ElementId, "Map_Controller.btn_store");
    // Looks for each position anywhere in the list, because the order in which the two controls
    // answer is not promised.
    EXPECT_TRUE(std::find(positions.begin(), positions.end(), Engine::Vector3{1.0f, 2.0f, 3.0f}) != positions.end());
    EXPECT_TRUE(std::find(positions.begin(), positions.end(), Engine::Vector3{-4.0f, 0.5f, 0.0f}) != positions.end());

    answers.clear();
    // A common beginning of all three ids. No answer shows that the whole id must match.
    Core::StaticCh<EvtRequestElementPos>::Send(EvtRequestElementPos("Map_Controller.btn_"));
    EXPECT_TRUE(answers.empty());
}

TEST_F(ControlBase, TheInfoRequestIsAnsweredThroughTheDelayedQueueWithTheCanvasCamera)
{
    auto& cameraObject = m_scene.Object("UI Camera");
    cameraObject.AddComponent<Engine::Camera>();
    auto& canvasObject = m_scene.Object("canvas");
    // This canvas has a world camera, unlike the fixture's, and the control under it must find
    // that camera through its parent.
    canvasObject.AddComponent<Engine::Canvas>().SetWorldCamera(cameraObject.GetComponentShared<Engine::Camera>());
    canvasObject.SetActive(false); // inactive canvases count too
    auto& control = m_scene.Object("btn", &canvasObject).AddComponent<ProbeControl>();
    control.SetId("Map_Controller.btn_store");
    EXPECT_TRUE(control.Register(false));
    EXPECT_EQ(control.Camera(), cameraObject.GetComponent<Engine::Camera>());

    // Copies what the callback receives, so that it can be checked after the queue has run.
    struct Answer
    {
        std::string Id;
        IUIControl* Control = nullptr;
        Engine::GameObject* Object = nullptr;
        Engine::Camera* Camera = nullptr;
    };
    std::vector<Answer> answers;
    // Sends one request and records its answer. The callback only refers to the outer list, so
    // that list must outlive the queue's run.
    const auto ask = [&answers](std::string id, bool doDelay, int frameDelay)
    {
        EvtUIControlInfoRequest request(std::move(id), doDelay, frameDelay);
        request.UIInfoUpdateCallback = [&answers](const std::string& answeredId, IUIControl* answering,
                                                  Engine::GameObject& object, Engine::Camera* camera,
                                                  Engine::Component*)
        {
            answers.push_back({answeredId, answering, &object, camera});
        };
        Core::StaticCh<EvtUIControlInfoRequest>::Send(request);
    };
    // No control has this id, so nothing is even queued; the match is made when the request is
    // sent, not when the queue runs.
    ask("Map_Controller.btn_vault", true, 5);
    EXPECT_TRUE(m_scene.Manager().Queued.empty());

    ask("Map_Controller.btn_store", true, 5);
    // Without a delay the request still goes through the queue, but its frame count of 5 is
    // ignored and stored as 0.
    ask("Map_Controller.btn_store", false, 5);
    ASSERT_EQ(m_scene.Manager().Queued.size(), 2U);
    EXPECT_EQ(m_scene.Manager().Queued[0].FrameDelay, 5);
    EXPECT_EQ(m_scene.Manager().Queued[1].FrameDelay, 0);
    EXPECT_TRUE(answers.empty()) << "answered only when the queue runs";
    // Runs the queued answers at once, so the test need not step through five frames.
    m_scene.Manager().RunQueued();
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[0].Id, "Map_Controller.btn_store");
    EXPECT_EQ(answers[0].Control, &control);
    EXPECT_EQ(answers[0].Object, &control.Owner());
    EXPECT_EQ(answers[0].Camera, cameraObject.GetComponent<Engine::Camera>());
}

TEST_F(ControlBase, AControlWithoutACanvasWarnsAndAnswersWithoutACamera)
{
    // A root object, so there is no parent canvas to find.
    auto& control = m_scene.Object("btn").AddComponent<ProbeControl>();
    control.SetId("Map_Controller.btn_store");
    EXPECT_TRUE(control.Register(false));
    // Only the first line is checked: no element has this id either, and that brings a warning of
    // its own.
    EXPECT_EQ(m_log.Lines.front(),
              "There was no canvas component found in this element's [Map_Controller.btn_store] parent.");
    EXPECT_EQ(control.Camera(), nullptr);

    // Counted because the check inside the callback would pass unnoticed if the callback never
    // ran.
    int answered = 0;
    EvtUIControlInfoRequest request("Map_Controller.btn_store", false, 0);
    request.UIInfoUpdateCallback =
        [&answered](const std::string&, IUIControl*, Engine::GameObject&, Engine::Camera* camera, Engine::Component*)
    {
        ++answered;
        EXPECT_EQ(camera, nullptr);
    };
    Core::StaticCh<EvtUIControlInfoRequest>::Send(request);
    m_scene.Manager().RunQueued();
    EXPECT_EQ(answered, 1);
}

TEST_F(ControlBase, AnInfoAnswerForAControlDestroyedMeanwhileIsLoggedAndDropped)
{
    // The dropped answer is logged under the helper's group, which the fixture's own capture does
    // not cover.
    Testing::GroupLog helperLog("ui.ui_control_helper");
    auto& control = Control("Map_Controller.btn_store");
    EXPECT_TRUE(control.Register(false));
    int answered = 0;
    EvtUIControlInfoRequest request("Map_Controller.btn_store", true, 1);
    request.UIInfoUpdateCallback =
        [&answered](const std::string&, IUIControl*, Engine::GameObject&, Engine::Camera*, Engine::Component*)
    {
        ++answered;
    };
    Core::StaticCh<EvtUIControlInfoRequest>::Send(request);
    // Destroyed between the request and the queue's run. The queued answer must notice this and
    // leave the callback alone, since it would otherwise hand out a control that is gone.
    m_scene.Runtime().Destroy(control.Owner());
    m_scene.Manager().RunQueued();
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(helperLog.Lines, Strings{"UI control with id Map_Controller.btn_store is null!"});
}

// One call and the state expected after it. A case lists several, applied in turn to the same
// control, so each step starts from what the one before left.
struct OverrideStep
{
    bool ShouldOverride = false;
    bool Value = false;
    // Tells whether the override is in force, which is separate from the state below: after a
    // release this is false while the state stays as it was forced.
    bool Overridden = false; // the override in force afterwards
    bool State = false;      // the scene object's active state, or the component's enabled flag
};

struct OverrideCase
{
    const char* Name = "";
    bool Active = false; // OverrideSetActive, else OverrideSetEnabled
    std::vector<OverrideStep> Steps;
};

// ControlBase is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ControlOverrides : public ControlBase, public testing::WithParamInterface<OverrideCase>
{
};

TEST_P(ControlOverrides, ForceTheStateAndLeaveItWhenReleased)
{
    auto& control = Control("Map_Controller.btn_store");
    for (const OverrideStep& step : GetParam().Steps)
    {
        if (GetParam().Active)
        {
            control.OverrideSetActive(step.ShouldOverride, step.Value);
            EXPECT_EQ(control.ActiveOverridden(), step.Overridden);
            EXPECT_EQ(control.Owner().ActiveSelf(), step.State);
            // The stored value is compared only while an override is in force, as a released one
            // has no value to honour.
            if (step.Overridden)
            {
                EXPECT_EQ(control.ActiveValue(), step.Value);
            }
        }
        else
        {
            control.OverrideSetEnabled(step.ShouldOverride, step.Value, true, "");
            EXPECT_EQ(control.EnabledOverridden(), step.Overridden);
            EXPECT_EQ(control.Enabled(), step.State);
            if (step.Overridden)
            {
                EXPECT_EQ(control.EnableValue(), step.Value);
            }
        }
    }
}

// A release does not apply its value. In HideThenRelease the first step hides the object, and the
// second, with false and true, lifts the override but leaves the object hidden. Showing it takes
// another override, as in HideThenShow. Releasing with nothing in force changes nothing, so the
// control stays enabled although the value passed is false.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlOverrides,
    testing::Values(OverrideCase{"HideThenRelease", true, {{true, false, true, false}, {false, true, false, false}}},
                    OverrideCase{"HideThenShow", true, {{true, false, true, false}, {true, true, true, true}}},
                    OverrideCase{
                        "DisableThenRelease", false, {{true, false, true, false}, {false, true, false, false}}},
                    OverrideCase{"ReleaseWithoutOverride", false, {{false, false, false, true}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ControlBase, ADestroyedCharacterControlLeavesBothElementsItWasBoundTo)
{
    auto first = m_scene.Make<WrittenText>("Character_Controller", "C1_hp");
    auto second = m_scene.Make<WrittenText>("Character_Controller", "C2_hp");
    SetCharacter("C1");
    auto& control = Control("hp", UIControlType::Character);
    EXPECT_TRUE(control.Register(false));
    SetCharacter("C2");
    // Moving to C2 added a callback on the second element without taking the one on the first
    // away, so both are in place before the control is destroyed.
    ASSERT_EQ(first->ListenerCount(), 1U);
    ASSERT_EQ(second->ListenerCount(), 1U);

    m_scene.Runtime().Destroy(control.Owner());
    EXPECT_EQ(second->ListenerCount(), 0U) << "its unregistration takes the callback off the element it shows";
    // The first element is not visited on destruction, so its callback remains until that element
    // next changes.
    EXPECT_EQ(first->ListenerCount(), 1U);
    EXPECT_FALSE(m_scene.Manager().HasKillswitch(control));

    // The earlier element's next change reaches nothing and drops the callback.
    first->Write(Text("10"));
    EXPECT_EQ(first->ListenerCount(), 0U);
    second->Write(Text("80"));
    EXPECT_EQ(second->ListenerCount(), 0U);
}

} // namespace
} // namespace Ruvadi::UI::Framework
