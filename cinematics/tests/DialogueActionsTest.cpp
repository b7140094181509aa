// The decision and dialogue actions of a cutscene, stepped by hand against a test playback context, with the
// app's own panel and prompt documents: auto branches, picks, the options map and its banner rules, the dialogue
// lines by duration, tap and target action, the view cone of the scene's box, the on-screen box setting and the
// tap hold; the description kinds; and what the road's observer hears.

#include "cinematics/BranchingDialogAction.h"
#include "cinematics/BranchingDialogueSetupAction.h"
#include "cinematics/ClearAllUiDialogBoxesAction.h"
#include "cinematics/CutsceneDescription.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/DialogueActionKinds.h"
#include "cinematics/ShowDialogBoxAction.h"
#include "cinematics/ShowUiDialogBoxAction.h"
#include "cinematics/TapToContinueAction.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/CutsceneInstanceContext.h"
#include "cinematics/tests/CutsceneTestKit.h"
#include "cinematics/ui/BranchingChoiceSelectNotificationUI.h"
#include "cinematics/ui/BranchingChoicesUI.h"
#include "cinematics/ui/DialogControllers.h"
#include "cinematics/ui/DialogueOptionUI.h"
#include "cinematics/ui/TapToContinueUI.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/world/CineBranchingDialogue.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/text/CineTextRider.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

using Engine::LayoutScreenTest;
using Testing::PlainActorInstance;
using Testing::Step;
using Testing::TestPlaybackContext;

// What the road hears.
struct HeardRoad final : ICutscenePlayerObserver
{
    void OnSegmentStart(const CutscenePlayer&, int, float) override {}
    void OnActionState(const CutscenePlayer&, const AbstractActorInstance&, const AbstractActionInstance&, ActionState,
                       float) override
    {
    }
    // The line is copied, so tests can read Lines after the dialogue and its boxes are gone.
    void OnDialogueLine(const DialogueLineShown& line) override { Lines.push_back(line); }
    void OnChoicesShown(std::string_view id, const std::vector<std::string>& labels) override
    {
        // Panels gains one entry each time choices are shown, so its size counts the showings,
        // while Labels keeps only those of the latest one.
        Panels.push_back(std::string(id));
        Labels = labels;
    }
    void OnChoicePicked(std::string_view id, std::string_view decision, std::string_view option, int segment) override
    {
        // The whole pick is flattened into one string that a test can compare at once: decision
        // "gate", option "go" and segment 3 in cine_Talk give "cine_Talk:gate.go->3".
        Picks.push_back(std::string(id) + ":" + std::string(decision) + "." + std::string(option) + "->" +
                        std::to_string(segment));
    }
    std::vector<DialogueLineShown> Lines;
    std::vector<std::string> Panels;
    std::vector<std::string> Labels;
    std::vector<std::string> Picks;
};

// No CutscenePlayer runs here. A test adds an action to the one actor, sets its fields, makes an
// instance with Run and moves it with At, so it decides which frames are seen and in which order.
// Results are read from the action, from the context's NextSegments, from the objects set on
// m_dest and from Road.
class DialogueActions : public LayoutScreenTest
{
protected:
    void SetUp() override
    {
        // The base goes first because everything below uses Runtime.
        LayoutScreenTest::SetUp();
        m_cine = std::make_unique<Testing::CutsceneBuilder>(*Runtime, "cine_Talk");
        m_actor = &m_cine->Actor("Speaker_A");
        // The playback's root. A prompt that can't show under an inactive cutscene object is
        // expected under this one.
        m_root = &Runtime->CreateObject("root");
        m_context = std::make_unique<TestPlaybackContext>(false, &m_root->GetTransform());
        m_dest = std::make_unique<PlainActorInstance>(*m_actor);
        ASSERT_TRUE(m_context->AddActorInstance(*m_actor, *m_dest));
        // The observer is one static slot that keeps a plain pointer to this fixture's member, so
        // TearDown has to empty it before the fixture goes.
        CutscenePlayer::SetObserver(&Road);
    }
    void TearDown() override
    {
        // Cleared before the instances are released, so nothing their destruction does is reported
        // to Road.
        CutscenePlayer::SetObserver(nullptr);
        // Released by hand while the runtime is still up. Left to the fixture's destructor, they
        // would go only after the base's TearDown.
        m_instances.clear();
        LayoutScreenTest::TearDown();
    }

    // An action of the kind on the actor.
    template <class Action> Action& Add(const std::string& name)
    {
        // The action's object hangs under the actor's own, and the action is also registered with
        // the actor. The returned reference belongs to the runtime object; tests fill its fields
        // before calling Run.
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().SetParent(&m_actor->Owner().GetTransform());
        auto& action = object.AddComponent<Action>();
        m_actor->AddAction(action);
        return action;
    }
    // A new running instance of the action, fixed up against the context.
    AbstractActionInstance& Run(const AbstractAction& action)
    {
        // The vector holds unique_ptrs, so references returned by earlier calls stay valid when it
        // grows. Several instances of one action can therefore be alive in the same test.
        m_instances.push_back(action.InstantiateAction());
        AbstractActionInstance& made = *m_instances.back();
        (void)m_context->AddActionInstance(action, made);
        // Fixup comes after the instance is in the context. An action that waits for another one
        // has to be run after it, so that the context already knows the target by then.
        made.Fixup(*m_context);
        return made;
    }
    // The frame is an absolute position, not a step length, so a test may jump from 0 to 90 or
    // land on a fraction such as 90.5.
    ActionState At(AbstractActionInstance& instance, float frame) { return Step(instance, *m_dest, frame); }

