// Fights built from arbitrary template lists: the bytes are an UploadGameMasterTemplateRequest whose templates are
// laid over the "fixture-templates" set (a repeated id replaces the fixture's), so the fuzzer starts from a set
// that builds. Every fight template of the set is built with the avatar and the first two characters as heroes.
// No build may crash, hang or reach undefined behaviour, and each ends in an error or in a record that the
// engine's record check accepts.

#include "combat/core/FightAssembly.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/TemplateFightFixture.h"
#include "protocol/combat/Combatcore.msg.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/GmtStore.h"
#include "state/rules/ValueCurveManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace
{
using namespace Ruvadi::Combat::Core;
using Ruvadi::Protos::Gmt::RuvadiGMTProto;

// The most fights one input builds: a list of thousands of fight templates would only repeat the same work.
constexpr std::size_t kMaxFights = 4;

const std::vector<RuvadiGMTProto>& Base()
{
    static const std::vector<RuvadiGMTProto> s_base = []
    {
        auto loaded = TemplateFightFixture::LoadTemplates("fixture-templates", RUVADI_COMBAT_FIXTURE_DIR);
        return loaded ? std::move(loaded.Value()) : std::vector<RuvadiGMTProto>{};
    }();
    return s_base;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto upload = Ruvadi::Protos::Gmt::UploadGameMasterTemplateRequest::ParseFrom(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!upload)
        return 0;
    auto envelopes = Base();
    envelopes.insert(envelopes.end(), upload->Template.begin(), upload->Template.end());
    Ruvadi::State::Rules::GmtStore store;
    store.SetTemplates(std::move(envelopes));

    std::vector<Ruvadi::State::Rules::GeneralCombatCharacterData> characters;
    characters.emplace_back("PlayerAvatar", 1, std::nullopt, "", "");
    for (const auto& [id, character] : store.GetAll<Gmt::CharacterProto>())
        if (characters.size() < 3 && character.Name != "PlayerAvatar")
            characters.emplace_back(Ruvadi::State::IGmtManager::TrimPrefix<Gmt::CharacterProto>(id), 1, std::nullopt,
                                    "", "");
    const Ruvadi::State::Rules::ValueCurveManager curves;
    std::size_t fights = 0;
    for (const auto& [id, fight] : store.GetAll<Gmt::CombatCoreDataProto>())
    {
        if (++fights > kMaxFights)
            break;
        FightRequest request;
        request.FightName = Ruvadi::State::IGmtManager::TrimPrefix<Gmt::CombatCoreDataProto>(id);
        request.ValueCurves = ValueCurveData{&curves, 1};
        for (std::size_t n = 1; n <= characters.size(); ++n)
        {
            request.Characters.clear();
            for (std::size_t i = 0; i < n; ++i)
                request.Characters.push_back(&characters[i]);
            const auto built = FightAssembly::Build(store, request);
            if (built && !RecordCheck::Check(built->Record, built->Constants))
                std::abort(); // the builder handed out a record the engine refuses
        }
    }
    return 0;
}
