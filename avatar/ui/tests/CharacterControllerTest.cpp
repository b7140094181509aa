/*
 * Drives CharacterController and the CharacterSubController entries it holds against a
 * CharacterStage, which supplies the roster, inventory, templates, texts, clock and frame loop. A
 * test first fills the stage, then constructs the controller, finds an entry by key, refreshes it
 * with UpdateCharacterData or an event on a static channel, and reads the entry's elements back.
 * Stage data changed after a refresh stays unseen until another one, and the event tests use that
 * gap to tell which events refresh which entries. The busy tests also move the stage clock and run
 * loop frames by hand, because the countdown writes its texts from the frame loop.
 */
#include "avatar/ui/CharacterController.h"

#include "avatar/ui/CharacterSubController.h"
#include "avatar/ui/tests/CharacterTestKit.h"
#include "core/StaticCh.h"
#include "protocol/inventory/AwayMissionStatus.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/EvtPlayerCharacterUpdate.h"
#include "state/api/StateChannels.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI
{
namespace
{

namespace F = Ruvadi::UI::Framework;
namespace Combat = Protos::Gmt::Combat;
using Testing::CharacterStage;

// Numbers such as levels and costs travel as references beside a format text, so the tests compare
// reference keys instead of a finished string. A text without references gives an empty vector,
// which then fails the comparison with the expected keys.
std::vector<std::string> TokenKeys(const F::TextElement& text)
{
    std::vector<std::string> keys;
    if (const auto& references = text.Data()._references)
        for (const auto& reference : *references)
            keys.push_back(reference.Key());
    return keys;
}

// Stage is a fixture member and each controller a local of the test body, so the controller is
// destroyed first and the stage outlives it. Tests with a case table make a second stage inside
// the loop for the same reason.
class CharacterEntries : public testing::Test
{
protected:
    CharacterStage Stage;

    // The key is the character id for heroes and the avatar, but the combat-data id for an NPC:
    // "CCD_Guard", not "Guard".
    CharacterSubController& Entry(CharacterController& controller, const std::string& key)
    {
        auto* entry = controller.Find(key);
        EXPECT_NE(entry, nullptr) << key;
        return *entry;
    }
    // Two ids are in play here: the template is stored under a key made from id, while the
    // controller keys its entry by combatData.
    static Protos::Gmt::RuvadiGMTProto Npc(const std::string& id, const std::string& combatData)
    {
        Protos::Gmt::RuvadiGMTProto envelope;
        envelope.TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::NonPlayableCharacterProto>(id);
        envelope.MutableNonPlayableCharacter().RefCcdCombatData = combatData;
        return envelope;
    }
};

TEST_F(CharacterEntries, OneEntryPerHeroTheAvatarAndEachNpcKeyedByItsCombatData)
{
    // The avatar stands between the two heroes and the NPC templates are given as Guard, then
    // Ferry. The expected list has the avatar after both heroes and Ferry's entry before Guard's,
    // so the entries do not simply follow the input order.
    Stage.Roster.Playable = {"Vexa", "PlayerAvatar", "Orrin"};
    Stage.Templates.SetTemplates({Npc("Guard", "CCD_GuardCombat"), Npc("Ferry", "CCD_Ferryman")});
    CharacterController controller;
    std::vector<std::string> keys;
    // The star marks an NPC, so one comparison covers the key, the kind and the position of each
    // entry.
    for (const auto& entry : controller.Entries())
        keys.push_back(entry->GetCharacterId() + (entry->IsNpc() ? "*" : ""));
    EXPECT_EQ(keys, (std::vector<std::string>{"Vexa", "Orrin", "PlayerAvatar", "CCD_Ferryman*", "CCD_GuardCombat*"}));
    // Two heroes, the avatar and two NPCs make 5; the list element has to agree with the entries
    // behind it.
    EXPECT_EQ(controller.CharacterList().GetData()._count, 5);
    // The entry's elements are the key and a suffix under the controller.
    EXPECT_EQ(controller.Find("Vexa")->Text("_txt_name")->FullId(), "Character_Controller.Vexa_txt_name");
}

TEST_F(CharacterEntries, TheAvatarShowsTheAliasAsTextAndTheLevelEntitlementPlusOne)
{
    // The alias contains markup on purpose. Both name elements must hold it character for
    // character, as plain text data and not as a table key.
    Stage.Player.Alias = "<b>Kit</b>";
    CharacterController controller;
    auto& avatar = Entry(controller, "PlayerAvatar");

    avatar.UpdateCharacterData();
    EXPECT_EQ(avatar.Level(), 1); // no entitlement record
    // The entitlement index counts from zero, so index 6 shows as level 7. With no record the
    // level is 1, the same as the lowest index would give.
    Stage.Inventory.SetPlayerLevelIndex(6);
    avatar.UpdateCharacterData();
    EXPECT_EQ(avatar.Level(), 7);
    EXPECT_EQ(avatar.Rank(), 0);
    // The avatar carries no availability reason, and without one the refresh starts no countdown.
    EXPECT_EQ(avatar.Availability().ReasonCase(), Protos::Inventory::AvailabilityStatus::ReasonOneofCase::None);
    EXPECT_FALSE(avatar.CountdownRunning());
    EXPECT_EQ(avatar.Text("_txt_name")->Data()._text, "<b>Kit</b>");
    EXPECT_EQ(avatar.Text("_txt_name_secondary")->Data()._text, "<b>Kit</b>");
    EXPECT_EQ(TokenKeys(*avatar.Text("_txt_level")), std::vector<std::string>{"7"});
}

// The name elements hold table keys, and the keys for HeroName and IdentityFull differ in both
// cases. The choice to show the second name therefore has to compare the resolved texts: "Vexa"
// against "Vexa Orlov" shows it, "Vexa" against "Vexa" hides it.
TEST_F(CharacterEntries, AHerosSecondaryNameShowsOnlyWhenItsFullIdentityReadsOtherwise)
{
    struct Case
    {
        const char* Name;
        const char* HeroName;
        const char* FullIdentity;
        bool SecondaryShown;
    };
    const Case cases[] = {
        {"a full identity other than the name", "Vexa", "Vexa Orlov", true},
        {"a full identity that reads as the name", "Vexa", "Vexa", false},
    };
    for (const auto& c : cases)
    {
        // Adds the case name to any failure below, which would otherwise point at the same line
        // for each case.
        SCOPED_TRACE(c.Name);
        // A fresh stage per case keeps the roster and text tables of one case out of the next. It
        // is declared before the controller so that it also outlives it.
        CharacterStage stage;
        auto& facts = stage.OwnedHero("Vexa");
        facts.Cost = 3;
        std::string error;
        // The table is JSON spliced together around the case's two values. The assertion stops the
        // test with the parser's message, because without the table the visibility check further
        // down would say nothing useful.
        ASSERT_TRUE(stage.Texts.AddTable("CharacterInfo",
                                         std::string(R"({"ValueTable":[{"Key":"Vexa.HeroName","Value":")") +
                                             c.HeroName + R"("},{"Key":"Vexa.IdentityFull","Value":")" +
                                             c.FullIdentity + R"("}]})",
                                         error))
            << error;
        CharacterController controller;
        auto& entry = *controller.Find("Vexa");
        entry.UpdateCharacterData();

        // The texts are the table keys, resolved where they are drawn.
        EXPECT_EQ(entry.Text("_txt_name")->Data()._text,
                  stage.Texts.GetCharacterTextValueKey(F::CharacterFieldEnum::HeroName, "Vexa"));
        EXPECT_EQ(entry.Text("_txt_name_secondary")->Data()._text,
                  stage.Texts.GetCharacterTextValueKey(F::CharacterFieldEnum::IdentityFull, "Vexa"));
        EXPECT_EQ(entry.Text("_txt_name_secondary")->Visible(), c.SecondaryShown);
        EXPECT_EQ(entry.Text("_txt_bio")->Data()._text,
                  stage.Texts.GetCharacterTextValueKey(F::CharacterFieldEnum::Bio, "Vexa"));
        // The cost is a format key plus one token, so 3 appears in the references and not in the
        // text.
        EXPECT_EQ(entry.Text("_txt_charge_cost")->Data()._text, "UI.Label.quantity_format");
        EXPECT_EQ(TokenKeys(*entry.Text("_txt_charge_cost")), std::vector<std::string>{"3"});
        EXPECT_EQ(entry.Image("_img_portrait")->Data()._imagePath, F::UIAssetLoadHelper::GetPortraitId("Vexa"));
    }
}

