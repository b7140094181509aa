/*
 * Keeps a hash map from element id to template record, so that a lookup needs no walk over the
 * records. The constructor fills the map and then subscribes to template arrivals, each of which
 * rebuilds it from scratch. Pointers returned by Find lead into the envelopes held in m_records,
 * so don't keep one across a rebuild.
 */
#include "ui/framework/controls/UIElementProtoIndex.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::UI::Framework
{

using Protos::Gmt::UIElementProto;

UIElementProtoIndex::UIElementProtoIndex()
{
    Rebuild();
    m_subscriptions.Move(
        Core::StaticCh<State::EvtGmtReceived>::Subscribe([this](const State::EvtGmtReceived&) { Rebuild(); }));
}

const UIElementProto* UIElementProtoIndex::Find(std::string_view id) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

void UIElementProtoIndex::Rebuild()
{
    // The map goes first, since its values point into the envelopes released next.
    m_byId.clear();
    m_records.reset();
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: before the templates, no records
    if (templates == nullptr)
        return;
    // Stored in the member before the loop, so the addresses taken below belong to the list that
    // is kept.
    m_records = templates->GetAllOf(UIElementProto::kMessageInfo);
    for (const auto& [templateId, record] : State::GmtList<UIElementProto>(m_records))
        m_byId.try_emplace(record.Id, &record); // the first of an id wins, as in the walk
}

const UIElementProto* UIElementProtoIndex::Walk(const State::IGmtManager& templates, std::string_view id)
{
    for (const auto& [templateId, record] : templates.GetAll<UIElementProto>())
        if (record.Id == id)
            return &record;
    return nullptr;
}

} // namespace Ruvadi::UI::Framework
