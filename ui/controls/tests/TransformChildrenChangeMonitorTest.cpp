// The children monitor and the tab button: the monitor tells its listeners of children added, moved and removed,
// from a copy of its list; the button colours its title and icon by its selection.

#include "ui/controls/TransformChildrenChangeMonitor.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/TabButton.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

TEST(TransformChildrenChangeMonitor, TellsOfChildrenAddedMovedAndRemoved)
{
    Framework::Testing::ControlScene scene;
    auto& content = scene.Object("content");
    auto& monitor = content.AddComponent<TransformChildrenChangeMonitor>();
    int changes = 0;
    monitor.TransformChildrenChangedEvent().AddListener([&changes] { ++changes; });
    auto& first = scene.Object("first", &content);
    scene.Object("second", &content);
    EXPECT_EQ(changes, 2);
    first.GetTransform().SetAsLastSibling();
    EXPECT_EQ(changes, 3);
    first.GetTransform().SetParent(nullptr);
    EXPECT_EQ(changes, 4);
}

TEST(TransformChildrenChangeMonitor, AListenerMayLeaveOrAddListenersWhileItIsTold)
{
    Framework::Testing::ControlScene scene;
    auto& content = scene.Object("content");
    auto& monitor = content.AddComponent<TransformChildrenChangeMonitor>();
    auto& event = monitor.TransformChildrenChangedEvent();
    std::vector<std::string> calls;
    std::uint64_t once = 0;
    once = event.AddListener(
        [&]
        {
            calls.emplace_back("once");
            event.RemoveListener(once);
            event.AddListener([&calls] { calls.emplace_back("added"); });
        });
    event.AddListener([&calls] { calls.emplace_back("always"); });
    scene.Object("first", &content);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always"})) << "the added listener hears the next change";
    scene.Object("second", &content);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always", "added"}));
}

TEST(TabButton, ColoursItsTitleAndIconByItsSelection)
{
    Framework::Testing::ControlScene scene;
    auto& button = scene.Object("tab");
    auto& title = scene.Object("title", &button).AddComponent<Engine::Text>();
    auto& icon = scene.Object("icon", &button).AddComponent<Engine::Image>();
    auto& tab = button.AddComponent<TabButton>();
    EXPECT_TRUE(tab.Selected()) << "selected until told otherwise";
    constexpr Engine::Color kOn{1, 0, 0, 1};
    constexpr Engine::Color kOff{0, 0, 1, 1};
    tab.SetTitleText(&title);
    tab.SetTitleIcon(&icon);
    tab.SetColors(kOn, kOff);
    tab.SetSelected(false);
    EXPECT_FALSE(tab.Selected());
    EXPECT_EQ(title.Color(), kOff);
    EXPECT_EQ(icon.Color(), kOff);
    tab.SetSelected(true);
    EXPECT_EQ(title.Color(), kOn);
    EXPECT_EQ(icon.Color(), kOn);
    // Without an icon only the title is coloured.
    tab.SetTitleIcon(nullptr);
    tab.SetSelected(false);
    EXPECT_EQ(title.Color(), kOff);
    EXPECT_EQ(icon.Color(), kOn);
}

} // namespace
} // namespace Ruvadi::UI::Controls
