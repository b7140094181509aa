// The store's item tile made from its two templates: the counter, the price or the purchased or expired label in
// its place, the badge's text and look, and the special offer's bundle grid with its more-items indicator.

#include "economy/storescreens/StoreDisplayItem.h"

#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/StoreBundleItemsGrid.h"
#include "economy/storescreens/StoreCategory.h"
#include "economy/storescreens/StoreViewParts.h"
#include "economy/storescreens/tests/FakeStoreTexts.h"
#include "economy/storescreens/tests/StoreTestItems.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/render/tests/LayoutScreenTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Store
{
namespace
{

using Testing::ItemRecipe;

// Shared by the clock and the rules below, so an end time of kNow - 1 has just passed.
constexpr std::int64_t kNow = 1'767'225'600'000;

class StoreDisplayItemTest : public Ruvadi::Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        LayoutScreenTest::SetUp();
        Clock->SetUnixMillis(kNow);
    }

    // Makes a tile the way a test needs it: the template is instantiated, the component is added,
    // then Bind, Init and SetItem follow in that order, so the texts are in place before the
    // item's labels are made. The result is null when the template cannot be loaded, so callers
    // have to check it. The pointer does not own the tile.
    StoreDisplayItem* Make(const ItemRecipe& recipe, bool special, bool grid)
    {
        auto tileTemplate = StoreViewParts::LoadTemplate(*Runtime, special ? StoreCategory::kSpecialTileTemplate
                                                                           : StoreCategory::kTileTemplate);
        if (tileTemplate == nullptr)
            return nullptr;
        auto& made = tileTemplate->Instantiate(*Runtime);
        auto& tile = made.AddComponent<StoreDisplayItem>();
        tile.Bind();
        tile.Init(&m_texts, nullptr);
        tile.SetItem(std::make_shared<const IapItem>(Testing::MakeItem(recipe)), special, false, grid);
        return &tile;
    }

    // Left empty, so the labels expected below are the text keys themselves.
    Testing::FakeStoreTexts m_texts;
};

// One recipe and what its tile must show. An empty Counter or Badge means that the part is hidden,
// not that it shows an empty text.
struct TileCase
{
    const char* Name;
    ItemRecipe Recipe;
    const char* Label;   // the price or the label in its place
    bool Icon;           // the currency icon beside the price
    bool Checkmark;      // the purchased label's checkmark
    const char* Counter; // "" when the counter is hidden
    const char* Badge;   // "" when the badge is hidden
};

