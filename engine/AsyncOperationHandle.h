#pragma once
// The handle of an asynchronous engine operation (asset loads, instantiation): completes once, on the main thread,
// with a result or an error text; a callback added after completion runs at once. Copies share one operation.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

template <typename T> class AsyncOperationHandle
{
public:
    AsyncOperationHandle() : m_state(std::make_shared<State>()) {}

    [[nodiscard]] bool IsDone() const { return m_state->Done; }
    [[nodiscard]] bool IsValid() const { return !m_state->Released; }
    // The result once done (null on failure or when the result is empty).
    [[nodiscard]] T* Result() const { return m_state->Value; }
    [[nodiscard]] const std::string& Error() const { return m_state->Error; }

    void OnCompleted(std::function<void(const AsyncOperationHandle&)> callback) const
    {
        if (m_state->Done)
            callback(*this);
        else
            m_state->Callbacks.push_back(std::move(callback));
    }

    // The producer's side: completes once; later calls do nothing.
    void Complete(T* value, std::string error = {}) const
    {
        if (m_state->Done)
            return;
        m_state->Done = true;
        m_state->Value = value;
        m_state->Error = std::move(error);
        auto callbacks = std::move(m_state->Callbacks);
        for (auto& callback : callbacks)
            callback(*this);
    }
    void Release() const
    {
        m_state->Released = true;
        m_state->Value = nullptr;
    }

private:
    struct State
    {
        bool Done = false;
        bool Released = false;
        T* Value = nullptr;
        std::string Error;
        std::vector<std::function<void(const AsyncOperationHandle&)>> Callbacks;
    };
    std::shared_ptr<State> m_state;
};

} // namespace Ruvadi::Engine
