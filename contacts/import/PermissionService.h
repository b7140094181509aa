#pragma once
// Asks for the read-contacts permission at most once: the first request goes to the phone and leaves a mark in
// the player preferences, every later one answers AlreadyRequested without asking again (the system would not
// show its dialog a second time; the permission step then offers the settings page). Main thread only.

#include "platform/promises/Future.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class PlayerPrefs;
}

namespace Corvane::Platform::AddressBookImport
{

namespace Internal
{
class ServiceLocator;
}
class INativeRequestService;

enum class RequestPermissionResult : std::int32_t
{
    Unset = 0,
    Granted = 1,
    AlreadyRequested = 2,
    Denied = 3,
};

// "Granted", "AlreadyRequested", ...; "Unset" for a value outside the enumeration.
[[nodiscard]] const char* ToString(RequestPermissionResult result);

class PermissionService
{
public:
    // 1 once the read-contacts permission was requested through the service; absent counts as 0.
    static constexpr const char* HasRequestedReadContactsKey = "979F4E50-D45E-4CED-8CED-960A300FEC03";

    // The preferences outlive the service.
    explicit PermissionService(Ruvadi::Engine::PlayerPrefs& prefs);
    PermissionService(const PermissionService&) = delete;
    PermissionService& operator=(const PermissionService&) = delete;

    // Takes the INativeRequestService from the locator (none registered: every request fails).
    void Initialize(Internal::ServiceLocator& serviceLocator);

    // AlreadyRequested at once when asked before; else asks the phone, marks the key and answers Granted or
    // Denied. A failed request fails the future and leaves the key unmarked. The reply's continuation keeps
    // nothing of the service, so it may arrive after the service has gone.
    [[nodiscard]] Promises::Future<RequestPermissionResult> RequestPermission();

    [[nodiscard]] bool GetHasRequestedKey(std::string_view key) const;
    void SetHasRequestedKey(std::string_view key, bool hasRequested);

private:
    Ruvadi::Engine::PlayerPrefs& m_prefs;
    INativeRequestService* m_nativeRequestService = nullptr;
};

} // namespace Corvane::Platform::AddressBookImport
