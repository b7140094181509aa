#pragma once
// One raise of the library's input blocker (InputEventService::EnableInputEvents(false)) that is lowered exactly
// once: by the reply it waited for, by the screen that raised it when that screen goes first, or when its last holder
// lets it go. Shared between the screen and its pending continuations, so a lost or late reply cannot leave the
// blocker up or lower it twice. Main thread only.
//
//     auto block = InputBlock::Raise(GetInputEventService());
//     Ask().OnCompleted([block] { block->Lower(); }).Dispose();

#include "engine/WeakRef.h"
#include "login/gui/InputEventService.h"

#include <memory>

namespace Corvane::Platform::GuiFrameworkCommon
{

class InputBlock
{
public:
    // Raises the blocker of the service (none: a block that blocks nothing).
    [[nodiscard]] static std::shared_ptr<InputBlock> Raise(InputEventService* service)
    {
        auto block = std::make_shared<InputBlock>(Token{}, service);
        if (auto* live = block->m_service.Get())
            live->EnableInputEvents(false);
        return block;
    }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    // A block that nobody holds any more (its request's continuations were dropped without running) can never be
    // lowered by its reply: it lowers itself, so the blocker cannot stay up for the rest of the run.
    ~InputBlock() { Lower(); }

    // Lowers the blocker the first time; later calls (and a service that went) do nothing.
    void Lower()
    {
        if (m_lowered)
            return;
        m_lowered = true;
        if (auto* live = m_service.Get())
            live->EnableInputEvents(true);
    }
    [[nodiscard]] bool IsLowered() const { return m_lowered; }

    // Made by Raise only (the token is private).
    struct Token
    {
    };
    InputBlock(Token, InputEventService* service) : m_service(Ruvadi::Engine::MakeWeakRef(service)) {}

private:
    Ruvadi::Engine::WeakRef<InputEventService> m_service;
    bool m_lowered = false;
};

} // namespace Corvane::Platform::GuiFrameworkCommon
