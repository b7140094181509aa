// The start-combat screen's three checks on the loadout tests' templates (Ace level 5 and Cyd level 7 with a daily
// limit of 3 combat uses, Bolt level 3 without an entry), go and back with the navigation latch, the system back key's
// conditions, the consumables popup on low health and the re-checks after a consumable or a hero placed in a slot.

#include "combat/presentation/ui/StartCombatScreenController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "combat/presentation/tests/LoadoutTestKit.h"
#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/GroupLog.h"
#include "map/api/EntityInteraction.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/VaultManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/tests/RulesFixture.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/framework/tests/ControllerTestKit.h"
#include "ui/framework/tests/SettableClock.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Gmt = Protos::Gmt;
using State::Testing::Envelope;
using State::Testing::HeroRecord;
using State::Testing::RuvadiInventoryItemProto;
using UI::Framework::EvtConsumablePopupOpen;

// Checks when the start-combat screen lets the player go, by feeding it player records, templates
// and an encounter source and reading its buttons, texts and recorded calls. The fixture installs
// recorders for the UI, the visuals, the encounter and the experience queue, then builds the
// screen on prepared templates. A test normally changes records first and then calls Open, whose
// event makes the controller run its ally, health and cost checks; their results reach the go
// button and the loadout observer. Go and back share one latch, which the next opening lifts.
class FixedEncounter final : public IEncounterManager
{
public:
    void HandleEncounter(const std::string&, const State::EncounterSourceWrapper&, EncounterComplete, bool,
                         std::function<void()>) override
    {
    }
    void ClearActiveEncounter() override {}
    [[nodiscard]] const Protos::Common::EncounterSource* EncounterSource() const override
    {
        // Null means that no encounter is active, which the screen treats as free. Otherwise the
        // pointer refers to the member itself, so a test that resets Source ends its validity.
        return Source ? &*Source : nullptr;
    }
    std::optional<Protos::Common::EncounterSource> Source;
};

class RecordingVisuals final : public Testing::QuietCombatVisualsManager
{
public:
    // Keeps just the size, and one element for each call, so a line-up handed over twice shows as
    // two elements.
    void SetSelectedCharacters(CharacterList chosen) override { Selected.push_back(chosen.size()); }
    void ExitCharacterSelect() override { ++Exits; }
    std::vector<std::size_t> Selected; // the size of each line-up handed over
    int Exits = 0;
};

class Experiences final : public Progression::IPlayerExperienceQueueManager
{
public:
    void FindAndRunFirstExperience() override {}
    void StartExperience(std::string, std::function<void()>) override {}
    // Running is the one answer a test can vary; it decides whether the system back key is
    // ignored.
    [[nodiscard]] bool IsRunningExperience() const override { return Running; }
    [[nodiscard]] ActiveQueue GetActivePlayerExperienceQueue() const override { return {}; }
    void DbgCompleteCurrentStep() override {}
    bool Running = false;
};

// Holds the global observer slot for its own lifetime. It is not copyable, because destroying a
// copy would clear the slot under the original.
class RecordingRoad final : public ILoadoutRoadObserver
{
public:
    RecordingRoad() { LoadoutRoad::SetObserver(this); }
    ~RecordingRoad() override { LoadoutRoad::SetObserver(nullptr); }
    RecordingRoad(const RecordingRoad&) = delete;
    RecordingRoad& operator=(const RecordingRoad&) = delete;
    // Results are appended with each run of the checks, so tests read back() for the latest one.
    void OnStartCombatChecks(const StartCombatChecks& checks) override { Checks.push_back(checks); }
    std::vector<StartCombatChecks> Checks;
};

