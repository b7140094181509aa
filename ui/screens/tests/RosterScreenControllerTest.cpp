// The roster screen: the grid built from the unlocked-first order, the name search (anywhere, any case, unnamed
// heroes hidden), the sorts, the tabs, showing a hero, a hero unlocked while the screen is open, a roster that
// grows, the screen and back-key events, and the entry and portrait sub-controllers on their own.

#include "ui/screens/RosterScreenController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/api/ITrainingManager.h"
#include "state/api/EvtPlayableCharacterSetLoaded.h"
#include "state/api/EvtPlayerCharacterUnlocked.h"
#include "state/api/EvtPlayerCharacterUpdate.h"
#include "state/api/EvtUnlockedCharacterSetLoaded.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ButtonGroupElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextInputElement.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/RectElementBadge.h"
#include "ui/screens/RosterSearch.h"
#include "ui/screens/api/EvtRosterListUpdate.h"
#include "ui/screens/api/IBadgeDisplayManager.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;
using Filter = RosterFilterSubController::SelectedFilter;

// Stands in for the badge manager and keeps what the roster screen tells it: feature
// registrations, update requests and the latest context list of each feature badge. The remaining
// calls do nothing. The tests install it through the singleton before a controller is made and
// read its public fields afterwards.
class RecordingBadges final : public IBadgeDisplayManager
{
public:
    struct Registration
    {
        std::string Feature;
        std::string BadgeId;
        BadgeContextList Context;
    };
    // Kept in the order of the calls. The craft badge test relies on this when it pairs
    // registration i with grid entry i.
    std::vector<Registration> Registered;
    std::vector<std::vector<std::string>> Updates;

    void AddOrUpdateBadgeDisplay(const std::string&, const std::string&, std::shared_ptr<IBadgeableController>) override
    {
    }
    void AddFeatureBadgeDisplay(const std::string& featureId, const std::string& featureBadgeId,
                                std::shared_ptr<IBadgeableController>, BadgeContextList context) override
    {
        Registered.push_back({featureId, featureBadgeId, std::move(context)});
    }
    void AddMultiFeatureBadgeDisplay(const std::string&, std::shared_ptr<IBadgeableController>,
                                     const std::vector<std::string>&) override
    {
    }
    void UpdateBadges(const std::vector<std::string>& featureIds) override { Updates.push_back(featureIds); }
    void ReplaceFeatureContextList(const std::string& featureBadgeId, BadgeContextList context) override
    {
        // A second list for the same badge replaces the first, so only the final state can be
        // checked, not how often it was set.
        Contexts[featureBadgeId] = std::move(context);
    }
    std::map<std::string, BadgeContextList> Contexts; // the last context list of each feature badge
    void ClearBadgeAndRemoveBadgeDisplay(const std::string&, const std::string&) override {}
};

// Each hero's training awards the gear named after it.
class NamedGearTraining final : public Progression::ITrainingManager
{
public:
    // The gear ids are derived from the hero's id, so a test can tell whose gear a badge was
    // given: "Vexa" gives "Vexa_helm" and "Vexa_boots".
    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsForCharacter(std::string_view heroId) const override
    {
        return {std::string(heroId) + "_helm", std::string(heroId) + "_boots"};
    }
    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsNodeIdsForCharacter(std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] const Protos::Gmt::TrainingNodeTierProto* GetTrainingNodeTier(std::string_view, std::string_view,
                                                                                int) const override
    {
        return nullptr;
    }
    [[nodiscard]] std::vector<std::string> GetAllNodeIdsForCharacter(std::string_view) const override { return {}; }
    [[nodiscard]] std::vector<std::string> GetAllRankNodeIdsForCharacter(std::string_view) const override { return {}; }
    [[nodiscard]] std::vector<std::string> GetAllVisibleNodeIdsForCharacter(std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] std::int32_t GetNumTiersForNode(std::string_view, std::string_view) const override { return 0; }
    void CompleteTier(const std::string&, const std::string&, std::int32_t, std::function<void()>,
                      TierFailure onFailure) override
    {
        // Calling an empty std::function throws, so the callback is tested first. The success
        // callback is never called, as no tier can be completed here.
        if (onFailure)
            onFailure("no training server");
    }
};

