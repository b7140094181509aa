/*
 * Checks that the static Create methods of the tutorial and popup managers install the concrete
 * managers in the singleton slots of their interfaces, and that a tutorial gate with no step to
 * run lets its caller through at once.
 */
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/tutorial/TutorialManager.h"
#include "protocol/world/Tutorial2.msg.h"
#include "ui/screens/PopupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{
using Interaction = Progression::ITutorialManager::InteractionType;

TEST(NeighbourManagers, TheirBootMethodsInstallThemUnderTheInterfaces)
{
    // Both slots start out null, so the casts below can only succeed on what the two Create calls
    // put there.
    const auto tutorials = Core::Singleton<Progression::ITutorialManager>::Temp(nullptr);
    const auto popups = Core::Singleton<UI::Framework::IPopupManager>::Temp(nullptr);
    Core::Testing::RecordingSystems systems;
    // The recording system manager has to be in place before Create runs, because the count of
    // "tutorial_manager" is read from it.
    const auto systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    Progression::Tutorial::TutorialManager::Create();
    UI::Screens::PopupManager::Create();
    ASSERT_NE(
        dynamic_cast<Progression::Tutorial::TutorialManager*>(Core::Singleton<Progression::ITutorialManager>::Get()),
        nullptr);
    ASSERT_NE(dynamic_cast<UI::Screens::PopupManager*>(Core::Singleton<UI::Framework::IPopupManager>::Get()), nullptr);
    EXPECT_EQ(systems.Systems.count("tutorial_manager"), 1u);
    // No step runs: the gate runs the continuation at once.
    bool ran = false;
    Core::Singleton<Progression::ITutorialManager>::Require().TryTutorialComplete(
        "btn", [&] { ran = true; }, Interaction::DEFAULT_INTERACTION, -1, false);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace Ruvadi::App
