// The store service's messages on the wire: golden bytes from the field tags, the reading rules (unknown fields
// dropped, open enums, a FAILURE catalogue with its lists), and Google's runtime as an independent oracle of both
// directions.

#include "platform/InAppPurchases.pb.h"
#include "protocol/platform/GameIapActions.msg.h"
#include "protocol/platform/InAppPurchases.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/runtime/RandomMessage.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Corvane::Platform::Iap::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;
namespace Google = ::corvane::platform::iap::protos;
using CatalogueStatus = GetAvailableSkusAndBalancesOutProto::Types::Status;
using PurchaseStatus = PurchaseSkuOutProto::Types::Status;

// The table drives one parameterised test: a Writes row fills a message and pins its bytes as hex,
// a Reads row parses hex, checks the message and pins the bytes written back. The later tests
// cover what a row can't: two entries under one key, the enum numbers and names, and comparison
// with Google's runtime. That comparison runs on seeded messages in ExpectGoogleAgrees and on one
// catalogue built by hand through both APIs. The tests share no mutable state, so their order
// doesn't matter.
const GoldenRow kGolden[] = {
    Writes<GetAvailableSkusAndBalancesProto>(
        "EmptyRequestIsZeroBytes", [](GetAvailableSkusAndBalancesProto&) {}, ""),
    Writes<GetAvailableSkusAndBalancesOutProto>(
        "CatalogueReplyTags",
        [](GetAvailableSkusAndBalancesOutProto& m)
        {
            // A tag is the field number times 8 plus the wire type. Status is field 1 as a varint,
            // giving 08, and AvailableSku is field 2 with a length, giving 2 * 8 + 2 = 18, hex 12.
            m.Status = CatalogueStatus::SUCCESS;
            m.AvailableSku.emplace_back().Id = "a";
            auto& balance = m.Balance.emplace_back();
            balance.CurrencyType = "G";
            balance.Quantity = 5;
            m.PlayerToken = "t";
            m.BlockedSku.emplace_back().Id = "b";
            m.ProcessedAtMs = 1;
        },
        // tags 8, 18, 26, 34, 42, 48 in field order
        "08 01 12 03 0a 01 61 1a 05 0a 01 47 10 05 22 01 74 2a 03 0a 01 62 30 01"),
    Writes<AvailableSkuProto>(
        "SkuTags",
        [](AvailableSkuProto& m)
        {
            // The tags step from 0a to 1a and from 38 to 4a, so field numbers 2 and 8 are not
            // written here. CanBePurchased is set to true because a false value would be a default
            // and leave no bytes to check.
            m.Id = "s";
            m.Price.emplace_back().Quantity = 1;
            m.CurrencyGranted.emplace_back().Quantity = 2;
            m.GameItemContent.emplace_back().Quantity = 3;
            m.PresentationData.emplace_back().Key = "k";
            m.CanBePurchased = true;
            m.RuleData.emplace_back().RuleName = "r";
            m.OfferId = "o";
        },
        "0a 01 73 1a 02 10 01 22 02 10 02 2a 02 10 03 32 03 0a 01 6b 38 01 4a 03 0a 01 72 52 01 6f"),
    Writes<CurrencyQuantityProto>(
        "MinusOneTakesTenBytes", [](CurrencyQuantityProto& m) { m.Quantity = -1; }, "10 ff ff ff ff ff ff ff ff ff 01"),
    Writes<CurrencyQuantityProto>(
        "DefaultsWriteNothing", [](CurrencyQuantityProto&) {}, ""),
    Writes<StoreRuleDataProto>(
        "RuleWithEntries",
        [](StoreRuleDataProto& m)
        {
            // Lengths count bytes and are hex: the rule name has 12 characters, so 0c. The entry
            // is 10, that is 16: 2 + 11 for the key and 2 + 1 for the value.
            m.RuleName = "CVX_ROTATION";
            auto& entry = m.Entry.emplace_back();
            entry.Key = "END_TIME_MS";
            entry.Value = "9";
        },
        "0a 0c 43 56 58 5f 52 4f 54 41 54 49 4f 4e 12 10 0a 0b 45 4e 44 5f 54 49 4d 45 5f 4d 53 12 01 39"),
    Writes<PurchaseSkuProto>(
        "PurchaseRequest",
        [](PurchaseSkuProto& m)
        {
            m.SkuId = "s";
            m.OfferId = "o";
        },
        "0a 01 73 12 01 6f"),
    Writes<PurchaseSkuProto>(
        "EmptyOfferIdSendsTheSkuAlone", [](PurchaseSkuProto& m) { m.SkuId = "s"; }, "0a 01 73"),
    Writes<PurchaseSkuOutProto>(
        "PurchaseReplyBytesNeverPacked",
        [](PurchaseSkuOutProto& m)
        {
            m.Status = PurchaseStatus::BALANCE_TOO_LOW;
            // Each element gets its own tag 12 and length, and the empty second one is still
            // written, as 12 00. Leaving it out would change the number of items the reader sees.
            m.AddedInventoryItem = {std::string("\x01", 1), std::string()};
            auto& update = m.CurrencyUpdate.emplace_back();
            update.CurrencyName = "G";
            // A negative number is sign-extended to 64 bits before it is cut into groups of seven,
            // hence ten bytes. The lowest seven bits of -30 are 98, hex 62, and the continuation
            // bit makes that e2.
            update.CurrencyDelta = -30;
            update.CurrencyBalance = 70;
        },
        "08 03 12 01 01 12 00 1a 10 0a 01 47 10 e2 ff ff ff ff ff ff ff ff 01 18 46"),
    Reads<GetAvailableSkusAndBalancesOutProto>(
        "UnknownFieldsAreDropped", "08 01 3a 02 08 01 22 01 74 f8 06 05",
        [](const GetAvailableSkusAndBalancesOutProto& m)
        {
            // The input carries two unknown fields: 3a is field 7 with a length of 2, and f8 06 is
            // 120 + 6 * 128 = 888, field 111 as a varint. The token sits between them, so the
            // reader has to skip the first by its exact length to find it.
            EXPECT_EQ(m.Status, CatalogueStatus::SUCCESS);
            EXPECT_EQ(m.PlayerToken, "t");
        },
        "08 01 22 01 74"),
    Reads<GetAvailableSkusAndBalancesOutProto>(
        "FailureStillCarriesItsLists", "08 02 12 03 0a 01 61 1a 03 0a 01 47",
        [](const GetAvailableSkusAndBalancesOutProto& m)
        {
            EXPECT_EQ(m.Status, CatalogueStatus::FAILURE);
            // The size is asserted, not just expected, so a missing list ends this check at once.
            ASSERT_EQ(m.AvailableSku.size(), 1U);
            EXPECT_EQ(m.Balance.size(), 1U);
        },
        "08 02 12 03 0a 01 61 1a 03 0a 01 47"),
    Reads<PurchaseSkuOutProto>(
        "StatusFiveIsOverInventoryLimit", "08 05",
        [](const PurchaseSkuOutProto& m) { EXPECT_EQ(m.Status, PurchaseStatus::OVER_INVENTORY_LIMIT); }, "08 05"),
    Reads<PurchaseSkuOutProto>(
        "StatusNineReadsBackAsItsNumber", "08 09",
        [](const PurchaseSkuOutProto& m)
        {
            // No enumerator has the number 9, so the value is compared as an integer and its name
            // comes back empty. Writing it again must still give 09, not a default.
            EXPECT_EQ(static_cast<std::int32_t>(m.Status), 9);
            EXPECT_EQ(Ruvadi::Protocol::EnumName(m.Status), "");
        },
        "08 09"),
    Reads<SkuPresentationProto>(
        "ARepeatedPresentationKeySurvivesParsing", "0a 01 6b 12 01 31",
        [](const SkuPresentationProto& m) { EXPECT_EQ(m.Value, "1"); }, "0a 01 6b 12 01 31"),
};

