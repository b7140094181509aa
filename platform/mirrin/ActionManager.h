#pragma once
// The one receiver of the plug-in's pushed batches. The receiver parses on the plug-in's thread and queues one
// main-thread task per listener and method; the binding maps are locked because ListenTo may run while pushes
// arrive.

#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/IActionManager.h"

#include <map>
#include <mutex>

namespace Corvane::Platform::Mirrin::Rpc
{

class ActionManager final : public IActionManager
{
public:
    explicit ActionManager(Tasks::IAsyncTaskQueue& queue) : m_taskQueue(queue) {}
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // The downstream-action receiver (plug-in thread).
    void OnNativeDownstreamActionEvent(const std::uint8_t* buffer);

protected:
    bool Bind(std::int32_t method, std::type_index type, Factory factory, UntypedListener listener) override;

private:
    Tasks::IAsyncTaskQueue& m_taskQueue;
    std::mutex m_lock; // the three maps; never held while parsing or calling a listener
    std::map<std::int32_t, std::type_index> m_methodTypeMap;
    std::map<std::int32_t, std::vector<UntypedListener>> m_typedListeners;
    std::map<std::type_index, Factory> m_typedFactory;
};

} // namespace Corvane::Platform::Mirrin::Rpc
