// The buttons of the combat interface: where the view finds their elements, the energy fill and ready marker, the
// held ability button's targeting and the release that fires it, the melee and ranged presses, the tutorial locks
// (a press-and-hold step locks every press, a default step all but its target), the focus loss while held, the
// hero's images and description, the ready report to the road, and the subscriptions of a button reused by a later
// fight.

#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/Command.h"
#include "combat/presentation/ui/AttackButtonSubControllers.h"
#include "combat/presentation/ui/CharacterAbilitySubController.h"
#include "combat/presentation/ui/InCombatButtonSubController.h"
#include "combat/presentation/ui/tests/HudTestKit.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "progression/api/TutorialEvents.h"
#include "ui/framework/api/EvtApplicationFocus.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Protos::Gmt::SpecificUIInteraction_InteractionType;
using Protos::Gmt::Combat::CCOTaskType;
using Testing::kHudController;

// What the buttons send, as text: "trigger 1 CCO_TASK_ABILITY_01", "target on 1 3", "tap", "secondary".
class SentEvents
{
public:
    // The handlers capture this and append in the order the events arrive, so the log's order
    // across the four channels is the order of sending. The first subscription is assigned and the
    // others are moved into the same list, so one member holds them all.
    SentEvents()
    {
        m_subs = Ruvadi::Core::StaticCh<EvtTriggerCharacterAbility>::Subscribe(
            [this](const EvtTriggerCharacterAbility& e)
            { Lines.push_back("trigger " + std::to_string(e.CharacterIndex) + " " + Type(e.Type)); });
        m_subs.Move(Ruvadi::Core::StaticCh<EvtAbilityTargetingState>::Subscribe(
            [this](const EvtAbilityTargetingState& e)
            {
                // An event with Enabled set, Index 2 and the second ability's task type becomes
                // "target on 2 ab2".
                Lines.push_back(std::string(e.Enabled ? "target on " : "target off ") + std::to_string(e.Index) + " " +
                                Type(e.TaskType));
            }));
        m_subs.Move(Ruvadi::Core::StaticCh<TapTriggeredEvt>::Subscribe([this](const TapTriggeredEvt&)
                                                                       { Lines.emplace_back("tap"); }));
        m_subs.Move(Ruvadi::Core::StaticCh<EvtSecondaryAttack>::Subscribe([this](const EvtSecondaryAttack&)
                                                                          { Lines.emplace_back("secondary"); }));
    }

    // Swapping with an empty vector hands over the log and clears it in one step, so each call
    // sees only what was sent since the last one. A check that reads Lines directly leaves the log
    // as it is.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(Lines);
        return taken;
    }

    std::vector<std::string> Lines;

private:
    // A task type other than the two abilities becomes "?", so an unexpected type fails the text
    // comparison instead of passing unnoticed.
    static std::string Type(CCOTaskType type)
    {
        return type == CCOTaskType::CCO_TASK_ABILITY_01   ? "ab1"
               : type == CCOTaskType::CCO_TASK_ABILITY_02 ? "ab2"
                                                          : "?";
    }
    // Declared after Lines and therefore destroyed first, while the vector the handlers append to
    // still exists.
    Ruvadi::Core::ChList m_subs;
};

// Builds the message that starts a tutorial step with a specific interaction. Its id is fixed, and
// the test that resolves a step has to send the same "TUT_Combat".
Progression::EvtTutorialReady Step(std::string targetId, SpecificUIInteraction_InteractionType type)
{
    Progression::EvtTutorialReady step;
    Protos::Gmt::SpecificUIInteraction interaction;
    interaction.Id = std::move(targetId);
    interaction.InteractionType = type;
    step.Proto.SetSpecificUiInteraction(std::move(interaction));
    step.Id = "TUT_Combat";
    return step;
}

