// The developer list screens: fifty numbered reshaped-image rows, and one row per playable hero with the heroes'
// keys as the rows' ids; the hero rows dispose cleanly.

#include "core/Singleton.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/sandbox/ReshapeImageTestScreenController.h"
#include "ui/screens/sandbox/TEST_CHAR_CONTROLLER.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens::Sandbox
{
namespace
{

TEST(ReshapeImageTestScreen, FillsFiftyNumberedRows)
{
    // The stage comes first so that it is in place when the controller makes its rows.
    Screens::Testing::ScreenStage stage;
    ReshapeImageTestScreenController controller;
    stage.Registry.RegisterController(ReshapeImageTestScreenController::_controllerId);

    EXPECT_EQ(controller.VertList().Id(), "image_list_vert");
    EXPECT_EQ(controller.VertList().GetData()._count, 50);
    const auto& rows = controller.Rows();
    ASSERT_EQ(rows.size(), 50u);
    // The first two rows and the last stand for all fifty. Both the id and the text count from 0,
    // so the last row reads Prefab 49.
    for (const int i : {0, 1, 49})
    {
        EXPECT_EQ(rows[i]->Id(), "image_list_vert.list_vert_sub_" + std::to_string(i));
        EXPECT_EQ(rows[i]->IdText().Data()._text, "Prefab " + std::to_string(i));
    }
    EXPECT_EQ(stage.Registry
                  .Listed(ReshapeImageTestScreenController::_controllerId, "image_list_vert.list_vert_sub_49.txt_id")
                  .size(),
              1u);
}

// The roster is made here but installed by each test, because the controller reads the keys in its
// constructor and each test sets its own heroes first.
class TestCharControllerTest : public testing::Test
{
protected:
    Screens::Testing::ScreenStage Stage;
    std::shared_ptr<Framework::Testing::GenericRoster> Roster = std::make_shared<Framework::Testing::GenericRoster>();
};

TEST_F(TestCharControllerTest, GivesEveryPlayableHeroARowIdentifiedByItsKey)
{
    Roster->Playable = {"CHAR_Vexa", "CHAR_Torrin", "CHAR_Mirel", "CHAR_Quill"};
    // The result must be kept in a variable: it holds the replacement in place until the test
    // ends. Being declared before the controller, it also outlives it.
    const auto swap = Core::Singleton<State::IRosterManager>::Temp(std::shared_ptr<State::IRosterManager>(Roster));
    TEST_CHAR_CONTROLLER controller;

    EXPECT_EQ(controller.TestList().Id(), "list_test");
    const auto data = controller.TestList().GetData();
    EXPECT_EQ(data._count, 4);
    ASSERT_NE(data._idList, nullptr);
    // The ids must match in order too, since a row finds its key by position.
    EXPECT_EQ(*data._idList, Roster->Playable);
    ASSERT_EQ(controller.Rows().size(), 4u);
    // The rows themselves all carry the list's id; the hero keys are found only in the id list.
    for (const auto& row : controller.Rows())
        EXPECT_EQ(row->Id(), "list_test");
}

TEST_F(TestCharControllerTest, ItsRowsDisposeWithoutAnError)
{
    Roster->Playable = {"CHAR_Vexa", "CHAR_Quill"};
    const auto swap = Core::Singleton<State::IRosterManager>::Temp(std::shared_ptr<State::IRosterManager>(Roster));
    TEST_CHAR_CONTROLLER controller;
    // A copy of the pointer keeps this row alive once Dispose has cleared the controller's own.
    const auto row = controller.Rows().front();

    // The controller's destructor disposes again at the end of the test, then over an empty list.
    EXPECT_NO_THROW(controller.Dispose());
    EXPECT_TRUE(controller.Rows().empty());
    // A row disposed again (its list let go of it too) is still fine.
    EXPECT_NO_THROW(row->Dispose());
}

} // namespace
} // namespace Ruvadi::UI::Screens::Sandbox
