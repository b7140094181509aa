// The platform libraries' screens that --contact-screen and --crossgame-screen show, in English and in Thai, each
// drawn as the client draws it and its dump put through the legibility check: the Thai texts (longer lines, marks
// above and below the letters) must fit their boxes as the English ones do.

#include "app/common/AppOptions.h"
#include "engine/render/Legibility.h"
#include "engine/tests/ScratchFolder.h"
#include "samples/ContactScreenSample.h"
#include "samples/CrossGameScreenSample.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

struct PlatformScreen
{
    std::string Option; // "--contact-screen" or "--crossgame-screen"
    std::string Name;   // the screen, "-thai" after it for the Thai one
};

void PrintTo(const PlatformScreen& screen, std::ostream* out)
{
    *out << screen.Option << " " << screen.Name;
}

std::vector<PlatformScreen> AllScreens()
{
    std::vector<PlatformScreen> screens;
    for (const std::string_view name : ContactScreenSample::kScreens)
        screens.push_back({"--contact-screen", std::string(name)});
    for (const std::string_view name : CrossGameScreenSample::kScreens)
        screens.push_back({"--crossgame-screen", std::string(name)});
    return screens;
}

class PlatformScreensLegibility : public testing::TestWithParam<PlatformScreen>
{
protected:
    // Runs the parameter's sample with a dump of its screen, in a scratch folder, and reads the dump back.
    void RunAndParse(Engine::ParsedUiDump& parsed)
    {
        const PlatformScreen& screen = GetParam();
        Engine::Testing::ScratchFolder folder("platform-screen-");
        AppOptions options;
        options.UiDumpFile = (folder.Path() / "screen.jsonl").string();
        const bool contacts = screen.Option == "--contact-screen";
        (contacts ? options.ContactScreen : options.CrossGameScreen) = screen.Name;
        ASSERT_EQ(contacts ? ContactScreenSample::Run(options) : CrossGameScreenSample::Run(options), 0);
        parsed = Engine::Legibility::Parse(Engine::Testing::ReadAll(options.UiDumpFile));
        ASSERT_TRUE(parsed.Error.empty()) << parsed.Error;
    }
};

TEST_P(PlatformScreensLegibility, EveryTextFitsAndStandsOutInBothLanguages)
{
    const PlatformScreen& screen = GetParam();
    Engine::ParsedUiDump parsed;
    ASSERT_NO_FATAL_FAILURE(RunAndParse(parsed));
    ASSERT_FALSE(parsed.Dump.Entries.empty());
    const auto report = Engine::Legibility::Check(parsed.Dump, Engine::ScreenSize{});
    std::string problems;
    for (const auto& problem : report.Problems)
        problems += "\n  " + problem.Message;
    EXPECT_TRUE(report.Passed()) << screen.Option << " " << screen.Name << problems;
}

// A modal's title says what the modal is about: it never reads as one of its buttons ("OK" above an "OK" button,
// "Send" above an error and a "Send" button).
TEST_P(PlatformScreensLegibility, AModalsTitleIsNotTheWordOfOneOfItsButtons)
{
    const PlatformScreen& screen = GetParam();
    Engine::ParsedUiDump parsed;
    ASSERT_NO_FATAL_FAILURE(RunAndParse(parsed));
    const auto panelOf = [](const std::string& path)
    {
        return path.substr(0, path.find("/Panel/") + 7);
    };
    for (const auto& title : parsed.Dump.Entries)
    {
        if (title.Kind != "text" || title.Text.empty() || !title.Path.ends_with("/Panel/Title"))
            continue;
        for (const auto& label : parsed.Dump.Entries)
            if (label.Kind == "text" && label.Path.ends_with("/Label") && label.Path.starts_with(panelOf(title.Path)))
                EXPECT_NE(label.Text, title.Text)
                    << screen.Option << " " << screen.Name << ": " << title.Path << " reads as " << label.Path;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlatformScreensLegibility, testing::ValuesIn(AllScreens()),
                         [](const testing::TestParamInfo<PlatformScreen>& info)
                         {
                             std::string name = (info.param.Option == "--contact-screen" ? "Contact_" : "CrossGame_") +
                                                info.param.Name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace Ruvadi::App
