/*
 * Drives the enemy overview and the difficulty slider with the events they react to, then reads
 * back what their elements show. A test stores a fight in the fake visuals manager and sends the
 * combat-select event; the controllers pick the fight up from there, and the slider takes its
 * grade from the fake meter. Both fakes replace singletons for the life of the fixture. Reports
 * from the two controllers land as text lines in one shared list, in the order they are made, so a
 * single comparison checks content and sequence across both.
 */
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/IDifficultyMeter.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/tests/LoadoutTestKit.h"
#include "combat/presentation/ui/CombatDifficultySliderScreenController.h"
#include "combat/presentation/ui/EnemyOverviewScreenController.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

namespace Combat = Protos::Gmt::Combat;
using Ruvadi::Core::StaticCh;

// Answers with whatever fight the test has stored. The pointer starts out null, and null is also
// how a test expresses that no fight is active.
class ActiveFight final : public QuietCombatVisualsManager
{
public:
    std::shared_ptr<Combat::CombatCoreDataProto> Fight;
    [[nodiscard]] std::shared_ptr<Combat::CombatCoreDataProto> ActiveCombatData() const override { return Fight; }
};

// The meter stands where the test puts it.
class SetMeter final : public IDifficultyMeter
{
public:
    // Read again at each FillAmount call and independent of the fight passed in, so a test can
    // change it between two events and see the next one pick up the new grade.
    float Fill = 0;
    [[nodiscard]] float FillAmount(const Combat::CombatCoreDataProto&) const override { return Fill; }
};

// A fight whose waves have rows of the given sizes, every actor the hero "Ace" at level 3 (with withBot, the second
// actor of each row a bot of another kind). The first actor of the first wave has taken 30 health and 10 shield
// damage.
std::shared_ptr<Combat::CombatCoreDataProto> Fight(const std::vector<std::vector<int>>& waves, bool withBot = false)
{
    // The nesting is waves, then rows, then actor counts: {{2, 3}, {1}} builds a first wave with
    // rows of two and three actors and a second wave with one row of one.
    auto fight = std::make_shared<Combat::CombatCoreDataProto>();
    // Declared outside the loops so that it covers the whole fight: a single actor gets a damage
    // history and the rest have none at all.
    bool first = true;
    for (const auto& rows : waves)
    {
        auto& wave = fight->TeamB.emplace_back();
        for (const int actors : rows)
        {
            auto& row = wave.Rows.emplace_back();
            for (int i = 0; i < actors; ++i)
            {
                auto& actor = row.Actor.emplace_back();
                auto& character = actor.CharacterData.emplace_back();
                // The index restarts at 0 in each row, so a row of one has no bot and a row of
                // three has one in the middle. The damaged actor sits at index 0 and is therefore
                // a hero even with withBot.
                if (withBot && i == 1)
                    character.MutableBotPreset();
                else
                {
                    character.MutableCharacter().RefCcocCharacterId = "Ace";
                    character.MutableCharacter().VersionTag = Combat::CharacterVersionTags::CCO_NPC;
                }
                character.CharacterLevel.Mutable().SetCharacterLevel(3);
                if (first)
                {
                    actor.ActorHistoryData.Mutable().HealthDamage = 30;
                    actor.ActorHistoryData.Mutable().ShieldDamage = 10;
                    first = false;
                }
            }
        }
    }
    return fight;
}

