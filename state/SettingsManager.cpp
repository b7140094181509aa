/*
 * Downloads the global settings and holds the last ones that parsed. Startup sends the first
 * request and reports Again until settings are held; a failure before then arms m_retry, and a
 * later Startup call sends the next request once its Tick allows. A pre-action registered with the
 * RPC manager builds further requests through the same DownloadSettings, so their answers reach
 * the same two handlers. Those callbacks hold only a weak reference to m_self, and m_started turns
 * away answers that arrive after Dispose.
 */
#include "state/SettingsManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/network/IGameRpc.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/platform/SettingsAction.msg.h"

namespace Ruvadi::State
{
namespace
{
namespace Platform = Corvane::Platform::Internal::Protos;
namespace MirrinRpc = Corvane::Platform::Mirrin::Rpc;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.settings_manager", Core::LogLevel::Error);
    return s_log;
}

// Looked up afresh on each call, so callers must test for null every time and should not keep the
// pointer.
MirrinRpc::IRpcManager* RpcManager()
{
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: no plug-in, no RPC manager
    return plugin == nullptr ? nullptr : &plugin->RpcManager();
}

constexpr auto kDownloadSettings = static_cast<std::int32_t>(Protos::Method::DOWNLOAD_SETTINGS);
} // namespace

SettingsManager::SettingsManager()
{
    Core::SystemHelper::Register(*this, "settings_manager");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

SettingsManager::~SettingsManager()
{
    RemovePreAction();
}

void SettingsManager::Create()
{
    Core::Singleton<ISettingsManager>::Set(std::make_shared<SettingsManager>());
}

// Null until settings have parsed. The pointer leads into m_settings, so a later answer changes
// the object behind it and Dispose destroys it.
const Protos::GlobalSettingsProto* SettingsManager::GetSettings() const
{
    return m_settings ? &*m_settings : nullptr;
}

// Only builds the request; sending is left to SendSettingsAction or to the RPC manager that runs
// the pre-action.
MirrinRpc::ActionRequestPtr SettingsManager::DownloadSettings()
{
    auto* rpc = Core::Singleton<Ruvadi::Platform::Network::IGameRpc>::Get(); // Get: no client, no request
    if (rpc == nullptr)
        return nullptr;
    Platform::DownloadSettingsActionProto action;
    action.Sha1 = m_settingsSHA1;
    const std::weak_ptr<SettingsManager*> self = m_self;
    return rpc->CreateActionRequest<Platform::DownloadSettingsResponseProto>(
        action, kDownloadSettings, false,
        [self](const Platform::DownloadSettingsResponseProto& response)
        {
            if (const auto manager = self.lock())
                (*manager)->OnSettingsReceived(response);
        },
        [self](const Ruvadi::Platform::Network::RpcException& failure)
        {
            if (const auto manager = self.lock())
                (*manager)->OnSettingsFailed(failure.what());
        });
}

void SettingsManager::SendSettingsAction()
{
    auto* rpc = RpcManager();
    auto request = DownloadSettings();
    if (rpc == nullptr || !request)
    {
        OnSettingsFailed("no plug-in");
        return;
    }
    // Set before Send, so that an answer delivered during the call could clear it without being
    // overwritten afterwards.
    m_waiting = true;
    rpc->Send(std::move(request), kTimeoutMs, kRetryDelayMs);
}

// Tick is reached only with no settings held and no request pending, so the pause does not run
// down while an answer is awaited.
Core::RepeatCall SettingsManager::Startup(float deltaTime)
{
    if (!m_started)
    {
        // Must precede SendSettingsAction: without a plug-in that call fails at once, and
        // OnSettingsFailed would return before arming the retry.
        m_started = true;
        m_retry.Reset();
        SendSettingsAction();
        if (auto* rpc = RpcManager(); rpc != nullptr && !m_preAction)
        {
            const std::weak_ptr<SettingsManager*> self = m_self;
            m_preAction = rpc->AddPreAction(
                [self]() -> MirrinRpc::ActionRequestPtr
                {
                    const auto manager = self.lock();
                    return manager ? (*manager)->DownloadSettings() : nullptr;
                });
        }
    }
    else if (!m_settings && !m_waiting && m_retry.Tick(deltaTime))
        SendSettingsAction();
    return m_settings ? Core::RepeatCall::Done : Core::RepeatCall::Again;
}

void SettingsManager::OnSettingsReceived(const Platform::DownloadSettingsResponseProto& response)
{
    // An answer to a request sent before the shutdown (another feature's batch carried it) finds nothing to fill.
    if (!m_started)
        return;
    m_waiting = false;
    // With settings held, an answer without values leaves them and their hash as they are; with
    // none held it counts as a failure.
    if (response.Values.empty())
    {
        if (!m_settings)
            OnSettingsFailed("an answer without settings");
        return;
    }
    // Parsed into a local first, so a bad answer cannot damage the held settings.
    auto settings = Protos::GlobalSettingsProto::ParseFrom(response.Values);
    if (!settings)
    {
        Log().Error("the settings values do not parse ({0}); the held settings stay",
                    Protocol::DescribeParseError(settings.Error()));
        if (!m_settings)
            OnSettingsFailed("settings that do not parse");
        return;
    }
    m_settings = std::move(*settings);
    // Stored only after a successful parse, so the next request never names settings that were not
    // taken over.
    m_settingsSHA1 = response.Sha1;
    m_retry.Reset();
    Log().Info("settings: sha1 {0}", m_settingsSHA1);
}

void SettingsManager::OnSettingsFailed(std::string_view why)
{
    if (!m_started)
        return; // the request belongs to a run that has ended
    m_waiting = false;
    if (m_settings)
        return; // later answers only refresh what is held; the next request asks again anyway
    const auto pause = m_retry.Arm();
    Log().Error("settings not received ({0}); asking again in {1} s", why, pause);
}

void SettingsManager::RemovePreAction()
{
    if (!m_preAction)
        return;
    if (auto* rpc = RpcManager())
        rpc->RemovePreAction(*m_preAction);
    // Cleared even when the RPC manager is gone, so a later Startup can register again.
    m_preAction.reset();
}

Core::RepeatCall SettingsManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void SettingsManager::Dispose()
{
    m_settings.reset();
    // Cleared together with the settings; a hash kept here would make the next run claim settings
    // it no longer holds.
    m_settingsSHA1.clear();
    m_started = false;
    m_waiting = false;
    m_retry.Reset();
    RemovePreAction();
}

} // namespace Ruvadi::State
