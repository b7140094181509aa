/*
 * Fills the interface elements of one character's entry from the roster, inventory, template and
 * text services. The constructor creates the elements and subscribes to inventory messages; the
 * values come with UpdateCharacterData, which runs on such a message. It first refreshes the
 * cached level, rank, shards and availability, then starts or stops the busy countdown, and last
 * writes the elements through SetElements and SetAbilities. While the countdown runs, the update
 * manager calls OnUpdate, which touches just the busy and complete elements. Dispose ends both the
 * countdown and the subscription.
 */
#include "avatar/ui/CharacterSubController.h"

#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "core/constants/GenericLocsKeyConst.h"
#include "platform/network/CharacterProtoWrapperExt.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/inventory/AccountRecords.h"
#include "protocol/inventory/CharacterAvailability.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "ui/framework/CombatStringAssembler.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <utility>
#include <vector>

namespace Ruvadi::Avatar::UI
{

namespace F = Ruvadi::UI::Framework;
using Protos::Inventory::AvailabilityStatus;
using Reason = Protos::Inventory::AvailabilityStatus::ReasonOneofCase;
namespace Combat = Protos::Gmt::Combat;

namespace
{

// Each suffix serves twice: as the key in the element map, and behind the character's key as the
// element id, so that a character "Hero" gets "Hero_txt_name". A suffix read through
// Elements::Text must stand in this table.
constexpr std::array kTextSuffixes{
    "_txt_name",
    "_txt_name_secondary",
    "_txt_level",
    "_txt_rank",
    "_txt_bio",
    "_txt_current_shards",
    "_txt_shard_requirement",
    "_txt_current_over_max_shards",
    "_txt_charge_cost",
    "_txt_busy_reason",
    "_txt_busy_time",
    "_txt_ability1_label",
    "_txt_ability2_label",
    "_txt_ability1_desc",
    "_txt_ability2_desc",
    "_txt_shield",
    "_txt_health",
    "_txt_attack",
    "_txt_defense",
    "_txt_crit",
    "_txt_dodge",
    "_energy_for_ab1",
    "_energy_for_ab2",
    "_txt_faction",
    "_txt_faction_desc",
};
constexpr std::array kImageSuffixes{
    "_img_portrait",    "_img_faction_icon", "_img_busy_indicator", "_img_shard_fill",
    "_img_shield_fill", "_img_health_fill",  "_img_ability1_icon",  "_img_ability2_icon",
};
// The rectangles with their first visibility.
constexpr std::array<std::pair<const char*, bool>, 3> kRectSuffixes{{
    {"_rect_busy", true},
    {"_rect_complete", false},
    {"_rect_ability1", true},
}};

F::TextReferenceList Tokens(std::vector<F::TextReference> references)
{
    return std::make_shared<const std::vector<F::TextReference>>(std::move(references));
}

F::TextReference Number(long long value)
{
    return F::TextReference(F::TokenTypeEnum::Number, std::to_string(value));
}

// The shortest text that reads back as the same float, then "%".
std::string Percent(float fraction)
{
    // The fraction becomes a percentage before it is formatted: 0.125 gives 12.5 and so "12.5%".
    // std::to_chars without a precision writes just the digits needed, and no locale changes its
    // decimal point.
    const float value = fraction * 100.0F;
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc())
        return "%";
    return std::string(buffer.data(), end) + "%";
}

// Names the reason for the busy text. A reason without a case of its own here reads "None", so a
// new one needs a case to be told apart.
std::string ReasonName(Reason reason)
{
    switch (reason)
    {
    case Reason::UpgradeCrafting:
        return "UpgradeCrafting";
    case Reason::AwayMission:
        return "AwayMission";
    default:
        return "None";
    }
}

// A fill of part over total; an empty fill when the total is not above 0.
float Fill(int part, int total)
{
    // Both sides are cast before the division because an integer division would drop the fraction:
    // 30 of 120 gives 0.25, not 0.
    return total > 0 ? static_cast<float>(part) / static_cast<float>(total) : 0.0F;
}

// The name of the action task an ability slot refers to; none for an empty slot or a reference that names no
// action task template (the entry then shows no such ability).
std::optional<std::string> TaskName(const Combat::ActionTaskWrapper* wrapper, const State::IGmtManager& gmt)
{
    // The case is checked before the reference is read, since the wrapper can hold another kind of
    // task. The null check comes first because callers pass null for an ability that is not set.
    if (wrapper == nullptr ||
        wrapper->OneofTaskCase() != Combat::ActionTaskWrapper::OneofTaskOneofCase::RefCcoaActionTaskId ||
        wrapper->RefCcoaActionTaskId().empty())
        return std::nullopt;
    const auto* task = gmt.TryGet<Combat::ActionTask>(
        State::IGmtManager::TrimPrefix<Combat::ActionTask>(wrapper->RefCcoaActionTaskId()));
    if (task == nullptr)
        return std::nullopt;
    // A template without a name falls back to the reference as it stood in the wrapper, untrimmed.
    return task->Name.empty() ? wrapper->RefCcoaActionTaskId() : task->Name;
}

} // namespace

