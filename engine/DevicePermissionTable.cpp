/*
 * Simulates a device's permission dialogs and settings page: a table of states per permission,
 * changed by requests with prepared answers and by prepared settings changes. Changes to a state
 * pass through SetLocked, which also writes the table to the file once KeepIn has named one. The
 * public methods take the mutex, and the helpers ending in Locked expect it to be held already.
 * Loading is all or nothing, so a damaged file never leaves a partly read table.
 */
#include "engine/DevicePermissionTable.h"

#include "engine/EngineLog.h"
#include "engine/FileStore.h"

#include <algorithm>
#include <chrono>
#include <sstream>

namespace Ruvadi::Engine
{
namespace
{

// The first line of the file must equal this exactly, or the whole file counts as damaged.
constexpr std::string_view kFileHeader = "ruvadi-device-permissions 1";
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Relies on NotAsked being the lowest state and DeniedForGood the highest. The output is written
// only when the number is in range.
[[nodiscard]] bool ParseState(int value, DevicePermissionTable::State& state)
{
    if (value < static_cast<int>(DevicePermissionTable::State::NotAsked) ||
        value > static_cast<int>(DevicePermissionTable::State::DeniedForGood))
        return false;
    state = static_cast<DevicePermissionTable::State>(value);
    return true;
}

// An Android permission name as the file keeps it: printable ASCII without blanks ("android.permission.X"); a
// byte beyond that is damage, not a name.
[[nodiscard]] bool IsPermissionName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

} // namespace

DevicePermissionTable::Device DevicePermissionTable::DeviceFacts() const
{
    std::lock_guard lock(m_mutex);
    return m_device;
}

void DevicePermissionTable::SetDeviceFacts(Device device)
{
    std::lock_guard lock(m_mutex);
    m_device = device;
}

DevicePermissionTable::State DevicePermissionTable::StateLocked(std::string_view permission) const
{
    // A permission without an entry reads as NotAsked, so the table needs no list of known names.
    const auto found = m_states.find(permission);
    return found != m_states.end() ? found->second : State::NotAsked;
}

// Only a grant of the fine location carries over; denying it leaves the coarse one as it was.
void DevicePermissionTable::SetLocked(std::string_view permission, State state)
{
    m_states.insert_or_assign(std::string(permission), state);
    // The coarse grant follows the fine one, as the system's location dialog gives both.
    if (permission == kFineLocation && state == State::Granted)
        m_states.insert_or_assign(std::string(kCoarseLocation), State::Granted);
    SaveLocked();
}

void DevicePermissionTable::SaveLocked() const
{
    // Until KeepIn sets a path the table lives in memory only. With a path, the whole file is
    // rewritten on each change, and a failed write is logged while the new state stays in force.
    if (m_file.empty())
        return;
    std::string text(kFileHeader);
    text += '\n';
    for (const auto& [permission, state] : m_states)
        text += permission + ' ' + std::to_string(static_cast<int>(state)) + '\n';
    if (const auto written = FileStore::Write(m_file, text); !written.Ok())
        EngineLog::Write(LogType::Warning, "device permissions not kept: " + written.Message);
}

bool DevicePermissionTable::KeepIn(std::filesystem::path file)
{
    std::lock_guard lock(m_mutex);
    // The path is kept whatever the read gives, so after a missing or damaged file the next change
    // writes a new one here.
    m_file = std::move(file);
    const auto read = FileStore::Read(m_file, kMaxFileBytes);
    if (read.Result.Status == FileStatus::Missing)
        return true;
    // Entries are gathered apart and replace the table only after every line has passed.
    std::map<std::string, State, std::less<>> states;
    bool whole = read.Result.Ok();
    if (whole)
    {
        std::istringstream lines(read.Bytes);
        std::string line;
        whole = std::getline(lines, line) && line == kFileHeader;
        while (whole && std::getline(lines, line))
        {
            std::istringstream fields(line);
            std::string permission;
            int value = -1;
            State state{};
            std::string rest;
            // A line is exactly a name and a number. A blank line, a third field, an unfit name or
            // a state out of range ends the reading and rejects the file; a name that appears
            // twice keeps its last state.
            whole = (fields >> permission >> value) && !(fields >> rest) && IsPermissionName(permission) &&
                    ParseState(value, state);
            if (whole)
                states.insert_or_assign(permission, state);
        }
    }
    if (!whole)
    {
        const auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        // A failed move does not stop the start; its reason is only added to the warning.
        const auto moved = FileStore::MoveAside(m_file, millis);
        EngineLog::Write(LogType::Warning, "device permissions damaged, starting from a device where nothing was "
                                           "asked: " +
                                               (read.Result.Ok() ? m_file.filename().string() : read.Result.Message) +
                                               (moved.Result.Ok() ? "" : "; not set aside: " + moved.Result.Message));
        return false;
    }
    m_states = std::move(states);
    return true;
}

DevicePermissionTable::State DevicePermissionTable::StateOf(std::string_view permission) const
{
    std::lock_guard lock(m_mutex);
    return StateLocked(permission);
}

void DevicePermissionTable::Set(std::string_view permission, State state)
{
    std::lock_guard lock(m_mutex);
    SetLocked(permission, state);
}

void DevicePermissionTable::SetAnswer(std::string_view permission, Answer answer)
{
    std::lock_guard lock(m_mutex);
    // The answer stays in place after use, so it serves each later request for this permission
    // until it is replaced.
    m_answers.insert_or_assign(std::string(permission), answer);
}

void DevicePermissionTable::SetSettingsPageChange(std::string_view permission, bool granted)
{
    std::lock_guard lock(m_mutex);
    // Nothing changes yet: the choice waits for OpenSettingsPage, and a later one for the same
    // permission replaces it.
    m_settingsChanges.insert_or_assign(std::string(permission), granted);
}

std::int32_t DevicePermissionTable::CheckSelfPermission(std::string_view permission) const
{
    // NotAsked, Denied and DeniedForGood all read as denied here.
    return StateOf(permission) == State::Granted ? kPermissionGranted : kPermissionDenied;
}

bool DevicePermissionTable::ShouldShowRequestPermissionRationale(std::string_view permission) const
{
    // True only between a first refusal and a final one; a permission never asked for gives false.
    return StateOf(permission) == State::Denied;
}

DevicePermissionTable::State DevicePermissionTable::Request(std::string_view permission)
{
    std::lock_guard lock(m_mutex);
    const State state = StateLocked(permission);
    // A settled state shows no dialog, so the request is not recorded and the prepared answer is
    // not consulted.
    if (state == State::Granted || state == State::DeniedForGood)
        return state;
    const bool foregroundGranted =
        StateLocked(kFineLocation) == State::Granted || StateLocked(kCoarseLocation) == State::Granted;
    // Background location can be asked for only once fine or coarse location is granted; before
    // that the request returns the current state unrecorded.
    if (permission == kBackgroundLocation && !foregroundGranted)
        return state;
    m_requests.emplace_back(permission);
    const auto answer = m_answers.find(permission);
    // Without a prepared answer the request is granted.
    switch (answer != m_answers.end() ? answer->second : Answer::Grant)
    {
    case Answer::Grant:
        SetLocked(permission, State::Granted);
        break;
    case Answer::Deny:
        // A second refusal is final: with Deny prepared, the first request gives Denied, the
        // second DeniedForGood, and a third returns early.
        SetLocked(permission, state == State::Denied ? State::DeniedForGood : State::Denied);
        break;
    case Answer::DenyForGood:
        SetLocked(permission, State::DeniedForGood);
        break;
    // The state stays as it was, yet the request has been recorded.
    case Answer::Dismiss:
        break;
    }
    return StateLocked(permission);
}

void DevicePermissionTable::OpenSettingsPage()
{
    std::lock_guard lock(m_mutex);
    ++m_settingsOpenings;
    // The settings page can lift a final denial: true gives Granted, and false gives Denied, after
    // which the permission can be requested again.
    for (const auto& [permission, granted] : m_settingsChanges)
        SetLocked(permission, granted ? State::Granted : State::Denied);
    // Each prepared change applies to one opening only.
    m_settingsChanges.clear();
}

std::vector<std::string> DevicePermissionTable::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int DevicePermissionTable::SettingsPageOpenings() const
{
    std::lock_guard lock(m_mutex);
    return m_settingsOpenings;
}

} // namespace Ruvadi::Engine