// An element's record, whether the element holds it by value or by reference.
template <typename Element> auto Record(const Element& element)
{
    // The choice is made at compile time: if the record can be dereferenced, the value behind it
    // is returned, otherwise the record itself. Either way the caller gets a copy, so a test must
    // call this again after a change to see the new state. A pointer-like record must not be null,
    // since it is dereferenced unchecked.
    auto record = element.GetData();
    if constexpr (requires { *record; })
        return *record;
    else
        return record;
}

std::shared_ptr<F::UIScreenData> Screen(std::string id)
{
    // Only the id differs between the screens made here. The tests use them to set which screen is
    // current.
    return std::make_shared<F::UIScreenData>(std::move(id), F::UIScreenData::ContextMap(), true, std::nullopt, false,
                                             std::string());
}

// Five heroes: two unlocked (Vexa, Mirel), three locked; one locked hero has no template name.
class RosterScreenTest : public testing::Test
{
protected:
    RosterScreenTest()
    {
        // Some names end in a space, and the entries are expected to show it unchanged. "Nameless"
        // gets no name at all, which makes it the case of a hero without a template name.
        Roster->Names["Vexa"] = "Vexa ";
        Roster->Names["Mirel"] = "Mirel";
        Roster->Names["Gavrin"] = "Gavrin";
        Roster->Names["Elgara"] = "Elgara ";
        Roster->Unlocked = {"Mirel", "Vexa"};
        // Both orders are plain lists written by hand, not computed from Unlocked. A test that
        // changes the unlocked heroes must therefore also set ByUnlocked when it expects a new
        // order.
        Roster->ByUnlocked = {"Vexa", "Mirel", "Gavrin", "Elgara", "Nameless"};
        Roster->ByName = {"Elgara", "Gavrin", "Mirel", "Nameless", "Vexa"};
        // Made last, after the roster is filled and the singletons are swapped, because the
        // controller builds its grid from them while it is constructed.
        Controller = std::make_unique<RosterScreenController>();
    }

    // Lists the heroes of all the entries in grid order, including entries that a search has
    // hidden. Use ShownHeroes to see the effect of a search.
    [[nodiscard]] std::vector<std::string> EntryHeroes() const
    {
        std::vector<std::string> heroes;
        for (const auto& entry : Controller->Entries())
            heroes.push_back(entry->GetCharId());
        return heroes;
    }
    [[nodiscard]] std::vector<std::string> ShownHeroes() const
    {
        std::vector<std::string> heroes;
        for (const auto& entry : Controller->Entries())
            if (entry->EntryVisible())
                heroes.push_back(entry->GetCharId());
        return heroes;
    }
    // As the player types: through the search bar's element, as its control reports a change.
    void Type(const std::string& text) { Controller->SearchBar().OnInteraction(text); }

    Testing::ScreenStage Stage;
    std::shared_ptr<F::Testing::GenericRoster> Roster = std::make_shared<F::Testing::GenericRoster>();
    // Member order matters from here on: each swap is initialised from the member declared above
    // it. The Restore objects are kept as members so that the swap lasts as long as the fixture.
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
    std::shared_ptr<RecordingBadges> Badges = std::make_shared<RecordingBadges>();
    Core::Singleton<IBadgeDisplayManager>::Restore BadgesSwap = Core::Singleton<IBadgeDisplayManager>::Temp(Badges);
    Core::Singleton<Progression::ITrainingManager>::Restore TrainingSwap =
        Core::Singleton<Progression::ITrainingManager>::Temp(std::make_shared<NamedGearTraining>());
    // Declared last, so it is destroyed first, while the swapped-in managers are still in place.
    std::unique_ptr<RosterScreenController> Controller;
};

TEST_F(RosterScreenTest, TheGridHoldsAnEntryPerHeroInTheUnlockedFirstOrder)
{
    EXPECT_EQ(EntryHeroes(), Roster->ByUnlocked);
    EXPECT_EQ(Controller->RosterCharacterList(), Roster->ByUnlocked);
    EXPECT_EQ(Controller->EntryCount(), 5U);
    EXPECT_EQ(Controller->UnlockedCount(), 2U);
    EXPECT_EQ(Controller->ShownCount(), 5U);
    ASSERT_EQ(Controller->Entries().size(), 5U);
    // Entry ids count from zero by position in the grid, not by hero, so the fourth entry ends in
    // 3 whichever hero it shows.
    EXPECT_EQ(Controller->Entries()[3]->Id(), "roster_character_list.character_subcontroller_3");
    const auto data = Record(Controller->CharacterList());
    EXPECT_EQ(data._count, 5);
    // The id list is held through a pointer, so it is checked before the next line dereferences
    // it.
    ASSERT_NE(data._idList, nullptr);
    EXPECT_EQ(*data._idList, Roster->ByUnlocked);
    EXPECT_EQ(Record(Controller->SearchBar())._placeholderInputText, "Search");
}

