// The vault, messages and pooled fights on the app's road.

#include "roads/economy/PoolRoad.h"

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Every run starts the whole client on a data folder of its own. The folders are remembered so
// that TearDown can delete them, also after a failed check.
class PoolRoadTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const auto& folder : m_folders)
            std::filesystem::remove_all(folder);
    }

    // The lines of one guest run on a fresh data folder that contain any of the texts.
    std::vector<std::string> RunLines(std::optional<std::int32_t> seed, const std::vector<std::string>& texts)
    {
        // The name ends in the number of folders so far, so two runs in a test use 0 and 1 and
        // share no saved state.
        m_folders.push_back(Testing::FreshDataDir("ruvadi-pool-road-" + std::to_string(m_folders.size())));
        AppOptions options;
        options.DataDir = m_folders.back().string();
        options.Login = "guest";
        options.PoolFightSeed = seed;
        // Has to exist before the client runs, or the lines would not be captured.
        Core::Testing::LogCapture capture;
        EXPECT_EQ(ClientApp(options).Run(), 0);
        std::vector<std::string> lines;
        // The result is grouped by text in the order given, not in log order, and a line that
        // contains two of the texts appears twice.
        for (const auto& text : texts)
            for (auto& line : capture.Containing(text))
                lines.push_back(std::move(line));
        return lines;
    }

    std::vector<std::filesystem::path> m_folders;
};

TEST(PoolDraws, PrintsTheGeneratorsDrawsOnOneLine)
{
    std::ostringstream out;
    // Draws are separated by single spaces with no trailing one, and the line break comes even
    // when no draws are asked for.
    PoolRoad::PrintDraws(42, 3, out);
    // The first draws of seed 42, as the reference generator gives them.
    EXPECT_EQ(out.str(), "1434747710 302596119 269548474\n");
    std::ostringstream none;
    PoolRoad::PrintDraws(42, 0, none);
    EXPECT_EQ(none.str(), "\n");
}

TEST_F(PoolRoadTest, OneSeedFillsTheFactionBaseFightAlikeOnEveryRun)
{
    const std::vector<std::string> texts = {"enemy slot ", "fight environment ", "fight difficulty",
                                            "messages: ", "badges: "};
    // Both runs start from fresh folders, so only the seed ties them together; equality covers the
    // drawn enemies as well as the messages and badges.
    const auto first = RunLines(42, texts);
    const auto second = RunLines(42, texts);
    EXPECT_EQ(first, second);
    // The waves add up as 2 + 2 + 3 = 7 slots.
    ASSERT_EQ(std::count_if(first.begin(), first.end(),
                            [](const std::string& line) { return line.find("enemy slot ") != std::string::npos; }),
              7)
        << "three waves: two actors, two rows of one, three actors";
    // Looks in the first run only, which is enough because the second was compared with it.
    const auto has = [&first](const std::string& text)
    {
        return std::any_of(first.begin(), first.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("messages: PlayerLevelUp 2, CharacterLevelUp 1, CharacterUnlock 1, SimpleTextToast 1, "
                    "BadgeMessage 4, VaultOverflowMessage 1, VaultOverflowPopupMessage 1, CharacterRankUp 1"));
    EXPECT_TRUE(has("badges: Map 1, Roster 1, Vault 1")) << "the training badge stays hidden without progress";
    // The search covers only lines picked by the texts above, so the two absences speak for enemy
    // slots, environment and the like, not for the whole log.
    EXPECT_FALSE(has("Phantom")) << "a pool entry without a character template is never drawn";
    EXPECT_FALSE(has("fight environment Lost"));
}

} // namespace
} // namespace Ruvadi::App