// A default step leaves its target usable and locks the other buttons, while a press-and-hold step
// locks the target as well.
constexpr auto kDefault = SpecificUIInteraction_InteractionType::DEFAULT_INTERACTION;
constexpr auto kPressAndHold = SpecificUIInteraction_InteractionType::PRESS_AND_HOLD;

// The fight, the runner, the element registry and the road's log come from HudFixture. This class
// adds the builders for ability buttons and the log of sent events.
class CombatHudButtonsTest : public Testing::HudFixture
{
protected:
    // The defaults give a button with index 1, no energy and no hero, which is why most expected
    // lines read "target on 1 ab1". An empty hero matters: such a button never reports itself
    // ready.
    std::unique_ptr<CharacterAbilitySubController> Ability(const std::string& id = "ab01_button_0",
                                                           CCOTaskType type = CCOTaskType::CCO_TASK_ABILITY_01,
                                                           const std::string& hero = "")
    {
        return std::make_unique<CharacterAbilitySubController>(id, 1, kHudController, hero, 0.0f, type);
    }
    // A hero on the button, as the scene controller puts it there.
    std::unique_ptr<CharacterAbilitySubController> HeroButton(const std::string& id = "ab01_button_0",
                                                              CCOTaskType type = CCOTaskType::CCO_TASK_ABILITY_01)
    {
        auto button = Ability(id, type);
        // Both abilities are handed over whatever the button's type, because the button picks the
        // one that matches its type. The energy of 0 keeps it uncharged until a test calls
        // UpdateEnergy.
        button->SetNewCharacter("Hero_Vex", "CCOA_Vex_Strike", "CCOA_Vex_Guard", 0.0f);
        return button;
    }
    // The portrait button as its view control reports a tap: finger down, finger up, then the click.
    static void Tap(InCombatButtonSubController& button)
    {
        const std::string id = button.AbilityButton().Id();
        // The order matters: an ability button ignores a click that arrives while it is held, so
        // the finger must be up before the click.
        button.AbilityButton().OnInteraction(id, F::InteractionType::FingerDown);
        button.AbilityButton().OnInteraction(id, F::InteractionType::FingerUp);
        button.AbilityButton().OnInteraction(id, F::InteractionType::Click);
    }

    // Built with the fixture, so it is already listening before a test body creates its first
    // button.
    SentEvents Sent;
};

// Each lookup goes by the registered path and compares addresses, so it proves both the name the
// view uses and that the accessor returns that same element. Renaming an element on one side only
// breaks the match.
TEST_F(CombatHudButtonsTest, TheViewFindsEveryElementOfTheButtonsUnderTheController)
{
    auto ability = Ability();
    MeleeButtonSubController melee("melee_button", kHudController);
    RangedButtonSubcontroller ranged("ranged_button", kHudController);

    EXPECT_EQ(Find<F::RectElement>("ab01_button_0.rect_swap_parent"), &ability->RectParent());
    EXPECT_EQ(Find<F::RectElement>("ab01_button_0.rect_ability_fill_parent"), &ability->AbilityBarParent());
    EXPECT_EQ(Find<F::RectElement>("ab01_button_0.rect_ability_parent"), &ability->AbilityIconParent());
    EXPECT_EQ(Find<F::ImageElement>("ab01_button_0.img_portrait_bg_fill"), &ability->PortraitBgFill());
    EXPECT_EQ(Find<F::ImageElement>("ab01_button_0.img_ability_fill"), &ability->AbilityBarFill());
    EXPECT_EQ(Find<F::ButtonElement>("ab01_button_0.btn_ability1_portrait"), &ability->AbilityButton());
    EXPECT_EQ(Find<F::ImageElement>("ab01_button_0.img_char_portrait"), &ability->Portrait());
    EXPECT_EQ(Find<F::ImageElement>("ab01_button_0.img_ability1_portrait"), &ability->AbilityPortrait());
    EXPECT_EQ(Find<F::RectElement>("ab01_button_0.boosted_rect"), &ability->BoostedRect());
    EXPECT_EQ(Find<F::RectElement>("ab01_button_0.desc_rect"), &ability->DescriptionRect());
    EXPECT_EQ(Find<F::TextElement>("ab01_button_0.desc_name"), &ability->DescriptionName());
    EXPECT_EQ(Find<F::TextElement>("ab01_button_0.desc_details"), &ability->DescriptionDetails());
    EXPECT_EQ(Find<F::AnimatorElement>("ab01_button_0.desc_animator"), &ability->DescriptionAnimator());
    EXPECT_EQ(Find<F::AnimatorElement>("melee_button.button_animator"), &melee.ButtonAnimator());
    // The press element has the same name on attack buttons as on ability buttons, so only the
    // button's own id in front of it tells them apart.
    EXPECT_EQ(Find<F::ButtonElement>("melee_button.btn_ability1_portrait"), &melee.AbilityButton());
    EXPECT_EQ(Find<F::AnimatorElement>("ranged_button.button_animator"), &ranged.ButtonAnimator());
    EXPECT_EQ(Find<F::ImageElement>("ranged_button.img_ability1_portrait"), &ranged.EquipablePortrait());

    EXPECT_FALSE(ability->AbilityIconParent().Visible()) << "the ready marker starts hidden";
    EXPECT_FALSE(ability->DescriptionRect().Visible()) << "the description starts hidden";
}

