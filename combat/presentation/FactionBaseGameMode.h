#pragma once
// The game mode of a fight in a room of a faction base. Before the fight is built it draws the room's enemies from
// the combat encounter's character pools with the room's seed, so every player who fights the room meets the same
// enemies (a room whose enemies cannot be drawn is not fought); while the fight runs it reports it for the POI and room
// (FactionBasePOIMessages): the join when the runner starts, a zero-damage attack as each enemy's visuals appear, an
// attack for each result that hits an enemy, a wave defeated for each enemy wave after the first, and at the end the
// room defeated (with the room's Value as damage) or the disconnect, once per fight. Without POI data nothing is
// reported. Main thread only.
//
//     auto mode = std::make_shared<FactionBaseGameMode>(gmt, room.EncounterId, room.RngSeedHash, level, curves,
//                                                       FactionBasePOIData{roomIndex, poiId}, room, true);
//     encounters.HandleEncounter(room.EncounterId, CombatEncounterSourceWrapper(source, 0, mode), done, false, {});

#include "combat/presentation/api/FactionBasePOIData.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "protocol/inventory/MapPoiObject.msg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::State::Rules
{
class IValueCurveManager;
}

namespace Ruvadi::Combat::Presentation
{

class FactionBaseGameMode final : public IVisualsGameMode
{
public:
    // gmtManager and valueCurveManager may be null: no enemies are drawn. The game mode keeps both alive.
    FactionBaseGameMode(std::shared_ptr<const State::IGmtManager> gmtManager, std::string encounterId,
                        std::int32_t randomSeedHash, int playerLevel,
                        std::shared_ptr<const State::Rules::IValueCurveManager> valueCurveManager,
                        std::optional<FactionBasePOIData> poiData, Protos::FactionBaseRoom factionBaseRoom,
                        bool isAttacking);

    [[nodiscard]] int PlayerLevel() const override { return _playerLevel; }
    [[nodiscard]] const State::IGmtManager* GmtManager() const override { return _gmtManager.get(); }
    void OnCcodInjection(Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto) override;
    [[nodiscard]] std::optional<std::string> InjectionFailure() const override { return m_injectionFailure; }
    void OnCombatRunnerStart(std::int32_t friendlyActorId) override;
    void OnCharacterSelect(const Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto) override;
    void OnResult(const Core::Result& result) override;
    void OnCombatResolution(bool didWin) override;
    void OnNewWave(const Core::EventNewWave& eventNewWave) override;
    void OnVisualEnemyInit(std::int32_t enemyID) override;

    // Fills the fight's enemy slots from the encounter's pools with the room's seed. A missing template store,
    // value-curve manager or combat encounter, or pools that cannot be drawn from, leave the fight as it was, with
    // an error naming the encounter: the room's fight is then not played (InjectionFailure), since its enemies
    // would not be the room's. Answers the reason when it could not draw them, none when it did.
    [[nodiscard]] std::optional<std::string>
    UpdateCharIdsFromPools(Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto) const;

    [[nodiscard]] const std::string& EncounterId() const { return _encounterId; }
    [[nodiscard]] std::int32_t RandomSeedHash() const { return _randomSeedHash; }
    [[nodiscard]] const std::optional<FactionBasePOIData>& PoiData() const { return _poiData; }
    [[nodiscard]] const Protos::FactionBaseRoom& Room() const { return _room; }
    // The runner's actor of the player's side; none before the runner started.
    [[nodiscard]] std::optional<std::int32_t> FriendlyActorId() const { return m_friendlyActorId; }

    const bool IsAttacking;

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    // A room fight is reported for its POI, and only when its enemies are the room's.
    [[nodiscard]] bool Reporting() const { return _poiData.has_value() && !m_injectionFailure; }

    std::string _encounterId;
    std::int32_t _randomSeedHash = 0;
    std::shared_ptr<const State::Rules::IValueCurveManager> _valueCurveManager;
    std::optional<FactionBasePOIData> _poiData;
    Protos::FactionBaseRoom _room;
    std::optional<std::int32_t> m_friendlyActorId;
    std::optional<std::string> m_injectionFailure; // why the room's enemies could not be drawn
    bool m_resolved = false;                       // the fight's end was reported; a new runner start clears it
    int _playerLevel = 0;
    std::shared_ptr<const State::IGmtManager> _gmtManager;
};

} // namespace Ruvadi::Combat::Presentation