    // A template built from one of the app's documents with its component attached.
    template <class Component>
    std::shared_ptr<const Engine::ObjectTemplate> FromDocument(const char* key,
                                                               Component* (*attach)(Engine::GameObject&))
    {
        // The document is loaded once, here, and a failed load is reported with its error text.
        // The factory below captures the layout by value and so keeps it alive for as long as the
        // template exists.
        std::string error;
        auto layout = Engine::LayoutContent::Load(*Runtime, key, &error);
        EXPECT_NE(layout, nullptr) << error;
        return std::make_shared<Engine::ObjectTemplate>(key,
                                                        [layout, attach](Engine::Runtime& r) -> Engine::GameObject&
                                                        {
                                                            // Every instantiation builds a new tree from the
                                                            // shared layout and attaches the component to its
                                                            // root, so two objects from one template share no
                                                            // component.
                                                            Engine::GameObject& made = layout->Instantiate(r);
                                                            (void)attach(made);
                                                            return made;
                                                        });
    }
    std::shared_ptr<const Engine::ObjectTemplate> PanelTemplate()
    {
        return FromDocument("ui/cinematics/DecideOption.layout", &UI::BranchingChoicesUI::Attach);
    }
    std::shared_ptr<const Engine::ObjectTemplate> TapTemplate()
    {
        return FromDocument("ui/cinematics/TapToContinue.layout", &UI::TapToContinueUI::Attach);
    }
    // A scene box: an object with a line and a name rider, at the action's placement.
    static std::shared_ptr<const Engine::ObjectTemplate> SceneBoxTemplate()
    {
        return std::make_shared<Engine::ObjectTemplate>(
            "box3D",
            [](Engine::Runtime& r) -> Engine::GameObject&
            {
                auto& box = r.CreateObject("box3D");
                // Both children get the same pair of components, a Text and a rider that refers to
                // it weakly. The controller is attached only once both hang under the box.
                for (const char* name : {"Text", "Name"})
                {
                    auto& part = r.CreateObject(name);
                    part.GetTransform().SetParent(&box.GetTransform());
                    auto& text = part.AddComponent<Engine::Text>();
                    part.AddComponent<Ruvadi::UI::Framework::Text::CineTextRider>().Text = Engine::MakeWeakRef(&text);
                }
                (void)UI::Dialog3DController::Attach(box);
                return box;
            });
    }
    static std::shared_ptr<const Engine::ObjectTemplate> ScreenBoxTemplate()
    {
        return std::make_shared<Engine::ObjectTemplate>("box2D",
                                                        [](Engine::Runtime& r) -> Engine::GameObject&
                                                        {
                                                            // The flat counterpart has a single "Text" child and
                                                            // no name part. Box and child both carry a
                                                            // RectTransform, which the scene box does without.
                                                            auto& box = r.CreateObject("box2D");
                                                            box.AddComponent<Engine::RectTransform>();
                                                            auto& text = r.CreateObject("Text");
                                                            text.GetTransform().SetParent(&box.GetTransform());
                                                            text.AddComponent<Engine::RectTransform>();
                                                            text.AddComponent<Engine::Text>();
                                                            (void)UI::Dialog2DController::Attach(box);
                                                            return box;
                                                        });
    }
    static void Pick(int choice, bool completed = false)
    {
        // Sends the event itself, without a button. The index goes out unchecked, which lets a
        // test send one that the panel doesn't have.
        Core::StaticCh<EvtChoicesPressed>::Send({.ChoiceIdx = choice, .CineCompleted = completed});
    }
    // Addressed to no prompt in particular: whatever is listening on the channel at that moment
    // receives it.
    static void Tap() { Core::StaticCh<EvtTapToContinuePressed>::Send({}); }

    HeardRoad Road;
    // The speakers' names: no table holds them and no character info names them.
    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore m_textsSlot =
        Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(
            std::make_shared<Ruvadi::UI::Framework::Text::TextManager>());
    // An empty store, held for the fixture's lifetime: a lookup by id finds nothing until a test
    // puts its own store in the slot.
    Core::Singleton<State::IGmtManager>::Restore m_templatesSlot =
        Core::Singleton<State::IGmtManager>::Temp(std::make_shared<State::Rules::GmtStore>());
    // Members are destroyed in reverse order, so the builder goes before the two singleton slots
    // above, and the context and the actor instance go before the builder.
    std::unique_ptr<Testing::CutsceneBuilder> m_cine;
    // Borrowed, like m_root below: the builder hands out the actor, and the runtime creates the
    // root.
    Testing::PlainActor* m_actor = nullptr;
    Engine::GameObject* m_root = nullptr;
    std::unique_ptr<TestPlaybackContext> m_context;
    std::unique_ptr<PlainActorInstance> m_dest;
    std::vector<std::unique_ptr<AbstractActionInstance>> m_instances;
};

// The limit is strict. With a duration of 90, frame 90.0 gives 90 > 90, which is false, and the
// decision stays open; 90.5 ends it.
TEST_P(DialogueActions, TheAutomaticBranchFiresOnlyOnceMoreThanTheDurationHasPassed)
{
    auto& decision = Add<BranchingDialogAction>("Decide");
    // With a template set directly the panel is there on the first step. Without one it is loaded
    // by address and arrives some frames later.
    decision._branchingChoicesUIPrefab = PanelTemplate();
    decision._choices = {{"a", 2}, {"b", 3}};
    decision._hasAutoSequence = true;
    // Segment 4 is the target of neither choice, so finding it in NextSegments proves that the
    // automatic branch was taken.
    decision._autoSequence = 4;
    decision._duration = 90;
    auto& run = Run(decision);
    EXPECT_EQ(At(run, 0.0f), ActionState::Running);
    EXPECT_TRUE(decision.Panel()->IsVisible());
    EXPECT_EQ(At(run, 90.0f), ActionState::Running);
    EXPECT_EQ(At(run, 90.5f), ActionState::Done);
    EXPECT_EQ(m_context->NextSegments, std::vector<int>{4});
    EXPECT_FALSE(decision.Panel()->IsVisible()) << "hidden, not destroyed, when the decision ends";
    EXPECT_TRUE(Road.Picks.empty()) << "an automatic branch is no pick";
}

// A target segment of 0 means that the choice leads nowhere. Picking "stay" is remembered as entry
// 0 but ends nothing, and the panel goes on accepting picks.
TEST_P(DialogueActions, APickThatLeadsNowhereKeepsTheDecisionOpenAndALaterPickBranches)
{
    auto& decision = Add<BranchingDialogAction>("Decide");
    decision._branchingChoicesUIPrefab = PanelTemplate();
    decision._decisionRefId = "gate";
    decision._choices = {{"stay", 0}, {"go", 3}};
    auto& run = Run(decision);
    EXPECT_EQ(At(run, 0.0f), ActionState::Running);
    Pick(0);
    EXPECT_EQ(At(run, 1.0f), ActionState::Running);
    // The panel has entries 0 and 1 only. Index 7 has to leave the remembered entry alone, so
    // ChosenEntry still gives the 0 of the pick before it.
    Pick(7);
    EXPECT_EQ(decision.ChosenEntry(), 0) << "a pick of no choice of the panel is ignored";
    // This pick goes through the option's real button, which ends in the same handling as the
    // event sent by Pick. The branch itself is taken on the next step.
    decision.Panel()->OptionFor(1)->_button.Get()->Press();
    EXPECT_EQ(At(run, 2.0f), ActionState::Done);
    EXPECT_EQ(m_context->NextSegments, std::vector<int>{3});
    // One entry after three picks: neither the choice that leads nowhere nor the index outside the
    // panel is reported as a pick.
    EXPECT_EQ(Road.Picks, std::vector<std::string>{"cine_Talk:gate.go->3"});
    EXPECT_EQ(Road.Panels, std::vector<std::string>{"cine_Talk"});
}