// The bar fills up to but not including 1. From 1 on it drops back to empty and the marker takes
// over, so 0.99 gives a fill of 0.99 without a marker, and 1.0 gives a fill of 0 with one.
TEST_F(CombatHudButtonsTest, FillsEmptyAndTheReadyMarkerShowsFromAnEnergyOfOne)
{
    struct Case
    {
        float Energy;
        float Fill;
        bool Ready;
    };
    // The 1.7 row shows that an energy above 1 counts as charged and is not drawn as a full bar.
    // NaN compares false with every number, so code that only asks whether the energy is below 1
    // would take it for charged; its row demands an empty, unready button.
    const Case cases[] = {
        {0.0f, 0.0f, false},
        {0.5f, 0.5f, false},
        {0.99f, 0.99f, false},
        {1.0f, 0.0f, true},
        {1.7f, 0.0f, true},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, false}, // a broken energy never reads as charged
    };
    // One button goes through all the rows in order, so the step from 1.7 to NaN also checks that
    // a marker already showing is taken down again.
    auto button = HeroButton();
    for (const auto& c : cases)
    {
        SCOPED_TRACE("energy " + std::to_string(c.Energy));
        button->UpdateEnergy(c.Energy);
        EXPECT_FLOAT_EQ(button->PortraitBgFill().Data()._fillValue, c.Fill);
        EXPECT_FLOAT_EQ(button->AbilityBarFill().Data()._fillValue, c.Fill);
        EXPECT_EQ(button->AbilityIconParent().Visible(), c.Ready);
        // A fresh button gets the row's energy through its constructor. Even at 1.0 it shows no
        // marker, because only a later UpdateEnergy raises it.
        CharacterAbilitySubController built("ab02_button_1", 2, kHudController, "Hero_Vex", c.Energy,
                                            CCOTaskType::CCO_TASK_ABILITY_02);
        EXPECT_FLOAT_EQ(built.AbilityBarFill().Data()._fillValue, c.Fill) << "the construction's fill";
        EXPECT_FALSE(built.AbilityIconParent().Visible()) << "the construction shows no marker";
    }
}

