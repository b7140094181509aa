/*
 * Checks the ways a text manager is tied to the rest of the program: as a system with a
 * dependency, as the object behind a shared interface, and as a standalone object filled from a
 * folder. The fixture installs its own system manager for the length of a test, so each test sees
 * only the systems it registered. Tests that need the text interface slot swap it locally in the
 * same manner.
 */
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

class TextSystem : public testing::Test
{
protected:
    Core::Testing::LogCapture m_capture;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>(5000);
    std::shared_ptr<Core::SystemManager> m_manager = std::make_shared<Core::SystemManager>(m_clock);
    // Has to stay the last member: members are destroyed in reverse order, so the swap is undone
    // before this fixture lets go of the manager and its clock.
    Core::Singleton<Core::ISystemManager>::Restore m_swap = Core::Singleton<Core::ISystemManager>::Temp(m_manager);
};

TEST_F(TextSystem, TheGamesManagerStartsAfterTheContentSystem)
{
    TextManager text{TextManager::RegisterAsSystem{}};
    EXPECT_EQ(m_manager->DependenciesOf("text_manager"), std::vector<std::string>{"addressables_manager"});
}

TEST_F(TextSystem, AStandaloneManagerRegistersNothing)
{
    TextManager text;
    EXPECT_TRUE(m_manager->AllSystemStatusesInfo().empty());
}

TEST_F(TextSystem, CreateRegistersTheInterfaceThatInstanceAnswers)
{
    // Starts from an empty slot, so the pointer read back below can only come from Create.
    auto restore = Core::Singleton<ITextManager>::Temp(std::shared_ptr<ITextManager>());
    TextManager::Create();
    ITextManager* registered = Core::Singleton<ITextManager>::Get();
    ASSERT_NE(registered, nullptr);
    EXPECT_NE(dynamic_cast<TextManager*>(registered), nullptr);
    EXPECT_EQ(&TextManager::Instance(), registered);
    EXPECT_EQ(m_manager->DependenciesOf("text_manager"), std::vector<std::string>{"addressables_manager"});
}

TEST_F(TextSystem, AReferenceWithoutAManagerResolvesThroughTheRegisteredOne)
{
    const TextReference target{TokenTypeEnum::Target, "enemy"};
    {
        auto restore = Core::Singleton<ITextManager>::Temp(std::shared_ptr<ITextManager>());
        EXPECT_EQ(target.ResolveReference("", {}), "");
    }
    auto registered = std::make_shared<TextManager>();
    std::string error;
    ASSERT_TRUE(registered->AddTable(
        "Common", R"({"ValueTable":[{"Key":"enemy","Value":"the enemy","TextMetaData":{"Gender":0}}]})", error))
        << error;
    auto restore = Core::Singleton<ITextManager>::Temp(registered);
    EXPECT_EQ(target.ResolveReference("", {}), "the enemy");
    std::string shown;
    const std::vector<TextReference> params{target};
    // The key may be given in braces. Its text holds no token, so the parameter list changes
    // nothing here.
    EXPECT_TRUE(TextManager::Instance().TryResolveString("{Common.enemy}", shown, &params));
    EXPECT_EQ(shown, "the enemy");
}

TEST_F(TextSystem, AStandaloneManagerLoadsThroughTheInterfaceFromAFolder)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "text-interface-load";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The block closes the stream, which writes the file out before the load reads it. The
        // file name gives the table name, so key a.b is asked for as UI.a.b.
        std::ofstream file(folder / "UI.json");
        file << R"({"ValueTable":[{"Key":"a.b","Value":"shown","TextMetaData":{"Gender":0}}]})";
    }
    TextManager standalone;
    ITextManager& texts = standalone;
    bool called = false;
    texts.LoadTextTables(folder.string(), [&called] { called = true; });
    std::string value;
    EXPECT_TRUE(texts.TryRetrieveValueForKey("UI.a.b", value));
    EXPECT_EQ(value, "shown");
    // The text is readable as soon as the load returns, while the callback has not run by that
    // point.
    EXPECT_FALSE(called);
    // Reloading from a folder that does not exist drops the tables of the earlier load.
    texts.ReloadTextTables((folder / "none").string(), {});
    EXPECT_FALSE(texts.TryRetrieveValueForKey("UI.a.b", value));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
