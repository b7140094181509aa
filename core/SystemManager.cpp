/*
 * Starts registered systems dependencies first and stops them dependents first, one Step per
 * frame. While the status is Boot, Register and AddDependency collect entries by name; the first
 * Startup has Resolve turn them into a fixed order in which systems refer to each other by
 * position. Startup, Shutdown and Restart only set the status and schedule Step, which picks
 * StartPhase or StopPhase from that status until every system has arrived. The manager and each
 * entry carry a SystemStatus of their own. Calls into systems go through GuardCall, so one that
 * throws does not halt the others.
 */
#include "core/SystemManager.h"

#include "core/Dbg.h"
#include "core/EvtSystemStartupTelemetryData.h"
#include "core/Guard.h"
#include "core/ISystem.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/IClock.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace Ruvadi::Core
{
namespace
{

std::string Join(const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& name : names)
    {
        if (!out.empty())
            out += ", ";
        out += name;
    }
    return out;
}

// Covers a plain start and the second half of a restart, for the manager's status and an entry's
// alike.
bool IsStarting(SystemStatus status)
{
    return status == SystemStatus::Startup || status == SystemStatus::RestartUp;
}

bool StatusStopping(SystemStatus status)
{
    return status == SystemStatus::Shutdown || status == SystemStatus::RestartDown;
}

} // namespace

const LogGroup& SystemManager::Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.system_manager", LogLevel::Error);
    return s_log;
}

SystemManager::SystemManager(std::shared_ptr<const Engine::IClock> clock) : m_clock(std::move(clock)) {}

void SystemManager::Create()
{
    auto* runtime = &Singleton<Engine::Runtime>::Require();
    Singleton<ISystemManager>::Set(std::make_shared<SystemManager>(runtime->SharedClock()));
}

void SystemManager::Keep(std::shared_ptr<ISystem> system)
{
    // A null pointer is ignored. The manager shares ownership of what it keeps, whereas Register
    // stores only a raw pointer.
    if (system != nullptr)
        m_kept.push_back(std::move(system));
}

void SystemManager::Register(std::string_view name, ISystem& system)
{
    // Registration closes when Resolve leaves Boot, because start positions are fixed from then
    // on. A refused call changes nothing.
    if (!Dbg::Check(Log(), m_status == SystemStatus::Boot, "system '{0}' registered after start-up began", name))
        return;
    if (!Dbg::Check(Log(), !m_id2entry.contains(name), "a system named '{0}' is already registered", name))
        return;
    // The message arguments are evaluated even when the check passes, so the name is looked up
    // only if the system is present; a bare at() would throw for every new system.
    if (!Dbg::Check(Log(), !m_system2id.contains(&system), "system '{0}' is already registered as '{1}'", name,
                    m_system2id.contains(&system) ? m_system2id.at(&system) : std::string()))
        return;
    Log().Trace("Registered system '{0}' type '{1}'", name, TypeNameOf(system));
    // Entries live on the heap so that the raw pointers in the maps and the start order stay valid
    // while m_entries grows.
    auto entry = std::make_unique<Entry>();
    entry->Name = std::string(name);
    entry->System = &system;
    m_id2entry.emplace(entry->Name, entry.get());
    m_system2id.emplace(&system, entry->Name);
    m_entries.push_back(std::move(entry));
}

void SystemManager::AddDependency(ISystem& system, std::string_view dependsOn)
{
    if (!Dbg::Check(Log(), m_status == SystemStatus::Boot, "dependency on '{0}' declared after start-up began",
                    dependsOn))
        return;
    const auto found = m_system2id.find(&system);
    if (!Dbg::Check(Log(), found != m_system2id.end(), "dependency on '{0}' declared for an unregistered system {1}",
                    dependsOn, TypeNameOf(system)))
        return;
    Entry& entry = *m_id2entry.at(found->second);
    // A dependency declared twice counts once, so its position is recorded once on both sides.
    if (std::find(entry.DependsOnName.begin(), entry.DependsOnName.end(), dependsOn) != entry.DependsOnName.end())
        return;
    Log().Trace("'{0}' depends on '{1}'", entry.Name, dependsOn);
    entry.DependsOnName.emplace_back(dependsOn);
}

bool SystemManager::IsBusy() const
{
    return m_status == SystemStatus::Startup || m_status == SystemStatus::Shutdown ||
           m_status == SystemStatus::RestartDown || m_status == SystemStatus::RestartUp;
}

bool SystemManager::IsStopping() const
{
    return StatusStopping(m_status);
}

