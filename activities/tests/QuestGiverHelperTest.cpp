// Which of a quest giver's interactions plays: the first without a condition or whose condition holds for the
// cinematic the giver screen plays, the first without a condition for the tracker's replay; the finish callback
// and the cinematic-complete trigger.

#include "activities/api/QuestGiverHelper.h"

#include "activities/tests/ActivitiesTestKit.h"
#include "cinematics/CinematicHelper.h"
#include "core/Singleton.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/tests/NamedConditions.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Activities
{
namespace
{

using Protos::Gmt::QuestGiverProto;

// "Yes" holds, "No" does not; the interaction plays the cinematic of the given id.
struct Interaction
{
    const char* Condition;
    const char* Cinematic;
};

QuestGiverProto Giver(const std::vector<Interaction>& interactions)
{
    QuestGiverProto giver;
    for (const auto& [condition, cinematic] : interactions)
    {
        auto& added = giver.QuestInteraction.emplace_back();
        added.RefCondConditional = condition;
        added.MutableQuestCinematic().U3DRefCinematic = cinematic;
    }
    return giver;
}

class QuestGiverHelperTest : public testing::Test
{
protected:
    ~QuestGiverHelperTest() override { Cinematics::CinematicHelper::Reset(); }

    State::Testing::NamedConditions m_conditions;
    UI::Framework::Testing::RecordingTriggers m_triggers;
    Core::Singleton<State::IConditionalManager>::Restore m_conditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(m_conditions);
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
};

struct ChoiceCase
{
    const char* Name;
    std::vector<Interaction> Interactions;
    const char* Played;      // by PlayQuestGiverCinematic; "" when none is
    const char* IntroPlayed; // by PlayQuestGiverIntroCinematic
};

class QuestGiverInteractionChoice : public QuestGiverHelperTest, public testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(QuestGiverInteractionChoice, PlaysTheFirstQualifyingInteractionAndTheFirstUnconditionalOneForTheIntro)
{
    const auto giver = Giver(GetParam().Interactions);
    const std::string played = GetParam().Played;
    const std::string intro = GetParam().IntroPlayed;

    int finished = 0;
    EXPECT_EQ(QuestGiverHelper::PlayQuestGiverCinematic(
                  giver, [&finished] { ++finished; }, true),
              !played.empty());
    EXPECT_EQ(QuestGiverHelper::IsQuestGiverHasCinematic(giver), !played.empty());
    EXPECT_EQ(QuestGiverHelper::PlayQuestGiverIntroCinematic(
                  giver, [&finished] { ++finished; }, true),
              !intro.empty());

    std::vector<std::string> expected;
    if (!played.empty())
        expected.push_back(played);
    if (!intro.empty())
        expected.push_back(intro);
    // Without content the cinematic cannot load: the helper's road finishes it at once, as it does a failed load.
    EXPECT_EQ(Testing::CinematicEnds(m_triggers.Activated), expected);
    EXPECT_EQ(finished, static_cast<int>(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuestGiverInteractionChoice,
    testing::Values(
        ChoiceCase{"FalseNoneTrue", {{"No", "cine_a"}, {"", "cine_b"}, {"Yes", "cine_c"}}, "cine_b", "cine_b"},
        ChoiceCase{"TrueNone", {{"Yes", "cine_a"}, {"", "cine_b"}}, "cine_a", "cine_b"},
        ChoiceCase{"AllFalse", {{"No", "cine_a"}, {"No", "cine_b"}}, "", ""},
        ChoiceCase{"Unevaluable", {{"Broken", "cine_a"}, {"Yes", "cine_b"}}, "cine_b", ""},
        ChoiceCase{"OnlyConditioned", {{"Yes", "cine_a"}}, "cine_a", ""}, ChoiceCase{"None", {}, "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QuestGiverHelperTest, WithoutCallTriggerTheFinishCallbackRunsAndNoTriggerFires)
{
    int finished = 0;
    EXPECT_TRUE(QuestGiverHelper::PlayQuestGiverIntroCinematic(
        Giver({{"", "cine_intro"}}), [&finished] { ++finished; }, false));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(m_triggers.Activated.empty());
}

TEST_F(QuestGiverHelperTest, AnInteractionWithoutACinematicPlaysAnEmptyId)
{
    QuestGiverProto giver;
    giver.QuestInteraction.emplace_back(); // no condition, no cinematic
    EXPECT_TRUE(QuestGiverHelper::PlayQuestGiverCinematic(giver, {}, true));
    EXPECT_EQ(Testing::CinematicEnds(m_triggers.Activated), std::vector<std::string>{""});
}

} // namespace
} // namespace Ruvadi::Activities
