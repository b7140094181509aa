// The slider control: the element's range and the code's value, whole numbers, the step buttons at the bounds and
// while disabled, the player's moves, and the control's own writes, which never come back as the player's.

#include "ui/controls/SliderUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/controls/tests/InteractionTestScene.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::SliderElement;
using Floats = std::vector<float>;

class SliderControl : public testing::Test
{
protected:
    // A slider control with plus and minus buttons and a label, over a 0 to 10 element, registered and bound.
    SliderUIControl& Control(bool wholeNumbers = true)
    {
        auto& object = m_ui.Object("volume");
        m_slider = &object.AddComponent<Engine::Slider>();
        m_slider->SetWholeNumbers(wholeNumbers);
        m_plus = &m_ui.Object("plus", &object).AddComponent<Engine::Button>();
        m_minus = &m_ui.Object("minus", &object).AddComponent<Engine::Button>();
        m_label = &m_ui.Object("label", &object).AddComponent<Engine::Text>();
        auto& control = object.AddComponent<SliderUIControl>();
        control.SetButtons(m_plus, m_minus);
        control.SetLabel(m_label);
        control.SetId("Sample_Controller.Volume");
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        m_scene.Pass(); // the element's first update
        return control;
    }

    const Core::LogGroup& m_group = Core::LogGroup::Create(SliderUIControl::kLogGroup, Core::LogLevel::Trace);
    Testing::InteractionScene m_ui;
    Framework::Testing::ControlScene& m_scene = m_ui.Scene;
    Floats Reported;
    std::shared_ptr<SliderElement> m_element = m_scene.Make<SliderElement>(
        "Sample_Controller", "Volume", 0.0f, 10.0f, [this](float value) { Reported.push_back(value); });
    Framework::Testing::GroupLog m_log{SliderUIControl::kLogGroup};
    Engine::Slider* m_slider = nullptr;
    Engine::Button* m_plus = nullptr;
    Engine::Button* m_minus = nullptr;
    Engine::Text* m_label = nullptr;
};

TEST_F(SliderControl, BindingTakesTheElementsRangeAndReportsNothing)
{
    Control();
    EXPECT_EQ(m_slider->MinValue(), 0.0f);
    EXPECT_EQ(m_slider->MaxValue(), 10.0f);
    EXPECT_EQ(m_slider->Value(), 0.0f);
    EXPECT_TRUE(Reported.empty());
    EXPECT_TRUE(m_log.Lines.empty());
}

// What the feature code does to the element after binding, and where the slider stands then.
struct SliderCase
{
    const char* Name;
    // One update pass after each step.
    std::vector<std::function<void(SliderElement&)>> Steps;
    float Value;
    std::string Label;
    Floats Reported;
};

