// The animator control and the state notifier: each parameter kind written by hash (integers as integers), a
// parameter that waits for an inactive object, the enabled and disabled events, named notifications, and the
// notifier's three kinds, a state left before the notifier's point, and a notifier without a control.

#include "ui/controls/AnimatorUIControl.h"

#include "core/LogGroup.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/tween/Animator.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/tests/InteractionTestScene.h"
#include "ui/framework/elements/AnimatorElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Engine::Animator;
using Framework::AnimatorElement;
using Framework::AnimatorUIControlNotification;
using Kind = AnimatorUIControlNotificationType;

// Records and assertions address the parameters by these hashes, while MakeAnimator adds them by
// name, so both spellings must stay the same.
const int kVisibility = Animator::StringToHash("Visibility");
const int kCount = Animator::StringToHash("Count");
const int kSpeed = Animator::StringToHash("Speed");
const int kOpen = Animator::StringToHash("Open");

// Joins a scene, an element and a log capture for the control. Tests write through the element and
// read the result from the animator, so the control between them is what gets exercised. The
// animator moves only when a test calls Advance.
class AnimatorControl : public testing::Test
{
protected:
    // An animator with one parameter of each kind and the states Idle and Shown (1 s, not looping), between which
    // the bool Visibility moves; the control on its object when asked.
    Animator& MakeAnimator(Engine::GameObject& object)
    {
        auto& animator = object.AddComponent<Animator>();
        animator.AddParameter("Visibility", Engine::AnimatorParameterType::Bool);
        animator.AddParameter("Count", Engine::AnimatorParameterType::Int);
        animator.AddParameter("Speed", Engine::AnimatorParameterType::Float);
        animator.AddParameter("Open", Engine::AnimatorParameterType::Trigger);
        const int idle = animator.AddState("Idle", 1.0f, true);
        // The value AddState returns is kept because the notifier tests attach a behaviour to this
        // state and compare it with the hash in the state info they receive.
        m_shown = animator.AddState("Shown", 1.0f, false);
        // Setting Visibility leads to Shown and clearing it leads back to Idle, so a test starts
        // and ends a visit of Shown with this one bool.
        animator.AddTransition(idle, m_shown, {{kVisibility, Engine::AnimatorConditionMode::If, 0}});
        animator.AddTransition(m_shown, idle, {{kVisibility, Engine::AnimatorConditionMode::IfNot, 0}});
        return animator;
    }
    AnimatorUIControl& Control(Engine::GameObject& object)
    {
        auto& control = object.AddComponent<AnimatorUIControl>();
        // The id is the element's controller name and its own name joined by a dot. It must match
        // the names given to m_element, or the control finds no element to register with.
        control.SetId("Sample_Controller.Panel_Animator");
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        return control;
    }

    // Declared ahead of the scene, so the group is created at level Trace before a control is
    // added.
    const Core::LogGroup& m_group = Core::LogGroup::Create(AnimatorUIControl::kLogGroup, Core::LogLevel::Trace);
    Testing::InteractionScene m_ui;
    std::shared_ptr<AnimatorElement> m_element =
        m_ui.Scene.Make<AnimatorElement>("Sample_Controller", "Panel_Animator");
    Framework::Testing::GroupLog m_log{AnimatorUIControl::kLogGroup};
    int m_shown = 0;
};