// The empty fixture only binds the suite to GoldenRow as its parameter type.
class StoreMessageBytes : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(StoreMessageBytes, MatchTheGoldenBytes)
{
    ExpectGolden(GetParam());
}

// GoldenRowName supplies the test names. GoogleTest wants these unique within the suite and made
// of letters, digits and underscores, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, StoreMessageBytes, testing::ValuesIn(kGolden), GoldenRowName);

TEST(StoreMessages, TwoPresentationEntriesWithOneKeyBothSurvive)
{
    AvailableSkuProto sku;
    sku.PresentationData.emplace_back().Key = "order";
    sku.PresentationData.emplace_back().Key = "order";
    // The round trip goes through bytes because a reader that treated the entries as a map would
    // merge the equal keys and return one.
    const auto parsed = AvailableSkuProto::ParseFrom(sku.ToByteArray());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->PresentationData.size(), 2U);
}

TEST(StoreMessages, TheEnumerationsHoldTheServiceNumbersAndNames)
{
    using Internal::Protos::GameIapAction;
    // These numbers are pinned as literals, so renumbering an enumerator fails here even though
    // all code using its name still compiles.
    EXPECT_EQ(static_cast<std::int32_t>(GameIapAction::PURCHASE_SKU), 310000);
    EXPECT_EQ(static_cast<std::int32_t>(GameIapAction::GET_AVAILABLE_SKUS_AND_BALANCES), 310001);
    EXPECT_EQ(static_cast<std::int32_t>(IapAction::PURCHASE_SKU), 5019);
    EXPECT_EQ(static_cast<std::int32_t>(IapAction::SET_IN_GAME_CURRENCY_EXCHANGE_RATE), 5032);
    using Names = StoreRuleDataProto::Types::PlatformRuleNames;
    using Keys = StoreRuleDataProto::Types::PlatformRuleKeys;
    EXPECT_EQ(Ruvadi::Protocol::EnumName(Names::CVX_ROTATION), "CVX_ROTATION");
    EXPECT_EQ(Ruvadi::Protocol::EnumName(Keys::PURCHASE_RESET_TIME_MS), "PURCHASE_RESET_TIME_MS");
}

