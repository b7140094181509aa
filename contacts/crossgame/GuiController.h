#pragma once
// The base of every cross-game screen, modal and toast. It is the platform screens' GuiController
// (login/gui/GuiController.h: the open and close state machine over the screen's own transitions, the four events,
// the back-key registration), with what the cross-game screens add to it:
// - a completed close leaves the state at CloseComplete (the platform screens' go back to None);
// - InitializeFrom takes the input-event service from the screen's registry;
// - BlockInput raises the registry's counted input blocker for one request, and the screen lowers every block it
//   still holds when it is destroyed, so no path leaves input blocked behind a screen that has gone;
// - WhileAlive wraps a continuation in the screen's liveness token (a weak reference): a reply that arrives after
//   the screen (or widget) was destroyed does nothing.
// Main thread only.
//
//     auto& screen = *MakeFrom<MyScreen>(runtime, screenTemplate.get(), &parent);
//     screen.InitializeFrom(registry);
//     auto block = screen.BlockInput();
//     service.GetProfile().OnCompleted(WhileAlive(screen, [block](MyScreen& live) { block->Lower(); live.Draw(); }))
//         .Dispose();

#include "contacts/common/ServiceLocator.h"
#include "engine/WeakRef.h"
#include "login/gui/BackButtonResponse.h"
#include "login/gui/GuiController.h"
#include "login/gui/GuiTransitionType.h"
#include "login/gui/InputBlock.h"
#include "login/gui/InputEventService.h"
#include "login/gui/TransitionState.h"

#include <memory>
#include <utility>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{

// The framework pieces that are the platform screens' own, under this library's names.
using GuiFrameworkCommon::BackButtonResponse;
using GuiFrameworkCommon::GuiTransitionType;
using GuiFrameworkCommon::InputBlock;
using GuiFrameworkCommon::InputEventService;
using GuiFrameworkCommon::TransitionState;

class GuiController : public GuiFrameworkCommon::GuiController
{
public:
    GuiController();

    using GuiFrameworkCommon::GuiController::Initialize;
    // Initialize with the registry's InputEventService (none registered: no back-key registration, as Initialize
    // with none).
    void InitializeFrom(const ServiceLocator& serviceLocator);

    // Raises the input blocker of this screen's input-event service once (no service: a block that blocks
    // nothing). Lower the block when the request ends; whatever is still raised when the screen is destroyed is
    // lowered then.
    [[nodiscard]] std::shared_ptr<InputBlock> BlockInput();
    // The blocks this screen raised that are not lowered yet.
    [[nodiscard]] int RaisedInputBlocks() const;
    // The count of the input blocker behind this screen's service (0 without a service or blocking manager).
    [[nodiscard]] int BlockerCount() const;

protected:
    void OnDestroy() override;

private:
    std::vector<std::weak_ptr<InputBlock>> m_inputBlocks;
};

// A continuation that runs f(component, arguments...) only while the component lives (its liveness token is a weak
// reference taken now); once the component has been destroyed the continuation does nothing.
template <typename T, typename F> [[nodiscard]] auto WhileAlive(T& component, F f)
{
    return [life = Ruvadi::Engine::MakeWeakRef(&component), f = std::move(f)](auto&&... args) mutable
    {
        if (T* live = life.Get())
            f(*live, std::forward<decltype(args)>(args)...);
    };
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
