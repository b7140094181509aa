/*
 * Drives a FontManager by hand over a headless runtime's content table and checks which fonts
 * reach the runtime's FontRegistry, which names the manager reports and what gets logged. The
 * fixture repeats Startup with a frame after each Again, because listings and loads are answered
 * on frames; other tests call LoadFonts directly and wait for its callback. The parameterised
 * suites change the content table through load behaviours, extra registrations or an empty label,
 * which has to happen before loading begins. The captured log and the EvtFontsPreloaded
 * subscription record what happened on the way.
 */
#include "ui/framework/text/FontManager.h"

#include "boot/content/tests/ContentFixture.h"
#include "core/StaticCh.h"
#include "engine/FontAsset.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/FreeTypeFace.h"
#include "engine/ui/FontRegistry.h"
#include "ui/framework/api/EvtFontsPreloaded.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

// The family name doubles as the regular face's name, so the tests use it both as the content key
// and as the registry name.
constexpr const char* kRegular = Engine::DefaultFonts::kFamily;
constexpr const char* kBold = Engine::DefaultFonts::kBoldName;

// A headless runtime whose content lists the build's DejaVu files under "Preloaded_Fonts", as the app's does.
class FontManagerTest : public Boot::Content::Testing::ContentFixture
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so a build without the font files
        // reports skips instead of failures.
        if (Engine::DefaultFonts::RegularPath().empty() || Engine::DefaultFonts::BoldPath().empty())
        {
            GTEST_SKIP() << "this build found no DejaVu font files";
        }
    }

    // Not part of SetUp, so that a test can also begin with an empty label.
    void ListTheDefaultFonts() { (void)Engine::DefaultFonts::RegisterContent(Content(), FontManager::FontsLabel); }

    // Runs the start-up to its end; the number of calls that answered Again.
    int StartUp()
    {
        int calls = 0;
        // A start-up that never ends gives 100 here instead of hanging, which is why callers
        // expect less than 100. Only the Again answers are counted: Again, Again, Done gives 2.
        while (m_fonts.Startup(0.0F) == Core::RepeatCall::Again && calls < 100)
        {
            ++calls;
            // The content table answers on frames, so without this one the next call would find
            // nothing new.
            Frame();
        }
        return calls;
    }

    [[nodiscard]] Engine::FontRegistry& Registry() { return Runtime().Extension<Engine::FontRegistry>(); }
    // Counts over the whole captured log, whoever wrote the line, so an expected 0 covers more
    // than the manager's own messages.
    [[nodiscard]] std::size_t LinesOf(Engine::LogType type) const
    {
        std::size_t count = 0;
        for (const auto& line : m_log.Lines)
        {
            count += line.Type == type ? 1U : 0U;
        }
        return count;
    }

    FontManager m_fonts;
    // What the manager told as it came up, one list per telling.
    std::vector<std::vector<std::string>> m_told;
    // Declared after m_told because the callback writes into that list: members are destroyed in
    // reverse order, so the subscription handle goes first.
    Core::ChList m_tellings =
        Core::StaticCh<EvtFontsPreloaded>::Subscribe([this](const EvtFontsPreloaded& e) { m_told.push_back(e.Names); });
};

TEST_F(FontManagerTest, ListsTheLabelAndRegistersBothFacesByName)
{
    ListTheDefaultFonts();
    EXPECT_EQ(Content().LabelKeys("Preloaded_Fonts"), (std::vector<std::string>{kRegular, kBold}));
    // Installed before the start-up, so that the registry already has a default face which the
    // preloading must leave in place.
    const auto installed = Engine::DefaultFonts::Install(Runtime());
    ASSERT_NE(installed, nullptr);
    // Only the address is kept, for the comparison below. It is not dereferenced, since the
    // start-up may replace this entry.
    const Engine::IFontFace* heldBefore = Registry().Find(kRegular);

    const int calls = StartUp();
    EXPECT_GE(calls, 2); // the listing, then the loads, each on a later frame
    EXPECT_LT(calls, 100);
    EXPECT_EQ(m_fonts.RegisteredFonts(), (std::vector<std::string>{kRegular, kBold}));
    ASSERT_NE(Registry().Find(kBold), nullptr);
    ASSERT_NE(Registry().Find(kRegular), nullptr);
    // The name already held is the preloaded face now; texts that name no face keep the installed default.
    EXPECT_NE(Registry().Find(kRegular), heldBefore);
    EXPECT_EQ(Registry().DefaultShared().get(), static_cast<const Engine::IFontFace*>(installed.get()));
    // Taking over a name that is already held counts as neither an error nor a warning.
    EXPECT_EQ(LinesOf(Engine::LogType::Error), 0U);
    EXPECT_EQ(LinesOf(Engine::LogType::Warning), 0U);
    // The fonts' assets are given back once their faces are made.
    EXPECT_EQ(Content().CountsOf(kRegular).Live, 0);
    EXPECT_EQ(Content().CountsOf(kBold).Live, 0);
}