TEST_F(RosterScreenTest, EntriesShowTheLockedLookExactlyForLockedHeroes)
{
    for (const auto& entry : Controller->Entries())
    {
        // Vexa and Mirel are the fixture's unlocked heroes. Each look is compared with this one
        // flag, so an entry showing both looks, or neither, fails.
        const bool unlocked = entry->GetCharId() == "Vexa" || entry->GetCharId() == "Mirel";
        EXPECT_EQ(entry->Unlocked(), unlocked) << entry->GetCharId();
        EXPECT_EQ(entry->LockedRect().Visible(), !unlocked) << entry->GetCharId();
        EXPECT_EQ(entry->UnlockedInfoRect().Visible(), unlocked) << entry->GetCharId();
        EXPECT_EQ(entry->SlotsRect().Visible(), unlocked) << entry->GetCharId();
        EXPECT_FALSE(entry->Badge().Visible());
    }
    ASSERT_EQ(Badges->Registered.size(), 5U);
    EXPECT_EQ(Badges->Registered[0].Feature, "LEVEL_REWARD_CRAFT");
    EXPECT_EQ(Badges->Registered[0].BadgeId, "roster_character_list.character_subcontroller_0.rect_badge");
    // The badge is registered without a context. The hero's gear follows in a separate
    // ReplaceFeatureContextList call, which the craft badge test further down checks.
    EXPECT_FALSE(Badges->Registered[0].Context.has_value());
}

TEST_F(RosterScreenTest, EntriesShowTheirHerosNameAndALevelOnlyWhenUnlocked)
{
    using Shown = std::pair<std::string, std::string>; // the name and the level
    // Reads the entry afresh by index at each call, because a sort gives the same entry another
    // hero.
    const auto texts = [this](std::size_t i)
    {
        const auto& entry = *Controller->Entries()[i];
        return std::pair(entry.NameText().Data()._text, entry.LevelText().Data()._text);
    };
    EXPECT_EQ(texts(0), Shown("Vexa ", "Level 0"));
    EXPECT_EQ(texts(2), Shown("Gavrin", ""));
    EXPECT_EQ(texts(4), Shown("", "")); // no template name
    // After the name sort entry 0 passes from Vexa to the locked Elgara and must lose its level,
    // while entry 2 passes from Gavrin to the unlocked Mirel and must gain one. This shows that
    // both texts are refreshed when an entry changes its hero.
    Testing::Click(Controller->Filter().NameButton());
    EXPECT_EQ(texts(0), Shown("Elgara ", ""));
    EXPECT_EQ(texts(2), Shown("Mirel", "Level 0"));
}

TEST_F(RosterScreenTest, SearchMatchesAnywhereInTheNameIgnoringCase)
{
    struct Case
    {
        const char* Text;
        std::vector<std::string> Shown;
    };
    const std::vector<Case> cases = {
        {"ga", {"Gavrin", "Elgara"}},
        {"GA", {"Gavrin", "Elgara"}},
        {"gAv", {"Gavrin"}},
        {"REL", {"Mirel"}},
        {"e", {"Vexa", "Mirel", "Elgara"}},
        {"zz", {}},
        // An empty text shows every named hero; the hero without a name stays hidden once a search ran.
        {"", {"Vexa", "Mirel", "Gavrin", "Elgara"}},
    };
    // The cases run one after another on the same controller, so each also proves that the search
    // before it leaves nothing behind. After "zz" has hidden everyone, the empty text must bring
    // four heroes back.
    for (const auto& c : cases)
    {
        Type(c.Text);
        EXPECT_EQ(ShownHeroes(), c.Shown) << '"' << c.Text << '"';
        // The count is kept by the controller apart from the entries' own visibility, so it is
        // compared separately.
        EXPECT_EQ(Controller->ShownCount(), c.Shown.size()) << '"' << c.Text << '"';
    }
}

