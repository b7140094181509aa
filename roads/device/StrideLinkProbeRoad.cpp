/*
 * Walks the step tracker's services one after another: configuration, token, permission, dialog,
 * settings page. StartProbe begins after landing, and the configuration's reply asks for the
 * token; LateUpdate polls the scenario server for that token and then starts a chain in which each
 * reply launches the next request. Next marks each stage and resets the frame count that
 * LateUpdate uses to give up on a silent service. OnLogout can cut in between stages, since a
 * logout restarts the systems and with them the provider whose bridge the road works with.
 */
#include "roads/device/StrideLinkProbeRoad.h"

#include "app/common/AppLog.h"
#include "app/common/AppOptions.h"
#include "core/BuildConstants.h"
#include "core/EvtPlayerLogout.h"
#include "core/IEnvironment.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "device/api/IStrideLinkManager.h"
#include "device/stridelink/AndroidDeepLinkService.h"
#include "device/stridelink/BackgroundApiServiceImpl.h"
#include "device/stridelink/NativeLibrary.h"
#include "device/stridelink/NativePermissionDialogService.h"
#include "device/stridelink/StrideLinkHost.h"
#include "device/stridelink/StrideLinkManager.h"
#include "device/stridelink/StrideLinkProvider.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/RoadSteps.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

namespace StrideLink = Corvane::Platform::StrideLink;

constexpr const char* kObjectName = "[stridelink-probe]";
// Both flags in one mask; StartProbe compares the whole mask, so a configuration with a further
// service does not count as equal.
constexpr auto kProbedServices = StrideLink::BgService::Fitness | StrideLink::BgService::Awareness;

[[nodiscard]] std::uint64_t Bits(StrideLink::BgService services)
{
    return static_cast<std::uint64_t>(services);
}

// The game system's provider of the current start; null before its start and between a shutdown and the next.
[[nodiscard]] StrideLink::StrideLinkProvider* CurrentProvider()
{
    // Get: a run without the game system has no tracker to probe.
    auto* slot = Core::Singleton<Device::IStrideLinkManager>::Get();
    // An empty slot and a manager of another class both come out as null here.
    auto* system = dynamic_cast<Device::StrideLink::StrideLinkManager*>(slot);
    return system != nullptr ? system->Provider() : nullptr;
}

} // namespace

void StrideLinkProbeRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario)
{
    if (!options.StrideLinkProbe)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<StrideLinkProbeRoad>();
    road.m_scenario = scenario;
    // The handler refers to the road, so the road holds the subscription itself.
    road.m_subscriptions.Move(
        Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([&road](const Core::EvtPlayerLogout&) { road.OnLogout(); }));
}

void StrideLinkProbeRoad::Next(Phase phase)
{
    m_phase = phase;
    // Each stage gets the full patience of its own, whatever the one before it used up.
    m_framesInPhase = 0;
}

void StrideLinkProbeRoad::LateUpdate()
{
    if (Finished())
        return;
    // Landing has no limit: the frame count is not touched until the probe has started.
    if (m_phase == Phase::WaitingForLanding)
    {
        if (Landed())
            StartProbe();
        return;
    }
    if (m_phase == Phase::Token)
    {
        // The registration's reply reaches the bridge in a later frame; the stand-in tells what it was handed.
        const auto length = m_scenario != nullptr ? m_scenario->StrideLinkTokenLength() : std::nullopt;
        // A length of 0 or less, or none at all, keeps the phase waiting, and so does a missing
        // scenario server; the patience check at the end of this method then ends the road.
        if (length && *length > 0)
        {
            // A logout restarts the systems: the probe goes on with the bridge of the game system's new provider,
            // once that system is up again.
            auto* provider = CurrentProvider();
            if (provider == nullptr || !SystemIsUp(Device::StrideLink::StrideLinkManager::MANAGER_NAME))
            {
                // Shares its count with the wait for the token, so both together get
                // kPatienceFrames.
                if (++m_framesInPhase > kPatienceFrames)
                    Finish("the step-tracking game system did not come up again");
                return;
            }
            // The bridge from StartProbe may belong to a provider that a logout has replaced, so
            // it is fetched again before use.
            m_bridge = &provider->Bridge();
            AppLog().Info("stridelink: token handed to native ({0} bytes)", *length);
            // Leaves Token before the request is made: the next frame must not ask again, and a
            // reply that came at once would otherwise have its Dialog phase overwritten.
            Next(Phase::Permission);
            // The replies may come after the road is gone. They carry a weak pointer to m_life and
            // touch the road only while that still lives.
            std::weak_ptr<int> life = m_life;
            m_bridge->RequestPermission(StrideLink::BgPermission::Location)
                .OnSucceeded(
                    [this, life](StrideLink::BgPermissionStatus status)
                    {
                        if (life.expired())
                            return;
                        AppLog().Info("stridelink: permission Location -> {0} at frame {1}",
                                      StrideLink::ToString(status), GetRuntime().FrameCount());
                        // Whatever the status, the probe goes on to the dialog, after a refusal
                        // too; it is a failed request that ends the road with its error.
                        Next(Phase::Dialog);
                        auto& dialogs = StrideLink::StrideLinkHost::Instance(GetRuntime())
                                            .AddComponent<StrideLink::NativePermissionDialogService>(m_entryPoints);
                        dialogs.Initialize();
                        dialogs.ShowInitialPermissionDialog("StrideLink", "Count your steps while the game is closed")
                            .OnSucceeded(
                                [this, life](StrideLink::DialogResult result)
                                {
                                    if (life.expired())
                                        return;
                                    AppLog().Info("stridelink: dialog initial -> {0}", StrideLink::ToString(result));
                                    Next(Phase::Settings);
                                    StrideLink::DeepLinkServiceFactory::Make(GetRuntime(), m_entryPoints)
                                        .ToAppSettings()
                                        .OnSucceeded(
                                            [this, life]
                                            {
                                                if (life.expired())
                                                    return;
                                                AppLog().Info("stridelink: settings page opened");
                                                Finish();
                                            })
                                        .Dispose();
                                })
                            .OnFailed(
                                [this, life](const auto& e)
                                {
                                    if (!life.expired())
                                        Finish(e->what());
                                })
                            .Dispose();
                    })
                .OnFailed(
                    [this, life](const auto& e)
                    {
                        if (!life.expired())
                            Finish(e->what());
                    })
                .Dispose();
            return;
        }
    }
    // Reached in each phase after landing while its reply is still out; the road gives up in the
    // first frame beyond the limit.
    if (++m_framesInPhase > kPatienceFrames)
        Finish("a tracker service never answered");
}