// Owns the entry's elements by suffix. The std::less<> comparator lets find take a string_view
// without building a std::string for each lookup.
struct CharacterSubController::Elements
{
    std::map<std::string, std::shared_ptr<F::TextElement>, std::less<>> Texts;
    std::map<std::string, std::shared_ptr<F::ImageElement>, std::less<>> Images;
    std::map<std::string, std::shared_ptr<F::RectElement>, std::less<>> Rects;

    // These three accessors dereference the result of find unchecked, so they are for suffixes
    // from the tables above. The controller's own Text, Image and Rect take an arbitrary suffix
    // and return null for an unknown one.
    F::TextElement& Text(std::string_view suffix) const { return *Texts.find(suffix)->second; }
    F::ImageElement& Image(std::string_view suffix) const { return *Images.find(suffix)->second; }
    F::RectElement& Rect(std::string_view suffix) const { return *Rects.find(suffix)->second; }
};

const Core::LogGroup& CharacterSubController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("character.ui_character_subcontroller", Core::LogLevel::Error);
    return s_log;
}

// The base class is initialized before the members, so it copies key before _charId takes the
// string over. From there on the body has to use _charId, as key has been moved from.
CharacterSubController::CharacterSubController(std::string key, const std::string& controllerId, bool isNpc)
    : BaseSubController(key), _elements(std::make_unique<Elements>()), _charId(std::move(key)), _isNPC(isNpc)
{
    for (const char* suffix : kTextSuffixes)
        _elements->Texts.emplace(suffix, F::MakeElement<F::TextElement>(_charId + suffix, controllerId));
    for (const char* suffix : kImageSuffixes)
        _elements->Images.emplace(suffix,
                                  F::MakeElement<F::ImageElement>(_charId + suffix, controllerId, std::string(), 1.0F));
    for (const auto& [suffix, visible] : kRectSuffixes)
        _elements->Rects.emplace(suffix, F::MakeElement<F::RectElement>(_charId + suffix, controllerId, visible));
    // The callback captures this, so the subscription must not outlive the controller; Dispose
    // ends it through _chList.
    _chList = Core::StaticCh<State::EvtInventoryReceived>::Subscribe([this](const State::EvtInventoryReceived&)
                                                                     { UpdateCharacterData(); });
}

// The update manager holds a call bound to this object while a countdown runs, so it has to be
// removed here even if Dispose was not called.
CharacterSubController::~CharacterSubController()
{
    StopCountdown();
}

F::TextElement* CharacterSubController::Text(std::string_view suffix) const
{
    const auto found = _elements->Texts.find(suffix);
    return found != _elements->Texts.end() ? found->second.get() : nullptr;
}

F::ImageElement* CharacterSubController::Image(std::string_view suffix) const
{
    const auto found = _elements->Images.find(suffix);
    return found != _elements->Images.end() ? found->second.get() : nullptr;
}

F::RectElement* CharacterSubController::Rect(std::string_view suffix) const
{
    const auto found = _elements->Rects.find(suffix);
    return found != _elements->Rects.end() ? found->second.get() : nullptr;
}

