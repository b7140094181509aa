/*
 * Drives one run of the step tracker and prints what came of it. LateUpdate is the centre: every
 * frame it first runs the watchers for starts, tokens and permissions, then moves a phase machine
 * through action, settling, fitness and breadcrumbs. A part that was not asked for is marked done
 * in Attach and passed over. The game system shows its dialogs through Dialogs, which forwards
 * them to the native service and reports back to OnDialog; that report, not a return value, is
 * what ends the action phase. Callbacks that may come late hold a weak m_life and do nothing once
 * the road is gone.
 */
#include "roads/device/StrideLinkRoad.h"

#include "app/common/AppLog.h"
#include "app/common/AppOptions.h"
#include "core/Singleton.h"
#include "device/api/IStrideLinkManager.h"
#include "device/stridelink/BackgroundApiServiceImpl.h"
#include "device/stridelink/BreadcrumbSessionManager.h"
#include "device/stridelink/IAutomaticConfigurationManager.h"
#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/IFitnessSummaryService.h"
#include "device/stridelink/LocalTimeZone.h"
#include "device/stridelink/NativeLibrary.h"
#include "device/stridelink/NativePermissionDialogService.h"
#include "device/stridelink/StrideLinkHost.h"
#include "device/stridelink/StrideLinkManager.h"
#include "device/stridelink/StrideLinkProvider.h"
#include "engine/DevicePermissionTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/MapMath.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/RoadSteps.h"
#include "roads/base/WalkingPace.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Ruvadi::App
{
namespace
{
namespace StrideLink = Corvane::Platform::StrideLink;
using Engine::DevicePermissionTable;
using StrideLink::DialogResult;

constexpr const char* kObjectName = "[stridelink-road]";
constexpr const char* kSessionContext = "road";
constexpr std::int32_t kSessionIntervalS = 10;

[[nodiscard]] Device::StrideLink::StrideLinkManager* GameSystem()
{
    // Get: a run without the game system prints nothing of the tracker.
    return dynamic_cast<Device::StrideLink::StrideLinkManager*>(Core::Singleton<Device::IStrideLinkManager>::Get());
}

// Where the device is now; none without a plug-in.
[[nodiscard]] std::optional<Corvane::Platform::Mirrin::Location> DeviceFix()
{
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: none: no device
    if (plugin == nullptr)
        return std::nullopt;
    return plugin->DeviceManager().CurrentLocation();
}

// The enabled services as a bit mask. A provider without a configuration manager counts as 0,
// which reads the same as nothing enabled.
[[nodiscard]] std::uint64_t EnabledBits(StrideLink::StrideLinkProvider& provider)
{
    auto* configuration = provider.AutomaticConfigurationManager();
    return configuration != nullptr ? static_cast<std::uint64_t>(configuration->EnabledServices()) : 0;
}

// Fine and coarse location fold into one word, so a request for both prints two "Location" lines.
// A name outside the table is printed as it stands.
[[nodiscard]] std::string KindOf(std::string_view androidName)
{
    if (androidName == DevicePermissionTable::kFineLocation || androidName == DevicePermissionTable::kCoarseLocation)
        return "Location";
    if (androidName == DevicePermissionTable::kBackgroundLocation)
        return "BackgroundLocation";
    if (androidName == DevicePermissionTable::kActivityRecognition)
        return "Activity";
    if (androidName == DevicePermissionTable::kFitnessData)
        return "Fitness";
    return std::string(androidName);
}

// Formats an instant in the host's time zone. Seconds are cut, not rounded: 07:09:58 on a Tuesday
// gives "Tuesday 07:09" with the weekday, and the date with 07:09 without it.
[[nodiscard]] std::string LocalText(StrideLink::DateTime instant, bool withWeekday)
{
    using namespace std::chrono;
    const StrideLink::HostTimeZone zone;
    const auto local = StrideLink::ToLocal(zone, floor<milliseconds>(instant));
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss time(floor<minutes>(local - day));
    // Indexed by c_encoding, which counts from Sunday as 0 to Saturday as 6, so the order here
    // must stay.
    static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
    char text[64];
    if (withWeekday)
        std::snprintf(text, sizeof text, "%s %02d:%02d", kWeekdays[weekday(day).c_encoding()],
                      static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    else
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return text;
}

} // namespace

// The tracker's native dialogs with a line per answer: the game system shows its dialogs through this, so the road
// sees each one as the player answers it.
struct StrideLinkRoad::Dialogs final : StrideLink::IPermissionDialogService
{
    Dialogs(StrideLinkRoad& road, Engine::Runtime& runtime) : Road(road), Runtime(runtime) {}

    // Creates the native service on first use and again when its owner has gone. The host object
    // owns the component, so NativeDialogs is a bare pointer that NativeLife has to vouch for
    // before it is used. The entry points are loaded once and handed to later components too.
    StrideLink::IPermissionDialogService* Native()
    {
        if (NativeDialogs == nullptr || NativeLife.expired())
        {
            if (EntryPoints == nullptr)
                EntryPoints = std::make_shared<StrideLink::StrideLinkEntryPoints>(
                    StrideLink::NativeLibrary::Loaded("libstridelink.so"));
            NativeDialogs =
                &StrideLink::StrideLinkHost::Instance(Runtime).AddComponent<StrideLink::NativePermissionDialogService>(
                    EntryPoints);
            NativeLife = NativeDialogs->Owner().LifeToken();
            NativeDialogs->Initialize();
        }
        return NativeDialogs;
    }
    // Prints the answer when it comes; the caller keeps its own handle of the same future.
    Corvane::Platform::Promises::Future<DialogResult> Watch(Corvane::Platform::Promises::Future<DialogResult> future,
                                                            std::function<void(DialogResult)> onAnswer)
    {
        // The road owns this object through m_dialogs, so the road's token also covers the `this`
        // that the onAnswer callbacks capture.
        std::weak_ptr<int> life = Road.m_life;
        future.Clone()
            .OnSucceeded(
                [life, onAnswer = std::move(onAnswer)](DialogResult result)
                {
                    if (!life.expired())
                        onAnswer(result);
                })
            .Dispose();
        return future;
    }

    void Initialize() override { (void)Native(); }
    Corvane::Platform::Promises::Future<DialogResult> ShowInitialPermissionDialog(const std::string& title,
                                                                                  const std::string& message) override
    {
        // Ok lets the flow go on to the permissions, so the road keeps waiting for a later dialog.
        // Any other answer ends the flow here.
        return Watch(Native()->ShowInitialPermissionDialog(title, message),
                     [this, title](DialogResult result)
                     {
                         Road.OnDialog("dialog initial \"" + title + "\" -> " +
                                           std::string(StrideLink::ToString(result)),
                                       result != DialogResult::Ok);
                     });
    }
    Corvane::Platform::Promises::Future<DialogResult>
    ShowManualPermissionDialog(const StrideLink::IDevicePermission& permission, const std::string& message) override
    {
        // Reported when the dialog is shown, not when it is answered, and the action phase goes
        // on. The answer goes straight to the caller.
        Road.OnManualPermission(StrideLink::ToString(permission.Permission()));
        return Native()->ShowManualPermissionDialog(permission, message);
    }
    Corvane::Platform::Promises::Future<DialogResult> ShowFinalPermissionDialog(bool succeeded) override
    {
        // The line carries whether the flow succeeded; the button pressed does not matter, since
        // any answer ends the flow.
        return Watch(Native()->ShowFinalPermissionDialog(succeeded), [this, succeeded](DialogResult)
                     { Road.OnDialog(std::string("dialog final ") + (succeeded ? "true" : "false"), true); });
    }
    Corvane::Platform::Promises::Future<DialogResult> ShowDisableDialog(const std::string& title,
                                                                        const std::string& message) override
    {
        // Both a confirmed and a refused switch-off end the flow; the services read after settling
        // show which it was.
        return Watch(Native()->ShowDisableDialog(title, message),
                     [this, title](DialogResult result) {
                         Road.OnDialog(
                             "dialog disable \"" + title + "\" -> " + std::string(StrideLink::ToString(result)), true);
                     });
    }
    void Dispose() override
    {
        // With the owner gone the component went too, so the pointer is dropped without a call.
        // Clearing it makes the next Native() build a fresh service.
        if (NativeDialogs != nullptr && !NativeLife.expired())
            NativeDialogs->Dispose();
        NativeDialogs = nullptr;
    }

    StrideLinkRoad& Road;
    Engine::Runtime& Runtime;
    std::shared_ptr<StrideLink::StrideLinkEntryPoints> EntryPoints;
    StrideLink::NativePermissionDialogService* NativeDialogs = nullptr;
    // Empty until the first Native(), and an empty weak_ptr counts as expired.
    std::weak_ptr<const void> NativeLife;
};

StrideLinkRoad::StrideLinkRoad(Asked asked) : Road(kStep, asked) {}
// Defined here because the header only forward-declares Dialogs and the session manager, and
// unique_ptr needs the complete types to delete them.
StrideLinkRoad::~StrideLinkRoad() = default;

void StrideLinkRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario)
{
    const bool asked = !options.StrideLink.empty() || options.Fitness || options.BreadcrumbSeconds > 0;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<StrideLinkRoad>(asked ? Asked::Yes : Asked::No);
    // Kept as a pointer and read in later frames, so the options must outlive the road.
    road.m_options = &options;
    road.m_scenario = scenario;
    road.m_dialogs = std::make_unique<Dialogs>(road, runtime);
    // The done flags start true for whatever was not asked. With --fitness alone, RunAction goes
    // straight to the reports, and the breadcrumb phase finishes at once.
    road.m_actionDone = options.StrideLink.empty();
    road.m_fitnessDone = !options.Fitness;
    road.m_breadcrumbsDone = options.BreadcrumbSeconds <= 0;
    // Scripted at attach time, so the answer is in place before the flow can show its first
    // dialog.
    if (options.Scenario == "stridelink-declined" && scenario != nullptr)
        scenario->ScriptStrideLinkInitialDialog(static_cast<std::uint64_t>(DialogResult::Canceled));
    // The step is over but the component stays: LateUpdate runs the watchers before it looks at
    // Finished().
    if (!asked)
        road.Finish(); // nothing asked of the tracker
}

void StrideLinkRoad::OnDialog(std::string line, bool ends)
{
    // Prints the system permissions settled before this answer first, so the log keeps the order
    // the player saw.
    WatchPermissions();
    AppLog().Info("stridelink: {0}", line);
    // An ending dialog outside the action phase is printed and moves nothing. Otherwise a second
    // one during settling would restart the count.
    if (ends && m_phase == Phase::Action)
    {
        m_phase = Phase::Settling;
        m_frames = 0;
    }
}

void StrideLinkRoad::OnManualPermission(std::string kind)
{
    // The system dialogs asked before this one come first.
    WatchPermissions();
    // Remembered for the settings line in WatchPermissions, because the table counts page openings
    // without saying which permission they were for.
    m_lastManual = kind;
    AppLog().Info("stridelink: permission {0} -> manual", kind);
}

void StrideLinkRoad::WatchStart()
{
    auto* system = GameSystem();
    if (system == nullptr)
        return;
    // Every start of the system makes a new provider: a restart prints its own start line.
    system->UseDialogService(m_dialogs.get());
    // A provider is told from the last one by its address. While the system is not up yet
    // m_startedProvider stays unchanged, so the next frame tries again.
    auto* provider = system->Provider();
    if (provider == nullptr || provider == m_startedProvider ||
        !SystemIsUp(Device::StrideLink::StrideLinkManager::MANAGER_NAME))
        return;
    m_startedProvider = provider;
    const auto enabled = EnabledBits(*provider);
    AppLog().Info("stridelink: enabled {0} at start", enabled);
    // With no service enabled no token line is expected, so none is waited for.
    m_tokenPending = enabled != 0;
}

// Prints what the permission table gained since the last call. m_requestsSeen and m_settingsSeen
// are cursors into it: with 2 requests printed and 3 in the table, only index 2 is printed. That
// makes it harmless to call several times in a frame, as the dialogs do.
void StrideLinkRoad::WatchPermissions()
{
    // Only what the road's own switch-on asks: other roads (the probe) ask the device too.
    auto* table = m_scenario != nullptr ? m_scenario->StrideLinkPermissions() : nullptr;
    if (table == nullptr || m_options->StrideLink.empty())
        return;
    const auto requests = table->Requests();
    for (; m_requestsSeen < requests.size(); ++m_requestsSeen)
    {
        const auto& name = requests[m_requestsSeen];
        // The state is read when the line is printed, not when the request was made.
        const bool granted = table->StateOf(name) == DevicePermissionTable::State::Granted;
        AppLog().Info("stridelink: permission {0} -> {1}", KindOf(name), granted ? "granted" : "refused by os");
    }
    for (const int openings = table->SettingsPageOpenings(); m_settingsSeen < openings; ++m_settingsSeen)
        AppLog().Info("stridelink: permission {0} -> settings", m_lastManual.empty() ? "Unset" : m_lastManual);
}

void StrideLinkRoad::LateUpdate()
{
    WatchStart();
    // Polled each frame until the server's side reports a token of non-zero length. Without a
    // scenario server the line is never printed.
    if (m_tokenPending && m_scenario != nullptr)
        if (const auto length = m_scenario->StrideLinkTokenLength(); length && *length > 0)
        {
            AppLog().Info("stridelink: token refreshed");
            m_tokenPending = false;
        }
    WatchPermissions();
    // The watchers above go on after the step has finished, so a later restart of the tracker
    // still gets its lines.
    if (Finished())
        return;
    auto* system = GameSystem();
    switch (m_phase)
    {
    case Phase::WaitingForLanding:
        if (!Landed() || system == nullptr || system->Provider() == nullptr)
            return;
        // The phase is set before RunAction, because OnDialog ends the flow only in Action and a
        // dialog may be answered within that call. RunAction may also move on to Fitness itself.
        m_phase = Phase::Action;
        m_frames = 0;
        RunAction();
        return;
    case Phase::Action:
        // Counted before the comparison, so the step fails on frame 1801 of this phase.
        if (++m_frames > kPatienceFrames)
            Finish("the tracker's flow never ended");
        return;
    case Phase::Settling:
        // Frames 1 to 59 return; the services are read on frame 60 after the dialog that ended the
        // flow.
        if (++m_frames < kSettleFrames)
            return;
        if (system != nullptr && system->Provider() != nullptr)
            AppLog().Info("stridelink: enabled {0}", EnabledBits(*system->Provider()));
        m_actionDone = true;
        // Set before RunFitness, which moves on to Breadcrumbs itself when no reports were asked
        // for.
        m_phase = Phase::Fitness;
        RunFitness();
        return;
    case Phase::Fitness:
        if (++m_frames > kPatienceFrames)
            Finish("the fitness reports never came");
        return;
    case Phase::Breadcrumbs:
        RunBreadcrumbs();
        return;
    default:
        return;
    }
}

void StrideLinkRoad::RunAction()
{
    if (m_actionDone)
    {
        m_phase = Phase::Fitness;
        RunFitness();
        return;
    }
    auto* system = GameSystem();
    if (m_options->StrideLink == "enable")
        system->TryEnable();
    else
        system->DisableStrideLink();
}

void StrideLinkRoad::RunFitness()
{
    // Restarts the count, so the reports get their full patience whatever the earlier phases used.
    m_frames = 0;
    if (m_fitnessDone)
    {
        m_phase = Phase::Breadcrumbs;
        return;
    }
    auto* system = GameSystem();
    auto& service = system->Provider()->FitnessSummaryService();
    // Holds a value here: m_fitnessDone starts false only when the option is set.
    const auto ask = *m_options->Fitness;
    auto future = ask.Weekly ? service.GetWeeklySummary(ask.Count) : service.GetDailySummary(ask.Count);
    // The answer may come after the road was destroyed. Both callbacks check this token before
    // they touch `this`.
    std::weak_ptr<int> life = m_life;
    future
        .OnSucceeded(
            [this, life, ask](const StrideLink::FitnessSummary& summary)
            {
                if (life.expired())
                    return;
                AppLog().Info("fitness: {0} {1} reports, week starts {2}", summary.Summary.size(),
                              ask.Weekly ? "weekly" : "daily", LocalText(summary.StartOfFitnessWeek, true));
                for (const auto& report : summary.Summary)
                {
                    // Distance comes in metres: 2100 steps, 1534 m and 81.6 kcal print as "steps
                    // 2100, km 1.53, kcal 82".
                    char numbers[96];
                    std::snprintf(numbers, sizeof numbers, "steps %d, km %.2f, kcal %.0f", report.Metrics.StepCount,
                                  report.Metrics.DistanceWalkedM / 1000.0, report.Metrics.CaloriesBurnedKCal);
                    AppLog().Info("fitness: {0} {1}", LocalText(report.DateOfReport, false), numbers);
                }
                m_fitnessDone = true;
                // The callback only sets the phase; the next LateUpdate starts the breadcrumbs.
                m_phase = Phase::Breadcrumbs;
            })
        .OnFailed(
            [this, life](const Corvane::Platform::Promises::ExceptionPtr& error)
            {
                if (!life.expired())
                    Finish(error != nullptr ? error->what() : "the fitness reports failed");
            })
        .Dispose();
}

// Runs once a frame while the phase lasts. The first call creates and starts the session, later
// calls tick it and check whether it has ended and drained.
void StrideLinkRoad::RunBreadcrumbs()
{
    namespace Crumbs = StrideLink::Services::BreadcrumbService;
    if (m_breadcrumbsDone)
    {
        Finish();
        return;
    }
    auto& runtime = GetRuntime();
    const double now = runtime.Clock().MonotonicSeconds();
    // No session manager yet marks the first call, which sets up and returns without ticking.
    if (m_sessions == nullptr)
    {
        m_sessions = std::make_unique<Crumbs::BreadcrumbSessionManager>(runtime.Clock());
        m_sessions->InitializeBreadcrumbSessionManager(
            Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get()); // Get: none is refused and logged
        // The session's trail is the device's: it starts where the device is, and the server's side walks the device
        // east at a walking pace for the session's seconds (a real device walks with its player).
        if (const auto here = DeviceFix())
        {
            // The session gets its position before it is created and started. Without a fix the
            // session still starts, but no walk is scripted.
            m_sessions->SetCurrentLocation(*here);
            // North offset 0, east offset seconds times pace: 120 s at 1.5 m/s would end 180 m to
            // the east, so the walk lasts as long as the session.
            const auto east = Corvane::Platform::MapMath::OffsetLocationByMeters(
                {here->LatitudeDeg, here->LongitudeDeg}, 0,
                m_options->BreadcrumbSeconds * WalkingPace::kMetresPerSecond);
            if (m_scenario != nullptr)
                m_scenario->StartLocationWalkTo(east.Latitude, east.Longitude, WalkingPace::kMetresPerSecond,
                                                WalkingPace::kFixEverySeconds);
        }
        m_sessions->CreateSession({.context = kSessionContext,
                                   .durationS = m_options->BreadcrumbSeconds,
                                   .minUpdateIntervalS = kSessionIntervalS,
                                   .notificationMessage = ""});
        m_sessions->StartSession(kSessionContext);
        m_nextTickS = now + 1;
        return;
    }
    // One tick per game second: the sessions take where the device is now, then count the second.
    while (now >= m_nextTickS)
    {
        // A slow frame is caught up tick by tick: with the next tick at 11 and now 13.2, the loop
        // runs for 11, 12 and 13 and leaves 14. Setting the tick to now + 1 instead would lose
        // seconds.
        m_nextTickS += 1;
        ++m_breadcrumbTicks;
        if (const auto here = DeviceFix())
            m_sessions->SetCurrentLocation(*here);
        m_sessions->Update();
    }
    const auto session = m_sessions->Session(kSessionContext);
    const bool ended = session && !session->sessionState.sessionActive;
    const std::size_t pending = session ? session->breadcrumbRecordProtoList.size() : 0;
    // An ended session may still hold records, so the road waits until they are sent or the drain
    // time is over. For a 60 s session that is tick 151, and what is left is then printed as
    // pending.
    if (ended && (pending == 0 || m_breadcrumbTicks > m_options->BreadcrumbSeconds + kBreadcrumbDrainS))
    {
        AppLog().Info("breadcrumbs: {0} records sent in {1} uploads, {2} pending", m_sessions->RecordsSent(),
                      m_sessions->UploadsSent(), pending);
        m_breadcrumbsDone = true;
        Finish();
    }
}

} // namespace Ruvadi::App