TEST_F(RosterScreenTest, TheSearchComparesLettersWithoutCaseAndOtherBytesAsTheyAre)
{
    EXPECT_TRUE(RosterSearch::NameMatches("Gavrin", "GAVRIN"));
    EXPECT_TRUE(RosterSearch::NameMatches("Elgara", "LGA"));
    EXPECT_TRUE(RosterSearch::NameMatches("Anyone", ""));
    EXPECT_FALSE(RosterSearch::NameMatches("Gav", "Gavrin"));
    EXPECT_FALSE(RosterSearch::NameMatches("", "a"));
    // '@' and '`' sit beside the letters: folding must not make them match 'A' or 'a'.
    EXPECT_FALSE(RosterSearch::NameMatches("@", "`"));
    // '[' is 0x5B and '{' is 0x7B, 0x20 apart, just like a capital and its small letter. A fold
    // that set that bit without first checking for a letter would wrongly match them.
    EXPECT_FALSE(RosterSearch::NameMatches("[x]", "{"));
    // The two bytes are the UTF-8 form of one accented small letter. They match because they are
    // the same bytes; the next line tries the capital, whose second byte differs, and must not
    // match.
    EXPECT_TRUE(RosterSearch::NameMatches("Zo\xC3\xAB", "\xC3\xAB"));
    EXPECT_FALSE(RosterSearch::NameMatches("Zo\xC3\xAB", "\xC3\x8B")); // non-ASCII letters do not fold
}

TEST_F(RosterScreenTest, TheNameIsTheRosterManagersDisplayNameNotTheKey)
{
    // The key "Nameless" is never searched: only the display name counts.
    Type("Nameless");
    EXPECT_EQ(ShownHeroes(), std::vector<std::string>{});
    // A display name that lost its parenthesis at the manager matches only what is left.
    Roster->Names["Gavrin"] = "Pell ";
    // The name was changed after the controller had built its entries. Finding the hero under the
    // new name shows that a search asks the roster for the current name and does not use one
    // stored when the grid was built.
    Type("pell");
    EXPECT_EQ(ShownHeroes(), std::vector<std::string>{"Gavrin"});
}

TEST_F(RosterScreenTest, NameSortRebindsTheEntriesAndUnlockedSortRestoresThem)
{
    Testing::Click(Controller->Filter().NameButton());
    EXPECT_EQ(EntryHeroes(), Roster->ByName);
    EXPECT_EQ(Record(Controller->Filter().ButtonGroup()).ActiveButtonIndex, static_cast<int>(Filter::NAME));
    // Taken after the tap, since Record returns a copy that would not follow the sort. The list
    // element must receive the new order as well as the entries.
    const auto reordered = Record(Controller->CharacterList());
    EXPECT_EQ(*reordered._idList, Roster->ByName);
    // Entries follow their new hero's lock.
    EXPECT_TRUE(Controller->Entries()[0]->LockedRect().Visible());  // Elgara
    EXPECT_FALSE(Controller->Entries()[2]->LockedRect().Visible()); // Mirel
    // The list handed to a hero's page stays the unlocked-first one.
    EXPECT_EQ(Controller->RosterCharacterList(), Roster->ByUnlocked);

    // ByName and ByUnlocked differ, so going back to the first order shows that the sort really
    // ran again and that the button did not just change its highlight.
    Testing::Click(Controller->Filter().UnlockedButton());
    EXPECT_EQ(EntryHeroes(), Roster->ByUnlocked);
    EXPECT_EQ(Record(Controller->Filter().ButtonGroup()).ActiveButtonIndex, static_cast<int>(Filter::UNLOCKED));
}

TEST_F(RosterScreenTest, NewAndUpgradesOnlyHighlightTheirButton)
{
    // Until a sort button is tapped none is highlighted, which the group records as -1, even
    // though the grid already stands in the unlocked-first order.
    EXPECT_EQ(Record(Controller->Filter().ButtonGroup()).ActiveButtonIndex, -1);
    Testing::Click(Controller->Filter().NameButton());
    Testing::Click(Controller->Filter().NewButton());
    EXPECT_EQ(Record(Controller->Filter().ButtonGroup()).ActiveButtonIndex, static_cast<int>(Filter::NEW));
    // The name sort was tapped first so that the order differs from the initial one. Had the New
    // button put the grid back to unlocked-first, this line would catch it.
    EXPECT_EQ(EntryHeroes(), Roster->ByName);
    Testing::Click(Controller->Filter().UpgradesButton());
    EXPECT_EQ(Record(Controller->Filter().ButtonGroup()).ActiveButtonIndex, static_cast<int>(Filter::UPGRADES));
    EXPECT_EQ(EntryHeroes(), Roster->ByName);
}

