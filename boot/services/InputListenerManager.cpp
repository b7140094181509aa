/*
 * Polls the back key once per frame and sends an event in the frame it goes down. Startup hooks
 * OnUpdate into the update manager; Shutdown and the destructor both unhook it through Dispose,
 * and m_registered records whether there is a callback to remove.
 */
#include "boot/services/InputListenerManager.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/UpdateFunc.h"
#include "engine/Runtime.h"
#include "engine/ui/InputState.h"

#include <memory>

namespace Ruvadi::Boot::Services
{

InputListenerManager::InputListenerManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
}

InputListenerManager::~InputListenerManager()
{
    Dispose();
}

void InputListenerManager::Create()
{
    Core::Singleton<IInputListenerManager>::Set(std::make_shared<InputListenerManager>());
}

Core::RepeatCall InputListenerManager::Startup(float)
{
    // The frame loop keeps one of equal callbacks, so a start after a start adds nothing twice.
    Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&InputListenerManager::OnUpdate>(*this));
    m_registered = true;
    return Core::RepeatCall::Done;
}

Core::RepeatCall InputListenerManager::Shutdown(float)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void InputListenerManager::Dispose()
{
    // Makes Dispose repeatable: after Shutdown the destructor's call ends here, as it does when
    // Startup never ran.
    if (!m_registered)
        return;
    m_registered = false;
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: may be gone when services are cleared
        updates->Remove(Core::UpdateFunc::Of<&InputListenerManager::OnUpdate>(*this));
}

Core::RepeatCall InputListenerManager::OnUpdate(float)
{
    if (Core::Singleton<Engine::Runtime>::Require().Extension<Engine::InputState>().BackKeyDown())
        Core::StaticCh<EvtSystemBackPressed>::Send(EvtSystemBackPressed{});
    // Again keeps the callback in the frame loop, whether or not a press was sent.
    return Core::RepeatCall::Again;
}

} // namespace Ruvadi::Boot::Services
