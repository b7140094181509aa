// The developer sandbox: its elements and their starting texts, the section switch, the answers of its buttons,
// tabs and lists, and the nested lists' indices.

#include "ui/screens/sandbox/SandboxController.h"

#include "core/tests/LogCapture.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TabViewElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/sandbox/SandboxListSubController.h"
#include "ui/screens/sandbox/SandboxListSubController2.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens::Sandbox
{
namespace
{

using Section = SandboxController::Section;
using SequenceState = Framework::TweenElementData::SequenceState;
using Screens::Testing::Click;

// Drives the controller without any view: clicks go straight to the button elements, and the tests
// read the answers back from the elements' data, the sections' visibility and the log. Each test
// gets a fresh stage and controller, so each starts from the state the constructor leaves.
class SandboxControllerTest : public testing::Test
{
protected:
    // A constructor body runs after the members are made, so the controller's elements exist
    // before its id is registered.
    SandboxControllerTest() { Stage.Registry.RegisterController(SandboxController::_controllerId); }

    [[nodiscard]] std::vector<bool> SectionsShown() const
    {
        std::vector<bool> shown;
        // The cast relies on the Section values running from 0 without gaps, in the order the
        // tests expect.
        for (std::size_t i = 0; i < SandboxController::kSectionCount; ++i)
            shown.push_back(Controller->SectionRect(static_cast<Section>(i)).Visible());
        return shown;
    }
    // The full pattern of one visible section, to compare with SectionsShown. A section of value 2
    // gives false, false, true and then seven times false. Comparing whole vectors catches a
    // section that was left open as well as one that failed to open.
    [[nodiscard]] static std::vector<bool> Only(Section section)
    {
        std::vector<bool> shown(SandboxController::kSectionCount, false);
        shown.at(static_cast<std::size_t>(section)) = true;
        return shown;
    }

    // The stage is declared before the controller, so it is there while the controller is built
    // and is destroyed after it.
    Screens::Testing::ScreenStage Stage;
    std::unique_ptr<SandboxController> Controller = std::make_unique<SandboxController>();
};

TEST_F(SandboxControllerTest, ItsElementsStartWithTheirTexts)
{
    std::vector<std::string> ids;
    for (const auto& element : Controller->FieldElements())
        ids.push_back(element->Id());
    // The comparison is exact and ordered: an element added, dropped or moved in FieldElements has
    // to be changed here too. Elements of list rows are not part of this list; the three lists
    // stand in it only by their own ids.
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "sandbox_rect_main",
                       "sandbox_rect_buttons",
                       "sandbox_rect_text",
                       "sandbox_rect_scrollview",
                       "sandbox_rect_scrollview_recycle",
                       "sandbox_rect_scrollview_snap",
                       "sandbox_rect_image",
                       "sandbox_rect_tween",
                       "sandbox_rect_sublist",
                       "sandbox_rect_tabview",
                       "sandbox_btn_main_section",
                       "sandbox_btn_button_section",
                       "sandbox_btn_text_section",
                       "sandbox_btn_scrollview_section",
                       "sandbox_btn_scrollview_recycle_section",
                       "sandbox_btn_scrollview_snap_section",
                       "sandbox_btn_image_section",
                       "sandbox_btn_tween_section",
                       "sandbox_btn_sublist",
                       "sandbox_btn_tabview",
                       "sandbox_button_result_txt",
                       "sandbox_sv_result_text",
                       "sandbox_txt_sample_1_text",
                       "sandbox_txt_timer_text",
                       "sandbox_txt_tween",
                       "sandbox_txt_sublist_result",
                       "sandbox_img_sample_1",
                       "sandbox_img_sample_2",
                       "sandbox_img_tween1",
                       "sandbox_img_tween2",
                       "sandbox_btn_a",
                       "sandbox_btn_b",
                       "sandbox_btn_c",
                       "sandbox_btn_d",
                       "sandbox_btn_image_change",
                       "sandbox_btn_image_tween_play",
                       "sandbox_btn_image_tween_stop",
                       "sandbox_tween_control",
                       "sandbox_tab_view",
                       "sandbox_btn_tab1",
                       "sandbox_btn_tab2",
                       "sandbox_btn_tab3",
                       "sandbox_btn_jump_tab0",
                       "sandbox_btn_jump_tab1",
                       "sandbox_btn_jump_tab2",
                       "sandbox_vert_list",
                       "sandbox_horiz_list",
                       "sandbox_vert_listparent",
                   }));

    EXPECT_EQ(SectionsShown(), Only(Section::Main));
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < SandboxController::kSectionCount; ++i)
        labels.push_back(Controller->SectionButton(static_cast<Section>(i)).Data()._text);
    // The labels are gathered by section value, so this also pins which label belongs to which
    // value.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Main", "Buttons", "Text", "Scroll View", "Scroll View (Pooling/Recycling)",
                                        "Scroll View (Snap)", "Image", "Tween", "Nested Lists", "Tab View"}));
    EXPECT_EQ(Controller->ButtonResultText().Data()._text, "Press any button above");
    EXPECT_EQ(Controller->ScrollViewResultText().Data()._text, "");
    EXPECT_EQ(Controller->SampleText().Data()._text, "Sample text 1");
    EXPECT_EQ(Controller->TimerText().Data()._text, "");
    EXPECT_EQ(Controller->TweenText().Data()._text, "-");
    EXPECT_EQ(Controller->SublistResultText().Data()._text, "");
    EXPECT_EQ(Controller->SampleImage1().Data()._imagePath, "");
    // The tween pictures are set from the start, while the sample pictures get theirs from the
    // change button, as a later test shows.
    EXPECT_EQ(Controller->TweenImage1().Data()._imagePath, "vs_ui_vormack");
    EXPECT_EQ(Controller->TweenImage2().Data()._imagePath, "vs_ui_nyxmere3");
    std::vector<std::string> buttons;
    for (std::size_t i = 0; i < 4; ++i)
        buttons.push_back(Controller->LetterButton(i).Data()._text);
    for (std::size_t i = 0; i < 3; ++i)
        buttons.push_back(Controller->TabButton(i).Data()._text);
    for (std::size_t i = 0; i < 3; ++i)
        buttons.push_back(Controller->JumpButton(i).Data()._text);
    buttons.push_back(Controller->ImageChangeButton().Data()._text);
    buttons.push_back(Controller->TweenPlayButton().Data()._text);
    buttons.push_back(Controller->TweenStopButton().Data()._text);
    // The order follows the loops above: four letters, three tabs, three jumps, then the single
    // buttons. The jump buttons carry the same labels as the tab buttons, which is why Tab 1 to
    // Tab 3 appear twice.
    EXPECT_EQ(buttons, (std::vector<std::string>{"A", "B", "C", "D", "Tab 1", "Tab 2", "Tab 3", "Tab 1", "Tab 2",
                                                 "Tab 3", "Change Image", "Start Tween", "Stop Tween"}));
    // Pages count from 0, so the page behind the label Tab 1 is index 0.
    EXPECT_EQ(Controller->TabView().GetData().JumpToPageIndex, 0);
}