TEST_F(FontManagerTest, AnEmptyLabelLoadsPreloadedFonts)
{
    ListTheDefaultFonts();
    bool completed = false;
    // LoadFonts works on its own here: Startup is not called in this test.
    m_fonts.LoadFonts("", [&completed] { completed = true; });
    // Ends as soon as the callback has run; if it never does, the check after the loop fails after
    // ten frames.
    for (int i = 0; i < 10 && !completed; ++i)
    {
        Frame();
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(m_fonts.RegisteredFonts(), (std::vector<std::string>{kRegular, kBold}));
    EXPECT_NE(Registry().Find(kBold), nullptr);
}

// Fonts of the label that do not all load: start-up still ends, with what did load, in the order the loads ended.
struct PartialCase
{
    // Becomes part of the test's name through the generator at the end of the instantiation, so it
    // must be unique within the suite and hold only letters, digits or underscores.
    const char* Name;
    // Runs after the default fonts are listed, so a case alters a label that already holds both
    // faces.
    std::function<void(Engine::AssetTable&)> Arrange;
    std::vector<std::string> Registered;
    const char* Line; // the one line that tells
    // Unused when Line is null, as in the late load case.
    Engine::LogType Type;
};

class FontManagerPartial : public FontManagerTest, public testing::WithParamInterface<PartialCase>
{
};

TEST_P(FontManagerPartial, StartsWithTheFontsThatLoaded)
{
    ListTheDefaultFonts();
    GetParam().Arrange(Content());

    const int calls = StartUp();
    EXPECT_LT(calls, 100);
    EXPECT_EQ(m_fonts.RegisteredFonts(), GetParam().Registered);
    // Told once, as the start-up ends: the font system offers no service to ask.
    EXPECT_EQ(m_told, std::vector<std::vector<std::string>>{GetParam().Registered});
    // The registry must agree with the reported list name by name, so a font that failed leaves no
    // entry behind. "Broken" is expected absent in every case.
    for (const char* name : {kRegular, kBold, "Broken"})
    {
        const bool registered =
            std::find(GetParam().Registered.begin(), GetParam().Registered.end(), name) != GetParam().Registered.end();
        EXPECT_EQ(Registry().Find(name) != nullptr, registered) << name;
    }
    if (GetParam().Line != nullptr)
    {
        const auto lines = m_log.Containing(GetParam().Line);
        ASSERT_EQ(lines.size(), 1U);
        // Containing looks at the text alone, so the lines are counted again with their type:
        // exactly one line has the text, and it is of the expected type.
        std::size_t typed = 0;
        for (const auto& line : m_log.Lines)
        {
            typed += line.Text.find(GetParam().Line) != std::string::npos && line.Type == GetParam().Type ? 1U : 0U;
        }
        EXPECT_EQ(typed, 1U);
    }
}

// The cases go wrong at different stages: the load itself, the making of a face from loaded bytes,
// and the timing. In the last one the regular face is held back 4 frames and the bold one is not,
// so the list is bold, regular although the label names regular first.
INSTANTIATE_TEST_SUITE_P(
    Loads, FontManagerPartial,
    testing::Values(PartialCase{"ALoadThatFails",
                                [](Engine::AssetTable& content)
                                { content.SetLoadBehaviour(kBold, Engine::LoadBehaviour::Fail("gone")); },
                                {kRegular},
                                "ERROR: Labeled font DejaVu Sans Bold was null",
                                Engine::LogType::Error},
                    PartialCase{"BytesThatAreNoFont",
                                [](Engine::AssetTable& content)
                                {
                                    // This asset loads without trouble and fails only when a face
                                    // is made from its four bytes. That gives a warning rather
                                    // than an error, and the other two fonts still register.
                                    content.Register("Broken",
                                                     std::make_shared<Engine::FontAsset>(
                                                         "Broken", std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}));
                                    (void)content.AddLabel(FontManager::FontsLabel, "Broken");
                                },
                                {kRegular, kBold},
                                "font 'Broken' is not a font",
                                Engine::LogType::Warning},
                    PartialCase{"ALateLoadRegistersLast",
                                [](Engine::AssetTable& content)
                                { content.SetLoadBehaviour(kRegular, Engine::LoadBehaviour::AfterFrames(4)); },
                                {kBold, kRegular},
                                nullptr,
                                Engine::LogType::Error}),
    [](const testing::TestParamInfo<PartialCase>& info) { return std::string(info.param.Name); });

// A label whose listing fails or lists nothing: one error, and the start-up completes without fonts.
struct NoFontsCase
{
    const char* Name;
    // Runs on a label with nothing in it, so a case that wants the default fonts there registers
    // them itself.
    std::function<void(Engine::AssetTable&)> Arrange;
    const char* Error;
};

