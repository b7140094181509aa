#pragma once
// A game-master template set held in memory and filled from a list of envelopes: the template lookups of
// IGmtManager without a download, a cache file or the engine, for the fight builder's offline users (ruvadi-fight,
// the tests, the benchmark, the fuzzer). Lists keep the order of the template manager (template id order), so a
// fight built here equals one built on the client's own set. Fill it once, then read it; main thread or one
// thread at a time.
//
//     GmtStore store;
//     store.SetTemplates(std::move(upload.Template));
//     const auto& constants = store.Get<CombatConstantsProto>("Default");

#include "state/api/IGmtManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::State::Rules
{

class GmtStore final : public IGmtManager
{
public:
    GmtStore() = default;
    GmtStore(const GmtStore&) = delete;
    GmtStore& operator=(const GmtStore&) = delete;

    // Replaces what is held; a repeated template id keeps the last envelope, as the template manager does.
    void SetTemplates(std::vector<Protos::Gmt::RuvadiGMTProto> envelopes);
    [[nodiscard]] std::size_t Count() const override { return m_all.size(); }
    [[nodiscard]] std::int64_t BasisBatchId() const override { return 0; } // filled without a download

    [[nodiscard]] const Protos::Gmt::RuvadiGMTProto* FindTemplate(std::string_view templateId) const override;
    [[nodiscard]] const Protos::Gmt::RuvadiGMTProto* FindTemplate(TemplateKey key) const override;
    [[nodiscard]] std::shared_ptr<const GmtEnvelopeList> GetAllOf(const Protocol::MessageInfo& type) const override;
    [[nodiscard]] std::vector<std::int32_t> DebugGetExperimentList() const override { return {}; }
    void DebugDownloadGmts() override {}

    // The envelopes of a map from template id to envelope whose payload is exactly of type, in template id order:
    // GetAll's list, for this store and for the template manager.
    template <class Map>
    [[nodiscard]] static std::shared_ptr<const GmtEnvelopeList> ListOfType(const Map& all,
                                                                           const Protocol::MessageInfo& type)
    {
        auto list = std::make_shared<GmtEnvelopeList>();
        for (const auto& [id, envelope] : all)
        {
            const auto payload = Protos::Gmt::OneofMessage(*envelope);
            if (payload && payload->Type == &type)
                list->push_back(envelope);
        }
        std::sort(list->begin(), list->end(),
                  [](const auto& a, const auto& b) { return a->TemplateId < b->TemplateId; });
        return list;
    }

private:
    // Ordered by template id: GetAll's lists come out in that order without a sort.
    std::map<std::string, std::shared_ptr<const Protos::Gmt::RuvadiGMTProto>, std::less<>> m_all;
    // GetAll's lists per payload type, built on first use and dropped when the set is replaced.
    mutable std::map<const Protocol::MessageInfo*, std::shared_ptr<const GmtEnvelopeList>> m_perType;
};

} // namespace Ruvadi::State::Rules
