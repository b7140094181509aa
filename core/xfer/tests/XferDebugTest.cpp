/*
 * Compares the exact text that XferDebug prints for labels, nesting and vectors, and for values
 * that pass through a wrapped loader. Each test calls Close before it reads the output, because
 * Close supplies the last line break.
 */
#include "core/xfer/XferDebug.h"

#include "core/xfer/XferHelper.h"
#include "core/xfer/XferLoad.h"
#include "core/xfer/XferSave.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Ruvadi::Core::Xfer
{
namespace
{

TEST(XferDebug, PrintsTheLabelBeforeEveryLineUntilChanged)
{
    std::ostringstream out;
    XferDebug dump(out);
    std::int32_t a = 3;
    std::int32_t b = -4;
    // The label is set once but printed for both values, as it stays in force until another Label
    // call.
    dump.Label("count").X(a).X(b);
    dump.Close();
    EXPECT_EQ(out.str(), "count: 3\ncount: -4\n");
}

TEST(XferDebug, PrintsAVectorOnOneLineWithTheLabelBeforeEachComponent)
{
    std::ostringstream out;
    XferDebug dump(out);
    Engine::Vector3 v(1.0f, 2.5f, -3.0f);
    XferHelper::X(dump, "pos", v);
    dump.Close();
    EXPECT_EQ(out.str(), "pos: 1 pos: 2.5 pos: -3\n");
}

TEST(XferDebug, IndentsEachLineInsideBeginByOneTab)
{
    std::ostringstream out;
    XferDebug dump(out);
    std::string name = "Ann";
    bool flag = true;
    // Must print as the number 200, not as a character.
    std::uint8_t small = 200;
    dump.Begin("player").X(name).Begin("inner").X(flag).End().X(small).End();
    std::int64_t after = 9;
    // Both Begin calls have been closed by now, so this line has no tab.
    dump.X(after);
    dump.Close();
    EXPECT_EQ(out.str(), "player\n\tAnn\n\tinner\n\t\tTrue\n\t200\n9\n");
}

TEST(XferDebug, CloseWritesNoLineBreakWhenNothingWasPrinted)
{
    std::ostringstream out;
    XferDebug dump(out);
    dump.Close();
    // A value passed after Close must print nothing.
    std::int32_t late = 1;
    dump.X(late);
    EXPECT_EQ(out.str(), "");
}

TEST(XferDebug, WrappedRoundALoadPrintsTheLoadedValues)
{
    std::vector<std::uint8_t> bytes;
    {
        XferSave save(bytes);
        std::int32_t v = 77;
        float f = 0.25f;
        save.X(v).X(f);
    }
    XferLoad load(bytes);
    std::ostringstream out;
    // With a loader wrapped, each X call first fills its target from the bytes and then prints it,
    // so one pass both loads and dumps. IsLoading() and Status() are expected to answer as the
    // loader would.
    XferDebug dump(out, load);
    std::int32_t v = 0;
    float f = 0;
    dump.X(v).X(f);
    dump.Close();
    EXPECT_TRUE(dump.IsLoading());
    EXPECT_EQ(v, 77);
    EXPECT_EQ(f, 0.25f);
    EXPECT_EQ(out.str(), "77\n0.25\n");
    EXPECT_TRUE(dump.Status());
}

} // namespace
} // namespace Ruvadi::Core::Xfer