TEST_F(CombatHudButtonsTest, AHeldAbilityButtonTargetsAndItsReleaseFiresTheAbility)
{
    auto button = HeroButton("ab02_button_1", CCOTaskType::CCO_TASK_ABILITY_02);
    // Replaces the 1 given at construction, so the 2 in the expected lines proves that the events
    // carry the current Index.
    button->Index = 2;
    const std::string id = button->AbilityButton().Id();
    // The animator's data holds the hash of the parameter name, not the name, so the comparison
    // needs the hash as well.
    const int show = Engine::Animator::StringToHash("Show");

    button->AbilityButton().OnInteraction(id, F::InteractionType::FingerDown);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(button->DescriptionRect().Visible());
    EXPECT_EQ(button->DescriptionAnimator().GetData()._animatorParamHash, show);
    EXPECT_EQ(button->DescriptionAnimator().GetData()._paramBoolValue, true);
    // This click comes before the finger is up, out of the normal order. It must add nothing to
    // the log, which then holds only the targeting begun by the finger down.
    button->AbilityButton().OnInteraction(id, F::InteractionType::Click);
    EXPECT_EQ(Sent.Take(), (std::vector<std::string>{"target on 2 ab2"})) << "a click while held fires nothing";

    button->AbilityButton().OnInteraction(id, F::InteractionType::FingerUp);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->DescriptionRect().Visible());
    EXPECT_EQ(button->DescriptionAnimator().GetData()._paramBoolValue, false);
    // With the finger up, the click is accepted. The log must show the targeting ended before the
    // ability is triggered.
    button->AbilityButton().OnInteraction(id, F::InteractionType::Click);
    EXPECT_EQ(Sent.Take(), (std::vector<std::string>{"target off 2 ab2", "trigger 2 ab2"}));
    // The road hears of one press although two clicks were made.
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"pressed ab02_button_1"}));
}

// Outside the player's turn even the finger down is ignored, so no targeting starts and no
// description appears. A tutorial lock is weaker, since it lets the targeting through.
TEST_F(CombatHudButtonsTest, OutsideThePlayersTurnNoButtonActs)
{
    auto ability = HeroButton();
    MeleeButtonSubController melee("melee_button", kHudController);
    RangedButtonSubcontroller ranged("ranged_button", kHudController);
    EndPlayerTurn();
    Tap(*ability);
    Tap(melee);
    Tap(ranged);
    EXPECT_TRUE(Sent.Lines.empty());
    EXPECT_FALSE(ability->IsPressed());
    EXPECT_FALSE(ability->DescriptionRect().Visible());
    EXPECT_TRUE(Road.Lines.empty());

    // The buttons were built while a fight existed, so a press has to cope with the fight having
    // gone since.
    m_fight = nullptr; // no fight at all
    Tap(*ability);
    Tap(melee);
    EXPECT_TRUE(Sent.Lines.empty());
}

// These buttons need no hero, only the player's turn. Each tap delivers three interactions but
// leaves one line: TapTriggeredEvt for melee and EvtSecondaryAttack for ranged.
TEST_F(CombatHudButtonsTest, TheMeleeAndRangedButtonsSendTheirAttacksOnThePlayersTurn)
{
    MeleeButtonSubController melee("melee_button", kHudController);
    RangedButtonSubcontroller ranged("ranged_button", kHudController);
    Tap(melee);
    Tap(ranged);
    EXPECT_EQ(Sent.Take(), (std::vector<std::string>{"tap", "secondary"})) << "their finger events send nothing";
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"pressed melee_button", "pressed ranged_button"}));
}