TEST_F(RosterScreenTest, ASearchFollowsTheHeroesWhenASortRebindsTheEntries)
{
    Type("ga");
    ASSERT_EQ(ShownHeroes(), (std::vector<std::string>{"Gavrin", "Elgara"}));
    Testing::Click(Controller->Filter().NameButton());
    // The search has to be applied again after a sort. Before it entries 2 and 3 were shown, for
    // Gavrin and Elgara; afterwards those entries hold Mirel and Nameless and must hide, while
    // entries 0 and 1 must show.
    EXPECT_EQ(ShownHeroes(), (std::vector<std::string>{"Elgara", "Gavrin"}));
    EXPECT_EQ(Controller->ShownCount(), 2U);
}

TEST_F(RosterScreenTest, TheTabsSwapTheirEnabledAndDisabledLooks)
{
    // Gathers the six visibilities in one vector, so a single comparison covers a whole tab state.
    // The gear state is the exact opposite of the allies state in each place.
    const auto looks = [this]
    {
        return std::vector<bool>{
            Controller->AlliesTabEnabledRect().Visible(), Controller->GearTabDisabledRect().Visible(),
            Controller->GearTabEnabledRect().Visible(),   Controller->AlliesTabDisabledRect().Visible(),
            Controller->AlliesRectHeader().Visible(),     Controller->GearRectHeader().Visible()};
    };
    const std::vector<bool> allies = {true, true, false, false, true, false};
    const std::vector<bool> gear = {false, false, true, true, false, true};
    EXPECT_EQ(looks(), allies);
    Testing::Click(Controller->GearTabButton());
    EXPECT_EQ(looks(), gear);
    // A second tap on the same tab must change nothing, so the button selects its tab and does not
    // toggle it.
    Testing::Click(Controller->GearTabButton());
    EXPECT_EQ(looks(), gear);
    Testing::Click(Controller->AlliesTabButton());
    EXPECT_EQ(looks(), allies);
}

TEST_F(RosterScreenTest, TappingAHeroOpensItsPageWithTheUnlockedFirstList)
{
    std::vector<std::vector<std::string>> sent;
    const auto subscription = Core::StaticCh<EvtRosterListUpdate>::Subscribe([&](const EvtRosterListUpdate& evt)
                                                                             { sent.push_back(evt.CharacterIds); });
    Testing::Click(Controller->Filter().NameButton());
    // After the name sort the first entry shows Elgara.
    Testing::Click(Controller->Entries()[0]->ClickArea());

    ASSERT_EQ(Stage.Ui.Pushed.size(), 1U);
    EXPECT_EQ(Stage.Ui.Pushed[0]->ScreenId(), "charinfo");
    EXPECT_TRUE(Stage.Ui.Pushed[0]->AddToHistory());
    ASSERT_EQ(sent.size(), 1U);
    // The grid is in name order at this point, yet the list sent is the unlocked-first one. The
    // tapped hero, however, comes from the sorted grid, as the check on Elgara below shows.
    EXPECT_EQ(sent[0], Roster->ByUnlocked);
    ASSERT_TRUE(Core::StaticCh<F::EvtCurrentCharacter>::HasValue());
    EXPECT_EQ(Core::StaticCh<F::EvtCurrentCharacter>::Get().CharacterId, "Elgara");
    // The channel is static and holds on to its last value, so it is cleared here to keep Elgara
    // from reaching the tests that follow.
    Core::StaticCh<F::EvtCurrentCharacter>::Clear();
}

TEST_F(RosterScreenTest, AHeroUnlockedWhileOpenMovesIntoTheUnlockedGroupAndLosesTheLockedLook)
{
    // The roster is changed before the event is sent. The event carries only the hero's id, so the
    // controller has to read the new lock state and order from the roster when it hears it.
    Roster->Unlocked = {"Mirel", "Vexa", "Elgara"};
    Roster->ByUnlocked = {"Vexa", "Elgara", "Mirel", "Gavrin", "Nameless"};
    Core::StaticCh<State::EvtPlayerCharacterUnlocked>::Send(State::EvtPlayerCharacterUnlocked{"Elgara"});

    EXPECT_EQ(EntryHeroes(), Roster->ByUnlocked);
    EXPECT_EQ(Controller->EntryCount(), 5U); // re-bound, not rebuilt
    EXPECT_EQ(Controller->UnlockedCount(), 3U);
    // Entry 1 showed Mirel before and shows Elgara now. It must have no locked look, although
    // Elgara's former entry had one.
    EXPECT_FALSE(Controller->Entries()[1]->LockedRect().Visible());
    EXPECT_TRUE(Controller->Entries()[1]->SlotsRect().Visible());
    EXPECT_EQ(Controller->RosterCharacterList(), Roster->ByUnlocked);
}