class StartCombatScreen : public State::Testing::RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        auto templates = Testing::LoadoutTemplates();
        for (auto& t : templates)
        {
            // Fixes the threshold at 20 %, the number the health test's arithmetic is built on.
            if (t.TemplateId == "CCOCC_Default")
                t.MutableCombatConstants().MinHealthPctToBeginCombat = 20;
        }
        // A price of 10 lets the tests sit right at the edge: 10 credits pay it, 9 do not.
        templates.push_back(Envelope("CBP_Entry",
                                     [](Gmt::RuvadiGMTProto& e)
                                     {
                                         auto& item = e.MutableCostBox().Items.emplace_back();
                                         item.RefViItem = "Credits";
                                         item.Count = 10;
                                     }));
        // Calling MutableCostBox makes the box present with no items, which is a different case
        // from an id that has no template.
        templates.push_back(Envelope("CBP_Empty", [](Gmt::RuvadiGMTProto& e) { (void)e.MutableCostBox(); }));
        SetTemplates(std::move(templates));
        Hold({HeroRecord("Ace", 5), HeroRecord("Bolt", 3), HeroRecord("Cyd", 7)});
        // Puts this screen on top of the recorded stack, which the system back key looks at.
        UI.Push(UI::Framework::Testing::Screen(StartCombatScreenController::kScreenId));
        Screen = std::make_shared<StartCombatScreenController>();
        UI.RegisterController(Screen);
    }
    void TearDown() override
    {
        // The screen goes first, while the singletons and the rules world it was built on are
        // still there.
        Screen.reset();
        UI.Clear();
        RulesWorld::TearDown();
    }

    // The hero's combat uses today.
    void Uses(const std::string& hero, int level, int uses)
    {
        auto record = HeroRecord(hero, level);
        // Mutable() creates the tracker, so even 0 uses gives a hero with a tracker, unlike the
        // plain records held in SetUp.
        record.MutablePlayerCharacter().CombatUseLimitsTracker.Mutable().CurrentUses = uses;
        Hold({record});
    }
    // The player's profile: the saved character loadout and the avatar's damage between fights.
    void Profile(const std::map<int, std::string>& slots, int healthDamage = 0)
    {
        // The whole profile is built anew on each call, so leaving out the damage also sets it
        // back to 0, and passing no slots empties the loadout.
        RuvadiInventoryItemProto profile = State::Testing::DamageRecord(healthDamage, 0);
        auto& loadout = profile.MutablePlayerProfile().CharacterLoadout.Mutable();
        for (const auto& [slot, hero] : slots)
            loadout.SelectedCharacterLoadout.Set(slot, hero);
        Hold({profile});
    }
    void Open()
    {
        // Goes through the event, as the game does, and not through a method of the screen. The
        // callback counts how often the screen confirms a selection, which makes Selected the
        // measure for a go that went through.
        Ruvadi::Core::StaticCh<EvtStartCombatCharacterSelect>::Send({[this]
                                                                     {
                                                                         ++Selected;
                                                                     }});
    }
    [[nodiscard]] bool GoInteractable() const { return Screen->GoButton().GetData()._isInteractable; }
    [[nodiscard]] bool DisabledRectShown() const { return Screen->GoButtonDisabledRect().Visible(); }
    // The avatar's total health at the player's level.
    [[nodiscard]] int TotalHealth() const
    {
        const auto& constants = Templates().Get<Gmt::Combat::CombatConstantsProto>("Default");
        const auto avatar = CharacterDataHelper::GeneratePlayerDataWrapper({});
        // Computed by the rules' own calculator instead of written as a number, so the health
        // limits follow the templates when these change.
        return State::Rules::CombatStatCalculator::GetTotalHealth(constants, Player.Level, avatar.get(), 1.0F);
    }

    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    UI::Framework::Testing::RecordingUIManager UI;
    // The recorder comes before its Restore throughout this list: reverse destruction then puts
    // the old singleton back before the recorder is gone.
    Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Restore UISwap =
        Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Temp(UI);
    Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Temp(UI);
    FixedEncounter Encounter;
    Ruvadi::Core::Singleton<IEncounterManager>::Restore EncounterSwap =
        Ruvadi::Core::Singleton<IEncounterManager>::Temp(Encounter);
    RecordingVisuals Visuals;
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore VisualsSwap =
        Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(Visuals);
    State::VaultManager Vault;
    Ruvadi::Core::Singleton<State::IVaultManager>::Restore VaultSwap =
        Ruvadi::Core::Singleton<State::IVaultManager>::Temp(Vault);
    Experiences Queue;
    Ruvadi::Core::Singleton<Progression::IPlayerExperienceQueueManager>::Restore QueueSwap =
        Ruvadi::Core::Singleton<Progression::IPlayerExperienceQueueManager>::Temp(Queue);
    RecordingRoad Road;
    std::shared_ptr<StartCombatScreenController> Screen;
    int Selected = 0;
};

