#pragma once
// The server's global settings: asked for once at start and then along with every request the plug-in sends
// (a pre-action that carries the hash of the settings held, so an unchanged answer carries no values). While no
// settings are held, a failed answer is asked again after a growing pause. System "settings_manager" (after
// "gmt_manager" and "mirrin_manager"); installed as Singleton<ISettingsManager>. Main thread only.

#include "core/ISystem.h"
#include "platform/mirrin/IRpcManager.h"
#include "state/RetryPause.h"
#include "state/api/ISettingsManager.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Internal::Protos
{
class DownloadSettingsResponseProto;
}

namespace Ruvadi::State
{

class SettingsManager final : public ISettingsManager, public Core::ISystem
{
public:
    static constexpr std::int32_t kTimeoutMs = 10000;
    static constexpr std::int32_t kRetryDelayMs = 1000;

    SettingsManager();
    ~SettingsManager() override;
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    static void Create();

    [[nodiscard]] const Protos::GlobalSettingsProto* GetSettings() const override;
    [[nodiscard]] const std::string& Sha1() const override { return m_settingsSHA1; }

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

private:
    // The settings action with the hash held now; null without a plug-in.
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr DownloadSettings();
    void SendSettingsAction();
    void OnSettingsReceived(const Corvane::Platform::Internal::Protos::DownloadSettingsResponseProto& response);
    void OnSettingsFailed(std::string_view why);
    void RemovePreAction();

    std::optional<Protos::GlobalSettingsProto> m_settings;
    std::string m_settingsSHA1;
    bool m_started = false;
    bool m_waiting = false;
    RetryPause m_retry;
    std::optional<Corvane::Platform::Mirrin::Rpc::HookId> m_preAction;
    std::shared_ptr<SettingsManager*> m_self = std::make_shared<SettingsManager*>(this);
};

} // namespace Ruvadi::State
