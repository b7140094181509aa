#pragma once
// One hero's entry of the loadout screens: portrait, level, name, cost, attack, defense, health and shield with
// their fills, the skill (first trait) and faction icons, and two press areas. Its elements are its own id followed
// by ".rect_parent", ".img_portrait", ".txt_level", ".btn_click_area", ".btn_info_click", ".txt_attack_value",
// ".txt_defense_value", ".txt_cost", ".txt_name", ".img_shield_bg", ".img_health_bg", ".img_cost_bg",
// ".img_level_bg", ".img_attack_bg", ".img_defense_bg", ".img_skill_icon", ".img_skill_bg", ".img_faction_icon",
// ".img_faction_bg", ".txt_health_value", ".txt_shield_value" under the parent controller. Built empty (the slot
// buttons' form: root and details hidden, level and cost "0") or for a hero and ability. Main thread only.
//
//     CombatCharacterEntrySubController entry("slot_0", 0, "Combat_View_Loadout_Controller", onPressed);
//     entry.SetNewCharacter("Vexa");

#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class CombatCharacterEntrySubController final : public UI::Framework::BaseSubController
{
public:
    using PressedAction = std::function<void(std::int32_t index, const std::string& characterId)>;
    using InfoAction = std::function<void(const std::string& characterId)>;

    // Empty: root and details hidden, level and cost "0".
    CombatCharacterEntrySubController(std::string id, std::int32_t index, const std::string& parentControllerId,
                                      PressedAction onPressed);
    // Full: the ability's icon as portrait, the hero's id as name, its cost and level, details shown.
    CombatCharacterEntrySubController(std::string id, std::int32_t index, const std::string& parentControllerId,
                                      const std::string& characterId, const std::string& abilityId,
                                      PressedAction onPressed, InfoAction onInfoPressed);

    void SetCharacterDetailsStatus(bool on);
    void SetNewCharacter(const std::string& characterId);
    void SetNewAbility(const std::string& characterId, const std::string& abilityId);
    void ClearCharacter();
    void DisableInfo();
    void SetActive(bool on);
    [[nodiscard]] const std::string& GetCharAbilityId() const { return _abilityId; }
    [[nodiscard]] const std::string& CharacterId() const { return _charId; }
    // The hero at full strength before combat: attack, defense, health and shield of its current level.
    void UpdateFriendlyRosterInfo();
    void SetFactionAndSkillIcons();
    void Pressed() const;
    void InfoPressed() const;
    // Drops the press action.
    void Dispose() override { _onPressedAction = nullptr; }

    [[nodiscard]] UI::Framework::RectElement& Root() const { return *_root; }
    [[nodiscard]] UI::Framework::ImageElement& Portrait() const { return *_portrait; }
    [[nodiscard]] UI::Framework::TextElement& Level() const { return *_level; }
    [[nodiscard]] UI::Framework::TextElement& Cost() const { return *m_cost; }
    [[nodiscard]] UI::Framework::TextElement& Name() const { return *_name; }
    [[nodiscard]] UI::Framework::TextElement& Health() const { return *_health; }
    [[nodiscard]] UI::Framework::TextElement& Shield() const { return *_shield; }
    [[nodiscard]] UI::Framework::TextElement& Attack() const { return *m_attack; }
    [[nodiscard]] UI::Framework::TextElement& Defense() const { return *m_defense; }
    [[nodiscard]] UI::Framework::ImageElement& HealthFill() const { return *_healthFill; }
    [[nodiscard]] UI::Framework::ImageElement& SkillIcon() const { return *m_skillIcon; }
    [[nodiscard]] UI::Framework::ImageElement& FactionIcon() const { return *_factionIcon; }
    [[nodiscard]] UI::Framework::ButtonElement& InfoButton() const { return *m_infoButton; }

private:
    void MakeElements(const std::string& parentControllerId);

    std::string _charId;
    std::string _abilityId;
    std::int32_t _charIndex = 0;
    PressedAction _onPressedAction;
    InfoAction _onInfoPressedAction;
    std::shared_ptr<UI::Framework::RectElement> _root;
    std::shared_ptr<UI::Framework::ImageElement> _portrait;
    std::shared_ptr<UI::Framework::TextElement> _level;
    std::shared_ptr<UI::Framework::ButtonElement> _clickArea;
    std::shared_ptr<UI::Framework::ButtonElement> m_infoButton;
    std::shared_ptr<UI::Framework::TextElement> m_attack;
    std::shared_ptr<UI::Framework::TextElement> m_defense;
    std::shared_ptr<UI::Framework::TextElement> m_cost;
    std::shared_ptr<UI::Framework::TextElement> _name;
    std::shared_ptr<UI::Framework::ImageElement> _shieldFill;
    std::shared_ptr<UI::Framework::ImageElement> _healthFill;
    std::shared_ptr<UI::Framework::ImageElement> m_costBg;
    std::shared_ptr<UI::Framework::ImageElement> m_levelBg;
    std::shared_ptr<UI::Framework::ImageElement> m_attackBg;
    std::shared_ptr<UI::Framework::ImageElement> m_defenseBg;
    std::shared_ptr<UI::Framework::ImageElement> m_skillIcon;
    std::shared_ptr<UI::Framework::ImageElement> m_skillBg;
    std::shared_ptr<UI::Framework::ImageElement> _factionIcon;
    std::shared_ptr<UI::Framework::ImageElement> m_factionBg;
    std::shared_ptr<UI::Framework::TextElement> _health;
    std::shared_ptr<UI::Framework::TextElement> _shield;
};

} // namespace Ruvadi::Combat::Presentation
