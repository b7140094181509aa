/*
 * Checks how the line-up for a fight is built, cached and rebuilt, and how a crime type finds its
 * cinematic. The line-up tests share a fixture that puts fake player, roster and loadout managers
 * and a real cache behind the singletons; they act through CharacterDataHelper and compare each
 * line-up as short texts. The cinematic cases need none of that and run from a table of entries
 * and expected GUIDs.
 */
#include "combat/presentation/encounters/CharacterDataHelper.h"

#include "combat/presentation/encounters/CharacterDataCache.h"
#include "combat/presentation/encounters/CrimeTypeToCinematicsMap.h"
#include "core/Singleton.h"
#include "state/api/IAbilityLoadoutManager.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/tests/RequirementTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{
using Ruvadi::Core::Singleton;

// The heroes' ability loadouts by id; nothing else is asked of it.
class Loadouts final : public State::IAbilityLoadoutManager
{
public:
    // The transparent std::less<> lets find take the string_view id directly, without building a
    // string for each lookup.
    std::map<std::string, std::vector<std::optional<std::string>>, std::less<>> ByCharacter;

    [[nodiscard]] AbilityLevels GetAvailableAbilitiesForCharacter(std::string_view) const override { return {}; }
    [[nodiscard]] int GetLevelForAllyAbility(std::string_view, std::string_view) const override { return 1; }
    [[nodiscard]] std::vector<std::optional<std::string>>
    GetAbilityLoadoutForCharacter(std::string_view id) const override
    {
        const auto found = ByCharacter.find(id);
        return found != ByCharacter.end() ? found->second : std::vector<std::optional<std::string>>{};
    }
    [[nodiscard]] AbilityLevels GetAvailableAbilitiesForPlayer() const override { return {}; }
    [[nodiscard]] int GetLevelForPlayerAbility(std::string_view) const override { return 1; }
    // These two never show up in the expected texts: the avatar's record reads "PlayerAvatar@9 /",
    // with both abilities blank.
    [[nodiscard]] std::vector<std::string> GetAbilityLoadoutForPlayer() const override { return {"Punch", "Blast"}; }
    void UpdateAbilityLoadoutForCharacter(std::string_view, std::string_view, int, Callback, FailureCallback) override
    {
    }
    void UpdateAbilityLoadoutForPlayer(std::string_view, int, Callback, FailureCallback) override {}
};

// One entry of a line-up as text: "name@level a1/a2", "-" for an empty slot.
std::string Text(const std::shared_ptr<const State::Rules::ICharacterData>& character)
{
    // Kept apart from a character without abilities, which still prints its name and level, as in
    // "Rook@9 /".
    if (character == nullptr)
        return "-";
    return character->Name() + "@" + std::to_string(character->Level()) + " " + character->Ref_Action_AB01Chosen() +
           "/" + character->Ref_Action_AB02Chosen();
}

std::vector<std::string> Texts(const CharacterDataHelper::CharacterList& list)
{
    std::vector<std::string> texts;
    for (const auto& character : list)
        texts.push_back(Text(character));
    return texts;
}

// Members are destroyed in reverse order of declaration, so the cache's lease goes before the
// cache, and each swap goes before the fake it refers to. Keep every fake declared above its swap.
class CharacterDataHelperTest : public testing::Test
{
protected:
    State::Testing::FixedLevelPlayer Player;
    Singleton<State::IPlayerManager>::Restore PlayerSwap = Singleton<State::IPlayerManager>::Temp(Player);
    UI::Framework::Testing::GenericRoster Roster;
    Singleton<State::IRosterManager>::Restore RosterSwap = Singleton<State::IRosterManager>::Temp(Roster);
    Loadouts Abilities;
    Singleton<State::IAbilityLoadoutManager>::Restore AbilitiesSwap =
        Singleton<State::IAbilityLoadoutManager>::Temp(Abilities);
    CharacterDataCache Cache;
    Singleton<ICharacterDataCache>::Lease CacheSlot = Singleton<ICharacterDataCache>::Lend(Cache);