// One parameter kind: Set writes it through the element, and Written reads it back from the
// animator.
struct ParameterCase
{
    const char* Name;
    std::function<void(AnimatorElement&)> Set;
    std::function<bool(const Animator&)> Written;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ParameterCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AnimatorParameters : public AnimatorControl, public testing::WithParamInterface<ParameterCase>
{
};

TEST_P(AnimatorParameters, AreWrittenByHashWithTheirOwnKind)
{
    auto& object = m_ui.Object("panel");
    const Animator& animator = MakeAnimator(object);
    Control(object);
    // The object is active, so the record reaches the animator within this call and the next line
    // can read it without a frame between.
    GetParam().Set(*m_element);
    EXPECT_TRUE(GetParam().Written(animator));
    // A parameter written with another kind's setter would have been refused with an engine error, and logged here.
    EXPECT_TRUE(m_log.Lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorParameters,
                         testing::Values(ParameterCase{"Bool", [](AnimatorElement& e) { e.SetBool(kVisibility, true); },
                                                       [](const Animator& a)
                                                       {
                                                           // The getter returns an optional. Comparing it with
                                                           // a filled one fails both for a wrong value and for
                                                           // no value, whereas testing it as a condition would
                                                           // accept a stored false.
                                                           return a.GetBool(kVisibility) == std::optional<bool>(true);
                                                       }},
                                         ParameterCase{"Integer", [](AnimatorElement& e) { e.SetInt(kCount, 3); },
                                                       [](const Animator& a)
                                                       {
                                                           return a.GetInteger(kCount) == std::optional<int>(3);
                                                       }},
                                         ParameterCase{"Float", [](AnimatorElement& e) { e.SetFloat(kSpeed, 0.5f); },
                                                       [](const Animator& a)
                                                       {
                                                           return a.GetFloat(kSpeed) == std::optional<float>(0.5f);
                                                       }},
                                         ParameterCase{"Trigger", [](AnimatorElement& e) { e.SetTrigger(kOpen); },
                                                       [](const Animator& a)
                                                       {
                                                           // A set trigger is read back through GetBool. No
                                                           // transition uses Open and this test never advances
                                                           // the animator, so nothing has consumed the trigger
                                                           // by now.
                                                           return a.GetBool(kOpen) == std::optional<bool>(true);
                                                       }}));

// A value written while the object is inactive is held back: the control reports it as pending,
// the animator keeps its old 0, and activation writes the 7 and clears the pending mark.
TEST_F(AnimatorControl, AParameterForAnInactiveObjectIsWrittenWhenTheControlIsEnabledAgain)
{
    auto& object = m_ui.Object("panel");
    const Animator& animator = MakeAnimator(object);
    auto& control = Control(object);
    int enabled = 0;
    int disabled = 0;
    // The listeners are added after the control has registered, so its first enabling is not
    // counted and one switch off and on gives exactly one of each event.
    m_element->EnabledEvent().AddListener([&] { ++enabled; });
    m_element->DisabledEvent().AddListener([&] { ++disabled; });

    object.SetActive(false);
    m_element->SetInt(kCount, 7);
    EXPECT_TRUE(control.SetParamOnNextActive());
    EXPECT_EQ(animator.GetInteger(kCount), std::optional<int>(0));

    object.SetActive(true);
    EXPECT_FALSE(control.SetParamOnNextActive());
    EXPECT_EQ(animator.GetInteger(kCount), std::optional<int>(7));
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 1);
}

// Registration without an animator logs nothing, since the element's first record names no
// parameter. The first record that carries a hash then gives exactly one error line.
TEST_F(AnimatorControl, WithoutAnAnimatorARecordIsAnErrorAndARecordWithoutAHashIsNothing)
{
    auto& object = m_ui.Object("panel");
    Control(object);
    EXPECT_TRUE(m_log.Lines.empty());
    m_element->SetBool(kVisibility, true);
    EXPECT_EQ(m_log.Lines, (std::vector<std::string>{"Animator UI Control exists, but has no type Animator"}));
}

TEST_F(AnimatorControl, NamedNotificationsGoToTheirSubscriberAndOthersAreDropped)
{
    auto& object = m_ui.Object("panel");
    MakeAnimator(object);
    auto& control = Control(object);
    std::vector<std::string> heard;
    // A notification sent by name straight from the control carries no animator, which the added
    // word "plain" makes visible. The notifier's own notifications do carry one, as the tests
    // below check.
    m_element->SubscribeToNotification("panel-hide", [&](const AnimatorUIControlNotification& n)
                                       { heard.push_back(n.Id + (n.Animator.Get() == nullptr ? " plain" : "")); });
    control.SendNotification("panel-hide");
    control.SendNotification("nobody-listens");
    EXPECT_EQ(heard, (std::vector<std::string>{"panel-hide plain"}));
}

// The notifier on the state Shown: the visit starts with Visibility set (step 0, entering), then `updates` steps of
// 0.2 s, then Visibility cleared (the last step, leaving). The steps at which a notification arrived.
struct NotifierCase
{
    const char* Name;
    Kind Type;
    float Point;
    int Updates;
    // Step 0 enters the state, steps 1 to Updates stay in it, and step Updates + 1 leaves it. With
    // four updates a notification at the exit therefore has the number 5.
    std::vector<int> SentAtSteps;
};

void PrintTo(const NotifierCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AnimatorNotifier : public AnimatorControl, public testing::WithParamInterface<NotifierCase>
{
};

TEST_P(AnimatorNotifier, SendsOncePerVisitOfTheState)
{
    const NotifierCase& c = GetParam();
    auto& object = m_ui.Object("panel");
    Animator& animator = MakeAnimator(object);
    Control(object);
    // The point passed here may be replaced by the constructor: the EnterState case passes 0.7 and
    // the ExitState case 0.0, and both are still sent at entering and at leaving.
    auto notifier = std::make_shared<NotifyAnimatorUIControl>("panel-shown", c.Type, c.Point);
    ASSERT_TRUE(animator.AddBehaviour(m_shown, notifier));
    std::vector<AnimatorUIControlNotification> sent;
    m_element->SubscribeToNotification("panel-shown",
                                       [&](const AnimatorUIControlNotification& n) { sent.push_back(n); });

    animator.Advance(0.0); // enters Idle
    // The second visit shows that the notifier forgets at the end of a visit that it has already
    // sent. If it did not, the second round would record no steps.
    for (int visit = 0; visit < 2; ++visit)
    {
        sent.clear();
        std::vector<int> steps;
        // Advances the animator and notes the step's index once for each notification that arrived
        // meanwhile, so two in one step would show as a repeated index and fail the comparison.
        auto step = [&](int index, double seconds)
        {
            const std::size_t before = sent.size();
            animator.Advance(seconds);
            for (std::size_t i = before; i < sent.size(); ++i)
                steps.push_back(index);
        };
        animator.SetBool(kVisibility, true);
        // This step only performs the change from Idle to Shown. Its 0.1 s does not count for
        // Shown, whose first update reads 0.2.
        step(0, 0.1);
        for (int i = 1; i <= c.Updates; ++i)
            step(i, 0.2);
        animator.SetBool(kVisibility, false);
        step(c.Updates + 1, 0.1);
        EXPECT_EQ(steps, c.SentAtSteps) << "visit " << visit;
        // Stops the test here when nothing arrived, because the lines below read the first entry.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Id, "panel-shown");
        EXPECT_EQ(sent[0].Animator.Get(), &animator);
        EXPECT_EQ(sent[0].StateInfo.ShortNameHash, m_shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorNotifier,
                         testing::Values(
                             // The point is set by the settings check: 0 for entering, 1 for leaving.
                             NotifierCase{"EnterState", Kind::EnterState, 0.7f, 4, {0}},
                             NotifierCase{"ExitState", Kind::ExitState, 0.0f, 4, {5}},
                             // Updates read 0.2, 0.4, 0.6, 0.8: the third passes half of the playback.
                             NotifierCase{"NormalizedTimeHalfway", Kind::NormalizedTime, 0.5f, 4, {3}},
                             // Left at 0.4, before the point: sent at the exit.
                             NotifierCase{"LeftBeforeThePointSendsAtTheExit", Kind::NormalizedTime, 0.5f, 2, {3}}));

// Entering and leaving have fixed points, 0 and 1, whatever the caller passes; only NormalizedTime
// keeps the caller's value. The comparison can be exact because the values are stored without
// arithmetic.
TEST(AnimatorNotifierSettings, PutThePointOfEnteringAndLeaving)
{
    EXPECT_EQ(NotifyAnimatorUIControl("a", Kind::EnterState, 0.7f).normalizedTime, 0.0f);
    EXPECT_EQ(NotifyAnimatorUIControl("a", Kind::ExitState, 0.2f).normalizedTime, 1.0f);
    EXPECT_EQ(NotifyAnimatorUIControl("a", Kind::NormalizedTime, 0.3f).normalizedTime, 0.3f);
}

// The notifier is of kind EnterState, yet its update and exit callbacks report the missing control
// as well. The look-up therefore does not depend on whether the kind would send at that moment.
TEST_F(AnimatorControl, ANotifierWithoutAControlLogsAtEachStateCallback)
{
    std::vector<std::string> lines;
    auto previous = Engine::EngineLog::SetConsoleWriter(
        [&](Engine::LogType type, std::string_view line)
        {
            // Keeps only the error lines, so warnings and traces written during the test cannot
            // disturb the count.
            if (type == Engine::LogType::Error)
                lines.emplace_back(line);
        });
    auto& object = m_ui.Object("bare_panel");
    Animator& animator = MakeAnimator(object);
    ASSERT_TRUE(animator.AddBehaviour(m_shown, std::make_shared<NotifyAnimatorUIControl>("x", Kind::EnterState)));
    // Enters Idle, which has no behaviour attached, so this step adds nothing to the count.
    animator.Advance(0.0);
    animator.SetBool(kVisibility, true);
    animator.Advance(0.1); // update of Idle, then entering Shown
    animator.Advance(0.1); // update of Shown
    animator.SetBool(kVisibility, false);
    animator.Advance(0.1); // update and exit of Shown
    Engine::EngineLog::SetConsoleWriter(std::move(previous));
    const std::string missing =
        "Unable to send animator notification, could not find instance of [AnimatorUIControl] on object [bare_panel]";
    int count = 0;
    // Searches within each line, because the writer may receive the message with other text around
    // it. Errors of another kind are passed over.
    for (const auto& line : lines)
        count += line.find(missing) != std::string::npos ? 1 : 0;
    EXPECT_EQ(count, 4); // enter, two updates, exit
}

} // namespace
} // namespace Ruvadi::UI::Controls
