/*
 * Runs the pager row through a table of cases, then checks comma grouping of numbers and the sort
 * order of finder entries. Each pager case queues at most one press in a recorder, draws one pass,
 * and compares the recorded elements and the page number that Draw changes through its reference.
 * The other tests call pure functions, so they need no recorder or runtime.
 */
#include "samples/devpanels/DbgPager.h"

#include "engine/GuiRecorder.h"
#include "samples/devpanels/ObjectDetailsAsset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Kind = Engine::GuiRecorder::Kind;

struct PagerCase
{
    const char* Name;
    std::size_t Count;
    int Page;
    const char* Press; // "" for none
    const char* Label;
    bool BackGreen;
    bool OnGreen;
    int PageAfter;
};
class Pager : public testing::TestWithParam<PagerCase>
{
};

// The back arrow acts before the label is drawn and the forward arrow after it. With 250 entries
// on page index 1, pressing back gives the label "Page: 1 of 3"; with 101 entries on index 0,
// pressing forward still shows "Page: 1 of 2" although the page ends at 1.
TEST_P(Pager, ShowsThePageAndMovesOnlyWhereAnArrowIsGreen)
{
    const PagerCase& c = GetParam();
    Engine::GuiRecorder gui;
    if (std::string(c.Press).size() > 0)
        gui.PressNext(c.Press);
    gui.BeginPass();
    int page = c.Page;
    DbgPager::Draw(gui, page, c.Count);
    const auto& drawn = gui.Elements();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].What, Kind::Button);
    EXPECT_EQ(drawn[0].Text, "◀");
    EXPECT_EQ(drawn[0].Tint, c.BackGreen ? DbgTints::kGreen : DbgTints::kRed);
    EXPECT_EQ(drawn[1].Text, c.Label);
    EXPECT_EQ(drawn[1].Tint, DbgTints::kWhite);
    EXPECT_EQ(drawn[2].Text, "▶");
    EXPECT_EQ(drawn[2].Tint, c.OnGreen ? DbgTints::kGreen : DbgTints::kRed);
    EXPECT_EQ(page, c.PageAfter);
    // The tint must be white again after the row, or the arrow's colour would carry over to
    // whatever is drawn next.
    EXPECT_EQ(gui.GetColor(), DbgTints::kWhite);
}

// Counts are divided into pages of 100, rounded up: 100 gives 1, 101 gives 2, 250 gives 3. In the
// last case index 5 is past the end of 150 entries, so the label still reads 6 of 2 and the index
// then drops to 1, the last page.
INSTANTIATE_TEST_SUITE_P(Cases, Pager,
                         testing::Values(PagerCase{"NoEntries", 0, 0, "▶", "Page: 1 of 0", false, false, 0},
                                         PagerCase{"ExactlyOnePage", 100, 0, "▶", "Page: 1 of 1", false, false, 0},
                                         PagerCase{"OneMore", 101, 0, "▶", "Page: 1 of 2", false, true, 1},
                                         PagerCase{"BackFromTheSecond", 250, 1, "◀", "Page: 1 of 3", true, true, 0},
                                         PagerCase{"RedBackDoesNotMove", 250, 0, "◀", "Page: 1 of 3", false, true, 0},
                                         PagerCase{"PastTheEndComesBack", 150, 5, "", "Page: 6 of 2", true, false, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(GroupedNumber, GroupsThousandsWithCommas)
{
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(GroupedNumber(1000), "1,000");
    EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
    EXPECT_EQ(GroupedNumber(-1234), "-1,234");
    // The smallest 64-bit value has no positive counterpart in its own type, so negating it before
    // grouping the digits would overflow.
    EXPECT_EQ(GroupedNumber(INT64_MIN), "-9,223,372,036,854,775,808");
}

ObjectDetailsAsset Asset(std::string name, std::int64_t size)
{
    ObjectDetailsAsset entry;
    entry.size = size;
    entry.name = std::move(name);
    return entry;
}

ObjectDetailsAsset SceneEntry(std::string name, std::int64_t size)
{
    ObjectDetailsAsset entry = Asset(std::move(name), size);
    // Any non-null scene object marks a scene entry; the order reads only the kept name and size.
    entry.obj.SceneObject = reinterpret_cast<Engine::GameObject*>(&entry);
    return entry;
}

TEST(ObjectDetailsOrder, PutsSceneEntriesFirstByNameThenAssetsLargestFirstInOneTotalOrder)
{
    constexpr std::int64_t kGiB = 1024LL * 1024 * 1024;
    // "mid" and "small" differ by exactly 2147483648, one more than a signed 32-bit value can
    // hold. The three entries of size 10 can be ordered by name alone.
    std::vector<ObjectDetailsAsset> entries{
        Asset("small", 10),         SceneEntry("Boot: b", 5),    Asset("huge", 3 * kGiB), Asset("tie-b", 10),
        SceneEntry("Boot: a", 900), Asset("mid", 2 * kGiB + 10), Asset("tie-a", 10),
    };
    std::sort(entries.begin(), entries.end(), &ObjectDetailsAsset::Before);
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    // Sizes 2 GiB apart would wrap as 32-bit differences; here they keep their order.
    EXPECT_EQ(names, (std::vector<std::string>{"Boot: a", "Boot: b", "huge", "mid", "small", "tie-a", "tie-b"}));
    // std::sort needs a strict order, so no entry may come before itself and no pair may each come
    // before the other.
    for (const auto& a : entries)
    {
        EXPECT_FALSE(ObjectDetailsAsset::Before(a, a));
        for (const auto& b : entries)
            EXPECT_FALSE(ObjectDetailsAsset::Before(a, b) && ObjectDetailsAsset::Before(b, a)) << a.name << b.name;
    }
}

} // namespace
} // namespace Ruvadi::App