TEST_F(StartCombatScreen, TheAllyCheckReadsBothSlotsAgainstTheirDailyLimits)
{
    struct Case
    {
        const char* Name;
        std::map<int, std::string> Loadout;
        int AceUses; // Ace: level 5, at most 3
        bool Passes;
    };
    const Case cases[] = {
        {"slot 0 at 3 of 3 fails", {{0, "Ace"}, {1, "Bolt"}}, 3, false},
        {"2 of 3 passes", {{0, "Ace"}, {1, "Bolt"}}, 2, true},
        {"slot 1 at its limit fails too", {{0, "Bolt"}, {1, "Ace"}}, 3, false},
        {"a level without an entry is never limited", {{0, "Bolt"}}, 3, true},
        {"empty slots pass", {}, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Profile(c.Loadout);
        // Records have to be in place before Open, since the opening is what runs the check. Ace
        // stays under test in each case, also when no slot holds it, to show that a hero outside
        // the loadout does not count.
        Uses("Ace", 5, c.AceUses);
        // Far above the limit of 3 that Ace has, yet it must not matter: Bolt's level 3 has no
        // entry in the limits.
        Uses("Bolt", 3, 99);
        Open();
        EXPECT_EQ(Screen->AllyUseLimits(), c.Passes);
        EXPECT_EQ(GoInteractable(), c.Passes);
        EXPECT_EQ(DisabledRectShown(), !c.Passes);
        ASSERT_FALSE(Road.Checks.empty());
        // The observer must be told the same result as the button shows; with health and cost in
        // order, the ally check alone decides GoEnabled.
        EXPECT_EQ(Road.Checks.back().AlliesOk, c.Passes);
        EXPECT_EQ(Road.Checks.back().GoEnabled, c.Passes);
    }
}

TEST_F(StartCombatScreen, AHeroWithoutATrackerOrWithoutLimitsPasses)
{
    EXPECT_TRUE(StartCombatScreenController::CheckCharacterUseLimit("Ace")); // no tracker
    // An id without any record passes as well, so an unknown hero does not block the fight.
    EXPECT_TRUE(StartCombatScreenController::CheckCharacterUseLimit("Nobody"));
    Uses("Cyd", 7, 3);
    // Uses must stay below the limit: at level 7 the third use of 3 is already spent, and 3 is not
    // below 3.
    EXPECT_FALSE(StartCombatScreenController::CheckCharacterUseLimit("Cyd"));
}

TEST_F(StartCombatScreen, ALimitOfNoUsesKeepsOutOnlyAHeroWithATracker)
{
    auto templates = Testing::LoadoutTemplates();
    for (auto& t : templates)
        if (t.TemplateId == "CCV_CharacterConfigValues")
        {
            // Adds an entry for level 3 beside the existing ones, so that Bolt gets a limit of 0
            // while Ace keeps its own.
            auto& entry =
                t.MutableCharacterConfigValues().CombatUseLimits.Mutable().MaxUsages.Mutable().Entry.emplace_back();
            entry.Level = 3;
            entry.Value = 0;
        }
    // Replaces the templates of SetUp after the screen was built; the check is called statically
    // below and so has to read the current ones.
    SetTemplates(std::move(templates));
    Hold({HeroRecord("Bolt", 3)});
    EXPECT_TRUE(StartCombatScreenController::CheckCharacterUseLimit("Bolt")) << "no uses counted yet: no limit";
    Uses("Bolt", 3, 0);
    EXPECT_FALSE(StartCombatScreenController::CheckCharacterUseLimit("Bolt")) << "counted, and 0 is not below 0";
    EXPECT_TRUE(StartCombatScreenController::CheckCharacterUseLimit("Ace")); // level 5: 3 uses, none used
}

TEST_F(StartCombatScreen, TheHealthCheckComparesWhatIsLeftWithThePercentage)
{
    const int total = TotalHealth();
    ASSERT_GT(total, 0);
    // Adding 99 before the division rounds the needed health up. With a total of 101, 2020 + 99
    // gives 21 needed and 80 damage allowed: 21 of 101 is just over 20 %, while one more damage
    // leaves 20, which is just under.
    const int allowed = total - (20 * total + 99) / 100; // the most damage that leaves 20 % of the total
    struct Case
    {
        int Damage;
        bool Passes;
    };
    for (const Case c : {Case{0, true}, Case{allowed, true}, Case{allowed + 1, false}})
    {
        SCOPED_TRACE(c.Damage);
        std::vector<EvtConsumablePopupOpen> popups;
        // The listener writes into popups by reference. Being declared after it, the listener ends
        // first, and a new pair in each pass keeps the counts of the cases apart.
        const auto listening = Ruvadi::Core::StaticCh<EvtConsumablePopupOpen>::Subscribe(
            [&](const EvtConsumablePopupOpen& evt) { popups.push_back(evt); });
        Profile({}, c.Damage);
        Open();
        EXPECT_EQ(Screen->PlayerHasEnoughHealth(), c.Passes);
        EXPECT_EQ(GoInteractable(), c.Passes);
        // The popup belongs to the failed check alone, and one opening must raise it once.
        ASSERT_EQ(popups.size(), c.Passes ? 0U : 1U);
        if (!c.Passes)
        {
            EXPECT_EQ(popups[0].Mode, EvtConsumablePopupOpen::ConsumablePopupMode::PLAYER_HEALTH_INCREASE);
            EXPECT_EQ(popups[0].CharacterId, "PlayerAvatar");
        }
    }
}

TEST_F(StartCombatScreen, AConsumableUsedRunsTheHealthCheckAgain)
{
    // Damage equal to the total leaves no health, so the opening starts from a disabled button.
    Profile({}, TotalHealth());
    Open();
    ASSERT_FALSE(GoInteractable());
    Profile({}, 0); // the potion's delta
    // There is no second Open here: the event itself has to bring the new health to the button.
    Ruvadi::Core::StaticCh<UI::Framework::EvtConsumableUsed>::Send({});
    EXPECT_TRUE(Screen->PlayerHasEnoughHealth());
    EXPECT_TRUE(GoInteractable());
    EXPECT_FALSE(DisabledRectShown());
    // The repeated check has to be reported to the observer too, not just shown.
    EXPECT_TRUE(Road.Checks.back().HealthOk);
}

TEST_F(StartCombatScreen, WithoutTheCombatConstantsTheHealthCheckFailsWithItsError)
{
    auto templates = State::Testing::RulesTemplates();
    // Takes out just the constants, so the failure can be traced to the missing template and not
    // to an empty store.
    std::erase_if(templates, [](const Gmt::RuvadiGMTProto& t) { return t.TemplateId == "CCOCC_Default"; });
    SetTemplates(std::move(templates));
    Ruvadi::Core::Testing::GroupLog log("ui.start_combat_screen_controller");
    // Missing constants count as not enough health, so the error keeps the fight closed instead of
    // letting it through. The check is static and needs no opening.
    EXPECT_FALSE(StartCombatScreenController::CheckPlayerHealth());
    EXPECT_EQ(log.Containing("Could not find CombatConstantsProto with id Default").size(), 1U);
}

TEST_F(StartCombatScreen, TheCostIsFreeForACampaignOrAMissingBoxAndPaidOtherwise)
{
    struct Case
    {
        const char* Name;
        std::optional<Protos::Common::EncounterSource> Source;
        int Credits;
        bool Free, Affordable;
    };
    Protos::Common::EncounterSource campaign;
    (void)campaign.MutableCampaign();
    // The campaign names the same paid box as the spawn and is tried with 0 credits, so only its
    // kind can make it free.
    campaign.RefCbpCostBoxEntry = "CBP_Entry";
    Protos::Common::EncounterSource spawn;
    spawn.MutableSpawn().SpawnId = "spawn-30";
    spawn.RefCbpCostBoxEntry = "CBP_Entry";
    // Copies of the spawn that differ in the box id alone, which leaves the box as the reason for
    // a different result.
    Protos::Common::EncounterSource emptyBox = spawn;
    emptyBox.RefCbpCostBoxEntry = "CBP_Empty";
    Protos::Common::EncounterSource missingBox = spawn;
    missingBox.RefCbpCostBoxEntry = "CBP_Nowhere";
    const Case cases[] = {
        {"no source", std::nullopt, 0, true, true},
        {"a campaign with a cost box shows Free", campaign, 0, true, true},
        {"a box without items", emptyBox, 0, true, true},
        {"a missing box", missingBox, 0, true, true},
        {"a box the vault pays", spawn, 10, false, true},
        {"a box the vault cannot pay", spawn, 9, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Encounter.Source = c.Source;
        // The vault is filled before the opening, as affordability is worked out then.
        Hold({State::Testing::VaultRecord("Credits", c.Credits)});
        Open();
        EXPECT_EQ(Screen->AffordCost(), c.Affordable);
        // The override text marks a free fight, not an affordable one: with 10 credits for the box
        // of 10 it stays hidden while go is enabled.
        EXPECT_EQ(Screen->CostOverrideText().Visible(), c.Free);
        EXPECT_EQ(GoInteractable(), c.Affordable);
        // A free fight reports no cost lines at all, even when the campaign's source names a box.
        EXPECT_EQ(Road.Checks.back().CostItems,
                  c.Free ? std::vector<std::string>{} : std::vector<std::string>{"10 Credits"});
    }
}

TEST_F(StartCombatScreen, TheCostLineTakesTheAffordabilityColourButACampaignLeavesItAlone)
{
    UI::Framework::ColorConfig colours;
    colours.StoreCostColorAffordable = Engine::Color(0.0F, 1.0F, 0.0F, 1.0F);
    colours.StoreCostColorUnaffordable = Engine::Color(1.0F, 0.0F, 0.0F, 1.0F);
    // Differs from both configured colours, so a text left alone can be told from one that was
    // coloured.
    const Engine::Color untouched = Engine::Color(0.5F, 0.5F, 0.5F, 1.0F);
    UI.Colors = &colours;
    // SetUp built its screen before the colours existed, so that one is released and a new one
    // registered.
    Screen.reset();
    UI.Clear();
    Screen = std::make_shared<StartCombatScreenController>(); // takes the colours when it is built
    UI.RegisterController(Screen);

    struct Case
    {
        const char* Name;
        const char* Box; // nullptr: a campaign
        int Credits;
        Engine::Color Expected;
    };
    const Case cases[] = {
        {"a campaign keeps the colours it had", nullptr, 0, untouched},
        {"a box without items is free and affordable", "CBP_Empty", 0, colours.StoreCostColorAffordable},
        {"a box the vault pays", "CBP_Entry", 10, colours.StoreCostColorAffordable},
        {"a box the vault cannot pay", "CBP_Entry", 9, colours.StoreCostColorUnaffordable},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Protos::Common::EncounterSource source;
        if (c.Box == nullptr)
            (void)source.MutableCampaign();
        else
            source.MutableSpawn().SpawnId = "spawn-30";
        // A campaign gets the paid box too, with 0 credits. If the box were looked at, the text
        // would turn to the unaffordable colour.
        source.RefCbpCostBoxEntry = c.Box != nullptr ? c.Box : "CBP_Entry";
        Encounter.Source = source;
        Hold({State::Testing::VaultRecord("Credits", c.Credits)});
        // The texts outlive a case and keep their colour, so both are reset before each opening;
        // otherwise the campaign check would depend on the order of the cases.
        Screen->CostOverrideText().SetColor(untouched);
        Screen->CostTitleText().SetColor(untouched);
        Open();
        for (const auto* text : {&Screen->CostOverrideText(), &Screen->CostTitleText()})
        {
            const Engine::Color shown = text->GetData()._color;
            EXPECT_TRUE(Engine::Color::Approximately(shown, c.Expected))
                << shown.r << ", " << shown.g << ", " << shown.b << ", " << shown.a;
        }
    }
    // The configuration is a local of this test while the UI lives on into TearDown, so the
    // pointer must be dropped before the body ends.
    UI.Colors = nullptr;
}

// What the screen asks of its cost view.
class RecordingCostView final : public ICombatCostView
{
public:
    // Factory and view write into the same vector, which keeps their calls in one sequence. It is
    // held by reference and must exist for as long as calls arrive.
    explicit RecordingCostView(std::vector<std::string>& calls) : m_calls(calls) {}
    void SetCost(const Protos::Gmt::CostBoxProto& costBox) override
    {
        m_calls.push_back("set " + std::to_string(costBox.Items.size()));
    }
    void HideAll() override { m_calls.emplace_back("hide"); }

private:
    std::vector<std::string>& m_calls;
};

class RecordingCostViews final : public ICombatCostViewFactory
{
public:
    explicit RecordingCostViews(std::vector<std::string>& calls) : m_calls(calls) {}
    [[nodiscard]] std::unique_ptr<ICombatCostView> MakeCostView(const std::string& id,
                                                                const std::string& parentControllerId,
                                                                const UI::Framework::ColorConfig*) const override
    {
        // Records the full id, parent first. The method is const, but the vector is reached
        // through a reference and can still grow.
        m_calls.push_back(parentControllerId + "." + id);
        return std::make_unique<RecordingCostView>(m_calls);
    }

private:
    std::vector<std::string>& m_calls;
};

TEST_F(StartCombatScreen, TheCostViewShowsAPaidBoxAndHidesItsItemsWhenFree)
{
    std::vector<std::string> calls;
    RecordingCostViews views(calls);
    {
        // The factory is needed only while the screen is being built; after this block the slot is
        // restored and the screen goes on with the view it received.
        const auto viewsSlot = Ruvadi::Core::Singleton<ICombatCostViewFactory>::Temp(views);
        Screen.reset();
        UI.Clear();
        Screen = std::make_shared<StartCombatScreenController>();
        UI.RegisterController(Screen);
    }
    Protos::Common::EncounterSource spawn;
    spawn.MutableSpawn().SpawnId = "spawn-300";
    spawn.RefCbpCostBoxEntry = "CBP_Entry";
    Encounter.Source = spawn;
    Open();
    // Without a source the fight is free, so the second opening has to hide what the first one
    // showed.
    Encounter.Source.reset();
    Open();
    // The exact sequence also shows that building asks for one view and sets no cost before an
    // opening; the 1 is the number of items in the box.
    EXPECT_EQ(calls, (std::vector<std::string>{"Start_Combat_Screen_Controller.combat", "set 1", "hide"}));
}

TEST_F(StartCombatScreen, APlacedHeroReenablesGoOnlyWhenBothSlotsAreWithinTheirLimits)
{
    // Both heroes stand at 3 of 3, so replacing one of them cannot be enough.
    Uses("Ace", 5, 3);
    Uses("Cyd", 7, 3);
    Profile({{0, "Ace"}, {1, "Cyd"}});
    Open();
    ASSERT_FALSE(GoInteractable());
    // An ability slot changes nothing.
    Ruvadi::Core::StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Ability, "Ace", "Punch", 0});
    EXPECT_FALSE(GoInteractable());
    // Bolt (unlimited) replaces Ace, but Cyd in the other slot is still at its limit.
    Profile({{0, "Bolt"}, {1, "Cyd"}});
    Ruvadi::Core::StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Character, "PlayerAvatar", "Bolt", 0});
    // Slot 0 is fine now, but the re-check covers both slots and Cyd still fails it.
    EXPECT_FALSE(Screen->AllyUseLimits());
    EXPECT_FALSE(GoInteractable());
    EXPECT_TRUE(DisabledRectShown());
    // The event's hero counts for its slot even before the roster shows it.
    Ruvadi::Core::StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Character, "PlayerAvatar", "Bolt", 1});
    // The profile still has Cyd in slot 1; the check takes Bolt from the event for that slot and
    // reads Bolt for slot 0 from the profile, so both pass.
    EXPECT_TRUE(Screen->AllyUseLimits());
    EXPECT_TRUE(GoInteractable());
    EXPECT_FALSE(DisabledRectShown());
}

