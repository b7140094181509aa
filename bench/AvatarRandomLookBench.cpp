// A random look (AvatarHelper::RandomizeAvatar) drawn over 3,000 avatar collectable templates: parts of every type a
// look draws from and colours of every category, each look from a new seed text. Target: under 2 ms a look.

#include "avatar/api/AvatarHelper.h"
#include "core/Singleton.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace G = Protos::Gmt;

// For a count of 3,000 this gives 2,250 parts and 750 colours. The id uses the running number for
// both kinds, so no two templates share one.
std::vector<G::RuvadiGMTProto> Collectables(int count)
{
    constexpr std::array kTypes = {G::AvPartProto_Type::LOWER_BODY, G::AvPartProto_Type::UPPER_BODY,
                                   G::AvPartProto_Type::HEAD,       G::AvPartProto_Type::HAIR,
                                   G::AvPartProto_Type::FACEHAIR,   G::AvPartProto_Type::BOOTS,
                                   G::AvPartProto_Type::HAND,       G::AvPartProto_Type::MASK};
    constexpr std::array kCategories = {G::AvColorProto_Category::PART, G::AvColorProto_Category::SKIN,
                                        G::AvColorProto_Category::HAIR, G::AvColorProto_Category::EYE};
    std::vector<G::RuvadiGMTProto> envelopes;
    for (int i = 0; i < count; ++i)
    {
        G::AvatarCollectableProto collectable;
        // Three parts to one colour, as a wardrobe holds them.
        if (i % 4 != 3)
        {
            G::AvPartProto part;
            part.Type = kTypes[static_cast<std::size_t>(i) % kTypes.size()];
            part.U3DBodyParts = {"AvPart_" + std::to_string(i)};
            collectable.SetPart(std::move(part));
        }
        else
        {
            G::AvColorProto color;
            // Colours fall on i = 3, 7, 11, 15 and so on. Dividing by 4 first turns these into 0,
            // 1, 2, 3, so the categories take turns; i alone, taken modulo 4, would pick EYE every
            // time.
            color.Category = kCategories[static_cast<std::size_t>(i / 4) % kCategories.size()];
            collectable.SetColor(std::move(color));
        }
        G::RuvadiGMTProto envelope;
        envelope.TemplateId = "AVCO_Look" + std::to_string(i);
        envelope.SetAvatarCollectable(std::move(collectable));
        envelopes.push_back(std::move(envelope));
    }
    return envelopes;
}

void RandomizeAvatar(benchmark::State& state)
{
    // The templates are built and published once, before the timed loop. The slot must live until
    // the loop ends, and being declared after the store it is released before the store is
    // destroyed.
    State::Rules::GmtStore templates;
    templates.SetTemplates(Collectables(static_cast<int>(state.range(0))));
    const auto swap = Core::Singleton<State::IGmtManager>::Temp(templates);
    // Rises across iterations, giving bot-0, bot-1 and so on, so that no look is drawn twice from
    // the same text within a run. Building this short text is part of the measured time.
    std::int64_t seed = 0;
    for (auto _ : state)
    {
        const G::PlayerAvatar look = Avatar::AvatarHelper::RandomizeAvatar("bot-" + std::to_string(seed++));
        // Handing over the data pointer keeps the look from being optimised away without copying
        // it.
        benchmark::DoNotOptimize(look.BodyPart.data());
    }
    // One item is one look, so the items per second are looks per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RandomizeAvatar)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
