/*
 * Checks that the facts a text manager asks about the game are answered by whichever managers are
 * registered at the moment of asking. The fixture puts null in the player, inventory and roster
 * slots, takes the facts in that state, and leaves it to each test to swap in its fakes. The alias
 * then comes from the player manager, the profile from an inventory record, and a hero's pronouns
 * from the templates and the roster. The holder returned by each swap is kept in a variable for as
 * long as the swap is needed.
 */
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/ManualClock.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/RosterManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "state/api/tests/ReadOnlyInventory.h"
#include "state/rules/GmtStore.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

// An inventory holding at most a player profile, under `ProfileKey`.
class ProfileInventory final : public State::Testing::ReadOnlyInventory
{
public:
    std::optional<Protos::PlayerProfileProto> Profile;
    // A test can change this to file the same profile under another key, which makes a lookup
    // under "true" miss.
    std::string ProfileKey = "true";

    // Answers only when a profile is set, the kind is that of the profile message and the key
    // equals `ProfileKey`; otherwise the record counts as absent.
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (!Profile || kind != Protos::Inventory::Type2Enum<Protos::PlayerProfileProto>() || key != ProfileKey)
        {
            return std::nullopt;
        }
        return Protocol::RefTo(*Profile);
    }
};

class GameFactsTest : public testing::Test
{
protected:
    std::shared_ptr<State::Testing::FixedLevelPlayer> m_player = std::make_shared<State::Testing::FixedLevelPlayer>();
    std::shared_ptr<ProfileInventory> m_inventory = std::make_shared<ProfileInventory>();
    // Members are initialised in declaration order, so the three slots already hold null when
    // `m_facts` is made below. Facts that took hold of a manager at that point would have nothing
    // to answer with later.
    Core::Singleton<State::IPlayerManager>::Restore m_noPlayer =
        Core::Singleton<State::IPlayerManager>::Temp(std::shared_ptr<State::IPlayerManager>());
    Core::Singleton<State::IInventoryManager>::Restore m_noInventory =
        Core::Singleton<State::IInventoryManager>::Temp(std::shared_ptr<State::IInventoryManager>());
    Core::Singleton<State::IRosterManager>::Restore m_noRoster =
        Core::Singleton<State::IRosterManager>::Temp(std::shared_ptr<State::IRosterManager>());
    TextFacts m_facts = TextManager::GameFacts();
};

TEST_F(GameFactsTest, APlayerFieldWithoutItsRecordReadsEmpty)
{
    auto player = Core::Singleton<State::IPlayerManager>::Temp(m_player);
    auto inventory = Core::Singleton<State::IInventoryManager>::Temp(m_inventory);
    // A fresh manager is given the fixture's facts, so the lookup runs from the manager through
    // the facts to the inventory.
    TextManager text;
    text.SetFacts(m_facts);
    // Filled beforehand so that the last check proves a failed lookup empties the output instead
    // of leaving it alone.
    std::string value = "stale";
    EXPECT_FALSE(text.GetPlayerFieldValue(PlayerFieldEnum::Name, value)) << "no profile record yet";
    EXPECT_EQ(value, "");
}

TEST_F(GameFactsTest, TheAliasAndTheProfileComeFromTheRegisteredManagersWhenAsked)
{
    // Installed after the facts were made: each fact reads the locator when a text asks.
    auto player = Core::Singleton<State::IPlayerManager>::Temp(m_player);
    auto inventory = Core::Singleton<State::IInventoryManager>::Temp(m_inventory);
    m_player->Alias = "Nightjar";
    EXPECT_EQ(m_facts.PlayerAlias(), std::optional<std::string>("Nightjar"));
    EXPECT_EQ(m_facts.Profile(), std::nullopt) << "no profile record yet";

    // The same `m_facts` must now find the record, without being made again.
    m_inventory->Profile.emplace();
    m_inventory->Profile->PlayerName = "Ada";
    m_inventory->Profile->Pronouns = 2;
    const auto profile = m_facts.Profile();
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->PlayerName, "Ada");
    EXPECT_EQ(profile->Pronouns, 2);

    m_inventory->ProfileKey = "false";
    EXPECT_EQ(m_facts.Profile(), std::nullopt) << "only the record under \"true\" is the profile";
}

TEST_F(GameFactsTest, AHerosPronounsComeFromTheRostersCharacterInfo)
{
    auto clock = std::make_shared<Engine::ManualClock>(5000);
    auto systems = std::make_shared<Core::SystemManager>(clock);
    auto systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    auto templates = std::make_shared<State::Rules::GmtStore>();
    Protos::Gmt::RuvadiGMTProto hero;
    hero.TemplateId = "CI_hero";
    // Read back below as the number 3: the fact hands out the enum's numeric value.
    hero.MutableCharacterInfo().Pronouns = Protos::Common::CharacterPronouns::CG_MALE;
    Protos::Gmt::RuvadiGMTProto blank;
    blank.TemplateId = "CI_blank";
    templates->SetTemplates({hero, blank});
    auto gmtSwap = Core::Singleton<State::IGmtManager>::Temp(templates);
    // The roster manager is built here, once the system manager and the template store are
    // registered.
    auto rosterSwap = Core::Singleton<State::IRosterManager>::Temp(std::make_shared<State::RosterManager>());

    // Heroes go by their key, the template id without its kind prefix.
    EXPECT_EQ(m_facts.CharacterPronouns("hero"), std::optional<long long>(3));
    EXPECT_EQ(m_facts.CharacterPronouns("blank"), std::nullopt) << "a template that holds no character info";
    EXPECT_EQ(m_facts.CharacterPronouns("none"), std::nullopt);
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
