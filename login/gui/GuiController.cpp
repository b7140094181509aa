/*
 * Drives a screen through opening and closing as numbered phases. Open and Close both lead to
 * BeginPhase, which stops the pending transitions, takes a new phase number, raises the start
 * event and plays the transitions of the wanted type. When the combined future completes, the
 * callback compares its number with m_phase, sets the end state and raises the end event; after a
 * close it also runs Cleanup. The back-key registration runs beside this: it is made through the
 * service given to Initialize and released by Cleanup.
 */
#include "login/gui/GuiController.h"

#include "engine/GameObject.h"
#include "login/gui/GuiFrameworkLog.h"
#include "login/gui/GuiTransition.h"
#include "login/gui/InputEventService.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"

#include <memory>
#include <utility>

namespace Corvane::Platform::GuiFrameworkCommon
{

namespace
{
// The component as its object holds it, so a listener that destroys the screen outside a frame (the engine then
// destroys at once) does not free the controller under the handler that called the listener.
std::shared_ptr<Ruvadi::Engine::Component> Hold(const Ruvadi::Engine::Component& component)
{
    if (component.IsDestroyed())
        return nullptr;
    // The caller has just a reference, so the owning shared pointer is found by comparing
    // addresses in the owner's component list.
    for (const auto& owned : component.Owner().Components())
        if (owned.get() == &component)
            return owned;
    return nullptr;
}
} // namespace

const char* ToString(TransitionState state)
{
    switch (state)
    {
    case TransitionState::None:
        return "None";
    case TransitionState::Closing:
        return "Closing";
    case TransitionState::Opening:
        return "Opening";
    case TransitionState::OpenComplete:
        return "OpenComplete";
    case TransitionState::CloseComplete:
        return "CloseComplete";
    }
    // A value that matches no case still gives a printable string rather than null.
    return "Unknown";
}

void GuiController::Initialize(InputEventService* inputEventService)
{
    if (inputEventService == nullptr)
        return;
    m_inputEventService = Ruvadi::Engine::MakeWeakRef(inputEventService);
    SetBackButtonResponse(m_backButtonResponse, {});
}

InputEventService* GuiController::GetInputEventService() const
{
    return m_inputEventService.Get();
}

void GuiController::SetBackButtonResponse(BackButtonResponse response, std::function<void()> customBackButtonAction)
{
    // Released before the new registration is made, so a screen holds at most one place on the
    // stack and the new one goes on top.
    ReleaseBackButtonReceipt();
    // Stored ahead of the service check: a call that fails there still changes the response a
    // later Initialize registers, but its custom action is not kept.
    m_backButtonResponse = response;
    InputEventService* service = m_inputEventService.Get();
    if (service == nullptr)
    {
        Debugging::Assert::Fail("SetBackButtonResponse needs the input event service of Initialize");
        return;
    }
    std::function<void()> action;
    switch (response)
    {
    case BackButtonResponse::Close:
        // The service stores this action and can outlive the screen, so it holds a weak reference
        // instead of a bare this.
        action = [life = Ruvadi::Engine::MakeWeakRef(this)]
        {
            if (GuiController* screen = life.Get())
                screen->Close();
        };
        break;
    case BackButtonResponse::Action:
        action = std::move(customBackButtonAction);
        break;
    // The action stays empty, and ListenForBackButton turns that into a listener that takes the
    // key and does nothing.
    case BackButtonResponse::None:
        break;
    }
    m_backButtonListenerReceipt = service->ListenForBackButton(std::move(action));
}

void GuiController::ReleaseBackButtonReceipt()
{
    if (!m_backButtonListenerReceipt.has_value())
        return;
    // Moved out and the member emptied before Complete runs, so a nested call finds nothing left
    // to release.
    auto receipt = std::move(*m_backButtonListenerReceipt);
    m_backButtonListenerReceipt.reset();
    receipt.Complete();
}

void GuiController::Open()
{
    if (m_currentState != TransitionState::Opening)
        BeginPhase(TransitionState::Opening, GuiTransitionType::IN);
}

void GuiController::Close()
{
    // Refuses just a close in progress: a screen in state None or OpenComplete goes through the
    // whole closing phase.
    if (m_currentState != TransitionState::Closing)
        BeginPhase(TransitionState::Closing, GuiTransitionType::OUT);
}

void GuiController::BeginPhase(TransitionState entering, GuiTransitionType type)
{
    const bool opening = entering == TransitionState::Opening;
    // What is pending finishes first (a close with its clean-up, an open with OnOpenComplete), so the state reads
    // the phase that runs from here on and a second call of the same kind is refused by its guard.
    for (const auto& transition : Transitions())
        if (GuiTransition* live = transition.Get())
            live->Stop();
    // Taken after the stops above. If Close interrupts an open with number 1, that open still
    // matches m_phase and reaches OnOpenComplete before the close becomes number 2.
    const std::uint64_t phase = ++m_phase;
    // Set before the event, so a listener that reads CurrentState sees the new phase.
    m_currentState = entering;
    (opening ? m_onOpen : m_onClose).Invoke();
    PlayTransitions(type)
        .OnCompleted(
            [this, phase, opening, life = Ruvadi::Engine::MakeWeakRef(this)]
            {
                // The weak reference is tested first because m_phase is read through this, which
                // dangles once the screen is gone.
                if (life.Get() == nullptr || phase != m_phase)
                    return;
                const auto held = Hold(*this);
                m_currentState = opening ? TransitionState::OpenComplete : TransitionState::CloseComplete;
                (opening ? m_onOpenComplete : m_onCloseComplete).Invoke();
                if (!opening)
                {
                    // Has to follow OnCloseComplete, since it removes the listeners of that event
                    // too.
                    Cleanup();
                    if (phase == m_phase)
                        m_currentState = m_stateAfterClose;
                }
            })
        .Dispose();
}

// Runs after a completed close and again from OnDestroy; the second run finds no receipt and empty
// events. A screen that is to be opened again needs its listeners and its back-key response set
// anew.
void GuiController::Cleanup()
{
    m_currentState = TransitionState::None;
    ReleaseBackButtonReceipt();
    m_onOpen.RemoveAllListeners();
    m_onOpenComplete.RemoveAllListeners();
    m_onClose.RemoveAllListeners();
    m_onCloseComplete.RemoveAllListeners();
}

const std::vector<Ruvadi::Engine::WeakRef<GuiTransition>>& GuiController::Transitions()
{
    // The optional tells "not gathered yet" from "gathered, none found". A transition added after
    // the first call is not picked up, and a destroyed one reads as null, which the loops skip.
    if (!m_transitions.has_value())
    {
        m_transitions.emplace();
        for (GuiTransition* transition : Owner().GetComponents<GuiTransition>())
            m_transitions->push_back(Ruvadi::Engine::MakeWeakRef(transition));
    }
    return *m_transitions;
}

Promises::IFuture GuiController::PlayTransitions(GuiTransitionType type)
{
    // Stops both types before the first Play, because Play on a running transition returns an
    // already succeeded future and the phase would not wait for it. This also catches transitions
    // started by a listener of the start event.
    for (const auto& transition : Transitions())
        if (GuiTransition* live = transition.Get())
            live->Stop();
    std::vector<Promises::IFuture> plays;
    for (const auto& transition : Transitions())
    {
        GuiTransition* live = transition.Get();
        // Disabled transitions are left out and do not hold up the phase. With two enabled ones of
        // 0.25 s and 0.4 s and no delay, the phase ends after about 0.4 s.
        if (live != nullptr && live->Type() == type && live->Enabled())
            plays.push_back(live->Play());
    }
    if (plays.empty())
        return Promises::PromiseUtil::GetSucceededFuture();
    return Promises::PromiseUtil::WhenAllThenDisposeParams(std::span<Promises::IFuture>(plays));
}

// Without this the listener of a destroyed screen would stay on the service's stack and keep
// taking the key from the screens below it.
void GuiController::OnDestroy()
{
    Cleanup();
}

} // namespace Corvane::Platform::GuiFrameworkCommon
