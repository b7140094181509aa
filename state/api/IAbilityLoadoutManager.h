#pragma once
// The abilities a hero or the player's avatar has unlocked and at which level, which ability sits in which loadout
// slot, and the request that puts an ability into a slot. Installed at boot as Singleton<IAbilityLoadoutManager>;
// main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::State
{

class IAbilityLoadoutManager
{
public:
    using Callback = std::function<void()>;
    // Why a change was not made: the refusal's status name ("ERR"), or "failed: " and the message of a call that
    // failed or could not be sent.
    using FailureCallback = std::function<void(const std::string& reason)>;
    using AbilityLevels = std::map<std::string, int, std::less<>>;

    virtual ~IAbilityLoadoutManager() = default;

    [[nodiscard]] virtual AbilityLevels GetAvailableAbilitiesForCharacter(std::string_view characterId) const = 0;
    // 1 when the hero, its ability data or the entry is missing.
    [[nodiscard]] virtual int GetLevelForAllyAbility(std::string_view characterId,
                                                     std::string_view abilityId) const = 0;
    // By slot; a slot below the highest filled one without an entry is absent.
    [[nodiscard]] virtual std::vector<std::optional<std::string>>
    GetAbilityLoadoutForCharacter(std::string_view characterId) const = 0;
    [[nodiscard]] virtual AbilityLevels GetAvailableAbilitiesForPlayer() const = 0;
    [[nodiscard]] virtual int GetLevelForPlayerAbility(std::string_view abilityId) const = 0;
    // By slot; a slot below the highest filled one without an entry is the empty text.
    [[nodiscard]] virtual std::vector<std::string> GetAbilityLoadoutForPlayer() const = 0;
    virtual void UpdateAbilityLoadoutForCharacter(std::string_view characterId, std::string_view abilityId,
                                                  int slotIndex, Callback onSuccess, FailureCallback onFailure) = 0;
    virtual void UpdateAbilityLoadoutForPlayer(std::string_view abilityId, int slotIndex, Callback onSuccess,
                                               FailureCallback onFailure) = 0;
};

} // namespace Ruvadi::State