// The fly-in is handed the line-up's size at the opening and played once the screen's scene has loaded.
TEST_F(StartCombatScreen, TheLoadedScenePlaysTheFlyInForTheLineUpsSize)
{
    UI::Framework::Testing::SettableClock clock;
    const auto clockSwap = Ruvadi::Core::Singleton<State::IClockManager>::Temp(clock);
    Profile({{0, "Ace"}});
    Open();
    auto& flyIn = Screen->FlyIn();
    using Sequence = UI::Framework::TweenElementData::SequenceState;
    EXPECT_NE(flyIn.GetData()._sequenceState, Sequence::START) << "nothing plays before the scene is up";
    Ruvadi::Core::StaticCh<EvtCombatCharacterSelectSceneLoaded>::Send({});
    EXPECT_EQ(flyIn.GetData()._sequenceState, Sequence::START);
    // The data pointer is tested before the lookup, and the lookup before the value is read,
    // because a fatal assertion stops the test instead of dereferencing nothing.
    ASSERT_NE(flyIn.GetData()._contextualData, nullptr);
    const auto panels = flyIn.GetData()._contextualData->find("num_panels");
    ASSERT_NE(panels, flyIn.GetData()._contextualData->end());
    EXPECT_EQ(std::get<std::int32_t>(panels->second), 2) << "the avatar and the one filled ally slot";
}

