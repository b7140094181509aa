/*
 * Holds a display callback together with the values by which the queue orders, filters and logs
 * it; there are no setters, so an entry shared by several holders reads the same throughout its
 * life.
 */
#pragma once
// The plain entry of the toast and modal queue: the five values of IToastModalQueueable, set once.
//
//     queue.EnqueueMessage(std::make_shared<ToastModalQueueItem>([this] { return Show(); },
//                                                                ToastModalQueuePriority::Default, "", false, text));

#include "economy/storescreens/helpers/IToastModalQueueable.h"

#include <string>
#include <utility>

namespace Corvane::Tessaly
{

class ToastModalQueueItem final : public IToastModalQueueable
{
public:
    // An empty callback is accepted here, but the queue then has nothing to show and drops the
    // entry with an error line.
    ToastModalQueueItem(DisplayCallback displayMessageCallback,
                        Helper::ToastModalQueue::ToastModalQueuePriority priority, std::string noDupesId, bool isArOnly,
                        std::string description)
        : m_displayMessageCallback(std::move(displayMessageCallback)), m_priority(priority),
          m_noDupesId(std::move(noDupesId)), m_isArOnly(isArOnly), m_description(std::move(description))
    {
    }

    // Returns a reference into the item, so the caller must hold the entry while it uses the
    // callback.
    [[nodiscard]] const DisplayCallback& DisplayMessageCallback() const override { return m_displayMessageCallback; }
    [[nodiscard]] Helper::ToastModalQueue::ToastModalQueuePriority Priority() const override { return m_priority; }
    // Empty means that the entry takes no part in the duplicate check.
    [[nodiscard]] const std::string& NoDupesId() const override { return m_noDupesId; }
    [[nodiscard]] bool IsArOnly() const override { return m_isArOnly; }
    [[nodiscard]] const std::string& Description() const override { return m_description; }

private:
    DisplayCallback m_displayMessageCallback;
    Helper::ToastModalQueue::ToastModalQueuePriority m_priority;
    std::string m_noDupesId;
    bool m_isArOnly;
    std::string m_description;
};

} // namespace Corvane::Tessaly
