// The state managers' hot paths: applying a whole inventory and small deltas, loading and saving the template
// cache against parsing its envelopes alone, template lookups against a plain hash map, and GetAll asked twice.

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "protocol/gmt/ClientSettings.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "state/GmtCache.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace
{
namespace Inv = Ruvadi::Protos::Inventory;
namespace Platform = Corvane::Platform::Internal::Protos;
using Ruvadi::Protos::Gmt::RuvadiGMTProto;

// Registers the managers without starting anything.
struct Systems
{
    // The recorder stands in as the system manager for as long as this object lives. Each
    // benchmark declares it before its manager, so the manager is created and destroyed while the
    // recorder is in place.
    Systems() : swap(Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Temp(recorder)) {}
    // Must stay above swap: members are built in this order and destroyed in reverse, so the
    // recorder exists before it is installed and until the previous singleton is back.
    Ruvadi::Core::Testing::RecordingSystems recorder;
    Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Restore swap;
};

// A record of one of four kinds, by index.
std::string RecordBytes(int i, int version)
{
    // The index picks both the kind and the id, so the same index always names the same record: 6
    // % 4 = 2 gives the character "CI_6". The version goes into the value, quantity or level,
    // which lets a later delta address a held record with a new number.
    Inv::RuvadiInventoryItemProto item;
    const auto id = std::to_string(i);
    switch (i % 4)
    {
    case 0:
        item.MutablePlayerEntitlement().RefEnEntitlementId = "EN_" + id;
        item.MutablePlayerEntitlement().Value = version;
        break;
    case 1:
        item.MutablePlayerVaultItem().RefViId = "VI_" + id;
        item.MutablePlayerVaultItem().Quantity = version;
        break;
    case 2:
        item.MutablePlayerCharacter().RefCiCharacterInfo = "CI_" + id;
        item.MutablePlayerCharacter().Level = version;
        break;
    default:
        // This kind carries only its id.
        item.MutablePlayerAvatarCollectable().RefAvcoId = "AVCO_" + id;
        break;
    }
    return item.ToByteArray();
}

// Covers the indices from first up to first + count - 1, with the records already serialized
// inside their entries. The two timestamps say which state the delta starts from and which it
// leads to.
Platform::InventoryDeltaProto DeltaOf(std::int64_t original, std::int64_t now, int first, int count, int version)
{
    Platform::InventoryDeltaProto delta;
    delta.OriginalTimestamp = original;
    delta.NewTimestamp = now;
    for (int i = first; i < first + count; ++i)
    {
        Platform::InventoryItemProto entry;
        entry.SetItem(RecordBytes(i, version));
        delta.InventoryItem.push_back(std::move(entry));
    }
    return delta;
}

// A whole inventory of 5,000 records; every iteration replaces the whole of it again.
void InventoryWholeReplace(benchmark::State& state)
{
    Systems systems;
    Ruvadi::State::InventoryManager inventory;
    (void)inventory.Startup(0);
    // Goes from timestamp 0 to 1 with all the records and is built once, so the loop times only
    // its processing.
    const auto whole = DeltaOf(0, 1, 0, static_cast<int>(state.range(0)), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(inventory.ProcessDelta(whole));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(InventoryWholeReplace)->Arg(5000)->Unit(benchmark::kMillisecond);

// 100 deltas of 20 changed records each against a held inventory of 5,000.
void InventoryDelta(benchmark::State& state)
{
    Systems systems;
    Ruvadi::State::InventoryManager inventory;
    (void)inventory.Startup(0);
    (void)inventory.ProcessDelta(DeltaOf(0, 1, 0, 5000, 1));
    // Prepared ahead so that serializing the records is not timed. With an argument of 20, delta d
    // covers the records d * 20 to d * 20 + 19: delta 3 has 60 to 79 at version 5, and all 100
    // together touch the first 2,000 of the 5,000 held.
    std::vector<Platform::InventoryDeltaProto> deltas;
    // Versions start at 2, because the held records were written with version 1.
    for (int d = 0; d < 100; ++d)
        deltas.push_back(DeltaOf(1, 1, d * 20, static_cast<int>(state.range(0)), d + 2));
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(inventory.ProcessDelta(deltas[next]));
        // Wraps to the first delta after the last, as the benchmark may run far more than 100
        // iterations.
        next = (next + 1) % deltas.size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(InventoryDelta)->Arg(20)->Unit(benchmark::kMicrosecond);

// Ids are unique while the release names repeat in a cycle of seven: template 9 is
// "CSET_Settings9" with "release-2".
std::vector<RuvadiGMTProto> Templates(int count)
{
    std::vector<RuvadiGMTProto> templates;
    for (int i = 0; i < count; ++i)
    {
        RuvadiGMTProto envelope;
        envelope.TemplateId = "CSET_Settings" + std::to_string(i);
        envelope.MutableClientSettings().UpdateGmtPollFrequency = static_cast<std::uint32_t>(i);
        envelope.DataRelease = "release-" + std::to_string(i % 7);
        templates.push_back(std::move(envelope));
    }
    return templates;
}

// The pointers lead into the caller's vector, which therefore must neither change nor go away
// until Serialize has returned; the result is a string of its own.
std::string CacheBytes(const std::vector<RuvadiGMTProto>& templates)
{
    std::vector<const RuvadiGMTProto*> pointers;
    for (const auto& envelope : templates)
        pointers.push_back(&envelope);
    return Ruvadi::State::GmtCache::Serialize(7001, std::vector<std::int32_t>{1, 2, 3}, pointers);
}

// Reading a whole "gmt.dat" of 20,000 templates from memory...
void GmtCacheParse(benchmark::State& state)
{
    // The template list is gone after this line; only the serialized bytes are kept for the loop.
    const auto bytes = CacheBytes(Templates(static_cast<int>(state.range(0))));
    // A view, not a copy, so bytes must stay alive and unchanged through the loop.
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(Ruvadi::State::GmtCache::Parse(data));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(GmtCacheParse)->Arg(20000)->Unit(benchmark::kMillisecond);

// ...against parsing the same envelopes alone from one buffer of length-prefixed records.
void GmtEnvelopesAlone(benchmark::State& state)
{
    const auto templates = Templates(static_cast<int>(state.range(0)));
    std::string buffer;
    // Where each envelope starts and how long it is. If the first took 50 bytes, its entry would
    // be {0, 50} and the next one would start at 50.
    std::vector<std::pair<std::size_t, std::size_t>> records;
    for (const auto& envelope : templates)
    {
        const auto at = buffer.size();
        // Adds to the end of the buffer, so the growth in size is the envelope's length.
        envelope.WriteTo(buffer);
        records.emplace_back(at, buffer.size() - at);
    }
    for (auto _ : state)
    {
        std::vector<RuvadiGMTProto> parsed;
        // Reserved in one go so that growing the vector does not add to the parsing time.
        parsed.reserve(records.size());
        for (const auto& [at, length] : records)
            parsed.push_back(std::move(RuvadiGMTProto::ParseFrom(std::string_view(buffer).substr(at, length)).Value()));
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(GmtEnvelopesAlone)->Arg(20000)->Unit(benchmark::kMillisecond);

void GmtCacheSave(benchmark::State& state)
{
    const auto templates = Templates(static_cast<int>(state.range(0)));
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("ruvadi_state_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Points into templates, which is const and outlives the loop, so the pointers stay valid for
    // every save.
    std::vector<const RuvadiGMTProto*> pointers;
    for (const auto& envelope : templates)
        pointers.push_back(&envelope);
    for (auto _ : state)
    {
        // Serializing is timed together with writing the file, and each iteration saves to the
        // same path again.
        const auto bytes = Ruvadi::State::GmtCache::Serialize(7001, std::vector<std::int32_t>{1, 2, 3}, pointers);
        benchmark::DoNotOptimize(Ruvadi::State::GmtCache::Save(folder / "gmt.dat", bytes));
    }
    // Done after the loop, so the cleanup is not timed.
    std::filesystem::remove_all(folder);
}
BENCHMARK(GmtCacheSave)->Arg(20000)->Unit(benchmark::kMillisecond);

// 1,000,000 lookups, half hits and half misses, through TryGet...
void GmtTryGet(benchmark::State& state)
{
    Systems systems;
    Ruvadi::State::GmtManager gmt("");
    gmt.SetTemplates(Templates(20000));
    std::vector<std::string> names;
    // Names go without the "CSET_" of the template ids. Even indices hit and spread over the whole
    // set: 2 gives "Settings40" and 998 gives "Settings19960". Odd ones miss, as the ids end at
    // 19999: 3 gives "Settings20003".
    for (int i = 0; i < 1000; ++i)
        names.push_back("Settings" + std::to_string(i % 2 == 0 ? i * 20 : 20000 + i));
    for (auto _ : state)
        for (const auto& name : names)
            benchmark::DoNotOptimize(gmt.TryGet<Ruvadi::Protos::Gmt::ClientSettingsProto>(name));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}
// 1,000 iterations over 1,000 names make the million lookups; a change to either number has to be
// made in PlainMapLookup too.
BENCHMARK(GmtTryGet)->Iterations(1000);

// ...against a lookup of the same full keys in a plain std::unordered_map.
void PlainMapLookup(benchmark::State& state)
{
    std::unordered_map<std::string, RuvadiGMTProto> map;
    for (auto& envelope : Templates(20000))
    {
        // Copied out first, because the envelope that holds it is moved into the map in the next
        // statement.
        auto id = envelope.TemplateId;
        map.emplace(std::move(id), std::move(envelope));
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i)
        keys.push_back("CSET_Settings" + std::to_string(i % 2 == 0 ? i * 20 : 20000 + i));
    for (auto _ : state)
        for (const auto& key : keys)
            benchmark::DoNotOptimize(map.find(key));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(PlainMapLookup)->Iterations(1000);

// GetAll after a change builds the list; asked again it hands back the same one.
void GmtGetAllFirst(benchmark::State& state)
{
    Systems systems;
    Ruvadi::State::GmtManager gmt("");
    const auto templates = Templates(20000);
    for (auto _ : state)
    {
        // Setting the templates again is what makes the next GetAll build its list anew; the pause
        // keeps that setup, with its 20,000 templates, out of the measured time.
        state.PauseTiming();
        gmt.SetTemplates(templates);
        state.ResumeTiming();
        benchmark::DoNotOptimize(gmt.GetAll<Ruvadi::Protos::Gmt::ClientSettingsProto>());
    }
}
BENCHMARK(GmtGetAllFirst)->Unit(benchmark::kMillisecond);

// The untimed call before the loop builds the list, so each timed call finds it ready.
void GmtGetAllAgain(benchmark::State& state)
{
    Systems systems;
    Ruvadi::State::GmtManager gmt("");
    gmt.SetTemplates(Templates(20000));
    (void)gmt.GetAll<Ruvadi::Protos::Gmt::ClientSettingsProto>();
    for (auto _ : state)
        benchmark::DoNotOptimize(gmt.GetAll<Ruvadi::Protos::Gmt::ClientSettingsProto>());
}
BENCHMARK(GmtGetAllAgain);

} // namespace

BENCHMARK_MAIN();
