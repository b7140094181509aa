/*
 * Builds the UI elements of one enemy card and fills them from a character wrapper, the game
 * templates and the roster. Construction creates the elements first; the filling constructors then
 * store the damage, wave and index before calling UpdateEnemyInfo, which reads that damage.
 * UpdateEnemyInfo can run again on the same card, so each of its branches sets visibility and
 * fills explicitly rather than relying on the earlier state. A press travels from the click area
 * through OnPress to the stored callback.
 */
#include "combat/presentation/CombatEnemySubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "platform/network/CharacterProtoWrapperExt.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
namespace Combat = Protos::Gmt::Combat;
using Kind = Combat::CharacterProtoWrapper::OneofCharacterOneofCase;
using VersionPart = Combat::CombatCoreCharacterVersion::OneofVersionOneofCase;
using Platform::Network::CharacterProtoWrapperExt;

// Only an explicit CharacterLevel case gives a level. A wrapper with no level, or with another
// kind of level, counts as level 1, and that value feeds both the level text and the health and
// shield totals.
int LevelOf(const Combat::CharacterProtoWrapper& character)
{
    if (character.CharacterLevel.HasValue() &&
        character.CharacterLevel->TypeCase() == Combat::CharacterLevelProto::TypeOneofCase::CharacterLevel)
        return character.CharacterLevel->CharacterLevel();
    return 1;
}

struct Modifiers
{
    float Hp = 0;
    float Shield = 0;
};

// The health and shield modifiers of the character's version for the wrapper's tag: the inline version, else its
// template; none when the character, its version or the version's template is missing.
std::optional<Modifiers> ModifiersOf(const State::IGmtManager& gmt, const Combat::CharacterProto* characterTemplate,
                                     const Combat::CharacterProtoWrapper& character)
{
    // Each missing link ends the lookup with nullopt instead of zero modifiers, so the caller can
    // tell "no version" from a version whose modifiers really are 0.
    if (characterTemplate == nullptr)
        return std::nullopt;
    const auto entry = CharacterProtoWrapperExt::GetCharacterVersionFromTag(
        *characterTemplate, CharacterProtoWrapperExt::GetVersionTag(character));
    if (!entry)
        return std::nullopt;
    const Combat::CombatCoreCharacterVersion* version = nullptr;
    // The entry either carries the version itself or only names it. In the first case the pointer
    // refers into entry, which is a local here, so the modifiers are copied out by value before
    // the function returns.
    if (entry->TypeCase() == Combat::VersioningWrapper::TypeOneofCase::CharVersion)
        version = &entry->CharVersion();
    else
        version = gmt.TryGet<Combat::CombatCoreCharacterVersion>(CharacterProtoWrapperExt::GetVersionID(*entry));
    if (version == nullptr)
        return std::nullopt;
    if (version->OneofVersionCase() == VersionPart::Avatar)
        return Modifiers{version->Avatar().HpMod, version->Avatar().ShieldMod};
    return Modifiers{version->Npc().HpMod, version->Npc().ShieldMod};
}

} // namespace

