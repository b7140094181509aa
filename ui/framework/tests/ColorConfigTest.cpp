/*
 * Checks the colour table of the UI: its default values, the list of its named fields, and how a
 * JSON text overrides them. Defaults are read by name through Find, while the JSON tests go
 * through FromJson and look at the returned config, the error list and the captured log together.
 * In the JSON cases shown a config always comes back; what fails to parse leaves defaults in
 * place. A bad value is an error in both the list and the log, whereas an unknown name is a
 * warning in the log alone.
 */
#include "ui/framework/api/ColorConfig.h"

#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

// Scales each channel from 0..255 to 0..1, so 0xFF gives 1.0 and 0x80 gives 128/255, about 0.502.
// The arguments are not clamped.
Engine::Color Bytes(int red, int green, int blue, int alpha)
{
    return {static_cast<float>(red) / 255.0F, static_cast<float>(green) / 255.0F, static_cast<float>(blue) / 255.0F,
            static_cast<float>(alpha) / 255.0F};
}

// Compares with the tolerance of Approximately, as channels come from divisions. A mismatch does
// not end the test, and the message prints the actual channels because the macro alone would show
// just a false condition.
void ExpectColor(const Engine::Color& actual, const Engine::Color& expected, const std::string& what)
{
    EXPECT_TRUE(Engine::Color::Approximately(actual, expected))
        << what << ": " << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a;
}

struct DefaultCase
{
    const char* Field;
    Engine::Color Expected;
};

class ColorConfigDefaults : public testing::TestWithParam<DefaultCase>
{
};

TEST_P(ColorConfigDefaults, HoldTheTablesValue)
{
    const ColorConfig config;
    const Engine::Color* color = config.Find(GetParam().Field);
    // Find returns null for a name it does not know, so a misspelt row ends here instead of being
    // dereferenced.
    ASSERT_NE(color, nullptr) << GetParam().Field;
    ExpectColor(*color, GetParam().Expected, GetParam().Field);
}

// The field name doubles as the test name, so each row must name a different field and use
// letters, digits or underscores. The two greys are given as floats since 0.5 falls between the
// byte steps 127/255 and 128/255.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorConfigDefaults,
    testing::Values(DefaultCase{"SlotReadyHalftone", Bytes(0x60, 0x00, 0x00, 0xFF)},
                    DefaultCase{"MaterialsBgDisabled", Bytes(0x6C, 0x89, 0x9D, 0xFF)},
                    DefaultCase{"TabIconNotSelected", Bytes(0x7B, 0x67, 0xDB, 0xFF)},
                    DefaultCase{"ButtonActiveSecondary", Bytes(0xF5, 0xD3, 0x79, 0xFF)},
                    DefaultCase{"VaultOverCapacityTextColor", Bytes(0xFB, 0x1E, 0x66, 0xFF)},
                    DefaultCase{"VillainSpawnDifficultyEasyText", Bytes(0x00, 0xDE, 0xFF, 0xFF)},
                    DefaultCase{"VillainSpawnDifficultyVeryHardFrame", Bytes(0xCC, 0x41, 0xF9, 0xFF)},
                    DefaultCase{"CostBoxEnabled", Bytes(0x00, 0x00, 0x00, 0xFF)},
                    DefaultCase{"CostBoxDisabled", Engine::Color(0.5F, 0.5F, 0.5F, 1.0F)},
                    DefaultCase{"BriefcaseOverviewButtonDisabled", Engine::Color(0.5F, 0.5F, 0.5F, 1.0F)},
                    DefaultCase{"BriefcaseOverviewCantAfford", Bytes(0xEB, 0x40, 0x35, 0xFF)},
                    // Fields the table leaves out are transparent black.
                    DefaultCase{"HighlightYellow", Engine::Color(0, 0, 0, 0)},
                    DefaultCase{"HardProgessText", Engine::Color(0, 0, 0, 0)},
                    DefaultCase{"QuestTrackerTabSelected", Engine::Color(0, 0, 0, 0)}),
    [](const testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.Field); });

