// The full-screen roster: each row's share of the content's height, the scale that shrinks with more rows within
// its bounds, the alternating portrait side and background colour, and the rows rebuilt only on an edited list.

#include "ui/controls/FullScreenListUIControl.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "ui/controls/FullScreenItemContainer.h"
#include "ui/controls/tests/ListTestKit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Testing::ListRecord;
using Testing::ListScene;

// Checks the full-screen list at two levels. The parameterized cases call the static RowLayout
// with plain numbers and compare the row setup it returns. The fixture tests register a real
// control on a ListScene, write records to its element and read back what the rows received
// through the RowProbe on their template. The control is configured before registration, because
// registering already builds the rows.
constexpr Engine::Color kRed{1, 0, 0, 1};
constexpr Engine::Color kBlue{0, 0, 1, 1};
constexpr Engine::Color kGreen{0, 1, 0, 1};

// A row container that keeps what it was set up with.
class RowProbe final : public Controls::FullScreenItemContainer
{
public:
    // Holds the arguments of the latest Setup call only; Calls tells whether there was more than
    // one.
    FullScreenListUIControl::RowSetup Given;
    int Calls = 0;
    void Setup(float size, float scaleFactor, bool showPortraitOnLeft, Engine::Color backgroundColor) override
    {
        Given = {.Size = size,
                 .ScaleFactor = scaleFactor,
                 .ShowPortraitOnLeft = showPortraitOnLeft,
                 .BackgroundColor = backgroundColor};
        ++Calls;
    }
};

struct RowCase
{
    // Also becomes the suffix of the generated test name, so it must be unique in the suite and
    // hold only letters, digits and underscores.
    const char* Name;
    float Height = 0.0f;
    int Count = 0;
    int Index = 0;
    // Repeats by index: with two colours, index 2 takes the first one again. When empty, the
    // expected colour is green.
    std::vector<Engine::Color> Colours;
    FullScreenListUIControl::RowSetup Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RowCase;
// a failure then prints the case name instead of raw bytes.
void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FullScreenRows : public testing::TestWithParam<RowCase>
{
};

TEST_P(FullScreenRows, EachRowTakesItsShareTheScaleAndItsSideAndColour)
{
    const auto& c = GetParam();
    // The last three arguments are the scale lost per row, the lower bound and the upper bound.
    // Four rows give 1 - 4 * 0.1 = 0.6; six would give 0.4 and are raised to 0.5; none give 1.0.
    const auto setup = FullScreenListUIControl::RowLayout(c.Height, c.Count, c.Index, c.Colours, 0.1f, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(setup.Size, c.Expected.Size);
    EXPECT_FLOAT_EQ(setup.ScaleFactor, c.Expected.ScaleFactor);
    EXPECT_EQ(setup.ShowPortraitOnLeft, c.Expected.ShowPortraitOnLeft);
    EXPECT_TRUE(Engine::Color::Approximately(setup.BackgroundColor, c.Expected.BackgroundColor));
}

// The size is the height divided by the count, without its sign: 800 / 4 and -800 / 4 both give
// 200. A count of 0 must give size 0 instead of a division by zero. Even indexes have the portrait
// on the left, odd ones on the right.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FullScreenRows,
    testing::Values(RowCase{"FourRowsOf800AreEach200AndScaled06", 800, 4, 0, {kRed, kBlue}, {200, 0.6f, true, kRed}},
                    RowCase{"TheSecondRowSwapsSideAndColour", 800, 4, 1, {kRed, kBlue}, {200, 0.6f, false, kBlue}},
                    RowCase{"TheThirdRowComesBackToTheFirstColour", 800, 4, 2, {kRed, kBlue}, {200, 0.6f, true, kRed}},
                    RowCase{"SixRowsAreClampedTo05", 800, 6, 5, {kRed, kBlue}, {800.0f / 6.0f, 0.5f, false, kBlue}},
                    RowCase{"NoColoursGiveGreen", 800, 4, 3, {}, {200, 0.6f, false, kGreen}},
                    RowCase{"ANegativeHeightGivesAPositiveSize", -800, 4, 0, {kRed}, {200, 0.6f, true, kRed}},
                    RowCase{"NoRowsHaveNoHeightAndTheFullScale", 800, 0, 0, {}, {0, 1.0f, true, kGreen}}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.Name); });

