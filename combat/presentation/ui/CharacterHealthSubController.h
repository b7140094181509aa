#pragma once
// One combatant's floating status display: health and shield fills with segment marks, two alternating damage
// numbers, the status-effect line, the splash, ricochet and piercing popups, the proc icons, the ability-charge
// indicator, the faction icon, the level label and the knock-out marker. The combat scene controller makes one per
// actor as it spawns, with the id "enemy_controller." + actor id under "CombatVisuals_Controller"; the floating copy
// placed over the actor (CombatVisualsUIControl) carries controls of the same ids. Every handler filters the global
// combat channels by the actor id, an integer compare: no id text is built per event. Main thread only.
//
//     auto bars = std::make_unique<CharacterHealthSubController>("enemy_controller.7", "CombatVisuals_Controller",
//                                                                 7, &actorVisuals, maxEnergy, factions, level);
//     actorVisuals.OnHealthUpdated = [&bars](int v, int m, int d, const std::vector<int>& t)
//     { bars->UpdateHealthUi(v, m, d, t); };

#include "combat/presentation/ui/ProcIconSubController.h"
#include "core/ChList.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Protos::Gmt::Combat
{
class CombatCoreStatusEffect;
}

namespace Ruvadi::UI::Framework
{
class ImageElement;
class ListElement;
class RawImageElement;
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class ActorVisuals;
class CombatCharacter;

class CharacterHealthSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* LOC_ENEMY_LEVEL_TEXT = "Combat.EnemyController.label_char_level";
    static constexpr const char* kStatusEffectNumberColor = "#FCD139";
    // The prefix of every actor's display id; the actor id in decimal follows it.
    static constexpr std::string_view kIdPrefix = "enemy_controller.";

    // maxEnergy is not kept (the ability fill comes as a ratio); characterFactions: the first id names the faction
    // icon and shows the ability indicator; none or empty hides the icon.
    CharacterHealthSubController(std::string id, std::string parentControllerId, std::int32_t actorId,
                                 ActorVisuals* actorVisuals, std::int32_t maxEnergy,
                                 const std::optional<std::vector<std::string>>& characterFactions,
                                 std::int32_t characterLevel);
    ~CharacterHealthSubController() override;

    // Ends the channel subscriptions; the elements stay as they are.
    void Dispose() override;

    void SetVisibility(bool setTo, bool onlyBars);
    void SetAbilityIndicatorStatus(bool active);
    // The fill is value ÷ maximum, empty for a maximum of 0 or below; the segment marks follow the maximum.
    // difference is not used.
    void UpdateHealthUi(int updatedHealth, int maxHealth, int difference, const std::vector<int>& thresholds);
    void UpdateShieldUi(int updatedShield, int maxShield, int difference, const std::vector<int>& thresholds);
    // The next of the two damage numbers, alternating from the first; the tween gets "Hits" = numberOfHits.
    void ShowDamageUi(int damage, int numberOfHits);
    // For this actor only: both ability fills := chargePercent.
    void SetAbilityFill(std::int32_t actorId, float chargePercent);
    void SetLevelText(std::int32_t characterLevel);

    [[nodiscard]] std::int32_t ActorId() const { return _actorId; }
    [[nodiscard]] const std::string& ParentControllerId() const { return _parentControllerId; }
    [[nodiscard]] ActorVisuals* Visuals() const { return _actorVisuals; }
    [[nodiscard]] bool IsAttributePopupActive() const { return *_isAttributePopupActive; }

