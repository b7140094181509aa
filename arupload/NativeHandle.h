#pragma once
// One handle to an object of the native upload library: its address (null once released) and whether this side
// owns a reference to it. An owned handle drops its reference once, under the handle's own lock, on Dispose or
// destruction; a borrowed handle (an object the library lends for a callback) only forgets the address. A second
// release does nothing. Any thread; the lock is held only while releasing.

#include "arupload/PendingFailure.h"

#include <mutex>

namespace Chaffwind
{

template <typename Native> class NativeHandle
{
public:
    using ReleaseFn = void (*)(Native*);

    NativeHandle() = default;
    // `operation` names the release in the log when the library reports a failure while releasing.
    NativeHandle(Native* address, bool owns, ReleaseFn release, const char* operation)
        : m_address(address), m_owns(owns && address != nullptr), m_release(release), m_operation(operation)
    {
    }
    ~NativeHandle() { Dispose(); }

    NativeHandle(const NativeHandle&) = delete;
    NativeHandle& operator=(const NativeHandle&) = delete;

    // Takes an address into a handle that holds none yet (a constructor that must check the library's report
    // before it keeps what the library returned).
    void Adopt(Native* address, bool owns, ReleaseFn release, const char* operation)
    {
        std::lock_guard lock(m_lock);
        m_address = address;
        m_owns = owns && address != nullptr;
        m_release = release;
        m_operation = operation;
    }

    void Dispose()
    {
        std::lock_guard lock(m_lock);
        if (m_address == nullptr)
            return;
        if (m_owns)
        {
            m_owns = false;
            if (m_release != nullptr)
            {
                m_release(m_address);
                // A release raises nothing; whatever the library reported is logged here, not left for the next call.
                PendingFailure::LogIfPending(m_operation);
            }
        }
        m_address = nullptr;
    }

    [[nodiscard]] Native* Get() const
    {
        std::lock_guard lock(m_lock);
        return m_address;
    }
    [[nodiscard]] bool Owns() const
    {
        std::lock_guard lock(m_lock);
        return m_owns;
    }

private:
    mutable std::mutex m_lock;
    Native* m_address = nullptr;
    bool m_owns = false;
    ReleaseFn m_release = nullptr;
    const char* m_operation = "";
};

} // namespace Chaffwind
