// The text input control: the record's placeholder and text in the field, what the player types reported once per
// change, the control's own writes and the listener's never reported back, the disable button with its message,
// and a listener that throws.

#include "ui/controls/BasicTextInputUIControl.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/elements/TextInputElement.h"
#include "ui/framework/testing/QuietPopupManager.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Strings = std::vector<std::string>;

// The popup manager's stand-in: notes each generic message.
class NotedPopups final : public Framework::Testing::QuietPopupManager
{
public:
    void ShowGenericMessagePopup(const std::string& message, const std::string& iconPath) override
    {
        Shown.push_back(message + "|" + iconPath);
    }

    Strings Shown; // "MESSAGE|ICON"
};

class TextInputControl : public testing::Test
{
protected:
    // canvas > name (control) > field (input field, its text) > hint (placeholder); name > blocker (the field's
    // target graphic, with the disable button).
    BasicTextInputUIControl& Control(int characterLimit = 0)
    {
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& name = m_scene.Object("name", &canvas);
        auto& fieldObject = m_scene.Object("field", &name);
        auto& shown = fieldObject.AddComponent<Engine::Text>();
        m_field = &fieldObject.AddComponent<Engine::InputField>();
        m_field->SetTextComponent(&shown);
        m_field->SetCharacterLimit(characterLimit);
        m_hint = &m_scene.Object("hint", &fieldObject).AddComponent<Engine::Text>();
        m_field->SetPlaceholder(m_hint);
        auto& blocker = m_scene.Object("blocker", &name);
        m_field->SetTargetGraphic(&blocker.AddComponent<Engine::Image>());
        m_button = &blocker.AddComponent<Engine::Button>();

        auto& control = name.AddComponent<BasicTextInputUIControl>();
        control.SetId("Profile_Controller.input_name");
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        m_scene.Pass(); // the element's first record
        return control;
    }
    void Type(const std::string& text)
    {
        for (const char c : text)
            m_field->Type(static_cast<char32_t>(static_cast<unsigned char>(c)));
    }
    void Tap() { m_button->OnClick().Invoke(); }

    const Core::LogGroup& m_group = Core::LogGroup::Create(BasicTextInputUIControl::kLogGroup, Core::LogLevel::Trace);
    Framework::Testing::ControlScene m_scene;
    std::shared_ptr<Framework::Testing::RecordingTriggers> m_triggers =
        std::make_shared<Framework::Testing::RecordingTriggers>();
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    std::shared_ptr<NotedPopups> m_popups = std::make_shared<NotedPopups>();
    Core::Singleton<Framework::IPopupManager>::Restore m_popupsSwap =
        Core::Singleton<Framework::IPopupManager>::Temp(m_popups);
    std::shared_ptr<Framework::TextInputElement> m_element =
        m_scene.Make<Framework::TextInputElement>("Profile_Controller", "input_name", std::string("Your name"));
    Framework::Testing::GroupLog m_log{BasicTextInputUIControl::kLogGroup};
    Strings m_reports;
    std::function<void(const std::string&)> m_listener = [this](const std::string& text)
    {
        m_reports.push_back(text);
    };
    Engine::InputField* m_field = nullptr;
    Engine::Text* m_hint = nullptr;
    Engine::Button* m_button = nullptr;

    void SetUp() override
    {
        m_element->SetOnInputChangedListener([this](const std::string& t) { m_listener(t); });
    }
};

// One step of a case: "type:TEXT" (typed character by character), "record:TEXT" (the controller sets the record's
// text) or "pass" (the update pass that tells the control).
struct InputCase
{
    const char* Name;
    int CharacterLimit;
    Strings Steps;
    Strings Reports;
    std::string Field;
    std::string Element;
};

void PrintTo(const InputCase& c, std::ostream* os)
{
    *os << c.Name;
}

class InputSteps : public TextInputControl, public testing::WithParamInterface<InputCase>
{
};

