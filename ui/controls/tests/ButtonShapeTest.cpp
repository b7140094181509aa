// The bound-control shape as the button runs it: registration and binding over a table of cases, the two requests
// by id, destruction while bound, and the data callback of a control being destroyed after a rebinding.

#include "core/StaticCh.h"
#include "engine/ui/PointerEventData.h"
#include "ui/controls/tests/ButtonTestKit.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtOnRequestElementPos.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::ButtonStateEnum;
using Framework::UIControlType;
using Testing::Strings;

// One registration and what it must leave behind. The defaults describe a control that did
// nothing, so the empty-id row needs no more than a name.
struct ShapeCase
{
    const char* Name = "";
    std::string Id{};
    // With Character the id is only the last part of the element's id, and the current character
    // supplies the rest.
    UIControlType Type = UIControlType::Default;
    // Passed to Register. For a control in a list row the id is taken as it stands, even when the
    // type is Character.
    bool FromList = false;
    bool OnCanvas = true;
    std::optional<std::string> Character{}; // a character event after the registration
    // Expected:
    bool Bound = false;
    // The id the control reports afterwards, whether or not it is bound: with a missing element
    // Bound is false, yet the id is still the one that was looked up.
    std::string BoundId{};
    std::string Label{}; // the text display after the first frame
    // Compared whole and in order, so an extra line fails a row just as a missing one does.
    Strings Log{};
    // The manager gets the id the control was given, not the composed one: "Portrait" stays
    // "Portrait" although the binding goes to Character_Controller.C1_Portrait.
    Strings Registrations{}; // the ids the UI manager was given
};

// Gives GoogleTest a readable name for the parameter in failure output.
void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Supplies the elements the rows look for and keeps the character channel from carrying a value
// between tests.
class ButtonShape : public testing::TestWithParam<ShapeCase>
{
protected:
    // The character channel is static and outlives the fixture. A character left there by another
    // test could bind the Character row straight away, and its expected warning would not be
    // logged.
    void SetUp() override
    {
        Core::StaticCh<Framework::EvtCurrentCharacter>::Clear();
        // Both elements are made with the text "Buy", so the label shows that a binding was
        // rendered and the reported id shows which element it was. No btn_sell is made, which
        // gives the missing-element row its warning.
        m_buttons.Element("Store_Controller", "btn_buy");
        m_buttons.Element("Character_Controller", "C1_Portrait");
    }
    // Also clears afterwards, so that the character set by a row does not stay behind for tests
    // outside this fixture.
    void TearDown() override { Core::StaticCh<Framework::EvtCurrentCharacter>::Clear(); }

    Testing::ButtonScene m_buttons;
};

// Presses the button, registers it, sends the row's character event if there is one, runs one
// frame and compares everything the registration leaves behind. The type has to be set before
// Register, since it decides how the id is composed.
TEST_P(ButtonShape, RegistersAndBinds)
{
    const ShapeCase& c = GetParam();
    // A press-and-hold button that is held while it registers: every binding lets the press go.
    auto parts = m_buttons.Button<PressAndHoldButtonUIControl>(c.Id, c.OnCanvas);
    parts.Control->SetUIType(c.Type);
    Engine::PointerEventData pointer;
    // The press comes before Register, so that the NotPressed check at the end can only be met if
    // the registration let it go.
    parts.Control->OnPointerDown(pointer);
    // Drops whatever was logged up to here, so the comparison below covers only registration,
    // rebinding and the frame.
    m_buttons.Log.clear();

    // True in every row, including the empty id and the missing element. The return value
    // therefore does not say whether the control is bound; IsRegistered does.
    EXPECT_TRUE(parts.Control->Register(c.FromList));
    // Sent after Register, so the Character row runs through two bindings: one without a
    // character, which warns, and one with it.
    if (c.Character)
        Core::StaticCh<Framework::EvtCurrentCharacter>::Set(Framework::EvtCurrentCharacter(*c.Character));
    m_buttons.Frame();

    EXPECT_EQ(parts.Control->IsRegistered(), c.Bound);
    EXPECT_EQ(parts.Control->Id(), c.BoundId);
    EXPECT_EQ(parts.Label->GetText(), c.Label);
    EXPECT_EQ(m_buttons.Log, c.Log);
    EXPECT_EQ(m_buttons.Manager().Registrations, c.Registrations);
    // With an empty id no binding is tried, so nothing lets the press go and the row is left out.
    // A binding that finds no element does release it, which is why the missing-element row is
    // checked here too.
    if (!c.Id.empty())
    {
        EXPECT_EQ(parts.Control->ButtonState(), ButtonStateEnum::NotPressed);
    }
}