// Refreshes the cached state first and shows it afterwards. The order matters: the availability
// depends on the level, the shard values on _unlocked, and the two calls at the end read the
// fields set before them.
void CharacterSubController::UpdateCharacterData()
{
    const auto& roster = Core::Singleton<State::IRosterManager>::Require();
    const auto& inventory = Core::Singleton<State::IInventoryManager>::Require();
    const bool isAvatar = _charId == PlayerAvatarKey;

    _playerCharacter = roster.GetPlayerCharacter(_charId);
    _charLevel = 0;
    _charRank = 0;
    // An NPC keeps level and rank 0, and through level 0 it also skips the availability request
    // below.
    if (!_isNPC)
    {
        _charLevel = roster.GetPlayerCharacterLevel(_charId, _playerCharacter);
        _charRank = roster.GetPlayerCharacterRank(_charId, _playerCharacter);
    }
    if (isAvatar)
    {
        // The avatar's level comes from an entitlement that counts from 0: a value of 9 shows
        // level 10, and a missing entitlement shows level 1. The clamp works in 64 bits, so the
        // narrowing to 32 bits can't wrap.
        const auto* entitlement = inventory.Get<Protos::Inventory::PlayerEntitlement>(PlayerLevelEntId);
        _charLevel = entitlement != nullptr ? static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                                  entitlement->Value + 1, 1, std::numeric_limits<std::int32_t>::max()))
                                            : 1;
    }

    const auto unlockedKeys = roster.GetUnlockedCharacterKeysSet(false);
    _unlocked = std::find(unlockedKeys.begin(), unlockedKeys.end(), _charId) != unlockedKeys.end();

    // The roster is asked only for a character that has a level and is not the avatar; the others
    // get a default status, which also replaces one left from an earlier refresh.
    _availability = _charLevel != 0 && !isAvatar ? roster.GetCharacterAvailability(_charId, _playerCharacter)
                                                 : AvailabilityStatus();

    const auto* shards = inventory.Get<Protos::Inventory::PlayerVaultItem>("Shard_" + _charId);
    // A locked character shows 0 shards even when the vault holds some.
    _currentShards = shards != nullptr && _unlocked ? shards->Quantity : 0;

    float progress = 0.0F;
    _shardRequirement = 0;
    if (_unlocked)
    {
        _shardRequirement = roster.GetCharacterLevelShardRequirement(_charId);
        // With 10 shards of 40 the bar is scaled to 0.25 along x. A requirement of 0 gives 0
        // instead of a division by zero.
        progress =
            _shardRequirement != 0 ? static_cast<float>(_currentShards) / static_cast<float>(_shardRequirement) : 0.0F;
    }
    _elements->Image("_img_shard_fill").SetFillAmountByScale(Engine::Vector3{progress, 1.0F, 1.0F});

    UpdateAvailabilityStatus();
    SetElements();
}

void CharacterSubController::UpdateAvailabilityStatus()
{
    // Stopping first keeps a repeated refresh from registering OnUpdate twice. A character still
    // busy then starts over with the new availability.
    StopCountdown();
    const bool busy = _availability.ReasonCase() != Reason::None;
    if (busy)
        StartCountdown();
    SetCharacterBusyState(busy);
}

// The two rectangles are opposites: one is shown exactly when the other is hidden. Before the
// first refresh they stand as kRectSuffixes sets them, busy shown and complete hidden.
void CharacterSubController::SetCharacterBusyState(bool busy)
{
    _elements->Rect("_rect_complete").SetActive(!busy, false);
    _elements->Rect("_rect_busy").SetActive(busy, false);
}

void CharacterSubController::StartCountdown()
{
    // -1 means that no second has been shown yet; OnUpdate takes it as the sign to write the busy
    // reason, once per countdown.
    m_shownSecondsLeft = -1;
    Core::Singleton<Core::IUpdateManager>::Require().Add(
        Core::UpdateFunc::Of<&CharacterSubController::OnUpdate>(*this));
    m_countdownRunning = true;
}

void CharacterSubController::StopCountdown()
{
    // Refresh, Dispose and the destructor all come through here, so a call without a running
    // countdown has to do nothing. The flag also saves asking for the update manager when there is
    // nothing to remove.
    if (!m_countdownRunning)
        return;
    m_countdownRunning = false;
    Core::Singleton<Core::IUpdateManager>::Require().Remove(
        Core::UpdateFunc::Of<&CharacterSubController::OnUpdate>(*this));
}