TEST_F(CombatHudButtonsTest, TheAttackButtonsShowNoFillTheirBonusAndFollowTheBasicButtonUpdate)
{
    MeleeButtonSubController melee("melee_button", kHudController);
    const int bonus = Engine::Animator::StringToHash("HasBonus");
    // Construction already writes HasBonus as false, so the animator has a definite state before
    // the first SetHighlight.
    EXPECT_EQ(melee.ButtonAnimator().GetData()._animatorParamHash, bonus);
    EXPECT_EQ(melee.ButtonAnimator().GetData()._paramBoolValue, false) << "no bonus when built";
    melee.SetHighlight(true);
    EXPECT_EQ(melee.ButtonAnimator().GetData()._paramBoolValue, true);

    // 1.0 is the value at which an ability button raises its marker, so it is the one that would
    // show a difference here.
    melee.UpdateFill(1.0f);
    EXPECT_FALSE(melee.AbilityIconParent().Visible()) << "an attack button shows no energy";

    // The event names no button; the melee button takes its Enabled flag straight over as its
    // interactable state, in both directions.
    Ruvadi::Core::StaticCh<EvtUpdateBasicAttackButtons>::Send(EvtUpdateBasicAttackButtons{.Enabled = false});
    EXPECT_FALSE(melee.AbilityButton().Data()._isInteractable);
    Ruvadi::Core::StaticCh<EvtUpdateBasicAttackButtons>::Send(EvtUpdateBasicAttackButtons{.Enabled = true});
    EXPECT_TRUE(melee.AbilityButton().Data()._isInteractable);
}

// The combo breaks only when three things hold together: combos are disabled, the step targets
// this button, and it is a default step. Each of the other three rows fails exactly one of these
// and keeps the count.
TEST_F(CombatHudButtonsTest, ADefaultStepOnAnAttackButtonBreaksTheComboOfAFightWithoutCombos)
{
    struct Case
    {
        const char* Name;
        bool CombosDisabled;
        const char* Target;
        SpecificUIInteraction_InteractionType Type;
        // 2 means the combo built before the step survived, 0 that the step broke it.
        int ComboAfter;
    };
    // The second row names the button with its controller in front, and the button must still
    // recognise itself in that longer path.
    const Case cases[] = {
        {"combos on", false, "melee_button", kDefault, 2},
        {"combos off, the melee button", true, "CombatVisuals_Controller.melee_button", kDefault, 0},
        {"combos off, another control", true, "btn_pause_press", kDefault, 2},
        {"combos off, press and hold", true, "melee_button", kPressAndHold, 2},
    };
    MeleeButtonSubController melee("melee_button", kHudController);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The previous row may have left combos disabled, so they are allowed again before the
        // count of 2 is built. Each row then starts from the same state.
        m_runner->SetDisableCombo(false);
        // The combo is built through the runner and not by tapping, so a lock left on the button
        // by an earlier row's step does not get in the way.
        m_runner->TriggerInput(Command("Tap", CCOTaskType::CCO_TASK_ATTACK, true, 1), 2);
        ASSERT_EQ(m_runner->ComboCount(), 2);
        // Disabling combos does not itself clear the count, as the last two rows show by keeping
        // 2. A drop to 0 therefore comes from the step.
        m_runner->SetDisableCombo(c.CombosDisabled);
        Ruvadi::Core::StaticCh<Progression::EvtTutorialReady>::Send(Step(c.Target, c.Type));
        EXPECT_EQ(m_runner->ComboCount(), c.ComboAfter);
    }
}

TEST_F(CombatHudButtonsTest, APressAndHoldStepLocksEveryPressButTheFingerStillShowsTheTargets)
{
    auto ability = HeroButton();
    MeleeButtonSubController melee("melee_button", kHudController);
    RangedButtonSubcontroller ranged("ranged_button", kHudController);
    // The target path reaches down to the press element inside the ability button, yet this kind
    // of step spares nobody.
    Ruvadi::Core::StaticCh<Progression::EvtTutorialReady>::Send(
        Step("CombatVisuals_Controller.ab01_button_0.btn_ability1_portrait", kPressAndHold));
    EXPECT_TRUE(ability->InteractionDisabled()) << "the targeted button is locked too";
    EXPECT_TRUE(melee.InteractionDisabled());

    // The ranged button's lock is checked only through the log, where no "secondary" may appear.
    Tap(*ability);
    Tap(melee);
    Tap(ranged);
    EXPECT_EQ(Sent.Take(), (std::vector<std::string>{"target on 1 ab1", "target off 1 ab1"}))
        << "finger down and up still ask for and end the targeting";
    EXPECT_TRUE(Road.Lines.empty());

    // The id is the one Step puts on its message.
    Ruvadi::Core::StaticCh<Progression::EvtTutorialResolved>::Send(
        Progression::EvtTutorialResolved{.Success = true, .Id = "TUT_Combat"});
    // The same tap that was swallowed a moment ago now sends its attack, so the lock alone had
    // stopped it.
    Tap(melee);
    EXPECT_EQ(Sent.Take(), (std::vector<std::string>{"tap"})) << "the step's resolution unlocks";
}