TEST_F(SandboxControllerTest, EachSectionButtonShowsItsSectionAlone)
{
    // Counts down so that each click has something to change. Going up, the first click would be
    // on the section that is already showing and would pass even if the button did nothing. The
    // test i-- > 0 compares before it decrements, so the body sees 9 down to 0 and the unsigned
    // index is never used after wrapping.
    for (std::size_t i = SandboxController::kSectionCount; i-- > 0;)
    {
        const auto section = static_cast<Section>(i);
        ASSERT_TRUE(Click(Controller->SectionButton(section)));
        EXPECT_EQ(SectionsShown(), Only(section)) << i;
    }
}

TEST_F(SandboxControllerTest, TheTweenSectionRewindsItsTween)
{
    ASSERT_TRUE(Click(Controller->TweenPlayButton()));
    // The text already starts as a dash, so it has to be changed first; otherwise the check after
    // the section click would pass without any rewind.
    Controller->TweenControl().OnInteraction(); // the control reports the end
    EXPECT_EQ(Controller->TweenText().Data()._text, "Tween finished!");

    ASSERT_TRUE(Click(Controller->SectionButton(Section::Tween)));
    EXPECT_EQ(Controller->TweenText().Data()._text, "-");
    EXPECT_EQ(Controller->TweenControl().GetData()._sequenceState, SequenceState::RESET);
    // Another section leaves the tween as it is.
    ASSERT_TRUE(Click(Controller->TweenPlayButton()));
    ASSERT_TRUE(Click(Controller->SectionButton(Section::Image)));
    // START comes from the play click just before. Finding RESET here would mean that opening any
    // section rewinds the tween, not just the tween section.
    EXPECT_EQ(Controller->TweenControl().GetData()._sequenceState, SequenceState::START);
}