TEST_F(StartCombatScreen, GoHandsOverTheLineUpOnceAndLatchesBothButtons)
{
    Profile({{0, "Ace"}});
    Open();
    // The handlers are called directly, past the disabled buttons, so it is the latch itself that
    // has to stop the second go and the back.
    Screen->OnStartCombatClicked();
    Screen->OnStartCombatClicked();
    Screen->OnBackButton();
    EXPECT_EQ(Selected, 1);
    // The line-up has a fixed size, the avatar and all ally places, although only one ally slot is
    // filled here. The fly-in counts filled slots instead.
    EXPECT_EQ(Visuals.Selected, std::vector<std::size_t>{1 + CharacterDataHelper::ALLY_COUNT});
    EXPECT_EQ(Visuals.Exits, 0);
    EXPECT_TRUE(UI.Pops.empty());
    EXPECT_FALSE(GoInteractable());
    EXPECT_FALSE(Screen->BackButton().GetData()._isInteractable);
    // The next opening lifts the latch.
    Open();
    EXPECT_FALSE(Screen->NavigationSelected());
    EXPECT_TRUE(Screen->BackButton().GetData()._isInteractable);
}

TEST_F(StartCombatScreen, BackEndsTheInteractionLeavesSelectionAndPops)
{
    int stops = 0;
    // Subscribed before the opening and kept in a local, so the count covers the whole test and
    // ends with it.
    const auto listening = Ruvadi::Core::StaticCh<Map::EntityStopInteraction>::Subscribe(
        [&](const Map::EntityStopInteraction&) { ++stops; });
    Open();
    Screen->OnBackButton();
    // Back has set the latch, so a go that follows must not confirm the selection: Selected stays
    // 0.
    Screen->OnStartCombatClicked();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Visuals.Exits, 1);
    EXPECT_EQ(UI.Pops, std::vector<bool>{false});
    EXPECT_EQ(Selected, 0);
}

TEST_F(StartCombatScreen, TheSystemBackKeyCountsOnlyOnThisScreenWithoutAnExperience)
{
    struct Case
    {
        const char* Name;
        const char* Screen;
        bool ExperienceRunning;
        bool Backs;
    };
    const Case cases[] = {
        {"another screen on top", "consumables", false, false},
        {"a player experience runs", StartCombatScreenController::kScreenId, true, false},
        {"this screen, nothing running", StartCombatScreenController::kScreenId, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The recorded pops survive from case to case, and the size check below wants those of
        // this case alone.
        UI.Pops.clear();
        // Pushed on top of the screens from SetUp and the earlier cases; the top one is what the
        // key's condition compares.
        UI.Push(UI::Framework::Testing::Screen(c.Screen));
        Queue.Running = c.ExperienceRunning;
        // Opens in the blocked cases as well, so the latch is down and cannot be the reason why
        // the key is ignored.
        Open();
        Ruvadi::Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
        EXPECT_EQ(UI.Pops.size(), c.Backs ? 1U : 0U);
        // The latch follows the key's effect: an ignored key must leave go and back usable.
        EXPECT_EQ(Screen->NavigationSelected(), c.Backs);
    }
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
