#pragma once
// What the fight builder's tests share: the "fixture-templates" envelopes (the file ruvadi-fight and the fake game
// server read), edits on them by template id, a store filled from them, and the player's characters.

#include "combat/core/TemplateFightFixture.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Core::Testing
{

using Envelopes = std::vector<Protos::Gmt::RuvadiGMTProto>;

inline Envelopes FixtureTemplates()
{
    auto loaded = TemplateFightFixture::LoadTemplates("fixture-templates", RUVADI_COMBAT_FIXTURE_DIR);
    EXPECT_TRUE(loaded) << (loaded ? "" : loaded.Error().Message);
    return loaded ? std::move(loaded.Value()) : Envelopes{};
}

// The envelope of that id; a new one at the end when there is none.
inline Protos::Gmt::RuvadiGMTProto& At(Envelopes& list, std::string_view id)
{
    for (auto& e : list)
        if (e.TemplateId == id)
            return e;
    auto& added = list.emplace_back();
    added.TemplateId = std::string(id);
    return added;
}

inline void Remove(Envelopes& list, std::string_view id)
{
    std::erase_if(list, [&](const auto& e) { return e.TemplateId == id; });
}

inline std::unique_ptr<State::Rules::GmtStore> StoreOf(Envelopes list)
{
    auto store = std::make_unique<State::Rules::GmtStore>();
    store->SetTemplates(std::move(list));
    return store;
}

// Every template of the list as the store holds it, in the list's order.
inline std::string StoreBytes(const State::IGmtManager& store, const Envelopes& list)
{
    std::string bytes;
    for (const auto& e : list)
        if (const auto* held = store.FindTemplate(e.TemplateId))
            bytes += held->ToByteArray();
    return bytes;
}

inline State::Rules::GeneralCombatCharacterData Character(std::string name, int level = 1)
{
    return State::Rules::GeneralCombatCharacterData(std::move(name), level, std::nullopt, "", "");
}

} // namespace Ruvadi::Combat::Core::Testing