// No template is set on the decision, so its first step asks for the panel by address. The first
// half leaves that address empty, the second half fills it.
TEST_P(DialogueActions, APanelLoadedByAddressIsKeptForLaterRunsAndAFailedLoadLeavesTheAutoBranch)
{
    auto& decision = Add<BranchingDialogAction>("Decide");
    decision._choices = {{"a", 2}};
    decision._hasAutoSequence = true;
    decision._autoSequence = 5;
    decision._duration = 3;
    auto& missing = Run(decision);
    EXPECT_EQ(At(missing, 0.0f), ActionState::Running);
    Frame();
    EXPECT_EQ(decision.Panel(), nullptr) << "nothing at the address";
    // The decision still counts its frames without a panel: 4 > 3 ends it and takes the automatic
    // branch to 5, so a failed load can't hold up the playback.
    EXPECT_EQ(At(missing, 4.0f), ActionState::Done);
    EXPECT_EQ(m_context->NextSegments, std::vector<int>{5});

    // Registered only after the first run has failed. The second instance belongs to the same
    // action, so this also shows that a failed load is tried again.
    Runtime->Content().Register(BranchingDialogAction::BRANCHING_CHOICES_UI_ADDRESSABLE_NAME,
                                std::const_pointer_cast<Engine::ObjectTemplate>(PanelTemplate()));
    auto& loaded = Run(decision);
    EXPECT_EQ(At(loaded, 0.0f), ActionState::Running);
    // The load completes during a frame, so the panel isn't expected right after the step. The
    // wait is bounded: if no panel comes within three frames, the assertion below fails instead of
    // the test hanging.
    for (int i = 0; i < 3 && decision.Panel() == nullptr; ++i)
        Frame();
    ASSERT_NE(decision.Panel(), nullptr);
    EXPECT_TRUE(decision.Panel()->IsVisible());
    // Two runs but one showing: the run whose panel never loaded announced no choices.
    EXPECT_EQ(Road.Panels.size(), 1u);
}

// In a simulation only the frames count. With a duration of 10, frames 0 to 10 all run, since 10 >
// 10 is false, and frame 11 ends the decision.
TEST_P(DialogueActions, ASimulationRunsTheDurationInclusiveAndBranchesNowhere)
{
    m_context->Simulation = true;
    auto& decision = Add<BranchingDialogAction>("Decide");
    decision._branchingChoicesUIPrefab = PanelTemplate();
    decision._choices = {{"a", 2}};
    decision._hasAutoSequence = true;
    decision._autoSequence = 2;
    decision._duration = 10;
    auto& run = Run(decision);
    for (int frame = 0; frame <= 10; ++frame)
        EXPECT_EQ(At(run, static_cast<float>(frame)), ActionState::Running) << frame;
    // Index 0 is a valid choice leading to segment 2, and the automatic branch leads there too.
    // NextSegments still stays empty, so neither of them acts in a simulation.
    Pick(0);
    EXPECT_EQ(At(run, 11.0f), ActionState::Done);
    EXPECT_TRUE(m_context->NextSegments.empty());
}

// A decision bound to a branching-dialogue template through the setup action.
class TemplatedDecision : public DialogueActions
{
protected:
    void SetUp() override
    {
        // The base creates the actor and the context that Add depends on. The template data below
        // is then assigned to the decision directly, in the form the setup action would leave it.
        DialogueActions::SetUp();
        Decision = &Add<BranchingDialogAction>("Decide");
        Decision->_branchingChoicesUIPrefab = PanelTemplate();
        Decision->_decisionRefId = "d1";
        // Each choice stands for one case: "reward" is described inside the decision's template,
        // "crucial" in an option template of its own, and "plain" in neither.
        Decision->_choices = {{"reward", 2}, {"crucial", 3}, {"plain", 2}};
        auto source = std::make_shared<Protos::Gmt::CineBranchingDialogueProto>();
        auto& decision = source->Decisions.emplace_back();
        // Has to equal _decisionRefId above, as this is how the decision finds its own entry in
        // the template.
        decision.ReferenceId = "d1";
        auto& reward = decision.Options.emplace_back();
        reward.ReferenceId = "reward";
        reward.RefRbReward = "rb_none";
        // Called for its effect alone: asking for the mutable message makes the notification
        // present on the option.
        reward.MutableRewardNotif();
        // "missing" is listed here but has a null template in OptionGMTs, so it must not become an
        // option.
        decision.RefCbdoCineOptions = {"crucial", "missing"};
        Protos::Gmt::CineOptionProto crucial;
        crucial.ReferenceId = "crucial";
        crucial.MutableCrucialDecisionNotif().Key = "";
        Decision->SourceGMT = source;
        Decision->OptionGMTs = {{"crucial", std::make_shared<const Protos::Gmt::CineOptionProto>(crucial)},
                                {"missing", nullptr}};
    }
    // Reads through the panel, which doesn't exist until the decision's first step. Call it only
    // after that.
    [[nodiscard]] UI::BranchingChoiceSelectNotificationUI* Banner() const
    {
        return Decision->Panel()->ChoiceSelectNotificationUI.Get();
    }

    // Borrowed from the runtime object that Add created; set again in SetUp for each test.
    BranchingDialogAction* Decision = nullptr;
    // A decision labels its options without a text manager too: by their ids.
    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore m_noTexts =
        Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(
            std::shared_ptr<Ruvadi::UI::Framework::ITextManager>());
};

TEST_P(TemplatedDecision, TheOptionsAreTheDecisionsOwnThenThoseOfItsIdsThatHaveATemplate)
{
    auto& run = Run(*Decision);
    EXPECT_EQ(At(run, 0.0f), ActionState::Running);
    // Three ids are considered and two remain: "reward" from the decision itself and "crucial"
    // from its template, while "missing" is dropped for its null entry.
    EXPECT_EQ(Decision->OptionsMap().size(), 2u);
    // The keys join the decision's id and the option's id with a dot, so options of different
    // decisions can't collide.
    EXPECT_EQ(Decision->OptionsMap().count("d1.reward"), 1u);
    EXPECT_EQ(Decision->OptionsMap().count("d1.crucial"), 1u);
    // Without a text manager the labels are the option ids; the third button was not labelled.
    EXPECT_EQ(Road.Labels, (std::vector<std::string>{"reward", "crucial", ""}));
}

