/*
 * Builds one hero entry from framework elements and keeps them in step with a stored hero and
 * ability id. Both constructors create the same elements through MakeElements and differ in what
 * they then fill and show. The setters store the ids, and UpdateFriendlyRosterInfo and
 * SetFactionAndSkillIcons later read the hero id back to query the roster, so they do nothing
 * until a hero is set. Presses leave through the stored callbacks.
 */
#include "combat/presentation/ui/CombatCharacterEntrySubController.h"

#include "core/Singleton.h"
#include "core/constants/UIConst.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Ruvadi::Core::Constants::UIConst;

// Hero and ability ids share one prefix, so the same portrait element can show either.
std::string IconOf(std::string_view id)
{
    return std::string(UIConst::IconPrefix) + std::string(id);
}

} // namespace

// Has to run before any other method, because those use the elements without a null check. Both
// constructors therefore call it first.
void CombatCharacterEntrySubController::MakeElements(const std::string& parentControllerId)
{
    const auto text = [&](const char* name, const char* value)
    {
        return F::MakeElement<F::TextElement>(ElementId(name), parentControllerId, value);
    };
    const auto image = [&](const char* name)
    {
        return F::MakeElement<F::ImageElement>(ElementId(name), parentControllerId, std::string(), 1.0F);
    };
    const auto button = [&](const char* name, std::function<void()> onClick)
    {
        return F::MakeElement<F::ButtonElement>(ElementId(name), parentControllerId, std::string(), std::string(),
                                                std::move(onClick), F::TextReferenceList{});
    };
    _root = F::MakeElement<F::RectElement>(ElementId("rect_parent"), parentControllerId, true);
    _portrait = image("img_portrait");
    _level = text("txt_level", "0");
    // The handlers capture this and go through Pressed and InfoPressed, so they use the ids and
    // actions held at the time of the click, not those at construction. The entry has to outlive
    // any click on its buttons.
    _clickArea = button("btn_click_area", [this] { Pressed(); });
    m_infoButton = button("btn_info_click", [this] { InfoPressed(); });
    m_attack = text("txt_attack_value", "");
    m_defense = text("txt_defense_value", "");
    m_cost = text("txt_cost", "0");
    _name = text("txt_name", "");
    _shieldFill = image("img_shield_bg");
    _healthFill = image("img_health_bg");
    m_costBg = image("img_cost_bg");
    m_levelBg = image("img_level_bg");
    m_attackBg = image("img_attack_bg");
    m_defenseBg = image("img_defense_bg");
    m_skillIcon = image("img_skill_icon");
    m_skillBg = image("img_skill_bg");
    _factionIcon = image("img_faction_icon");
    m_factionBg = image("img_faction_bg");
    _health = text("txt_health_value", "");
    _shield = text("txt_shield_value", "");
    // The skill and faction icons stay hidden until SetFactionAndSkillIcons finds a trait or
    // faction to show.
    for (auto* hidden : {m_skillIcon.get(), m_skillBg.get(), _factionIcon.get(), m_factionBg.get()})
        hidden->SetActive(false);
}

CombatCharacterEntrySubController::CombatCharacterEntrySubController(std::string id, std::int32_t index,
                                                                     const std::string& parentControllerId,
                                                                     PressedAction onPressed)
    : BaseSubController(std::move(id)), _charIndex(index), _onPressedAction(std::move(onPressed))
{
    MakeElements(parentControllerId);
    _root->SetActive(false, false);
    // SetNewCharacter and SetNewAbility show the root but not these details, so a slot entry keeps
    // them hidden until SetCharacterDetailsStatus(true) is called.
    SetCharacterDetailsStatus(false);
}

CombatCharacterEntrySubController::CombatCharacterEntrySubController(std::string id, std::int32_t index,
                                                                     const std::string& parentControllerId,
                                                                     const std::string& characterId,
                                                                     const std::string& abilityId,
                                                                     PressedAction onPressed, InfoAction onInfoPressed)
    : BaseSubController(std::move(id)), _charId(characterId), _abilityId(abilityId), _charIndex(index),
      _onPressedAction(std::move(onPressed)), _onInfoPressedAction(std::move(onInfoPressed))
{
    MakeElements(parentControllerId);
    _portrait->SetImagePath(IconOf(abilityId), nullptr);
    _name->SetText(characterId, {});
    const auto* roster = Ruvadi::Core::Singleton<State::IRosterManager>::Get(); // none: cost and level stay "0"
    if (roster != nullptr)
    {
        // The cost query takes a list of heroes; a list of one gives the cost of this hero alone.
        m_cost->SetText(std::to_string(roster->GetCostForCharacters({characterId})), {});
        _level->SetText(
            std::to_string(roster->GetPlayerCharacterLevel(characterId, roster->GetPlayerCharacter(characterId))), {});
    }
    SetCharacterDetailsStatus(true);
}

