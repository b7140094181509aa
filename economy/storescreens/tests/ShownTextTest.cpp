#include "economy/storescreens/helpers/ShownText.h"

#include "core/Singleton.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Helper::Utils
{
namespace
{

constexpr const char* kStoreTable = R"({"ValueTable":[
    {"Key":"buy_for","Value":"Buy for"},
    {"Key":"hours_minutes_timer","Value":"{0}h {1}m"},
    {"Key":"Deals_name","Value":"Deals"},
    {"Key":"limit","Value":"Limit: {0} per player"},
    {"Key":"blank","Value":""}]})";

class StoreShownText : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_texts.AddTable("Store", kStoreTable, error)) << error;
        ASSERT_TRUE(m_texts.AddTable("UI", R"({"ValueTable":[{"Key":"buy_for","Value":"Not the store's"}]})", error))
            << error;
    }

    Ruvadi::UI::Framework::Text::TextManager m_texts;
    Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore m_swap =
        Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(m_texts);
};

struct ShownCase
{
    const char* Name;
    const char* Given;
    const char* Shown;
};

TEST_F(StoreShownText, AStoreKeyShowsItsEntryAndAnythingElseShowsAsGiven)
{
    const ShownCase cases[] = {
        {"LibraryKey", "buy_for", "Buy for"},
        {"CategoryTab", "Deals_name", "Deals"},
        {"Price", "50", "50"},
        {"ResolvedName", "Starter pack", "Starter pack"},
        {"KeyTheTableLacks", "store_item_expired", "store_item_expired"},
        // The library passes no arguments to its views: a text that needs them keeps its key.
        {"EntryWithArguments", "hours_minutes_timer", "hours_minutes_timer"},
        {"EmptyEntry", "blank", "blank"},
        {"Empty", "", ""},
        // Only the Store table is the library's: another table's key is no store text.
        {"OtherTablesKey", "UI.buy_for", "UI.buy_for"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownText::Of(c.Given), c.Shown) << c.Name;
}

struct FormattedCase
{
    const char* Name;
    const char* Given;
    std::vector<std::string> Args;
    const char* Shown;
};

TEST_F(StoreShownText, AFormattedStoreKeyTakesItsArgumentsInOrder)
{
    const FormattedCase cases[] = {
        {"Timer", "hours_minutes_timer", {"1", "59"}, "1h 59m"},
        {"OneArgument", "limit", {"3"}, "Limit: 3 per player"},
        {"ExtraArgumentsUnused", "limit", {"3", "4"}, "Limit: 3 per player"},
        // One argument short: the entry cannot be shown whole, so the text stays as given.
        {"TooFewArguments", "hours_minutes_timer", {"1"}, "hours_minutes_timer"},
        // An argument that looks like a placeholder is shown as it is, not replaced again.
        {"ArgumentLikeAPlaceholder", "hours_minutes_timer", {"{1}", "5"}, "{1}h 5m"},
        {"NoEntry", "hours_minutes_timer(1,59)", {"1", "59"}, "hours_minutes_timer(1,59)"},
        {"PlainEntry", "buy_for", {"7"}, "Buy for"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownText::Of(c.Given, c.Args), c.Shown) << c.Name;
}

TEST(StoreShownTextWithoutTables, ShowsEveryTextAsGiven)
{
    EXPECT_EQ(ShownText::Of("buy_for"), "buy_for");
}

} // namespace
} // namespace Corvane::Helper::Utils