// The three picks are sent without a step between them, so the decision stays open throughout
// although each choice has a target. The order matters too: the reward is checked first, because
// the banner is already playing after the crucial pick.
TEST_P(TemplatedDecision, ARewardIsAnnouncedOnlyForACinematicNotCompletedAndACrucialDecisionAlways)
{
    auto& run = Run(*Decision);
    (void)At(run, 0.0f);
    Pick(0, /*completed=*/true);
    EXPECT_FALSE(Banner()->IsPlaying());
    Pick(1, /*completed=*/true);
    EXPECT_TRUE(Banner()->IsPlaying());
    Pick(2);
    EXPECT_EQ(At(run, 1.0f), ActionState::Done) << "a pick without an entry in the options map still branches";
    // The last pick before the step decides: "plain" leads to 2, and the 3 of the crucial pick
    // before it isn't taken.
    EXPECT_EQ(m_context->NextSegments, std::vector<int>{2});
}

// Two playbacks of one action, each with its own instance, playback context and instance context.
// The action keeps its panel between them, while the record of picks belongs to the instance
// context current at the time of the press.
TEST_P(TemplatedDecision, TheSameInstancePlayedTwiceBuildsTheSameOptionsAndShowsThePanelAgain)
{
    auto first = std::make_shared<CutsceneInstanceContext>();
    m_cine->Cutscene.InstanceContext = first;
    auto& once = Run(*Decision);
    (void)At(once, 0.0f);
    // A copy, not a reference, because the second run builds the action's map again.
    const auto options = Decision->OptionsMap();
    UI::BranchingChoicesUI* panel = Decision->Panel();
    panel->OptionFor(1)->_button.Get()->Press();
    EXPECT_EQ(At(once, 1.0f), ActionState::Done);

    auto second = std::make_shared<CutsceneInstanceContext>();
    m_cine->Cutscene.InstanceContext = second;
    // A new context knows no actors, so the speaker's instance has to be registered again before
    // the decision can run in it.
    m_context = std::make_unique<TestPlaybackContext>(false, &m_root->GetTransform());
    ASSERT_TRUE(m_context->AddActorInstance(*m_actor, *m_dest));
    auto& twice = Run(*Decision);
    (void)At(twice, 0.0f);
    EXPECT_EQ(Decision->Panel(), panel) << "the panel is made once";
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(Decision->OptionsMap().size(), options.size());
    panel->OptionFor(0)->_button.Get()->Press();
    // Checked after the second press: had the first playback's record still been written to, it
    // would now hold two entries.
    EXPECT_EQ(first->ChoicesSelected().size(), 1u) << "one record per press, in its own playback";
    ASSERT_EQ(second->ChoicesSelected().size(), 1u);
    EXPECT_EQ(second->ChoicesSelected()[0].OptionId, "reward");
}

// The setup action sits on the same actor as the decisions and reaches them from there. It ends on
// its first step, so what it binds is ready for actions stepped after it.
TEST_P(DialogueActions, TheSetupActionBindsTheTemplateAndItsOptionTemplatesToTheActorsDecisions)
{
    auto& setup = Add<BranchingDialogueSetupAction>("Setup");
    auto& first = Add<BranchingDialogAction>("First");
    auto& second = Add<BranchingDialogAction>("Second");
    setup._gmt.SourceGMTId = "cine_Talk";
    // Each call makes a new instance, so the binding is carried out again against whatever store
    // is in the slot at that time.
    auto run = [&]
    {
        EXPECT_EQ(At(Run(setup), 0.0f), ActionState::Done);
    };

    // Starts from a template that isn't null, so the null found below has to come from the setup
    // action overwriting it. The fixture's store holds no templates at this point.
    first.SourceGMT = std::make_shared<const Protos::Gmt::CineBranchingDialogueProto>();
    run();
    EXPECT_EQ(first.SourceGMT, nullptr) << "no template manager: the decision keeps no template";

    std::vector<Protos::Gmt::RuvadiGMTProto> templates(2);
    // The id is the setup's "cine_Talk" with the prefix CBD_. Option templates use CBDO_ in the
    // same way, so "known" is looked up as CBDO_known.
    templates[0].TemplateId = "CBD_cine_Talk";
    auto& decision = templates[0].MutableCineBranchingDialogue().Decisions.emplace_back();
    decision.ReferenceId = "d1";
    decision.RefCbdoCineOptions = {"known", "unknown"};
    templates[1].TemplateId = "CBDO_known";
    templates[1].MutableCineBranchingDialogueOption().ReferenceId = "known";
    auto store = std::make_shared<State::Rules::GmtStore>();
    store->SetTemplates(std::move(templates));
    // Takes the place of the fixture's empty store for the rest of this test. The slot is a local,
    // so it ends before the fixture's own slot does.
    auto slot = Core::Singleton<State::IGmtManager>::Temp(store);
    run();
    for (const BranchingDialogAction* bound : {&first, &second})
    {
        ASSERT_NE(bound->SourceGMT, nullptr);
        EXPECT_EQ(bound->SourceGMT->Decisions.size(), 1u);
        // An option id without a template still gets its key, with a null value. The at() call for
        // "unknown" below would throw if the key were left out.
        ASSERT_EQ(bound->OptionGMTs.size(), 2u);
        ASSERT_NE(bound->OptionGMTs.at("known"), nullptr);
        EXPECT_EQ(bound->OptionGMTs.at("known")->ReferenceId, "known");
        EXPECT_EQ(bound->OptionGMTs.at("unknown"), nullptr);
    }
}

// A line stays while the frames since its start don't exceed 30. The first starts at 0 and gives
// way at 31, the second runs from 31 to 62, and the third from 62 to 93, where the action ends.
// Each change therefore falls 31 frames after the one before.
TEST_P(DialogueActions, LinesByDurationMoveOnAfterTheirFramesAndTheLastEndsTheAction)
{
    auto& dialog = Add<ShowDialogBoxAction>("Talk");
    dialog._dialogueLines = {"l1", "l2", "l3"};
    dialog._playType = DialogPlayType::Duration;
    dialog._durationPerLines = 30;
    auto& run = Run(dialog);
    auto& box = static_cast<ShowDialogBoxAction::DialogBoxInstance&>(run);
    std::vector<int> lineAt;
    int endedAt = -1;
    // The cap of 200 frames stops the loop if the dialogue never ends; endedAt then stays -1 and
    // the last check fails.
    for (int frame = 0; frame < 200 && endedAt < 0; ++frame)
    {
        if (At(run, static_cast<float>(frame)) == ActionState::Done)
            endedAt = frame;
        // Recorded after every step, the final one included, so an index into lineAt is the frame
        // number.
        lineAt.push_back(box.CurrentLineIdx());
    }
    EXPECT_EQ(lineAt[30], 0);
    EXPECT_EQ(lineAt[31], 1);
    EXPECT_EQ(lineAt[61], 1);
    EXPECT_EQ(lineAt[62], 2);
    EXPECT_EQ(endedAt, 93);
}