    CharacterDataHelperTest()
    {
        // The two levels differ on purpose: a 4 in a text can only come from Vex's roster record
        // and a 9 only from the player. Ona gets no roster record, so she falls back to 9.
        Player.Level = 9;
        Roster.Records["Vex"].Level = 4;
        Abilities.ByCharacter["Vex"] = {std::string("Vex_Slash"), std::string("Vex_Storm")};
        Abilities.ByCharacter["Ona"] = {std::string("Ona_Mend")};
    }
};

TEST_F(CharacterDataHelperTest, ListsTheAvatarThenBothAllySlots)
{
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(true)),
              (std::vector<std::string>{"PlayerAvatar@9 /", "-", "-"}));
    // Slot 1 is filled before slot 0, so the expected order below proves that the list follows the
    // slots and not the order of the calls.
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Vex", 1);
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Ona", 0);
    // A hero the roster does not hold fights at the player's level; a loadout of one entry gives one ability.
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(false)),
              (std::vector<std::string>{"PlayerAvatar@9 /", "Ona@9 Ona_Mend/", "Vex@4 Vex_Slash/Vex_Storm"}));
}

TEST_F(CharacterDataHelperTest, KeepsItsRecordsUntilARefreshIsForced)
{
    const auto first = CharacterDataHelper::GetAllCharacterData(false);
    Player.Level = 12;
    const auto cached = CharacterDataHelper::GetAllCharacterData(false);
    // Compares the pointers, not the contents: an unforced call must hand out the very same
    // record, which is why the level of 9 survives the change to 12.
    EXPECT_EQ(cached[0], first[0]);
    EXPECT_EQ(Text(cached[0]), "PlayerAvatar@9 /");
    EXPECT_EQ(Text(CharacterDataHelper::GetAllCharacterData(true)[0]), "PlayerAvatar@12 /");
}

TEST_F(CharacterDataHelperTest, PlacesOnlyCharactersInTheTwoAllySlots)
{
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Vex", 0);
    // The new level is only a marker: Vex reads 6 in the next check if the records were rebuilt,
    // and 4 if the old ones were kept.
    Roster.Records["Vex"].Level = 6;
    // Slot 2 is no ally slot: nothing is placed, yet the records are rebuilt.
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Ona", 2);
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(false)),
              (std::vector<std::string>{"PlayerAvatar@9 /", "Vex@6 Vex_Slash/Vex_Storm", "-"}));
    // Slot 1 is a valid ally slot, so the slot type alone is what turns these calls away.
    for (const auto type : {UISlotType::None, UISlotType::Ability, UISlotType::Equipment})
        CharacterDataHelper::UpdateCharacterData(type, "Ona", 1);
    // The lower bound: like slot 2 above, -1 leaves both allies in place.
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Vex", -1);
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(false)),
              (std::vector<std::string>{"PlayerAvatar@9 /", "Vex@6 Vex_Slash/Vex_Storm", "-"}));
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "", 0);
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(false)),
              (std::vector<std::string>{"PlayerAvatar@9 /", "-", "-"}));
}