bool SystemManager::Resolve()
{
    Log().Debug("Resolving dependencies");
    // A name nobody registered is our own wiring bug: nothing starts rather than a half-started client.
    for (const auto& entry : m_entries)
    {
        // A failed Resolve leaves the status at Boot, so a later Startup runs it again; links from
        // the earlier attempt must not pile up.
        entry->DependsOnEntry.clear();
        for (const auto& name : entry->DependsOnName)
        {
            const auto found = m_id2entry.find(name);
            if (!Dbg::Check(Log(), found != m_id2entry.end(), "system '{0}' depends on unknown system '{1}'",
                            entry->Name, name))
                return false;
            entry->DependsOnEntry.push_back(found->second);
        }
    }

    m_startOrder.reserve(m_entries.size());
    std::vector<Entry*> pending;
    pending.reserve(m_entries.size());
    std::map<const Entry*, int> positions;
    for (const auto& entry : m_entries)
    {
        // Systems without dependencies take the first positions, in registration order. The others
        // wait in pending.
        if (entry->DependsOnEntry.empty())
            Place(*entry, {}, positions);
        else
            pending.push_back(entry.get());
    }

    Log().Debug("Determining startup order using dependencies");
    // Each pass places the systems whose dependencies all have positions. Say A needs C, C needs
    // B, and B needs nothing: B already has 0 and pending is A, C. The first pass skips A and
    // places C at 1, the second places A at 2. B then lists 1 in DependedUpon, and C lists 2.
    while (!pending.empty())
    {
        bool placedAny = false;
        std::size_t i = 0;
        while (i < pending.size())
        {
            Entry& entry = *pending[i];
            std::vector<int> dependsOn;
            bool ready = true;
            for (const Entry* dependency : entry.DependsOnEntry)
            {
                const auto position = positions.find(dependency);
                if (position == positions.end())
                {
                    ready = false;
                    break;
                }
                dependsOn.push_back(position->second);
            }
            if (!ready)
            {
                ++i;
                continue;
            }
            // Place takes its own copy of dependsOn, as the loop below still needs the positions
            // to enter this system with each of its dependencies.
            Place(entry, dependsOn, positions);
            const int own = positions.at(&entry);
            for (const int dependency : dependsOn)
                m_startOrder[static_cast<std::size_t>(dependency)]->DependedUpon.push_back(own);
            // The last pending entry fills the gap, and i stays put so that this entry is examined
            // next. Pending systems may therefore be placed out of registration order.
            pending[i] = pending.back();
            pending.pop_back();
            placedAny = true;
        }
        // A pass that places nothing would repeat for ever: each system left waits for another one
        // left, or for itself.
        if (!placedAny)
        {
            std::vector<std::string> names;
            for (const Entry* entry : pending)
                names.push_back(entry->Name);
            Log().Fatal("The following systems have circular dependencies: {0}", Join(names));
            break;
        }
    }

    // Leaving Boot closes registration and keeps later starts from resolving again. The lookup
    // maps have done their work; DependenciesOf relies on the empty name map to switch to
    // positions.
    SetStatus(SystemStatus::Down);
    m_id2entry.clear();
    m_system2id.clear();
    return true;
}

void SystemManager::Place(Entry& entry, std::vector<int> dependsOn, std::map<const Entry*, int>& positions)
{
    // The position is the index the entry is about to get in m_startOrder. Entries are only
    // appended there, so stored positions stay valid until Dispose.
    const int position = static_cast<int>(m_startOrder.size());
    Log().Debug("Adding {0} to start, order #{1}", entry.Name, position);
    positions.emplace(&entry, position);
    entry.DependsOn = std::move(dependsOn);
    entry.DependsOnName.clear();
    entry.DependsOnEntry.clear();
    entry.Status = SystemStatus::Down;
    m_startOrder.push_back(&entry);
}

void SystemManager::SetStatus(SystemStatus status)
{
    m_status = status;
    Log().Debug("Status --> {0}", status);
}

void SystemManager::Schedule()
{
    // Without a frame loop (a test stepping the manager itself) the check reports it and nothing is scheduled.
    auto* updates = Singleton<IUpdateManager>::Get(); // Get: a test may step the manager itself
    if (Dbg::Check(Log(), updates != nullptr, "no frame loop to run the system manager"))
        updates->Add(UpdateFunc::Of<&SystemManager::Step>(*this));
}

void SystemManager::Startup(OnDone onDone)
{
    Log().Debug("Startup");
    // Only the first start resolves the order; later ones reuse it. If resolving fails, no status
    // is set and no step is scheduled.
    if (m_status == SystemStatus::Boot && !Resolve())
        return;
    SetStatus(SystemStatus::Startup);
    m_onDone = std::move(onDone);
    Schedule();
}