TEST_P(InputSteps, ReportsWhatThePlayerTypedOnceAndNothingTheRecordWrote)
{
    const InputCase& c = GetParam();
    Control(c.CharacterLimit);
    for (const auto& step : c.Steps)
    {
        if (step == "pass")
            m_scene.Pass();
        else if (step.starts_with("type:"))
            Type(step.substr(5));
        else if (step.starts_with("record:"))
            m_element->SetInputText(step.substr(7), {});
        else
            FAIL() << "unknown step " << step;
    }
    EXPECT_EQ(m_reports, c.Reports);
    EXPECT_EQ(m_field->GetText(), c.Field);
    EXPECT_EQ(m_element->GetInputText(), c.Element);
    EXPECT_TRUE(m_log.Lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputSteps,
    testing::Values(
        InputCase{"TypingReportsEachChangeOnce", 0, {"type:Ada", "pass"}, {"A", "Ad", "Ada"}, "Ada", "Ada"},
        InputCase{"TheSameTextFromTheRecordReportsNothing",
                  0,
                  {"type:Ada", "record:Ada", "pass"},
                  {"A", "Ad", "Ada"},
                  "Ada",
                  "Ada"},
        InputCase{"AnotherTextReplacesTheTypedOneUnreported",
                  0,
                  {"type:Ada", "record:Bob", "pass"},
                  {"A", "Ad", "Ada"},
                  "Bob",
                  "Bob"},
        InputCase{"TypingGoesOnFromTheReplacement",
                  0,
                  {"type:Ada", "record:Bob", "pass", "type:!"},
                  {"A", "Ad", "Ada", "Bob!"},
                  "Bob!",
                  "Bob!"},
        InputCase{"ABackspaceIsAChange", 0, {"type:A", "type:\b"}, {"A", ""}, "", ""},
        // The field keeps only what fits; the record's text cut to it is still the record's, not the player's.
        InputCase{"ARecordCutByTheLimitIsNotReported", 3, {"record:Bobby", "pass"}, {}, "Bob", "Bobby"},
        InputCase{"ARecordBeforeAnyTypingIsNotReported", 0, {"record:Bob", "pass"}, {}, "Bob", "Bob"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextInputControl, ShowsTheRecordsPlaceholder)
{
    Control();
    EXPECT_EQ(m_hint->GetText(), "Your name");
    m_element->SetPlaceholderInputText("Pick a name");
    m_scene.Pass();
    EXPECT_EQ(m_hint->GetText(), "Pick a name");
}

TEST_F(TextInputControl, ListensOnlyWhileRegisteredAndOnceAfterRegisteringAgain)
{
    auto& control = Control();
    control.Unregister();
    Type("A");
    EXPECT_TRUE(m_reports.empty()) << "an unregistered control reports nothing";

    EXPECT_TRUE(control.Register(false));
    EXPECT_TRUE(control.Register(false));
    EXPECT_EQ(m_field->GetText(), "") << "the binding shows the record's text over the unreported one";
    Type("d");
    EXPECT_EQ(m_reports, Strings{"d"});
    EXPECT_EQ(m_field->OnValueChanged().ListenerCount(), 1u);
}

TEST_F(TextInputControl, DisabledWithAMessageHidesTheFieldAndATapShowsWhy)
{
    auto& control = Control();
    control.OverrideSetEnabled(true, false, false, "Finish the tutorial first");
    EXPECT_FALSE(m_field->Owner().ActiveSelf());
    EXPECT_TRUE(m_button->Interactable());
    Tap();
    EXPECT_EQ(m_popups->Shown, Strings{"Finish the tutorial first|"});

    // A record that arrives meanwhile keeps it hidden.
    m_element->SetInputText("Bob", {});
    m_scene.Pass();
    EXPECT_FALSE(m_field->Owner().ActiveSelf());

    control.OverrideSetEnabled(false, true, false, "");
    EXPECT_TRUE(m_field->Owner().ActiveSelf());
    EXPECT_FALSE(m_button->Interactable());
    Tap();
    EXPECT_EQ(m_popups->Shown.size(), 1u) << "an empty message shows nothing";
}

TEST_F(TextInputControl, RegisteringAgainDoesNotShowTheMessageTwice)
{
    auto& control = Control();
    control.Unregister();
    EXPECT_TRUE(control.Register(false));
    control.OverrideSetEnabled(true, false, false, "Not yet");
    Tap();
    EXPECT_EQ(m_popups->Shown, Strings{"Not yet|"});
}

TEST_F(TextInputControl, AMessageWithoutAPopupManagerIsDroppedWithAWarning)
{
    auto& control = Control();
    control.OverrideSetEnabled(true, false, false, "Not yet");
    const Core::Singleton<Framework::IPopupManager>::Restore none =
        Core::Singleton<Framework::IPopupManager>::Temp(nullptr);
    Tap();
    EXPECT_EQ(m_log.Lines, Strings{"No popup manager to show the disabled message of Profile_Controller.input_name"});
    EXPECT_TRUE(m_popups->Shown.empty());
}

// A listener that tidies the text from inside its own callback, in the two ways a feature may: straight into the
// field, or through the record (and, so that the player sees it at once, through the control).
struct ReentrantCase
{
    const char* Name;
    bool ThroughTheField;
    Strings Reports;
    std::string Field;
};

void PrintTo(const ReentrantCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ReentrantListener : public TextInputControl, public testing::WithParamInterface<ReentrantCase>
{
};

TEST_P(ReentrantListener, IsCalledOncePerTypedChangeAndNeverLoops)
{
    const ReentrantCase& c = GetParam();
    auto& control = Control();
    m_listener = [&](const std::string& text)
    {
        m_reports.push_back(text);
        std::string tidy = text + "!";
        if (c.ThroughTheField)
        {
            m_field->SetText(tidy);
            return;
        }
        m_element->SetInputText(tidy, {});
        control.SetInputText(tidy);
    };
    Type("a");
    m_scene.Pass();
    Type("b");
    m_scene.Pass();
    EXPECT_EQ(m_reports, c.Reports);
    EXPECT_EQ(m_field->GetText(), c.Field);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReentrantListener,
                         testing::Values(ReentrantCase{"ThroughTheField", true, {"a", "a!b"}, "a!b!"},
                                         ReentrantCase{"ThroughTheRecord", false, {"a", "a!b"}, "a!b!"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextInputControl, AListenerThatThrowsIsLoggedAndTheControlStaysBound)
{
    auto& control = Control();
    int calls = 0;
    m_listener = [&](const std::string&)
    {
        ++calls;
        throw std::runtime_error("validator crashed");
    };
    Type("A");
    EXPECT_EQ(
        m_log.Lines,
        Strings{"input changed listener for element with id Profile_Controller.input_name failed: validator crashed"});
    EXPECT_TRUE(control.IsRegistered());
    Type("d");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(m_element->GetInputText(), "Ad") << "the element stored the text before its listener ran";
}

} // namespace
} // namespace Ruvadi::UI::Controls
