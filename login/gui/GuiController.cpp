#include "login/gui/GuiController.h"

#include "engine/GameObject.h"
#include "login/gui/GuiFrameworkLog.h"
#include "login/gui/GuiTransition.h"
#include "login/gui/InputEventService.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"

#include <utility>

namespace Corvane::Platform::GuiFrameworkCommon
{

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
    ReleaseBackButtonReceipt();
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
        action = [life = Ruvadi::Engine::MakeWeakRef(this)]
        {
            if (GuiController* screen = life.Get())
                screen->Close();
        };
        break;
    case BackButtonResponse::Action:
        action = std::move(customBackButtonAction);
        break;
    case BackButtonResponse::None:
        break;
    }
    m_backButtonListenerReceipt = service->ListenForBackButton(std::move(action));
}

void GuiController::ReleaseBackButtonReceipt()
{
    if (!m_backButtonListenerReceipt.has_value())
        return;
    auto receipt = std::move(*m_backButtonListenerReceipt);
    m_backButtonListenerReceipt.reset();
    receipt.Complete();
}

void GuiController::Open()
{
    if (m_currentState == TransitionState::Opening)
        return;
    // A pending close finishes first (its completion and clean-up), so the state reads Opening for the whole
    // opening and a later Open is refused by the guard above.
    for (const auto& transition : Transitions())
        if (GuiTransition* live = transition.Get())
            live->Stop();
    const std::uint64_t phase = ++m_phase;
    m_currentState = TransitionState::Opening;
    m_onOpen.Invoke();
    auto future = PlayTransitions(GuiTransitionType::IN);
    future
        .OnCompleted(
            [this, phase, life = Ruvadi::Engine::MakeWeakRef(this)]
            {
                if (life.Get() == nullptr || phase != m_phase)
                    return;
                m_currentState = TransitionState::OpenComplete;
                m_onOpenComplete.Invoke();
            })
        .Dispose();
}

void GuiController::Close()
{
    if (m_currentState == TransitionState::Closing)
        return;
    // A pending open finishes first (OpenComplete, OnOpenComplete), so the state reads Closing for the whole
    // closing and a second Close is refused by the guard above.
    for (const auto& transition : Transitions())
        if (GuiTransition* live = transition.Get())
            live->Stop();
    const std::uint64_t phase = ++m_phase;
    m_currentState = TransitionState::Closing;
    m_onClose.Invoke();
    auto future = PlayTransitions(GuiTransitionType::OUT);
    future
        .OnCompleted(
            [this, phase, life = Ruvadi::Engine::MakeWeakRef(this)]
            {
                if (life.Get() == nullptr || phase != m_phase)
                    return;
                m_currentState = TransitionState::CloseComplete;
                m_onCloseComplete.Invoke();
                Cleanup();
            })
        .Dispose();
}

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
    for (const auto& transition : Transitions())
        if (GuiTransition* live = transition.Get())
            live->Stop();
    std::vector<Promises::IFuture> plays;
    for (const auto& transition : Transitions())
    {
        GuiTransition* live = transition.Get();
        if (live != nullptr && live->Type() == type && live->Enabled())
            plays.push_back(live->Play());
    }
    if (plays.empty())
        return Promises::PromiseUtil::GetSucceededFuture();
    return Promises::PromiseUtil::WhenAllThenDisposeParams(std::span<Promises::IFuture>(plays));
}

void GuiController::OnDestroy()
{
    Cleanup();
}

} // namespace Corvane::Platform::GuiFrameworkCommon