// The composed id explains the Character row. With no character set, "Portrait" becomes
// Character_Controller._Portrait, which does not exist and is logged. After the event for C1 it
// becomes Character_Controller.C1_Portrait, and the button binds. The list row has the same type
// and gets the same event, but keeps the id it was given and logs nothing. A missing canvas costs
// one log line and does not stop the binding.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonShape,
    testing::Values(ShapeCase{.Name = "AnEmptyIdDoesNothing"},
                    ShapeCase{.Name = "WithoutACanvasTheErrorIsLoggedAndTheRegistrationGoesOn",
                              .Id = "Store_Controller.btn_buy",
                              .OnCanvas = false,
                              .Bound = true,
                              .BoundId = "Store_Controller.btn_buy",
                              .Label = "Buy",
                              .Log = {"Could not find world camera for ui control with id Store_Controller.btn_buy"},
                              .Registrations = {"Store_Controller.btn_buy"}},
                    ShapeCase{.Name = "AMissingElementWarnsAndLeavesTheButtonUnbound",
                              .Id = "Store_Controller.btn_sell",
                              .BoundId = "Store_Controller.btn_sell",
                              .Log = {"Could not find element with Id Store_Controller.btn_sell"},
                              .Registrations = {"Store_Controller.btn_sell"}},
                    ShapeCase{.Name = "AFoundElementIsBoundAndRendered",
                              .Id = "Store_Controller.btn_buy",
                              .Bound = true,
                              .BoundId = "Store_Controller.btn_buy",
                              .Label = "Buy",
                              .Registrations = {"Store_Controller.btn_buy"}},
                    ShapeCase{.Name = "ACharacterControlRebindsToTheCurrentCharactersElement",
                              .Id = "Portrait",
                              .Type = UIControlType::Character,
                              .Character = "C1",
                              .Bound = true,
                              .BoundId = "Character_Controller.C1_Portrait",
                              .Label = "Buy",
                              .Log = {"Could not find element with Id Character_Controller._Portrait"},
                              .Registrations = {"Portrait"}},
                    ShapeCase{.Name = "ACharacterControlInAListRowIgnoresTheCharacter",
                              .Id = "Store_Controller.btn_buy",
                              .Type = UIControlType::Character,
                              .FromList = true,
                              .Character = "C1",
                              .Bound = true,
                              .BoundId = "Store_Controller.btn_buy",
                              .Label = "Buy",
                              .Registrations = {"Store_Controller.btn_buy"}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.Name); });

// Requests by id and destruction, each with a scene of its own. The tests make their elements
// themselves, since they differ in what must exist.
class ButtonRequests : public testing::Test
{
protected:
    Testing::ButtonScene m_buttons;
};

// Sends a request for another id first and then the button's own. Exactly one answer then proves
// both that the match works and that the other id was ignored.
TEST_F(ButtonRequests, APositionRequestIsAnsweredOnlyForTheButtonsId)
{
    m_buttons.Element("Store_Controller", "btn_buy");
    auto parts = m_buttons.Button<BasicButtonUIControl>("Store_Controller.btn_buy");
    // Moves the button off the origin, so an answer with a default position would not match.
    parts.Object->GetTransform().LocalPosition = Engine::Vector3(3.0f, 4.0f, 0.0f);
    ASSERT_TRUE(parts.Control->Register(false));
    std::vector<Framework::EvtOnRequestElementPos> answers;
    // Holds the subscription whose callback writes into answers. Declared after answers, it is
    // destroyed before it.
    Core::ChList listen;
    listen.Move(Core::StaticCh<Framework::EvtOnRequestElementPos>::Subscribe(
        [&](const Framework::EvtOnRequestElementPos& evt) { answers.push_back(evt); }));
    Core::StaticCh<Framework::EvtRequestElementPos>::Send(Framework::EvtRequestElementPos("Store_Controller.btn_sell"));
    Core::StaticCh<Framework::EvtRequestElementPos>::Send(Framework::EvtRequestElementPos("Store_Controller.btn_buy"));
    // Fatal, because the lines below index the first answer.
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].ElementId, "Store_Controller.btn_buy");
    // The expected value is the world position, read back from the transform, because the button
    // sits under a canvas and its local position need not be the same.
    const Engine::Vector3 world = parts.Object->GetTransform().Position();
    EXPECT_EQ(answers[0].Position.x, world.x);
    EXPECT_EQ(answers[0].Position.y, world.y);
}

TEST_F(ButtonRequests, AnInfoRequestIsAnsweredOnlyForTheButtonsIdWithTheButtonAndItsObject)
{
    m_buttons.Element("Store_Controller", "btn_buy");
    auto parts = m_buttons.Button<BasicButtonUIControl>("Store_Controller.btn_buy");
    ASSERT_TRUE(parts.Control->Register(false));
    Strings answered;
    // Sends one request whose callback notes each answer. Both calls share the same list, so an
    // answer to the wrong id would show up as an extra entry.
    const auto request = [&](const std::string& id)
    {
        Framework::EvtUIControlInfoRequest evt(id, false, 0);
        evt.UIInfoUpdateCallback = [&](const std::string& controlId, Framework::IUIControl* control,
                                       Engine::GameObject& object, Engine::Camera*, Engine::Component*)
        {
            // Folds id, control pointer and object identity into one string, so a single
            // comparison covers all three and a mismatch reads as "other" or "elsewhere".
            answered.push_back(controlId + (control == parts.Control ? " button" : " other") +
                               (&object == parts.Object ? " object" : " elsewhere"));
        };
        Core::StaticCh<Framework::EvtUIControlInfoRequest>::Send(evt);
    };
    request("Store_Controller.btn_sell");
    request("Store_Controller.btn_buy");
    // Answers may go through the manager's queue, so it is emptied before the list is compared.
    // Otherwise a wrong answer could still be waiting there.
    m_buttons.Manager().RunQueued();
    EXPECT_EQ(answered, Strings{"Store_Controller.btn_buy button object"});
}

