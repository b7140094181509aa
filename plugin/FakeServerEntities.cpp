#include "plugin/FakeServer.h"
#include "plugin/FakeServerDetail.h"

// The entity world and the map views: queued game events drained per frame and the entities placed in views.

namespace Corvane::Platform::Mirrin::Fake
{
namespace
{
using namespace Native;
using namespace Detail;
} // namespace

void FakeServer::QueueGameEvent(std::int32_t event, const char* guid, std::uint64_t timestamp,
                                const std::uint8_t* payload, std::int32_t size)
{
    std::lock_guard lock(m_mutex);
    QueuedEvent queued;
    queued.Event = event;
    queued.HasGuid = guid != nullptr;
    queued.Guid = guid != nullptr ? guid : "";
    queued.Timestamp = timestamp;
    if (payload != nullptr && size > 0)
        queued.Payload.assign(reinterpret_cast<const char*>(payload), static_cast<std::size_t>(size));
    m_events.push_back(std::move(queued));
}

void FakeServer::PlaceEntityInView(std::int32_t viewId, const char* guid)
{
    std::lock_guard lock(m_mutex);
    m_inView.emplace(viewId, guid != nullptr ? guid : "");
}

std::int32_t FakeServer::FindEntitiesInView(std::int32_t viewId)
{
    std::lock_guard lock(m_mutex);
    Log("KestroGameFindEntitiesInView " + std::to_string(viewId));
    if (m_forced[38] != 0)
        return m_forced[38];
    const auto [first, last] = m_inView.equal_range(viewId);
    for (auto it = first; it != last; ++it)
    {
        QueuedEvent queued;
        queued.Event = static_cast<std::int32_t>(GameEvent::GAME_ENTITY_IN_VIEW);
        queued.Guid = it->second;
        queued.HasGuid = true;
        m_events.push_back(std::move(queued));
    }
    return kApiSuccess;
}

std::int32_t FakeServer::ProcessEvents(GameEventDelegateType onEvent, ByteAllocatorDelegateType allocate,
                                       DeallocatorDelegateType deallocate, std::int32_t* updatesLeft)
{
    std::deque<QueuedEvent> events;
    {
        std::lock_guard lock(m_mutex);
        if (m_forced[31] != 0)
            return m_forced[31];
        events.swap(m_events);
    }
    if (onEvent == nullptr)
        return kApiInvalidParameters;
    for (const auto& event : events)
    {
        if (event.Event == static_cast<std::int32_t>(GameEvent::GAME_ENTITY_TRANSLATE))
        {
            GameEntityTranslateParams params{event.HasGuid ? event.Guid.c_str() : nullptr, event.Timestamp, 0};
            std::uint8_t* raw = nullptr;
            std::uintptr_t handle = 0;
            if (!event.Payload.empty() && allocate != nullptr)
            {
                allocate(static_cast<std::int32_t>(event.Payload.size()), &raw, &handle);
                if (raw != nullptr)
                    std::memcpy(raw, event.Payload.data(), event.Payload.size());
            }
            if (!event.HasGuid)
            {
                // An entity without an id cannot be reported: the array goes back unused.
                if (handle != 0 && deallocate != nullptr)
                    deallocate(handle);
                continue;
            }
            params.entityData = raw != nullptr ? handle : 0;
            onEvent(event.Event, &params);
        }
        else if (event.Event >= 9 && event.Event <= 14)
        {
            const GameEntityGuidParams params{event.HasGuid ? event.Guid.c_str() : nullptr};
            onEvent(event.Event, &params);
        }
        else if (event.Event == static_cast<std::int32_t>(GameEvent::CELL_CREATE))
        {
            const CellCreateParams params{1, 0, 0, 0};
            onEvent(event.Event, &params);
        }
        else
        {
            const CellContextParams params{0, nullptr}; // large enough for every remaining record
            onEvent(event.Event, &params);
        }
    }
    if (updatesLeft != nullptr)
        *updatesLeft = 0;
    return kApiSuccess;
}

std::int32_t FakeServer::AddView(std::int32_t* id, const ViewPointData* view)
{
    std::lock_guard lock(m_mutex);
    Log("KestroMapAddView");
    if (m_forced[22] != 0)
        return m_forced[22];
    if (id == nullptr || view == nullptr)
        return kApiInvalidParameters;
    *id = m_nextViewId++;
    m_views[*id] = *view;
    return kApiSuccess;
}

std::int32_t FakeServer::GetView(std::int32_t id, ViewPointData* view)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[27] != 0)
        return m_forced[27];
    const auto found = m_views.find(id);
    if (found == m_views.end() || view == nullptr)
        return kApiInvalidParameters;
    *view = found->second;
    return kApiSuccess;
}

std::int32_t FakeServer::SetView(std::int32_t id, const ViewPointData* view)
{
    std::lock_guard lock(m_mutex);
    Log("KestroMapSetView " + std::to_string(id));
    if (m_forced[30] != 0)
        return m_forced[30];
    if (view == nullptr || id < 0)
        return kApiInvalidParameters;
    m_views[id] = *view; // the main view 0 exists once it is first set
    return kApiSuccess;
}

std::int32_t FakeServer::ReadView(std::int32_t viewId, ViewPointData* out)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_views.find(viewId);
    if (found == m_views.end() || out == nullptr)
        return 0;
    *out = found->second;
    return 1;
}

std::int32_t FakeServer::RemoveView(std::int32_t id)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[29] != 0)
        return m_forced[29];
    return m_views.erase(id) != 0 ? kApiSuccess : kApiInvalidParameters;
}

std::int32_t FakeServer::ViewCount(std::int32_t* count)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[28] != 0)
        return m_forced[28];
    *count = static_cast<std::int32_t>(m_views.size());
    return kApiSuccess;
}

} // namespace Corvane::Platform::Mirrin::Fake