TEST_F(CharacterEntries, ShardCountsAndTheBar)
{
    struct Case
    {
        const char* Name;
        bool Unlocked;
        // A negative value means that no vault record is made at all, which differs from a record
        // holding 0.
        int Owned;
        int Required;
        int ShownOwned;
        int ShownRequired;
        float Bar;
    };
    // The bar is owned over required, 5 / 10 = 0.5. A requirement of 0 has no such ratio and must
    // give 0, not a division result.
    const Case cases[] = {
        {"unlocked, half way", true, 5, 10, 5, 10, 0.5F},
        {"a requirement of 0 leaves the bar empty", true, 3, 0, 3, 0, 0.0F},
        {"locked: no shards counted", false, 5, 10, 0, 0, 0.0F},
        {"unlocked without a vault record", true, -1, 10, 0, 10, 0.0F},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CharacterStage stage;
        auto& facts = stage.OwnedHero("Vexa");
        facts.ShardRequirement = c.Required;
        facts.Level = c.Unlocked ? 4 : 0;
        // The vault still gets its 5 shards in the locked case. The shown 0 of 0 therefore comes
        // from the lock and not from an empty inventory.
        if (!c.Unlocked)
            stage.Roster.Unlocked.clear();
        if (c.Owned >= 0)
            stage.Inventory.SetShards("Vexa", c.Owned);
        CharacterController controller;
        auto& entry = *controller.Find("Vexa");
        entry.UpdateCharacterData();
        EXPECT_EQ(entry.CurrentShards(), c.ShownOwned);
        EXPECT_EQ(entry.ShardRequirement(), c.ShownRequired);
        // This bar is driven by the x scale of the image, whereas the health, shield and busy bars
        // use _fillValue.
        EXPECT_FLOAT_EQ(entry.Image("_img_shard_fill")->Data()._fillValueByScale.x, c.Bar);
        EXPECT_EQ(TokenKeys(*entry.Text("_txt_current_over_max_shards")),
                  (std::vector<std::string>{std::to_string(c.ShownOwned), std::to_string(c.ShownRequired)}));
        EXPECT_EQ(entry.Level(), c.Unlocked ? 4 : 0);
    }
}