// Both runtimes read each other's bytes to the same message: ours writes, Google's reads and writes again, ours
// reads that; seeded messages of every store type.
template <typename Ours, typename Theirs> void ExpectGoogleAgrees(std::uint64_t seeds)
{
    // Seeds run from 1 up to and including the given count.
    for (std::uint64_t seed = 1; seed <= seeds; ++seed)
    {
        // Puts the seed into each failure message, so the same message can be generated again.
        SCOPED_TRACE(seed);
        const auto message = Ruvadi::Protocol::RandomMessage<Ours>(seed);
        const std::string ours = message.ToByteArray();
        Theirs theirs;
        // A failed assertion leaves this function only: the remaining seeds of this type are
        // skipped, while the caller goes on to the next type.
        ASSERT_TRUE(theirs.ParseFromString(ours));
        const std::string back = theirs.SerializeAsString();
        // Comparing bytes is stricter than comparing messages, since two different encodings can
        // parse to equal messages.
        EXPECT_EQ(Hex(back), Hex(ours)) << "field order and encodings agree";
        const auto reread = Ours::ParseFrom(back);
        ASSERT_TRUE(reread);
        // Google's output is read back and compared with the starting message, which would show a
        // value lost in either direction.
        EXPECT_EQ(*reread, message);
    }
}

TEST(StoreMessages, GooglesRuntimeReadsAndWritesTheSameBytes)
{
    // Forty seeds for each of the six type pairs make 240 round trips.
    constexpr std::uint64_t kSeeds = 40;
    ExpectGoogleAgrees<GetAvailableSkusAndBalancesOutProto, Google::GetAvailableSkusAndBalancesOutProto>(kSeeds);
    ExpectGoogleAgrees<AvailableSkuProto, Google::AvailableSkuProto>(kSeeds);
    ExpectGoogleAgrees<StoreRuleDataProto, Google::StoreRuleDataProto>(kSeeds);
    ExpectGoogleAgrees<PurchaseSkuProto, Google::PurchaseSkuProto>(kSeeds);
    ExpectGoogleAgrees<PurchaseSkuOutProto, Google::PurchaseSkuOutProto>(kSeeds);
    ExpectGoogleAgrees<CurrencyUpdateProto, Google::CurrencyUpdateProto>(kSeeds);
}

TEST(StoreMessages, GooglesGoldenBytesOfTheCatalogueMatchOurs)
{
    Google::GetAvailableSkusAndBalancesOutProto theirs;
    // The message below is built twice from the same literals, so a value changed on one side must
    // be changed on the other.
    theirs.set_status(Google::GetAvailableSkusAndBalancesOutProto::FAILURE);
    auto* sku = theirs.add_available_sku();
    sku->set_id("sku_small");
    auto* price = sku->add_price();
    price->set_currency_type("Gems");
    price->set_quantity(-1);
    auto* rule = sku->add_rule_data();
    rule->set_rule_name("CVX_LIFETIME_LIMIT");
    auto* entry = rule->add_entry();
    entry->set_key("MAX_PURCHASE_COUNT");
    entry->set_value("1");
    theirs.set_player_token("token");
    // This value needs 41 bits, so it takes six varint bytes and would not survive a 32-bit field.
    theirs.set_processed_at_ms(1700000000000ULL);

    GetAvailableSkusAndBalancesOutProto ours;
    ours.Status = CatalogueStatus::FAILURE;
    auto& ourSku = ours.AvailableSku.emplace_back();
    ourSku.Id = "sku_small";
    auto& ourPrice = ourSku.Price.emplace_back();
    ourPrice.CurrencyType = "Gems";
    ourPrice.Quantity = -1;
    auto& ourRule = ourSku.RuleData.emplace_back();
    ourRule.RuleName = "CVX_LIFETIME_LIMIT";
    auto& ourEntry = ourRule.Entry.emplace_back();
    ourEntry.Key = "MAX_PURCHASE_COUNT";
    ourEntry.Value = "1";
    ours.PlayerToken = "token";
    ours.ProcessedAtMs = 1700000000000ULL;
    // Both sides are turned into hex so that a mismatch prints as readable bytes.
    EXPECT_EQ(Hex(ours.ToByteArray()), Hex(theirs.SerializeAsString()));
}

} // namespace
} // namespace Corvane::Platform::Iap::Protos
