#pragma once
// The login state that the other subsystems read: whether the player is logged in and authorised, whether the
// account is a minor's, and the event of connecting and disconnecting. The login service owns it and installs it in
// the service locator; main thread only.
//
//     m_subscriptions = Singleton<IAuthService>::Require().OnConnected().Subscribe([this](bool c) { Connected(c); });

#include "core/Ch.h"

namespace Ruvadi::Login::Api
{

class IAuthService
{
public:
    virtual ~IAuthService() = default;

    // True while the player is logged in and the session is authorised.
    [[nodiscard]] virtual bool IsConnected() const = 0;
    // True when the logged-in account belongs to a minor.
    [[nodiscard]] virtual bool IsMinor() const = 0;
    // Sent true when an authentication completes as authorised while not connected, and false when the login state
    // is cleared while connected (logout, a cancelled or failed login, the start of a new login). A subscription
    // ends with its handle.
    [[nodiscard]] virtual Ruvadi::Core::Ch<bool>& OnConnected() = 0;
};

} // namespace Ruvadi::Login::Api
