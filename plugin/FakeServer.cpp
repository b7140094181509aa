#include "plugin/FakeServer.h"

#include "plugin/FakeServerDetail.h"

// The fake's spine: the delivery thread and manual delivery, the forced errors of the slots, the callbacks the
// client registers, the plug-in state and the call log.

namespace Corvane::Platform::Mirrin::Fake
{
namespace
{
using namespace Native;
using namespace Detail;
} // namespace

FakeServer& Server()
{
    // The library's own process-wide state: the real plug-in keeps one session per process as well.
    static FakeServer server;
    return server;
}

FakeServer::FakeServer()
{
    m_thread = std::thread([this] { RunThread(); });
}

FakeServer::~FakeServer()
{
    StopThread();
}

void FakeServer::StopThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void FakeServer::RunThread()
{
    std::unique_lock lock(m_mutex);
    while (true)
    {
        m_wake.wait(lock, [this] { return m_stop || (m_mode == kFakeDeliveryThread && !m_deliveries.empty()); });
        if (m_stop)
            return;
        auto delivery = std::move(m_deliveries.front());
        m_deliveries.pop_front();
        lock.unlock();
        {
            std::lock_guard order(m_deliverMutex);
            delivery.Run();
        }
        lock.lock();
    }
}

void FakeServer::Deliver(std::function<void()> run, std::function<void()> drop)
{
    {
        std::lock_guard lock(m_mutex);
        m_deliveries.push_back(Delivery{std::move(run), std::move(drop)});
    }
    m_wake.notify_all();
}

std::int32_t FakeServer::DeliverPending()
{
    std::int32_t ran = 0;
    while (true)
    {
        Delivery delivery;
        {
            std::lock_guard lock(m_mutex);
            if (m_deliveries.empty())
                return ran;
            delivery = std::move(m_deliveries.front());
            m_deliveries.pop_front();
        }
        std::lock_guard order(m_deliverMutex);
        delivery.Run();
        ++ran;
    }
}

std::int32_t FakeServer::PendingCount()
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::int32_t>(m_deliveries.size());
}

void FakeServer::DeliverEvent(Receiver receiver, std::function<void(Native::CallCallbackDelegate, std::uintptr_t)> call)
{
    CallCallbackDelegate callback = nullptr;
    std::uintptr_t handle = 0;
    {
        std::lock_guard lock(m_mutex);
        callback = m_call;
        handle = m_handles[static_cast<int>(receiver)];
    }
    if (callback == nullptr)
        return; // no receivers registered yet: the event has nowhere to go
    Deliver([callback, handle, call = std::move(call)] { call(callback, handle); });
}

void FakeServer::Log(const std::string& line)
{
    // A capture for tests and short runs: bounded, so a long run cannot grow it without end.
    constexpr std::size_t kMaxCallLog = 4 * 1024 * 1024;
    if (m_callLog.size() + line.size() + 1 > kMaxCallLog)
        return;
    m_callLog += line;
    m_callLog += '\n';
}

std::int32_t FakeServer::Enter(int slot, const std::string& logLine)
{
    std::lock_guard lock(m_mutex);
    Log(logLine);
    return (slot >= 1 && slot <= kSlotCount) ? m_forced[slot] : kApiInvalidParameters;
}

std::int32_t FakeServer::Forced(int slot)
{
    std::lock_guard lock(m_mutex);
    return (slot >= 1 && slot <= kSlotCount) ? m_forced[slot] : kApiInvalidParameters;
}

void FakeServer::Reset(std::int32_t mode)
{
    std::lock_guard order(m_deliverMutex); // no delivery runs while the fake is emptied
    std::deque<Delivery> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_deliveries);
    }
    for (auto& delivery : dropped)
        if (delivery.Drop)
            delivery.Drop();
    std::lock_guard lock(m_mutex);
    m_mode = mode == kFakeDeliveryManual ? kFakeDeliveryManual : kFakeDeliveryThread;
    std::fill(std::begin(m_forced), std::end(m_forced), 0);
    m_idsExhausted = false;
    m_handlers.clear();
    m_faults.clear();
    m_sent.clear();
    m_server.clear();
    m_loginScript.clear();
    m_credentialDigest = 0;
    m_loginHandler = nullptr;
    m_loginUser = nullptr;
    m_events.clear();
    m_inView.clear();
    m_views.clear();
    m_nextViewId = 1;
    m_location = {};
    m_heading = {};
    for (int i = 0; i < 3; ++i)
    {
        m_texts[i].clear();
        m_textSet[i] = false;
    }
    m_state = 6;
    m_callLog.clear();
    m_wake.notify_all();
}

void FakeServer::ForceError(std::int32_t slot, std::int32_t error)
{
    std::lock_guard lock(m_mutex);
    if (slot >= 1 && slot <= kSlotCount)
        m_forced[slot] = error;
}

std::int32_t FakeServer::SetCallbacks(CallCallbackDelegate call, FreeHandleDelegate release,
                                      const std::uintptr_t (&handles)[5])
{
    std::lock_guard lock(m_mutex);
    m_call = call;
    m_release = release;
    std::copy(std::begin(handles), std::end(handles), std::begin(m_handles));
    return kApiSuccess;
}

std::int32_t FakeServer::GetState(std::int32_t* state)
{
    std::lock_guard lock(m_mutex);
    Log("KestroPluginGetState");
    if (m_forced[9] != 0)
        return m_forced[9];
    *state = m_state;
    return kApiSuccess;
}

std::int32_t FakeServer::ClearCache()
{
    std::lock_guard lock(m_mutex);
    Log("KestroMapClearCache");
    if (m_forced[23] != 0)
        return m_forced[23];
    m_events.clear();
    return kApiSuccess;
}

void FakeServer::SetPluginState(std::int32_t state)
{
    std::lock_guard lock(m_mutex);
    m_state = state;
}

std::int32_t FakeServer::GetCallLog(char* out, std::int32_t capacity)
{
    std::lock_guard lock(m_mutex);
    return CopyOut(m_callLog, out, capacity);
}

} // namespace Corvane::Platform::Mirrin::Fake
