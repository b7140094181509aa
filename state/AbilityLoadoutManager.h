#pragma once
// The one IAbilityLoadoutManager: reads the unlocked abilities, their levels and the loadout slots from a hero's
// record (through the roster) or the player's profile, and sends the request that fills a slot. No state; not a
// system; installed as Singleton<IAbilityLoadoutManager>. Main thread only.

#include "state/api/IAbilityLoadoutManager.h"

namespace Ruvadi::Protos::Rpc
{
class UpdateAbilityLoadoutRequestProto;
}

namespace Ruvadi::State
{

class AbilityLoadoutManager final : public IAbilityLoadoutManager
{
public:
    AbilityLoadoutManager() = default;
    AbilityLoadoutManager(const AbilityLoadoutManager&) = delete;
    AbilityLoadoutManager& operator=(const AbilityLoadoutManager&) = delete;

    static void Create();

    [[nodiscard]] AbilityLevels GetAvailableAbilitiesForCharacter(std::string_view characterId) const override;
    [[nodiscard]] int GetLevelForAllyAbility(std::string_view characterId, std::string_view abilityId) const override;
    [[nodiscard]] std::vector<std::optional<std::string>>
    GetAbilityLoadoutForCharacter(std::string_view characterId) const override;
    [[nodiscard]] AbilityLevels GetAvailableAbilitiesForPlayer() const override;
    [[nodiscard]] int GetLevelForPlayerAbility(std::string_view abilityId) const override;
    [[nodiscard]] std::vector<std::string> GetAbilityLoadoutForPlayer() const override;
    void UpdateAbilityLoadoutForCharacter(std::string_view characterId, std::string_view abilityId, int slotIndex,
                                          Callback onSuccess, FailureCallback onFailure) override;
    void UpdateAbilityLoadoutForPlayer(std::string_view abilityId, int slotIndex, Callback onSuccess,
                                       FailureCallback onFailure) override;

private:
    static void MakeRequest(const Protos::Rpc::UpdateAbilityLoadoutRequestProto& request, Callback onSuccess,
                            FailureCallback onFailure);
};

} // namespace Ruvadi::State