// A destroyed button must be gone from both sides that knew it: its killswitch from the manager
// and its callback from the element.
TEST_F(ButtonRequests, DestroyingABoundButtonLeavesTheManagerAndItsElement)
{
    m_buttons.Scene().Records({"Store_Controller.btn_buy"});
    auto element = m_buttons.Element("Store_Controller", "btn_buy");
    auto parts = m_buttons.Button<BasicButtonUIControl>("Store_Controller.btn_buy");
    ASSERT_TRUE(parts.Control->Register(false));
    // These two checks set the starting point. Without them the zero counts after the destruction
    // would also hold for a button that had never been attached.
    ASSERT_TRUE(m_buttons.Manager().HasKillswitch(*parts.Control));
    ASSERT_EQ(element->ListenerCount(), 1U);
    m_buttons.Scene().Runtime().Destroy(*parts.Object);
    EXPECT_FALSE(m_buttons.Manager().HasKillswitch(*parts.Control));
    EXPECT_EQ(element->ListenerCount(), 0U);
    // Changes the element after its button is gone; the frame that follows would deliver the
    // change to a callback left behind.
    element->SetText("Sold out", {});
    m_buttons.Frame(); // reaches nothing
    EXPECT_TRUE(m_buttons.Log.empty());
}

// On the button's object ahead of it: writes an element while the object is being destroyed, and notes how many
// listeners that element keeps right after.
class WriteOnDisable final : public Engine::Component
{
public:
    // Has to be set before the object is destroyed, because OnDisable uses it without a null
    // check.
    std::shared_ptr<Framework::Testing::WrittenElement<Framework::ButtonElementData>> Target;
    // Points to a variable of the test, since the component itself goes away with its object and
    // could not be asked afterwards.
    std::size_t* ListenersAfter = nullptr;

protected:
    void OnDisable() override
    {
        // Write calls the listeners at once, so the control's callback runs in the middle of the
        // destruction, and the count taken next shows whether it took itself off.
        Target->Write({});
        *ListenersAfter = Target->ListenerCount();
    }
};

// Separates the element the control listens to from the one its id would find. Removal by looking
// up the id would reach the newer element, which has no listener, and leave the callback on the
// old one.
TEST_F(ButtonRequests, ADestroyedButtonTakesItsCallbackOffTheElementItListensToNotTheOneItsIdNowNames)
{
    using Written = Framework::Testing::WrittenElement<Framework::ButtonElementData>;
    // Set before Register, so the control binds to C1's element first and the later change to C2
    // is a real rebinding.
    Core::StaticCh<Framework::EvtCurrentCharacter>::Set(Framework::EvtCurrentCharacter("C1"));
    m_buttons.Scene().Make<Written>("Character_Controller", "C1_Portrait");
    auto second = m_buttons.Scene().Make<Written>("Character_Controller", "C2_Portrait");
    // The writer comes first on the object, so that it runs while the button is still there.
    auto& object = m_buttons.Scene().Object("portrait");
    // The object is put together by hand because the kit's Button adds the control itself, which
    // would leave no way to place the writer ahead of it.
    auto& writer = object.AddComponent<WriteOnDisable>();
    object.AddComponent<Engine::Canvas>();
    auto& control = object.AddComponent<BasicButtonUIControl>();
    control.SetId("Portrait");
    struct
    {
        BasicButtonUIControl* Control;
        Engine::GameObject* Object;
    } parts{&control, &object};
    parts.Control->SetUIType(UIControlType::Character);
    ASSERT_TRUE(parts.Control->Register(false));
    // Rebinds without a frame: the id is checked directly afterwards.
    Core::StaticCh<Framework::EvtCurrentCharacter>::Set(Framework::EvtCurrentCharacter("C2"));
    ASSERT_EQ(parts.Control->Id(), "Character_Controller.C2_Portrait");
    // A newer element under the same id supersedes the bound one in its controller.
    auto newer = m_buttons.Scene().Make<Written>("Character_Controller", "C2_Portrait");
    writer.Target = second;
    // A starting value that is not zero, so the check fails if OnDisable never ran.
    std::size_t listenersAfter = 99;
    writer.ListenersAfter = &listenersAfter;
    m_buttons.Scene().Runtime().Destroy(*parts.Object);
    // The write found the callback and it removed itself from the second element, the one it was
    // attached to.
    EXPECT_EQ(listenersAfter, 0U);
    // The newer element was never listened to, neither by a rebinding when it was made nor during
    // the destruction.
    EXPECT_EQ(newer->ListenerCount(), 0U);
    Core::StaticCh<Framework::EvtCurrentCharacter>::Clear();
}

} // namespace
} // namespace Ruvadi::UI::Controls
