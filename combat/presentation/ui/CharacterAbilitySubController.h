#pragma once
// A character ability button of the combat interface: a hero's portrait and ability icon, the ability's name and
// description in a panel shown while the finger is down, the targeting of the ability while held and its trigger
// on release. On the player's turn a finger-down shows the panel and asks for the ability's targets
// (EvtAbilityTargetingState enabled), the finger-up ends the targeting and hides the panel, and the click that
// follows the finger-up fires the ability (EvtTriggerCharacterAbility); a click while the finger is still down, or
// under a tutorial lock, fires nothing. Losing the application focus while held lifts the finger. Elements of the
// base and "<id>.img_char_portrait", "<id>.img_ability1_portrait", "<id>.boosted_rect", "<id>.desc_rect",
// "<id>.desc_name", "<id>.desc_details", "<id>.desc_animator" (bool "Show"). Built once, without a hero, by the
// combat scene controller; a hero is put on it by SetNewCharacter and taken off by Disable. Main thread only.
//
//     CharacterAbilitySubController button("ability_1_a", 1, "CombatVisuals_Controller", "", 0.0f,
//                                          CCOTaskType::CCO_TASK_ABILITY_01);
//     button.SetNewCharacter("Hero_Vex", "CCOA_Vex_Strike", "CCOA_Vex_Guard", 0.4f);
//     button.UpdateEnergy(1.0f);   // ready

#include "combat/presentation/ui/InCombatButtonSubController.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class TextElement;
struct EvtApplicationFocus;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class CharacterAbilitySubController final : public InCombatButtonSubController
{
public:
    using CCOTaskType = Protos::Gmt::Combat::CCOTaskType;
    static constexpr const char* kShowParam = "Show";

    // abilityType: CCO_TASK_ABILITY_01 or CCO_TASK_ABILITY_02. With a hero name, the portrait and the icon take
    // the hero's images at once ("UI_Portrait_" + name, "UI_Icon_" + name + "_Ability1" or "_Ability2").
    CharacterAbilitySubController(std::string id, std::int32_t index, std::string parentControllerId,
                                  std::string characterName, float charEnergy, CCOTaskType abilityType);
    ~CharacterAbilitySubController() override;

    // Puts a hero on the button: its ability ids, their descriptions, its images; the button shows and, disposed
    // at an earlier fight's unload, subscribes again. The energy is stored, not shown (UpdateEnergy shows it).
    void SetNewCharacter(std::string characterName, std::string ability01Name, std::string ability02Name,
                         float charEnergy);
    void UpdatePortraitImage();
    // The image of both the icon and the portrait: "UI_Icon_" + overrideName, or without one the hero's
    // "_PlayerAbility_01" (first ability) or "_AllyAbility_01" (second ability) icon.
    void PerformPortraitSet(const std::string& overrideName);
    void UpdateDescription();
    void Enable();
    // Takes the hero off: the name and portrait are cleared and the button hides.
    void Disable();
    void SetHighlight(bool active);
    // Stores and shows the energy; a hero's charge reaching 1 is announced once (EvtHudAbilityReady), again after
    // it fell below 1, a new hero was put on the button or the button was disposed.
    void UpdateEnergy(float characterEnergy) override;

    void OnPressAction() override;
    void OnFingerDown() override;
    void OnFingerUp() override;
    void OnApplicationFocus(const UI::Framework::EvtApplicationFocus& e);
    void Dispose() override;
    void Subscribe() override;

    std::int32_t Index = 0; // the hero's place in the friendly side's character list (1 or 2)

    [[nodiscard]] const std::string& CharacterName() const { return _characterName; }
    [[nodiscard]] CCOTaskType AbilityType() const { return _abilityType; }
    // 1 for the first ability, 2 for the second.
    [[nodiscard]] std::int32_t AbilitySlot() const;
    [[nodiscard]] float CharacterEnergy() const { return _characterEnergy; }
    [[nodiscard]] bool IsPressed() const { return _isPressed; }
    [[nodiscard]] const std::string& AbilityName() const;
    [[nodiscard]] const std::string& AbilityDescription() const;

    [[nodiscard]] UI::Framework::ImageElement& Portrait() const { return *_portrait; }
    [[nodiscard]] UI::Framework::ImageElement& AbilityPortrait() const { return *_ability1Portrait; }
    [[nodiscard]] UI::Framework::RectElement& BoostedRect() const { return *_boostedRect; }
    [[nodiscard]] UI::Framework::RectElement& DescriptionRect() const { return *_abDescriptionRect; }
    [[nodiscard]] UI::Framework::TextElement& DescriptionName() const { return *_abDescriptionName; }
    [[nodiscard]] UI::Framework::TextElement& DescriptionDetails() const { return *_abDescriptionDetails; }
    [[nodiscard]] UI::Framework::AnimatorElement& DescriptionAnimator() const { return *_abDesctiptionAnimator; }

private:
    void ShowDescription(bool show);

    std::shared_ptr<UI::Framework::ImageElement> _portrait;
    std::shared_ptr<UI::Framework::ImageElement> _ability1Portrait;
    std::shared_ptr<UI::Framework::RectElement> _boostedRect;
    std::shared_ptr<UI::Framework::RectElement> _abDescriptionRect;
    std::shared_ptr<UI::Framework::TextElement> _abDescriptionName;
    std::shared_ptr<UI::Framework::TextElement> _abDescriptionDetails;
    std::shared_ptr<UI::Framework::AnimatorElement> _abDesctiptionAnimator;
    std::string _characterName;
    std::string _ability01Name;
    std::string _ability02Name;
    std::string _ability01Desc;
    std::string _ability02Desc;
    CCOTaskType _abilityType;
    float _characterEnergy = 0.0f;
    bool _isPressed = false;
    bool m_readyAnnounced = false; // this hero's current charge was announced
    std::string pc;
    int showHash = 0;
    Ruvadi::Core::ChList m_focusList;
};

} // namespace Ruvadi::Combat::Presentation