// Runs one step of the countdown. Where it returns Done it clears m_countdownRunning itself, so
// that StopCountdown won't try to remove a call that has already ended.
Core::RepeatCall CharacterSubController::OnUpdate(float /*dt*/)
{
    if (_playerCharacter == nullptr)
    {
        Log().Warning("No player character available for character with id {0}.", _charId);
        m_countdownRunning = false;
        return Core::RepeatCall::Done;
    }
    const auto& clock = Core::Singleton<State::IClockManager>::Require();
    const auto now = clock.GetNowUtcInMilliseconds();
    // Whole seconds, for the text and the bar alike.
    const auto secondsLeft = static_cast<std::int64_t>(Protos::Inventory::BusySecondsLeft(_availability, now));
    // The difference is in milliseconds: 90,000 gives a period of 90 seconds. An expiry before the
    // start counts as a period of 0.
    const std::int64_t period =
        std::max<std::int64_t>(clock.GetDiff(_availability.Expiry, _availability.Start) / 1000, 0);

    // The texts change only when the second shown does.
    if (secondsLeft != m_shownSecondsLeft)
    {
        if (m_shownSecondsLeft < 0)
            _elements->Text("_txt_busy_reason").SetText(ReasonName(_availability.ReasonCase()), nullptr);
        m_shownSecondsLeft = secondsLeft;
        _elements->Text("_txt_busy_time").SetText(clock.GetTimeLeftStr(secondsLeft), nullptr);
        // The bar shows the time that has passed: with 30 of 90 seconds left it stands at 60/90,
        // about 0.67. A period of 0 leaves it empty.
        _elements->Image("_img_busy_indicator")
            .SetFillAmount(period != 0 ? static_cast<float>(period - secondsLeft) / static_cast<float>(period) : 0.0F);
    }
    if (secondsLeft > 0)
        return Core::RepeatCall::Again;
    // The entry turns to complete by itself when the time runs out, without waiting for an
    // inventory message. _availability is left as it was; the next UpdateCharacterData asks the
    // roster again.
    _elements->Rect("_rect_complete").SetActive(true, false);
    _elements->Rect("_rect_busy").SetActive(false, false);
    m_countdownRunning = false;
    return Core::RepeatCall::Done;
}

