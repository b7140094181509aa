/*
 * Checks that the dependency catalog reads its JSON form or gives an error naming the problem,
 * that string lookups outside its table give no text, and that GUID text is parsed in two
 * spellings and written in one. The JSON cases are rows of a table run through a single test body;
 * the rest build their input directly.
 */
#include "boot/content/DependencyCatalog.h"

#include "boot/content/GuidText.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Boot::Content
{
namespace
{

struct FromJsonCase
{
    const char* Name;
    // A std::string and not a literal pointer, because the deep nesting row builds its text at run
    // time.
    std::string Text;
    const char* Error; // a part of the error, or empty for a catalog that reads
};

class DependencyCatalogFromJson : public testing::TestWithParam<FromJsonCase>
{
};

TEST_P(DependencyCatalogFromJson, ReadsTheSerializedFormAndRefusesAnythingElse)
{
    const auto read = DependencyCatalog::FromJson(GetParam().Text);
    if (std::string(GetParam().Error).empty())
        EXPECT_TRUE(read) << read.Error().Message;
    else
    {
        // Stops here if the catalog was read, since there is then no error to look into.
        ASSERT_FALSE(read);
        EXPECT_NE(read.Error().Message.find(GetParam().Error), std::string::npos) << read.Error().Message;
    }
}

// The number rows sit outside their ranges: 4294967296 is 2^32, one more than 32 bits can hold,
// and 40000 is above 32767, the largest signed 16-bit value. "WithoutOptions" uses index 0 with an
// empty string table and still reads, so indices are not checked against the table while reading.
// The 40 nested arrays are well-formed JSON, refused for their depth alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DependencyCatalogFromJson,
    testing::Values(
        FromJsonCase{
            "Good",
            R"({"_assets":[{"_guidIndex":0,"_dep":[{"_typeIndex":1,"_guids":[0],"_assetOpt":[1]}]}],"_strings":["a","b"]})",
            ""},
        FromJsonCase{"WithoutOptions",
                     R"({"_assets":[{"_guidIndex":0,"_dep":[{"_typeIndex":1,"_guids":[0]}]}],"_strings":[]})", ""},
        FromJsonCase{"Empty", "", "not JSON"}, FromJsonCase{"Truncated", R"({"_assets":[{"_guidIndex":0)", "not JSON"},
        FromJsonCase{"NotAnObject", "[]", "not an object"},
        FromJsonCase{"NoStrings", R"({"_assets":[]})", "no _strings"},
        FromJsonCase{"StringOfWrongType", R"({"_assets":[],"_strings":["a",7]})", "string 1 is not text"},
        FromJsonCase{"GuidIndexAsText", R"({"_assets":[{"_guidIndex":"0"}],"_strings":[]})", "_guidIndex"},
        FromJsonCase{"GuidIndexPast32Bits", R"({"_assets":[{"_guidIndex":4294967296}],"_strings":[]})", "_guidIndex"},
        FromJsonCase{"IndexPast16Bits",
                     R"({"_assets":[{"_guidIndex":0,"_dep":[{"_typeIndex":0,"_guids":[40000]}]}],"_strings":[]})",
                     "16-bit"},
        FromJsonCase{"GuidsMissing", R"({"_assets":[{"_guidIndex":0,"_dep":[{"_typeIndex":0}]}],"_strings":[]})",
                     "16-bit"},
        FromJsonCase{"DeepNesting", std::string(40, '[') + std::string(40, ']'), "deeply"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DependencyCatalog, GivesNoTextForIndicesOutsideTheTable)
{
    const DependencyCatalog catalog({}, {"a", "b"});
    EXPECT_EQ(catalog.GetString(1), "b");
    EXPECT_EQ(catalog.GetString(-1), std::nullopt);
    EXPECT_EQ(catalog.GetString(2), std::nullopt);
    // Both -1 and 2 give no text, but only 2 counts as out of the table. A negative index is thus
    // told apart from one that points past the two strings.
    EXPECT_FALSE(catalog.OutOfTable(-1));
    EXPECT_TRUE(catalog.OutOfTable(2));
}

TEST(GuidText, ReadsBothSpellingsAndWritesTheCompactOne)
{
    const auto compact = GuidText::Parse("5f0c0d4e9a1b4c2d8e3f4a5b6c7d8e9f");
    const auto grouped = GuidText::Parse("5F0C0D4E-9A1B-4C2D-8E3F-4A5B6C7D8E9F");
    ASSERT_TRUE(compact);
    EXPECT_EQ(compact, grouped);
    EXPECT_EQ(GuidText::ToCompact(*compact), "5f0c0d4e9a1b4c2d8e3f4a5b6c7d8e9f");
    // The right length of 32, but the last character is not a hex digit. The next key fails too,
    // so an ordinary asset name is not taken for a GUID.
    EXPECT_EQ(GuidText::Parse("5f0c0d4e9a1b4c2d8e3f4a5b6c7d8e9g"), std::nullopt);
    EXPECT_EQ(GuidText::Parse("hero_prefab"), std::nullopt);
}

} // namespace
} // namespace Ruvadi::Boot::Content