// No play type is set, so the default applies, which waits for taps. The delay of 20 holds back
// only the visible hint: the dialogue listens for taps from the first step.
TEST_P(DialogueActions, ATapDuringTheDelayStillAdvancesAndATapOnTheLastLineEndsThatStep)
{
    auto& dialog = Add<ShowDialogBoxAction>("Talk");
    dialog._dialogueLines = {"l1", "l2"};
    dialog._tapToContinueUIPrefab = TapTemplate();
    dialog._tapToContinueDelay = 20;
    auto& run = Run(dialog);
    auto& box = static_cast<ShowDialogBoxAction::DialogBoxInstance&>(run);
    EXPECT_EQ(At(run, 0.0f), ActionState::Running);
    ASSERT_NE(dialog.TapToContinue(), nullptr);
    EXPECT_FALSE(dialog.TapToContinue()->IsVisible()) << "the hint waits for its delay";
    Tap();
    EXPECT_EQ(At(run, 5.0f), ActionState::Running);
    EXPECT_EQ(box.CurrentLineIdx(), 1);
    // The tap brought up the second line at frame 5. By frame 25 the delay of 20 has passed,
    // whether counted from that line or from the start.
    EXPECT_EQ(At(run, 25.0f), ActionState::Running);
    EXPECT_TRUE(dialog.TapToContinue()->IsVisible());
    dialog.TapToContinue()->_inputButton.Get()->Press();
    EXPECT_EQ(At(run, 26.0f), ActionState::Done);
    EXPECT_EQ(dialog.TapToContinue(), nullptr) << "the prompt goes with the dialogue";
}

// With the default play type and no prompt template no tap could be invited, so the line falls
// back to its duration: 6 > 5 ends it.
TEST_P(DialogueActions, ATapDialogueWithoutAPromptRunsByDuration)
{
    auto& dialog = Add<ShowDialogBoxAction>("Talk");
    dialog._dialogueLines = {"l1"};
    dialog._durationPerLines = 5;
    auto& run = Run(dialog);
    EXPECT_EQ(At(run, 0.0f), ActionState::Running);
    EXPECT_EQ(At(run, 6.0f), ActionState::Done);
}

// The play type ignores the line durations. The end of Walk ends the whole dialogue, so the second
// line isn't reached.
TEST_P(DialogueActions, ByTargetActionTheFirstLineStaysUntilThatActionIsDone)
{
    auto& walk = m_cine->Action(*m_actor, "Walk", 0, 0, 10.0f);
    auto& dialog = Add<ShowDialogBoxAction>("Talk");
    dialog._dialogueLines = {"l1", "l2"};
    dialog._playType = DialogPlayType::TargetAction;
    dialog._targetAction._action = &walk;
    // Walk is run first so that the context already holds its instance when the dialogue is fixed
    // up. It's also stepped first in each frame, which lets the dialogue see the end at frame 10
    // within that same frame.
    auto& walking = Run(walk);
    auto& run = Run(dialog);
    auto& box = static_cast<ShowDialogBoxAction::DialogBoxInstance&>(run);
    for (int frame = 0; frame < 10; ++frame)
    {
        (void)At(walking, static_cast<float>(frame));
        EXPECT_EQ(At(run, static_cast<float>(frame)), ActionState::Running);
        EXPECT_EQ(box.CurrentLineIdx(), 0);
    }
    (void)At(walking, 10.0f);
    EXPECT_EQ(At(run, 10.0f), ActionState::Done);
}

// CanSeeDialogBox measures the angle between the eye's forward direction and the direction to the
// box. The box lies straight ahead at 10 units, so the yaw is that angle: 30 degrees is still
// inside, 31 is outside and 180 is behind.
TEST_P(DialogueActions, TheSceneBoxShowsWithinThirtyDegreesOfTheCameraAndTheFlatBoxOtherwise)
{
    auto& camera = m_cine->Actor("Camera");
    Testing::PlainActorInstance cameraInstance(camera);
    ASSERT_TRUE(m_context->AddActorInstance(camera, cameraInstance));
    auto& dialog = Add<ShowDialogBoxAction>("Talk");
    dialog._dialogueLines = {"l1"};
    dialog._playType = DialogPlayType::Duration;
    // Long enough for the single line, and with it the box, to last through the test.
    dialog._durationPerLines = 1000;
    dialog._dialogPrefab3D = SceneBoxTemplate();
    dialog._dialogPrefab2D = ScreenBoxTemplate();
    dialog._worldSpacePos = {0.0f, 0.0f, 10.0f};
    auto& run = Run(dialog);
    EXPECT_EQ(At(run, 0.0f), ActionState::Running);
    ASSERT_NE(dialog.DialogBox3D(), nullptr);
    auto& eye = Runtime->CreateObject("eye");
    struct Case
    {
        float Yaw;
        bool Seen;
    };
    for (const Case& c : {Case{0.0f, true}, Case{30.0f, true}, Case{31.0f, false}, Case{180.0f, false}})
    {
        eye.GetTransform().LocalRotation = Engine::Quaternion::Euler({0.0f, c.Yaw, 0.0f});
        EXPECT_EQ(dialog.CanSeeDialogBox(eye.GetTransform()), c.Seen) << c.Yaw;
    }
    // With the eye exactly at the box the direction has no length and so no angle; the answer has
    // to be a plain false.
    eye.GetTransform().LocalPosition = dialog.DialogBox3D()->GetTransform().Position();
    EXPECT_FALSE(dialog.CanSeeDialogBox(eye.GetTransform())) << "a camera at the box sees no direction to it";
}

// Without a scene box there is nothing for the flat one to stand in for. It is created but stays
// inactive and empty, no line is reported, and the action still runs its duration.
TEST_P(DialogueActions, WithOnlyAFlatTemplateTheFlatBoxIsMadeHiddenAndNeverFilled)
{
    auto& dialog = Add<ShowDialogBoxAction>("Talk");
    dialog._dialogueLines = {"l1"};
    dialog._playType = DialogPlayType::Duration;
    dialog._durationPerLines = 10;
    dialog._dialogPrefab2D = ScreenBoxTemplate();
    auto& run = Run(dialog);
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(At(run, static_cast<float>(frame)), ActionState::Running);
    ASSERT_NE(dialog.DialogBox2D(), nullptr);
    const auto* controller = dialog.DialogBox2D()->GetComponent<UI::Dialog2DController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(dialog.DialogBox2D()->ActiveSelf());
    EXPECT_EQ(controller->DialogText.Get()->GetText(), "");
    EXPECT_TRUE(Road.Lines.empty());
}

