/*
 * Turns the active fight into wave pages and pips, and runs the popup of a pressed enemy. The
 * start of character selection triggers SetUp, which stores the fight, rebuilds the pips and then
 * the pages; each page reports a press back with its wave and card index, and OnEnemyPressed looks
 * both up in the page vector. That vector must therefore stay in wave order. The preview state is
 * kept apart from the pages, so a rebuild does not touch it.
 */
#include "combat/presentation/ui/EnemyOverviewScreenController.h"

#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "state/api/IConditionalManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Ruvadi::Core::Singleton;
using Ruvadi::Core::StaticCh;
using Self = EnemyOverviewScreenController;
using Wave = Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves;

// For wave 1 this gives
// "enemy_waves.wave_subcontroller_1.Enemy_Overview_Screen_Controller.enemy_characters", so each
// page has its own id within the list.
std::string PageId(std::int32_t wave)
{
    return "enemy_waves.wave_subcontroller_" + std::to_string(wave) + "." + Self::kId + ".enemy_characters";
}

} // namespace

Self::EnemyOverviewScreenController() : BaseController(kId)
{
    const std::string id(kId);
    _singleWaveSubController = std::make_shared<EnemyWaveSubController>("onewave.enemy_characters", id);
    _multipleEnemyWavesList = F::MakeElement<F::ListElement>("enemy_waves", id);
    _wavePipsList = F::MakeElement<F::ListElement>("wave_pips_counter", id);
    _rosterListRect = F::MakeElement<F::RectElement>("rect_list", id, true);
    _characterInfoPopup = F::MakeElement<F::RectElement>("rect_character_info", id, false);
    _closeCharacterInfoPopup = F::MakeElement<F::ButtonElement>(
        "btn_back", id, std::string(), std::string(), [this] { ClosePopup(); }, nullptr);
    _popupBackground = F::MakeElement<F::ImageElement>("background", id, std::string(), 1.0F);
    _popupBackground->SetActive(false);
    _factionPreview = F::MakeElement<F::ImageElement>("faction_preview.img_faction", id, std::string(), 1.0F);
    _multipleParent = F::MakeElement<F::RectElement>("multiple_parent", id, false);
    _singleParent = F::MakeElement<F::RectElement>("single_parent", id, false);
    _characterPreview = std::make_unique<CombatEnemySubController>("preview", id);
    _factionPreviewParent = F::MakeElement<F::RectElement>("rect_faction", id, false);
    // The callback captures this. _subscriptions is the last member declared and so the first
    // destroyed, before the elements that SetUp uses.
    _subscriptions.Move(
        StaticCh<EvtStartCombatCharacterSelect>::Subscribe([this](const EvtStartCombatCharacterSelect&) { SetUp(); }));
}

Self::~EnemyOverviewScreenController() = default;

// Lists the elements this controller holds directly; those of the wave pages, the pips and the
// character preview are not among them.
F::FieldElementList Self::FieldElements() const
{
    return {_multipleEnemyWavesList, _wavePipsList,   _rosterListRect, _characterInfoPopup, _closeCharacterInfoPopup,
            _popupBackground,        _factionPreview, _multipleParent, _singleParent,       _factionPreviewParent};
}

// Evaluated afresh at each call, against the conditional manager, which must exist once a fight is
// stored. Without a fight the result is empty.
std::vector<Wave> Self::Waves() const
{
    if (_currentCombat == nullptr)
        return {};
    return State::Rules::CombatStatCalculator::GetCorrectTeamB(*_currentCombat,
                                                               Singleton<State::IConditionalManager>::Require());
}

