#pragma once
// The player's server record (id, code name, support-desk id, punishments), the alias and level the game shows,
// the locale sent at login and the gear attribute points. Installed at boot as Singleton<IPlayerManager>; main
// thread only.

#include "protocol/core/ClientEntity.msg.h"
#include "protocol/heroes/HeroAttributes.msg.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Ruvadi::State
{

class IPlayerManager
{
public:
    // success, and the text to show the player.
    using CodenameCallback = std::function<void(bool success, const std::string& text)>;

    virtual ~IPlayerManager() = default;

    // The avatar alias when the profile holds a non-empty one, else the code name, else "".
    [[nodiscard]] virtual std::string PlayerAlias() const = 0;
    [[nodiscard]] virtual std::optional<std::string> PlayerCodename() const = 0;
    // The "PlayerLevel" entitlement's value plus 1; 1 without it.
    [[nodiscard]] virtual std::int32_t PlayerLevel() const = 0;
    [[nodiscard]] virtual std::optional<std::string> PlayerId() const = 0;
    [[nodiscard]] virtual std::optional<std::string> HelpshiftPlayerId() const = 0;
    // Asks the server for the code name; callback (may be empty) hears the outcome.
    virtual void SetPlayerCodename(const std::string& desiredCodename, CodenameCallback callback) = 0;
    [[nodiscard]] virtual Protos::PlayerLocaleProto GetLocale() const = 0;
    // The gear attribute points, rebuilt from the owned avatar collectables; nothing when none is owned.
    [[nodiscard]] virtual std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() = 0;
    // The profile's active preset; 0 before a profile has arrived.
    [[nodiscard]] virtual std::uint32_t PresetIndex() const = 0;
};

} // namespace Ruvadi::State
