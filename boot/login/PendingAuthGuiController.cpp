/*
 * Registers with the login system while the component is enabled and turns each outcome into one
 * log line. The registration holds only a weak reference to the cell behind m_self, so an outcome
 * that arrives after the controller is gone is dropped instead of reaching freed memory. Dismiss
 * runs apart from this path and reports through the Dismissed event.
 */
#include "boot/login/PendingAuthGuiController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"

namespace Ruvadi::Boot::Login
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("corvane.login", Core::LogLevel::Error);
    return log;
}
} // namespace

PendingAuthGuiController::PendingAuthGuiController() : m_self(std::make_shared<PendingAuthGuiController*>(this)) {}

PendingAuthGuiController::~PendingAuthGuiController()
{
    *m_self = nullptr;
}

void PendingAuthGuiController::OnEnable()
{
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: none in a run without logins
    // A held id means the listener is already registered, so a second enable does not log each
    // outcome twice.
    if (auth == nullptr || m_listener)
        return;
    m_listener = auth->AddExternalAuthListener(
        [self = std::weak_ptr<PendingAuthGuiController*>(m_self)](Boot::IAuthManager::AuthEvent status)
        {
            if (const auto alive = self.lock(); alive && *alive != nullptr)
                (*alive)->OnExternalAuthResponse(status);
        });
}

void PendingAuthGuiController::OnDisable()
{
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); auth != nullptr && m_listener) // Get: gone at end
        auth->RemoveExternalAuthListener(*m_listener);
    // Cleared even when the login system is already gone, because a stale id would make the next
    // OnEnable skip its registration.
    m_listener.reset();
}

void PendingAuthGuiController::Dismiss()
{
    // The screen is already inactive when the Dismissed handlers run, among them the waiting
    // state's ClickBack.
    Owner().SetActive(false);
    Dismissed.Invoke();
}

void PendingAuthGuiController::OnExternalAuthResponse(Boot::IAuthManager::AuthEvent status)
{
    const auto level =
        status == Boot::IAuthManager::AuthEvent::Authorized ? Core::LogLevel::Trace : Core::LogLevel::Error;
    Log().Log(level,
              "Received auth event from platform plugin: " + std::string(Corvane::Platform::Mirrin::ToString(status)));
}

} // namespace Ruvadi::Boot::Login