TEST_F(CharacterEntries, HealthAndShieldLessTheLastingDamage)
{
    struct Case
    {
        const char* Name;
        int Total;
        int Damage;
        int Shown;
        float Fill;
    };
    // Shown is the total less the damage, held at 0 from below: 200 - 50 = 150, while 100 - 250
    // gives 0. Fill is shown over total, so 150 / 200 = 0.75.
    const Case cases[] = {
        {"some damage", 200, 50, 150, 0.75F},
        {"damage above the total shows 0", 100, 250, 0, 0.0F},
        {"a total of 0 gives an empty fill", 0, 0, 0, 0.0F},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CharacterStage stage;
        auto& facts = stage.OwnedHero("Vexa");
        facts.TotalHealth = c.Total;
        // Health and shield get the same total and the same damage, so one expected fill serves
        // both images.
        facts.TotalShield = c.Total;
        // The profile is optional and holds the lasting damage, so it has to exist before the two
        // damage values can be set.
        stage.Inventory.Profile.emplace();
        stage.Inventory.Profile->HealthDamage = c.Damage;
        stage.Inventory.Profile->ShieldsDamage = c.Damage;
        CharacterController controller;
        auto& entry = *controller.Find("Vexa");
        entry.UpdateCharacterData();
        for (const char* fill : {"_img_health_fill", "_img_shield_fill"})
        {
            const float value = entry.Image(fill)->Data()._fillValue;
            // With a total of 0 a plain floating-point division would be 0 / 0, which is NaN.
            // Checking for it separately names the cause when the guard for that case is lost.
            EXPECT_FALSE(std::isnan(value)) << fill;
            EXPECT_FLOAT_EQ(value, c.Fill) << fill;
        }
        EXPECT_EQ(TokenKeys(*entry.Text("_txt_health")),
                  (std::vector<std::string>{std::to_string(c.Shown), std::to_string(c.Total)}));
    }
}