class FullScreenList : public testing::Test
{
protected:
    FullScreenListUIControl& Control()
    {
        auto& control = m_list.View<FullScreenListUIControl>({1000, 800});
        // RowProbe derives from the row container, so the setup that the control hands to a row
        // lands in the probe.
        control.SetPrefab(m_list.RowTemplate("Hero", [](Engine::GameObject& row) { row.AddComponent<RowProbe>(); }));
        control.SetSubControllerPrefix("hero_");
        control.SetBackgroundColors({kRed, kBlue});
        return control;
    }
    // The pointers belong to the row objects and dangle once a rebuild destroys them, so call this
    // again after an edited record. Each handle must still be live, as its Get() is dereferenced
    // unchecked.
    static std::vector<RowProbe*> Rows(const FullScreenListUIControl& control)
    {
        std::vector<RowProbe*> rows;
        for (const auto& row : control.InstantiatedObjects())
            rows.push_back(row.Get()->GetComponent<RowProbe>());
        return rows;
    }

    ListScene m_list;
};

TEST_F(FullScreenList, RegistrationBuildsEveryRowSetUpFromTheContentsHeight)
{
    // The record is not marked as edited, yet the first registration has to build the rows all the
    // same.
    auto& control = m_list.Registered(Control(), ListRecord(4, /*edited*/ false));

    const auto rows = Rows(control);
    ASSERT_EQ(rows.size(), 4U);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->Calls, 1);
        // The content is 800 high and has four rows: 800 / 4 = 200. The scale of 0.6 comes from
        // the control's own defaults, as the fixture sets none.
        EXPECT_FLOAT_EQ(rows[i]->Given.Size, 200.0f);
        EXPECT_FLOAT_EQ(rows[i]->Given.ScaleFactor, 0.6f);
        EXPECT_EQ(rows[i]->Given.ShowPortraitOnLeft, i % 2 == 0);
        EXPECT_TRUE(Engine::Color::Approximately(rows[i]->Given.BackgroundColor, i % 2 == 0 ? kRed : kBlue));
    }
    const auto probes = Testing::Probes(control.InstantiatedObjects());
    EXPECT_EQ(probes[2]->Id(), "Roster_Controller.list_heroes.hero_2.txt_name");
    EXPECT_FALSE(probes[2]->RegisteredFromList()) << "rows of character scope follow the current character";
}

TEST_F(FullScreenList, OnlyAnEditedListRebuildsTheRows)
{
    auto& control = m_list.Registered(Control(), ListRecord(4));
    // A copy, not a reference: it has to keep the old handles for comparison after the control has
    // replaced its own list.
    const auto first = control.InstantiatedObjects();

    // The count differs from the four rows shown, so a rebuild made by mistake would be seen at
    // once.
    auto hidden = ListRecord(6, /*edited*/ false);
    hidden._isActive = false;
    m_list.Element->Write(hidden);
    EXPECT_EQ(control.InstantiatedObjects(), first) << "an update without an edit keeps the rows";
    EXPECT_FALSE(control.Owner().ActiveSelf()) << "but applies the active flag";

    m_list.Element->Write(ListRecord(6));
    ASSERT_EQ(control.InstantiatedObjects().size(), 6U);
    EXPECT_TRUE(control.Owner().ActiveSelf());
    for (const auto& old : first)
        EXPECT_EQ(old.Get(), nullptr) << "an edited list destroys every old row";
    // Six rows would scale to 0.4, so this also shows the lower bound at work in a rebuilt list.
    EXPECT_FLOAT_EQ(Rows(control)[0]->Given.ScaleFactor, 0.5f);
    // Four old rows left under the content would make this 10.
    EXPECT_EQ(Testing::ListScene::LiveChildren(m_list.Content->Owner()), 6);
}

TEST_F(FullScreenList, TheActiveOverrideWinsOverTheRecord)
{
    auto& control = Control();
    // Set before registration, so the override must outlast the first record, which would activate
    // the object. The first argument switches the override on, the second is the state it forces.
    control.OverrideSetActive(true, false);
    m_list.Registered(control, ListRecord(2));
    EXPECT_FALSE(control.Owner().ActiveSelf());
    // With the override off the second argument no longer counts: false is passed, but the object
    // turns active.
    control.OverrideSetActive(false, false);
    EXPECT_TRUE(control.Owner().ActiveSelf()) << "the record's flag again";
}

} // namespace
} // namespace Ruvadi::UI::Controls