void Self::SetUp()
{
    // Without a visuals manager no fight is being prepared.
    const auto* visuals = Singleton<ICombatVisualsManager>::Get();
    // A null fight returns before any member is changed, so the screen keeps what it showed last.
    auto fight = visuals != nullptr ? visuals->ActiveCombatData() : nullptr;
    if (fight == nullptr)
        return;
    _currentCombat = std::move(fight);
    const auto waves = Waves();
    _maxNumbWaves = static_cast<std::int32_t>(waves.size());
    // The last fight's pips go first: a view keeps no pip of a wave this fight does not have.
    for (const auto& pip : _wavePipCountersSubControllers)
        pip->Dispose();
    _wavePipCountersSubControllers.clear();
    // A single wave needs no pips. Three waves make pip_0 to pip_2, with the one at _currentWave
    // lit.
    if (_maxNumbWaves > 1)
        for (std::int32_t i = 0; i < _maxNumbWaves; ++i)
        {
            auto pip = std::make_shared<WavePipSubController>("wave_pips_counter.pip_" + std::to_string(i), kId);
            pip->SetStatus(i == _currentWave);
            _wavePipCountersSubControllers.push_back(std::move(pip));
        }
    // The list takes base-class pointers, so each pip pointer is converted into a new vector that
    // shares ownership of the pips.
    _wavePipsList->SetListData(std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(
        _wavePipCountersSubControllers.begin(), _wavePipCountersSubControllers.end()));
    BuildWavePages();
    if (auto* road = LoadoutRoad::Observer())
    {
        // Counted after BuildWavePages, as the numbers come from the new pages' cards: pages of 3
        // and 2 cards report 2 waves and 5 enemies.
        std::int32_t enemies = 0;
        for (const auto& page : _waveSubControllers)
            enemies += static_cast<std::int32_t>(page->Entries().size());
        road->OnEnemyOverview(_maxNumbWaves, enemies);
    }
}

void Self::BuildWavePages()
{
    if (_currentCombat == nullptr)
        return;
    _waveSubControllers.clear();
    const auto waves = Waves();
    // Each page gets a copy of this callback with a raw this, so it must not be called after the
    // controller is gone.
    const auto onPopup = [this](std::int32_t wave, std::int32_t index)
    {
        OnEnemyPressed(wave, index);
    };
    // No waves at all counts as not single: the multiple-wave panel is then shown with an empty
    // list.
    const bool single = waves.size() == 1;
    for (std::size_t w = 0; w < waves.size(); ++w)
    {
        const auto waveIndex = static_cast<std::int32_t>(w);
        if (single)
        {
            // The single-wave page is made once in the constructor under a fixed id, and is
            // reconfigured for each fight instead of replaced.
            _singleWaveSubController->Configure(waves[w], waveIndex, onPopup);
            _waveSubControllers.push_back(_singleWaveSubController);
            continue;
        }
        auto page = std::make_shared<EnemyWaveSubController>(PageId(waveIndex), kId);
        page->Configure(waves[w], waveIndex, onPopup);
        _waveSubControllers.push_back(std::move(page));
    }
    _singleWaveSubController->EntryList().SetActive(single);
    _singleParent->SetActive(single, false);
    _multipleEnemyWavesList->SetActive(!single);
    _multipleParent->SetActive(!single, false);
    // With a single wave this stays empty, which takes the pages of an earlier fight out of the
    // list.
    auto pages = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>();
    if (!single)
        pages->assign(_waveSubControllers.begin(), _waveSubControllers.end());
    _multipleEnemyWavesList->SetListData(std::move(pages));
}