TEST_F(RosterScreenTest, AnUpdateOfTheEntrysHeroRefreshesItsLockOnly)
{
    // A reference to the entry itself, so the checks below follow this one entry through both
    // updates.
    const auto& gavrin = *Controller->Entries()[2];
    ASSERT_EQ(gavrin.GetCharId(), "Gavrin");
    Roster->Unlocked = {"Mirel", "Vexa", "Gavrin"};
    Core::StaticCh<State::EvtPlayerCharacterUpdate>::Send(State::EvtPlayerCharacterUpdate{"Mirel"});
    // The roster already counts Gavrin as unlocked, but the update named Mirel. The entry must
    // keep its locked look until an update names its own hero.
    EXPECT_TRUE(gavrin.LockedRect().Visible());
    Core::StaticCh<State::EvtPlayerCharacterUpdate>::Send(State::EvtPlayerCharacterUpdate{"Gavrin"});
    EXPECT_FALSE(gavrin.LockedRect().Visible());
    EXPECT_TRUE(gavrin.Unlocked());
}

TEST_F(RosterScreenTest, ARosterThatGrowsGetsEntriesForItsNewHeroes)
{
    Roster->Names["Brisk"] = "Brisk";
    Roster->ByUnlocked = {"Vexa", "Mirel", "Gavrin", "Elgara", "Nameless", "Brisk"};
    // Typed before the roster grows, so that the new entry meets a search already in force. Of the
    // six names only "Gavrin" and "Brisk" contain "ri".
    Type("ri");
    Core::StaticCh<State::EvtPlayerCharacterUnlocked>::Send(State::EvtPlayerCharacterUnlocked{"Brisk"});

    EXPECT_EQ(EntryHeroes(), Roster->ByUnlocked);
    // The new entry continues the numbering of the grid, so the ids of the five existing entries
    // do not change.
    EXPECT_EQ(Controller->Entries()[5]->Id(), "roster_character_list.character_subcontroller_5");
    const auto data = Record(Controller->CharacterList());
    EXPECT_EQ(data._count, 6);
    EXPECT_EQ(*data._idList, Roster->ByUnlocked);
    // The new entry obeys the search already typed.
    EXPECT_EQ(ShownHeroes(), (std::vector<std::string>{"Gavrin", "Brisk"}));
}

TEST_F(RosterScreenTest, ARosterThatShrinksKeepsTheEntriesPastItsEnd)
{
    Roster->ByUnlocked = {"Mirel", "Vexa"};
    Core::StaticCh<State::EvtPlayerCharacterUnlocked>::Send(State::EvtPlayerCharacterUnlocked{"Mirel"});
    // Only the first two entries are given heroes from the shorter list. Entries 2 to 4 keep
    // Gavrin, Elgara and Nameless, so code that reads the entries must not assume that their
    // number equals the roster's size.
    EXPECT_EQ(EntryHeroes(), (std::vector<std::string>{"Mirel", "Vexa", "Gavrin", "Elgara", "Nameless"}));
    // The list is re-ordered with as many ids as it has rows.
    EXPECT_EQ(Record(Controller->CharacterList())._idList->size(), 5U);
}

TEST_F(RosterScreenTest, ClosingWithTheSortPanelOpenHidesItAndOneTapShowsItAgain)
{
    Testing::Click(Controller->FilterButton());
    EXPECT_TRUE(Controller->FilterRectVisible());
    EXPECT_TRUE(Controller->Filter().FilterRect().Visible());

    // The event tells which screen closed, and closing another one must leave the panel open.
    Core::StaticCh<F::EvtScreenClosed>::Send(F::EvtScreenClosed{"map"});
    EXPECT_TRUE(Controller->Filter().FilterRect().Visible());
    Core::StaticCh<F::EvtScreenClosed>::Send(F::EvtScreenClosed{"roster"});
    EXPECT_FALSE(Controller->FilterRectVisible());
    EXPECT_FALSE(Controller->Filter().FilterRect().Visible());

    // Closing must reset the controller's flag as well as hide the panel. If the flag stayed set,
    // this first tap would only turn it off and the panel would need a second one to appear.
    Testing::Click(Controller->FilterButton());
    EXPECT_TRUE(Controller->Filter().FilterRect().Visible());
    Testing::Click(Controller->FilterButton());
    EXPECT_FALSE(Controller->Filter().FilterRect().Visible());
}

