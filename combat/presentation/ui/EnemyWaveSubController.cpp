/*
 * Turns one wave's actors into enemy cards and feeds them to the page's list element, which the
 * constructor creates and Configure refills. Cards and the character records behind them sit in
 * two parallel vectors, cleared and refilled together. Card ids, card numbers and vector positions
 * all follow one running index.
 */
#include "combat/presentation/ui/EnemyWaveSubController.h"

#include "ui/framework/elements/ListElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace F = UI::Framework;

EnemyWaveSubController::EnemyWaveSubController(std::string id, std::string parentControllerId)
    : BaseSubController(std::move(id)), _parentControllerId(std::move(parentControllerId))
{
    // The page's list is the page's own element: its id is the page's id.
    _enemyWaveSubControllerList = F::MakeElement<F::ListElement>(Id(), _parentControllerId);
}

EnemyWaveSubController::~EnemyWaveSubController() = default;

void EnemyWaveSubController::Configure(const Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves& wave,
                                       std::int32_t waveIndex, PopupAction onPopup)
{
    CharacterProtoWrappers.clear();
    _entries.clear();
    std::int32_t index = 0;
    for (const auto& row : wave.Rows)
    {
        // Row 0 holding A, an actor without data and B, then row 1 holding C, numbers them A 0, B
        // 1, C 2.
        for (const auto& actor : row.Actor)
        {
            // An actor without character data has nothing to show and takes no number.
            if (actor.CharacterData.empty())
                continue;
            const auto& character = actor.CharacterData.front();
            const std::int32_t shieldDamage = actor.ActorHistoryData ? actor.ActorHistoryData->ShieldDamage : 0;
            const std::int32_t healthDamage = actor.ActorHistoryData ? actor.ActorHistoryData->HealthDamage : 0;
            // onPopup is passed without a move because later cards in the loop need it too.
            auto entry = std::make_shared<CombatEnemySubController>(
                Id() + ".character_subcontroller_" + std::to_string(index), index, _parentControllerId, character,
                onPopup, shieldDamage, healthDamage, waveIndex);
            entry->SetNameStatus(false);
            _entries.push_back(std::move(entry));
            CharacterProtoWrappers.push_back(character);
            ++index;
        }
        // The list takes base-class pointers, so the cards are copied into a new vector that
        // shares their ownership with _entries.
        auto list = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_entries.begin(), _entries.end());
        _enemyWaveSubControllerList->SetListData(std::move(list));
    }
}

} // namespace Ruvadi::Combat::Presentation