void SystemManager::Shutdown(OnDone onDone)
{
    Log().Debug("Shutdown");
    BeginStop(SystemStatus::Shutdown, std::move(onDone));
}

void SystemManager::Restart(OnDone onDone)
{
    Log().Debug("Restart");
    BeginStop(SystemStatus::RestartDown, std::move(onDone));
}

// Common first half of Shutdown and Restart. Systems hear BeforeShutdown in reverse start order,
// dependents before what they depend on, whatever their own status, and before the manager's
// status changes. The new completion action replaces one still waiting from an interrupted start.
void SystemManager::BeginStop(SystemStatus status, OnDone onDone)
{
    for (auto it = m_startOrder.rbegin(); it != m_startOrder.rend(); ++it)
    {
        Entry& entry = **it;
        Log().Trace("calling {0}.BeforeShutdown()", entry.Name);
        (void)GuardCall(
            Log(), [&] { entry.System->BeforeShutdown(); },
            [&] { return Format("during BeforeShutdown call to {0}", entry.Name); });
    }
    SetStatus(status);
    m_onDone = std::move(onDone);
    Schedule();
}

RepeatCall SystemManager::Step(float frameTime)
{
    Log().Trace("Update dt={0}, status={1}", frameTime, m_status);
    // A time of 0 marks a system's first Startup or Shutdown call, so a frame without elapsed time
    // is passed on as 0.001.
    const float time = frameTime <= 0 ? 0.001f : frameTime;
    if (IsStarting(m_status))
        return StartPhase(time);
    if (StatusStopping(m_status))
        return StopPhase(time);
    return RepeatCall::Done;
}

void SystemManager::CallStartup(Entry& entry, float time)
{
    // Set on the first call only, so a start that takes many frames keeps its beginning.
    // CallShutdown puts it back to 0 for the next start.
    if (entry.StartupTimeStamp == 0)
        entry.StartupTimeStamp = m_clock->UnixMillis();
    const auto result = GuardCall(
        Log(), [&] { return entry.System->Startup(time); },
        [&] { return Format("during Startup call to {0}", entry.Name); });
    if (result)
        Log().Debug("{0}.Startup({1}) -> {2}", entry.Name, time, *result);
    // A system whose start threw counts as up, so that its dependents are not held back for ever.
    if (!result || *result == RepeatCall::Done)
    {
        entry.Status = SystemStatus::Up;
        StaticCh<EvtSystemStartupTelemetryData>::Send(
            EvtSystemStartupTelemetryData{entry.Name, entry.StartupTimeStamp, m_clock->UnixMillis()});
    }
}

void SystemManager::CallShutdown(Entry& entry, float time)
{
    entry.StartupTimeStamp = 0;
    const auto result = GuardCall(
        Log(), [&] { return entry.System->Shutdown(time); },
        [&] { return Format("during Shutdown call to {0}", entry.Name); });
    if (result)
        Log().Debug("{0}.Shutdown({1}) -> {2}", entry.Name, time, *result);
    // As with a start, a stop that threw counts as finished, otherwise the systems it depends on
    // could never stop.
    if (!result || *result == RepeatCall::Done)
        entry.Status = SystemStatus::Down;
}

// Dependencies come earlier in the order, so a system that answers Done at once lets its
// dependents start in the same walk. A chain of three such systems is up after one step.
RepeatCall SystemManager::StartPhase(float frameTime)
{
    bool allUp = true;
    for (Entry* entry : m_startOrder)
    {
        if (entry->Status == SystemStatus::Down)
        {
            const bool ready =
                std::all_of(entry->DependsOn.begin(), entry->DependsOn.end(),
                            [this](int position)
                            { return m_startOrder[static_cast<std::size_t>(position)]->Status == SystemStatus::Up; });
            if (ready)
            {
                // The entry takes the manager's status, Startup or RestartUp, before the call, so
                // the next step goes on with it in the branch below instead of making another
                // first call.
                entry->Status = m_status;
                Log().Debug("First call to {0}", entry->Name);
                CallStartup(*entry, 0.0f);
            }
        }
        else if (IsStarting(entry->Status))
        {
            CallStartup(*entry, frameTime);
        }
        else if (StatusStopping(entry->Status))
        {
            // A start requested while this system was still stopping: it finishes its stop first.
            CallShutdown(*entry, frameTime);
        }
        allUp = allUp && entry->Status == SystemStatus::Up;
    }
    if (!allUp)
        return RepeatCall::Again;

    // Set before the AfterStartup calls, so systems already find the manager no longer busy there.
    // The completion action runs after the last of them.
    SetStatus(SystemStatus::Up);
    for (Entry* entry : m_startOrder)
    {
        Log().Trace("calling {0}.AfterStartup()", entry->Name);
        (void)GuardCall(
            Log(), [&] { entry->System->AfterStartup(); },
            [&] { return Format("during AfterStartup call to {0}", entry->Name); });
    }
    RunOnDone();
    Log().Debug("SystemManager done");
    return RepeatCall::Done;
}