TEST_F(CombatHudButtonsTest, ADefaultStepLocksTheButtonsItDoesNotTarget)
{
    auto ability = HeroButton();
    MeleeButtonSubController melee("melee_button", kHudController);
    Ruvadi::Core::StaticCh<Progression::EvtTutorialReady>::Send(Step("melee_button", kDefault));
    EXPECT_FALSE(melee.InteractionDisabled());
    EXPECT_TRUE(ability->InteractionDisabled());
    // The locked ability button still begins and ends its targeting but sends no trigger, while
    // the targeted melee button attacks as usual.
    Tap(*ability);
    Tap(melee);
    EXPECT_EQ(Sent.Take(), (std::vector<std::string>{"target on 1 ab1", "target off 1 ab1", "tap"}));

    // The default interaction on the ability button unlocks that button alone.
    Ruvadi::Core::StaticCh<Progression::EvtDefaultInteractionTutorialResolve>::Send(
        Progression::EvtDefaultInteractionTutorialResolve{.Element_Id = "CombatVisuals_Controller.ab01_button_0"});
    EXPECT_FALSE(ability->InteractionDisabled());

    // A step without a specific interaction leaves the locks as they are.
    Ruvadi::Core::StaticCh<Progression::EvtTutorialReady>::Send(Step("melee_button", kPressAndHold));
    // The press-and-hold step just sent has locked the melee button, which was free before.
    // Without that, an unlocked button could not show whether this message had wrongly cleared a
    // lock.
    Progression::EvtTutorialReady dialogue;
    dialogue.Proto.SetAnyUiInteraction(true);
    Ruvadi::Core::StaticCh<Progression::EvtTutorialReady>::Send(dialogue);
    EXPECT_TRUE(melee.InteractionDisabled());
}

TEST_F(CombatHudButtonsTest, LosingTheFocusWhileHeldEndsTheTargetingAndHidesTheDescription)
{
    auto button = HeroButton();
    // Without a hold there is no targeting to end, so no stray "target off" may be sent.
    Ruvadi::Core::StaticCh<F::EvtApplicationFocus>::Send(F::EvtApplicationFocus{.HasFocus = false});
    EXPECT_TRUE(Sent.Take().empty()) << "nothing is held";

    // Called on the button directly, past its press element, with the same effect as a finger down
    // from the view.
    button->OnFingerDown();
    Ruvadi::Core::StaticCh<F::EvtApplicationFocus>::Send(F::EvtApplicationFocus{.HasFocus = true});
    EXPECT_TRUE(button->IsPressed()) << "gaining the focus changes nothing";
    // Losing the focus ends the hold as lifting the finger would, but the log gets no trigger
    // line: an interrupted hold must not fire the ability.
    Ruvadi::Core::StaticCh<F::EvtApplicationFocus>::Send(F::EvtApplicationFocus{.HasFocus = false});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->DescriptionRect().Visible());
    EXPECT_EQ(Sent.Take(), (std::vector<std::string>{"target on 1 ab1", "target off 1 ab1"}));
}

