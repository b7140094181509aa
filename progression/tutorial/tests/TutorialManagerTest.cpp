#include "progression/tutorial/TutorialInterruption.h"
#include "progression/tutorial/tests/TutorialTestKit.h"
#include "state/api/EvtGmtReceived.h"
#include "state/rules/ExpressionException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Progression::Tutorial::Testing
{
namespace
{

using Lines = std::vector<std::string>;
using Protos::StatusCode;

class TutorialManagerTest : public TutorialFixture
{
};

// --- Trigger selection

TEST_F(TutorialManagerTest, QueuesOnlyTheFirstMatchingStepInTemplateOrderWhateverItsPriority)
{
    SetTemplates(
        {Envelope("TUTO_A", DialogueStep("Hub.btn", 1, 1)), Envelope("TUTO_B", DialogueStep("Hub.btn", 1, 9))});
    Start();

    Fire(UiTrigger("Hub.btn"));

    EXPECT_EQ(Events, Lines{"ready A"});
    EXPECT_EQ(Manager->CurrentTutorialId(), "A");
    EXPECT_EQ(Interruptions->GetPendingInterruptionCount(), 1);
}

TEST_F(TutorialManagerTest, PassesOverStepsWhoseTriggerOrConditionDoesNotMatch)
{
    auto other = DialogueStep("Hub.other");
    auto refused = DialogueStep("Hub.btn");
    refused.RefCondConditional = "No";
    auto broken = DialogueStep("Hub.btn");
    broken.RefCondConditional = "Unknown";
    auto held = DialogueStep("Hub.btn");
    held.RefCondConditional = "Yes";
    SetTemplates(
        {Envelope("TUTO_A", other), Envelope("TUTO_B", refused), Envelope("TUTO_C", broken), Envelope("TUTO_D", held)});
    Start();

    Fire(UiTrigger("Hub.btn"));

    EXPECT_EQ(Events, Lines{"ready D"});
}

TEST_F(TutorialManagerTest, TheManagerProvidesNoVariablesToConditions)
{
    EXPECT_THROW((void)Manager->GetDoubleValue("x"), State::Rules::ExpressionException);
    EXPECT_THROW((void)Manager->GetStringValue("x"), State::Rules::ExpressionException);
}

TEST_F(TutorialManagerTest, ATriggerWhileAStepIsCurrentQueuesNothing)
{
    SetTemplates({Envelope("TUTO_A", DialogueStep("Hub.a")), Envelope("TUTO_B", DialogueStep("Hub.b"))});
    Start();
    Manager->StartTutorial("A", nullptr);

    Fire(UiTrigger("Hub.b"));

    EXPECT_EQ(Events, Lines{"ready A"});
    EXPECT_EQ(Interruptions->GetPendingInterruptionCount(), 0);
}

TEST_F(TutorialManagerTest, AStepWithoutTriggerIsLeftOutOfTheIndexAndTheRestIsIndexed)
{
    auto bare = DialogueStep("Hub.a");
    bare.Trigger.Reset();
    SetTemplates({Envelope("TUTO_A", bare), Envelope("TUTO_B", DialogueStep("Hub.b"))});

    ASSERT_EQ(Manager->TutorialMap().size(), 1U);
    EXPECT_EQ(Manager->TutorialMap()[0].second, Lines{"TUTO_B"});
    Manager->StartTutorial("A", nullptr);
    EXPECT_EQ(Events, Lines{"ready A"});
}

TEST_F(TutorialManagerTest, ATemplateBatchRebuildsTheIndexAndLeavesTheRunningStepAlone)
{
    SetTemplates({Envelope("TUTO_A", DialogueStep("Hub.a"))});
    Start();
    Manager->StartTutorial("A", nullptr);

    Store->SetTemplates({Envelope("TUTO_A", DialogueStep("Hub.a")), Envelope("TUTO_B", DialogueStep("Hub.b"))});
    Core::StaticCh<State::EvtGmtReceived>::Send({});

    ASSERT_EQ(Manager->TutorialMap().size(), 1U);
    EXPECT_EQ(Manager->TutorialMap()[0].second, (Lines{"TUTO_A", "TUTO_B"}));
    EXPECT_EQ(Manager->CurrentTutorialId(), "A");
}

// --- Resolution

struct ResolutionCase
{
    const char* Name;
    Tutorial2Proto Step;
    const char* TargetId;
    Interaction Kind;
    int ListIdx;
    bool Resolves;
};

Tutorial2Proto WithSpecific(std::string id, Interaction kind, std::optional<int> listIndex)
{
    auto step = DialogueStep("Hub.a");
    auto& specific = step.MutableSpecificUiInteraction();
    specific.Id = std::move(id);
    specific.InteractionType = kind;
    if (listIndex)
        specific.SetListIndex(*listIndex);
    return step;
}

Tutorial2Proto WithBlocker()
{
    auto step = DialogueStep("Hub.a");
    step.SetInputBlockerInteraction(true);
    return step;
}

Tutorial2Proto WithMapEntity(std::string id)
{
    auto step = DialogueStep("Hub.a");
    step.SetMapEntityInteraction(std::move(id));
    return step;
}

Tutorial2Proto WithoutResolution()
{
    auto step = DialogueStep("Hub.a");
    step.ClearResolutionCond();
    return step;
}

class TutorialResolution : public TutorialFixture, public testing::WithParamInterface<ResolutionCase>
{
};

TEST_P(TutorialResolution, ResolvesExactlyTheInteractionsItsCaseNames)
{
    SetTemplates({Envelope("TUTO_A", GetParam().Step)});
    Manager->StartTutorial("A", nullptr);

    EXPECT_EQ(Manager->ShouldResolveTutorial(GetParam().TargetId, GetParam().Kind, GetParam().ListIdx),
              GetParam().Resolves);
}

constexpr auto kTap = Interaction::DEFAULT_INTERACTION;
constexpr auto kHold = Interaction::PRESS_AND_HOLD;

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialResolution,
    testing::Values(
        ResolutionCase{"NoneNever", WithoutResolution(), "Hub.btn", kTap, -1, false},
        ResolutionCase{"AnyOtherElement", DialogueStep("Hub.a"), "Hub.btn", kTap, -1, true},
        ResolutionCase{"AnyMapEntity", DialogueStep("Hub.a"), "entity_7", kTap, -1, true},
        ResolutionCase{"AnyNotTheNextButton", DialogueStep("Hub.a"), "Tutorial_Controller.tut_btn_dialogue_next", kTap,
                       -1, false},
        ResolutionCase{"SpecificSameRow", WithSpecific("List.row", kTap, 2), "List.row", kTap, 2, true},
        ResolutionCase{"SpecificOtherRow", WithSpecific("List.row", kTap, 2), "List.row", kTap, 3, false},
        ResolutionCase{"SpecificAnyRowWithoutContext", WithSpecific("List.row", kTap, std::nullopt), "List.row", kTap,
                       5, true},
        ResolutionCase{"SpecificOtherKind", WithSpecific("List.row", kHold, std::nullopt), "List.row", kTap, -1, false},
        ResolutionCase{"SpecificOtherId", WithSpecific("List.row", kTap, std::nullopt), "List.other", kTap, -1, false},
        ResolutionCase{"BlockerTapped", WithBlocker(), "Tutorial_Controller.tut_input_blocker_btn", kTap, -1, true},
        ResolutionCase{"BlockerNotTapped", WithBlocker(), "Hub.btn", kTap, -1, false},
        ResolutionCase{"MapEntityTapped", WithMapEntity("entity_7"), "entity_7", kTap, -1, true},
        ResolutionCase{"MapEntityOther", WithMapEntity("entity_7"), "entity_8", kTap, -1, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Reporting interactions

TEST_F(TutorialManagerTest, AnInteractionThatDoesNotFinishTheStepRunsItsActionAtOnce)
{
    SetTemplates({Envelope("TUTO_A", WithSpecific("Hub.missions", kTap, std::nullopt))});
    Manager->StartTutorial("A", nullptr);
    Lines ran;

    Tap("Hub.other", ran, "other");

    EXPECT_EQ(ran, Lines{"other"});
    EXPECT_TRUE(Rpc->Requests.empty());
}

TEST_F(TutorialManagerTest, TheResolvingTapRunsItsActionOnlyAfterTheServerConfirmed)
{
    SetTemplates({Envelope("TUTO_Missions", WithSpecific("Hub.missions", kTap, std::nullopt))});
    Start();
    Lines ran;
    Manager->StartTutorial("Missions", [&ran] { ran.push_back("queue step"); });

    Tap("Hub.missions", ran, "missions");
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(CompletedIds(*Rpc), Lines{"Missions"});
    EXPECT_EQ(Events, (Lines{"ready Missions", "default Hub.missions"}));

    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_EQ(ran, (Lines{"missions", "queue step"}));
    EXPECT_EQ(Events.back(), "resolved Missions true");
    EXPECT_FALSE(Manager->IsTutorialCurrentlyRunning());
    EXPECT_FALSE(Manager->IsTutorialRequestProcessing());
    EXPECT_EQ(Screen.Cleanups, 1);
}

TEST_F(TutorialManagerTest, ClosingTheScreenLeavesTheStepCurrentAndResolvable)
{
    SetTemplates({Envelope("TUTO_Missions", WithSpecific("Hub.missions", kTap, std::nullopt))});
    Start();
    Lines ran;
    Manager->StartTutorial("Missions", [&ran] { ran.push_back("queue step"); });

    Manager->CloseTutorialUI();

    EXPECT_EQ(Screen.Cleanups, 1);
    EXPECT_TRUE(Manager->IsTutorialCurrentlyRunning());
    EXPECT_EQ(Manager->CurrentTutorialId(), std::optional<std::string>("Missions"));
    Tap("Hub.missions", ran, "missions");
    EXPECT_EQ(CompletedIds(*Rpc), Lines{"Missions"}) << "the closed step still completes";
    Reply(*Rpc, StatusCode::SUCCESS);
    EXPECT_EQ(ran, (Lines{"missions", "queue step"}));
}

TEST_F(TutorialManagerTest, AnInteractionWhileARequestIsInFlightIsDropped)
{
    SetTemplates({Envelope("TUTO_A", DialogueStep("Hub.a"))});
    Manager->StartTutorial("A", nullptr);
    Lines ran;
    Tap("Hub.first", ran, "first");

    Tap("Hub.second", ran, "second");
    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_EQ(ran, Lines{"first"});
    EXPECT_EQ(Rpc->Requests.size(), 1U);
}

TEST_F(TutorialManagerTest, TheAutomaticRequestOfTheScreenSkipsTheResolutionTest)
{
    SetTemplates({Envelope("TUTO_A", WithoutResolution())});
    Manager->StartTutorial("A", nullptr);

    Manager->TryTutorialComplete("", nullptr, kTap, -1, true);

    EXPECT_EQ(CompletedIds(*Rpc), Lines{"A"});
}

TEST_F(TutorialManagerTest, TheRequestCarriesTheStepsNameWithoutItsLeadingPrefixOnly)
{
    SetTemplates({Envelope("TUTO_TUTO_Inner", DialogueStep("Hub.a"))});
    Manager->StartTutorial("TUTO_TUTO_Inner", nullptr);

    Manager->TryTutorialComplete("Hub.btn", nullptr, kTap, -1, false);

    EXPECT_EQ(CompletedIds(*Rpc), Lines{"TUTO_Inner"});
}

// --- Failures

struct FailureCase
{
    const char* Name;
    bool Transport;
    StatusCode Status;
};

class TutorialCompletionFailure : public TutorialFixture, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(TutorialCompletionFailure, ClearsTheStepRunsNothingAndHearsTheNextTrigger)
{
    SetTemplates({Envelope("TUTO_A", DialogueStep("Hub.a")), Envelope("TUTO_B", DialogueStep("Hub.b"))});
    Start();
    Lines ran;
    Manager->StartTutorial("A", [&ran] { ran.push_back("queue step"); });
    Tap("Hub.btn", ran, "button");

    if (GetParam().Transport)
        Rpc->Fail(Rpc->Requests.size() - 1, "server unreachable");
    else
        Reply(*Rpc, GetParam().Status);

    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Events.back(), "resolved A false");
    EXPECT_EQ(Screen.Cleanups, 1);
    EXPECT_FALSE(Manager->IsTutorialCurrentlyRunning());
    EXPECT_FALSE(Manager->IsTutorialRequestProcessing());
    Fire(UiTrigger("Hub.b"));
    EXPECT_EQ(Manager->CurrentTutorialId(), "B");
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialCompletionFailure,
                         testing::Values(FailureCase{"Refused", false, StatusCode::ERR},
                                         FailureCase{"Unset", false, StatusCode::STATUS_CODE_UNSET},
                                         FailureCase{"Transport", true, StatusCode::SUCCESS}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TutorialManagerTest, AnUnknownIdStartsNothingAndAnnouncesTheFailure)
{
    Start();
    Lines ran;

    Manager->StartTutorial("Missing", [&ran] { ran.push_back("queue step"); });

    EXPECT_FALSE(Manager->IsTutorialCurrentlyRunning());
    EXPECT_EQ(Events, Lines{"resolved Missing false"});
    Manager->TryTutorialComplete("Hub.btn", nullptr, kTap, -1, true);
    EXPECT_TRUE(Rpc->Requests.empty());
    EXPECT_FALSE(Manager->IsTutorialRequestProcessing());
    EXPECT_TRUE(ran.empty());
}

TEST_F(TutorialManagerTest, AReplyForAVanishedTemplateCompletesTheStepAndClearsTheFlag)
{
    SetTemplates({Envelope("TUTO_A", DialogueStep("Hub.a")), Envelope("TUTO_B", DialogueStep("Hub.b"))});
    Start();
    Lines ran;
    Manager->StartTutorial("A", [&ran] { ran.push_back("queue step"); });
    Tap("Hub.btn", ran, "button");
    Store->SetTemplates({Envelope("TUTO_B", DialogueStep("Hub.b"))});

    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_EQ(ran, (Lines{"button", "queue step"}));
    EXPECT_FALSE(Manager->IsTutorialRequestProcessing());
    EXPECT_FALSE(Manager->IsTutorialCurrentlyRunning());
}

TEST_F(TutorialManagerTest, AReplyAfterTheStepWasClearedChangesNothing)
{
    SetTemplates({Envelope("TUTO_A", DialogueStep("Hub.a")), Envelope("TUTO_B", DialogueStep("Hub.b"))});
    Lines ran;
    Manager->StartTutorial("A", [&ran] { ran.push_back("A done"); });
    Tap("Hub.btn", ran, "button");
    Manager->ClearTutorial();
    Manager->StartTutorial("B", nullptr);

    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Manager->CurrentTutorialId(), "B");
}

// --- Chaining and the interruption queue

TEST_F(TutorialManagerTest, ChainsTheFirstNextTutorialActionOnly)
{
    auto first = DialogueStep("Hub.a");
    first.MutableDialogue().ActionOnComplete = {Protos::Gmt::CompletionAction{}, NextById("TUTO_B"),
                                                NextById("TUTO_C")};
    SetTemplates({Envelope("TUTO_A", first), Envelope("TUTO_B", DialogueStep("Hub.b", 1, 4)),
                  Envelope("TUTO_C", DialogueStep("Hub.c"))});
    Start();
    Manager->StartTutorial("A", nullptr);
    Lines ran;
    Tap("Hub.btn", ran, "button");

    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_EQ(ran, Lines{"button"});
    EXPECT_EQ(Events, (Lines{"ready A", "default Hub.btn", "resolved A true", "resolved TUTO_B true", "ready TUTO_B"}));
    EXPECT_EQ(Manager->CurrentTutorialId(), "TUTO_B");
}

TEST_F(TutorialManagerTest, AMissingNextStepIsReportedAndTheStepEnds)
{
    auto first = DialogueStep("Hub.a");
    first.MutableDialogue().ActionOnComplete = {NextById("TUTO_Gone")};
    SetTemplates({Envelope("TUTO_A", first)});
    Manager->StartTutorial("A", nullptr);
    Manager->TryTutorialComplete("Hub.btn", nullptr, kTap, -1, false);

    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_EQ(Interruptions->GetPendingInterruptionCount(), 0);
    EXPECT_FALSE(Manager->IsTutorialRequestProcessing());
}

// A completion action that brings up no next step ends the chain: the step is let go, so a later trigger is heard.
struct ChainEndCase
{
    const char* Name;
    Protos::Gmt::CompletionAction Action;
};

Protos::Gmt::CompletionAction NextOfNoKind()
{
    Protos::Gmt::CompletionAction action;
    action.MutableActionNextTutorial();
    return action;
}

Protos::Gmt::CompletionAction NextByTrigger(Protos::Common::TriggerProto trigger)
{
    Protos::Gmt::CompletionAction action;
    action.MutableActionNextTutorial().SetTrigger(std::move(trigger));
    return action;
}

class TutorialChainEnd : public TutorialFixture, public testing::WithParamInterface<ChainEndCase>
{
};

TEST_P(TutorialChainEnd, LetsTheStepGoSoTheNextTriggerStartsAStep)
{
    auto first = DialogueStep("Hub.a");
    first.MutableDialogue().ActionOnComplete = {GetParam().Action};
    SetTemplates({Envelope("TUTO_A", first), Envelope("TUTO_B", DialogueStep("Hub.b"))});
    Start();
    Manager->StartTutorial("A", nullptr);
    Manager->TryTutorialComplete("Hub.btn", nullptr, kTap, -1, false);

    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_FALSE(Manager->IsTutorialCurrentlyRunning());
    EXPECT_FALSE(Manager->IsTutorialRequestProcessing());
    Fire(UiTrigger("Hub.b"));
    EXPECT_EQ(Manager->CurrentTutorialId(), "B");
}

INSTANTIATE_TEST_SUITE_P(Actions, TutorialChainEnd,
                         testing::Values(ChainEndCase{"NextIdWithoutTemplate", NextById("TUTO_Gone")},
                                         ChainEndCase{"NextOfNoEntryKind", NextOfNoKind()},
                                         ChainEndCase{"NextTriggerMatchingNoStep",
                                                      NextByTrigger(UiTrigger("Hub.nothing"))}),
                         [](const testing::TestParamInfo<ChainEndCase>& info) { return std::string(info.param.Name); });

TEST_F(TutorialManagerTest, TheInterruptionEndsOnItsResolvedEventAndTheQueueStartsTheNext)
{
    SetTemplates({Envelope("TUTO_A", DialogueStep("Hub.btn", 1, 5)), Envelope("TUTO_B", DialogueStep("Hub.b", 1, 1))});
    Start();
    Interruptions->AddInterruption(std::make_shared<TutorialInterruption>("B"));
    Fire(UiTrigger("Hub.btn"));
    ASSERT_EQ(Manager->CurrentTutorialId(), "A");
    ASSERT_EQ(Interruptions->GetPendingInterruptionCount(), 2);

    Manager->TryTutorialComplete("Hub.x", nullptr, kTap, -1, false);
    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_EQ(Manager->CurrentTutorialId(), "B");
    EXPECT_EQ(Interruptions->GetPendingInterruptionCount(), 1);
    Manager->TryTutorialComplete("Hub.x", nullptr, kTap, -1, false);
    Reply(*Rpc, StatusCode::SUCCESS);
    EXPECT_EQ(Interruptions->GetPendingInterruptionCount(), 0);
    EXPECT_FALSE(Manager->IsTutorialCurrentlyRunning());
}

TEST_F(TutorialManagerTest, AnInterruptionForAnUnknownStepEndsAtOnceSoTheQueueMovesOn)
{
    SetTemplates({Envelope("TUTO_B", DialogueStep("Hub.b"))});
    Start();
    Interruptions->AddInterruption(std::make_shared<TutorialInterruption>("Gone"));
    Interruptions->AddInterruption(std::make_shared<TutorialInterruption>("B"));

    Interruptions->ProcessTriggerInterruptions(nullptr);

    EXPECT_EQ(Manager->CurrentTutorialId(), "B");
}

TEST_F(TutorialManagerTest, AnInterruptionTakesItsStepsPriorityAlsoForAnIdAsATemplateWritesIt)
{
    SetTemplates({Envelope("TUTO_B", DialogueStep("Hub.b", 1, 7))});

    EXPECT_EQ(TutorialInterruption("B").Priority(), 7);
    EXPECT_EQ(TutorialInterruption("TUTO_B").Priority(), 7);
    EXPECT_EQ(TutorialInterruption("Gone").Priority(), 0);
}

TEST_F(TutorialManagerTest, AStepStartedDirectlyIsReplacedByAQueuedOneAndItsActionDropped)
{
    SetTemplates({Envelope("TUTO_A", DialogueStep("Hub.a")), Envelope("TUTO_B", DialogueStep("Hub.b"))});
    Start();
    Lines ran;
    Manager->StartTutorial("A", [&ran] { ran.push_back("A done"); });
    Interruptions->AddInterruption(std::make_shared<TutorialInterruption>("B"));

    Interruptions->ProcessTriggerInterruptions(nullptr);
    Manager->TryTutorialComplete("Hub.x", nullptr, kTap, -1, false);
    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(CompletedIds(*Rpc), Lines{"B"});
}

// --- Screen

TEST_F(TutorialManagerTest, HidingAndClearingGoToTheScreen)
{
    Start();
    Manager->HideTutorialUI(true);
    Manager->HideTutorialUI(false);
    Manager->ClearTutorial();

    EXPECT_EQ(Screen.Hidden, (std::vector<bool>{true, false}));
    EXPECT_EQ(Screen.Cleanups, 1);
}

// --- Developer checkpoints

class TutorialCheckpoints : public TutorialFixture
{
protected:
    void SetUp() override
    {
        SetTemplates(
            {Envelope("TUTO_A", DialogueStep("Hub.a", 1, 0, 1)), Envelope("TUTO_B", DialogueStep("Hub.b", 1, 0, 3)),
             Envelope("TUTO_C", DialogueStep("Hub.c", 1, 0, 2)), Envelope("TUTO_D", DialogueStep("Hub.d", 1, 0, 2))});
        Start();
    }
};

TEST_F(TutorialCheckpoints, AnswersTheCurrentAndTheLargestCheckpoint)
{
    EXPECT_EQ(Manager->DevGetCurrentCheckpoint(), -1);
    Manager->StartTutorial("C", nullptr);
    EXPECT_EQ(Manager->DevGetCurrentCheckpoint(), 2);
    EXPECT_EQ(Manager->DevGetMaxCheckpoint(), 3);
}

TEST_F(TutorialCheckpoints, SkipsTheRangeInCheckpointOrderOneRequestAfterAnother)
{
    Lines ran;
    Manager->StartTutorial("A", [&ran] { ran.push_back("A done"); });

    Manager->DevSkipTutorial(3);
    ASSERT_EQ(CompletedIds(*Rpc), Lines{"A"});
    Reply(*Rpc, StatusCode::SUCCESS);
    Reply(*Rpc, StatusCode::SUCCESS);
    Reply(*Rpc, StatusCode::SUCCESS);
    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_EQ(CompletedIds(*Rpc), (Lines{"A", "C", "D", "B"}));
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(Manager->IsTutorialCurrentlyRunning());
}

TEST_F(TutorialCheckpoints, ARefusedSkipStopsTheChain)
{
    Manager->StartTutorial("A", nullptr);
    Manager->DevSkipTutorial(3);

    Reply(*Rpc, StatusCode::ERR);

    EXPECT_EQ(CompletedIds(*Rpc), Lines{"A"});
    EXPECT_EQ(Manager->CurrentTutorialId(), "A");
}

TEST_F(TutorialCheckpoints, ATargetBelowTheCurrentCheckpointSendsNothing)
{
    Manager->StartTutorial("B", nullptr);

    Manager->DevSkipTutorial(1);

    EXPECT_TRUE(Rpc->Requests.empty());
}

TEST_F(TutorialCheckpoints, TheCurrentCheckpointSkipsEveryStepOfIt)
{
    Manager->StartTutorial("C", nullptr);

    Manager->DevSkipTutorial(2);
    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_EQ(CompletedIds(*Rpc), (Lines{"C", "D"}));
}

TEST_F(TutorialCheckpoints, SkippingTheRunningStepDropsItsStartAction)
{
    Lines ran;
    Manager->StartTutorial("B", [&ran] { ran.push_back("B done"); });

    Manager->DevSkipTutorial();
    Reply(*Rpc, StatusCode::SUCCESS);

    EXPECT_EQ(Events.back(), "resolved B true");
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(Manager->IsTutorialCurrentlyRunning());
}

} // namespace
} // namespace Ruvadi::Progression::Tutorial::Testing