TEST_F(CharacterEntries, WithoutCharacterInfoTheRestKeepsItsValues)
{
    auto& facts = Stage.OwnedHero("Vexa");
    facts.TotalHealth = 100;
    CharacterController controller;
    auto& entry = Entry(controller, "Vexa");
    // A marker that a health update would overwrite. If it is still there after the refresh, the
    // part that depends on Info was skipped.
    entry.Text("_txt_health")->SetText("before", nullptr);
    // facts refers to the roster's own data, so the reset reaches the entry even though the
    // controller already exists.
    facts.Info.reset();
    entry.UpdateCharacterData();
    EXPECT_EQ(entry.Text("_txt_health")->Data()._text, "before");
    EXPECT_EQ(entry.Text("_txt_level")->Data()._text, CharacterSubController::CHARACTER_LEVEL_TEXT);
}

TEST_F(CharacterEntries, TheFactionComesFromTheFirstReference)
{
    auto& facts = Stage.OwnedHero("Vexa");
    // Two factions are given, and only the first may reach the text.
    facts.Info->RefFacFactions = {"FAC_Wardens", "FAC_Other"};
    CharacterController controller;
    auto& entry = Entry(controller, "Vexa");
    entry.UpdateCharacterData();
    EXPECT_EQ(entry.Text("_txt_faction")->Data()._text, "FAC_Wardens");
    EXPECT_FALSE(entry.Image("_img_faction_icon")->Data()._imagePath.empty());
}

// Adds a hero with a running upgrade. Times are milliseconds on the stage clock, so a test shifts
// NowMs to let them pass.
class BusyEntries : public CharacterEntries
{
protected:
    void Busy(std::uint64_t startMs, std::uint64_t expiryMs)
    {
        auto& facts = Stage.OwnedHero("Vexa");
        facts.Level = 3;
        facts.Availability.Start = startMs;
        facts.Availability.Expiry = expiryMs;
        // Selecting this member sets the availability reason. Its case name is what the busy text
        // later shows, and without a reason there would be nothing to count down.
        facts.Availability.MutableUpgradeCrafting();
    }
};