    [[nodiscard]] UI::Framework::RectElement& HpParent() const { return *_hpBarParent; }
    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::ImageElement& HealthBackground() const { return *_healthParent; }
    [[nodiscard]] UI::Framework::ImageElement& HealthBar() const { return *_healthBar; }
    [[nodiscard]] UI::Framework::RawImageElement& HealthSegment() const { return *_healthSegment; }
    [[nodiscard]] UI::Framework::ImageElement& ShieldBar() const { return *_shieldBar; }
    [[nodiscard]] UI::Framework::RawImageElement& ShieldSegment() const { return *_shieldSegment; }
    [[nodiscard]] UI::Framework::ImageElement& FactionIcon() const { return *_factionIcon; }
    [[nodiscard]] UI::Framework::TextElement& DamageOutput1() const { return *_damageOutput1; }
    [[nodiscard]] UI::Framework::TextElement& DamageOutput2() const { return *_damageOutput2; }
    [[nodiscard]] UI::Framework::RectElement& KoParent() const { return *_koParent; }
    [[nodiscard]] UI::Framework::ImageElement& KoIndicator() const { return *_koIndicator; }
    [[nodiscard]] UI::Framework::ListElement& ProcList() const { return *_procList; }
    [[nodiscard]] UI::Framework::TweenElement& PopupTween() const { return *_popupTween; }
    [[nodiscard]] UI::Framework::TweenElement& PopupTween2() const { return *_popupTween2; }
    [[nodiscard]] UI::Framework::RectElement& AbilityIndicatorParent() const { return *_abilityIndicatorParent; }
    [[nodiscard]] UI::Framework::ImageElement& AbilityFillablePlate() const { return *_abilityFillablePlate; }
    [[nodiscard]] UI::Framework::ImageElement& AbilityFillableIcon() const { return *_abilityFillableIcon; }
    [[nodiscard]] UI::Framework::ImageElement& AbilityBaseIcon() const { return *_abilityBaseIcon; }
    [[nodiscard]] UI::Framework::TextElement& StatusEffectText() const { return *_statusEffectText; }
    [[nodiscard]] UI::Framework::TextElement& StatusAttributeText() const { return *_statusAttributeText; }
    [[nodiscard]] UI::Framework::TweenElement& PopupTween3() const { return *_popupTween3; }
    [[nodiscard]] UI::Framework::TextElement& LevelText() const { return *_levelText; }
    [[nodiscard]] ProcIconSubController::ProcIconHandler& Procs() const { return *_procIconHandler; }

    // The line of one status effect: its kind's label, then " {unit} : <color=#FCD139>{turns}</color> ", or
    // "NO EFFECT" for an effect of no kind.
    [[nodiscard]] static std::string FormatStatusEffect(const Protos::Gmt::Combat::CombatCoreStatusEffect& effect);
    // Sections of a repeating segment texture for a bar of this maximum: one more than the thresholds passed
    // before the first one greater than the maximum.
    [[nodiscard]] static int SegmentSections(int maximum, const std::vector<int>& thresholds);

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    void Subscribe();
    void SetSegments(UI::Framework::RawImageElement& element, int amount, const std::vector<int>& thresholds);
    void ShowStatusEffect(const Protos::Gmt::Combat::CombatCoreStatusEffect& effect);
    void ShowAttributePopup(std::string_view text, bool ricochet);
    void RefreshProcList();
    void OnCharacterKnockedOut(const CombatCharacter* dyingCharacter);

    ActorVisuals* _actorVisuals = nullptr;
    std::string _parentControllerId;
    std::int32_t _actorId = 0;

    std::shared_ptr<UI::Framework::RectElement> _hpBarParent;
    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::ImageElement> _healthParent;
    std::shared_ptr<UI::Framework::ImageElement> _healthBar;
    std::shared_ptr<UI::Framework::RawImageElement> _healthSegment;
    std::shared_ptr<UI::Framework::ImageElement> _shieldBar;
    std::shared_ptr<UI::Framework::RawImageElement> _shieldSegment;
    std::shared_ptr<UI::Framework::ImageElement> _factionIcon;
    std::shared_ptr<UI::Framework::TextElement> _damageOutput1;
    std::shared_ptr<UI::Framework::TextElement> _damageOutput2;
    std::shared_ptr<UI::Framework::RectElement> _koParent;
    std::shared_ptr<UI::Framework::ImageElement> _koIndicator;
    std::shared_ptr<UI::Framework::ListElement> _procList;
    std::shared_ptr<UI::Framework::TweenElement> _popupTween;
    std::shared_ptr<UI::Framework::TweenElement> _popupTween2;
    std::shared_ptr<UI::Framework::RectElement> _abilityIndicatorParent;
    std::shared_ptr<UI::Framework::ImageElement> _abilityFillablePlate;
    std::shared_ptr<UI::Framework::ImageElement> _abilityFillableIcon;
    std::shared_ptr<UI::Framework::ImageElement> _abilityBaseIcon;
    std::shared_ptr<UI::Framework::TextElement> _statusEffectText;
    std::shared_ptr<UI::Framework::TextElement> _statusAttributeText;
    std::shared_ptr<UI::Framework::TweenElement> _popupTween3;
    std::shared_ptr<UI::Framework::TextElement> _levelText;

    std::unique_ptr<ProcIconSubController::ProcIconHandler> _procIconHandler;
    Ruvadi::Core::ChList _subscriptions;
    bool _popupSwitch = false;
    // Shared with the ricochet popup's dismissal, which may come from the tween's control after this display has
    // gone; the flag then outlives it.
    std::shared_ptr<bool> _isAttributePopupActive = std::make_shared<bool>(false);
};

} // namespace Ruvadi::Combat::Presentation