void StrideLinkProbeRoad::StartProbe()
{
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // none: the plug-in failed
    const auto* environment = Core::Singleton<Core::IEnvironment>::Get();            // none: no server chosen
    if (plugin == nullptr || environment == nullptr)
    {
        Finish("no plug-in or server to start the tracker with");
        return;
    }
    // The game system's provider started the bridge at the system's start; the probe works on that same bridge.
    auto* provider = CurrentProvider();
    if (provider == nullptr)
    {
        Finish("the step-tracking game system has no provider");
        return;
    }
    // Shared with the dialog service and the settings-page service, so both work with the same
    // loaded library.
    m_entryPoints =
        std::make_shared<StrideLink::StrideLinkEntryPoints>(StrideLink::NativeLibrary::Loaded("libstridelink.so"));
    m_bridge = &provider->Bridge();
    AppLog().Info("stridelink: client {0}", StrideLink::ToString(m_bridge->ClientStatus()));
    const auto configured = m_bridge->ConfiguredServices();
    AppLog().Info("stridelink: available {0}, configured {1}", Bits(m_bridge->ServicesAvailable()), Bits(configured));
    // Taken from the mask read before ConfigureServices can change it. The words download and
    // upload in the log come from this comparison, not from the bridge: a mask already equal to
    // the probed one is logged as download.
    const bool download = configured == kProbedServices;
    Next(Phase::Configuring);
    std::weak_ptr<int> life = m_life;
    m_bridge->ConfigureServices(kProbedServices, true)
        .OnSucceeded(
            [this, life, download](bool applied)
            {
                if (life.expired())
                    return;
                AppLog().Info("stridelink: ConfigureServices({0}) -> {1} by {2}, configured {3}", Bits(kProbedServices),
                              applied ? "true" : "false", download ? "download" : "upload",
                              Bits(m_bridge->ConfiguredServices()));
                if (!applied)
                {
                    Finish("the services were not configured");
                    return;
                }
                Next(Phase::Token);
                // No result is taken here; LateUpdate sees the token arrive by its length at the
                // scenario server.
                m_bridge->GetAndUpdateBackgroundToken();
            })
        .Dispose();
}

void StrideLinkProbeRoad::OnLogout()
{
    // There is nothing to log out of before StartProbe has taken a bridge.
    if (m_bridge == nullptr)
        return;
    // The game system may have another provider by now; its existing bridge is preferred, and
    // without one the bridge held so far gets the logout.
    if (auto* provider = CurrentProvider(); provider != nullptr && provider->ExistingBridge() != nullptr)
        m_bridge = provider->ExistingBridge();
    m_bridge->OnLogout();
    const auto length = m_scenario != nullptr ? m_scenario->StrideLinkTokenLength() : std::nullopt;
    // A negative length stands for a cleared token. Both the length and the configured services
    // are read after the bridge's OnLogout, so the line shows what the logout left behind.
    AppLog().Info("stridelink: logout: token {0}, configured {1}", length && *length < 0 ? "cleared" : "kept",
                  Bits(m_bridge->ConfiguredServices()));
}

} // namespace Ruvadi::App
