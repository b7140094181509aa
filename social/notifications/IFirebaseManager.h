#pragma once
// The push-token system's answers to the rest of the game: the device's push token, and whether the push client's
// dependencies were found available (which gates the crash reports of the log forwarding). IsReadyToUse may be read
// from any thread; PushToken on the main thread.

#include <string>

namespace Ruvadi::Social::Notifications
{

class IFirebaseManager
{
public:
    virtual ~IFirebaseManager() = default;

    // In slot order. Empty while no token is known.
    [[nodiscard]] virtual std::string PushToken() const = 0;
    [[nodiscard]] virtual bool IsReadyToUse() const = 0;
};

} // namespace Ruvadi::Social::Notifications