TEST_P(DialogueActions, TheRoadHearsEachLineOnceWithItsBoxOnTheScreen)
{
    auto& dialog = Add<ShowDialogBoxAction>("Talk");
    dialog._dialogueLines = {"l1", "l2"};
    dialog._playType = DialogPlayType::Duration;
    dialog._durationPerLines = 3;
    dialog._dialogPrefab3D = SceneBoxTemplate();
    dialog._dialogPrefab2D = ScreenBoxTemplate();
    auto& run = Run(dialog);
    // The stepping happens in the loop's condition. With 3 frames per line the second starts at 4
    // and the action ends at 8, well before the cap of 20; each line is on for several steps but
    // is reported once.
    for (int frame = 0; frame < 20 && At(run, static_cast<float>(frame)) != ActionState::Done; ++frame)
    {
    }
    ASSERT_EQ(Road.Lines.size(), 2u);
    EXPECT_EQ(Road.Lines[0].CutsceneId, "cine_Talk");
    EXPECT_EQ(Road.Lines[0].Text, "Cinematic.l1") << "a line without a text shows its key";
    EXPECT_EQ(Road.Lines[1].Text, "Cinematic.l2");
    EXPECT_FALSE(Road.Lines[0].ScreenSpace) << "no camera actor: the scene's box shows";
}

// An actor whose running instance stands on an object of the test's: the camera the dialogue looks through.
class RootedInstance final : public AbstractActorInstance
{
public:
    // Keeps a reference to the root, so the object has to outlive the instance.
    RootedInstance(const AbstractActor& actor, Engine::GameObject& root) : AbstractActorInstance(actor), m_root(root) {}
    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return &m_root; }

private:
    Engine::GameObject& m_root;
};

// The report carries the position of the box chosen when the line starts, so the camera is turned
// between the two lines and each line is seen through a different box.
TEST_P(DialogueActions, TheRoadHearsWhereOnTheScreenTheBoxThatShowsTheLineIs)
{
    auto& eye = Runtime->CreateObject("Eye");
    eye.AddComponent<Engine::Camera>();
    auto& cameraActor = m_cine->Actor("Camera");
    RootedInstance cameraInstance(cameraActor, eye);
    ASSERT_TRUE(m_context->AddActorInstance(cameraActor, cameraInstance));
    std::string error;
    const auto flat = Engine::LayoutContent::Load(*Runtime, "ui/cinematics/DialogBox2D.layout", &error);
    ASSERT_NE(flat, nullptr) << error;
    auto& dialog = Add<ShowDialogBoxAction>("Talk");
    dialog._dialogueLines = {"l1", "l2"};
    dialog._playType = DialogPlayType::Duration;
    dialog._durationPerLines = 5;
    dialog._dialogPrefab3D = SceneBoxTemplate();
    // The app's own document is used instead of ScreenBoxTemplate because the expected position
    // comes from its layout. The controller goes on the child "Box", while the factory returns the
    // document's root.
    dialog._dialogPrefab2D = std::make_shared<Engine::ObjectTemplate>(
        "flat",
        [flat](Engine::Runtime& r) -> Engine::GameObject&
        {
            Engine::GameObject& made = flat->Instantiate(r);
            (void)UI::Dialog2DController::Attach(made.GetTransform().Find("Box")->Owner());
            return made;
        });
    // The dialogue names the camera by its actor. The view comes from the root object of that
    // actor's running instance, here the eye with its Camera component.
    dialog._camera._actor = &cameraActor;
    dialog._worldSpacePos = {0.0f, 0.0f, 10.0f};
    auto& run = Run(dialog);
    // Frames 0 to 5 all belong to the first line, as 5 > 5 is false. The turn below thus comes
    // just before frame 6, where the second line starts.
    for (int frame = 0; frame < 6; ++frame)
    {
        ASSERT_EQ(At(run, static_cast<float>(frame)), ActionState::Running);
        Frame();
    }
    // The camera turns away for the second line: the flat box at the bottom of the screen shows it.
    eye.GetTransform().LocalRotation = Engine::Quaternion::Euler({0.0f, 180.0f, 0.0f});
    // Stops after frame 11, while the second line is still showing: that line started at 6 and
    // would end only at 12.
    for (int frame = 6; frame < 12 && At(run, static_cast<float>(frame)) == ActionState::Running; ++frame)
        Frame();
    ASSERT_EQ(Road.Lines.size(), 2u);
    EXPECT_FALSE(Road.Lines[0].ScreenSpace);
    // The centre of the phone's screen: 540 and 1170 are half of 1080 and 2340. These numbers hold
    // only for the screen size the suite is instantiated with.
    EXPECT_NEAR(Road.Lines[0].ScreenCentre.x, 540.0f, 0.5f) << "the scene's box straight ahead, mid-screen";
    EXPECT_NEAR(Road.Lines[0].ScreenCentre.y, 1170.0f, 0.5f);
    EXPECT_TRUE(Road.Lines[1].ScreenSpace);
    EXPECT_NEAR(Road.Lines[1].ScreenCentre.x, 540.0f, 0.5f);
    EXPECT_NEAR(Road.Lines[1].ScreenCentre.y, 240.0f + 180.0f, 0.5f) << "the flat box's middle, 240 up, 360 high";
}

// This box ends when its duration is reached, not once it's exceeded as with ShowDialogBoxAction:
// frames 0 to 44 run and 45 ends it.
TEST_P(DialogueActions, AnOnScreenBoxHoldsItsSettingForTheDefaultDurationThenClearsIt)
{
    auto& box = Add<ShowUiDialogBoxAction>("Box");
    box._dialog = "line_1";
    box._endCondition = DialogPlayType::Duration;
    auto& run = Run(box);
    for (int frame = 0; frame < ShowUiDialogBoxAction::DEFAULT_DURATION_FRAMES; ++frame)
    {
        ASSERT_EQ(At(run, static_cast<float>(frame)), ActionState::Running) << frame;
        // The pointer form of any_cast gives null for an empty or different value instead of
        // throwing, so the assertion below can report it.
        const auto* setting = std::any_cast<DialogSetting>(&m_dest->Objects[Attribute::DialogSetting]);
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->Text, "line_1");
        EXPECT_FALSE(setting->HasSpeaker);
    }
    EXPECT_EQ(At(run, 45.0f), ActionState::Done);
    EXPECT_FALSE(m_dest->Objects[Attribute::DialogSetting].has_value());
}

