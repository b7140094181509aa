#pragma once
// The read-only list that IGmtManager::GetAll<T> gives: every template of one kind as (template id, payload as T),
// in template id order. It shares the envelopes it lists, so a list taken earlier stays whole for its holder when
// the manager's set changes. Cheap to copy.
//
//     for (const auto& [id, settings] : gmt.GetAll<ClientSettingsProto>()) { ... }

#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/TemplateEnvelope.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::State
{

// The envelopes of one kind, shared between the manager's cache and the lists handed out.
using GmtEnvelopeList = std::vector<std::shared_ptr<const Protos::Gmt::RuvadiGMTProto>>;

template <class T> class GmtList
{
public:
    using value_type = std::pair<std::string_view, const T&>;

    class Iterator
    {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = GmtList::value_type;
        Iterator() = default;
        Iterator(const GmtEnvelopeList* list, std::size_t index) : m_list(list), m_index(index) {}
        value_type operator*() const { return At(*m_list, m_index); }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            auto old = *this;
            ++m_index;
            return old;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const GmtEnvelopeList* m_list = nullptr;
        std::size_t m_index = 0;
    };

    GmtList() : m_list(std::make_shared<const GmtEnvelopeList>()) {}
    explicit GmtList(std::shared_ptr<const GmtEnvelopeList> list) : m_list(std::move(list)) {}

    [[nodiscard]] std::size_t size() const { return m_list->size(); }
    [[nodiscard]] bool empty() const { return m_list->empty(); }
    [[nodiscard]] value_type operator[](std::size_t index) const { return At(*m_list, index); }
    [[nodiscard]] Iterator begin() const { return Iterator(m_list.get(), 0); }
    [[nodiscard]] Iterator end() const { return Iterator(m_list.get(), m_list->size()); }
    // The shared envelopes: the same object for two lists of one kind taken while the set did not change.
    [[nodiscard]] const GmtEnvelopeList* Shared() const { return m_list.get(); }

private:
    // The manager lists only envelopes whose payload is exactly T.
    static value_type At(const GmtEnvelopeList& list, std::size_t index)
    {
        const auto& envelope = *list[index];
        return {envelope.TemplateId, *Protos::Gmt::OneofMessage(envelope)->template As<T>()};
    }

    std::shared_ptr<const GmtEnvelopeList> m_list;
};

} // namespace Ruvadi::State