// Walks the order backwards, so a chain that answers Done at once can stop in one step. A system
// that is still Down, because the stop came before its start, needs no call and counts as stopped.
RepeatCall SystemManager::StopPhase(float frameTime)
{
    bool allDown = true;
    for (auto it = m_startOrder.rbegin(); it != m_startOrder.rend(); ++it)
    {
        Entry& entry = **it;
        if (IsStarting(entry.Status))
        {
            // A stop requested while this system was still starting: it finishes its start first (it may be in
            // the middle of a download or a login), then it is stopped like any other.
            CallStartup(entry, frameTime);
        }
        else if (entry.Status == SystemStatus::Up)
        {
            // A dependent that is still starting or stopping also holds this system up, since only
            // Down lets it go.
            const bool dependentsDown =
                std::all_of(entry.DependedUpon.begin(), entry.DependedUpon.end(),
                            [this](int position)
                            { return m_startOrder[static_cast<std::size_t>(position)]->Status == SystemStatus::Down; });
            if (dependentsDown)
            {
                entry.Status = m_status;
                Log().Debug("First call to {0}", entry.Name);
                CallShutdown(entry, 0.0f);
            }
        }
        else if (StatusStopping(entry.Status))
        {
            CallShutdown(entry, frameTime);
        }
        allDown = allDown && entry.Status == SystemStatus::Down;
    }
    if (!allDown)
        return RepeatCall::Again;

    // The restart turns round here: Again keeps the step in the frame loop, the next one enters
    // StartPhase, and the completion action waits until everything is up.
    if (m_status == SystemStatus::RestartDown)
    {
        SetStatus(SystemStatus::RestartUp);
        return RepeatCall::Again;
    }
    SetStatus(SystemStatus::Down);
    RunOnDone();
    Log().Debug("SystemManager done");
    return RepeatCall::Done;
}

void SystemManager::RunOnDone()
{
    if (!m_onDone)
        return;
    // Taken out and cleared before the call, so an action that requests another start or stop can
    // store a new one without losing it afterwards.
    auto onDone = std::move(m_onDone);
    m_onDone = nullptr;
    (void)GuardCall(Log(), onDone, [] { return std::string("during the system manager's completion action"); });
}

// Follows the start order, so the list is empty until the first start has resolved it.
std::vector<SystemStatusInfo> SystemManager::AllSystemStatusesInfo() const
{
    std::vector<SystemStatusInfo> infos;
    infos.reserve(m_startOrder.size());
    for (const Entry* entry : m_startOrder)
        infos.push_back(SystemStatusInfo{entry->Status, entry->Name});
    return infos;
}

std::vector<std::string> SystemManager::DependenciesOf(std::string_view name) const
{
    // Before the start order is resolved the entries hold the declared names; after, the start positions.
    if (const auto found = m_id2entry.find(name); found != m_id2entry.end())
        return found->second->DependsOnName;
    // Positions are turned back into names, in declared order. An unknown name gives an empty
    // list.
    std::vector<std::string> names;
    for (const Entry* entry : m_startOrder)
    {
        if (entry->Name != name)
            continue;
        for (const int position : entry->DependsOn)
            names.push_back(m_startOrder[static_cast<std::size_t>(position)]->Name);
        break;
    }
    return names;
}

void SystemManager::Dispose()
{
    const auto dispose = [](Entry& entry)
    {
        (void)GuardCall(
            Log(), [&] { entry.System->Dispose(); }, [&] { return Format("during Dispose call to {0}", entry.Name); });
    };
    // Dependencies are disposed before their dependents. If no start was ever resolved,
    // registration order is used.
    if (!m_startOrder.empty())
        for (Entry* entry : m_startOrder)
            dispose(*entry);
    else
        for (const auto& entry : m_entries)
            dispose(*entry);
    // The start order and the name map point into m_entries, so they are emptied along with it.
    // Systems in m_kept stay held until the manager itself goes.
    m_startOrder.clear();
    m_entries.clear();
    m_id2entry.clear();
    m_system2id.clear();
}

} // namespace Ruvadi::Core