TEST_F(BusyEntries, TheCountdownSetsItsTextsOncePerSecondAndEndsComplete)
{
    const auto now = Stage.Clock->NowMs;
    // Whole seconds are used on both sides: the 4500 ms period counts as 4 and the 2500 ms left as
    // 2, giving 2 / 4 = 0.5. Unrounded values would give about 0.56 and fail the indicator check.
    Busy(now - 2000, now + 2500);
    CharacterController controller;
    auto& entry = Entry(controller, "Vexa");
    entry.UpdateCharacterData();
    EXPECT_TRUE(entry.CountdownRunning());
    EXPECT_TRUE(entry.Rect("_rect_busy")->Visible());
    EXPECT_FALSE(entry.Rect("_rect_complete")->Visible());

    Stage.Loop.Frame(1.0F / 30);
    EXPECT_EQ(entry.Text("_txt_busy_reason")->Data()._text, "UpgradeCrafting");
    EXPECT_EQ(entry.Text("_txt_busy_time")->Data()._text, "2s");
    // Period 4 s, 2 s left: half way.
    EXPECT_FLOAT_EQ(entry.Image("_img_busy_indicator")->Data()._fillValue, 0.5F);
    // Counts how often the clock was asked for the time left. Five more frames within the same
    // second must not raise it, which shows that the frame step returns before it rebuilds any
    // text.
    const int asked = Stage.Clock->TimeLeftAsked;
    for (int i = 0; i < 5; ++i)
        Stage.Loop.Frame(1.0F / 30);
    EXPECT_EQ(Stage.Clock->TimeLeftAsked, asked); // the same second: nothing set

    // 1500 ms are left now, which shows as 1s.
    Stage.Clock->NowMs += 1000;
    Stage.Loop.Frame(1.0F / 30);
    EXPECT_EQ(entry.Text("_txt_busy_time")->Data()._text, "1s");
    // This puts the clock 500 ms past the expiry. The next frame ends the countdown and swaps the
    // busy panel for the complete one.
    Stage.Clock->NowMs += 2000;
    Stage.Loop.Frame(1.0F / 30);
    EXPECT_FALSE(entry.CountdownRunning());
    EXPECT_TRUE(entry.Rect("_rect_complete")->Visible());
    EXPECT_FALSE(entry.Rect("_rect_busy")->Visible());
    // A finished countdown has to take its callback out of the loop, or it would go on running
    // each frame.
    EXPECT_EQ(Stage.Loop.Count(), 0U);
}

TEST_F(BusyEntries, AStartEqualToTheExpiryGivesAnEmptyIndicator)
{
    const auto now = Stage.Clock->NowMs;
    // The period is 0, so the indicator has no ratio to show and must stay at 0. The expiry is
    // already reached, so one frame is enough to complete.
    Busy(now, now);
    CharacterController controller;
    auto& entry = Entry(controller, "Vexa");
    entry.UpdateCharacterData();
    Stage.Loop.Frame(1.0F / 30);
    EXPECT_FLOAT_EQ(entry.Image("_img_busy_indicator")->Data()._fillValue, 0.0F);
    EXPECT_FALSE(entry.CountdownRunning());
    EXPECT_TRUE(entry.Rect("_rect_complete")->Visible());
}

