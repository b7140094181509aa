/*
 * Gathers the hero page's values from the player, inventory and roster managers into one plain
 * object, and can write that object out as text. Get requires those three managers, while the
 * template manager is optional and its absence affects just the next level's cost. Text and Log
 * work on the values already gathered and ask no manager. FormatFloat also serves the page's
 * controller, so the page and the log write the same number alike.
 */
#include "social/profile/HeroProfileData.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/constants/GameConstants.h"
#include "engine/EngineLog.h"
#include "protocol/heroes/PlayerLeveling.msg.h"
#include "protocol/inventory/AccountRecords.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Ruvadi::Social::Profile
{
namespace
{

using Core::Singleton;
using Core::Constants::GameConstants;

// Used by the free functions here; inside HeroProfileData's members the name Log finds the member
// function instead.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.hero_profile", Core::LogLevel::Error);
    return s_log;
}

// An item the inventory does not hold counts as 0, the same as one held with quantity 0.
int Quantity(const State::IInventoryManager& inventory, std::string_view item)
{
    const auto* held = inventory.Get<Protos::Inventory::PlayerVaultItem>(item);
    return held != nullptr ? held->Quantity : 0;
}

// What the next level costs: the entry after the level index v, 0 at the top level. Without the levels the bar
// reads as the top level (full, "X/X"), said once per gathering.
float NextLevelCost(std::int64_t levelIndex)
{
    const auto* gmt = Singleton<State::IGmtManager>::Get(); // none: a boot without templates
    const auto* leveling =
        gmt != nullptr ? gmt->TryGet<Gmt::PlayerLevelingProto>(GameConstants::PlayerLevelingId) : nullptr;
    // A missing template manager and a missing template both end here, with the same message and
    // the same result.
    if (leveling == nullptr)
    {
        Log().Error("No {0} template: the experience shows as the top level", GameConstants::PlayerLevelingId);
        return 0.0F;
    }
    // With three levels, index 1 reads entry 2, and index 2 gives 0 because no entry follows.
    // Index -1 still reads entry 0; anything lower would turn into a huge position when cast to
    // size_t.
    if (levelIndex < -1 || levelIndex + 1 >= static_cast<std::int64_t>(leveling->Levels.size()))
        return 0.0F;
    return static_cast<float>(leveling->Levels[static_cast<std::size_t>(levelIndex + 1)].XpCost);
}

// Without the record this gives an empty string, where the page shows "0", so the log tells
// missing attributes from zero points.
std::string Attribute(const std::optional<Protos::Gmt::HeroAttributesProto>& attributes,
                      std::int32_t Protos::Gmt::HeroAttributesProto::*field)
{
    return attributes.has_value() ? std::to_string((*attributes).*field) : std::string();
}

} // namespace

// Gives the shortest text that reads back as the same float, whatever the locale: 1500 becomes
// "1500" and 0.75 becomes "0.75". The buffer's 32 characters hold any float in this form, so the
// conversion cannot run out of room.
std::string FormatFloat(float value)
{
    // Infinity and NaN would otherwise come out as words.
    if (!std::isfinite(value))
        return "0";
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

HeroProfileData HeroProfileData::Get()
{
    HeroProfileData data;
    auto& player = Singleton<State::IPlayerManager>::Require();
    const auto& inventory = Singleton<State::IInventoryManager>::Require();
    const auto& roster = Singleton<State::IRosterManager>::Require();
    data.HeroAlias = player.PlayerAlias();
    // A player without a code name gets an empty one.
    data.HeroCodename = player.PlayerCodename().value_or(std::string());
    data.HeroLevel = player.PlayerLevel();
    // The index for the cost comes from the entitlement, not from HeroLevel above. Without an
    // entitlement it is 0, so the cost is that of entry 1.
    const auto* entitlement = inventory.Get<Protos::Inventory::PlayerEntitlement>(GameConstants::PlayerLevelEntId);
    const std::int64_t levelIndex = entitlement != nullptr ? entitlement->Value : 0;
    data.XP = {static_cast<float>(Quantity(inventory, GameConstants::PlayerXPId)), NextLevelCost(levelIndex)};
    const std::string_view avatar = GameConstants::PlayerCharacterID;
    // One record and the same remaining arguments go into all four calls, so the combat figures
    // describe the same state of the avatar.
    const auto* record = roster.GetPlayerCharacter(avatar);
    data.Attack = roster.GetCharacterAttackValue(avatar, record, -1, std::nullopt);
    data.Defense = roster.GetCharacterDefenseValue(avatar, record, -1, std::nullopt);
    data.Armor = roster.GetCharacterTotalShield(avatar, record, -1, std::nullopt);
    data.HP = roster.GetCharacterTotalHealth(avatar, record, -1, std::nullopt);
    data.Coins = Quantity(inventory, kGold);
    data.CosmicThreads = Quantity(inventory, kCosmicThreads);
    // This and the next value appear in Text, but the hero page does not show them.
    data.NexusPower = Quantity(inventory, kNexusPower);
    data.Orvite = Quantity(inventory, kOrvite);
    data.HeroAttributes = player.GetPlayerAttributes();
    return data;
}

std::string HeroProfileData::Text() const
{
    using A = Protos::Gmt::HeroAttributesProto;
    std::string text = Core::Format("HeroData:\nAlias: {0}\nCodeName: {1}\n", HeroAlias, HeroCodename);
    text += Core::Format("Hero Level: {0}\n", HeroLevel);
    text += Core::Format("XP: {0}/{1}\n", FormatFloat(XP.first), FormatFloat(XP.second));
    text += Core::Format("ATK: {0}\n", Attack);
    text += Core::Format("DEF: {0}\n", Defense);
    text += Core::Format("AC: {0}\n", Armor);
    text += Core::Format("HP: {0}\n", HP);
    text += Core::Format("Coins: {0}\n", Coins);
    text += Core::Format("Cosmic Threads: {0}\n", CosmicThreads);
    text += Core::Format("Nexus Power: {0}\n", NexusPower);
    text += Core::Format("Orvite: {0}\n", Orvite);
    text += Core::Format("Might : {0}\n", Attribute(HeroAttributes, &A::MightAttributeSkillpoints));
    text += Core::Format("Agility : {0}\n", Attribute(HeroAttributes, &A::AgilitySkillpoints));
    text += Core::Format("Charisma : {0}\n", Attribute(HeroAttributes, &A::CharismaSkillpoints));
    text += Core::Format("Genius : {0}\n", Attribute(HeroAttributes, &A::GeniusSkillpoints));
    text += Core::Format("Perception : {0}\n", Attribute(HeroAttributes, &A::PerceptionSkillpoints));
    // The last line has no line break, so the text ends with the value.
    text += Core::Format("Durability : {0}", Attribute(HeroAttributes, &A::DurabilitySkillpoints));
    return text;
}

// Goes to the engine's log as an ordinary message and not through the group above, which is
// created at error level.
void HeroProfileData::Log() const
{
    Engine::EngineLog::Write(Engine::LogType::Log, Text());
}

} // namespace Ruvadi::Social::Profile
