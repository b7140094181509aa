/*
 * Checks a dropdown's value, caption, change notices and popup list, driven both from code and by
 * scripted taps. SetUp builds one dropdown and a listener that appends each notified value to
 * Changes, so a test can compare the whole run of notices, repeats included. Taps go through the
 * input state and need frames to take effect; calls such as SetValue and Show are checked straight
 * after.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestScene.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class DropdownTest : public UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        Canvas& canvas = MakeCanvas();
        canvas.Owner().AddComponent<GraphicRaycaster>();
        // A 200 x 50 dropdown at the screen centre (540, 1170); its list hangs below it.
        RectTransform& rect = MakeRect("Year", canvas.GetRectTransform());
        (void)rect.SetSizeDelta({200, 50});
        rect.Owner().AddComponent<Image>();
        Box = &rect.Owner().AddComponent<Dropdown>();
        Caption = &MakeRect("Label", &rect).Owner().AddComponent<Text>();
        Box->SetCaptionText(Caption);
        Box->OnValueChanged().AddListener([this](int value) { Changes.push_back(value); });
        // Runs a canvas update before the test body, so the dropdown is in place when a tap is
        // aimed at it.
        Frame();
    }
    void Tap(float x, float y)
    {
        InputScript script;
        // Counting from the current frame lets a test tap more than once; a fixed frame number
        // would already be past by the second tap.
        script.Tap(Runtime->FrameCount() + 1, {x, y});
        Runtime->Extension<InputState>().Play(std::move(script));
        Frame();
        Frame();
        Frame();
    }

    // Plain pointers to components that belong to the scene's objects; the fixture does not own
    // them.
    Dropdown* Box = nullptr;
    Text* Caption = nullptr;
    std::vector<int> Changes;
};

TEST_F(DropdownTest, ShowsTheChosenOptionAndTellsChangesFromCodeButNotSilentOnes)
{
    Box->AddOptions({"2001", "2002", "2003"});
    EXPECT_EQ(Caption->GetText(), "2001");
    // SetValue(2) notifies, the silent call moves the value to 1, and SetValue(1) then changes
    // nothing and tells nobody. SetValue(9) is brought down to the last index, 2, which is a
    // change from 1, so 2 is told a second time.
    Box->SetValue(2);
    Box->SetValueWithoutNotify(1);
    Box->SetValue(1);
    Box->SetValue(9);
    EXPECT_EQ(Box->Value(), 2) << "kept within the options";
    EXPECT_EQ(Caption->GetText(), "2003");
    EXPECT_EQ(Changes, (std::vector<int>{2, 2}));
    // The old index 2 does not exist in a list of one, so the value falls to 0.
    Box->SetOptions({{"only", nullptr}});
    EXPECT_EQ(Box->Value(), 0);
    EXPECT_EQ(Caption->GetText(), "only");
    Box->ClearOptions();
    EXPECT_EQ(Caption->GetText(), "");
    EXPECT_EQ(Changes.size(), 2u) << "replacing options does not notify";
}

TEST_F(DropdownTest, AListenerThatSetsTheValueAgainIsNotToldAgain)
{
    Box->AddOptions({"a", "b", "c"});
    // Sets the value from inside the notice. The change to 0 takes effect, but Changes holds just
    // the outer 2, so such a listener cannot call itself without end.
    Box->OnValueChanged().AddListener([this](int) { Box->SetValue(0); });
    Box->SetValue(2);
    EXPECT_EQ(Changes, (std::vector<int>{2}));
    EXPECT_EQ(Box->Value(), 0);
}

TEST_F(DropdownTest, ATapOpensTheListAndATapOnAnItemChoosesItAndClosesIt)
{
    Box->AddOptions({"Jan", "Feb", "Mar"});
    // The first tap hits the dropdown's centre and must open the list with one child for each
    // option.
    Tap(540, 1170);
    ASSERT_TRUE(Box->IsExpanded());
    ASSERT_NE(Box->List(), nullptr);
    EXPECT_EQ(Box->List()->GetTransform().Children().size(), 3u);
    EXPECT_NE(Box->List()->GetTransform().Find("Item 2: Mar"), nullptr);
    // The list starts at the dropdown's bottom edge (1145); items are 40 units high: Mar spans 1025 to 1065.
    Tap(540, 1045);
    EXPECT_FALSE(Box->IsExpanded());
    EXPECT_EQ(Box->Value(), 2);
    EXPECT_EQ(Caption->GetText(), "Mar");
    // Choosing an item notifies like a change from code, and once.
    EXPECT_EQ(Changes, (std::vector<int>{2}));
    EXPECT_EQ(Runtime->Find("Dropdown List"), nullptr) << "the list goes when it closes";
}

TEST_F(DropdownTest, DoesNotOpenWhenNotInteractableAndClosesWhenDisabled)
{
    Box->AddOptions({"a"});
    Box->SetInteractable(false);
    Tap(540, 1170);
    EXPECT_FALSE(Box->IsExpanded());
    Box->SetInteractable(true);
    // Opens the list from code, so that disabling the component has an open list to close.
    Box->Show();
    ASSERT_TRUE(Box->IsExpanded());
    Box->SetEnabled(false);
    EXPECT_FALSE(Box->IsExpanded());
    // A height of zero is refused with a logged error that names the object and the field.
    EXPECT_FALSE(Box->SetItemHeight(0));
    EXPECT_EQ(LinesContaining("dropdown on 'Year': ItemHeight refused"), 1);
}

} // namespace
} // namespace Ruvadi::Engine