const Ruvadi::Core::LogGroup& CombatEnemySubController::Log()
{
    // The group is created on the first call and the same reference is returned from then on.
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat_enemy_subcontroller", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

CombatEnemySubController::CombatEnemySubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id))
{
    _enemyPortrait =
        F::MakeElement<F::ImageElement>(ElementId("img_portrait"), parentControllerId, std::string(), 1.0F);
    _factionIcon = F::MakeElement<F::ImageElement>(ElementId("img_faction"), parentControllerId, std::string(), 1.0F);
    _shieldFill =
        F::MakeElement<F::ImageElement>(ElementId("img_shield_fill"), parentControllerId, std::string(), 1.0F);
    _healthFill =
        F::MakeElement<F::ImageElement>(ElementId("img_health_fill"), parentControllerId, std::string(), 1.0F);
    _xIcon = F::MakeElement<F::ImageElement>(ElementId("img_x"), parentControllerId, std::string(), 1.0F);
    // The cross starts hidden, so a card that has not been filled yet does not show its enemy as
    // defeated.
    _xIcon->SetActive(false);
    _levelText = F::MakeElement<F::TextElement>(ElementId("txt_level"), parentControllerId);
    _nameText = F::MakeElement<F::TextElement>(ElementId("txt_name"), parentControllerId);
    // The lambda goes through OnPress instead of taking the callback itself, because
    // _onButtonPress is still empty here and is assigned only after this constructor has finished.
    _clickArea = F::MakeElement<F::ButtonElement>(
        ElementId("btn_clickarea"), parentControllerId, std::string(), std::string(), [this] { OnPress(); },
        F::TextReferenceList());
    _faction1 = std::make_unique<FactionBonusSubController>(ElementId("faction1"), parentControllerId);
    _faction2 = std::make_unique<FactionBonusSubController>(ElementId("faction2"), parentControllerId);
}

// Passes index 0 and an empty callback, so a press on a card made this way does nothing.
CombatEnemySubController::CombatEnemySubController(std::string id, const std::string& parentControllerId,
                                                   const CharacterProtoWrapper& character, std::int32_t shieldDamage,
                                                   std::int32_t healthDamage, std::int32_t waveId)
    : CombatEnemySubController(std::move(id), 0, parentControllerId, character, {}, shieldDamage, healthDamage, waveId)
{
}

// Delegates first so that the elements exist. The damage must be stored before UpdateEnemyInfo
// runs, since that call reads _healthDam and _shieldsDam; in the other order the card would be
// drawn with zero damage.
CombatEnemySubController::CombatEnemySubController(std::string id, std::int32_t index,
                                                   const std::string& parentControllerId,
                                                   const CharacterProtoWrapper& character, PressCallback onButtonPress,
                                                   std::int32_t shieldDamage, std::int32_t healthDamage,
                                                   std::int32_t waveId)
    : CombatEnemySubController(std::move(id), parentControllerId)
{
    _index = index;
    _onButtonPress = std::move(onButtonPress);
    _healthDam = healthDamage;
    _shieldsDam = shieldDamage;
    _waveId = waveId;
    UpdateEnemyInfo(character, std::nullopt);
}

CombatEnemySubController::~CombatEnemySubController() = default;

float CombatEnemySubController::RemainingFraction(std::int64_t total, std::int64_t damage)
{
    // Guards the division below. An enemy with a shield total of 0 therefore gets an empty shield
    // fill.
    if (total <= 0)
        return 0.0F;
    const double left = static_cast<double>(total - damage) / static_cast<double>(total);
    // With a total of 200, damage 50 gives 0.75. Damage 250 gives -0.25, which is clamped to 0,
    // and a negative damage would exceed 1 and is clamped to 1.
    return static_cast<float>(std::clamp(left, 0.0, 1.0));
}

// Stores the numbers only; the fills and the cross keep their old look until UpdateEnemyInfo is
// called.
void CombatEnemySubController::SetDamage(std::int32_t shieldDamage, std::int32_t healthDamage)
{
    _shieldsDam = shieldDamage;
    _healthDam = healthDamage;
}

