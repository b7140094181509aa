#include "progression/tutorial/TutorialController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/api/ITutorialManager.h"
#include "progression/tutorial/ITutorialRoadObserver.h"
#include "progression/tutorial/tests/TutorialTestKit.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/manager/UIRegistries.h"
#include "ui/framework/tests/ReadableFrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Progression::Tutorial::Testing
{
namespace
{

using Lines = std::vector<std::string>;
using Protos::Gmt::Arrow;
using Protos::Gmt::UIElementData;

// Records the automatic completion requests of the screen; every other call is what an idle manager answers.
class AskedTutorials final : public ITutorialManager
{
public:
    Lines Asked;

    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override { return std::nullopt; }
    void StartTutorial(std::string, std::function<void()>) override {}
    void HideTutorialUI(bool) override {}
    void TryTutorialComplete(std::string_view targetId, std::function<void()>, InteractionType, int listIdx,
                             bool autoRequest) override
    {
        Asked.push_back(std::string(targetId) + "/" + std::to_string(listIdx) + (autoRequest ? "/auto" : ""));
    }
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override { return false; }
    void ClearTutorial() override {}
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override { return -1; }
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override { return -1; }
    void DevSkipTutorial(std::int32_t) override {}
    void DevSkipTutorial() override {}
};

class RoadLines final : public ITutorialRoadObserver
{
public:
    Lines Seen;
    void OnDialogueLine(std::string_view id, std::int32_t lineIndex, std::string_view speaker) override
    {
        Seen.push_back(std::string(id) + " " + std::to_string(lineIndex) + " " + std::string(speaker));
    }
};

UIElementData Target(std::string id, bool arrow,
                     Protos::Gmt::Arrow_Direction direction = Protos::Gmt::Arrow_Direction::ARROW_DOWN)
{
    UIElementData target;
    target.Id = std::move(id);
    target.ShouldBeHighlighted = true;
    target.ShowArrow = arrow;
    target.Arrow.Mutable().Direction = direction;
    return target;
}

class TutorialControllerTest : public testing::Test
{
protected:
    void TearDown() override { m_registries->Shutdown(); }
    void Show(std::string id, Tutorial2Proto step)
    {
        Core::StaticCh<EvtTutorialReady>::Send(EvtTutorialReady{.Proto = std::move(step), .Id = std::move(id)});
    }
    static bool Active(const UI::Framework::RectElement& rect) { return rect.Visible(); }

    std::shared_ptr<UI::Framework::Testing::ReadableFrameLoop> m_loop =
        std::make_shared<UI::Framework::Testing::ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<UI::Framework::UIRegistries> m_registries = std::make_shared<UI::Framework::UIRegistries>();
    Core::Singleton<UI::Framework::IElementRegistry>::Restore m_registrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(m_registries);
    std::shared_ptr<AskedTutorials> Tutorials = std::make_shared<AskedTutorials>();
    Core::Singleton<ITutorialManager>::Restore m_tutorialSwap = Core::Singleton<ITutorialManager>::Temp(Tutorials);
    RoadLines Road;
    struct RoadSwap
    {
        explicit RoadSwap(ITutorialRoadObserver& road) { TutorialRoad::SetObserver(&road); }
        ~RoadSwap() { TutorialRoad::SetObserver(nullptr); }
    } m_roadSwap{Road};
    TutorialController Controller;
};

TEST_F(TutorialControllerTest, ShowsTheDialogueLineByLineThenAsksForTheCompletion)
{
    auto step = DialogueStep("Hub.a", 2);
    step.MutableDialogue().Dialogue[0].RefCiCharacterInfo = "CI_Guide";
    Show("Welcome", step);

    EXPECT_TRUE(Active(Controller.ParentRect()));
    EXPECT_TRUE(Active(Controller.DialogueRect()));
    EXPECT_TRUE(Active(Controller.PortraitDialogueRect()));
    EXPECT_FALSE(Active(Controller.SimpleDialogueRect()));
    EXPECT_EQ(Controller.DialoguePortrait().GetData()._imagePath, "UI_Portrait_CI_Guide");
    EXPECT_EQ(Controller.DialogueSpeakerText().GetData()._text, TutorialController::DIALOGUE_SPEAKER_KEY);
    EXPECT_EQ(Controller.DialogueBodyText().GetData()._text, "TutorialProto.Welcome.Dialogue.0");

    Controller.NextDialogue();
    EXPECT_FALSE(Active(Controller.PortraitDialogueRect()));
    EXPECT_TRUE(Active(Controller.SimpleDialogueRect()));
    EXPECT_EQ(Controller.DialoguePortrait().GetData()._imagePath, "UI_Portrait_CI_Guide");
    EXPECT_EQ(Controller.DialogueBodyText().GetData()._text, "TutorialProto.Welcome.Dialogue.1");
    EXPECT_TRUE(Tutorials->Asked.empty());

    Controller.NextDialogue();
    EXPECT_EQ(Tutorials->Asked, Lines{"/-1/auto"});
    EXPECT_FALSE(Active(Controller.DialogueRect()));
    EXPECT_EQ(Road.Seen, (Lines{"Welcome 0 CI_Guide", "Welcome 1 "}));
}

TEST_F(TutorialControllerTest, ADialogueWithoutLinesCompletesAtOnceWhenAnyInteractionResolvesIt)
{
    auto step = DialogueStep("Hub.a", 0);
    Show("Empty", step);

    EXPECT_EQ(Tutorials->Asked, Lines{"/-1/auto"});
}

TEST_F(TutorialControllerTest, PastTheLastLineAStepWaitingForItsTargetKeepsTheHighlight)
{
    auto step = DialogueStep("Hub.a", 1);
    step.MutableSpecificUiInteraction().Id = "Hub.missions";
    Show("Missions", step);

    Controller.NextDialogue();

    EXPECT_TRUE(Tutorials->Asked.empty());
    EXPECT_FALSE(Active(Controller.DialogueRect()));
    EXPECT_FALSE(Controller.DialogueNextButton().Visible());
    EXPECT_TRUE(Controller.IsStepOnScreen());
}

TEST_F(TutorialControllerTest, OnlyTheFirstArrowOfAStepIsHandedOutAndItHidesTheNextButton)
{
    auto step = DialogueStep("Hub.a", 2);
    step.MutableSpecificUiInteraction().Id = "Hub.missions";
    step.MutableDialogue().Dialogue[0].UiElementsData = {Target("Hub.missions", true), Target("Hub.other", true)};
    step.MutableDialogue().Dialogue[1].UiElementsData = {
        Target("Hub.store", true, Protos::Gmt::Arrow_Direction::ARROW_UP)};
    Show("Missions", step);

    const auto first = Controller.TutorialUIElement().GetData();
    EXPECT_TRUE(first._showArrow);
    EXPECT_EQ(first._arrowTargetId, "Hub.missions");
    ASSERT_NE(first._uiElementDataList, nullptr);
    EXPECT_EQ(first._uiElementDataList->size(), 2U);
    EXPECT_FALSE(Controller.DialogueNextButton().Visible());

    Controller.NextDialogue();
    const auto second = Controller.TutorialUIElement().GetData();
    EXPECT_EQ(second._arrowTargetId, "Hub.missions");
    EXPECT_EQ(second._uiElementDataList->front().Id, "Hub.store");
    EXPECT_TRUE(Controller.DialogueNextButton().Visible());
}

TEST_F(TutorialControllerTest, ALineWithoutTargetsKeepsThePreviousTargets)
{
    auto step = DialogueStep("Hub.a", 2);
    step.MutableDialogue().Dialogue[0].UiElementsData = {Target("Hub.missions", false)};
    Show("Welcome", step);

    Controller.NextDialogue();

    EXPECT_EQ(Controller.TutorialUIElement().GetData()._uiElementDataList->front().Id, "Hub.missions");
}

TEST_F(TutorialControllerTest, AStepAnnouncedWhileAnotherIsOnScreenIsIgnored)
{
    Show("First", DialogueStep("Hub.a", 1));
    Show("Second", DialogueStep("Hub.a", 1));

    EXPECT_EQ(Controller.DialogueBodyText().GetData()._text, "TutorialProto.First.Dialogue.0");
}

TEST_F(TutorialControllerTest, AnInteractionDisplayShowsItsBlockerAndTargets)
{
    Tutorial2Proto step;
    step.MutableUiInteraction().ShowBgInputBlocker = true;
    step.MutableUiInteraction().UiElementsData = {Target("Hub.missions", true)};
    step.MutableSpecificUiInteraction().Id = "Hub.missions";
    Show("Missions", step);

    EXPECT_TRUE(Active(Controller.InputBlocker()));
    EXPECT_TRUE(Active(Controller.ParentRect()));
    EXPECT_EQ(Controller.TutorialUIElement().GetData()._arrowTargetId, "Hub.missions");
}

TEST_F(TutorialControllerTest, AStepWithoutDisplayShowsNothing)
{
    Show("Bare", Tutorial2Proto{});

    EXPECT_FALSE(Active(Controller.ParentRect()));
    EXPECT_TRUE(Controller.IsStepOnScreen());
}

TEST_F(TutorialControllerTest, HidingOutlivesTheCleanupAndKeepsTheNextStepHidden)
{
    Controller.HideTutorialUI(true);
    Show("First", DialogueStep("Hub.a", 1));
    EXPECT_FALSE(Active(Controller.ParentRect()));

    Controller.Cleanup();
    Show("Second", DialogueStep("Hub.a", 1));
    EXPECT_FALSE(Active(Controller.ParentRect()));
    EXPECT_TRUE(Controller.TutorialHidden());

    Controller.HideTutorialUI(false);
    EXPECT_TRUE(Active(Controller.ParentRect()));
}

TEST_F(TutorialControllerTest, CleanupClosesTheScreenAndResetsTheTargets)
{
    auto step = DialogueStep("Hub.a", 1);
    step.MutableDialogue().Dialogue[0].UiElementsData = {Target("Hub.missions", true)};
    Show("Welcome", step);

    Controller.Cleanup();

    EXPECT_FALSE(Controller.IsStepOnScreen());
    EXPECT_FALSE(Active(Controller.ParentRect()));
    EXPECT_FALSE(Active(Controller.DialogueRect()));
    const auto data = Controller.TutorialUIElement().GetData();
    EXPECT_EQ(data._uiElementDataList, nullptr);
    EXPECT_FALSE(data._showArrow);
    EXPECT_FALSE(data._resetAllElements);
}

} // namespace
} // namespace Ruvadi::Progression::Tutorial::Testing
