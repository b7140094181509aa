#pragma once
// The player's server record: fetched (or created) right after login, published on the player record channel,
// a generated code name for a new player, and the device's position reported every 5 s while the game runs.
// System "player_manager" (after "auth_manager" and "mirrin_manager"); installed as Singleton<IPlayerManager>.
// Main thread only.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "state/RetryPause.h"
#include "state/api/IPlayerManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace Ruvadi::Protos::Rpc
{
class GetOrCreatePlayerResponseProto;
}
namespace Corvane::Platform::Mirrin
{
struct Location;
}

namespace Ruvadi::State
{

class PlayerManager final : public IPlayerManager, public Core::ISystem
{
public:
    static constexpr float UPDATE_LOCATION_TIME = 5.0F;
    static constexpr std::int32_t HACK_codenameSetMaxAttempts = 5;
    // The engine's "not determined" language: the code sent is "en".
    static constexpr std::int32_t kLanguageUnknown = 42;

    // A number from 0 up to, not including, 2147483647 for each initial code name.
    using RandomFn = std::function<std::int32_t()>;
    // Device facts the engine reports: its system language (index in the engine's language list), operating
    // system and model.
    struct DeviceFacts
    {
        std::int32_t SystemLanguage = kLanguageUnknown;
        std::string OperatingSystem;
        std::string Model;
    };

    // Over the runtime's device facts and a random source seeded by the device.
    PlayerManager();
    PlayerManager(DeviceFacts device, RandomFn random);
    ~PlayerManager() override;
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    static void Create();

    [[nodiscard]] std::string PlayerAlias() const override;
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override;
    [[nodiscard]] std::int32_t PlayerLevel() const override;
    [[nodiscard]] std::optional<std::string> PlayerId() const override;
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override;
    void SetPlayerCodename(const std::string& desiredCodename, CodenameCallback callback) override;
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override;
    [[nodiscard]] std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override;
    [[nodiscard]] std::uint32_t PresetIndex() const override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override;
    void BeforeShutdown() override;

    // The code of a system language index: the table's, "en" outside it.
    [[nodiscard]] static std::string_view LanguageCode(std::int32_t index) noexcept;
    // Whether a fix is fit to report: a running provider, an accuracy above 0 and at most 1000 m, and a position.
    [[nodiscard]] static bool IsReportableFix(const Corvane::Platform::Mirrin::Location& fix) noexcept;
    // The per-frame location report (every 5 s of frame time).
    Core::RepeatCall UpdatePlayerLocation(float deltaTime);
    [[nodiscard]] std::int32_t CodenameAttempts() const { return m_codenameSetAttempts; }

private:
    void RequestPlayer();
    void OnReceivedResponse(const Protos::Rpc::GetOrCreatePlayerResponseProto& response);
    void OnPlayerFailed(std::string_view why);
    void SetInitialCodename();
    // Sends a code-name change; false when it could not be sent, so no answer will come.
    bool SendCodename(const std::string& desiredCodename, CodenameCallback callback);
    // The player and its settled code name, for the road (EvtPlayerReport).
    void ReportPlayer() const;

    DeviceFacts m_device;
    RandomFn m_random;
    std::optional<Protos::ClientPlayerProto> m_player;
    bool m_playerReceived = false;
    bool m_wasCreated = false;
    bool m_started = false;
    bool m_requestInFlight = false;
    std::optional<Protos::PlayerProfileProto> m_playerProfile;
    std::optional<Protos::Gmt::HeroAttributesProto> m_playerAttributes;
    float m_lastUpdate = 0.0F;
    // Per instance: the manager exists once, and a shutdown resets it.
    std::int32_t m_codenameSetAttempts = 0;
    RetryPause m_retry;
    // Replies hold the manager weakly: one that arrives after it is gone finds nothing to call.
    std::shared_ptr<PlayerManager*> m_self = std::make_shared<PlayerManager*>(this);
    Core::ChList m_chList;
};

} // namespace Ruvadi::State