// Writes the cached values into the elements, reading names, costs and stats from the services as
// it goes. UpdateCharacterData has to run first, as level, rank and shards are not fetched here.
void CharacterSubController::SetElements()
{
    const auto& roster = Core::Singleton<State::IRosterManager>::Require();
    const auto& texts = Core::Singleton<F::ITextManager>::Require();
    const bool isAvatar = _charId == PlayerAvatarKey;
    auto& name = _elements->Text("_txt_name");
    auto& secondary = _elements->Text("_txt_name_secondary");

    // 1. Names: the avatar shows the player's alias as a plain text, never as a text key.
    if (isAvatar)
    {
        const std::string alias = Core::Singleton<State::IPlayerManager>::Require().PlayerAlias();
        name.SetText(alias, nullptr);
        secondary.SetText(alias, nullptr);
    }
    else
    {
        const auto nameKey = texts.GetCharacterTextValueKey(F::CharacterFieldEnum::HeroName, _charId);
        const auto identityKey = texts.GetCharacterTextValueKey(F::CharacterFieldEnum::IdentityFull, _charId);
        std::string nameText;
        std::string identityText;
        (void)texts.TryResolveString(nameKey, nameText);
        (void)texts.TryResolveString(identityKey, identityText);
        // The resolved texts are compared because the two keys name different fields and can't
        // show whether the words match. A hero whose full identity equals the name gets no second
        // line.
        secondary.SetActive(nameText != identityText);
        name.SetText(nameKey, nullptr);
        secondary.SetText(identityKey, nullptr);
    }
    // 2. Bio.
    _elements->Text("_txt_bio").SetText(texts.GetCharacterTextValueKey(F::CharacterFieldEnum::Bio, _charId), nullptr);
    // 3, 4. Level, rank and shards.
    _elements->Text("_txt_level").SetText(CHARACTER_LEVEL_TEXT, Tokens({Number(_charLevel)}));
    _elements->Text("_txt_rank").SetText(CHARACTER_RANK_TEXT, Tokens({Number(_charRank)}));
    auto& current = _elements->Text("_txt_current_shards");
    // This text and the next keep the wording their element already has and replace just the
    // number in it.
    current.SetText(current.Data()._text, Tokens({Number(_currentShards)}));
    auto& requirement = _elements->Text("_txt_shard_requirement");
    requirement.SetText(requirement.Data()._text, Tokens({Number(_shardRequirement)}));
    // The order of the tokens matters to the text: the shards owned come first, then the
    // requirement, such as 10 and 40.
    _elements->Text("_txt_current_over_max_shards")
        .SetText(CHARACTER_SHARDS_TEXT, Tokens({Number(_currentShards), Number(_shardRequirement)}));
    // 5, 6. Portrait and charge cost.
    _elements->Image("_img_portrait").SetImagePath(F::UIAssetLoadHelper::GetPortraitId(_charId), {});
    _elements->Text("_txt_charge_cost")
        .SetText(std::string(Core::Constants::GenericLocsKeyConst::QuantityFormatLocsKey),
                 Tokens({Number(roster.GetCostForCharacters({_charId}))}));

    // 7, 8. Character info and faction.
    const auto* info = roster.GetCharacterInfo(_charId);
    if (info == nullptr)
    {
        Log().Error("{0} doesn't have character info", _charId);
        // Names, level, shards and portrait are already updated here, while faction, stats and
        // abilities keep what they showed before.
        return;
    }
    // Just the first faction is shown. With an empty list the icon and the text stay unchanged.
    if (!info->RefFacFactions.empty())
    {
        _elements->Image("_img_faction_icon")
            .SetImagePath(F::UIAssetLoadHelper::GetFactionIconId(info->RefFacFactions.front()), {});
        _elements->Text("_txt_faction").SetText(info->RefFacFactions.front(), nullptr);
    }

    // 9, 10. Stats, less the player's lasting damage; a total of 0 gives an empty fill.
    const int totalHealth = roster.GetCharacterTotalHealth(_charId, _playerCharacter, -1, std::nullopt);
    const int totalShield = roster.GetCharacterTotalShield(_charId, _playerCharacter, -1, std::nullopt);
    const int attack = roster.GetCharacterAttackValue(_charId, _playerCharacter, -1, std::nullopt);
    const int defense = roster.GetCharacterDefenseValue(_charId, _playerCharacter, -1, std::nullopt);
    // The damage is read without the character's key, so the same amounts come off whichever
    // character this entry shows.
    const auto damage = State::Rules::CombatStatCalculator::GetPlayerDamageHistory(
        Core::Singleton<State::IInventoryManager>::Require());
    // With a total of 500, damage of 120 leaves 380 and a fill of 0.76; damage of 620 stops at 0
    // rather than going negative.
    const int health = std::max(0, totalHealth - damage.health_damage);
    const int shield = std::max(0, totalShield - damage.shield_damage);
    _elements->Text("_txt_health").SetText("UI.Combat.txt_health", Tokens({Number(health), Number(totalHealth)}));
    _elements->Text("_txt_shield").SetText("UI.Combat.txt_shield", Tokens({Number(shield), Number(totalShield)}));
    _elements->Text("_txt_attack").SetText("UI.Combat.txt_attack", Tokens({Number(attack)}));
    _elements->Text("_txt_defense").SetText("UI.Combat.txt_defense", Tokens({Number(defense)}));
    _elements->Image("_img_health_fill").SetFillAmount(Fill(health, totalHealth));
    _elements->Image("_img_shield_fill").SetFillAmount(Fill(shield, totalShield));

    SetAbilities();
}

