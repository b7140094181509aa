// Fights built from template lists, in the form of the other combat targets' inputs (fuzz/CombatFightInput.h):
//   first byte even: the bytes are an UploadGameMasterTemplateRequest whose templates are laid over the
//                    "fixture-templates" set (a repeated id replaces the fixture's);
//   first byte odd:  one of the template fixtures (the next byte chooses it) with edits driven by the remaining
//                    bytes (fuzz/MessageEdits.h), so that every such input is a set of templates the fuzzer
//                    reaches the builder's every step from, rather than the few mutations that still parse.
// Every fight template of the set is built with the avatar and the first two characters as heroes. No build may
// crash, hang or reach undefined behaviour, and each ends in an error or in a record that the engine's record
// check accepts.

#include "combat/core/FightAssembly.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/TemplateFightFixture.h"
#include "fuzz/MessageEdits.h"
#include "protocol/combat/Combatcore.msg.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/GmtStore.h"
#include "state/rules/ValueCurveManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace
{
using namespace Ruvadi::Combat::Core;
using Ruvadi::Protos::Gmt::RuvadiGMTProto;

// The most fights one input builds: a list of thousands of fight templates would only repeat the same work.
constexpr std::size_t kMaxFights = 4;
constexpr int kMaxEdits = 48;

std::vector<RuvadiGMTProto> Load(const char* name)
{
    auto loaded = TemplateFightFixture::LoadTemplates(name, RUVADI_COMBAT_FIXTURE_DIR);
    if (!loaded || loaded->empty())
        std::abort(); // a build without its template fixtures has nothing to lay inputs over
    return std::move(loaded.Value());
}

// The build's template fixtures, the first being the one whole uploads are laid over.
const std::vector<std::vector<RuvadiGMTProto>>& Fixtures()
{
    static const std::vector<std::vector<RuvadiGMTProto>> s_fixtures{Load("fixture-templates"),
                                                                     Load("typical-fight-templates")};
    return s_fixtures;
}

// The templates an input makes, or none when a whole upload's bytes do not parse.
std::optional<std::vector<RuvadiGMTProto>> Decode(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return std::nullopt;
    if ((data[0] & 1) == 0)
    {
        const auto upload = Ruvadi::Protos::Gmt::UploadGameMasterTemplateRequest::ParseFrom(
            std::string_view(reinterpret_cast<const char*>(data), size));
        if (!upload)
            return std::nullopt;
        auto envelopes = Fixtures().front();
        envelopes.insert(envelopes.end(), upload->Template.begin(), upload->Template.end());
        return envelopes;
    }
    Ruvadi::Fuzz::MessageEdits edits(data + 1, size - 1);
    Ruvadi::Protos::Gmt::UploadGameMasterTemplateRequest upload;
    upload.Template = Fixtures()[edits.Byte() % Fixtures().size()];
    for (int edit = 0; edit < kMaxEdits && !edits.Empty(); ++edit)
        edits.EditField(upload);
    return std::move(upload.Template);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto envelopes = Decode(data, size);
    if (!envelopes)
        return 0;
    Ruvadi::State::Rules::GmtStore store;
    store.SetTemplates(std::move(*envelopes));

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
