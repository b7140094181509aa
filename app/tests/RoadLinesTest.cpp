/*
 * Checks the text that events become when a road reports them, at two levels. A table of cases
 * calls RoadLines::Line directly with one event each and compares the returned string, with no
 * runtime involved. The two tests after it attach RoadLines as a component, send events on their
 * static channels and pick the printed lines out of the captured log. Those tests keep one order:
 * the capture first, then the runtime and the component, then the sends.
 */
#include "roads/base/RoadLines.h"

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "state/api/EvtCodenameTried.h"
#include "state/api/EvtGmtCacheRead.h"
#include "state/api/EvtInventoryDelta.h"
#include "state/api/EvtLocationReport.h"
#include "state/api/EvtPlayerReport.h"
#include "state/api/EvtTemplatePage.h"
#include "state/api/EvtTemplatePoll.h"
#include "state/api/EvtTemplateRequest.h"
#include "state/api/EvtTimeWarp.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/screens/api/EvtPopupStateChanged.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{
using CodenameStatus = Protos::Rpc::SetCodenameResponseProto_Status;
using PageResult = Corvane::Platform::Internal::Protos::DownloadGmTemplatesResponseProto_Result;
using Outcome = State::EvtGmtCacheRead::Outcome;

// The event types differ from case to case, so each row wraps its call in a function returning a
// string. That lets one table hold them all, and the event is built only when its test runs.
struct LineCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* Name;
    std::function<std::string()> Line;
    const char* Expected; // empty: no line
};

class ReportLine : public testing::TestWithParam<LineCase>
{
};

