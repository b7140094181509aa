#pragma once
// The content system's queue of bundle web requests: at most a set number run at the same time (the content
// start-up sets 3); the others wait in order and start as running ones end. The queue sends a request when it
// starts it and never owns it: whoever owns a request cancels its entry before the request goes. Main thread only.
//
//     auto entry = content.WebRequests().QueueRequest(*request);
//     if (entry->IsDone()) Begin(); else entry->OnStarted = [this] { Begin(); };

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{

class AssetBundleWebRequest;
class Runtime;
class WebRequestQueue;

class WebRequestQueueOperation
{
public:
    explicit WebRequestQueueOperation(AssetBundleWebRequest& request) : m_request(&request) {}
    // Whether the queue has started (sent) the request.
    [[nodiscard]] bool IsDone() const { return m_started; }
    [[nodiscard]] AssetBundleWebRequest* Request() const { return m_request; }
    // Runs when a waiting request starts (not for one started at once by QueueRequest).
    std::function<void()> OnStarted;

private:
    friend class WebRequestQueue;
    AssetBundleWebRequest* m_request;
    bool m_started = false;
    bool m_ended = false;
};

class WebRequestQueue
{
public:
    explicit WebRequestQueue(Runtime& runtime) : m_runtime(runtime) {}
    WebRequestQueue(const WebRequestQueue&) = delete;
    WebRequestQueue& operator=(const WebRequestQueue&) = delete;
    ~WebRequestQueue();

    void SetMaxConcurrentRequests(int limit);
    [[nodiscard]] int MaxConcurrentRequests() const { return m_limit; }
    // Starts the request when a place is free, else queues it.
    [[nodiscard]] std::shared_ptr<WebRequestQueueOperation> QueueRequest(AssetBundleWebRequest& request);
    // The entry's request is going away: a waiting one leaves the queue, a running one frees its place.
    void Cancel(const std::shared_ptr<WebRequestQueueOperation>& entry);
    [[nodiscard]] std::size_t Running() const { return m_running.size(); }
    [[nodiscard]] std::size_t Waiting() const { return m_waiting.size(); }

private:
    void Start(const std::shared_ptr<WebRequestQueueOperation>& entry);
    void End(const std::shared_ptr<WebRequestQueueOperation>& entry);
    void Pump();

    Runtime& m_runtime;
    int m_limit = 500;
    std::deque<std::shared_ptr<WebRequestQueueOperation>> m_waiting;
    std::vector<std::shared_ptr<WebRequestQueueOperation>> m_running;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::Engine