// Finds the character's version, takes its abilities and energy, and writes their elements. The
// steps below also run without a version, so that an entry with no template clears its ability
// texts instead of keeping old ones.
void CharacterSubController::SetAbilities()
{
    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    const auto* character = gmt.TryGet<Combat::CharacterProto>(_charId);
    // Both are emptied first because the branches below don't set them in each case: an NPC has no
    // second ability, and without a version neither is assigned.
    _ability1.reset();
    _ability2.reset();
    const Combat::CombatCoreCharacterVersion* version = nullptr;
    if (character != nullptr && !character->Version.empty())
    {
        const auto& entry = character->Version.front();
        // The first version entry counts. It either carries the version inside itself or refers to
        // one by id, which is then looked up; that lookup may give null. The pointer refers to
        // template data and is not owned here.
        version = entry.TypeCase() == Combat::VersioningWrapper::TypeOneofCase::CharVersion
                      ? &entry.CharVersion()
                      : gmt.TryGet<Combat::CombatCoreCharacterVersion>(
                            Platform::Network::CharacterProtoWrapperExt::GetVersionID(entry));
    }

    // 11. Abilities and energy by the version's case.
    const Combat::EnergyStats* energy = nullptr;
    using Case = Combat::CombatCoreCharacterVersion::OneofVersionOneofCase;
    const Case versionCase = version != nullptr ? version->OneofVersionCase() : Case::None;
    if (versionCase == Case::Npc)
    {
        const auto& npc = version->Npc();
        // The stats are optional, and &* turns a present one into a plain pointer, so the energy
        // step has a single null check for all kinds of version.
        energy = npc.EnergyRelatedStats ? &*npc.EnergyRelatedStats : nullptr;
        _ability1 = TaskName(npc.Ability01 ? &*npc.Ability01 : nullptr, gmt);
    }
    else if (versionCase == Case::Avatar)
    {
        const auto& avatar = version->Avatar();
        energy = avatar.EnergyRelatedStats ? &*avatar.EnergyRelatedStats : nullptr;
        _ability1 = TaskName(avatar.Ability01 ? &*avatar.Ability01 : nullptr, gmt);
        _ability2 = TaskName(avatar.Ability02 ? &*avatar.Ability02 : nullptr, gmt);
    }
    else if (versionCase == Case::Collectible)
    {
        const auto& collectible = version->Collectible();
        energy = collectible.EnergyStats ? &*collectible.EnergyStats : nullptr;
        _ability1 = TaskName(collectible.Ability01 ? &*collectible.Ability01 : nullptr, gmt);
        _ability2 = TaskName(collectible.Ability02 ? &*collectible.Ability02 : nullptr, gmt);
    }

    // 12. Labels and descriptions.
    const auto& texts = Core::Singleton<F::ITextManager>::Require();
    const auto label = [&](const std::optional<std::string>& ability)
    {
        return ability ? texts.GetGeneralTableTextValueKey(F::TableEnum::CombatAbilities, F::GeneralFieldEnum::Name,
                                                           *ability)
                       : std::string();
    };
    const auto description = [&](const std::optional<std::string>& ability)
    {
        // The description is assembled for _charLevel, so the level must be up to date before this
        // runs.
        return ability ? F::CombatStringAssembler::ParseAbilityToFinalString(*ability, _charLevel, gmt, texts)
                       : std::string();
    };
    _elements->Text("_txt_ability1_label").SetText(label(_ability1), nullptr);
    _elements->Text("_txt_ability1_desc").SetText(description(_ability1), nullptr);
    // Ability 1 switches its whole rectangle, while ability 2 switches its label alone; its
    // description goes blank through the empty string.
    _elements->Rect("_rect_ability1").SetActive(_ability1.has_value(), false);
    _elements->Text("_txt_ability2_label").SetText(label(_ability2), nullptr);
    _elements->Text("_txt_ability2_desc").SetText(description(_ability2), nullptr);
    _elements->Text("_txt_ability2_label").SetActive(_ability2.has_value());

    // 13. Crit and dodge of the avatar's and the NPC versions.
    if (versionCase == Case::Avatar && _charId == PlayerAvatarKey)
    {
        // Crit and dodge are written for the avatar and for NPC versions; a collectible's entry
        // leaves both texts untouched.
        _elements->Text("_txt_crit").SetText(Percent(version->Avatar().DeltaCritPct), nullptr);
        _elements->Text("_txt_dodge").SetText(Percent(version->Avatar().DeltaDodgeChancePct), nullptr);
    }
    else if (versionCase == Case::Npc)
    {
        _elements->Text("_txt_crit").SetText(Percent(version->Npc().DeltaCritPct), nullptr);
        _elements->Text("_txt_dodge").SetText(Percent(version->Npc().DeltaDodgeChancePct), nullptr);
    }

    // 14. Energy, unchanged without a character template.
    if (character != nullptr)
    {
        // A template without energy stats shows 0 here. The second ability's energy is a fixed
        // "0", whatever the version holds.
        _elements->Text("_energy_for_ab1")
            .SetText(std::to_string(energy != nullptr ? energy->Ab01EnergyOnBasicAttack : 0), nullptr);
        _elements->Text("_energy_for_ab2").SetText("0", nullptr);
    }
}

// After this, inventory messages no longer refresh the entry. A direct UpdateCharacterData could
// still start a countdown, which the destructor then stops.
void CharacterSubController::Dispose()
{
    StopCountdown();
    _chList.Dispose();
}

} // namespace Ruvadi::Avatar::UI
