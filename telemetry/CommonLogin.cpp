#include "telemetry/CommonLogin.h"

#include "telemetry/CommonClientTelemetryRecorder.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TimeUtil.h"

namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
{

CommonLogin::CommonLogin(TelemetryRecorderUtilities& utilities, const Utils::TimeUtil& time)
    : m_utilities(utilities), m_time(time)
{
}

CommonLogin::~CommonLogin()
{
    StopListening();
}

void CommonLogin::Initialize(Corvane::Platform::Auth::IAuthService* authService,
                             CommonTelemetry::CommonClientTelemetryRecorder* recorder)
{
    StopListening();
    m_authService = authService;
    m_recorder = recorder;
    if (authService == nullptr)
        return;
    OnAuthConnectionChanged(authService->IsConnected());
    m_listener = authService->AddOnConnected([this](bool connected) { OnAuthConnectionChanged(connected); });
    m_listening = true;
}

void CommonLogin::StopListening()
{
    if (m_listening && m_authService != nullptr)
        m_authService->RemoveOnConnected(m_listener);
    m_listening = false;
    m_listener = 0;
}

void CommonLogin::OnAuthConnectionChanged(bool isConnected)
{
    if (!isConnected || m_recorder == nullptr)
        return;
    CommonTelemetryLogIn login;
    login.PreLoginUserId = m_utilities.GetPreLoginUserId();
    login.TimestampMs = m_time.UtcNowMs();
    m_recorder->RecordEvent(login);
}

} // namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
