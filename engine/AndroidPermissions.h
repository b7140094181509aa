#pragma once
// Android runtime permissions as the engine offers them: whether the user has granted a permission (by its Android
// name, "android.permission.CAMERA"), and the system's request dialog. The desktop stand-in grants what tests and
// the app set, and records every request shown, in order, without answering it. A runtime extension; main thread
// only.
//
//     auto& permissions = runtime.Extension<AndroidPermissions>();
//     if (!permissions.HasUserAuthorizedPermission("android.permission.CAMERA"))
//         permissions.RequestUserPermission("android.permission.CAMERA");

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

class AndroidPermissions
{
public:
    explicit AndroidPermissions(Runtime& /*runtime*/) {}

    [[nodiscard]] bool HasUserAuthorizedPermission(std::string_view permission) const
    {
        return std::find(m_granted.begin(), m_granted.end(), permission) != m_granted.end();
    }
    // Shows the system's request (recorded); the user's answer comes later, through Grant or Deny. A new request
    // waits for a new answer: it forgets an earlier refusal.
    void RequestUserPermission(std::string_view permission)
    {
        m_requests.emplace_back(permission);
        std::erase(m_denied, permission);
    }

    void Grant(std::string_view permission)
    {
        std::erase(m_denied, permission);
        if (!HasUserAuthorizedPermission(permission))
            m_granted.emplace_back(permission);
    }
    // The user refused the request shown for the permission.
    void Deny(std::string_view permission)
    {
        if (!HasUserAuthorizedPermission(permission) && !WasDenied(permission))
            m_denied.emplace_back(permission);
    }
    void Revoke(std::string_view permission) { std::erase(m_granted, permission); }
    // Whether the user's last answer for the permission was a refusal (until it is asked for again or granted).
    [[nodiscard]] bool WasDenied(std::string_view permission) const
    {
        return std::find(m_denied.begin(), m_denied.end(), permission) != m_denied.end();
    }
    // Every request shown so far, in order.
    [[nodiscard]] const std::vector<std::string>& Requests() const { return m_requests; }

private:
    std::vector<std::string> m_granted;
    std::vector<std::string> m_denied;
    std::vector<std::string> m_requests;
};

} // namespace Ruvadi::Engine