void CombatEnemySubController::UpdateEnemyInfo(
    const CharacterProtoWrapper& character,
    const std::optional<std::vector<Protos::Gmt::Combat::CombatTraits>>& factionBonuses)
{
    const int level = LevelOf(character);
    _levelText->SetText(std::to_string(level), {});

    const std::string characterId = CharacterProtoWrapperExt::GetCharacterId(character);
    const auto* factions =
        Ruvadi::Core::Singleton<State::IRosterManager>::Require().GetCharacterFactionIds(characterId, nullptr);
    // A null list and an empty one are treated alike: the icon is hidden, which also removes the
    // icon of a character shown earlier. Of several factions only the first is displayed.
    if (factions != nullptr && !factions->empty())
    {
        _factionIcon->SetImagePath(F::UIAssetLoadHelper::GetFactionIconId(factions->front()), {});
        _factionIcon->SetActive(true);
    }
    else
    {
        _factionIcon->SetActive(false);
    }

    _enemyPortrait->SetImagePath(F::UIAssetLoadHelper::GetPortraitId(characterId), {});

    const auto& gmt = Ruvadi::Core::Singleton<State::IGmtManager>::Require();
    const Combat::CharacterProto* characterTemplate = gmt.TryGet<Combat::CharacterProto>(characterId);
    // The template store comes first and the definition embedded in the wrapper is the fallback.
    // The pointer may then refer into the character argument, so it must not be kept beyond this
    // call.
    if (characterTemplate == nullptr && character.CharacterGmt.HasValue())
        characterTemplate = &*character.CharacterGmt;
    // Avatars, bot presets and player variants show their reference id as the name. Other kinds
    // show the template's name, or an empty text when no template was found.
    switch (character.OneofCharacterCase())
    {
    case Kind::Avatar:
        _nameText->SetText(character.Avatar().AvatarId, {});
        break;
    case Kind::BotPreset:
        _nameText->SetText(character.BotPreset().RefCcobotBotPreset, {});
        break;
    case Kind::PlayerVariant:
        _nameText->SetText(character.PlayerVariant().RefPavvVariant, {});
        break;
    default:
        _nameText->SetText(characterTemplate != nullptr ? characterTemplate->Name : std::string(), {});
        break;
    }

    const auto* constants =
        gmt.TryGet<Combat::CombatConstantsProto>(State::Rules::CombatStatCalculator::COMBAT_CONSTANTS_DATA_GMT_ID);
    const auto modifiers = ModifiersOf(gmt, characterTemplate, character);
    if (constants == nullptr || !modifiers)
    {
        // Nothing to count the damage off: the card shows the enemy as whole rather than as defeated.
        Log().Error("No combat constants or version for enemy {0}: its fills stay full", characterId);
        // Both fills and the cross are reset here because an earlier call may have left this card
        // partly drained or crossed out.
        _healthFill->SetFillAmount(1.0F);
        _shieldFill->SetFillAmount(1.0F);
        _xIcon->SetActive(false);
    }
    else
    {
        const std::int64_t totalHealth =
            State::Rules::CombatStatCalculator::GetTotalHealth(*constants, level, nullptr, modifiers->Hp);
        const std::int64_t totalShields =
            State::Rules::CombatStatCalculator::GetTotalShields(*constants, level, nullptr, modifiers->Shield);
        // Health alone decides the cross. With a total of 100, damage 99 leaves 1 and no cross,
        // while damage 100 leaves 0 and shows it. The subtraction is done in 64 bits, so damage
        // above the total simply goes negative.
        _xIcon->SetActive(totalHealth - _healthDam < 1);
        _healthFill->SetFillAmount(RemainingFraction(totalHealth, _healthDam));
        _shieldFill->SetFillAmount(RemainingFraction(totalShields, _shieldsDam));
    }

    // The size is checked before each index below: a list of one bonus shows only the first badge,
    // two or more show both, and entries past the second are ignored.
    const bool first = factionBonuses && !factionBonuses->empty();
    const bool second = factionBonuses && factionBonuses->size() > 1;
    if (first)
        _faction1->SetFaction((*factionBonuses)[0]);
    if (second)
        _faction2->SetFaction((*factionBonuses)[1]);
    // Called with false as well as true, so a badge left over from an earlier, longer list
    // disappears.
    _faction1->SetActive(first);
    _faction2->SetActive(second);
}

void CombatEnemySubController::SetNameStatus(bool active)
{
    _nameText->SetActive(active);
}

// The callback takes the wave first and the index second. Both are 32-bit integers, so swapping
// them would still compile.
void CombatEnemySubController::OnPress()
{
    if (_onButtonPress)
        _onButtonPress(_waveId, _index);
}

} // namespace Ruvadi::Combat::Presentation
