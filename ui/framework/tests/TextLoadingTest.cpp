/*
 * Runs the loading of the standard text tables against content that is partly missing, failing,
 * corrupt or slow. The tests drive it frame by frame in two ways: by repeating the start-up call
 * until it no longer asks to be called again, or by starting a load and waiting for its callback.
 * In both cases the bad tables must not keep the good ones from loading, and they are listed as
 * missing afterwards. The last test also covers reloading and disposing.
 */
#include "boot/content/tests/ContentFixture.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

// Builds a table with the single key "k". The value is pasted in without escaping, so it must not
// contain quotes or backslashes.
std::string TableJson(const std::string& value)
{
    return std::string(R"({"ValueTable":[{"Key":"k","Value":")") + value + "\"}]}";
}

// 29 fixture tables through a scripted content system: Errors is never there, Resource fails, Common is corrupt
// and UI completes late.
class TextLoading : public Boot::Content::Testing::ContentFixture
{
protected:
    TextLoading()
    {
        for (int i = 0; i < kStandardTableCount; ++i)
        {
            const std::string name(TextEnumHelper::EnumToString(static_cast<TableEnum>(i)));
            if (name == "Errors")
            {
                continue;
            }
            // Well-formed JSON whose `ValueTable` is a string and not a list, so the asset loads
            // and the failure comes when the table is read.
            const std::string json = name == "Common" ? std::string(R"({"ValueTable":"broken"})") : TableJson(name);
            Content().Register(name + "-text", std::make_shared<Engine::TextAsset>(name + "-text", json));
        }
        Content().SetLoadBehaviour("Resource-text", Engine::LoadBehaviour::Fail("gone"));
        Content().SetLoadBehaviour("UI-text", Engine::LoadBehaviour::AfterFrames(5));
    }

    // Returns how often start-up asked to be called again, running one frame after each answer.
    // The cap of 100 keeps a load that never ends from hanging the test, so a result of 100 means
    // it did not finish.
    int StartUp()
    {
        int calls = 0;
        while (m_manager.Startup(0.0F) == Core::RepeatCall::Again && calls < 100)
        {
            ++calls;
            Frame();
        }
        return calls;
    }

    TextManager m_manager;
};

TEST_F(TextLoading, StartupAnswersAgainUntilEveryLoadFinished)
{
    const int calls = StartUp();
    // The UI table arrives after five frames, so start-up cannot be over sooner.
    EXPECT_GE(calls, 5);
    EXPECT_LT(calls, 100);
    std::string value;
    EXPECT_TRUE(m_manager.TryRetrieveValueForKey("UI.k", value));
    EXPECT_EQ(value, "UI");
    EXPECT_TRUE(m_manager.TryRetrieveValueForKey("GearCategory.k", value));
    EXPECT_EQ(m_manager.MissingStandardTables(), (std::vector<std::string>{"Common", "Resource", "Errors"}));
    EXPECT_FALSE(m_manager.TablesLoaded());
    EXPECT_EQ(m_log.Containing("text table Common is corrupt").size(), 1U);
}

TEST_F(TextLoading, CallsBackOnceWhenTheLoadsEndEvenWithFailedTables)
{
    int completed = 0;
    m_manager.LoadTextTables([&completed] { ++completed; });
    // Four frames are one short of the five that the UI table takes.
    for (int i = 0; i < 4; ++i)
    {
        Frame();
    }
    EXPECT_EQ(completed, 0); // UI is still loading
    for (int i = 0; i < 10; ++i)
    {
        Frame();
    }
    // The ten further frames go well past the end of the load, which would expose a second
    // callback.
    EXPECT_EQ(completed, 1);
    std::string value;
    EXPECT_TRUE(m_manager.TryRetrieveValueForKey("UI.k", value));
    EXPECT_EQ(m_manager.MissingStandardTables(), (std::vector<std::string>{"Common", "Resource", "Errors"}));
}

TEST_F(TextLoading, AddedTablesSurviveALoadAndAReloadEmptiesThem)
{
    (void)StartUp();
    // The table is filed under the name passed as the second argument, not under the asset's own
    // name "intro".
    ASSERT_TRUE(m_manager.AddTextAsset(Engine::TextAsset("intro", TableJson("Left")), "cinematics/intro-text"));
    bool completed = false;
    // Loads again with an empty callback, which must be accepted. The added table has to be there
    // afterwards.
    m_manager.LoadTextTables({});
    for (int i = 0; i < 10; ++i)
    {
        Frame();
    }
    EXPECT_NE(m_manager.FindTable("cinematics/intro-text"), nullptr);
    EXPECT_NE(m_manager.FindTable("UI"), nullptr);

    // Repairs the three bad tables, so that the reload can end with the full set.
    Content().SetLoadBehaviour("Resource-text", Engine::LoadBehaviour::Normal());
    Content().Register("Errors-text", std::make_shared<Engine::TextAsset>("Errors-text", TableJson("E")));
    Content().Register("Common-text", std::make_shared<Engine::TextAsset>("Common-text", TableJson("C")));
    m_manager.ReloadTextTables([&completed] { completed = true; });
    // Checked before a frame has run: the reload drops the tables at once, not when the new ones
    // arrive.
    EXPECT_EQ(m_manager.FindTable("cinematics/intro-text"), nullptr);
    for (int i = 0; i < 10 && !completed; ++i)
    {
        Frame();
    }
    EXPECT_TRUE(completed);
    EXPECT_TRUE(m_manager.TablesLoaded());

    m_manager.Dispose();
    EXPECT_EQ(m_manager.TableCount(), 0U);
    EXPECT_FALSE(m_manager.IsLoading());
    EXPECT_FALSE(m_manager.TablesLoaded());
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
