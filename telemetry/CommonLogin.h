#pragma once
// The login event: one CommonTelemetryLogIn each time the login service reports that the player became connected,
// and one at Initialize when the player already is. Owned by the telemetry service that made its recorder: the
// connection listener ends with this object, so a connection event after the service went reaches nothing (the
// login service must outlive it). Initialize and the listener run on the login service's thread (main).
//
//     CommonLogin login(utilities, time);
//     login.Initialize(authService, &commonRecorder);

#include "login/api/IAuthService.h"

namespace Corvane::Platform::Analytics::Telemetry
{
namespace CommonTelemetry
{
class CommonClientTelemetryRecorder;
}
class TelemetryRecorderUtilities;
namespace Utils
{
class TimeUtil;
}

namespace CommonEvents
{

class CommonLogin final
{
public:
    // The utilities and the clock are borrowed and must outlive this object.
    CommonLogin(TelemetryRecorderUtilities& utilities, const Utils::TimeUtil& time);
    ~CommonLogin();
    CommonLogin(const CommonLogin&) = delete;
    CommonLogin& operator=(const CommonLogin&) = delete;

    // Replaces both neighbours; records at once when connected; one subscription however often it is called. A
    // missing login service: nothing is subscribed or recorded.
    void Initialize(Corvane::Platform::Auth::IAuthService* authService,
                    CommonTelemetry::CommonClientTelemetryRecorder* recorder);

private:
    void OnAuthConnectionChanged(bool isConnected);
    void StopListening();

    TelemetryRecorderUtilities& m_utilities;
    const Utils::TimeUtil& m_time;
    Corvane::Platform::Auth::IAuthService* m_authService = nullptr;
    CommonTelemetry::CommonClientTelemetryRecorder* m_recorder = nullptr;
    Corvane::Platform::Auth::AuthListenerId m_listener = 0;
    bool m_listening = false;
};

} // namespace CommonEvents
} // namespace Corvane::Platform::Analytics::Telemetry