void PrintTo(const SliderCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SliderRecords : public SliderControl, public testing::WithParamInterface<SliderCase>
{
};

TEST_P(SliderRecords, TheSliderStandsWhereTheRecordsPutIt)
{
    const SliderCase& c = GetParam();
    Control();
    for (const auto& step : c.Steps)
    {
        step(*m_element);
        m_scene.Pass();
    }
    EXPECT_EQ(m_slider->Value(), c.Value);
    EXPECT_EQ(m_label->GetText(), c.Label);
    EXPECT_EQ(Reported, c.Reported);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderRecords,
                         testing::Values(
                             // The code's value is shown and never reported as the player's (the engine slider would
                             // raise its value-changed for it).
                             SliderCase{"TheControllersSilentSetIsNotReported",
                                        {[](SliderElement& e)
                                         {
                                             e.SetValue(4.0f);
                                         }},
                                        4.0f,
                                        "4",
                                        {}},
                             // A whole-number slider truncates towards zero (the engine alone would round 3.7 to 4).
                             SliderCase{"AWholeNumberSliderTruncates",
                                        {[](SliderElement& e)
                                         {
                                             e.SetValue(3.7f);
                                         }},
                                        3.0f,
                                        "3",
                                        {}},
                             SliderCase{"AValueAboveTheRangeIsIgnored",
                                        {[](SliderElement& e)
                                         {
                                             e.SetValue(25.0f);
                                         }},
                                        0.0f,
                                        "0",
                                        {}},
                             SliderCase{"TheNoValueMarkIsIgnored",
                                        {[](SliderElement& e)
                                         {
                                             e.SetValue(-1.0f);
                                         }},
                                        0.0f,
                                        "0",
                                        {}},
                             // A new maximum puts the value on the minimum, and the update reports that value once.
                             SliderCase{"ANewMaximumMovesTheValueToTheMinimum",
                                        {[](SliderElement& e) { e.SetValue(7.0f); },
                                         [](SliderElement& e)
                                         {
                                             e.SetValue(-1.0f);
                                             e.SetMinAndMax(0.0f, 20.0f);
                                         }},
                                        0.0f,
                                        "0",
                                        {0.0f}},
                             // The range and the code's value set together (a panel filled for the first time):
                             // the slider stands on the code's value and reports nothing.
                             SliderCase{"ANewRangeWithTheCodesValueReportsNothing",
                                        {[](SliderElement& e)
                                         {
                                             e.SetMinAndMax(0.0f, 20.0f);
                                             e.SetValue(12.0f);
                                         }},
                                        12.0f,
                                        "12",
                                        {}},
                             SliderCase{"AnOverrideOutsideTheNewRangeIsIgnored",
                                        {[](SliderElement& e) { e.SetMinAndMax(0.0f, 20.0f); },
                                         [](SliderElement& e)
                                         {
                                             e.SetValue(25.0f);
                                         }},
                                        0.0f,
                                        "0",
                                        {0.0f}},
                             // A range beyond the old one (its minimum above the old maximum) is taken whole.
                             SliderCase{"ARangeBeyondTheOldOneIsTaken",
                                        {[](SliderElement& e)
                                         {
                                             e.SetMinAndMax(15.0f, 20.0f);
                                         }},
                                        15.0f,
                                        "15",
                                        {15.0f}}));

TEST_F(SliderControl, ARangeThatClampsTheValueIsNotReportedAsThePlayers)
{
    Control();
    m_element->SetValue(8.0f);
    m_scene.Pass();
    // Narrowing the engine slider clamps its value to 5 and raises value-changed: the control does not take that
    // for the player's; the update then reports the minimum it moved the value to.
    m_element->SetMinAndMax(0.0f, 5.0f);
    m_scene.Pass();
    EXPECT_EQ(m_slider->MaxValue(), 5.0f);
    EXPECT_EQ(m_slider->Value(), 0.0f);
    EXPECT_EQ(Reported, (Floats{0.0f}));
}

TEST_F(SliderControl, ThePlayersMoveIsReportedOnce)
{
    Control(false);
    // What a drag does: the engine slider sets its value and raises value-changed.
    m_slider->SetValue(6.5f);
    EXPECT_EQ(Reported, (Floats{6.5f}));
    EXPECT_EQ(m_label->GetText(), "6.5");
}

TEST_F(SliderControl, TheStepButtonsMoveByOneAndStopAtTheBounds)
{
    Control();
    m_plus->OnClick().Invoke();
    m_plus->OnClick().Invoke();
    EXPECT_EQ(Reported, (Floats{1.0f, 2.0f}));
    m_minus->OnClick().Invoke();
    m_minus->OnClick().Invoke();
    m_minus->OnClick().Invoke(); // at the minimum: nothing
    EXPECT_EQ(Reported, (Floats{1.0f, 2.0f, 1.0f, 0.0f}));

    m_element->SetValue(10.0f);
    m_scene.Pass();
    Reported.clear();
    m_plus->OnClick().Invoke(); // at the maximum: nothing
    EXPECT_EQ(m_slider->Value(), 10.0f);
    EXPECT_TRUE(Reported.empty());
}

TEST_F(SliderControl, ADisabledSliderShowsItsMessageForAStepAndMovesNot)
{
    auto& control = Control();
    control.OverrideSetEnabled(true, false, true, "Locked until level 5");
    EXPECT_FALSE(m_slider->Interactable());
    m_plus->OnClick().Invoke();
    m_minus->OnClick().Invoke();
    EXPECT_EQ(m_ui.Popups->Messages, (std::vector<std::string>{"Locked until level 5", "Locked until level 5"}));
    EXPECT_EQ(m_slider->Value(), 0.0f);
    EXPECT_TRUE(Reported.empty());

    // Without a message a step of the disabled slider shows nothing; enabled again, it steps.
    control.OverrideSetEnabled(true, false, true, "");
    m_plus->OnClick().Invoke();
    EXPECT_EQ(m_ui.Popups->Messages.size(), 2u);
    control.OverrideSetEnabled(false, false, true, "");
    EXPECT_TRUE(m_slider->Interactable());
    m_plus->OnClick().Invoke();
    EXPECT_EQ(Reported, (Floats{1.0f}));
}

TEST_F(SliderControl, AnOverrideStaysAcrossRecords)
{
    auto& control = Control();
    control.OverrideSetEnabled(true, false, false, "No");
    control.OverrideSetActive(true, false);
    m_element->SetValue(3.0f);
    m_scene.Pass();
    EXPECT_FALSE(m_slider->Interactable());
    EXPECT_FALSE(control.Owner().ActiveSelf());
    EXPECT_EQ(m_slider->Value(), 3.0f);
}

TEST_F(SliderControl, CleanUpTakesOffTheListenersAndRegisteringAgainAddsThemOnce)
{
    auto& control = Control();
    const std::size_t before = m_slider->OnValueChanged().ListenerCount();
    control.Unregister();
    EXPECT_EQ(m_slider->OnValueChanged().ListenerCount(), before - 1);
    EXPECT_EQ(m_plus->OnClick().ListenerCount(), 0u);
    m_plus->OnClick().Invoke();
    EXPECT_TRUE(Reported.empty());

    ASSERT_TRUE(control.Register(false));
    ASSERT_TRUE(control.Register(false));
    EXPECT_EQ(m_slider->OnValueChanged().ListenerCount(), before);
    EXPECT_EQ(m_plus->OnClick().ListenerCount(), 1u);
    m_plus->OnClick().Invoke();
    EXPECT_EQ(Reported, (Floats{1.0f}));
}

} // namespace
} // namespace Ruvadi::UI::Controls
