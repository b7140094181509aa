#include "engine/DevicePermissionTable.h"

namespace Ruvadi::Engine
{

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
    const auto found = m_states.find(permission);
    return found != m_states.end() ? found->second : State::NotAsked;
}

void DevicePermissionTable::SetLocked(std::string_view permission, State state)
{
    m_states.insert_or_assign(std::string(permission), state);
    // The coarse grant follows the fine one, as the system's location dialog gives both.
    if (permission == kFineLocation && state == State::Granted)
        m_states.insert_or_assign(std::string(kCoarseLocation), State::Granted);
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
    m_answers.insert_or_assign(std::string(permission), answer);
}

void DevicePermissionTable::SetSettingsPageChange(std::string_view permission, bool granted)
{
    std::lock_guard lock(m_mutex);
    m_settingsChanges.insert_or_assign(std::string(permission), granted);
}

std::int32_t DevicePermissionTable::CheckSelfPermission(std::string_view permission) const
{
    return StateOf(permission) == State::Granted ? kPermissionGranted : kPermissionDenied;
}

bool DevicePermissionTable::ShouldShowRequestPermissionRationale(std::string_view permission) const
{
    return StateOf(permission) == State::Denied;
}

DevicePermissionTable::State DevicePermissionTable::Request(std::string_view permission)
{
    std::lock_guard lock(m_mutex);
    const State state = StateLocked(permission);
    if (state == State::Granted || state == State::DeniedForGood)
        return state;
    const bool foregroundGranted =
        StateLocked(kFineLocation) == State::Granted || StateLocked(kCoarseLocation) == State::Granted;
    if (permission == kBackgroundLocation && !foregroundGranted)
        return state;
    m_requests.emplace_back(permission);
    const auto answer = m_answers.find(permission);
    switch (answer != m_answers.end() ? answer->second : Answer::Grant)
    {
    case Answer::Grant:
        SetLocked(permission, State::Granted);
        break;
    case Answer::Deny:
        SetLocked(permission, state == State::Denied ? State::DeniedForGood : State::Denied);
        break;
    case Answer::DenyForGood:
        SetLocked(permission, State::DeniedForGood);
        break;
    case Answer::Dismiss:
        break;
    }
    return StateLocked(permission);
}

void DevicePermissionTable::OpenSettingsPage()
{
    std::lock_guard lock(m_mutex);
    ++m_settingsOpenings;
    for (const auto& [permission, granted] : m_settingsChanges)
        SetLocked(permission, granted ? State::Granted : State::Denied);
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
