/*
 * Nearly every answer here is a fixed neutral value and nearly every argument is dropped; the one
 * exception is the template id, which its setter stores and its getter returns. Preparing a fight
 * and then asking for it therefore still gives null, so a test that needs that round trip
 * overrides both ends.
 */
#pragma once
// A combat visuals manager for tests of the callers of the fight's owner: it prepares, runs and shows nothing; each
// test fake overrides only the slots it observes. Main thread only.

#include "combat/presentation/api/ICombatVisualsManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

// Overrides each pure virtual method of the interface, so a derived fake can be created with only
// its own overrides; a pure virtual added there needs a neutral answer here too.
class QuietCombatVisualsManager : public ICombatVisualsManager
{
public:
    [[nodiscard]] std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> ActiveCombatData() const override
    {
        return nullptr;
    }
    void SetActiveCombatDataRecord(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto>) override {}
    [[nodiscard]] const std::string& ActiveCombatProtoId() const override { return m_id; }
    // The only way the id changes: SetActiveCombatData and StartCombat leave it alone even when
    // they are given one.
    void SetActiveCombatProtoId(std::string id) override { m_id = std::move(id); }
    [[nodiscard]] const Protos::Gmt::Combat::CombatConstantsProto* ActiveCombatConstantsProto() const override
    {
        return nullptr;
    }
    [[nodiscard]] const CharacterList& ActiveCombatChosenCharacters() const override { return m_none; }
    // The inherited HasRunner() tests this result, so a fake that returns a runner here turns it
    // true with no further override.
    [[nodiscard]] ICombatRunner* Runner() const override { return nullptr; }
    [[nodiscard]] ICombatRunner::ConsumableList ConsumablesAvailable() const override { return {}; }
    [[nodiscard]] std::shared_ptr<IVisualsGameMode> GameMode() const override { return nullptr; }
    [[nodiscard]] const Animation::Events::PropCategoryToAnimKitMap* CombatAnimKitMap() const override
    {
        return nullptr;
    }
    [[nodiscard]] const CrimeTypeToCinematicsMap* CrimeCinematicsMap() const override { return nullptr; }
    [[nodiscard]] FightingStyleType AvatarFightingStyle() const override { return {}; }
    void SetAvatarFightingStyle(FightingStyleType) override {}
    [[nodiscard]] FightingStyleType AvatarSecondaryFightingStyle() const override { return {}; }
    void SetAvatarSecondaryFightingStyle(FightingStyleType) override {}
    [[nodiscard]] const Protos::Common::EncounterSource* EncounterSource() const override { return nullptr; }
    // Fixed, not derived from ActiveCombatData(): a fake that returns a record must override this
    // as well to report an active fight.
    [[nodiscard]] bool HasActiveCombat() const override { return false; }
    void SetActiveCombatData(const std::string&, std::shared_ptr<IVisualsGameMode>, const Core::BotData*,
                             const State::EncounterSourceWrapper*) override
    {
    }
    void CustomDebugCombat(const std::vector<std::string>&, const std::string&) override {}
    void SetSelectedCharacters(CharacterList) override {}
    [[nodiscard]] bool IsReady() const override { return true; }
    void StartCombat(std::optional<std::string>, std::shared_ptr<ICombatRPCMetaData>, bool) override {}
    void FinishCombat(bool) override {}
    void ExitCharacterSelect() override {}
    [[nodiscard]] Protos::Rpc::CombatInstanceProto GetActiveCombatInstance() const override { return {}; }
    [[nodiscard]] std::optional<std::string> GetCrimeType() const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> GetAbility01Selected() const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> GetAbility02Selected() const override { return std::nullopt; }
    void ToggleSlowMo(bool) override {}
    void SetCharacterAnimationSpeed(float) override {}
    // Still 1.0 after SetCharacterAnimationSpeed(2.0f), which stores nothing.
    [[nodiscard]] float CharacterAnimationSpeed() const override { return 1.0f; }

private:
    std::string m_id;
    // Stays empty; it is a member because ActiveCombatChosenCharacters() returns a reference,
    // which must outlive the call.
    CharacterList m_none;
};

} // namespace Ruvadi::Combat::Presentation::Testing
