#include "platform/mirrin/ActionManager.h"

#include "platform/mirrin/KestroNative.h"
#include "platform/mirrin/LogApi.h"

#include <cstring>

namespace Corvane::Platform::Mirrin::Rpc
{

bool ActionManager::Bind(std::int32_t method, std::type_index type, Factory factory, UntypedListener listener)
{
    std::lock_guard lock(m_lock);
    const auto bound = m_methodTypeMap.find(method);
    if (bound == m_methodTypeMap.end())
    {
        m_methodTypeMap.emplace(method, type);
        m_typedFactory.insert_or_assign(type, std::move(factory));
    }
    else if (bound->second != type)
    {
        LogApi::LogError("Differing types for method {0}", method);
        return false;
    }
    m_typedListeners[method].push_back(std::move(listener));
    return true;
}

void ActionManager::OnNativeDownstreamActionEvent(const std::uint8_t* buffer)
{
    if (buffer == nullptr)
        return;
    Native::MarshallableDownstreamActionEventParams batch{};
    std::memcpy(&batch, buffer, sizeof(batch));

    // Methods in the order of their first record.
    std::vector<std::pair<std::int32_t, std::vector<std::shared_ptr<const DownstreamAction>>>> byMethod;
    for (std::int32_t i = 0; i < batch.actionCount && batch.actions != nullptr; ++i)
    {
        Native::MarshallableDownstreamAction record{};
        std::memcpy(&record, batch.actions + i, sizeof(record));
        Factory factory;
        {
            std::lock_guard lock(m_lock);
            const auto bound = m_methodTypeMap.find(record.method);
            if (bound != m_methodTypeMap.end())
                factory = m_typedFactory.at(bound->second);
        }
        if (!factory)
        {
            LogApi::LogWarning("No listeners for method {0}", record.method);
            continue;
        }
        const auto size = record.payload != nullptr ? std::max(record.payloadSize, 0) : 0;
        auto action = factory(std::span(record.payload, static_cast<std::size_t>(size)), record.id);
        if (!action)
        {
            LogApi::LogWarning("Unable to parse action for method {0}", record.method);
            continue;
        }
        auto slot = std::find_if(byMethod.begin(), byMethod.end(),
                                 [&](const auto& entry) { return entry.first == record.method; });
        if (slot == byMethod.end())
            slot = byMethod.insert(byMethod.end(), {record.method, {}});
        slot->second.push_back(std::move(action));
    }

    for (auto& [method, actions] : byMethod)
    {
        std::vector<UntypedListener> listeners;
        {
            std::lock_guard lock(m_lock);
            if (const auto found = m_typedListeners.find(method); found != m_typedListeners.end())
                listeners = found->second;
        }
        const auto shared =
            std::make_shared<const std::vector<std::shared_ptr<const DownstreamAction>>>(std::move(actions));
        for (auto& listener : listeners)
        {
            m_taskQueue.DispatchOnMain(
                [listener = std::move(listener), shared]
                {
                    try
                    {
                        listener(*shared);
                    }
                    catch (...)
                    {
                        LogApi::LogError(std::current_exception());
                    }
                },
                {});
        }
    }
}

} // namespace Corvane::Platform::Mirrin::Rpc
