#pragma once
// A frame-loop registration that is undone when the handle goes: adds the callback to the frame loop in the locator
// when constructed and removes it when destroyed. Keep it as a member of the object the callback is bound to.
// Main thread only.
//
//     ScopedUpdate m_pump{UpdateFunc::Of<&EventPump::Step>(*this)};

#include "core/IUpdateManager.h"
#include "core/Singleton.h"

#include <utility>

namespace Ruvadi::Core
{

class [[nodiscard]] ScopedUpdate
{
public:
    ScopedUpdate() = default;
    explicit ScopedUpdate(UpdateFunc f) : m_func(f)
    {
        // Without a frame loop (a test, a tool) nothing runs the callback; a registration made after the loop is
        // gone (shutdown) must not fail either.
        if (auto* updates = Singleton<IUpdateManager>::Get()) // Get: no loop (a test, a tool, shutdown)
            updates->Add(m_func);
    }
    ScopedUpdate(const ScopedUpdate&) = delete;
    ScopedUpdate& operator=(const ScopedUpdate&) = delete;
    ScopedUpdate(ScopedUpdate&& other) noexcept : m_func(std::exchange(other.m_func, UpdateFunc())) {}
    // Taking a registration of the same callback (`m_pump = ScopedUpdate(f)` again) keeps it: the loop holds one
    // entry per callback, which both handles name, so removing the old would remove the new.
    ScopedUpdate& operator=(ScopedUpdate&& other) noexcept
    {
        if (this != &other)
        {
            const UpdateFunc taken = std::exchange(other.m_func, UpdateFunc());
            if (!(taken == m_func))
                Reset();
            m_func = taken;
        }
        return *this;
    }
    ~ScopedUpdate() { Reset(); }

    // Removes the callback now (a callback that already answered Done is gone anyway).
    void Reset()
    {
        if (!m_func)
            return;
        if (auto* updates = Singleton<IUpdateManager>::Get()) // Get: gone at shutdown, nothing to remove
            updates->Remove(m_func);
        m_func = UpdateFunc();
    }

private:
    UpdateFunc m_func;
};

} // namespace Ruvadi::Core
