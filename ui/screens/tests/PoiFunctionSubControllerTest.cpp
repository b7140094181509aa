// The point-of-interest function button: named by the sub-controller's own id (empty when none is given), with
// its label, image and tap.

#include "ui/screens/PoiFunctionSubController.h"

#include "ui/framework/elements/ButtonElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

class PoiFunctionTest : public testing::Test
{
protected:
    Testing::ScreenStage Stage;
};

TEST_F(PoiFunctionTest, TheButtonCarriesTheLabelImageAndTap)
{
    int taps = 0;
    const PoiFunctionSubController sub("poi_fn_shop", "Poi_Controller", "UI.Poi.Shop", "UI_Icon_Shop", [&] { ++taps; });
    EXPECT_EQ(sub.Button().Id(), "poi_fn_shop");
    EXPECT_EQ(sub.ParentId(), "Poi_Controller");
    const auto data = sub.Button().Data();
    EXPECT_EQ(data._text, "UI.Poi.Shop");
    EXPECT_EQ(data._imagePath, "UI_Icon_Shop");
    EXPECT_TRUE(Testing::Click(sub.Button()));
    EXPECT_EQ(taps, 1);
}

TEST_F(PoiFunctionTest, NoIdNamesTheButtonEmptyAndNoCallbackIsNoTap)
{
    const PoiFunctionSubController sub("", "Poi_Controller", "UI.Poi.Shop", "", {});
    EXPECT_EQ(sub.Button().Id(), "");
    EXPECT_FALSE(Testing::Click(sub.Button()));
}

} // namespace
} // namespace Ruvadi::UI::Screens
