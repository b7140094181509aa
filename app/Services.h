#pragma once
// The client's composition root: owns the engine runtime, the plug-in session, the login platform, the fake backend
// behind the plug-in stand-in and the fake servers' web side, and installs the services in the service locator in
// the order of its table (kOrder). Who installs: the table's rows, the boot row among them running every boot
// method's Create, each of which fills its own slots. Who clears: this owner alone, which records every slot and
// channel value filled while a row installs (each boot method in a journal of its own; and, in the run's own journal,
// while the client runs) and at Clear empties exactly those, newest first (core/SlotJournal.h); a new manager needs
// its boot row, which declares the slots it fills, and nothing else.
// Main thread; one per process at a time.
//
//     Services services(options);
//     if (auto installed = services.Install(); !installed) ...
//     services.BeforeFrame();   // every frame, before the runtime ticks

#include "app/ServiceTable.h"
#include "app/common/AppOptions.h"
#include "app/common/WebRequestWait.h"
#include "core/BootMethod.h"
#include "core/Result.h"
#include "core/SlotJournal.h"
#include "engine/AppInfo.h"
#include "roads/base/IRoadHost.h"
#include "samples/SampleServers.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class ISecureStore;
class ManualClock;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class IScenarioServer;
class LoginServices;
class PluginSession;

class Services final : public IRoadHost
{
public:
    // The three makers below, for the samples table.
    [[nodiscard]] static SampleServers ForSamples();
    // Starts the fake web side (a certificate of its own in the folder), loads the native upload library's stand-in
    // and points its storage transfers at the store.
    [[nodiscard]] static Core::Result<std::unique_ptr<ArUploadStandIns>>
    StartArUploadStandIns(const std::string& folder, Engine::ManualClock& clock);
    // Starts the fake web side with a certificate of its own in the folder and no accounts, on the clock.
    [[nodiscard]] static Core::Result<std::unique_ptr<SampleWebSide>> StartSampleWebSide(const std::string& folder,
                                                                                         Engine::ManualClock& clock);
    // The fake's template download as encoded template envelopes, for an engine-alone sample that reads templates
    // without the client's services.
    [[nodiscard]] static Core::Result<std::vector<std::string>> SampleTemplates();

    // The order in which the services are installed; they are cleared in the reverse order.
    static constexpr std::array<std::string_view, 6> kOrder = {
        "Engine::Runtime", // the engine stand-in: clock, objects, scenes, preferences
        "ISecureStore",    // the credentials' store in the data folder (the device keystore's stand-in)
        "boot table",      // the boot methods: log handler, ISystemManager, IUpdateManager, ITimerTriggerManager,
                           // the platform log stream, the content and scene systems
        "IMirrinPluginInitializer", // the plug-in library and the start of the plug-in client (and the fake
                                    // backend behind our stand-in); the plug-in start installs IMirrinPlugin
        "IGameRpc",                 // the game RPC client over the plug-in
        "ILoginPlatform",           // what the login system builds on: secure store client, identity fakes (and the
                                    // fake servers' web side it signs in against and asks for its configuration)
    };
    // How long the outage scenario makes every game call fail, in frame time from the first frame.
    static constexpr double kOutageSeconds = 10.0;
    // The most real time that frames wait in a row for web requests in flight: a request that takes longer (a
    // stalled server) lets the frames go on without it.
    static constexpr std::chrono::milliseconds kWebWaitBudget{10000};

    Services(const AppOptions& options, Engine::AppInfo app, Engine::DeviceInfo device);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Installs every service in order; the first failure names its row. What was installed stays until Clear.
    [[nodiscard]] Core::Result<void> Install();
    void Clear();
    // Before each frame: waits (bounded in real time) for the web requests in flight and for the stand-ins'
    // answers, prints the requests the fake web side received, and runs what the fake backend has ready, so a
    // headless run prints the same road every time.
    void BeforeFrame();

    [[nodiscard]] Engine::ManualClock& Clock() { return *m_clock; }
    [[nodiscard]] Engine::Runtime& Runtime() { return *m_runtime; }
    [[nodiscard]] PluginSession& Plugin() { return *m_plugin; }
    [[nodiscard]] LoginServices& Login() { return *m_login; }
    // What the boot row at index (in the order the rows run: Core::BootManager::Order) filled while it ran, until
    // the services are cleared.
    [[nodiscard]] const Core::SlotJournal& BootJournal(std::size_t index) const { return m_bootJournals.at(index); }
    // The file of the secure store inside the data folder.
    static constexpr const char* kSecureStoreFile = "secure.store";

    // The server's side of the scenarios, which the roads that script one ask: the fake backend this run starts.
    [[nodiscard]] IScenarioServer& Scenario() override;
    [[nodiscard]] std::shared_ptr<Corvane::Platform::PhoneAuth::FakePhoneAuthApi> PhoneAuthFake() const override;
    [[nodiscard]] std::shared_ptr<Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi>
    SharedLoginFake() const override;
    // The method codes the fake backend received, in order (empty against a real server).
    [[nodiscard]] std::vector<std::int32_t> ReceivedMethods() const;
    // The same, one list per batch the stand-in sent.
    [[nodiscard]] std::vector<std::vector<std::int32_t>> ReceivedBatches() const;
    // How many telemetry records the fake received over the runs on this data folder, and how many of them more
    // than once (empty against a real server).
    [[nodiscard]] std::string TelemetryDeliveryLine() const;

private:
    struct Backend;
    [[nodiscard]] std::vector<ServiceTable::Row> Rows();
    [[nodiscard]] Core::Result<void> InstallPlugin();
    [[nodiscard]] Core::Result<void> InstallLogin();
    // --stridelink-probe: the stand-in tracker library beside the plug-in's, its Java side and its answers held for
    // the frame; undone by ClearStrideLinkStandIn.
    [[nodiscard]] Core::Result<void> InstallStrideLinkStandIn(void* pluginLibrary);
    void ClearStrideLinkStandIn();
    // The configuration service's answers of the ccs-* scenarios.
    void ScriptClientConfig();
    void WaitForWebRequests();
    // The outage scenario: the game calls fail from the first frame until kOutageSeconds have passed.
    void StepOutage();
    // The client's web transfers and the fake web side's answers in the making.
    [[nodiscard]] bool WebRequestsInFlight() const;

    AppOptions m_options;
    std::shared_ptr<Engine::ManualClock> m_clock;
    std::shared_ptr<Engine::Runtime> m_runtime;
    std::shared_ptr<PluginSession> m_plugin;
    std::shared_ptr<Engine::ISecureStore> m_secureStore;
    std::unique_ptr<LoginServices> m_login;
    std::unique_ptr<Backend> m_backend;
    WebRequestWait m_webWait{kWebWaitBudget};
    // The boot table, and what each of its rows filled while it ran (same order as Core::BootManager::Order):
    // emptied, last row first, once the boot row's own journal (what the systems filled as they started) is.
    std::vector<Core::BootMethod> m_boot;
    std::vector<Core::SlotJournal> m_bootJournals;
    ServiceTable m_table;
    // Everything filled after the rows installed, while the client ran; cleared before the rows.
    Core::SlotJournal m_runJournal;
    std::optional<Core::SlotJournal::Recording> m_runRecording;
    enum class Outage
    {
        None,
        Pending,
        Running,
        Over,
    };
    Outage m_outage = Outage::None;
};

} // namespace Ruvadi::App
