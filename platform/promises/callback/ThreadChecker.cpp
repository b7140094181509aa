/*
 * Gives each thread an id on first request and reports calls from the wrong thread to subscribed
 * handlers. The handlers sit in an unchanging list behind an atomic shared pointer. Subscribing
 * and unsubscribing swap in an edited copy, so a check walks its own snapshot undisturbed.
 */
#include "platform/promises/callback/ThreadChecker.h"

namespace Corvane::Platform::Promises::Callback
{

ThreadCheckerToken ThreadChecker::CurrentThreadToken()
{
    // Zero marks a thread without an id; the counter starts at 1.
    if (s_currentThreadId == 0)
        s_currentThreadId = s_nextThreadId.fetch_add(1);
    return ThreadCheckerToken(s_currentThreadId);
}

void ThreadChecker::CheckThread(ThreadCheckerToken expectedThreadToken)
{
    if (CurrentThreadToken() == expectedThreadToken)
        return;
    // A handler unsubscribed during the walk can still be called from this snapshot.
    const auto handlers = s_invokedFromWrongThread.load();
    if (!handlers)
        return;
    for (const auto& entry : *handlers)
        entry.Call();
}

std::int64_t ThreadChecker::SubscribeInvokedFromWrongThread(Handler handler)
{
    const auto id = s_nextSubscription.fetch_add(1);
    auto current = s_invokedFromWrongThread.load();
    for (;;)
    {
        auto next = std::make_shared<List>(current ? *current : List());
        next->push_back({id, handler});
        // On failure current is reloaded and the copy rebuilt, which is why handler is copied, not
        // moved.
        if (s_invokedFromWrongThread.compare_exchange_weak(current, std::move(next)))
            return id;
    }
}

void ThreadChecker::UnsubscribeInvokedFromWrongThread(std::int64_t id)
{
    auto current = s_invokedFromWrongThread.load();
    for (;;)
    {
        if (!current)
            return;
        auto next = std::make_shared<List>();
        for (const auto& entry : *current)
            if (entry.Id != id)
                next->push_back(entry);
        // An emptied list becomes null, which CheckThread skips.
        std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::shared_ptr<const List>(next);
        if (s_invokedFromWrongThread.compare_exchange_weak(current, replacement))
            return;
    }
}

} // namespace Corvane::Platform::Promises::Callback
