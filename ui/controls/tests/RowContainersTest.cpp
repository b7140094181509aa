// The width test every carousel manager shares: a point lies within an item while it is closer to the item's local x
// than half the item's rect width.

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/TopCharacterManager.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::UI::Controls
{
namespace
{

TEST(TopCharacterManagerWidth, APointIsWithinWhileCloserThanHalfTheWidth)
{
    Framework::Testing::ControlScene scene;
    auto& item = scene.Object("item");
    (void)item.AddComponent<Engine::RectTransform>().SetSizeDelta({200, 50});
    item.GetTransform().LocalPosition = {300, 40, 0};

    struct Case
    {
        float X;
        bool Within;
    };
    for (const Case c :
         {Case{300, true}, Case{399, true}, Case{201, true}, Case{400, false}, Case{200, false}, Case{-300, false}})
    {
        SCOPED_TRACE(c.X);
        EXPECT_EQ(Controls::TopCharacterManager::InWidth(item.GetTransform(), c.X, 999, 999), c.Within);
    }
}

TEST(TopCharacterManagerWidth, AnItemWithoutARectHasNoWidth)
{
    Framework::Testing::ControlScene scene;
    auto& item = scene.Object("bare");
    EXPECT_FALSE(Controls::TopCharacterManager::InWidth(item.GetTransform(), 0, 0, 0));
}

} // namespace
} // namespace Ruvadi::UI::Controls
