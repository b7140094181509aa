/*
 * Hands the back key to the newest registered listener and passes requests to block input on to
 * the blocking manager. Listeners sit in a shared list used as a stack; Update reads its top, and
 * the receipts remove their own entries by id. While the manager reports a showing blocker, Update
 * returns before it looks at the key.
 */
#include "login/gui/InputEventService.h"

#include "engine/Runtime.h"
#include "engine/ui/InputState.h"
#include "engine/ui/UiCheck.h"
#include "login/gui/InputBlockingManager.h"

#include <algorithm>
#include <utility>

namespace Corvane::Platform::GuiFrameworkCommon
{

void InputEventService::SetInputBlockingManager(InputBlockingManager* manager)
{
    m_inputBlockingManager = Ruvadi::Engine::MakeWeakRef(manager);
}

InputBlockingManager* InputEventService::GetInputBlockingManager() const
{
    return m_inputBlockingManager.Get();
}

void InputEventService::Initialize(Ruvadi::Engine::Transform* blockerParent,
                                   std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> customInputBlockerPrefab)
{
    if (InputBlockingManager* manager = m_inputBlockingManager.Get())
        manager->Initialize(blockerParent, std::move(customInputBlockerPrefab));
}

void InputEventService::EnableInputEvents(bool enable, bool /*showSpinner*/, bool /*isBlocking*/)
{
    InputBlockingManager* manager = m_inputBlockingManager.Get();
    // Without a manager the request is dropped and the back key stays active.
    if (manager == nullptr)
        return;
    if (enable)
        manager->Hide();
    else
        manager->Show();
}

Promises::Receipt InputEventService::ListenForBackButton(std::function<void()> onBackButton)
{
    // Ids are not reused, so a receipt cannot remove a later listener. With ids 1 and 2
    // registered, completing receipt 1 leaves 2 on top.
    const std::uint64_t id = m_nextListenerId++;
    // A listener of none is the do-nothing listener: it takes the key so that the listeners below do not hear it.
    if (!onBackButton)
        onBackButton = [] {
        };
    m_backButtonListeners->push_back({id, std::move(onBackButton)});
    // Holds the list weakly instead of this, so completing the receipt after the service is gone
    // does nothing.
    return Promises::Receipt::Create(
        [listeners = std::weak_ptr<ListenerList>(m_backButtonListeners), id]
        {
            if (const auto list = listeners.lock())
                std::erase_if(*list, [id](const Listener& listener) { return listener.Id == id; });
        });
}

void InputEventService::Update()
{
    // A key released while the blocker shows is not kept for later.
    const InputBlockingManager* manager = m_inputBlockingManager.Get();
    if (manager != nullptr && manager->IsShowing())
        return;
    if (m_backButtonListeners->empty() || !GetRuntime().Extension<Ruvadi::Engine::InputState>().BackKeyUp())
        return;
    // A copy: the listener may register or release listeners (a screen closing itself releases its own).
    const std::function<void()> action = m_backButtonListeners->back().Action;
    Ruvadi::Engine::GuardedCall("back key listener", action);
}

} // namespace Corvane::Platform::GuiFrameworkCommon
