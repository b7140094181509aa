/*
 * Keeps a duplicate-free list of permission names and checks or requests them through the engine's
 * Android extension. Enum values pass through NameOf first, and an empty name stops a request
 * before it reaches the platform.
 */
#include "boot/PermissionRequestHelper.h"

#include "core/LogGroup.h"
#include "engine/AndroidPermissions.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Ruvadi::Boot
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("core.permission_request_helper", Core::LogLevel::Error);
    return s_log;
}

} // namespace

std::string_view PermissionRequestHelper::NameOf(AndroidPermission permission)
{
    // A negative value becomes a huge index in the cast, so one bound covers both ends: 5 gives
    // the last name, while 6 and -1 give an empty one.
    const auto index = static_cast<std::size_t>(permission);
    return index < AndroidPermissionString.size() ? AndroidPermissionString[index] : std::string_view();
}

bool PermissionRequestHelper::IsGranted(std::string_view name) const
{
    return m_runtime.Extension<Engine::AndroidPermissions>().HasUserAuthorizedPermission(name);
}

void PermissionRequestHelper::AddPermissionRequest(AndroidPermission permission)
{
    const auto name = NameOf(permission);
    if (name.empty())
    {
        Log().Warning("unknown Android permission {0} not queued", static_cast<int>(permission));
        return;
    }
    if (std::find(m_queue.begin(), m_queue.end(), name) == m_queue.end())
        m_queue.emplace_back(name);
}

void PermissionRequestHelper::RequestPermissions()
{
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
    {
        if (IsGranted(*it))
            continue;
        // Copied because erase destroys the queued string; returning straight afterwards keeps the
        // invalidated iterator out of use. With CAMERA granted and RECORD_AUDIO not, the latter is
        // requested and CAMERA stays queued.
        const std::string name = *it;
        m_queue.erase(it);
        m_runtime.Extension<Engine::AndroidPermissions>().RequestUserPermission(name);
        return;
    }
}

void PermissionRequestHelper::RequestSpecificAndroidPermission(AndroidPermission permission)
{
    const auto name = NameOf(permission);
    if (!name.empty() && !IsGranted(name))
        m_runtime.Extension<Engine::AndroidPermissions>().RequestUserPermission(name);
}

bool PermissionRequestHelper::CheckSpecificAndroidPermission(AndroidPermission permission) const
{
    const auto name = NameOf(permission);
    return !name.empty() && IsGranted(name);
}

bool PermissionRequestHelper::WasARPermissionRefused() const
{
    return m_runtime.Extension<Engine::AndroidPermissions>().WasDenied(NameOf(AndroidPermission::Camera));
}

bool PermissionRequestHelper::HasAllPermissions() const
{
    // True for an empty queue. A permission that RequestPermissions has asked for no longer
    // counts, even if it was refused.
    return std::all_of(m_queue.begin(), m_queue.end(), [this](const std::string& name) { return IsGranted(name); });
}

} // namespace Ruvadi::Boot