TEST_P(DialogueActions, ClearingTheBoxesEmptiesTheSettingAtOnce)
{
    // A setting is put there first; otherwise the empty value at the end would prove nothing.
    m_dest->Set(Attribute::DialogSetting, std::any(DialogSetting{}));
    auto& clear = Add<ClearAllUiDialogBoxesAction>("Clear");
    auto& run = Run(clear);
    EXPECT_EQ(At(run, 0.0f), ActionState::Done);
    EXPECT_FALSE(m_dest->Objects[Attribute::DialogSetting].has_value());
}

// The prompt belongs to the cutscene, not to the hold: it's made on first need, shown and hidden
// by each hold in turn, and made again if it has been destroyed.
TEST_P(DialogueActions, TheTapHoldShowsTheCutscenesPromptUntilATapInPlayAndWaitsThirtyFramesInASimulation)
{
    m_cine->Cutscene._tapToContinueTemplate = TapTemplate();
    auto& hold = Add<TapToContinueAction>("Hold");
    auto& played = Run(hold);
    EXPECT_EQ(At(played, 0.0f), ActionState::Running);
    Engine::GameObject* prompt = m_cine->Cutscene.TapToContinueUI();
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->GetComponent<UI::TapToContinueUI>(), nullptr);
    EXPECT_TRUE(prompt->ActiveInHierarchy());
    EXPECT_EQ(prompt->GetTransform().Parent(), &m_cine->Object().GetTransform()) << "under the cutscene's object";
    // No number of frames ends the hold in play; only a tap does.
    EXPECT_EQ(At(played, 100.0f), ActionState::Running);
    prompt->GetComponent<UI::TapToContinueUI>()->_inputButton.Get()->Press();
    // Hidden by the press itself, before any further step. The action ends on the step that
    // follows.
    EXPECT_FALSE(prompt->ActiveSelf()) << "the tap hides it";
    EXPECT_EQ(At(played, 101.0f), ActionState::Done);

    auto& again = Run(Add<TapToContinueAction>("Again"));
    EXPECT_EQ(At(again, 0.0f), ActionState::Running);
    EXPECT_EQ(m_cine->Cutscene.TapToContinueUI(), prompt) << "one prompt serves every hold of the cutscene";
    EXPECT_TRUE(prompt->ActiveSelf());
    again.Dispose();
    EXPECT_FALSE(prompt->ActiveSelf()) << "a hold cut short hides it";

    // A cutscene loaded as content is an inactive template: its prompt goes under the playback's root, where it
    // shows, and is made again once that root has gone.
    m_cine->Object().SetActive(false);
    Runtime->Destroy(*prompt);
    Frame();
    auto& loaded = Run(Add<TapToContinueAction>("Loaded"));
    EXPECT_EQ(At(loaded, 0.0f), ActionState::Running);
    Engine::GameObject* shown = m_cine->Cutscene.TapToContinueUI();
    ASSERT_NE(shown, nullptr);
    // A child of the inactive cutscene object could never be active in the hierarchy, so the
    // prompt is placed under the playback's root.
    EXPECT_EQ(shown->GetTransform().Parent(), &m_root->GetTransform());
    EXPECT_TRUE(shown->ActiveInHierarchy());
    Tap();
    EXPECT_EQ(At(loaded, 1.0f), ActionState::Done);

    m_context->Simulation = true;
    auto& simulated = Run(Add<TapToContinueAction>("Preview"));
    // The limit is inclusive here: frames 0 to 29 run and frame 30 ends the hold.
    for (int frame = 0; frame < 30; ++frame)
        EXPECT_EQ(At(simulated, static_cast<float>(frame)), ActionState::Running) << frame;
    EXPECT_EQ(At(simulated, 30.0f), ActionState::Done);
}

// Nothing could be tapped without a prompt: the hold and the on-screen box run their frames instead of holding the
// playback for ever.
TEST_P(DialogueActions, WithoutAPromptTheTapHoldAndTheOnScreenBoxRunTheirFrames)
{
    // The cutscene has no prompt template here, so even in play the hold counts the same 30 frames
    // as in a simulation.
    auto& hold = Run(Add<TapToContinueAction>("Hold"));
    for (int frame = 0; frame < 30; ++frame)
        EXPECT_EQ(At(hold, static_cast<float>(frame)), ActionState::Running) << frame;
    EXPECT_EQ(At(hold, 30.0f), ActionState::Done);

    auto& box = Add<ShowUiDialogBoxAction>("Box");
    box._dialog = "line_1";
    box._duration = 10;
    auto& showing = Run(box);
    EXPECT_EQ(At(showing, 0.0f), ActionState::Running);
    // The end condition is left at its default, which waits for a tap. Without a prompt the
    // instance reports that it isn't waiting and uses its duration of 10, ending as soon as frame
    // 10 is reached.
    EXPECT_FALSE(dynamic_cast<ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance&>(showing).IsWaitingForInput());
    EXPECT_EQ(At(showing, 9.0f), ActionState::Running);
    EXPECT_EQ(At(showing, 10.0f), ActionState::Done);
    EXPECT_EQ(m_cine->Cutscene.TapToContinueUI(), nullptr);
}

// With a prompt template the default end condition really waits: frame 200 is far past the default
// duration of 45 and the box is still running.
TEST_P(DialogueActions, AnOnScreenBoxByTapShowsTheCutscenesPromptAndATapClearsItsSetting)
{
    m_cine->Cutscene._tapToContinueTemplate = TapTemplate();
    auto& box = Add<ShowUiDialogBoxAction>("Box");
    box._dialog = "line_1";
    auto& showing = Run(box);
    EXPECT_EQ(At(showing, 0.0f), ActionState::Running);
    Engine::GameObject* prompt = m_cine->Cutscene.TapToContinueUI();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->ActiveSelf());
    EXPECT_EQ(At(showing, 200.0f), ActionState::Running) << "no duration ends a box that waits for a tap";
    Tap();
    EXPECT_FALSE(prompt->ActiveSelf());
    EXPECT_EQ(At(showing, 201.0f), ActionState::Done);
    // The setting is emptied by the step that ends the action, so the dialogue isn't left on the
    // actor.
    EXPECT_FALSE(m_dest->Objects[Attribute::DialogSetting].has_value());
}

