#include "boot/BootSequenceManager.h"

#include "boot/IAuthManager.h"
#include "boot/ISceneManager.h"
#include "boot/SceneManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"

namespace Ruvadi::Boot
{

const Core::LogGroup& BootSequenceManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("boot_sequence", Core::LogLevel::Error);
    return s_log;
}

void BootSequenceManager::Create()
{
    Core::Singleton<IBootSequenceManager>::Set(std::make_shared<BootSequenceManager>());
}

BootSequenceManager::BootSequenceManager() : m_self(std::make_shared<BootSequenceManager*>(this))
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "ccs_manager");
}

BootSequenceManager::~BootSequenceManager()
{
    *m_self = nullptr;
}

Core::RepeatCall BootSequenceManager::Startup(float /*deltaTime*/)
{
    // A stop of the systems ends the wait for an auth service that can no longer be built.
    if (Core::SystemHelper::StopRequested())
        return Core::RepeatCall::Done;
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: none, the boot waits
    if (auth == nullptr || auth->GetAuthService() == nullptr)
        return Core::RepeatCall::Again;
    const bool cached = auth->HasCachedCreds();
    auto& scenes = Core::Singleton<ISceneManager>::Require();
    scenes.ActivateLoadedScene(SceneManager::LOGIN_SCREEN_NAME);
    if (cached)
    {
        scenes.ActivateLoadedScene(SceneManager::LOADING_SCREEN_NAME);
        RemoveListener();
        m_listener = auth->AddExternalAuthListener(
            [weak = std::weak_ptr<BootSequenceManager*>(m_self)](Corvane::Platform::Mirrin::AuthEvent authEvent)
            {
                if (const auto self = weak.lock(); self && *self)
                    (*self)->OnCachedLoginResponse(authEvent);
            });
    }
    scenes.UnloadBootScene();
    Log().Debug("boot sequence done, cached credentials {0}", cached);
    return Core::RepeatCall::Done;
}

void BootSequenceManager::OnCachedLoginResponse(Corvane::Platform::Mirrin::AuthEvent authEvent)
{
    // Only the first event after the activation counts; the listener list may be delivering to a copy, so the id
    // is also cleared here and a second delivery from that same copy is ignored.
    if (!m_listener)
        return;
    RemoveListener();
    if (authEvent == Corvane::Platform::Mirrin::AuthEvent::Authorized)
        return;
    if (auto* scenes = Core::Singleton<ISceneManager>::Get()) // Get: none, no screen to hide
        scenes->HideLoadingScreen();
}

void BootSequenceManager::BeforeShutdown()
{
    RemoveListener();
}

void BootSequenceManager::RemoveListener()
{
    if (!m_listener)
        return;
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get()) // Get: may be gone at the end
        auth->RemoveExternalAuthListener(*m_listener);
    m_listener.reset();
}

} // namespace Ruvadi::Boot
