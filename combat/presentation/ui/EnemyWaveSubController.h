#pragma once
// One page of the enemy overview: the enemy cards of one wave, in row order and actor order, numbered across the
// whole wave (entry ids "<page id>.character_subcontroller_<n>"), in a list element whose id is the page's own
// id. Pressing a card calls the page's popup action with (wave, n). Main thread only.

#include "combat/presentation/CombatEnemySubController.h"
#include "protocol/combat/Combatcore.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ListElement;
}

namespace Ruvadi::Combat::Presentation
{

class EnemyWaveSubController final : public UI::Framework::BaseSubController
{
public:
    using PopupAction = CombatEnemySubController::PressCallback;

    EnemyWaveSubController(std::string id, std::string parentControllerId);
    ~EnemyWaveSubController() override;

    // Rebuilds the page's cards for the wave; each card keeps its enemy's damage so far (none: whole).
    void Configure(const Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves& wave, std::int32_t waveIndex,
                   PopupAction onPopup);
    void Dispose() override {}

    std::vector<Protos::Gmt::Combat::CharacterProtoWrapper> CharacterProtoWrappers;

    [[nodiscard]] const std::vector<std::shared_ptr<CombatEnemySubController>>& Entries() const { return _entries; }
    [[nodiscard]] UI::Framework::ListElement& EntryList() const { return *_enemyWaveSubControllerList; }

private:
    std::shared_ptr<UI::Framework::ListElement> _enemyWaveSubControllerList;
    std::vector<std::shared_ptr<CombatEnemySubController>> _entries;
    std::string _parentControllerId;
};

} // namespace Ruvadi::Combat::Presentation
