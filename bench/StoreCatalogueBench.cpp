// The store library's catalogue path on a reply of 1,000 SKUs, each with 5 presentation entries, 3 rules of 3
// entries, 2 prices and 2 grants: the parse of the reply alone, against the parse followed by the conversion to the
// server store info and the merge into a snapshot (the goal: conversion and merge within 3 times the parse).

#include "economy/storelibrary/RefreshHandler.h"
#include "economy/storelibrary/ServerStoreInfoProvider.h"
#include "protocol/platform/InAppPurchases.msg.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace Corvane::Platform::Iap::Protos;
namespace Iap = Corvane::Platform::InAppPurchases;

// Sizes the reply and also the item count given to the benchmark, so the reported rate stays in
// SKUs per second when this changes.
constexpr int kSkus = 1000;

// Builds the reply once as serialized bytes; both benchmarks call it before their loop, so its
// cost is not measured. The index goes into the ids, quantities and values so that SKUs differ:
// for i = 7 the id is "sku_catalogue_item_7", the prices are 17, the grants 7 and the first
// presentation value "store_category_7".
std::string CatalogueBytes()
{
    GetAvailableSkusAndBalancesOutProto reply;
    reply.Status = GetAvailableSkusAndBalancesOutProto::Types::Status::SUCCESS;
    const char* presentationKeys[] = {"category", "order", "banner_type", "name", "image_url"};
    const char* rules[] = {"CVX_ROTATION", "CVX_LIFETIME_LIMIT", "CVX_TIME_PERIOD_LIMIT"};
    const char* ruleKeys[] = {"START_TIME_MS", "END_TIME_MS", "MAX_PURCHASE_COUNT"};
    for (int i = 0; i < kSkus; ++i)
    {
        auto& sku = reply.AvailableSku.emplace_back();
        sku.Id = "sku_catalogue_item_" + std::to_string(i);
        sku.OfferId = "offer_" + std::to_string(i);
        sku.CanBePurchased = true;
        for (const char* currency : {"Gems", "Coins"})
        {
            auto& price = sku.Price.emplace_back();
            price.CurrencyType = currency;
            price.Quantity = 10 + i;
            auto& granted = sku.CurrencyGranted.emplace_back();
            granted.CurrencyType = currency;
            granted.Quantity = i;
        }
        for (const char* key : presentationKeys)
        {
            auto& entry = sku.PresentationData.emplace_back();
            entry.Key = key;
            entry.Value = std::string("store_") + key + "_" + std::to_string(i);
        }
        // Every rule gets all three keys whatever its name, which makes 9 entries a SKU and 9,000
        // in the reply.
        for (const char* name : rules)
        {
            auto& rule = sku.RuleData.emplace_back();
            rule.RuleName = name;
            for (const char* key : ruleKeys)
            {
                auto& entry = rule.Entry.emplace_back();
                entry.Key = key;
                // The sum is taken in 64 bits, as the 13-digit base does not fit in 32.
                entry.Value = std::to_string(1767225600000LL + i);
            }
        }
    }
    for (const char* currency : {"Gems", "Coins"})
    {
        auto& balance = reply.Balance.emplace_back();
        balance.CurrencyType = currency;
        balance.Quantity = 100;
    }
    reply.PlayerToken = "bench-token";
    return reply.ToByteArray();
}

void ParseCatalogue(benchmark::State& state)
{
    const std::string bytes = CatalogueBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetAvailableSkusAndBalancesOutProto::ParseFrom(bytes));
    state.SetItemsProcessed(state.iterations() * kSkus);
    // The cast keeps the product signed, since size() is unsigned and the iteration count is not.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(ParseCatalogue)->Unit(benchmark::kMicrosecond);

// Repeats the parse on the same bytes, so subtracting ParseCatalogue's time leaves the conversion
// and merge. With a parse of 2 ms, the goal of 3 times allows 6 ms for those two, 8 ms here in
// total.
void ParseConvertAndMergeCatalogue(benchmark::State& state)
{
    const std::string bytes = CatalogueBytes();
    for (auto _ : state)
    {
        const auto reply = GetAvailableSkusAndBalancesOutProto::ParseFrom(bytes);
        // The parsed reply and the converted info live until the end of the iteration, so
        // destroying them is timed too.
        const auto converted = Iap::ServerStoreInfoProvider::ConvertToServerStoreInfo(*reply);
        benchmark::DoNotOptimize(Iap::Internal::RefreshHandler::Merge(converted, "NL"));
    }
    state.SetItemsProcessed(state.iterations() * kSkus);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(ParseConvertAndMergeCatalogue)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