TEST(ColorConfig, HasItsFieldsInDeclarationOrderAndTheTierList)
{
    const auto& fields = ColorConfig::Fields();
    EXPECT_EQ(fields.front().Name, "HighlightYellow");
    EXPECT_EQ(fields[1].Name, "SlotReadyHalftone");
    EXPECT_EQ(fields.back().Name, "BriefcaseOverviewCantAfford");
    // Sets drop duplicates, so a size equal to the field count proves that no name and no member
    // is listed twice, as a copied table row would do.
    std::set<std::string_view> names;
    std::set<const Engine::Color*> members;
    const ColorConfig config;
    for (const auto& field : fields)
    {
        names.insert(field.Name);
        // Resolves the member pointer on one shared config, which makes the addresses comparable
        // between fields.
        members.insert(&(config.*field.Member));
    }
    EXPECT_EQ(names.size(), fields.size());
    EXPECT_EQ(members.size(), fields.size());
    // The tier list is a member of the config but holds several colours, so the lookup for a
    // single colour does not offer it.
    EXPECT_EQ(config.Find("BriefcaseTierColor"), nullptr);
    EXPECT_EQ(config.Find("NoSuchColor"), nullptr);
    EXPECT_EQ(config.Name(), "color_config");

    // Ends the test on a wrong size, because the loop below indexes four entries.
    ASSERT_EQ(config.BriefcaseTierColor.size(), 4U);
    const std::vector<Engine::Color> tiers{Bytes(0xCB, 0xCB, 0xCB, 0xFF), Bytes(0x4E, 0x8F, 0x2E, 0xFF),
                                           Bytes(0x51, 0x93, 0xC0, 0xFF), Bytes(0x75, 0x85, 0xD0, 0xFF)};
    for (std::size_t i = 0; i < tiers.size(); ++i)
    {
        ExpectColor(config.BriefcaseTierColor[i], tiers[i], "tier " + std::to_string(i));
    }
}

TEST(ColorConfig, AnAssetSetsItsFieldsAndLeavesTheRestAtTheirDefaults)
{
    Core::Testing::LogCapture log;
    std::vector<std::string> errors;
    // Covers both accepted lengths: eight digits carry their alpha, as "#00000080" with 0x80,
    // while the six of "#ffee00" get alpha 0xFF. Lower case digits are accepted too.
    const auto config = ColorConfig::FromJson(R"({"TabSelected": "#112233FF", "HighlightYellow": "#ffee00",
        "CostBoxDisabled": "#00000080", "BriefcaseTierColor": ["#010203FF", "#FFFFFF00"]})",
                                              errors, "ui_colors");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_EQ(config->Name(), "ui_colors");
    ExpectColor(config->TabSelected, Bytes(0x11, 0x22, 0x33, 0xFF), "TabSelected");
    ExpectColor(config->HighlightYellow, Bytes(0xFF, 0xEE, 0x00, 0xFF), "HighlightYellow");
    ExpectColor(config->CostBoxDisabled, Bytes(0x00, 0x00, 0x00, 0x80), "CostBoxDisabled");
    ExpectColor(config->TabNotSelected, Bytes(0x19, 0x0E, 0x32, 0xFF), "TabNotSelected");
    ExpectColor(config->MissionComplete, Engine::Color(0, 0, 0, 0), "MissionComplete");
    // The asset's list replaces the default one as a whole: two entries leave two tiers, not two
    // overridden and two defaults.
    ASSERT_EQ(config->BriefcaseTierColor.size(), 2U);
    ExpectColor(config->BriefcaseTierColor[0], Bytes(1, 2, 3, 0xFF), "tier 0");
    ExpectColor(config->BriefcaseTierColor[1], Bytes(0xFF, 0xFF, 0xFF, 0), "tier 1");
}

// A value that does not parse keeps the field's default, with one error that names the field.
struct BadValueCase
{
    const char* Name;
    const char* Json;
    const char* Named; // what the error names
};

class ColorConfigBadValue : public testing::TestWithParam<BadValueCase>
{
};