TEST_F(RosterScreenTest, OpeningTheRosterRefreshesTheCraftBadgesOnly)
{
    // The current screen is set before each event so that the two agree, as when a screen has
    // really opened.
    Stage.Ui.Current = Screen("map");
    Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{"map"});
    EXPECT_TRUE(Badges->Updates.empty());
    Stage.Ui.Current = Screen("roster");
    Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{"roster"});
    // Exactly one request, naming the craft feature alone: opening the map added none and opening
    // the roster does not ask for other features.
    ASSERT_EQ(Badges->Updates.size(), 1U);
    EXPECT_EQ(Badges->Updates[0], std::vector<std::string>{"LEVEL_REWARD_CRAFT"});
}

TEST(RosterCraftBadgeTest, AnEntrysBadgeListensOnlyForTheGearItsHerosTrainingAwards)
{
    Testing::ScreenStage stage;
    auto roster = std::make_shared<F::Testing::GenericRoster>();
    roster->Unlocked = {"Vexa"};
    roster->ByUnlocked = {"Vexa", "Gavrin"};
    auto badges = std::make_shared<RecordingBadges>();
    const auto rosterSwap = Core::Singleton<State::IRosterManager>::Temp(roster);
    const auto badgesSwap = Core::Singleton<IBadgeDisplayManager>::Temp(badges);
    const auto trainingSwap =
        Core::Singleton<Progression::ITrainingManager>::Temp(std::make_shared<NamedGearTraining>());
    // Made after the three swaps and destroyed before them, as locals go in reverse order, so the
    // controller has the test's managers for its whole life.
    RosterScreenController controller;

    // The entries register their badges in the grid's order, each then given its hero's gear as its contexts.
    ASSERT_EQ(controller.Entries().size(), 2U);
    ASSERT_EQ(badges->Registered.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const std::string& hero = controller.Entries()[i]->GetCharId();
        EXPECT_EQ(badges->Registered[i].Feature, "LEVEL_REWARD_CRAFT");
        // Looks up the context by the id used at registration, which ties the two calls to the
        // same badge. If no list was ever set, operator[] adds a default one and the comparison
        // fails instead of crashing.
        EXPECT_EQ(badges->Contexts[badges->Registered[i].BadgeId],
                  BadgeContextList(std::vector<std::string>{hero + "_helm", hero + "_boots"}))
            << hero;
    }
}

TEST_F(RosterScreenTest, BackButtonPopsAndTheBackKeyPopsOnlyWhileTheRosterIsCurrent)
{
    Testing::Click(Controller->BackButton());
    // Pops gains one element for each pop, so comparing the whole vector checks both the number of
    // pops and their flags.
    EXPECT_EQ(Stage.Ui.Pops, std::vector<bool>{false});

    Stage.Ui.Current = Screen("charinfo");
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    // The key is pressed while a hero's page is current. The count stays at one, from the button
    // above, so the roster leaves the key to the other screen.
    EXPECT_EQ(Stage.Ui.Pops.size(), 1U);
    Stage.Ui.Current = Screen("roster");
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_EQ(Stage.Ui.Pops, (std::vector<bool>{false, false}));
}

TEST_F(RosterScreenTest, ADisposedEntryNoLongerPressesNorHearsUpdates)
{
    std::vector<std::string> pressed;
    // An entry on its own, outside the grid, whose callback records the hero it was pressed for.
    // The vector is declared first and so outlives the entry that refers to it.
    RosterCharacterEntrySubController entry("solo", "Roster_Controller", "Gavrin",
                                            [&](const std::string& hero) { pressed.push_back(hero); });
    Testing::Click(entry.ClickArea());
    EXPECT_EQ(pressed, std::vector<std::string>{"Gavrin"});
    // Giving the entry a new hero must refresh its lock at once, without an event, and the next
    // press must report Vexa, not the hero it was made with.
    entry.UpdateCharId("Vexa");
    EXPECT_FALSE(entry.LockedRect().Visible());
    Testing::Click(entry.ClickArea());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Gavrin", "Vexa"}));

    entry.Dispose();
    // Vexa becomes locked only after the entry is disposed. An entry that still listened would
    // show its locked look on the update below, so a hidden one proves that it no longer hears it.
    Roster->Unlocked = {};
    Core::StaticCh<State::EvtPlayerCharacterUpdate>::Send(State::EvtPlayerCharacterUpdate{"Vexa"});
    EXPECT_FALSE(entry.LockedRect().Visible());
    // Called directly, not through the click area, so the disposed entry itself has to refuse the
    // press. The count stays at the two presses made before.
    entry.PressedAction();
    EXPECT_EQ(pressed.size(), 2U);
}