// Switches the backgrounds, the two fills and the name together. The number texts are not
// switched: until they are filled, level and cost read "0" and the others are blank.
void CombatCharacterEntrySubController::SetCharacterDetailsStatus(bool on)
{
    for (auto* image :
         {m_attackBg.get(), m_defenseBg.get(), _shieldFill.get(), _healthFill.get(), m_costBg.get(), m_levelBg.get()})
        image->SetActive(on);
    _name->SetActive(on);
}

// Changes the hero id and the portrait only; name, level, cost and the stored ability id keep
// their values.
void CombatCharacterEntrySubController::SetNewCharacter(const std::string& characterId)
{
    _charId = characterId;
    _portrait->SetImagePath(IconOf(characterId), nullptr);
    _root->SetActive(true, false);
}

// Unlike SetNewCharacter, this stores the ability as well and shows the ability's icon as the
// portrait.
void CombatCharacterEntrySubController::SetNewAbility(const std::string& characterId, const std::string& abilityId)
{
    _charId = characterId;
    _abilityId = abilityId;
    _portrait->SetImagePath(IconOf(abilityId), nullptr);
    _root->SetActive(true, false);
}

// The entry can be used again afterwards: SetNewCharacter and SetNewAbility both set a portrait
// and show the root.
void CombatCharacterEntrySubController::ClearCharacter()
{
    _abilityId.clear();
    _portrait->SetImagePath(std::string(), nullptr);
    _root->SetActive(false, false);
}

// No method of this class turns the button back on.
void CombatCharacterEntrySubController::DisableInfo()
{
    m_infoButton->SetActive(false);
}

// Acts on the root alone, so the details keep their own on or off state.
void CombatCharacterEntrySubController::SetActive(bool on)
{
    _root->SetActive(on, false);
}

void CombatCharacterEntrySubController::UpdateFriendlyRosterInfo()
{
    if (_charId.empty())
        return;
    // The full constructor copes without a roster manager, but this refresh requires one.
    const auto& roster = Ruvadi::Core::Singleton<State::IRosterManager>::Require();
    const auto* record = roster.GetPlayerCharacter(_charId);
    const int health = roster.GetCharacterTotalHealth(_charId, record, 0, std::nullopt);
    const int shield = roster.GetCharacterTotalShield(_charId, record, 0, std::nullopt);
    m_attack->SetText(std::to_string(roster.GetCharacterAttackValue(_charId, record, 0, std::nullopt)), {});
    m_defense->SetText(std::to_string(roster.GetCharacterDefenseValue(_charId, record, 0, std::nullopt)), {});
    // The total serves as both current and maximum value, so a total of 120 reads "120/120".
    _health->SetText(std::to_string(health) + "/" + std::to_string(health), {});
    _shield->SetText(std::to_string(shield) + "/" + std::to_string(shield), {});
    // Before combat the hero is at full strength.
    _healthFill->SetFillAmount(1.0F);
    _shieldFill->SetFillAmount(1.0F);
}

void CombatCharacterEntrySubController::SetFactionAndSkillIcons()
{
    if (_charId.empty())
        return;
    const auto& roster = Ruvadi::Core::Singleton<State::IRosterManager>::Require();
    const auto* traits = roster.GetCharacterTraitsSet(_charId, nullptr);
    // A null set and an empty one both mean no trait, and the test also guards the front() call
    // below. Without a trait the old image path stays set but the icon is hidden.
    const bool hasTrait = traits != nullptr && !traits->empty();
    if (hasTrait)
        m_skillIcon->SetImagePath(F::UIAssetLoadHelper::GetTraitIconId(Protocol::EnumNameOrNumber(traits->front())),
                                  nullptr);
    m_skillIcon->SetActive(hasTrait);
    // Factions follow the same pattern, except that their ids are used directly while a trait is
    // first turned into its enum name or number.
    const auto* factions = roster.GetCharacterFactionIds(_charId, nullptr);
    const bool hasFaction = factions != nullptr && !factions->empty();
    if (hasFaction)
        _factionIcon->SetImagePath(F::UIAssetLoadHelper::GetFactionIconId(factions->front()), nullptr);
    _factionIcon->SetActive(hasFaction);
}

void CombatCharacterEntrySubController::Pressed() const
{
    // The action is empty after Dispose. The hero id passed on is empty if no hero was ever set.
    if (_onPressedAction)
        _onPressedAction(_charIndex, _charId);
}

void CombatCharacterEntrySubController::InfoPressed() const
{
    // The constructor for empty slots takes no info action, so on such an entry this press does
    // nothing.
    if (_onInfoPressedAction)
        _onInfoPressedAction(_charId);
}

} // namespace Ruvadi::Combat::Presentation