TEST_F(BusyEntries, ABusyHeroWithoutARecordStopsTheCountdown)
{
    const auto now = Stage.Clock->NowMs;
    Busy(now, now + 60'000);
    // Only the record goes; the availability stays, so the refresh still starts a countdown. The
    // first frame then finds no record and stops it. With 60 seconds left, expiry cannot be the
    // reason.
    Stage.Roster.Heroes["Vexa"].Record.reset();
    CharacterController controller;
    auto& entry = Entry(controller, "Vexa");
    entry.UpdateCharacterData();
    EXPECT_TRUE(entry.CountdownRunning());
    Stage.Loop.Frame(1.0F / 30);
    EXPECT_FALSE(entry.CountdownRunning());
    EXPECT_EQ(Stage.Loop.Count(), 0U);
}

TEST_F(BusyEntries, DisposingStopsTheCountdown)
{
    const auto now = Stage.Clock->NowMs;
    Busy(now, now + 60'000);
    CharacterController controller;
    auto& entry = Entry(controller, "Vexa");
    entry.UpdateCharacterData();
    // Finalise comes before any frame has run, so the countdown has not written its text yet. The
    // empty busy time at the end shows that the later frame did not reach it either.
    controller.Finalise();
    EXPECT_FALSE(entry.CountdownRunning());
    Stage.Loop.Frame(1.0F / 30); // the elements' pending notifications run once and go
    EXPECT_EQ(Stage.Loop.Count(), 0U);
    EXPECT_EQ(entry.Text("_txt_busy_time")->Data()._text, "");
}

// The refresh takes two steps: a matching record marks the controller, and the next
// EvtInventoryUpdated acts on the mark. In the second case Gold follows the shard record and must
// not clear the mark.
TEST_F(CharacterEntries, VaultAndAwayMissionRecordsMarkTheEntriesForTheNextInventoryUpdate)
{
    struct Case
    {
        const char* Name;
        std::vector<std::string> VaultIds;
        bool AwayMission;
        bool Refreshed;
    };
    const std::vector<Case> cases = {
        {"a shard record", {"Shard_Vexa"}, false, true},
        {"a shard record then another record of the same delta", {"Shard_Vexa", "Gold"}, false, true},
        {"a material record", {"Material_Iron"}, false, true},
        {"another record only", {"Gold"}, false, false},
        {"an away-mission status", {}, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CharacterStage stage;
        auto& facts = stage.OwnedHero("Vexa");
        facts.ShardRequirement = 10;
        CharacterController controller;
        auto& entry = *controller.Find("Vexa");
        entry.UpdateCharacterData();
        stage.Inventory.SetShards("Vexa", 4); // the delta's change, not yet shown

        for (const auto& id : c.VaultIds)
        {
            Protos::Inventory::PlayerVaultItem item;
            item.RefViId = id;
            State::StateChannels::SendRecord(Protocol::RefTo(item));
        }
        // The status is sent with default contents, so its type alone has to be enough to mark the
        // entries.
        if (c.AwayMission)
            State::StateChannels::SendRecord(Protocol::RefTo(Protos::Inventory::AwayMissionStatusProto()));
        // Sent in each case, also after Gold alone, where the count stays 0. The event by itself
        // refreshes nothing.
        Core::StaticCh<State::EvtInventoryUpdated>::Send(State::EvtInventoryUpdated());
        EXPECT_EQ(entry.CurrentShards(), c.Refreshed ? 4 : 0);
        // The mark is spent by the update, so a later update without new records does no work.
        EXPECT_FALSE(controller.ShouldUpdateCharacter());
    }
}

TEST_F(CharacterEntries, RecordUpdatesTheCurrentCharacterAndConsumablesRefresh)
{
    auto& facts = Stage.OwnedHero("Vexa");
    Stage.OwnedHero("Orrin");
    CharacterController controller;
    auto& vexa = Entry(controller, "Vexa");
    auto& orrin = Entry(controller, "Orrin");

    facts.Level = 5;
    // Vexa's level has changed as well, but the event names Orrin. Vexa keeps showing 0 until an
    // event carries her own key.
    Core::StaticCh<State::EvtPlayerCharacterUpdate>::Send(State::EvtPlayerCharacterUpdate{"Orrin"});
    EXPECT_EQ(vexa.Level(), 0);
    Core::StaticCh<State::EvtPlayerCharacterUpdate>::Send(State::EvtPlayerCharacterUpdate{"Vexa"});
    EXPECT_EQ(vexa.Level(), 5);

    Stage.Roster.Heroes["Orrin"].Level = 2;
    Core::StaticCh<F::EvtCurrentCharacter>::Send(F::EvtCurrentCharacter("Orrin"));
    EXPECT_EQ(orrin.Level(), 2);

    // Both heroes change before a single event that names nobody, so it has to refresh every
    // entry.
    facts.Level = 9;
    Stage.Roster.Heroes["Orrin"].Level = 8;
    Core::StaticCh<F::EvtConsumableUsed>::Send(F::EvtConsumableUsed());
    EXPECT_EQ(vexa.Level(), 9);
    EXPECT_EQ(orrin.Level(), 8);
}

TEST_F(CharacterEntries, AbilitiesEnergyAndCritFromTheVersion)
{
    Stage.OwnedHero("Vexa");
    Stage.Roster.Heroes["Guard"].Info.emplace();
    Protos::Gmt::RuvadiGMTProto hero;
    hero.TemplateId = State::IGmtManager::KeyOf<Combat::CharacterProto>("Vexa");
    {
        // The inner block limits this name to the hero's version, which is moved into the wrapper
        // at its end. The NPC block below uses the same name for its own.
        Combat::CombatCoreCharacterVersion version;
        auto& collectible = version.MutableCollectible();
        collectible.Ability01.Mutable().SetRefCcoaActionTaskId("CCOA_Strike");
        collectible.Ability02.Mutable().SetRefCcoaActionTaskId("CCOA_Retired"); // names no action task
        collectible.EnergyStats.Mutable().Ab01EnergyOnBasicAttack = 3;
        auto& wrapper = hero.MutableCombatCoreCharacter().Version.emplace_back();
        wrapper.SetCharVersion(std::move(version));
    }
    Protos::Gmt::RuvadiGMTProto npc;
    npc.TemplateId = State::IGmtManager::KeyOf<Combat::CharacterProto>("CCD_Guard");
    {
        Combat::CombatCoreCharacterVersion version;
        auto& stats = version.MutableNpc();
        stats.DeltaCritPct = 0.05F;
        stats.DeltaDodgeChancePct = 0.125F;
        auto& wrapper = npc.MutableCombatCoreCharacter().Version.emplace_back();
        wrapper.SetCharVersion(std::move(version));
    }
    Protos::Gmt::RuvadiGMTProto npcTemplate = Npc("Guard", "CCD_Guard");
    Protos::Gmt::RuvadiGMTProto strike;
    // The action task is stored as "Strike" while the ability refers to "CCOA_Strike", so the
    // lookup has to drop the prefix. Nothing is stored for "CCOA_Retired", which leaves the second
    // ability empty.
    strike.TemplateId = State::IGmtManager::KeyOf<Combat::ActionTask>("Strike");
    strike.MutableCombatCoreAction().Name = "Strike";
    Stage.Templates.SetTemplates({hero, npc, npcTemplate, strike});
    // The entry looks up its facts by its own key. Without Info here the refresh would skip the
    // parts checked for the guard below.
    Stage.Roster.Heroes["CCD_Guard"].Info.emplace();

    CharacterController controller;
    auto& vexa = Entry(controller, "Vexa");
    vexa.UpdateCharacterData();
    EXPECT_TRUE(vexa.Rect("_rect_ability1")->Visible());
    EXPECT_EQ(
        vexa.Text("_txt_ability1_label")->Data()._text,
        Stage.Texts.GetGeneralTableTextValueKey(F::TableEnum::CombatAbilities, F::GeneralFieldEnum::Name, "Strike"));
    EXPECT_FALSE(vexa.Text("_txt_ability2_label")->Visible()) << "a reference without its action task is no ability";
    EXPECT_EQ(vexa.Text("_txt_ability2_desc")->Data()._text, "");
    // Only the first ability's energy was set; the second reads as "0" and not as an empty text.
    EXPECT_EQ(vexa.Text("_energy_for_ab1")->Data()._text, "3");
    EXPECT_EQ(vexa.Text("_energy_for_ab2")->Data()._text, "0");
    EXPECT_EQ(vexa.Text("_txt_crit")->Data()._text, ""); // a collectible version leaves crit alone

    auto& guard = Entry(controller, "CCD_Guard");
    guard.UpdateCharacterData();
    EXPECT_FALSE(guard.Rect("_rect_ability1")->Visible());
    // The stats are fractions shown as percentages, with decimals only where needed: 0.05 becomes
    // 5% and 0.125 becomes 12.5%.
    EXPECT_EQ(guard.Text("_txt_crit")->Data()._text, "5%");
    EXPECT_EQ(guard.Text("_txt_dodge")->Data()._text, "12.5%");
    // An NPC version has no collectible energy stats, so the energy text falls back to "0".
    EXPECT_EQ(guard.Text("_energy_for_ab1")->Data()._text, "0");
}

} // namespace
} // namespace Ruvadi::Avatar::UI
