// The quest tracker's tab button: the selected look (colours, scale, title size, the enabled mark) and back.

#include "progression/questtracker/QuestTrackerTabButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::Progression::QuestTracker
{
namespace
{

// Follows one button through a full cycle, selected and then deselected, so the second half shows
// that every property changed by selecting is put back, not merely that a fresh tab looks
// unselected.
TEST(QuestTrackerTabButton, TakesItsSelectedLookAndGivesItBack)
{
    UI::Framework::Testing::ControlScene scene;
    auto& tabObject = scene.Object("tab");
    auto& background = tabObject.AddComponent<Engine::Image>();
    auto& titleObject = scene.Object("title", &tabObject);
    auto& title = titleObject.AddComponent<Engine::Text>();
    auto& enabled = scene.Object("enabled", &tabObject);
    auto& tab = tabObject.AddComponent<QuestTrackerTabButton>();
    // The background image and the scale are both read from the tab's own object, while the title
    // and the enabled mark are children with their own references.
    tab._tabBg = Engine::ObjectRef(&tabObject);
    tab._tabTitleText = Engine::ObjectRef(&titleObject);
    tab._tabEnabledRect = Engine::ObjectRef(&enabled);
    // No unselected scale is set here, so the 1.0 expected after deselecting has to come from the
    // button or its object, unlike the font size and colours, which are given as pairs.
    tab._tabSelectedScale = {1.2f, 1.2f, 1.0f};
    tab._tabTitleDefaultFontSize = 40.0f;
    tab._tabTitleSelectedFontSize = 48.0f;
    tab._selectedColor = Engine::Color::Red();
    tab._unselectedColor = Engine::Color::White();

    tab.SetSelected(true);
    EXPECT_EQ(tabObject.GetTransform().LocalScale, (Engine::Vector3{1.2f, 1.2f, 1.0f}));
    EXPECT_FLOAT_EQ(title.FontSize(), 48.0f);
    EXPECT_EQ(background.Color(), Engine::Color::Red());
    EXPECT_TRUE(enabled.ActiveSelf());

    tab.SetSelected(false);
    EXPECT_EQ(tabObject.GetTransform().LocalScale, (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(title.FontSize(), 40.0f);
    EXPECT_EQ(background.Color(), Engine::Color::White());
    EXPECT_FALSE(enabled.ActiveSelf());
}

} // namespace
} // namespace Ruvadi::Progression::QuestTracker
