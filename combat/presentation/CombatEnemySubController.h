#pragma once
// The enemy card of a fight preview: the enemy's portrait, level and name, the first faction of its hero, its
// remaining shield and health as fills (the damage it has already taken counted off its totals for its level and
// version), a cross once its health is gone, two faction bonus badges and a click area that reports (wave, index)
// to the card's owner. Elements under the parent controller, ids "<id>.img_portrait", "<id>.img_faction",
// "<id>.img_shield_fill", "<id>.img_health_fill", "<id>.img_x", "<id>.txt_level", "<id>.txt_name",
// "<id>.btn_clickarea" and the badges "<id>.faction1", "<id>.faction2" (FactionBonusSubController). Reads the
// templates and the roster of the service locator. Main thread only.
//
//     CombatEnemySubController card("fbr_sub_0.list_enemies.fbr_sub_enemy_0", "Faction_Base_Attacking_Room_Controller",
//                                   character, shieldDamage, healthDamage, waveIndex);

#include "combat/presentation/FactionBonusSubController.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreTraits.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class CombatEnemySubController final : public UI::Framework::BaseSubController
{
public:
    using CharacterProtoWrapper = Protos::Gmt::Combat::CharacterProtoWrapper;
    using PressCallback = std::function<void(std::int32_t waveId, std::int32_t index)>;

    // The elements only; UpdateEnemyInfo fills them later.
    CombatEnemySubController(std::string id, const std::string& parentControllerId);
    // The elements, filled for the character without faction bonuses.
    CombatEnemySubController(std::string id, const std::string& parentControllerId,
                             const CharacterProtoWrapper& character, std::int32_t shieldDamage,
                             std::int32_t healthDamage, std::int32_t waveId);
    // As above, with the card's place in its wave and what a press does.
    CombatEnemySubController(std::string id, std::int32_t index, const std::string& parentControllerId,
                             const CharacterProtoWrapper& character, PressCallback onButtonPress,
                             std::int32_t shieldDamage, std::int32_t healthDamage, std::int32_t waveId);
    ~CombatEnemySubController() override;

    // Fills the card for the character; without a bonus list both badges are hidden. A character whose template,
    // version or the combat constants are missing keeps full fills and no cross (logged).
    void UpdateEnemyInfo(const CharacterProtoWrapper& character,
                         const std::optional<std::vector<Protos::Gmt::Combat::CombatTraits>>& factionBonuses);
    void SetNameStatus(bool active);
    // The damage the card counts off the enemy's totals at the next UpdateEnemyInfo (a preview takes the tapped
    // card's).
    void SetDamage(std::int32_t shieldDamage, std::int32_t healthDamage);
    // The click area's action: the owner's callback with (wave, index).
    void OnPress();
    void Dispose() override {}

    [[nodiscard]] UI::Framework::ImageElement& Portrait() const { return *_enemyPortrait; }
    [[nodiscard]] UI::Framework::ImageElement& FactionIcon() const { return *_factionIcon; }
    [[nodiscard]] UI::Framework::ImageElement& ShieldFill() const { return *_shieldFill; }
    [[nodiscard]] UI::Framework::ImageElement& HealthFill() const { return *_healthFill; }
    [[nodiscard]] UI::Framework::ImageElement& XIcon() const { return *_xIcon; }
    [[nodiscard]] UI::Framework::TextElement& LevelText() const { return *_levelText; }
    [[nodiscard]] UI::Framework::TextElement& NameText() const { return *_nameText; }
    [[nodiscard]] UI::Framework::ButtonElement& ClickArea() const { return *_clickArea; }
    [[nodiscard]] FactionBonusSubController& Faction1() const { return *_faction1; }
    [[nodiscard]] FactionBonusSubController& Faction2() const { return *_faction2; }
    [[nodiscard]] std::int32_t WaveId() const { return _waveId; }
    [[nodiscard]] std::int32_t Index() const { return _index; }
    [[nodiscard]] std::int32_t ShieldDamage() const { return _shieldsDam; }
    [[nodiscard]] std::int32_t HealthDamage() const { return _healthDam; }

    // The remaining fraction of a total after the damage taken, in [0, 1]; 0 for a total of 0 or less.
    [[nodiscard]] static float RemainingFraction(std::int64_t total, std::int64_t damage);

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    std::shared_ptr<UI::Framework::ImageElement> _enemyPortrait;
    std::shared_ptr<UI::Framework::ImageElement> _factionIcon;
    std::shared_ptr<UI::Framework::ImageElement> _shieldFill;
    std::shared_ptr<UI::Framework::ImageElement> _healthFill;
    std::shared_ptr<UI::Framework::ImageElement> _xIcon;
    std::shared_ptr<UI::Framework::TextElement> _levelText;
    std::shared_ptr<UI::Framework::TextElement> _nameText;
    std::shared_ptr<UI::Framework::ButtonElement> _clickArea;
    std::unique_ptr<FactionBonusSubController> _faction1;
    std::unique_ptr<FactionBonusSubController> _faction2;
    std::int32_t _index = 0;
    PressCallback _onButtonPress;
    std::int32_t _healthDam = 0;
    std::int32_t _shieldsDam = 0;
    std::int32_t _waveId = 0;
};

} // namespace Ruvadi::Combat::Presentation
