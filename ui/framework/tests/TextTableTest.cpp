/*
 * Pins down how a text table is edited, read from JSON and written back, and how the manager
 * treats a table that fails to load. The table keeps its entries in file order and finds them by
 * key, so the tests look at both the ordered list and the lookup after each kind of change. The
 * edit stamp is compared as well, since it must move on a real change and stay put when nothing
 * happened. Loading is all or nothing for a table.
 */
#include "ui/framework/text/TextAsset.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

// Leaves Key empty, because SetEntry is given the key separately.
TextValue Entry(std::string value, std::optional<std::string> context = std::nullopt, int gender = 0)
{
    TextValue entry;
    entry.Value = std::move(value);
    entry.Meta.Context = std::move(context);
    entry.Meta.Gender = gender;
    return entry;
}

TextAsset Loaded(std::string_view json)
{
    TextAsset table;
    std::string error;
    // A failure here is recorded but does not stop the test, since the fatal gtest checks need a
    // function that returns void.
    EXPECT_TRUE(table.Load(json, error)) << error;
    return table;
}

// A fixed stamp, so a test can tell whether an edit moved it by comparing with this text.
constexpr std::string_view kStamped = R"({"Created":"01/02/2026 10:00","Edited":"01/02/2026 10:00","ValueTable":[]})";

TEST(TextTable, ValueEqualToItsKeyIsNeverStored)
{
    TextAsset table = Loaded(kStamped);
    table.SetEntry("a.b", Entry("a.b"));
    EXPECT_TRUE(table.ValueTable().empty());
    EXPECT_EQ(table.Edited(), "01/02/2026 10:00");
}

TEST(TextTable, EmptyValueOverAFullOneTakesOnlyTheContext)
{
    TextAsset table;
    table.SetEntry("k", Entry("full", "old", 2));
    // An empty value does not wipe a full one: the text "full" and gender 2 stay, and only the
    // context goes from "old" to "new". The gender 0 passed along with it is dropped too.
    table.SetEntry("k", Entry("", "new", 0));
    ASSERT_EQ(table.ValueTable().size(), 1U);
    EXPECT_EQ(table.ValueTable()[0].Value, "full");
    EXPECT_EQ(table.ValueTable()[0].Meta.Gender, 2);
    EXPECT_EQ(table.ValueTable()[0].Meta.Context, std::optional<std::string>("new"));
}

TEST(TextTable, AppendsAndReplacesInPlace)
{
    TextAsset table = Loaded(kStamped);
    table.SetEntry("one", Entry("1"));
    table.SetEntry("two", Entry("2"));
    // Setting a key that exists keeps its position, so "one" is still at index 0 with the new text
    // and the list does not grow to three.
    table.SetEntry("one", Entry("uno", std::nullopt, 1));
    ASSERT_EQ(table.ValueTable().size(), 2U);
    EXPECT_EQ(table.ValueTable()[0].Key, "one");
    EXPECT_EQ(table.ValueTable()[0].Value, "uno");
    EXPECT_EQ(table.ValueTable()[1].Key, "two");
    EXPECT_NE(table.Edited(), "01/02/2026 10:00");
    std::string value;
    EXPECT_TRUE(table.TryGetValue("one", value));
    EXPECT_EQ(value, "uno");
}

TEST(TextTable, RemovesTheLastEntryOfAKeyAndTheIndexFollows)
{
    TextAsset table = Loaded(R"({"ValueTable":[{"Key":"k","Value":"first"},{"Key":"m","Value":"mid"},
                                                {"Key":"k","Value":"second"}]})");
    // Takes out "second", the later of the two k entries, leaving first and mid. The next removal
    // takes index 0, which moves m from index 1 to 0, so a lookup still using the old position
    // would miss it.
    ASSERT_TRUE(table.RemoveEntry("k"));
    ASSERT_EQ(table.ValueTable().size(), 2U);
    EXPECT_EQ(table.ValueTable()[0].Value, "first");
    ASSERT_TRUE(table.RemoveEntry("k"));
    std::string value;
    EXPECT_FALSE(table.TryGetValue("k", value));
    EXPECT_TRUE(table.TryGetValue("m", value));
    EXPECT_EQ(value, "mid");
    const std::string edited = table.Edited();
    // Removing a key that is gone returns false and leaves both the list and the edit stamp as
    // they were.
    EXPECT_FALSE(table.RemoveEntry("k"));
    EXPECT_EQ(table.ValueTable().size(), 1U);
    EXPECT_EQ(table.Edited(), edited);
}

TEST(TextTable, DuplicateKeysLoadAsTheyStandAndTheFirstWins)
{
    TextAsset table = Loaded(R"({"ValueTable":[{"Key":"k","Value":"first"},{"Key":"k","Value":"second"}]})");
    EXPECT_EQ(table.ValueTable().size(), 2U);
    std::string value;
    EXPECT_TRUE(table.TryGetValue("k", value));
    EXPECT_EQ(value, "first");
    // An edit goes to the same entry a lookup finds, the first one, and the later duplicate keeps
    // its text.
    table.SetEntry("k", Entry("again"));
    EXPECT_EQ(table.ValueTable()[0].Value, "again");
    EXPECT_EQ(table.ValueTable()[1].Value, "second");
}