TEST_P(ColorConfigBadValue, KeepsTheDefaultWithOneError)
{
    Core::Testing::LogCapture log;
    std::vector<std::string> errors;
    const auto config = ColorConfig::FromJson(GetParam().Json, errors);
    const ColorConfig defaults;
    // One bad value must give one error, and index 0 is read next.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find(GetParam().Named), std::string::npos) << errors[0];
    ASSERT_EQ(log.Lines.size(), 1U);
    EXPECT_EQ(log.Lines[0].Type, Engine::LogType::Error);
    EXPECT_NE(log.Lines[0].Text.find(GetParam().Named), std::string::npos) << log.Lines[0].Text;
    ExpectColor(config->TabSelected, defaults.TabSelected, "TabSelected");
    // One bad entry rejects the whole list. In the row ABadTier entry 3 is a valid opaque black,
    // so finding the default there shows that the good entries were not taken over either.
    ASSERT_EQ(config->BriefcaseTierColor.size(), defaults.BriefcaseTierColor.size());
    ExpectColor(config->BriefcaseTierColor[3], defaults.BriefcaseTierColor[3], "tier 3");
    // The fields beside the bad one are still read.
    ExpectColor(config->DifficultyHard, Bytes(1, 1, 1, 1), "DifficultyHard");
}

// The wrong values are five digits, letters beyond F, a missing hash, a number instead of a
// string, one bad list entry and a string in place of a list. Entries are counted from 0, so "red"
// is entry 1.
INSTANTIATE_TEST_SUITE_P(
    Values, ColorConfigBadValue,
    testing::Values(
        BadValueCase{"TooShort", R"({"TabSelected": "#12345", "DifficultyHard": "#01010101"})", "TabSelected"},
        BadValueCase{"NotHex", R"({"TabSelected": "#GG0000FF", "DifficultyHard": "#01010101"})", "TabSelected"},
        BadValueCase{"NoHash", R"({"TabSelected": "11223344", "DifficultyHard": "#01010101"})", "TabSelected"},
        BadValueCase{"ANumber", R"({"TabSelected": 12, "DifficultyHard": "#01010101"})", "TabSelected"},
        BadValueCase{"ABadTier",
                     R"({"BriefcaseTierColor": ["#000000FF", "red", "#000000FF", "#000000FF"],
                         "DifficultyHard": "#01010101"})",
                     "BriefcaseTierColor entry 1"},
        BadValueCase{"TiersNotAList", R"({"BriefcaseTierColor": "#000000FF", "DifficultyHard": "#01010101"})",
                     "BriefcaseTierColor"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.Name); });

TEST(ColorConfig, AnUnknownFieldIsOneWarning)
{
    Core::Testing::LogCapture log;
    std::vector<std::string> errors;
    const auto config = ColorConfig::FromJson(R"({"NoSuchColor": "#FFFFFFFF", "TabSelected": "#010203FF"})", errors);
    // An unknown name does not reach the caller's error list, and the known field beside it is
    // still read.
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(log.Lines.size(), 1U);
    EXPECT_EQ(log.Lines[0].Type, Engine::LogType::Warning);
    EXPECT_NE(log.Lines[0].Text.find("NoSuchColor"), std::string::npos) << log.Lines[0].Text;
    ExpectColor(config->TabSelected, Bytes(1, 2, 3, 0xFF), "TabSelected");
}

TEST(ColorConfig, ATextThatIsNoObjectKeepsEveryDefault)
{
    // A list at the top, an object cut off after its colon, an empty text and a deeply nested
    // list. Each must end in one error, not in a crash or a missing config.
    for (const char* json : {"[\"#FFFFFFFF\"]", "{\"TabSelected\": ", "", "[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]"})
    {
        // Created anew for each text, so that the count of one line applies to that text alone.
        Core::Testing::LogCapture log;
        std::vector<std::string> errors;
        const auto config = ColorConfig::FromJson(json, errors);
        EXPECT_EQ(errors.size(), 1U) << json;
        EXPECT_EQ(log.Lines.size(), 1U) << json;
        ExpectColor(config->TabSelected, Bytes(0x36, 0x1C, 0x6D, 0xFF), json);
    }
}

} // namespace
} // namespace Ruvadi::UI::Framework