class FontManagerNoFonts : public FontManagerTest, public testing::WithParamInterface<NoFontsCase>
{
};

TEST_P(FontManagerNoFonts, CompletesTheStartWithOneError)
{
    GetParam().Arrange(Content());
    const int calls = StartUp();
    EXPECT_GE(calls, 1); // the answer comes on a later frame
    EXPECT_LT(calls, 100);
    EXPECT_TRUE(m_fonts.RegisteredFonts().empty());
    EXPECT_EQ(m_told, std::vector<std::vector<std::string>>(1)); // told once, with no font
    // Errors of any origin are counted here; the next check then shows that the single one is the
    // expected message.
    EXPECT_EQ(LinesOf(Engine::LogType::Error), 1U);
    EXPECT_EQ(m_log.Containing(GetParam().Error).size(), 1U);
    EXPECT_EQ(Registry().Find(kBold), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, FontManagerNoFonts,
    testing::Values(NoFontsCase{"TheListingFails",
                                [](Engine::AssetTable& content)
                                {
                                    (void)Engine::DefaultFonts::RegisterContent(content, FontManager::FontsLabel);
                                    // The behaviour is set on the label's key and not on a font,
                                    // so the listing fails although both fonts are registered.
                                    content.SetLoadBehaviour("Preloaded_Fonts",
                                                             Engine::LoadBehaviour::Fail("catalog unreadable"));
                                },
                                "Fonts label Preloaded_Fonts could not be listed: catalog unreadable"},
                    NoFontsCase{"TheLabelListsNothing", [](Engine::AssetTable& /*content*/) {},
                                "Fonts label Preloaded_Fonts lists no fonts"}),
    [](const testing::TestParamInfo<NoFontsCase>& info) { return std::string(info.param.Name); });

// The caller of LoadFonts hears the end of the loading however it ended, once.
struct CompletionCase
{
    const char* Name;
    std::function<void(Engine::AssetTable&)> Arrange;
    std::vector<std::string> Registered;
};

class FontManagerCompletion : public FontManagerTest, public testing::WithParamInterface<CompletionCase>
{
};

TEST_P(FontManagerCompletion, CallsBackOnceWhenTheLoadingEnds)
{
    GetParam().Arrange(Content());
    int completed = 0;
    // The callback carries no result, so a caller has to look at RegisteredFonts to tell success
    // from failure.
    m_fonts.LoadFonts("", [&completed] { ++completed; });
    // Runs all 20 frames instead of stopping at the first callback, so that a second call would be
    // counted.
    for (int i = 0; i < 20; ++i)
    {
        Frame();
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(m_fonts.RegisteredFonts(), GetParam().Registered);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FontManagerCompletion,
    testing::Values(CompletionCase{"EveryFontLoads",
                                   [](Engine::AssetTable& content)
                                   { (void)Engine::DefaultFonts::RegisterContent(content, FontManager::FontsLabel); },
                                   {kRegular, kBold}},
                    CompletionCase{"AFontFails",
                                   [](Engine::AssetTable& content)
                                   {
                                       (void)Engine::DefaultFonts::RegisterContent(content, FontManager::FontsLabel);
                                       content.SetLoadBehaviour(kBold, Engine::LoadBehaviour::Fail("gone"));
                                   },
                                   {kRegular}},
                    CompletionCase{"TheListingFails",
                                   [](Engine::AssetTable& content)
                                   {
                                       (void)Engine::DefaultFonts::RegisterContent(content, FontManager::FontsLabel);
                                       content.SetLoadBehaviour("Preloaded_Fonts",
                                                                Engine::LoadBehaviour::Fail("catalog unreadable"));
                                   },
                                   {}}),
    [](const testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.Name); });

TEST_F(FontManagerTest, DisposeForgetsTheLoadsAndALaterAnswerIsIgnored)
{
    ListTheDefaultFonts();
    Content().SetLoadBehaviour(kBold, Engine::LoadBehaviour::AfterFrames(5));
    // One call is enough to start the listing; the frames below carry the loads on without another
    // Startup.
    EXPECT_EQ(m_fonts.Startup(0.0F), Core::RepeatCall::Again);
    Frame(); // listed; the regular face loads next frame, the bold one later
    Frame();
    EXPECT_TRUE(m_fonts.IsLoading());
    // Answers Done at once although the bold face is still pending.
    EXPECT_EQ(m_fonts.Shutdown(0.0F), Core::RepeatCall::Done);
    EXPECT_FALSE(m_fonts.IsLoading());
    // Eight more frames outlast the bold face's delay of 5, so its answer is due before the checks
    // and must register nothing.
    for (int i = 0; i < 8; ++i)
    {
        Frame();
    }
    // Shutting down drops the pending load but not the font that had already loaded.
    EXPECT_EQ(m_fonts.RegisteredFonts(), (std::vector<std::string>{kRegular}));
    EXPECT_EQ(Registry().Find(kBold), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
