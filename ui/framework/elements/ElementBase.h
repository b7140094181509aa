#pragma once
// What every data element does whatever its record: its identity, its listing with its controller (or in the
// floating table until the controller registers), its change listeners, the deferred and immediate notifications
// and the interaction reports to the trigger bus. BaseElement<T> adds the record. Elements are shared objects, made
// by MakeElement, which lists them once they are whole. Main thread only, destruction included.
//
// Notification: a deferred request sets the dirty flag and registers the element's step with the frame loop (once
// however often it is asked); the step notifies the listeners once in the next pass, reading the record as it then
// is. An immediate notification calls the listeners now and clears the flag, so a step still pending finds nothing
// to announce. The listener list is replaced, never changed in place, so a notification calls the list that was
// current when it began.

#include "core/RepeatCall.h"
#include "ui/framework/api/ElementCallback.h"
#include "ui/framework/api/IElementId.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{

class ElementBase;
template <typename E, typename... Args> std::shared_ptr<E> MakeElement(Args&&... args);

// Only MakeElement constructs elements, so that every element lives in a shared pointer when it lists itself.
class ElementKey
{
private:
    ElementKey() = default;
    template <typename E, typename... Args> friend std::shared_ptr<E> MakeElement(Args&&... args);
};

class ElementBase : public IElementId, public std::enable_shared_from_this<ElementBase>
{
public:
    ElementBase(const ElementBase&) = delete;
    ElementBase& operator=(const ElementBase&) = delete;
    // Cancels a pending step (no table lists an element that goes, since each shares it); a failure there is
    // logged and the rest of the destruction goes on.
    ~ElementBase() override;

    [[nodiscard]] const std::string& Id() const override { return _id; }
    [[nodiscard]] const std::string& ControllerId() const { return _controllerId; }
    // The controller's id, a dot and the element id: what view controls look the element up by and what
    // interaction triggers carry.
    [[nodiscard]] std::string FullId() const;
    bool RegisterElement() override;
    void UnregisterElement() override;

    // A deferred notification is wanted (also after an unregistration cancelled its step).
    [[nodiscard]] bool IsDirty() const { return _isDirty; }
    [[nodiscard]] std::size_t ListenerCount() const { return m_listeners->size(); }

    [[nodiscard]] static const Core::LogGroup& Log();

protected:
    ElementBase(ElementKey key, std::string id, std::string controllerId);

    void AddListener(ElementCallback callback);
    void RemoveListener(const ElementCallback& callback);

    // Marks the record changed; the listeners hear of it once, in the next update pass.
    void TriggerUpdateDeferred();
    // Calls the listeners now. A listener's failure passes to the caller, and the listeners after it are not called.
    void TriggerUpdateImmediate();
    // Reports an interaction on the element to the trigger bus: true before the interaction's own action runs, false
    // after it. Synchronous: every listener of UI interaction triggers has run when it returns.
    void TriggerInteraction(bool beforeInteractionProcessed);
    // The "before" trigger, the action when it is set, then the "after" trigger: how an element runs the feature
    // code's callback of an interaction. A failure of the action passes to the caller once "after" is sent.
    void RunInteraction(const std::function<void()>& action);
    // The tutorial gate of an interaction on targetId (listIndex -1: no list row): the continuation runs at once when
    // the interaction finishes no tutorial step (also when no tutorial manager is installed); when it finishes the
    // running step, the tutorial manager runs it once the server confirmed; while another step is being resolved
    // the interaction is dropped and the continuation never runs.
    static void TutorialGate(std::string_view targetId, int listIndex, std::function<void()> continuation);

    std::string _id;

private:
    template <typename E, typename... Args> friend std::shared_ptr<E> MakeElement(Args&&... args);
    using Listeners = std::vector<ElementCallback>;

    // Construction's listing, once the element is in its shared pointer: with its controller, or floating.
    void Attach();
    // The frame step of a deferred notification.
    Core::RepeatCall Update(float frameTime);
    // Calls each listener of the list; a callback whose receiver is gone drops itself from the current list.
    void Notify(const std::shared_ptr<const Listeners>& listeners);

    const std::string _controllerId;
    bool _isDirty = false;
    // The step is in the frame loop: added by a deferred request, out once it has run or been removed. Kept here
    // so that repeated requests cost a flag write rather than a search of the loop's list.
    bool m_stepRegistered = false;
    std::shared_ptr<const Listeners> m_listeners; // OnDataUpdate: in subscription order, replaced on each change
};

// Makes an element of class E (constructed with an ElementKey first, then args) and lists it with its controller,
// or in the floating table while the controller is not registered.
template <typename E, typename... Args> std::shared_ptr<E> MakeElement(Args&&... args)
{
    auto element = std::make_shared<E>(ElementKey(), std::forward<Args>(args)...);
    static_cast<ElementBase&>(*element).Attach();
    return element;
}

} // namespace Ruvadi::UI::Framework