void Self::OnEnemyPressed(std::int32_t waveId, std::int32_t index)
{
    // Both indices are checked against the current pages, so a press that matches no card changes
    // nothing.
    if (waveId < 0 || waveId >= static_cast<std::int32_t>(_waveSubControllers.size()))
        return;
    const auto& characters = _waveSubControllers[waveId]->CharacterProtoWrappers;
    if (index < 0 || index >= static_cast<std::int32_t>(characters.size()))
        return;
    const auto& character = characters[index];
    using Case = Protos::Gmt::Combat::CharacterProtoWrapper::OneofCharacterOneofCase;
    // Only the Character case carries a hero id. The other kinds leave it empty, and with it the
    // faction bonuses further down.
    const std::optional<std::string> heroId = character.OneofCharacterCase() == Case::Character
                                                  ? std::optional<std::string>(character.Character().RefCcocCharacterId)
                                                  : std::nullopt;
    // An enemy of another kind has no hero id; its place in the fight tells it apart, so that it opens when
    // nothing is previewed and a second press on it closes it, as for a hero.
    std::string key = heroId ? *heroId : "#" + std::to_string(waveId) + "." + std::to_string(index);
    // Compares keys, not hero ids: the enemy at wave 0, index 2 without a hero id has the key
    // "#0.2". Pressing a different enemy while the popup is open switches the preview to it.
    const bool opening = !m_previewKey || *m_previewKey != key;
    // Opening publishes the hero id, or an empty string for an enemy without one; closing
    // publishes the player avatar's id.
    StaticCh<F::EvtCurrentCharacter>::Set(
        F::EvtCurrentCharacter(opening ? heroId.value_or(std::string()) : std::string(PLAYER_AVATAR_ID)));
    // This is empty for an open preview without a hero id too, so only m_previewKey tells whether
    // an enemy is previewed.
    _currCharPreview = opening ? heroId : std::nullopt;
    m_previewKey = opening ? std::optional<std::string>(std::move(key)) : std::nullopt;

    std::optional<std::vector<Protos::Gmt::Combat::CombatTraits>> bonuses;
    // The bonuses come from ability slot 0 of the hero. Without slot data they stay unset.
    if (heroId)
        if (const auto ability = _abilitySlotHelper.GetCurrentSlotData(0, *heroId))
            bonuses = ability->FactionBonuses;
    // The preview counts the tapped enemy's own damage off its totals, as its card does.
    if (const auto& entries = _waveSubControllers[waveId]->Entries(); index < static_cast<std::int32_t>(entries.size()))
        _characterPreview->SetDamage(entries[index]->ShieldDamage(), entries[index]->HealthDamage());
    _characterPreview->UpdateEnemyInfo(character, bonuses);
    // Presence decides here, not size: an empty but present list still shows the faction panel.
    _factionPreviewParent->SetActive(bonuses.has_value(), false);
    SetPopupVisible(opening);
    if (auto* road = LoadoutRoad::Observer())
    {
        // The bonus count reported is capped at two, so three bonuses are reported as 2, and unset
        // bonuses as 0.
        if (opening)
            road->OnEnemyPreview(true, _characterPreview->NameText().Data()._text,
                                 _characterPreview->LevelText().Data()._text,
                                 bonuses ? static_cast<std::int32_t>(std::min<std::size_t>(bonuses->size(), 2)) : 0);
        else
            road->OnEnemyPreview(false, {}, {}, 0);
    }
}

void Self::ClosePopup()
{
    SetPopupVisible(false);
    StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter(PLAYER_AVATAR_ID));
    if (auto* road = LoadoutRoad::Observer())
        road->OnEnemyPreview(false, {}, {}, 0);
}

// The popup and its background are separate elements and are switched together here, so that
// neither stays up alone.
void Self::SetPopupVisible(bool visible)
{
    _characterInfoPopup->SetActive(visible, false);
    _popupBackground->SetActive(visible);
}

void Self::NextWavePage()
{
    // Also guards the indexing below: there must be exactly one pip per wave.
    if (_maxNumbWaves <= 1 || _wavePipCountersSubControllers.size() != static_cast<std::size_t>(_maxNumbWaves))
        return;
    // _currentWave can come from a longer fight, hence the modulo: at 3 with two waves, pip 1 is
    // cleared and the step below gives (3 + 1) % 2 = 0.
    _wavePipCountersSubControllers[_currentWave % _maxNumbWaves]->SetStatus(false);
    _currentWave = (_currentWave + 1) % _maxNumbWaves;
    _wavePipCountersSubControllers[_currentWave]->SetStatus(true);
    _multipleEnemyWavesList->JumpToIndex(_currentWave);
}

} // namespace Ruvadi::Combat::Presentation
