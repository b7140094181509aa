#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace Ruvadi::UI::Framework::Text