// Fixture for both panels. Members are built in declaration order and destroyed in reverse, so the
// fakes exist before the swaps that install them and the controllers come last, going away while
// the fakes are still installed. Keep that order when adding members.
class PreCombatPanelsTest : public LoadoutWorld
{
protected:
    // Ace's combat character with an NPC version, so its cards weigh the damage taken.
    [[nodiscard]] std::vector<Protos::Gmt::RuvadiGMTProto> ExtraTemplates() const override
    {
        // The envelope ids carry a prefix that the references leave out: the fight's "Ace" leads
        // to CCOC_Ace, and the version reference "AceNpc" leads to CCOCV_AceNpc. The version's tag
        // is the same CCO_NPC that Fight puts on its heroes.
        return {Envelope("CCOC_Ace",
                         [](Protos::Gmt::RuvadiGMTProto& e)
                         {
                             auto& character = e.MutableCombatCoreCharacter();
                             character.Name = "Ace";
                             auto& version = character.Version.emplace_back();
                             version.SetRefCcocvVersion("AceNpc");
                             version.Tag = Combat::CharacterVersionTags::CCO_NPC;
                         }),
                Envelope("CCOCV_AceNpc",
                         [](Protos::Gmt::RuvadiGMTProto& e)
                         {
                             auto& npc = e.MutableCombatCoreCharVersion().MutableNpc();
                             npc.HpMod = 1.0F;
                             npc.ShieldMod = 1.0F;
                         })};
    }
    void Start(std::shared_ptr<Combat::CombatCoreDataProto> fight)
    {
        // The fight has to be in place before the event goes out, since the event itself carries
        // no fight. The tests check the panels as soon as this returns.
        Visuals.Fight = std::move(fight);
        StaticCh<EvtStartCombatCharacterSelect>::Send({});
    }
    [[nodiscard]] std::vector<bool> Grades() const
    {
        // One flag for each grade in index order, so a comparison with the full list also catches
        // a second grade left lit.
        std::vector<bool> shown;
        for (int i = 0; i < CombatDifficultySliderScreenController::kGradeCount; ++i)
            shown.push_back(Slider.GradeRect(i).Visible());
        return shown;
    }
    static std::string CurrentCharacter()
    {
        std::string id;
        // Nothing is sent between subscribing and returning, so the id can only come from the
        // channel handing its latest value to the new subscriber. The lambda refers to a local, so
        // the subscription has to end with this call.
        auto once = StaticCh<UI::Framework::EvtCurrentCharacter>::Subscribe(
            [&](const UI::Framework::EvtCurrentCharacter& e) { id = e.CharacterId; });
        return id;
    }

    ActiveFight Visuals;
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore VisualsSwap =
        Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(Visuals);
    SetMeter Meter;
    Ruvadi::Core::Singleton<IDifficultyMeter>::Restore MeterSwap =
        Ruvadi::Core::Singleton<IDifficultyMeter>::Temp(Meter);
    RecordingRoad Road;
    RoadScope RoadSwap{Road};
    EnemyOverviewScreenController Overview;
    CombatDifficultySliderScreenController Slider;
};

TEST_F(PreCombatPanelsTest, OneWaveShowsTheSinglePanelWithoutPips)
{
    Start(Fight({{2}}));
    EXPECT_EQ(Overview.WaveCount(), 1);
    EXPECT_TRUE(Overview.WavePips().empty());
    EXPECT_TRUE(Overview.SingleParent().Visible());
    EXPECT_FALSE(Overview.MultipleParent().Visible());
    EXPECT_FALSE(Overview.WaveList().Visible());
    ASSERT_EQ(Overview.WavePages().size(), 1u);
    EXPECT_EQ(Overview.WavePages()[0]->Id(), "onewave.enemy_characters");
    // The meter still stands at 0, which reads as VERY_EASY, and the difficulty line comes before
    // the wave line.
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"difficulty VERY_EASY", "1 waves, 2 enemies"}));
}

TEST_F(PreCombatPanelsTest, ThreeWavesShowThreePagesAndThreePipsTheFirstLit)
{
    Start(Fight({{1}, {2}, {1}}));
    ASSERT_EQ(Overview.WavePages().size(), 3u);
    EXPECT_EQ(Overview.WavePages()[1]->Id(),
              "enemy_waves.wave_subcontroller_1.Enemy_Overview_Screen_Controller.enemy_characters");
    ASSERT_EQ(Overview.WavePips().size(), 3u);
    EXPECT_EQ(Overview.WavePips()[2]->Id(), "wave_pips_counter.pip_2");
    EXPECT_TRUE(Overview.MultipleParent().Visible());
    EXPECT_FALSE(Overview.SingleParent().Visible());
    // Three steps from page 0 over three pages go 1, 2 and back to 0.
    Overview.NextWavePage();
    Overview.NextWavePage();
    Overview.NextWavePage();
    EXPECT_EQ(Overview.CurrentWave(), 0) << "the pages wrap";
    EXPECT_EQ(Road.Lines.back(), "3 waves, 4 enemies");
}