TEST_P(ReportLine, ReadsAsTheRoadPrintsIt)
{
    // A std::string against a const char* compares the characters, not the pointers, so Expected
    // must not be null.
    EXPECT_EQ(GetParam().Line(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLine,
    testing::Values(
        LineCase{"NewPlayer",
                 [] {
                     return RoadLines::Line(State::EvtPlayerReport{"p1", true, "Hero7"});
                 },
                 "player p1: new, codename Hero7"},
        LineCase{"ExistingPlayer",
                 [] {
                     return RoadLines::Line(State::EvtPlayerReport{"p1", false, "Nova"});
                 },
                 "player p1: existing, codename Nova"},
        LineCase{"PlayerWhoseCodenamesWereAllRefused",
                 [] {
                     // An empty codename switches the wording to "no codename" instead of leaving
                     // the line to end after "codename".
                     return RoadLines::Line(State::EvtPlayerReport{"p1", true, ""});
                 },
                 "player p1: new, no codename"},
        LineCase{"CodenameTry",
                 [] {
                     return RoadLines::Line(State::EvtCodenameTried{"Hero7", CodenameStatus::TOO_MANY_CHANGES});
                 },
                 "codename try Hero7: TOO_MANY_CHANGES"},
        LineCase{"CodenameStatusThisClientDoesNotKnow",
                 [] {
                     // The cast makes a status that has no name to print, so the line falls back
                     // to the bare number 9.
                     return RoadLines::Line(State::EvtCodenameTried{"Hero7", static_cast<CodenameStatus>(9)});
                 },
                 "codename try Hero7: 9"},
        LineCase{"TemplatePage",
                 [] {
                     return RoadLines::Line(State::EvtTemplatePage{2, 1, PageResult::MORE_RESULTS});
                 },
                 "template page: 2 templates, 1 deleted, MORE_RESULTS"},
        LineCase{"CacheRead",
                 [] {
                     // The outcome picks which fields are printed: Read shows the count 6 and the
                     // basis 7001, while Dropped below shows only its reason text.
                     return RoadLines::Line(State::EvtGmtCacheRead{Outcome::Read, 6, 7001, ""});
                 },
                 "gmt.dat read: 6 templates, basis 7001"},
        LineCase{"CacheDropped",
                 [] {
                     return RoadLines::Line(State::EvtGmtCacheRead{Outcome::Dropped, 0, 0, "cache version 2, not 3"});
                 },
                 "gmt.dat dropped: cache version 2, not 3"},
        LineCase{"CacheMissing",
                 [] {
                     return RoadLines::Line(State::EvtGmtCacheRead{Outcome::Missing, 0, 0, ""});
                 },
                 "gmt.dat not found"},
        LineCase{"NoDataFolder",
                 [] {
                     return RoadLines::Line(State::EvtGmtCacheRead{Outcome::NoDataFolder, 0, 0, ""});
                 },
                 "gmt.dat not used: no data folder"},
        LineCase{"FirstInventoryHasItsOwnLine",
                 [] {
                     // The last field marks the first inventory. It alone silences the line, even
                     // though the event carries 12 records and a move from 0 to 1000.
                     return RoadLines::Line(State::EvtInventoryDelta{0, 1000, 12, true});
                 },
                 ""},
        LineCase{"LaterDelta",
                 [] {
                     return RoadLines::Line(State::EvtInventoryDelta{1000, 1001, 3, false});
                 },
                 "inventory delta 1000 -> 1001, 3 records"},
        LineCase{"LocationReported",
                 [] {
                     // Both numbers are exact in binary (51.5 and -1/8), so the expected text
                     // needs no rounding.
                     return RoadLines::Line(State::EvtLocationReport{true, 51.5, -0.125});
                 },
                 "location report 51.5, -0.125"},
        LineCase{"LocationSkipped", [] { return RoadLines::Line(State::EvtLocationReport{}); },
                 "location report skipped: no usable fix"}),
    [](const auto& info) { return std::string(info.param.Name); });

// No frame is ticked here, so the component must already listen once it is added, and each line
// must be printed within its Send.
TEST(RoadLines, PrintsEachReportAsItIsSent)
{
    // Declared before the runtime, so it is there for the first line and is destroyed last.
    Core::Testing::LogCapture capture;
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    runtime.CreateObject("[road-lines]", &runtime.PersistentScene()).AddComponent<RoadLines>();

    Core::StaticCh<State::EvtTimeWarp>::Send(State::EvtTimeWarp{-1500});
    Core::StaticCh<State::EvtTemplatePoll>::Send(State::EvtTemplatePoll{});
    Core::StaticCh<State::EvtTemplateRequest>::Send(State::EvtTemplateRequest{7001, 0, 0});
    // Sent to prove that the empty string of the first inventory prints nothing: five sends, four
    // expected lines.
    Core::StaticCh<State::EvtInventoryDelta>::Send(State::EvtInventoryDelta{0, 1000, 12, true});
    // A delta with 0 records still prints its line, unlike the first inventory.
    Core::StaticCh<State::EvtInventoryDelta>::Send(State::EvtInventoryDelta{1000, 1001, 0, false});

    std::vector<std::string> lines;
    // Keeps the log's order and cuts off whatever precedes the wanted words, so a prefix added by
    // the logger does not matter. "template " with its space matches both the poll and the
    // request. Lines with none of the words are ignored.
    for (const auto& text : capture.Texts())
        for (const char* wanted : {"time warp", "template ", "inventory delta"})
            if (text.find(wanted) != std::string::npos)
                lines.push_back(text.substr(text.find(wanted)));
    // Comparing the whole vector also fails on an extra, missing or reordered line.
    EXPECT_EQ(lines, (std::vector<std::string>{"time warp -1500 ms", "template poll",
                                               "template request: basis 7001, batch 0, page 0",
                                               "inventory delta 1000 -> 1001, 0 records"}));
}

TEST(RoadLines, PrintsEachPopupStateByNameAndTheSequencesEnd)
{
    Core::Testing::LogCapture capture;
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    runtime.CreateObject("[road-lines]", &runtime.PersistentScene()).AddComponent<RoadLines>();

    using UI::Framework::PopupState;
    // Three states are enough to show that the enum is printed by its name and that each change
    // gives its own line.
    for (const PopupState state : {PopupState::CHECKING, PopupState::POPUP, PopupState::HEROIC_REWARD})
        Core::StaticCh<UI::Screens::EvtPopupStateChanged>::Send(UI::Screens::EvtPopupStateChanged{.State = state});
    Core::StaticCh<UI::Framework::EvtPopupsComplete>::Send({});

    std::vector<std::string> lines;
    for (const auto& text : capture.Texts())
        for (const char* wanted : {"popup state", "EvtPopupsComplete"})
            if (text.find(wanted) != std::string::npos)
                lines.push_back(text.substr(text.find(wanted)));
    // The end of the sequence is matched by the event's type name, and must come after the last
    // state.
    EXPECT_EQ(lines, (std::vector<std::string>{"popup state CHECKING", "popup state POPUP", "popup state HEROIC_REWARD",
                                               "EvtPopupsComplete"}));
}

} // namespace
} // namespace Ruvadi::App