TEST_F(SandboxControllerTest, TheButtonsAnswerWithTheirTexts)
{
    const std::vector<std::string> expected = {"Button A Pressed", "Button B Pressed", "Button C Pressed",
                                               "Button D Pressed"};
    // The buttons share one result text, so each round must replace the answer of the round
    // before.
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        ASSERT_TRUE(Click(Controller->LetterButton(i)));
        EXPECT_EQ(Controller->ButtonResultText().Data()._text, expected[i]);
    }

    ASSERT_TRUE(Click(Controller->ImageChangeButton()));
    EXPECT_EQ(Controller->SampleImage1().Data()._imagePath, "vs_ui_buttonbg1");
    EXPECT_EQ(Controller->SampleImage2().Data()._imagePath, "vs_ui_buttonbg2");

    ASSERT_TRUE(Click(Controller->TweenPlayButton()));
    EXPECT_EQ(Controller->TweenControl().GetData()._sequenceState, SequenceState::START);
    // Starting the tween does not announce an end; that text comes only when the control reports
    // back.
    EXPECT_EQ(Controller->TweenText().Data()._text, "-");
    ASSERT_TRUE(Click(Controller->TweenStopButton()));
    // No control is attached here, so the state left in the element's data is what shows that the
    // button did its work.
    EXPECT_EQ(Controller->TweenControl().GetData()._sequenceState, SequenceState::STOP);
}

TEST_F(SandboxControllerTest, TabsLogTheirChoiceAndTheJumpButtonsMoveTheView)
{
    // The capture is made before the clicks so that it holds their messages.
    Core::Testing::LogCapture log;
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(Click(Controller->TabButton(i)));
    EXPECT_EQ(log.Containing("Tab 1 selected").size(), 1u);
    // These counts are taken before the swipe below, whose message also contains the words Tab 2
    // selected and would raise this one to 2.
    EXPECT_EQ(log.Containing("Tab 2 selected").size(), 1u);
    EXPECT_EQ(log.Containing("Tab 3 selected").size(), 1u);
    EXPECT_EQ(Controller->TabView().GetData().JumpToPageIndex, 0); // the tab buttons only log

    // The view starts on page 0, so jumping to 2 first makes each of the three clicks a real
    // change. With 0 first, that check would pass without a jump.
    for (const std::size_t jump : {2U, 1U, 0U})
    {
        ASSERT_TRUE(Click(Controller->JumpButton(jump)));
        EXPECT_EQ(Controller->TabView().GetData().JumpToPageIndex, static_cast<int>(jump));
    }

    // The swipe message prints the index as it is, counted from 0: index 2 is the third tab and is
    // logged as Tab 2. The tab buttons' messages count from 1, so there Tab 2 means the second
    // tab.
    Controller->TabView().OnInteraction(2); // the player swipes to the third tab
    EXPECT_EQ(log.Containing("Tab 2 selected from UI.").size(), 1u);
}

TEST_F(SandboxControllerTest, ThePlainListsHaveTenNumberedRows)
{
    const auto& vert = Controller->VertRows();
    const auto& horiz = Controller->HorizRows();
    // The sizes are asserted, not just expected, because the loop below indexes up to 9.
    ASSERT_EQ(vert.size(), 10u);
    ASSERT_EQ(horiz.size(), 10u);
    EXPECT_EQ(Controller->VertList().GetData()._count, 10);
    EXPECT_EQ(Controller->HorizList().GetData()._count, 10);
    for (int i = 0; i < 10; ++i)
    {
        // A row's id is its list's id, a dot and the row's own name with an index from 0, while
        // the button's label counts from 1. Vertical row 6 is therefore sandbox_vert_sub_6 and
        // reads Btn 7.
        EXPECT_EQ(vert[i]->Id(), "sandbox_vert_list.sandbox_vert_sub_" + std::to_string(i));
        EXPECT_EQ(horiz[i]->Id(), "sandbox_horiz_list.sandbox_horiz_sub_" + std::to_string(i));
        EXPECT_EQ(vert[i]->MainButton().Data()._text, "Btn " + std::to_string(i + 1));
        EXPECT_EQ(horiz[i]->Index(), i);
    }
    // The row's button is registered under the controller by its full path, and exactly once,
    // although FieldElements does not name it.
    EXPECT_EQ(
        Stage.Registry.Listed(SandboxController::_controllerId, "sandbox_horiz_list.sandbox_horiz_sub_6.list_button")
            .size(),
        1u);
}