// Dispose has to undo whatever the first step set up. The decision's panel is only hidden, since
// later runs use it again, while the dialogue gives up its box and its prompt.
TEST_P(DialogueActions, APlaybackThatEndsMidwayLeavesNoPanelBoxPromptOrListenerBehind)
{
    auto& decision = Add<BranchingDialogAction>("Decide");
    decision._branchingChoicesUIPrefab = PanelTemplate();
    decision._choices = {{"a", 2}};
    auto& deciding = Run(decision);
    EXPECT_EQ(At(deciding, 0.0f), ActionState::Running);
    deciding.Dispose();
    EXPECT_FALSE(decision.Panel()->IsVisible());
    // Index 0 exists on the panel, so the -1 below, the value before any pick, shows that the
    // event wasn't received.
    Pick(0);
    EXPECT_EQ(decision.ChosenEntry(), -1) << "the disposed decision no longer listens";

    auto& dialog = Add<ShowDialogBoxAction>("Talk");
    dialog._dialogueLines = {"l1"};
    dialog._tapToContinueUIPrefab = TapTemplate();
    dialog._dialogPrefab3D = SceneBoxTemplate();
    auto& talking = Run(dialog);
    EXPECT_EQ(At(talking, 0.0f), ActionState::Running);
    ASSERT_NE(dialog.DialogBox3D(), nullptr);
    talking.Dispose();
    EXPECT_EQ(dialog.DialogBox3D(), nullptr);
    EXPECT_EQ(dialog.TapToContinue(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(OnePhone, DialogueActions, testing::Values(LayoutScreenTest::kPhoneScreens[0]),
                         LayoutScreenTest::SizeName);
// A derived fixture needs its own instantiation: the one above covers only the tests declared for
// DialogueActions.
INSTANTIATE_TEST_SUITE_P(OnePhone, TemplatedDecision, testing::Values(LayoutScreenTest::kPhoneScreens[0]),
                         LayoutScreenTest::SizeName);

// One description of an action and whether it should be read. Name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores; Fields is JSON text,
// parsed in the test.
struct KindCase
{
    const char* Name;
    const char* Kind;
    const char* Fields;
    bool Accepted;
};

class DialogueKinds : public Engine::TestRuntime, public testing::WithParamInterface<KindCase>
{
};

TEST_P(DialogueKinds, ReadTheirFieldsAndRefuseBadOnes)
{
    CutsceneKinds kinds;
    ASSERT_TRUE(AddDialogueActionKinds(kinds, {}));
    // The refusal leaves the first registration in place: the same kinds are used below to make
    // the action.
    EXPECT_FALSE(AddDialogueActionKinds(kinds, {})) << "a second registration is refused";
    auto& object = Runtime->CreateObject("action");
    // The scope is empty, so it offers no actors or actions. A field that names one can't be
    // resolved and makes the whole action fail.
    const auto made =
        kinds.MakeAction(GetParam().Kind, object, nlohmann::json::parse(GetParam().Fields), KindReadScope{});
    // The error is read only when there is one; a mismatch on a refused action then prints the
    // reason for the refusal.
    EXPECT_EQ(static_cast<bool>(made), GetParam().Accepted) << (made ? "" : made.Error().Message);
}

class DialogueDescriptions : public Engine::TestRuntime
{
};

// The two dialogue boxes that end with another action name it in the description.
TEST_F(DialogueDescriptions, TheBoxesNameTheActionWhoseEndEndsThem)
{
    CutsceneKinds kinds;
    ASSERT_TRUE(AddDialogueActionKinds(kinds, {}));
    // The dialogue kinds cover actions only, so the actor's kind has to be added before the
    // description is read.
    ASSERT_TRUE(kinds.AddActorKind("PlainActor", CutsceneKinds::PlainActor<Testing::PlainActor>("PlainActor")));
    // "Hold" is listed after the two boxes that name it, so a target name has to resolve to an
    // action that comes later in the list.
    const auto made = CutsceneDescription::Read(R"({"name": "cine_Wait", "actors": [
        {"kind": "PlainActor", "name": "Speaker", "actions": [
          {"kind": "ShowDialogBoxAction", "name": "Say", "fields": {"lines": ["l1"], "playType": 2,
                                                                  "targetAction": "Hold"}},
          {"kind": "ShowUiDialogBoxAction", "name": "Box", "fields": {"endCondition": 2, "targetAction": "Hold"}},
          {"kind": "TapToContinueAction", "name": "Hold"}]}]})",
                                                kinds, *Runtime);
    ASSERT_TRUE(made) << made.Error().Message;
    Engine::GameObject& cutscene = (*made)->Instantiate(*Runtime);
    const auto& actions = cutscene.GetComponent<Cutscene>()->Actors()[0]->AllActions();
    ASSERT_EQ(actions.size(), 3u);
    // Compares addresses: the box has to point at the very action of the instantiated cutscene,
    // not at an equal one.
    EXPECT_EQ(dynamic_cast<const ShowDialogBoxAction&>(*actions[0])._targetAction.Action(), actions[2]);
    EXPECT_EQ(dynamic_cast<const ShowUiDialogBoxAction&>(*actions[1])._targetAction.Action(), actions[2]);
}

// The refused cases cover an unknown key inside a choice, a number where a choice object belongs,
// a play type past the last value 2, three numbers for a two-number position, a field on a kind
// that takes none, and names of a template, an actor and an action that resolve to nothing. The
// accepted ones show that fields may be left out.
INSTANTIATE_TEST_SUITE_P(
    Fields, DialogueKinds,
    testing::Values(
        KindCase{"Decision", "BranchingDialogAction",
                 R"({"choices": [{"referenceKey": "a", "toSequence": 2}], "decisionRefId": "d", "duration": 90,
                     "hasAutoSequence": true, "autoSequence": 4, "panelPosition": [0, -100]})",
                 true},
        KindCase{"ChoiceWithAnUnknownField", "BranchingDialogAction", R"({"choices": [{"key": "a"}]})", false},
        KindCase{"ChoiceNotAnObject", "BranchingDialogAction", R"({"choices": [3]})", false},
        KindCase{"Dialogue", "ShowDialogBoxAction",
                 R"({"lines": ["l1"], "playType": 1, "durationPerLine": 30, "scale": [0.004, 0.004, 0.004]})", true},
        KindCase{"PlayTypeOutOfRange", "ShowDialogBoxAction", R"({"playType": 3})", false},
        KindCase{"UnknownTemplate", "ShowDialogBoxAction", R"({"box3D": "nowhere"})", false},
        KindCase{"CameraNamesNoActor", "ShowDialogBoxAction", R"({"camera": "Nobody"})", false},
        KindCase{"OnScreenBox", "ShowUiDialogBoxAction", R"({"dialog": "l1", "endCondition": 1, "duration": 45})",
                 true},
        KindCase{"PointOfThreeNumbers", "BranchingDialogAction", R"({"panelPosition": [0, 1, 2]})", false},
        KindCase{"Setup", "BranchingDialogueSetupAction", R"({"gmt": "cine_Talk"})", true},
        KindCase{"TapHoldWithAField", "TapToContinueAction", R"({"frames": 3})", false},
        KindCase{"TargetActionWithNoActionsToName", "ShowUiDialogBoxAction", R"({"targetAction": "Hold"})", false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Cinematics