TEST(TextTable, WritesMembersInOrderAndRoundTripsByteForByte)
{
    TextAsset table = Loaded(kStamped);
    table.SetEntry("a.b", Entry("Hello {n1}", "greeting", 1));
    table.SetEntry("c", Entry("ünïcode \"quoted\""));
    const std::string written = table.ToJson();
    // Each search gives the first match, and the quotes are part of the pattern, so "Value" cannot
    // match inside "ValueTable".
    EXPECT_LT(written.find("\"Created\""), written.find("\"Edited\""));
    EXPECT_LT(written.find("\"Edited\""), written.find("\"ValueTable\""));
    EXPECT_LT(written.find("\"Key\""), written.find("\"Value\""));
    EXPECT_LT(written.find("\"Value\""), written.find("\"TextMetaData\""));
    EXPECT_LT(written.find("\"Context\""), written.find("\"Gender\""));
    EXPECT_NE(written.find("\n  \"Edited\""), std::string::npos);
    // A missing context is written as null rather than left out; entry c supplies it here.
    EXPECT_NE(written.find("\"Context\": null"), std::string::npos);
    EXPECT_EQ(Loaded(written).ToJson(), written);
}

TEST(TextTable, ReadsOnlyTheMembersPresent)
{
    TextAsset table;
    const std::string created = table.Created();
    std::string error;
    ASSERT_TRUE(table.Load(R"({"Edited":"e","Other":[1,2],"ValueTable":[{"Key":"k"}]})", error)) << error;
    // Created is absent from the JSON, so it keeps what the new table had. The unknown member
    // Other is skipped without an error.
    EXPECT_EQ(table.Created(), created);
    EXPECT_EQ(table.Edited(), "e");
    ASSERT_EQ(table.ValueTable().size(), 1U);
    EXPECT_EQ(table.ValueTable()[0].Value, "");
    EXPECT_EQ(table.ValueTable()[0].Meta.Context, std::nullopt);
    EXPECT_EQ(table.ValueTable()[0].Meta.Gender, 0);
}

TEST(TextTable, CorruptTablesFailWholeAndChangeNothing)
{
    // Covers wrong types at each level, cut off or empty input, and numbers that are no valid
    // gender: 1.5 is not whole, and 4294967296 is 2 to the power 32, too large for a 32-bit int.
    const char* corrupt[] = {
        R"({"ValueTable":[{"Key":"k","TextMetaData":{"Gender":"female"}}]})",
        R"({"ValueTable":{"Key":"k"}})",
        R"({"ValueTable":["k"]})",
        R"({"ValueTable":[{"Key":7}]})",
        R"({"ValueTable":[{"Key":"k","Value":["v"]}]})",
        R"({"ValueTable":[{"Key":"k","TextMetaData":{"Gender":1.5}}]})",
        R"({"ValueTable":[{"Key":"k","TextMetaData":{"Gender":4294967296}}]})",
        R"({"ValueTable":[{"Key":"k","TextMetaData":{"Context":3}}]})",
        R"({"ValueTable":[{"Key":"k","TextMetaData":[]}]})",
        R"({"Created":5})",
        R"([])",
        R"({"ValueTable":[)",
        "",
    };
    for (const char* json : corrupt)
    {
        // A new table for each input, so an entry lost to one bad load cannot hide behind the
        // next.
        TextAsset table = Loaded(R"({"ValueTable":[{"Key":"kept","Value":"v"}]})");
        std::string error;
        EXPECT_FALSE(table.Load(json, error)) << json;
        EXPECT_FALSE(error.empty()) << json;
        ASSERT_EQ(table.ValueTable().size(), 1U) << json;
        EXPECT_EQ(table.ValueTable()[0].Key, "kept");
    }
}

TEST(TextTable, ACorruptTableStaysAbsentFromTheManager)
{
    TextManager manager;
    std::string error;
    EXPECT_FALSE(manager.AddTable("UI", R"({"ValueTable":7})", error));
    EXPECT_NE(error.find("UI"), std::string::npos);
    EXPECT_EQ(manager.FindTable("UI"), nullptr);
    ASSERT_TRUE(manager.AddTable("UI", R"({"ValueTable":[{"Key":"k","Value":"v"}]})", error));
    // A failed load under a name already in use leaves the earlier table in place, so UI.k still
    // resolves.
    EXPECT_FALSE(manager.AddTable("UI", "{", error));
    std::string value;
    EXPECT_TRUE(manager.TryRetrieveValueForKey("UI.k", value));
}

TEST(TextValueLoad, OverwritesTheFieldsPresent)
{
    TextValue entry = Entry("old", "ctx", 3);
    entry.Key = "k";
    std::string error;
    ASSERT_TRUE(entry.Load(R"({"Value":"new","TextMetaData":{"Gender":1}})", error)) << error;
    EXPECT_EQ(entry.Key, "k");
    EXPECT_EQ(entry.Value, "new");
    // TextMetaData is merged member by member: Gender is given and replaced, Context is not and
    // stays.
    EXPECT_EQ(entry.Meta.Context, std::optional<std::string>("ctx"));
    EXPECT_EQ(entry.Meta.Gender, 1);
    EXPECT_FALSE(entry.Load(R"("text")", error));
    EXPECT_EQ(entry.Value, "new");
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
