#include "contacts/crossgame/GuiController.h"

#include "login/gui/InputBlockingManager.h"

#include <algorithm>

namespace Corvane::Platform::CrossGameSocial::Internal
{

GuiController::GuiController()
{
    // The cross-game owners read CloseComplete after a close (the platform screens go back to None).
    SetStateAfterClose(TransitionState::CloseComplete);
}

void GuiController::InitializeFrom(const ServiceLocator& serviceLocator)
{
    Initialize(serviceLocator.TryGet<InputEventService>());
}

std::shared_ptr<InputBlock> GuiController::BlockInput()
{
    std::erase_if(m_inputBlocks, [](const std::weak_ptr<InputBlock>& block) { return block.expired(); });
    auto block = InputBlock::Raise(GetInputEventService());
    m_inputBlocks.push_back(block);
    return block;
}

int GuiController::RaisedInputBlocks() const
{
    return static_cast<int>(std::count_if(m_inputBlocks.begin(), m_inputBlocks.end(),
                                          [](const std::weak_ptr<InputBlock>& block)
                                          {
                                              const auto live = block.lock();
                                              return live != nullptr && !live->IsLowered();
                                          }));
}

int GuiController::BlockerCount() const
{
    const InputEventService* service = GetInputEventService();
    const auto* manager = service != nullptr ? service->GetInputBlockingManager() : nullptr;
    return manager != nullptr ? manager->BlockingCount() : 0;
}

void GuiController::OnDestroy()
{
    // A request still pending when the screen goes would otherwise leave the blocker up for good: its reply finds
    // the screen gone and must not touch it.
    for (const auto& held : m_inputBlocks)
        if (const auto block = held.lock())
            block->Lower();
    m_inputBlocks.clear();
    GuiFrameworkCommon::GuiController::OnDestroy();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