TEST_F(PreCombatPanelsTest, EntriesAreNumberedAcrossTheRowsOfAWave)
{
    // The first wave has 2 + 3 = 5 actors, numbered 0 to 4 without restarting at the second row.
    // The lone actor of the second wave belongs to another page and must not be counted here.
    Start(Fight({{2, 3}, {1}}));
    const auto& entries = Overview.WavePages()[0]->Entries();
    ASSERT_EQ(entries.size(), 5u);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(entries[n]->Id(), Overview.WavePages()[0]->Id() + ".character_subcontroller_" + std::to_string(n));
    EXPECT_EQ(entries[4]->Index(), 4);
}

TEST_F(PreCombatPanelsTest, AnEnemyWithoutHistoryIsWholeAndOneWithHistoryIsNot)
{
    Start(Fight({{2}}));
    const auto& entries = Overview.WavePages()[0]->Entries();
    // Entry 1 has no history data, which must read as full bars rather than empty ones. Entry 0
    // carries the 30 health and 10 shield damage, and only the fact that its bars are below full
    // is checked, not the exact fraction.
    EXPECT_FLOAT_EQ(entries[1]->HealthFill().Data()._fillValue, 1.0F);
    EXPECT_FLOAT_EQ(entries[1]->ShieldFill().Data()._fillValue, 1.0F);
    EXPECT_LT(entries[0]->HealthFill().Data()._fillValue, 1.0F);
    EXPECT_LT(entries[0]->ShieldFill().Data()._fillValue, 1.0F);
}

TEST_F(PreCombatPanelsTest, TappingAnEnemyTogglesItsPopupAndTheCurrentCharacter)
{
    Start(Fight({{2}}, true));
    Overview.OnEnemyPressed(0, 0); // Ace, a hero
    EXPECT_TRUE(Overview.CharacterInfoPopup().Visible());
    EXPECT_TRUE(Overview.PopupBackground().Visible());
    EXPECT_EQ(CurrentCharacter(), "Ace");
    EXPECT_EQ(Overview.PreviewedCharacter(), std::optional<std::string>("Ace"));
    Overview.OnEnemyPressed(0, 0);
    EXPECT_FALSE(Overview.CharacterInfoPopup().Visible()) << "the same enemy again closes it";
    // Closing the popup hands the current character back to "PlayerAvatar" instead of leaving Ace
    // selected.
    EXPECT_EQ(CurrentCharacter(), "PlayerAvatar");
    Overview.OnEnemyPressed(0, 1); // not a hero: opens without an id or bonuses
    EXPECT_TRUE(Overview.CharacterInfoPopup().Visible());
    EXPECT_FALSE(Overview.FactionPreviewParent().Visible());
    EXPECT_EQ(Overview.PreviewedCharacter(), std::nullopt);
    Overview.OnEnemyPressed(0, 1);
    EXPECT_FALSE(Overview.CharacterInfoPopup().Visible()) << "and a second press closes it";
    Overview.OnEnemyPressed(0, 0);
    EXPECT_TRUE(Overview.CharacterInfoPopup().Visible());
    // Wave 0 has cards 0 and 1 and there is no wave 3. Both presses come while the popup is open,
    // so a bad index that closed or switched it would show.
    Overview.OnEnemyPressed(0, 7); // out of range: nothing
    Overview.OnEnemyPressed(3, 0);
    EXPECT_TRUE(Overview.CharacterInfoPopup().Visible());
    Overview.ClosePopupButton().Data()._actionClick();
    EXPECT_FALSE(Overview.CharacterInfoPopup().Visible());
}

