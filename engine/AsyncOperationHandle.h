#pragma once
// The handle of an asynchronous engine operation (content loads, scene loads, instantiation, downloads): completes
// once, on the main thread, with a result or an error text; a callback added after completion runs at once. Copies
// share one operation, and a typed handle and its untyped form (AsyncOperationHandle<void>) are the same operation.
// Releasing it runs the producer's release (the content system gives up what the load held) once.
// Main thread only.
//
//     auto handle = content.LoadAssetAsync<Sprite>("ui_missing_sprite_indicator");
//     handle.OnCompleted([](const auto& done) { if (done.Status() == AsyncOperationStatus::Succeeded) ...; });
//     handle.Release();

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

enum class AsyncOperationStatus
{
    None,      // still running
    Succeeded, // done without an error
    Failed,    // done with an error text
};

namespace Detail
{
// The state that every handle of one operation shares, whatever its result type.
struct OperationState
{
    bool Done = false;
    bool Released = false;
    void* Value = nullptr;
    std::string Error;
    float Percent = 0.0f;
    std::vector<std::function<void(const std::shared_ptr<OperationState>&)>> Callbacks;
    std::function<void()> ReleaseAction;
    std::shared_ptr<void> Keep; // what the result points into, when the operation owns it
};
} // namespace Detail

template <typename T> class AsyncOperationHandle
{
public:
    AsyncOperationHandle() : m_state(std::make_shared<Detail::OperationState>()) {}
    // The untyped view of a typed operation: the same operation.
    template <typename U>
    requires(std::is_void_v<T> && !std::is_void_v<U>) AsyncOperationHandle(const AsyncOperationHandle<U>& typed)
        : m_state(typed.SharedState())
    {
    }

    [[nodiscard]] bool IsDone() const { return m_state->Done; }
    [[nodiscard]] bool IsValid() const { return !m_state->Released; }
    [[nodiscard]] AsyncOperationStatus Status() const
    {
        if (!m_state->Done)
            return AsyncOperationStatus::None;
        return m_state->Error.empty() ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
    }
    // The result once done (null on failure, after release or when the result is empty).
    [[nodiscard]] T* Result() const { return static_cast<T*>(m_state->Value); }
    // The failure's text (the operation's exception); empty on success.
    [[nodiscard]] const std::string& Error() const { return m_state->Error; }
    // Fraction 0 to 1 of the work done; 1 once done.
    [[nodiscard]] float PercentComplete() const { return m_state->Done ? 1.0f : m_state->Percent; }

    void OnCompleted(std::function<void(const AsyncOperationHandle&)> callback) const
    {
        if (m_state->Done)
        {
            callback(*this);
            return;
        }
        m_state->Callbacks.push_back(
            [callback = std::move(callback)](const std::shared_ptr<Detail::OperationState>& state)
            { callback(AsyncOperationHandle(state)); });
    }

    // The producer's side: completes once; later calls do nothing.
    void Complete(T* value, std::string error = {}, std::shared_ptr<void> keep = {}) const
    {
        if (m_state->Done)
            return;
        m_state->Done = true;
        m_state->Value = m_state->Released ? nullptr : const_cast<void*>(static_cast<const void*>(value));
        m_state->Error = std::move(error);
        m_state->Keep = std::move(keep);
        auto callbacks = std::move(m_state->Callbacks);
        m_state->Callbacks.clear();
        for (auto& callback : callbacks)
            callback(m_state);
    }
    void SetPercentComplete(float percent) const { m_state->Percent = percent; }
    // What releasing gives up; runs once, at the first Release.
    void OnRelease(std::function<void()> action) const { m_state->ReleaseAction = std::move(action); }

    void Release() const
    {
        if (m_state->Released)
            return;
        m_state->Released = true;
        m_state->Value = nullptr;
        m_state->Keep.reset();
        if (auto action = std::move(m_state->ReleaseAction))
            action();
    }

    [[nodiscard]] bool operator==(const AsyncOperationHandle& other) const { return m_state == other.m_state; }
    [[nodiscard]] const std::shared_ptr<Detail::OperationState>& SharedState() const { return m_state; }
    // A hold that does not keep the operation alive, for a producer whose consumer may drop it.
    [[nodiscard]] std::weak_ptr<Detail::OperationState> Weak() const { return m_state; }
    [[nodiscard]] static AsyncOperationHandle Lock(const std::weak_ptr<Detail::OperationState>& weak, bool& alive)
    {
        auto state = weak.lock();
        alive = state != nullptr;
        return alive ? AsyncOperationHandle(std::move(state)) : AsyncOperationHandle();
    }

private:
    template <typename U> friend class AsyncOperationHandle;
    explicit AsyncOperationHandle(std::shared_ptr<Detail::OperationState> state) : m_state(std::move(state)) {}

    std::shared_ptr<Detail::OperationState> m_state;
};

// An operation seen only for its completion and outcome (a task in a batch).
using AsyncOperation = AsyncOperationHandle<void>;

} // namespace Ruvadi::Engine