TEST_F(CharacterDataHelperTest, UntilASlotIsPlacedTheAllySlotsFollowTheSavedLoadout)
{
    // The saved loadout is keyed by ally slot, and the avatar stands before the slots in the list,
    // so slot 1 appears as the third entry.
    Roster.Loadout = {{1, "Vex"}, {2, "Ona"}}; // slot 2 is no ally slot
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(true)),
              (std::vector<std::string>{"PlayerAvatar@9 /", "-", "Vex@4 Vex_Slash/Vex_Storm"}));
    // A save made since is followed at the next refresh.
    Roster.Loadout = {{0, "Ona"}, {1, "Vex"}};
    // Index 1 of the list is ally slot 0; Ona is saved there by now, but the unforced call still
    // returns the earlier records.
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(false))[1], "-") << "kept until a refresh";
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(true)),
              (std::vector<std::string>{"PlayerAvatar@9 /", "Ona@9 Ona_Mend/", "Vex@4 Vex_Slash/Vex_Storm"}));

    // A placed hero takes its slot; the other keeps its saved hero, and later saves no longer move either.
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Rook", 0);
    // With the saved loadout emptied, Vex can only stay in slot 1 if the placement of Rook also
    // fixed the other slot. Rook has neither a roster record nor a loadout, hence level 9 and no
    // abilities.
    Roster.Loadout = {};
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(true)),
              (std::vector<std::string>{"PlayerAvatar@9 /", "Rook@9 /", "Vex@4 Vex_Slash/Vex_Storm"}));
}

TEST_F(CharacterDataHelperTest, WithoutTheCacheEveryCallBuildsAfreshWithEmptyAllySlots)
{
    // Placed while the cache is still lent, so Vex's absence from the later list shows that the
    // helper no longer reads this cache.
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Vex", 0);
    // Ends the lease early; the Cache object itself lives on, which lets the last check look into
    // it.
    CacheSlot.Dispose();
    CharacterDataHelper::UpdateCharacterData(UISlotType::Character, "Ona", 1);
    EXPECT_EQ(Texts(CharacterDataHelper::GetAllCharacterData(false)),
              (std::vector<std::string>{"PlayerAvatar@9 /", "-", "-"}));
    // The placement of Ona after the lease ended must not have reached the cache.
    EXPECT_EQ(Cache.AllyAbilityOwners[1], "");
}

// One row of the table: the map's entries in order, the crime type asked for and the GUID that
// should be found.
struct CinematicCase
{
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Entries; // crime type, cinematic GUID
    std::string CrimeType;
    // No value means that GetCinematic should return null.
    std::optional<std::string> Expected;
};

// Adds nothing to the base; it gives the table tests a suite name and a parameter type of their
// own.
class CrimeCinematics : public testing::TestWithParam<CinematicCase>
{
};

TEST_P(CrimeCinematics, FindTheCrimeTypesOwnEntryElseTheDefault)
{
    std::vector<CrimeCinematicData> data;
    for (const auto& [crime, guid] : GetParam().Entries)
        data.push_back({crime, Boot::Content::AssetReference{guid, ""}});
    const CrimeTypeToCinematicsMap map("CrimeEntryMap", std::move(data));
    const auto* found = map.GetCinematic(GetParam().CrimeType);
    // Turns the pointer into an optional first, so that one comparison covers both a found GUID
    // and a null result without reading through null.
    EXPECT_EQ(found != nullptr ? std::optional(found->AssetGUID) : std::nullopt, GetParam().Expected);
}

// The rows fix the order of choice: the first entry whose crime type matches exactly wins, so two
// "Theft" entries give "t1". Otherwise the "Default" entry is used wherever it stands in the list,
// so "Arson" and the lower-case "theft" both give "d". With no default either, nothing is found.
// The last argument names each test after its row, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, CrimeCinematics,
                         testing::Values(CinematicCase{"OwnEntry", {{"Default", "d"}, {"Theft", "t"}}, "Theft", "t"},
                                         CinematicCase{"FirstOfTwo", {{"Theft", "t1"}, {"Theft", "t2"}}, "Theft", "t1"},
                                         CinematicCase{
                                             "DefaultEntry", {{"Theft", "t"}, {"Default", "d"}}, "Arson", "d"},
                                         CinematicCase{"CaseMatters", {{"Theft", "t"}, {"Default", "d"}}, "theft", "d"},
                                         CinematicCase{"EmptyCrimeType", {{"Default", "d"}}, "", std::nullopt},
                                         CinematicCase{"NoDefault", {{"Theft", "t"}}, "Arson", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Combat::Presentation