TEST_F(CombatHudButtonsTest, AHerosImagesAndDescriptionFollowTheButtonsAbility)
{
    // A hero passed to the constructor gets a portrait and an ability icon both derived from the
    // hero's name. SetNewCharacter works differently and puts the ability's icon on both images.
    auto named = Ability("ab02_button_0", CCOTaskType::CCO_TASK_ABILITY_02, "Hero_Vex");
    EXPECT_EQ(named->Portrait().Data()._imagePath, "UI_Portrait_Hero_Vex");
    EXPECT_EQ(named->AbilityPortrait().Data()._imagePath, "UI_Icon_Hero_Vex_Ability2");

    struct Case
    {
        CCOTaskType Type;
        std::string Ability01;
        std::string Ability02;
        std::string Image;
        std::string NameKey;
    };
    // The button's type selects which of the two ability ids is used. With an empty id the icon
    // falls back to the hero's name, followed by PlayerAbility_01 for the first type and
    // AllyAbility_01 for the second. The text key has no such fallback, so the empty id leaves two
    // dots in a row.
    const Case cases[] = {
        {CCOTaskType::CCO_TASK_ABILITY_01, "CCOA_Vex_Strike", "CCOA_Vex_Guard", "UI_Icon_CCOA_Vex_Strike",
         "CombatAbilities.CCOA_Vex_Strike.Name"},
        {CCOTaskType::CCO_TASK_ABILITY_02, "CCOA_Vex_Strike", "CCOA_Vex_Guard", "UI_Icon_CCOA_Vex_Guard",
         "CombatAbilities.CCOA_Vex_Guard.Name"},
        {CCOTaskType::CCO_TASK_ABILITY_01, "", "", "UI_Icon_Hero_Vex_PlayerAbility_01", "CombatAbilities..Name"},
        {CCOTaskType::CCO_TASK_ABILITY_02, "", "", "UI_Icon_Hero_Vex_AllyAbility_01", "CombatAbilities..Name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Image);
        auto button = Ability("ab_button", c.Type);
        // Disabling hides the button's root first, so its visibility afterwards must come from
        // SetNewCharacter.
        button->Disable();
        button->SetNewCharacter("Hero_Vex", c.Ability01, c.Ability02, 0.8f);
        EXPECT_TRUE(button->RectParent().Visible());
        EXPECT_EQ(button->AbilityPortrait().Data()._imagePath, c.Image);
        EXPECT_EQ(button->Portrait().Data()._imagePath, c.Image) << "the portrait shows the ability's icon too";
        EXPECT_EQ(button->DescriptionName().Data()._text, c.NameKey);
        // The 0.8 is kept as the character's energy, while the bar still shows the 0 from
        // construction until UpdateEnergy is called.
        EXPECT_FLOAT_EQ(button->CharacterEnergy(), 0.8f);
        EXPECT_FLOAT_EQ(button->AbilityBarFill().Data()._fillValue, 0.0f) << "the stored energy is not shown yet";
    }

    named->Disable();
    EXPECT_TRUE(named->CharacterName().empty());
    EXPECT_EQ(named->Portrait().Data()._imagePath, "");
    EXPECT_FALSE(named->RectParent().Visible());
    // The highlight switches its own element on even though the button is disabled and its root
    // hidden.
    named->SetHighlight(true);
    EXPECT_TRUE(named->BoostedRect().Visible());
}

TEST_F(CombatHudButtonsTest, TheRoadHearsOfAnAbilityOnceItsFillReachesOne)
{
    auto button = HeroButton();
    auto empty = Ability("ab01_button_1");
    // Traced through: 0.4 reports nothing, the first 1.0 reports, the second 1.0 and 1.2 stay
    // silent because the marker is already up, 0.3 takes it down, and the last 1.0 reports again.
    // That makes two lines.
    for (const float energy : {0.4f, 1.0f, 1.0f, 1.2f, 0.3f, 1.0f})
    {
        button->UpdateEnergy(energy);
        empty->UpdateEnergy(energy);
    }
    EXPECT_EQ(Road.Lines,
              (std::vector<std::string>{"ready Hero_Vex 1 ab01_button_0", "ready Hero_Vex 1 ab01_button_0"}))
        << "once per charge, and never for a button without a hero";

    // The next fight: the button was disposed with its marker up, and its new hero starts charged.
    Road.Lines.clear();
    // The last energy was 1.0, so the marker is up. If that state survived into the next fight,
    // the new hero's full energy would look already reported and the road would hear nothing.
    button->Dispose();
    button->SetNewCharacter("Hero_Nyx", "CCOA_Nyx_Bolt", "", 1.0f);
    button->UpdateEnergy(1.0f);
    // Both buttons have index 1, yet this one is expected to report 2: the number in the ready
    // line follows the ability type, not the Index.
    auto second = HeroButton("ab02_button_0", CCOTaskType::CCO_TASK_ABILITY_02);
    second->UpdateEnergy(1.0f);
    EXPECT_EQ(Road.Lines,
              (std::vector<std::string>{"ready Hero_Nyx 1 ab01_button_0", "ready Hero_Vex 2 ab02_button_0"}));
}

TEST_F(CombatHudButtonsTest, AButtonDisposedAtTheUnloadListensAgainWithTheNextFightsHero)
{
    auto button = HeroButton();
    // Disposing ends the subscriptions but leaves the object usable, so it can be pressed and
    // later given a new hero.
    button->Dispose();
    Ruvadi::Core::StaticCh<Progression::EvtTutorialReady>::Send(Step("melee_button", kPressAndHold));
    EXPECT_FALSE(button->InteractionDisabled()) << "a disposed button hears no tutorial";
    // A direct press needs no subscription and still works, which gives the focus loss below
    // something it could wrongly end.
    button->OnFingerDown();
    Ruvadi::Core::StaticCh<F::EvtApplicationFocus>::Send(F::EvtApplicationFocus{.HasFocus = false});
    EXPECT_TRUE(button->IsPressed()) << "nor the focus";
    // The unheard focus loss left the button held, so the hold is ended by hand before the second
    // half begins.
    button->OnFingerUp();
    EXPECT_EQ(button->Portrait().Data()._imagePath, "") << "the unload clears the portrait";

    // The next fight puts its hero on the button (an explicit Subscribe on top keeps the live subscriptions).
    button->SetNewCharacter("Hero_Nyx", "CCOA_Nyx_Bolt", "", 0.0f);
    button->Subscribe();
    Ruvadi::Core::StaticCh<Progression::EvtTutorialReady>::Send(Step("melee_button", kPressAndHold));
    EXPECT_TRUE(button->InteractionDisabled());
    // Drops the targeting lines from the disposed half, so the last check sees only what the
    // renewed button sends.
    Sent.Take();
    // The button is locked by the step above, but a hold still starts, since finger events pass a
    // tutorial lock.
    button->OnFingerDown();
    Ruvadi::Core::StaticCh<F::EvtApplicationFocus>::Send(F::EvtApplicationFocus{.HasFocus = false});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(Sent.Take(), (std::vector<std::string>{"target on 1 ab1", "target off 1 ab1"}));
}

TEST_F(CombatHudButtonsTest, AButtonGoneBeforeItsElementLeavesTheElementsActionsInert)
{
    // Holds the element beyond the button's life, as a view that still owns it could do.
    std::shared_ptr<F::ButtonElement> element;
    {
        auto button = HeroButton();
        // Shared ownership is taken from the registry's list, using the last element listed under
        // that name.
        element = std::dynamic_pointer_cast<F::ButtonElement>(
            Registry.Listed(kHudController, "ab01_button_0.btn_ability1_portrait").back());
        ASSERT_NE(element, nullptr);
    }
    // The element's actions lead back to a button that is now destroyed. They must notice that it
    // is gone and do nothing, or this call would touch freed memory.
    element->OnInteraction(element->Id(), F::InteractionType::FingerDown);
    element->OnInteraction(element->Id(), F::InteractionType::Click);
    EXPECT_TRUE(Sent.Lines.empty());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