TEST_P(StoreDisplayItemTest, ShowsItsPriceCounterAndBadge)
{
    // Makes a lifetime limit of three with the given number already bought: "3" uses it up and
    // replaces the price, "1" leaves the price in place.
    const auto limit = [](const char* current)
    {
        return std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>{
            {"CVX_LIFETIME_LIMIT", {{"MAX_PURCHASE_COUNT", "3"}, {"CURRENT_PURCHASE_COUNT", current}}}};
    };
    // Nothing has been bought of the three allowed, so the expired label can come only from the
    // end time.
    const auto ended = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>{
        {"CVX_LIFETIME_LIMIT",
         {{"MAX_PURCHASE_COUNT", "3"}, {"CURRENT_PURCHASE_COUNT", "0"}, {"END_TIME_MS", std::to_string(kNow - 1)}}}};
    // The counter shows the amount of a single kind, so five Medkits give "x5", while a second
    // kind or a currency award hides it; an item that gives nothing shows "x0". A price of zero or
    // below becomes "claim_free" without the currency icon. A badge text is split at its colons
    // into a key and one argument: "store_badge_percent:40:extra" gives "store_badge_percent(40)"
    // and drops the rest, and a key without a colon is looked up plainly, without brackets.
    const TileCase cases[] = {
        {"one kind of five",
         {.Sku = "a", .Price = {{"Gems", 50}}, .Items = {{"Medkit", 5}}},
         "50",
         true,
         false,
         "x5",
         ""},
        {"two kinds",
         {.Sku = "b", .Price = {{"Gems", 50}}, .Items = {{"Medkit", 5}, {"Shield", 1}}},
         "50",
         true,
         false,
         "",
         ""},
        {"a currency award",
         {.Sku = "c", .Price = {{"Gems", 50}}, .Granted = {{"Gems", 10}}},
         "50",
         true,
         false,
         "",
         ""},
        {"nothing given", {.Sku = "d", .Price = {{"Gems", 50}}}, "50", true, false, "x0", ""},
        {"free", {.Sku = "e", .Price = {{"Gems", 0}}, .Items = {{"Medkit", 1}}}, "claim_free", false, false, "x1", ""},
        {"negative price",
         {.Sku = "f", .Price = {{"Gems", -5}}, .Items = {{"Medkit", 1}}},
         "claim_free",
         false,
         false,
         "x1",
         ""},
        {"bought up",
         {.Sku = "g", .Price = {{"Gems", 50}}, .Items = {{"Medkit", 1}}, .Rules = limit("3")},
         "store_item_purchase_limit_reached",
         false,
         true,
         "x1",
         ""},
        {"one of three bought",
         {.Sku = "h", .Price = {{"Gems", 50}}, .Items = {{"Medkit", 1}}, .Rules = limit("1")},
         "50",
         true,
         false,
         "x1",
         ""},
        {"ended, whatever the counts",
         {.Sku = "i", .Price = {{"Gems", 50}}, .Items = {{"Medkit", 1}}, .Rules = ended},
         "store_item_expired",
         false,
         false,
         "x1",
         ""},
        {"badge with an argument",
         {.Sku = "j",
          .Price = {{"Gems", 50}},
          .Items = {{"Medkit", 1}},
          .Presentation = {{"banner_type", "1"}, {"banner_text", "store_badge_percent:40"}}},
         "50",
         true,
         false,
         "x1",
         "store_badge_percent(40)"},
        {"badge of a plain key",
         {.Sku = "k",
          .Price = {{"Gems", 50}},
          .Items = {{"Medkit", 1}},
          .Presentation = {{"banner_type", "2"}, {"banner_text", "store_badge_double"}}},
         "50",
         true,
         false,
         "x1",
         "store_badge_double"},
        {"badge with two colons",
         {.Sku = "l",
          .Price = {{"Gems", 50}},
          .Items = {{"Medkit", 1}},
          .Presentation = {{"banner_type", "3"}, {"banner_text", "store_badge_percent:40:extra"}}},
         "50",
         true,
         false,
         "x1",
         "store_badge_percent(40)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        auto* tile = Make(c.Recipe, false, false);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Label(), c.Label);
        EXPECT_EQ(tile->CurrencyIconShown(), c.Icon);
        EXPECT_EQ(tile->CheckmarkShown(), c.Checkmark);
        // The table's empty string is recognised by its first character. The text itself is
        // compared only for a visible counter, since what a hidden one holds does not matter; the
        // badge below is treated the same way.
        EXPECT_EQ(tile->CounterShown(), *c.Counter != '\0');
        if (*c.Counter != '\0')
            EXPECT_EQ(tile->CounterText(), c.Counter);
        EXPECT_EQ(tile->BadgeShown(), *c.Badge != '\0');
        if (*c.Badge != '\0')
            EXPECT_EQ(tile->BadgeText(), c.Badge);
    }
}

TEST_P(StoreDisplayItemTest, ASpecialOfferOfFiveKindsShowsThreeInItsGridAndTheIndicator)
{
    // Five kinds are more than the grid's three places, so three entries appear and the indicator
    // stands for the rest.
    auto* five = Make({.Sku = "bundle",
                       .Price = {{"Gems", 80}},
                       .Items = {{"Medkit", 2}, {"Shield", 1}, {"Gem", 4}, {"Key", 1}, {"Tonic", 3}}},
                      true, true);
    ASSERT_NE(five, nullptr);
    // Checked before the grid is used, because a missing one would otherwise end the test run with
    // a crash.
    ASSERT_NE(five->BundleGrid(), nullptr);
    EXPECT_EQ(five->BundleGrid()->Entries().size(), 3u);
    EXPECT_TRUE(five->MoreItemsShown());

    // The boundary case: three kinds fill the grid exactly, and the indicator must stay hidden
    // because nothing is left out.
    auto* three = Make({.Sku = "small", .Price = {{"Gems", 80}}, .Items = {{"Medkit", 2}, {"Shield", 1}, {"Gem", 4}}},
                       true, true);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->BundleGrid()->Entries().size(), 3u);
    EXPECT_FALSE(three->MoreItemsShown());
}

// The first phone size is enough here, since the checks are about texts, visibility and counts and
// not about positions on the screen.
INSTANTIATE_TEST_SUITE_P(Phone, StoreDisplayItemTest,
                         testing::Values(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Corvane::Store
