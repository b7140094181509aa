#pragma once
// A kit event: handlers added with Add are called in the order added by Raise. Add returns a subscription that
// removes the handler when disposed or destroyed (also after the event itself is gone). A handler removed while the
// event is being raised is not called afterwards; one added then is called from the next Raise. A handler that
// throws is reported on the engine's console and the others still run. Main thread only.
//
//     ARSubscription ran = session.Ran().Add([this] { OnRan(); });

#include "engine/EngineLog.h"
#include "engine/LogType.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::Spatik
{

class [[nodiscard]] ARSubscription
{
public:
    ARSubscription() = default;
    explicit ARSubscription(std::function<void()> remove) : m_remove(std::move(remove)) {}
    ARSubscription(const ARSubscription&) = delete;
    ARSubscription& operator=(const ARSubscription&) = delete;
    ARSubscription(ARSubscription&& other) noexcept : m_remove(std::exchange(other.m_remove, nullptr)) {}
    ARSubscription& operator=(ARSubscription&& other) noexcept
    {
        if (this != &other)
        {
            Dispose();
            m_remove = std::exchange(other.m_remove, nullptr);
        }
        return *this;
    }
    ~ARSubscription() { Dispose(); }

    // Removes the handler; a second call does nothing.
    void Dispose()
    {
        if (auto remove = std::exchange(m_remove, nullptr))
            remove();
    }
    [[nodiscard]] bool IsActive() const { return m_remove != nullptr; }

private:
    std::function<void()> m_remove;
};

template <typename... Args> class ARKitEvent
{
public:
    using Handler = std::function<void(Args...)>;

    ARKitEvent() = default;
    ARKitEvent(const ARKitEvent&) = delete;
    ARKitEvent& operator=(const ARKitEvent&) = delete;

    ARSubscription Add(Handler handler)
    {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), false});
        m_state->Entries.push_back(entry);
        std::weak_ptr<State> state = m_state;
        std::weak_ptr<Entry> weakEntry = entry;
        return ARSubscription(
            [state, weakEntry]
            {
                auto held = weakEntry.lock();
                if (!held)
                    return;
                held->Removed = true;
                if (auto live = state.lock())
                    std::erase(live->Entries, held);
            });
    }

    void Raise(Args... args) const
    {
        const auto snapshot = m_state->Entries; // handlers may add or remove handlers while they run
        for (const auto& entry : snapshot)
        {
            if (entry->Removed)
                continue;
            try
            {
                entry->Call(args...);
            }
            catch (const std::exception& e)
            {
                Ruvadi::Engine::EngineLog::Write(Ruvadi::Engine::LogType::Exception,
                                                 std::string("Spatik: an event handler failed: ") + e.what());
            }
            catch (...)
            {
                Ruvadi::Engine::EngineLog::Write(Ruvadi::Engine::LogType::Exception,
                                                 "Spatik: an event handler failed: unknown exception");
            }
        }
    }

    [[nodiscard]] std::size_t HandlerCount() const { return m_state->Entries.size(); }

private:
    struct Entry
    {
        Handler Call;
        bool Removed = false;
    };
    struct State
    {
        std::vector<std::shared_ptr<Entry>> Entries;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Corvane::Platform::Spatik
