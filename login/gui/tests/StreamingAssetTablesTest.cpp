/*
 * Checks the localization tables in the source assets folder, first as plain JSON and then through
 * the real LocalizationManager. ReadStrict turns a file into a key-to-text map and reports
 * malformed content as test failures; Placeholders reduces a text to the set of its numbered
 * slots. With these, the languages of a table are compared with english, and the deletion table
 * with a fixed list of keys. The last test loads the tables in a runtime that points at the same
 * folder, so a file that passes the strict reading must also be found by the manager.
 */
#include "login/gui/LocalizationManager.h"
#include "login/gui/tests/ScreenTestScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
namespace
{

// The build defines the path. kTables is built from this constant and must stay below it, since
// globals in one file are initialized in order of definition.
const std::filesystem::path kAssets = RUVADI_STREAMING_ASSETS_SOURCE;
const std::filesystem::path kTables = kAssets / "cvx-localization";

using Table = std::map<std::string, std::string>;

// Reads a table file strictly: an object with one array of strings of even length, keys unique, texts not empty.
Table ReadStrict(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing runs with exceptions off: a missing, empty or broken file gives a discarded value,
    // which is no object and is reported below.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    EXPECT_TRUE(json.is_object()) << file;
    // The contains check must come before the lookup, because operator[] on a const json object
    // needs the key to exist.
    if (!json.is_object() || !json.contains("data") || !json["data"].is_array())
    {
        ADD_FAILURE() << file << ": no data array";
        return {};
    }
    const auto& data = json["data"];
    EXPECT_EQ(data.size() % 2, 0u) << file;
    Table table;
    // Comparing i + 1 with the size leaves out an unpaired last element and copes with an empty
    // array, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
    {
        if (!data[i].is_string() || !data[i + 1].is_string())
        {
            ADD_FAILURE() << file << ": element " << i << " is not a string";
            continue;
        }
        const auto key = data[i].get<std::string>();
        const auto value = data[i + 1].get<std::string>();
        EXPECT_FALSE(value.empty()) << file << ": " << key;
        // emplace keeps the first text of a repeated key and returns false, which is how
        // duplicates are noticed.
        EXPECT_TRUE(table.emplace(key, value).second) << file << ": " << key << " twice";
    }
    return table;
}

// Being a set, the result ignores order and repeats, so a translation may move its slots: "{1} {0}
// {0}" equals "{0} {1}". An unclosed "{0" does not match.
std::set<std::string> Placeholders(const std::string& text)
{
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// Folder names directly under the tables folder serve as table ids; loose files there are skipped.
// The order is whatever the file system gives.
std::vector<std::string> TableIds()
{
    std::vector<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(kTables))
        if (entry.is_directory())
            ids.push_back(entry.path().filename().string());
    return ids;
}

TEST(StreamingAssetTables, EveryLanguageOfATableHasTheSameKeysAndPlaceholders)
{
    const auto ids = TableIds();
    // Without this an empty folder would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(ids.empty());
    for (const auto& id : ids)
    {
        std::map<std::string, Table> languages;
        // Whatever lies in the table's folder is read as a language named by its file stem,
        // "thai.json" as "thai", so a stray file there fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(kTables / id))
            languages[entry.path().stem().string()] = ReadStrict(entry.path());
        ASSERT_TRUE(languages.contains("english")) << id;
        ASSERT_TRUE(languages.contains("thai")) << id;
        const Table& english = languages.at("english");
        for (const auto& [language, table] : languages)
        {
            // Equal sizes together with every english key being found prove equal key sets; the
            // lookup alone would let a language carry extra keys.
            ASSERT_EQ(table.size(), english.size()) << id << "/" << language;
            for (const auto& [key, text] : english)
            {
                const auto found = table.find(key);
                ASSERT_NE(found, table.end()) << id << "/" << language << " lacks " << key;
                EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << id << "/" << language << ": " << key;
            }
        }
    }
}

// The keys the account-deletion screens use, with the placeholders their texts are given.
TEST(StreamingAssetTables, TheDeletionTableHoldsEveryKeyOfTheDeletionScreens)
{
    const std::map<std::string, std::set<std::string>> keys{
        {"delete_account_intro_title", {}},
        {"delete_account_intro_desc", {}},
        {"delete_account_button_continue", {}},
        {"delete_account_button_back", {}},
        {"delete_account_helpshift_verify_title", {}},
        {"delete_account_helpshift_verify_desc", {"{0}"}},
        {"delete_account_helpshift_verify_note", {"{0}"}},
        {"delete_account_button_ok", {}},
        {"delete_account_apple_revoke_help", {}},
        {"delete_account_error_generic_title", {}},
        {"delete_account_error_generic_desc", {}},
        {"delete_account_button_contact_corvane", {}},
        {"delete_account_button_try_again", {}},
        {"delete_account_scheduled_title", {}},
        {"delete_account_scheduled_desc", {}},
        {"delete_account_device_lock_title", {}},
        {"delete_account_device_lock_desc", {}},
        {"delete_account_device_lock_help", {}},
        {"delete_account_button_cancel", {}},
        {"delete_account_confirm_account_deletion_title", {}},
        {"delete_account_confirm_account_deletion_prompt", {"{0}"}},
        {"delete_account_confirm_account_deletion_username", {}},
        {"delete_account_confirm_account_deletion_error", {}},
        {"delete_account_confirm_account_delete_button", {}},
        {"delete_account_authenticate_prompt_text", {}},
        {"delete_account_authenticate_prompt_text_raw", {}},
    };
    for (const char* language : {"english", "thai"})
    {
        const Table table = ReadStrict(kTables / "cvx-delete-account" / (std::string(language) + ".json"));
        for (const auto& [key, placeholders] : keys)
        {
            const auto found = table.find(key);
            ASSERT_NE(found, table.end()) << language << " lacks " << key;
            // The slots must match exactly, so a slot too many fails as well as one too few. Keys
            // in the table that are not listed here are not checked.
            EXPECT_EQ(Placeholders(found->second), placeholders) << language << ": " << key;
        }
    }
}

class StreamingAssetsThroughTheManager : public Testing::ScreenTestScene
{
};

TEST_F(StreamingAssetsThroughTheManager, TheShippedTablesLoadInEveryLanguage)
{
    Ruvadi::Engine::AppInfo app;
    app.StreamingAssetsPath = kAssets.string();
    // The runtime takes the assets path at construction, so the base scene's one is replaced, the
    // old one being destroyed first.
    Runtime.reset();
    Runtime = std::make_unique<Ruvadi::Engine::Runtime>(Clock, app, Ruvadi::Engine::DeviceInfo{});
    for (const auto& id : TableIds())
        for (const char* language : {"English", "Thai"})
        {
            // A new manager for each table and language, because a second Initialize on the same
            // manager changes nothing.
            auto& manager = Runtime->CreateObject(id).AddComponent<LocalizationManager>();
            manager.SetTableId(id);
            manager.SetSupportedLanguages({"English", "Thai"});
            manager.Initialize(language);
            const Table english = ReadStrict(kTables / id / "english.json");
            ASSERT_FALSE(english.empty()) << id;
            // The english keys serve for both languages. The log count after the loops then covers
            // all these managers together.
            for (const auto& [key, text] : english)
                EXPECT_TRUE(manager.HasKey(key)) << id << "/" << language << ": " << key;
        }
    EXPECT_EQ(PlatformLines("Unable to find entry"), 0);
}

} // namespace
} // namespace Corvane::Platform::GuiFrameworkCommon