TEST_F(RosterScreenTest, TheSimplePortraitShowsTheLockExactlyForLockedHeroes)
{
    RosterSimplePortraitSubController locked("portrait_a", "Any_Controller", "Gavrin");
    RosterSimplePortraitSubController unlocked("portrait_b", "Any_Controller", "Vexa");
    EXPECT_TRUE(locked.ParentRect().Visible());
    EXPECT_FALSE(locked.UnlockedRect().Visible());
    // The portrait works out its lock only when asked, so both are told to before the locked looks
    // are compared.
    locked.SetLockedState();
    unlocked.SetLockedState();
    EXPECT_TRUE(locked.LockedRect().Visible());
    EXPECT_FALSE(unlocked.LockedRect().Visible());
    EXPECT_FALSE(unlocked.UnlockedRect().Visible()); // not changed by code
}

TEST(RosterScreenBeforeTheHeroesTest, TheHeroSetsArrivingLaterFillTheGrid)
{
    // This test does not use the fixture, because the fixture fills the roster before it makes the
    // controller, and here the controller has to come first.
    Testing::ScreenStage stage;
    auto roster = std::make_shared<F::Testing::GenericRoster>();
    const auto swap = Core::Singleton<State::IRosterManager>::Temp(roster);
    const auto badgesSwap = Core::Singleton<IBadgeDisplayManager>::Temp(std::make_shared<RecordingBadges>());
    const auto trainingSwap =
        Core::Singleton<Progression::ITrainingManager>::Temp(std::make_shared<NamedGearTraining>());
    RosterScreenController controller; // the UI framework starts before the templates are in
    ASSERT_EQ(controller.EntryCount(), 0U);

    roster->Names = {{"Vexa", "Vexa"}, {"Quill", "Quill"}};
    roster->ByUnlocked = {"Vexa", "Quill"};
    // The event carries no data. The names and the order must be in the roster before it is sent,
    // since the controller reads them from there.
    Core::StaticCh<State::EvtPlayableCharacterSetLoaded>::Send(State::EvtPlayableCharacterSetLoaded{});
    EXPECT_EQ(controller.EntryCount(), 2U);
    // The playable heroes arrive before the unlocked ones, so for a while the grid is full and all
    // its heroes count as locked.
    EXPECT_EQ(controller.UnlockedCount(), 0U);
    EXPECT_EQ(controller.RosterCharacterList(), roster->ByUnlocked);

    roster->Unlocked = {"Vexa"};
    Core::StaticCh<State::EvtUnlockedCharacterSetLoaded>::Send(State::EvtUnlockedCharacterSetLoaded{});
    // The second event must update the entries that exist. A count of four here would mean that
    // the grid was built twice.
    EXPECT_EQ(controller.EntryCount(), 2U);
    EXPECT_EQ(controller.UnlockedCount(), 1U);
    EXPECT_EQ(Record(controller.CharacterList())._count, 2);
}

TEST(RosterScreenWithoutHeroesTest, AnEmptyRosterLeavesAnEmptyGridAndTheButtonsStillWork)
{
    Testing::ScreenStage stage;
    const auto rosterSwap = Core::Singleton<State::IRosterManager>::Temp(std::make_shared<F::Testing::GenericRoster>());
    const auto badgesSwap = Core::Singleton<IBadgeDisplayManager>::Temp(std::make_shared<RecordingBadges>());
    // No training manager is put in place for this test: with no heroes there are no entries whose
    // gear would be asked for.
    RosterScreenController controller;
    EXPECT_EQ(controller.EntryCount(), 0U);
    // Calls the search handler directly. With no entries it has nothing to go through and must
    // leave the shown count at zero.
    controller.OnSearchInputChanged("a");
    Testing::Click(controller.Filter().NameButton());
    EXPECT_EQ(controller.ShownCount(), 0U);
    // The button's highlight does not depend on there being heroes to sort, so it must still move
    // to the name sort.
    EXPECT_EQ(Record(controller.Filter().ButtonGroup()).ActiveButtonIndex, static_cast<int>(Filter::NAME));
}

} // namespace
} // namespace Ruvadi::UI::Screens