TEST_F(PreCombatPanelsTest, ThePreviewShowsTheTappedEnemysOwnDamage)
{
    Start(Fight({{2}}, true));
    const auto& entries = Overview.WavePages()[0]->Entries();
    const auto& preview = Overview.CharacterPreview();
    struct Tap
    {
        int Card;
        bool Damaged;
        const char* Name;
    };
    // Each tap switches the popup to the card tapped: Ace has taken damage, the bot beside him none.
    for (const Tap& tap : {Tap{0, true, "Ace"}, Tap{1, false, ""}, Tap{0, true, "Ace"}})
    {
        SCOPED_TRACE(tap.Card);
        Overview.OnEnemyPressed(0, tap.Card);
        ASSERT_TRUE(Overview.CharacterInfoPopup().Visible());
        EXPECT_FLOAT_EQ(preview.HealthFill().Data()._fillValue, entries[tap.Card]->HealthFill().Data()._fillValue);
        EXPECT_FLOAT_EQ(preview.ShieldFill().Data()._fillValue, entries[tap.Card]->ShieldFill().Data()._fillValue);
        // Matching the card is not enough, as preview and card could be wrong together; this ties
        // the bar to whether the actor really took damage.
        EXPECT_EQ(preview.HealthFill().Data()._fillValue < 1.0F, tap.Damaged);
        EXPECT_EQ(preview.LevelText().Data()._text, "3");
        EXPECT_EQ(preview.NameText().Data()._text, tap.Name);
    }
}

TEST_F(PreCombatPanelsTest, TheRoadHearsThePopupOpenAndClose)
{
    Start(Fight({{2}}, true));
    // Drops the difficulty and wave lines that Start produced, leaving just the popup's own. The
    // bot's empty name later shows as two spaces after "preview".
    Road.Lines.clear();
    Overview.OnEnemyPressed(0, 0);
    Overview.OnEnemyPressed(0, 0);
    Overview.OnEnemyPressed(0, 1);
    Overview.ClosePopupButton().Data()._actionClick();
    // The bot shows its preset's name (empty here) and no faction bonuses.
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"preview Ace level 3, 0 bonuses", "preview closed",
                                                    "preview  level 3, 0 bonuses", "preview closed"}));
}

TEST_F(PreCombatPanelsTest, TheLastFightsPipsAreHiddenWhenTheNextOneStarts)
{
    Start(Fight({{1}, {1}, {1}}));
    // A copy, not a reference: the second Start changes the controller's list, and the first
    // fight's three pips must still be reachable to check that they were switched off.
    const auto before = Overview.WavePips();
    ASSERT_EQ(before.size(), 3u);
    for (const auto& pip : before)
        EXPECT_TRUE(pip->Pip().Data()._isActive);
    Start(Fight({{1}, {1}}));
    ASSERT_EQ(Overview.WavePips().size(), 2u);
    // All three old pips are off while both new ones are on, so the second fight cannot be showing
    // a pip object of the first.
    for (const auto& pip : before)
        EXPECT_FALSE(pip->Pip().Data()._isActive) << pip->Id();
    for (const auto& pip : Overview.WavePips())
        EXPECT_TRUE(pip->Pip().Data()._isActive) << pip->Id();
}

TEST_F(PreCombatPanelsTest, WithoutAnActiveFightNeitherPanelChanges)
{
    // With a null fight no grade lights up, although the meter would give a reading of 0, and
    // neither panel reports a line.
    Start(nullptr);
    EXPECT_TRUE(Overview.WavePages().empty());
    EXPECT_EQ(Grades(), std::vector<bool>(5, false));
    EXPECT_TRUE(Road.Lines.empty());
}

TEST_F(PreCombatPanelsTest, TheGradeFollowsTheMeterOnAConsumableAndAHeroChange)
{
    // The readings 0.1, 0.5 and 0.95 light grades 0, 2 and 4. The slider asks the meter again on
    // each of the two later events, without a new combat-select event.
    Meter.Fill = 0.1F;
    Start(Fight({{1}}));
    EXPECT_EQ(Grades(), (std::vector<bool>{true, false, false, false, false}));
    Meter.Fill = 0.5F;
    StaticCh<UI::Framework::EvtConsumableUsed>::Send({});
    EXPECT_EQ(Grades(), (std::vector<bool>{false, false, true, false, false}));
    Meter.Fill = 0.95F;
    StaticCh<EvtCharacterDataUpdated>::Send({});
    EXPECT_EQ(Grades(), (std::vector<bool>{false, false, false, false, true}));
    // The wave line appears once: the consumable and the hero change each add a difficulty line
    // but do not make the overview report again.
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"difficulty VERY_EASY", "1 waves, 1 enemies", "difficulty NORMAL",
                                                    "difficulty VERY_HARD"}));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
