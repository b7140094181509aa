#pragma once
// The back key and the input blocker of a library's screens: a stack of back-key listeners of which only the
// latest hears the key (Escape released in a frame, also the phone's back button), and a counted blocker that
// covers the screen and silences the back key while it shows. A library that shows screens owns one, on its own
// UI object, and hands it to every screen it creates. Main thread only.
//
//     auto receipt = service.ListenForBackButton([&] { screen.Close(); });
//     service.EnableInputEvents(false); // while a request is on its way
//     ...
//     service.EnableInputEvents(true);
//     receipt.Complete();

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "platform/promises/Receipt.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::GuiFrameworkCommon
{

class InputBlockingManager;

class InputEventService final : public Ruvadi::Engine::Component
{
public:
    // The blocking manager (set on the template; the service works without one, never blocking).
    void SetInputBlockingManager(InputBlockingManager* manager);
    [[nodiscard]] InputBlockingManager* GetInputBlockingManager() const;

    // Gives the blocking manager its parent and custom blocker template (none: the default) and a count of 0.
    void Initialize(Ruvadi::Engine::Transform* blockerParent,
                    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> customInputBlockerPrefab);
    // false shows the blocker, true hides it; each false is undone by one true. The callers of the contact
    // screens pass whether a spinner shows and whether the block is modal: both are kept for those callers and
    // change nothing, as the blocker always blocks and never spins.
    void EnableInputEvents(bool enable, bool showSpinner = false, bool isBlocking = true);
    // The listener goes on top of the stack (none: a shared do-nothing listener that swallows the key); completing
    // the receipt takes exactly this registration off. The receipt stays safe when the service is gone.
    [[nodiscard]] Promises::Receipt ListenForBackButton(std::function<void()> onBackButton);
    [[nodiscard]] std::size_t BackButtonListenerCount() const { return m_backButtonListeners->size(); }

protected:
    // Polls the back key once a frame.
    void Update() override;

private:
    struct Listener
    {
        std::uint64_t Id = 0;
        std::function<void()> Action;
    };
    using ListenerList = std::vector<Listener>;

    Ruvadi::Engine::WeakRef<InputBlockingManager> m_inputBlockingManager;
    std::shared_ptr<ListenerList> m_backButtonListeners = std::make_shared<ListenerList>();
    std::uint64_t m_nextListenerId = 1;
};

} // namespace Corvane::Platform::GuiFrameworkCommon
