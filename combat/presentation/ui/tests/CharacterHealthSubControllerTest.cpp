// One combatant's floating bars: where the view finds its elements, the fills (empty for a maximum of 0) and
// segment marks, the alternating damage numbers, the status line, the attribute popups, the procs, the ability fill,
// the knock-out of an enemy but not of the player's side, the visibility switch, and the filter by actor id.

#include "combat/presentation/ui/CharacterHealthSubController.h"

#include "combat/core/CoreEvents.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/OnCharacterDeath.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/tests/HudBarsTestKit.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RawImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Gmt = Protos::Gmt::Combat;
using Ruvadi::Core::StaticCh;
using Sequence = UI::Framework::TweenElementData::SequenceState;
using Testing::ContextInt;
using Testing::FinishTween;

// The id of the stage's controller. Full element ids begin with it, so the stage and the bars must
// be given the same string.
constexpr const char* kParent = "CombatVisuals_Controller";
// The bars compare this number with the actor id in an event. The 7 in "enemy_controller.7" is
// only part of the element names.
constexpr std::int32_t kActor = 7;
// An actor without bars in this fixture: events for it must leave Bars as they were.
constexpr std::int32_t kOther = 8;

// The function's static is made on the first call, so all actors of these tests share one log
// group and it is created once.
const Ruvadi::Core::LogGroup& TestLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("test.character_health", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// An actor on the player's side. It can carry the bars' own actor id, so that in the knock-out
// test the side alone decides that nothing changes.
class FriendlyActor final : public CombatActor
{
public:
    explicit FriendlyActor(int id) : CombatActor(id, {}, TestLog()) {}
    [[nodiscard]] bool IsFriendlySide() const override { return true; }
};

// Builds a stun lasting the given count, in turns or action points. Both lines write to the same
// stun message inside the effect; the count goes into TurnCount whichever unit is meant.
Gmt::CombatCoreStatusEffect Stun(int turns, Gmt::TurnOrActionPoint mode)
{
    Gmt::CombatCoreStatusEffect effect;
    effect.MutableEffectStun().TurnCount = turns;
    effect.MutableEffectStun().StatusEffectUpdateMode = mode;
    return effect;
}

// Gives each test a fresh stage and one set of bars for kActor. Members are built in declaration
// order and destroyed in reverse, so Stage is there before Bars and outlives it; keep that order.
class CharacterHealthTest : public testing::Test
{
protected:
    // The factions have three cases: nullopt for none given, an empty list, and a list of names.
    // The default is nullopt, so the fixture's Bars start without a faction icon or ability
    // indicator.
    std::unique_ptr<CharacterHealthSubController> Make(std::optional<std::vector<std::string>> factions = std::nullopt)
    {
        return std::make_unique<CharacterHealthSubController>("enemy_controller.7", kParent, kActor, nullptr, 100,
                                                              factions, 4);
    }

    Testing::HudStage Stage{kParent};
    std::unique_ptr<CharacterHealthSubController> Bars = Make();
};

TEST_F(CharacterHealthTest, ElementsAreNamedByTheActorsDisplayAndStartAsTheirTableSays)
{
    // FullId is the parent's id, a dot and the element's own Id. The next two checks read Id,
    // which lacks the parent part.
    EXPECT_EQ(Bars->HealthBar().FullId(), "CombatVisuals_Controller.enemy_controller.7.img_health_fill");
    EXPECT_EQ(Bars->AbilityFillablePlate().Id(), "enemy_controller.7.img_ability_iconPlate_fill");
    EXPECT_EQ(Bars->PopupTween3().Id(), "enemy_controller.7.tween_popup3");
    // Before any update the health bar is full and the ability meter empty.
    EXPECT_FLOAT_EQ(Bars->HealthBar().Data()._fillValue, 1.0f);
    EXPECT_FLOAT_EQ(Bars->AbilityFillableIcon().Data()._fillValue, 0.0f);
    EXPECT_FALSE(Bars->DamageOutput1().Visible());
    EXPECT_FALSE(Bars->KoParent().Visible());
    EXPECT_FALSE(Bars->LevelText().Visible());
    EXPECT_FALSE(Bars->AbilityIndicatorParent().Visible()) << "no faction";
    EXPECT_FALSE(Bars->FactionIcon().Visible());
}

TEST_F(CharacterHealthTest, AFactionNamesTheIconsAndShowsTheAbilityIndicator)
{
    // The old bars must go first. A plain assignment would run Make while they still exist, so two
    // sets would share the same element ids for a moment.
    Bars.reset();
    Bars = Make(std::vector<std::string>{"Outlaws", "Wardens"});
    EXPECT_TRUE(Bars->FactionIcon().Visible());
    EXPECT_TRUE(Bars->AbilityIndicatorParent().Visible());
    EXPECT_EQ(Bars->FactionIcon().Data()._imagePath, Bars->AbilityBaseIcon().Data()._imagePath);
    // Of the two names the first one picks the icon. Only a part of the path is checked, so the
    // folder and file type may change without breaking this test.
    EXPECT_NE(Bars->FactionIcon().Data()._imagePath.find("Outlaws"), std::string::npos);
}

// An empty list must behave like no list: code that takes the first faction has to check for one
// before reading it.
TEST_F(CharacterHealthTest, AnEmptyFactionListHidesTheIcon)
{
    Bars.reset();
    Bars = Make(std::vector<std::string>{});
    EXPECT_FALSE(Bars->FactionIcon().Visible());
    EXPECT_FALSE(Bars->AbilityIndicatorParent().Visible());
}

TEST_F(CharacterHealthTest, FillsAreTheRatioAndEmptyForAMaximumOfZero)
{
    struct Case
    {
        const char* Name;
        int Value;
        int Maximum;
        float Fill;
    };
    // 50 of 100 gives 0.5. The bars are reused from case to case, so ZeroMaximum comes after a
    // fill of 1.0 and passes only if 0 is really written. The last two cases would give infinity
    // and -5 if the division were done without a check for a maximum of 0 or less.
    for (const Case& c : {Case{"Half", 50, 100, 0.5f}, Case{"Full", 80, 80, 1.0f}, Case{"ZeroMaximum", 0, 0, 0.0f},
                          Case{"ValueWithZeroMaximum", 30, 0, 0.0f}, Case{"NegativeMaximum", 5, -1, 0.0f}})
    {
        Bars->UpdateHealthUi(c.Value, c.Maximum, 0, {});
        Bars->UpdateShieldUi(c.Value, c.Maximum, 0, {});
        EXPECT_FLOAT_EQ(Bars->HealthBar().Data()._fillValue, c.Fill) << c.Name;
        EXPECT_FLOAT_EQ(Bars->ShieldBar().Data()._fillValue, c.Fill) << c.Name;
    }
}

TEST_F(CharacterHealthTest, SegmentsCountTheThresholdsTheMaximumReaches)
{
    struct Case
    {
        int Maximum;
        float Sections;
    };
    // The section count is 1 plus the thresholds that are not above the maximum: 500 reaches none
    // and gives 1, 1500 reaches one and gives 2, and 2000 equals the second threshold, which
    // counts as reached, and gives 3.
    const std::vector<int> thresholds{1000, 2000};
    for (const Case& c : {Case{500, 1.0f}, Case{1500, 2.0f}, Case{2000, 3.0f}, Case{0, 1.0f}})
    {
        Bars->UpdateHealthUi(c.Maximum, c.Maximum, 0, thresholds);
        // The shield's value stays 0 while its maximum changes, so a count taken from the value
        // would give 1 every time and fail for 1500 and 2000.
        Bars->UpdateShieldUi(0, c.Maximum, 0, thresholds);
        const Engine::Rect health = Bars->HealthSegment().Data()._uvRect;
        EXPECT_FLOAT_EQ(health.width, c.Sections) << c.Maximum;
        EXPECT_FLOAT_EQ(health.height, 1.0f);
        EXPECT_FLOAT_EQ(health.x, 0.0f);
        EXPECT_FLOAT_EQ(Bars->ShieldSegment().Data()._uvRect.width, c.Sections) << "the shield follows its maximum";
    }
}

// Two texts with a tween each take turns, so a quick second hit does not overwrite the number of
// the first. The hit count travels to the popup as the tween's "Hits" context value.
TEST_F(CharacterHealthTest, DamageNumbersAlternateStartingWithTheFirst)
{
    Bars->ShowDamageUi(120, 3);
    EXPECT_EQ(Bars->DamageOutput1().Data()._text, "120");
    EXPECT_TRUE(Bars->DamageOutput1().Visible());
    EXPECT_EQ(Bars->PopupTween().GetData()._sequenceState, Sequence::START);
    EXPECT_EQ(ContextInt(Bars->PopupTween(), "Hits"), 3);

    Bars->ShowDamageUi(45, 1);
    EXPECT_EQ(Bars->DamageOutput2().Data()._text, "45");
    EXPECT_EQ(Bars->PopupTween2().GetData()._sequenceState, Sequence::START);
    EXPECT_EQ(ContextInt(Bars->PopupTween2(), "Hits"), 1);

    // No popup has ended yet, so the third hit reuses the first text while it is still showing:
    // 120 is replaced by 9. The turn does not wait for a free text.
    Bars->ShowDamageUi(9, 2);
    EXPECT_EQ(Bars->DamageOutput1().Data()._text, "9") << "back to the first";

    // Only the second tween is ended. The first text must stay visible, which shows that each
    // popup's end hides its own text and not both.
    FinishTween(Bars->PopupTween2());
    EXPECT_FALSE(Bars->DamageOutput2().Visible()) << "the popup's end hides its text";
    EXPECT_TRUE(Bars->DamageOutput1().Visible());
}

// The whole string is compared, blanks and colour tag included, so any change to the format must
// be made here too.
TEST_F(CharacterHealthTest, TheStunLineHasTwoBlanksBeforeTheUnitAndEndsInABlank)
{
    EXPECT_EQ(CharacterHealthSubController::FormatStatusEffect(Stun(2, Gmt::TurnOrActionPoint::Turns)),
              "STUN  Turns : <color=#FCD139>2</color> ");
    EXPECT_EQ(CharacterHealthSubController::FormatStatusEffect(Stun(3, Gmt::TurnOrActionPoint::ActionPoints)),
              "STUN  AP : <color=#FCD139>3</color> ");
    // No update mode is set here, and the line still reads Turns: that is the unit for an effect
    // whose mode was left at its default.
    Gmt::CombatCoreStatusEffect dodging;
    dodging.MutableEffectDodging().TurnCount = 1;
    EXPECT_EQ(CharacterHealthSubController::FormatStatusEffect(dodging), "DODGING  Turns : <color=#FCD139>1</color> ");
    // An effect message with no kind set gets a fixed text rather than an empty line.
    EXPECT_EQ(CharacterHealthSubController::FormatStatusEffect(Gmt::CombatCoreStatusEffect{}), "NO EFFECT");
}

TEST_F(CharacterHealthTest, TheStatusLineShowsTheLatestEffectOfThisActorAndARemovalClearsIt)
{
    // The events carry pointers to these entities, so both are declared before the first event and
    // live to the end of the test.
    Testing::FakeEntity self(kActor, "Grunt", {}, {"Grunt"});
    Testing::FakeEntity other(kOther, "Other", {}, {"Other"});

    Core::EventAddStatusEffect added;
    added.Entity = &self;
    added.StatusEffectToAdd = Stun(2, Gmt::TurnOrActionPoint::Turns);
    // The text is checked straight after Send with no frame in between, so the handler has to run
    // inside the call.
    StaticCh<Core::EventAddStatusEffect>::Send(added);
    EXPECT_EQ(Bars->StatusEffectText().Data()._text, "STUN  Turns : <color=#FCD139>2</color> ");

    Core::EventUpdateStatusEffect updated;
    updated.Entity = &other;
    // The count 9 differs from the 2 on show, so an update that slipped past the actor filter
    // would be seen in the text.
    updated.StatusEffectToUpdate = Stun(9, Gmt::TurnOrActionPoint::Turns);
    StaticCh<Core::EventUpdateStatusEffect>::Send(updated);
    EXPECT_EQ(Bars->StatusEffectText().Data()._text, "STUN  Turns : <color=#FCD139>2</color> ") << "another actor";

    updated.Entity = &self;
    updated.StatusEffectToUpdate = Stun(1, Gmt::TurnOrActionPoint::Turns);
    StaticCh<Core::EventUpdateStatusEffect>::Send(updated);
    EXPECT_EQ(Bars->StatusEffectText().Data()._text, "STUN  Turns : <color=#FCD139>1</color> ");

    Core::EventRemoveStatusEffect removed;
    // The handler has to test the entity pointer before it reads an id from it. The line keeps its
    // text, as the event matches no actor.
    removed.Entity = nullptr;
    StaticCh<Core::EventRemoveStatusEffect>::Send(removed);
    EXPECT_FALSE(Bars->StatusEffectText().Data()._text.empty()) << "a removal without an entity is nobody's";
    removed.Entity = &self;
    // This event names just the entity, and the line is emptied without asking which effect ended.
    StaticCh<Core::EventRemoveStatusEffect>::Send(removed);
    EXPECT_EQ(Bars->StatusEffectText().Data()._text, "");
}

// All three attribute words share one text and PopupTween3. Ricochet alone is held back while its
// own popup runs; splash and piercing replace whatever is showing.
TEST_F(CharacterHealthTest, ASecondRicochetWhileOneShowsIsIgnoredAndSplashRestartsAtAnyTime)
{
    StaticCh<RicochetDamageEvt>::Send({.TargetActorID = kActor, .SourceActorID = 0, .RicochetDamage = 10});
    EXPECT_EQ(Bars->StatusAttributeText().Data()._text, "RICOCHET");
    EXPECT_TRUE(Bars->IsAttributePopupActive());
    // The text is blanked by hand so that a second ricochet that did get through would be noticed:
    // it would write the same word again.
    Bars->StatusAttributeText().SetText("", {});
    StaticCh<RicochetDamageEvt>::Send({.TargetActorID = kActor, .SourceActorID = 0, .RicochetDamage = 10});
    EXPECT_EQ(Bars->StatusAttributeText().Data()._text, "") << "a second ricochet while the first shows";
    StaticCh<RicochetDamageEvt>::Send({.TargetActorID = kOther, .SourceActorID = kActor, .RicochetDamage = 10});
    EXPECT_EQ(Bars->StatusAttributeText().Data()._text, "") << "a ricochet on another actor";

    StaticCh<SplashDamageEvt>::Send({.ActorID = kActor, .SplashDamage = 5});
    EXPECT_EQ(Bars->StatusAttributeText().Data()._text, "SPLASH") << "splash restarts the same popup";
    // IsAttributePopupActive is a mark for a ricochet popup, not for any popup: it is false here
    // although SPLASH is on show.
    EXPECT_FALSE(Bars->IsAttributePopupActive()) << "the splash popup took the ricochet's place";

    StaticCh<ShieldPiercingDamageEvt>::Send({.ActorID = kOther, .ShieldPiercingDamage = 5});
    EXPECT_EQ(Bars->StatusAttributeText().Data()._text, "SPLASH") << "another actor";
    StaticCh<ShieldPiercingDamageEvt>::Send({.ActorID = kActor, .ShieldPiercingDamage = 5});
    EXPECT_EQ(Bars->StatusAttributeText().Data()._text, "PIERCING");

    // The tween's end hides the text and puts the tween back to RESET, from where the next popup
    // can start it.
    FinishTween(Bars->PopupTween3());
    EXPECT_FALSE(Bars->StatusAttributeText().Visible());
    EXPECT_EQ(Bars->PopupTween3().GetData()._sequenceState, Sequence::RESET);
}

// A splash or piercing hit that cuts a ricochet popup short must not bar the ricochets of the rest of the fight:
// the cut ricochet's dismissal never runs, so the next ricochet shows, during the other popup or after it.
struct CutRicochetCase
{
    const char* Name;
    bool Piercing;         // cut by a piercing popup rather than a splash one
    bool CutPopupFinishes; // the cutting popup ends before the next ricochet
};

// Adds the case parameter to the same fixture. Each case gets its own stage and bars, so no mark
// is carried over from one case to the next.
class CharacterHealthCutRicochet : public CharacterHealthTest, public testing::WithParamInterface<CutRicochetCase>
{
};

// Shows a ricochet, cuts it with another popup, lets that one end or not, and then expects a new
// ricochet to show in full.
TEST_P(CharacterHealthCutRicochet, ALaterRicochetStillShows)
{
    StaticCh<RicochetDamageEvt>::Send({.TargetActorID = kActor, .SourceActorID = 0, .RicochetDamage = 10});
    if (GetParam().Piercing)
        StaticCh<ShieldPiercingDamageEvt>::Send({.ActorID = kActor, .ShieldPiercingDamage = 5});
    else
        StaticCh<SplashDamageEvt>::Send({.ActorID = kActor, .SplashDamage = 5});
    if (GetParam().CutPopupFinishes)
        FinishTween(Bars->PopupTween3());

    // If the first ricochet's mark were still set, this event would be ignored and the text would
    // still read SPLASH or PIERCING.
    StaticCh<RicochetDamageEvt>::Send({.TargetActorID = kActor, .SourceActorID = 0, .RicochetDamage = 10});
    EXPECT_EQ(Bars->StatusAttributeText().Data()._text, "RICOCHET");
    EXPECT_TRUE(Bars->StatusAttributeText().Visible());
    EXPECT_TRUE(Bars->IsAttributePopupActive());

    FinishTween(Bars->PopupTween3());
    EXPECT_FALSE(Bars->IsAttributePopupActive()) << "the shown ricochet's own end clears the mark";
    // The text already reads RICOCHET, so the word proves nothing here. The popup's end has hidden
    // it, so being visible again is the proof.
    StaticCh<RicochetDamageEvt>::Send({.TargetActorID = kActor, .SourceActorID = 0, .RicochetDamage = 10});
    EXPECT_TRUE(Bars->StatusAttributeText().Visible()) << "and the one after shows again";
}

// The four cases cover both cutting popups, each still running and already over. The lambda makes
// Name the test's suffix, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterHealthCutRicochet,
                         testing::Values(CutRicochetCase{"SplashStillShowing", false, false},
                                         CutRicochetCase{"SplashOver", false, true},
                                         CutRicochetCase{"PiercingStillShowing", true, false},
                                         CutRicochetCase{"PiercingOver", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CharacterHealthTest, TheRicochetPopupsEndAllowsTheNextRicochet)
{
    StaticCh<RicochetDamageEvt>::Send({.TargetActorID = kActor, .SourceActorID = 0, .RicochetDamage = 10});
    FinishTween(Bars->PopupTween3());
    EXPECT_FALSE(Bars->IsAttributePopupActive());
    // Blanked so that the word left by the first ricochet cannot pass for the second one.
    Bars->StatusAttributeText().SetText("", {});
    StaticCh<RicochetDamageEvt>::Send({.TargetActorID = kActor, .SourceActorID = 0, .RicochetDamage = 10});
    EXPECT_EQ(Bars->StatusAttributeText().Data()._text, "RICOCHET");
}

// A tween can outlive the bars that started it, so its end callback must not touch a controller
// that has been destroyed.
TEST_F(CharacterHealthTest, APopupEndingAfterTheBarsAreGoneIsHarmless)
{
    Bars->ShowDamageUi(10, 1);
    // This shared pointer keeps the tween alive once the bars let go of it; without it there would
    // be nothing left to finish after the reset.
    const auto tween = Bars->PopupTween().shared_from_this();
    Bars.reset();
    // The shared pointer is of a more general element type, so the cast is needed before the tween
    // can be finished and read.
    auto& element = static_cast<UI::Framework::TweenElement&>(*tween);
    FinishTween(element);
    EXPECT_EQ(element.GetData()._sequenceState, Sequence::RESET) << "the popup still resets its own tween";
}

TEST_F(CharacterHealthTest, TheAbilityFillFollowsOnlyThisActorsFirstCharacter)
{
    FriendlyPlayerCharAbilityUpdate friendly;
    friendly.ActorId = kActor;
    // The second energy, 0.9, is there to show that it is ignored: both the plate and the icon
    // must take 0.25 from the first entry.
    friendly.CharacterEnergies = {0.25f, 0.9f};
    StaticCh<FriendlyPlayerCharAbilityUpdate>::Send(friendly);
    EXPECT_FLOAT_EQ(Bars->AbilityFillablePlate().Data()._fillValue, 0.25f);
    EXPECT_FLOAT_EQ(Bars->AbilityFillableIcon().Data()._fillValue, 0.25f);

    EnemyCharAbilityUpdate enemy;
    enemy.ActorId = kOther;
    enemy.CharacterEnergies = {1.0f};
    StaticCh<EnemyCharAbilityUpdate>::Send(enemy);
    EXPECT_FLOAT_EQ(Bars->AbilityFillableIcon().Data()._fillValue, 0.25f) << "another actor";

    // The same bars now accept the enemy event after the friendly one: the actor id is what
    // counts, not which of the two events brings it.
    enemy.ActorId = kActor;
    // With an empty list there is no first entry to read, so the handler must leave early, and the
    // fill keeps its last value of 0.25.
    enemy.CharacterEnergies = {};
    StaticCh<EnemyCharAbilityUpdate>::Send(enemy);
    EXPECT_FLOAT_EQ(Bars->AbilityFillableIcon().Data()._fillValue, 0.25f) << "no characters: nothing to show";
    enemy.CharacterEnergies = {1.0f};
    StaticCh<EnemyCharAbilityUpdate>::Send(enemy);
    EXPECT_FLOAT_EQ(Bars->AbilityFillableIcon().Data()._fillValue, 1.0f);
}

TEST_F(CharacterHealthTest, ProcsOfThisActorFillTheListAndRemovalsCountThemDown)
{
    const auto proc = Gmt::CCOProcCategory::CCO_PC_POSITIVE;
    // A proc added with a count of 2 takes one row, not two. The first removal lowers the count to
    // 1 and the row stays; the second brings it to 0 and the row goes.
    StaticCh<ProcAddEvt>::Send(ProcAddEvt(kActor, "Burn", 2, proc));
    StaticCh<ProcAddEvt>::Send(ProcAddEvt(kOther, "Freeze", 2, proc));
    EXPECT_EQ(Bars->ProcList().GetData()._count, 1);
    StaticCh<ProcRemoveEvt>::Send({.ActorID = kActor, .ProcToRemove = "Burn"});
    EXPECT_EQ(Bars->ProcList().GetData()._count, 1) << "one count left";
    StaticCh<ProcRemoveEvt>::Send({.ActorID = kActor, .ProcToRemove = "Burn"});
    EXPECT_EQ(Bars->ProcList().GetData()._count, 0);

    StaticCh<ProcAddEvt>::Send(ProcAddEvt(kActor, "Burn", 1, proc));
    // The unload event names no actor or proc and clears the list at once, though Burn still has a
    // count of 1.
    StaticCh<UnLoadCombatVisualsScene>::Send({});
    EXPECT_EQ(Bars->ProcList().GetData()._count, 0);
    // The pool is checked as well as the list, since a row that leaves the list must also give its
    // icon back for reuse.
    EXPECT_EQ(Bars->Procs().FreeCount(), 5u) << "the unload returns every icon";
}

TEST_F(CharacterHealthTest, AnEnemyKnockOutShowsTheMarkerAndHidesTheBars)
{
    // A plain CombatActor stands for the enemy here; the player's side is the case that
    // FriendlyActor overrides.
    CombatActor enemy(kActor, {}, TestLog());
    CombatCharacter character("Grunt", &enemy);
    // The event carries just the character. The actor id and the side are found through the actor
    // the character was built with.
    StaticCh<OnCharacterDeath>::Send(OnCharacterDeath{&character});
    EXPECT_TRUE(Bars->KoParent().Visible());
    EXPECT_FALSE(Bars->HpParent().Visible());
    EXPECT_FALSE(Bars->StatusEffectText().Visible());
    EXPECT_FALSE(Bars->AbilityIndicatorParent().Visible());
    EXPECT_FALSE(Bars->ProcList().Visible());
    EXPECT_FALSE(Bars->StatusAttributeText().Visible());
}

TEST_F(CharacterHealthTest, AFriendlyKnockOutOrAnotherActorsChangesNothing)
{
    FriendlyActor friendly(kActor);
    CombatCharacter hero("PlayerAvatar", &friendly);
    CombatActor other(kOther, {}, TestLog());
    CombatCharacter grunt("Grunt", &other);
    // Each entry fails one condition: the hero has the bars' id but is friendly, the grunt is an
    // enemy with another id, and the last is null. The cast gives all three the same pointer type,
    // which the braced list needs.
    for (CombatCharacter* dying : {&hero, &grunt, static_cast<CombatCharacter*>(nullptr)})
    {
        StaticCh<OnCharacterDeath>::Send(OnCharacterDeath{dying});
        EXPECT_FALSE(Bars->KoParent().Visible());
        EXPECT_TRUE(Bars->HpParent().Visible());
    }
}

TEST_F(CharacterHealthTest, VisibilityOfTheBarsOnlyKeepsTheTexts)
{
    // Everything is hidden first, so that in the second half whatever is visible was shown by that
    // call and not left over from the start.
    Bars->SetVisibility(false, false);
    EXPECT_FALSE(Bars->HealthBar().Visible());
    EXPECT_FALSE(Bars->ProcList().Visible());
    EXPECT_FALSE(Bars->StatusEffectText().Visible());

    Bars->SetVisibility(true, true);
    EXPECT_TRUE(Bars->HealthBar().Visible());
    EXPECT_TRUE(Bars->ShieldBar().Visible());
    EXPECT_TRUE(Bars->HealthBackground().Visible());
    // These bars have no faction and began with the indicator hidden, yet showing the bars turns
    // it on: SetVisibility does not look at the faction.
    EXPECT_TRUE(Bars->AbilityIndicatorParent().Visible());
    EXPECT_FALSE(Bars->ProcList().Visible()) << "only the bars";
    EXPECT_FALSE(Bars->StatusEffectText().Visible());
    EXPECT_FALSE(Bars->StatusAttributeText().Visible());
    EXPECT_FALSE(Bars->LevelText().Visible());
}

TEST_F(CharacterHealthTest, DisposedBarsHearNoMoreEvents)
{
    // Dispose ends the subscriptions while the object itself lives on, so the text can still be
    // read. It was never written, so it is still empty.
    Bars->Dispose();
    StaticCh<SplashDamageEvt>::Send({.ActorID = kActor, .SplashDamage = 5});
    EXPECT_EQ(Bars->StatusAttributeText().Data()._text, "");
}

// Make passes a null fourth argument. SetLevelText must cope with that and leave the label empty
// rather than print a bare 12.
TEST_F(CharacterHealthTest, WithoutTextsTheLevelLabelIsEmpty)
{
    Bars->SetLevelText(12);
    EXPECT_EQ(Bars->LevelText().Data()._text, "");
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
