#pragma once
// The enemy overview of the character-select screen ("Enemy_Overview_Screen_Controller"): the active fight's enemy
// waves that will spawn, each a page of enemy cards (one wave: the single-wave panel; several: one page per wave in
// the "enemy_waves" list with a row of wave pips), and the information popup of a tapped enemy with its faction
// bonuses. Rebuilt at every start of character selection; the current wave and the previewed enemy carry over from
// one fight to the next. Without an active fight nothing changes. Made once by the UI manager; main thread only.

#include "combat/presentation/CombatEnemySubController.h"
#include "combat/presentation/ui/AllyAbilitySlotHelper.h"
#include "combat/presentation/ui/EnemyWaveSubController.h"
#include "combat/presentation/ui/WavePipSubController.h"
#include "core/ChList.h"
#include "protocol/combat/Combatcore.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class EnemyOverviewScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Enemy_Overview_Screen_Controller";
    static constexpr const char* PLAYER_AVATAR_ID = "PlayerAvatar";

    EnemyOverviewScreenController();
    ~EnemyOverviewScreenController() override;
    EnemyOverviewScreenController(const EnemyOverviewScreenController&) = delete;
    EnemyOverviewScreenController& operator=(const EnemyOverviewScreenController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Reads the active fight and rebuilds the pips and the pages.
    void SetUp();
    // A tapped enemy: opens its popup, or closes it when it is the enemy already previewed.
    void OnEnemyPressed(std::int32_t waveId, std::int32_t index);
    // The popup's back button.
    void ClosePopup();
    // Moves the current wave on by one, wrapping, and scrolls the list to it (one wave or none: nothing).
    void NextWavePage();

    [[nodiscard]] std::int32_t CurrentWave() const { return _currentWave; }
    [[nodiscard]] std::int32_t WaveCount() const { return _maxNumbWaves; }
    [[nodiscard]] const std::optional<std::string>& PreviewedCharacter() const { return _currCharPreview; }
    [[nodiscard]] const std::vector<std::shared_ptr<EnemyWaveSubController>>& WavePages() const
    {
        return _waveSubControllers;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<WavePipSubController>>& WavePips() const
    {
        return _wavePipCountersSubControllers;
    }
    [[nodiscard]] UI::Framework::RectElement& CharacterInfoPopup() const { return *_characterInfoPopup; }
    [[nodiscard]] UI::Framework::ImageElement& PopupBackground() const { return *_popupBackground; }
    [[nodiscard]] UI::Framework::RectElement& FactionPreviewParent() const { return *_factionPreviewParent; }
    [[nodiscard]] UI::Framework::RectElement& MultipleParent() const { return *_multipleParent; }
    [[nodiscard]] UI::Framework::RectElement& SingleParent() const { return *_singleParent; }
    [[nodiscard]] UI::Framework::ListElement& WaveList() const { return *_multipleEnemyWavesList; }
    // The pips as the view draws them: the list "wave_pips_counter", one row per pip.
    [[nodiscard]] UI::Framework::ListElement& WavePipList() const { return *_wavePipsList; }
    [[nodiscard]] CombatEnemySubController& CharacterPreview() const { return *_characterPreview; }
    [[nodiscard]] UI::Framework::ButtonElement& ClosePopupButton() const { return *_closeCharacterInfoPopup; }

private:
    [[nodiscard]] std::vector<Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves> Waves() const;
    void BuildWavePages();
    void SetPopupVisible(bool visible);

    std::int32_t _currentWave = 0;
    std::int32_t _maxNumbWaves = 0;
    std::shared_ptr<EnemyWaveSubController> _singleWaveSubController;
    std::shared_ptr<UI::Framework::ListElement> _multipleEnemyWavesList;
    std::shared_ptr<UI::Framework::RectElement> _rosterListRect;
    std::shared_ptr<UI::Framework::RectElement> _characterInfoPopup;
    std::shared_ptr<UI::Framework::ButtonElement> _closeCharacterInfoPopup;
    std::shared_ptr<UI::Framework::ImageElement> _popupBackground;
    std::shared_ptr<UI::Framework::ImageElement> _factionPreview;
    std::shared_ptr<UI::Framework::RectElement> _multipleParent;
    std::shared_ptr<UI::Framework::RectElement> _singleParent;
    std::unique_ptr<CombatEnemySubController> _characterPreview;
    std::shared_ptr<UI::Framework::RectElement> _factionPreviewParent;
    AllyAbilitySlotHelper _abilitySlotHelper;
    std::optional<std::string> _currCharPreview;
    std::optional<std::string> m_previewKey; // the previewed enemy: its hero id, or "#wave.index" for another kind
    std::vector<std::shared_ptr<EnemyWaveSubController>> _waveSubControllers;
    std::vector<std::shared_ptr<WavePipSubController>> _wavePipCountersSubControllers;
    std::shared_ptr<UI::Framework::ListElement> _wavePipsList;
    std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> _currentCombat;
    Ruvadi::Core::ChList _subscriptions;
};

inline constexpr UI::Framework::ControllerRegistrar kEnemyOverviewScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<EnemyOverviewScreenController>(
        "Ruvadi.Combat.Presentation.EnemyOverviewScreenController");

} // namespace Ruvadi::Combat::Presentation