TEST_F(SandboxControllerTest, ARowPressNamesItsNumberAndItsList)
{
    Core::Testing::LogCapture log;
    // Index 6 must be reported as button 7, the number the row shows.
    ASSERT_TRUE(Click(Controller->HorizRows()[6]->MainButton()));
    EXPECT_EQ(Controller->ScrollViewResultText().Data()._text, "Button 7 pressed in horiz list");
    EXPECT_EQ(log.Containing("Button 7 pressed in horiz list").size(), 1u);

    // The press comes from the other list but lands in the same result text and replaces the
    // horizontal list's message.
    ASSERT_TRUE(Click(Controller->VertRows()[0]->MainButton()));
    EXPECT_EQ(Controller->ScrollViewResultText().Data()._text, "Button 1 pressed in vert list");
}

TEST_F(SandboxControllerTest, SnappingLogsTheListAndTheIndex)
{
    Core::Testing::LogCapture log;
    // Calls the list element as its control would when it comes to rest on a row. Unlike the press
    // messages, the snap message keeps the index from 0, so 4 stays 4, and 9 is the last of the
    // ten rows.
    Controller->VertList().OnInteraction(4);
    Controller->HorizList().OnInteraction(9);
    EXPECT_EQ(log.Containing("Vert List Snapped to index 4").size(), 1u);
    EXPECT_EQ(log.Containing("Horiz List Snapped to index 9").size(), 1u);
}

TEST_F(SandboxControllerTest, TheNestedListsHoldTheirIndicesNotCountsFromOne)
{
    const auto& rows = Controller->NestedRows();
    // Fifteen outer rows hold ten items each. The counts are asserted because the checks below
    // index into both levels.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(Controller->VertListParent().GetData()._count, 15);
    EXPECT_EQ(rows[12]->Id(), "sandbox_vert_listparent.sandbox_vert_parentsub_12");
    EXPECT_TRUE(rows[12]->SubParent().Visible());
    EXPECT_EQ(rows[12]->SubList().GetData()._count, 10);
    ASSERT_EQ(rows[12]->Items().size(), 10u);
    const auto& item = *rows[12]->Items()[3];
    // The id grows by one part per level: the outer list, its row 12, that row's inner list and
    // the item 3 in it. Equal item names in different rows stay apart this way.
    EXPECT_EQ(item.Id(), "sandbox_vert_listparent.sandbox_vert_parentsub_12.list_sublist.list_sublist_sub_3");
    EXPECT_EQ(item.MainButton().Data()._text, "(12 , 3)");
    EXPECT_EQ(item.ParentIndex(), 12);
    EXPECT_EQ(item.Index(), 3);
    // The corner item tells the two ways of counting apart: counted from 1 it would read (1 , 1).
    EXPECT_EQ(rows[0]->Items()[0]->MainButton().Data()._text, "(0 , 0)");

    ASSERT_TRUE(Click(item.MainButton()));
    // The item passes on both indices, so the message must name the outer row as well as the item.
    EXPECT_EQ(Controller->SublistResultText().Data()._text, "Row 12, Item 3 was pressed.");
}

TEST_F(SandboxControllerTest, DisposedRowsReachTheSandboxNoMore)
{
    // The copied pointers keep the row, the nested row and its item alive after the controller
    // lets go of them, so they can still be clicked below.
    const auto row = Controller->HorizRows()[2];
    const auto nested = Controller->NestedRows()[1];
    const auto item = nested->Items()[5];
    Controller->Dispose();

    EXPECT_TRUE(Controller->HorizRows().empty());
    // Disposal reaches down through the levels: the nested row has emptied its own items too.
    EXPECT_TRUE(nested->Items().empty());
    // Click returned true for such buttons in the tests above; after disposal nobody takes the
    // press.
    EXPECT_FALSE(Click(row->MainButton()));
    EXPECT_FALSE(Click(item->MainButton()));
    // Both texts are read as well, because a press that still got through would have written its
    // message there.
    EXPECT_EQ(Controller->ScrollViewResultText().Data()._text, "");
    EXPECT_EQ(Controller->SublistResultText().Data()._text, "");
}

} // namespace
} // namespace Ruvadi::UI::Screens::Sandbox
