/*
 * Fills the template map from a list of envelopes and answers lookups by id, by prefix and name,
 * or by payload type, keeping each type's list from its first request until the next fill.
 */
#include "state/rules/GmtStore.h"

#include <string>
#include <utility>

namespace Ruvadi::State::Rules
{

void GmtStore::SetTemplates(std::vector<Protos::Gmt::RuvadiGMTProto> envelopes)
{
    m_all.clear();
    // The cached lists share ownership of the old envelopes, so they must go together with the
    // map.
    m_perType.clear();
    for (auto& envelope : envelopes)
    {
        // Copied first, because the envelope that holds it is moved away in the next statement.
        std::string id = envelope.TemplateId;
        m_all.insert_or_assign(std::move(id), std::make_shared<const Protos::Gmt::RuvadiGMTProto>(std::move(envelope)));
    }
}

const Protos::Gmt::RuvadiGMTProto* GmtStore::FindTemplate(std::string_view templateId) const
{
    const auto found = m_all.find(templateId);
    return found == m_all.end() ? nullptr : found->second.get();
}

const Protos::Gmt::RuvadiGMTProto* GmtStore::FindTemplate(TemplateKey key) const
{
    std::string id;
    id.reserve(key.Prefix.size() + 1 + key.Name.size());
    // Prefix "A" and name "B" look up "A_B".
    id.append(key.Prefix).append("_").append(key.Name);
    return FindTemplate(std::string_view(id));
}

std::shared_ptr<const GmtEnvelopeList> GmtStore::GetAllOf(const Protocol::MessageInfo& type) const
{
    if (const auto cached = m_perType.find(&type); cached != m_perType.end())
        return cached->second;
    auto shared = ListOfType(m_all, type);
    m_perType.emplace(&type, shared);
    return shared;
}

} // namespace Ruvadi::State::Rules
