#pragma once
// The base of every platform screen: the component on a screen's root object that opens and closes it by playing
// the GuiTransition components on that same object, raises OnOpen, OnOpenComplete, OnClose and OnCloseComplete,
// and registers the screen's answer to the back key with the owner's InputEventService. Screens derive from it
// and add their fields and button handlers; their owner creates them from a screen template under a parent,
// initialises and opens them, and destroys them when their close completes. Main thread only.
//
//     auto& screen = screenTemplate->Instantiate(runtime, &modalParent).GetComponent<MyScreen>();
//     screen->Initialize(&inputEventService);
//     screen->OnCloseComplete().AddListener([&] { runtime.Destroy(screen->Owner()); });
//     screen->Open();

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/UiEvent.h"
#include "login/gui/BackButtonResponse.h"
#include "login/gui/GuiTransitionType.h"
#include "login/gui/TransitionState.h"
#include "platform/promises/IFuture.h"
#include "platform/promises/Receipt.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{

class GuiTransition;
class InputEventService;

class GuiController : public Ruvadi::Engine::Component
{
public:
    using Event = Ruvadi::Engine::UiEvent<>;

    // The response set on the template (None unless set), applied by Initialize.
    [[nodiscard]] BackButtonResponse GetBackButtonResponse() const { return m_backButtonResponse; }
    void SetTemplateBackButtonResponse(BackButtonResponse response) { m_backButtonResponse = response; }

    // With no service nothing happens at all; otherwise the service is kept and the template's back-key response
    // is registered (Action with no action: the do-nothing listener).
    void Initialize(InputEventService* inputEventService);
    // Replaces the screen's back-key registration: Close closes this screen, Action runs the action (none: does
    // nothing), None swallows the key. Needs the service of Initialize; without one it is a caller error, logged.
    void SetBackButtonResponse(BackButtonResponse response, std::function<void()> customBackButtonAction = {});
    [[nodiscard]] bool HasBackButtonRegistration() const { return m_backButtonListenerReceipt.has_value(); }
    [[nodiscard]] InputEventService* GetInputEventService() const;

    // Plays the IN transitions; does nothing while opening. Whatever is pending (a closing) is finished first.
    void Open();
    // Plays the OUT transitions; does nothing while closing. Whatever is pending (an opening) is finished first.
    // When they complete: CloseComplete, OnCloseComplete, then Cleanup.
    void Close();
    [[nodiscard]] TransitionState CurrentState() const { return m_currentState; }

    [[nodiscard]] Event& OnOpen() { return m_onOpen; }
    [[nodiscard]] Event& OnOpenComplete() { return m_onOpenComplete; }
    [[nodiscard]] Event& OnClose() { return m_onClose; }
    [[nodiscard]] Event& OnCloseComplete() { return m_onCloseComplete; }

    // State None, the back-key registration released, the four events emptied.
    void Cleanup();

    // The transitions of the screen's own object, gathered once at the first need (after the template has built
    // the object whole, so the order of its components does not matter).
    [[nodiscard]] const std::vector<Ruvadi::Engine::WeakRef<GuiTransition>>& Transitions();

protected:
    void OnDestroy() override;
    // The state a completed close leaves once Cleanup has run: None here; a framework whose owners read the
    // screen's state after its close (the cross-game screens) keeps CloseComplete.
    void SetStateAfterClose(TransitionState state) { m_stateAfterClose = state; }

private:
    // Opening with the IN transitions or closing with the OUT ones.
    void BeginPhase(TransitionState entering, GuiTransitionType type);
    // Stops every transition (which finishes a pending open or close at once), then plays the enabled ones of the
    // type; the future succeeds when all of them have completed (at once when there are none).
    [[nodiscard]] Promises::IFuture PlayTransitions(GuiTransitionType type);
    void ReleaseBackButtonReceipt();

    BackButtonResponse m_backButtonResponse = BackButtonResponse::None;
    std::optional<std::vector<Ruvadi::Engine::WeakRef<GuiTransition>>> m_transitions;
    Event m_onOpen;
    Event m_onOpenComplete;
    Event m_onClose;
    Event m_onCloseComplete;
    TransitionState m_currentState = TransitionState::None;
    TransitionState m_stateAfterClose = TransitionState::None;
    std::optional<Promises::Receipt> m_backButtonListenerReceipt;
    Ruvadi::Engine::WeakRef<InputEventService> m_inputEventService;
    // Counts the opens and closes begun, so a completion that arrives after a later one began changes nothing.
    std::uint64_t m_phase = 0;
};

} // namespace Corvane::Platform::GuiFrameworkCommon
