// The tween controls over their elements: each requested state becomes the listed operations on the sequences and
// the end is reported to the element once; the parallel control's count and its engine log lines; the series'
// position over repeated starts, a stop and a rewind; the dynamic control acting only on requests after binding;
// the errors of a control without sequences; sequence failures, wrong values and throws that stay inside the
// update; a control destroyed mid-play; a play that never ends, released by the element's time-out.

#include "ui/controls/tweens/TweenUIControl.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "ui/controls/tests/InteractionTestScene.h"
#include "ui/controls/tests/TweenSequenceFake.h"
#include "ui/controls/tweens/DynamicTweenUIControl.h"
#include "ui/controls/tweens/ParallelTweensUIControl.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/controls/tweens/TweenFinishRelay.h"
#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/DynamicTweenElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/SettableClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

using Framework::TweenElement;
using Testing::FakeDynamicSequence;
using Testing::FakeSequence;
using Testing::Journal;
using Testing::PlainSequence;
using SequenceState = Framework::TweenElementData::SequenceState;

constexpr const char* kController = "Sample_Controller";

std::shared_ptr<const ContextualData> FadeIn(ContextualValue value)
{
    return std::make_shared<const ContextualData>(
        ContextualData{{std::string(ContextKeys::FADE_IN_KEY), std::move(value)}});
}

enum class Kind
{
    Tween,
    Parallel,
    Series,
};

const char* Name(Kind kind)
{
    switch (kind)
    {
    case Kind::Tween:
        return "Tween";
    case Kind::Parallel:
        return "Parallel";
    case Kind::Series:
        return "Series";
    }
    return "?";
}

// A tween element "Sample_Controller.fade" (its finish callback counts ends) and a control of one kind bound to it,
// on the object "fades", over the fakes "a" (and "b", "c" for the groups); the clock manager's time is settable.
class TweenControls : public testing::Test
{
protected:
    // The control of the kind over the first `children` fakes (one for the single control), with an empty journal.
    Framework::UIControlBase& Make(Kind kind, int children = 2)
    {
        auto& object = m_ui.Object("fades");
        std::vector<AbstractTweenSequence*> sequences;
        for (int index = 0; index < (kind == Kind::Tween ? 1 : children); ++index)
        {
            auto& fake = object.AddComponent<FakeSequence>(std::string(1, static_cast<char>('a' + index)), m_journal);
            m_fakes.push_back(&fake);
            sequences.push_back(&fake);
        }
        Framework::UIControlBase* control = nullptr;
        switch (kind)
        {
        case Kind::Tween:
            // Found on its own object at registration.
            control = &object.AddComponent<TweenUIControl>();
            break;
        case Kind::Parallel:
        {
            auto& parallel = object.AddComponent<ParallelTweensUIControl>();
            parallel.SetTweenSequences(sequences);
            control = &parallel;
            break;
        }
        case Kind::Series:
        {
            auto& series = object.AddComponent<SeriesTweensUIControl>();
            series.SetTweenSequences(sequences);
            control = &series;
            break;
        }
        }
        control->SetId(std::string(kController) + ".fade");
        EXPECT_TRUE(control->Register(false));
        // The binding handed the element's map to the sequences already.
        EXPECT_EQ(m_journal.size(), m_fakes.size());
        m_journal.clear();
        return *control;
    }
    FakeSequence& Fake(std::size_t index) { return *m_fakes.at(index); }
    // The operations noted so far; the journal starts again empty.
    Journal TakeJournal()
    {
        Journal taken = std::move(m_journal);
        m_journal.clear();
        return taken;
    }

    const Core::LogGroup& m_group = Core::LogGroup::Create("ui.tween_ui_control", Core::LogLevel::Error);
    // Before the scene, whose fakes note their end in it.
    Journal m_journal;
    Controls::Testing::InteractionScene m_ui;
    std::shared_ptr<Framework::Testing::SettableClock> m_clock = std::make_shared<Framework::Testing::SettableClock>();
    Core::Singleton<State::IClockManager>::Restore m_clockSwap = Core::Singleton<State::IClockManager>::Temp(m_clock);
    int m_ends = 0;
    std::shared_ptr<TweenElement> m_element =
        m_ui.Scene.Make<TweenElement>(kController, "fade", std::function<void()>([this] { ++m_ends; }), FadeIn(true));
    std::vector<FakeSequence*> m_fakes;
    Framework::Testing::GroupLog m_log{"ui.tween_ui_control"};
};

// One request per row, after an optional START; the operations each kind runs (over "a", or "a" and "b") and the
// ends reported. The fakes' Stop completes their timeline with its callbacks, so the STOP rows show that the end is
// reported once and that a series plays nothing more.
struct StateCase
{
    const char* Name = "";
    bool StartFirst = false;
    std::function<void(TweenElement&)> Request;
    Journal Tween;
    Journal Parallel;
    Journal Series;
    int Ends = 0;
};

class TweenControlStates : public TweenControls, public testing::WithParamInterface<std::tuple<Kind, StateCase>>
{
};

TEST_P(TweenControlStates, RunTheOperationsOfTheRequestedState)
{
    const auto& [kind, row] = GetParam();
    Make(kind);
    for (auto* fake : m_fakes)
        fake->Behaviour.FinishOnStop = true;
    if (row.StartFirst)
        m_element->StartSequence([this] { ++m_ends; });
    (void)TakeJournal();

    row.Request(*m_element);
    const Journal& expected = kind == Kind::Tween ? row.Tween : kind == Kind::Parallel ? row.Parallel : row.Series;
    EXPECT_EQ(TakeJournal(), expected);
    EXPECT_EQ(m_ends, row.Ends);
    EXPECT_TRUE(m_log.Lines.empty()) << m_log.Lines.front();
    if (row.Ends > 0)
    {
        EXPECT_EQ(m_element->GetData()._sequenceState, SequenceState::INIT) << "the element is back at INIT";
    }
}

const StateCase kStateCases[] = {
    {"Init",
     false,
     [](TweenElement& e) { e.SetContextualData(FadeIn(false)); },
     {"a SetContextualData"},
     {"a SetContextualData", "b SetContextualData"},
     {"a SetContextualData", "b SetContextualData"},
     0},
    {"Setup",
     false,
     [](TweenElement& e) { e.Setup(); },
     {"a SetContextualData", "a Setup"},
     {"a SetContextualData", "b SetContextualData", "a Setup", "b Setup"},
     {"a SetContextualData", "b SetContextualData", "a Setup", "b Setup"},
     0},
    {"Start",
     false,
     [](TweenElement& e) { e.StartSequence({}); },
     {"a SetContextualData", "a Play"},
     {"a SetContextualData", "b SetContextualData", "a Play", "b Play"},
     {"a SetContextualData", "b SetContextualData", "a Play"},
     0},
    {"StopWhilePlaying",
     true,
     [](TweenElement& e) { e.StopSequence(); },
     {"a SetContextualData", "a Stop"},
     {"a SetContextualData", "b SetContextualData", "a Stop", "b Stop"},
     {"a SetContextualData", "b SetContextualData", "a Stop", "b Stop"},
     1},
    {"StopWithNothingPlaying",
     false,
     [](TweenElement& e) { e.StopSequence(); },
     {"a SetContextualData", "a Stop"},
     {"a SetContextualData", "b SetContextualData", "a Stop", "b Stop"},
     {"a SetContextualData", "b SetContextualData", "a Stop", "b Stop"},
     1},
    {"Reset",
     true,
     [](TweenElement& e) { e.ResetSequence(); },
     {"a SetContextualData", "a Reset"},
     {"a SetContextualData", "b SetContextualData", "a Reset", "b Reset"},
     {"a SetContextualData", "b SetContextualData", "a Reset", "b Reset"},
     0},
};

INSTANTIATE_TEST_SUITE_P(Cases, TweenControlStates,
                         testing::Combine(testing::Values(Kind::Tween, Kind::Parallel, Kind::Series),
                                          testing::ValuesIn(kStateCases)),
                         [](const auto& info)
                         { return std::string(Name(std::get<0>(info.param))) + "_" + std::get<1>(info.param).Name; });

TEST_F(TweenControls, TheSingleControlPassesTheMapAndReappliesTheOverridesOnAnInitUpdate)
{
    auto& control = static_cast<TweenUIControl&>(Make(Kind::Tween));
    EXPECT_TRUE(Fake(0).FadeIn) << "the binding already passed the element's map";
    control.SetEnabled(false);
    m_element->SetContextualData(FadeIn(false));
    EXPECT_FALSE(Fake(0).FadeIn);
    EXPECT_TRUE(control.Enabled()) << "no override: enabled again";

    control.OverrideSetEnabled(true, false, false, "");
    EXPECT_FALSE(control.Enabled());
    m_element->SetContextualData(FadeIn(true));
    EXPECT_FALSE(control.Enabled()) << "the override holds over the update";
}

TEST_F(TweenControls, TheSingleControlReportsTheSequencesFinishOnce)
{
    Make(Kind::Tween);
    m_element->Setup();
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(m_ends, 0);
    Fake(0).Finish();
    EXPECT_EQ(m_ends, 1);
    EXPECT_EQ(m_element->GetData()._sequenceState, SequenceState::INIT);
    EXPECT_EQ(m_element->SequenceStartTime(), 0u) << "the time-out watch ended";
}

// A stop whose sequence keeps running: the finish of the stopped play arrives later and is not a second end.
class TweenControlKinds : public TweenControls, public testing::WithParamInterface<Kind>
{
};

TEST_P(TweenControlKinds, AFinishAfterAStopIsNoSecondEnd)
{
    Make(GetParam());
    m_element->StartSequence([this] { ++m_ends; });
    m_element->StopSequence();
    EXPECT_EQ(m_ends, 1);
    (void)TakeJournal();
    for (auto* fake : m_fakes)
        fake->Finish();
    EXPECT_EQ(m_ends, 1);
    EXPECT_EQ(TakeJournal(), Journal{}) << "a series plays no next child";
}

// A control without its sequence (none set or found) or without children logs its error on each update, runs
// nothing and reports no end, not even for a STOP.
TEST_P(TweenControlKinds, WithoutSequencesLogTheErrorAndIgnoreTheUpdate)
{
    auto& object = m_ui.Object("bare");
    Framework::UIControlBase* control = nullptr;
    const char* message = "Tween UI Control exists, but has no TweenSequences";
    switch (GetParam())
    {
    case Kind::Tween:
        control = &object.AddComponent<TweenUIControl>();
        message = "Tween UI Control exists, but has no type TweenSequence";
        break;
    case Kind::Parallel:
        control = &object.AddComponent<ParallelTweensUIControl>();
        break;
    case Kind::Series:
        control = &object.AddComponent<SeriesTweensUIControl>();
        break;
    }
    control->SetId(std::string(kController) + ".fade");
    ASSERT_TRUE(control->Register(false));
    m_element->StartSequence([this] { ++m_ends; });
    m_element->StopSequence();
    EXPECT_EQ(m_log.Lines, (std::vector<std::string>{message, message, message}))
        << "at the binding, the START and the STOP";
    EXPECT_EQ(m_ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenControlKinds, testing::Values(Kind::Tween, Kind::Parallel, Kind::Series),
                         [](const auto& info) { return std::string(Name(info.param)); });

// Restarting without a rewind: the parallel count starts again at 0 on each START.
TEST_F(TweenControls, TheParallelControlEndsAfterItsLastChildAndLogsTheCount)
{
    auto& control = static_cast<ParallelTweensUIControl&>(Make(Kind::Parallel, 3));
    const Core::Testing::LogCapture console;
    m_element->StartSequence([this] { ++m_ends; });
    Fake(1).Finish();
    Fake(0).Finish();
    EXPECT_EQ(m_ends, 0);
    Fake(2).Finish();
    EXPECT_EQ(m_ends, 1);
    std::vector<std::string> engineLines;
    for (const auto& line : console.Lines)
        if (line.Type == Engine::LogType::Log)
            engineLines.push_back(line.Text);
    EXPECT_EQ(engineLines, (std::vector<std::string>{"1", "2", "3", "all finished fades"}));

    Fake(0).Finish(); // a fourth finish: counted, not reported
    EXPECT_EQ(control.NumFinished(), 4);
    EXPECT_EQ(m_ends, 1);

    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(control.NumFinished(), 0);
    for (int index = 0; index < 3; ++index)
        Fake(static_cast<std::size_t>(index)).Finish();
    EXPECT_EQ(m_ends, 2);
}

TEST_F(TweenControls, ParallelChildrenThatFinishAtOnceEndTheStartItself)
{
    Make(Kind::Parallel, 3);
    for (auto* fake : m_fakes)
        fake->Behaviour.FinishOnPlay = true;
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(m_ends, 1);
}

TEST_F(TweenControls, TheSeriesPlaysItsChildrenInTurnAndEndsAfterTheLast)
{
    auto& control = static_cast<SeriesTweensUIControl&>(Make(Kind::Series));
    EXPECT_EQ(control.CurrentlyPlayingSeq(), -1);
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(TakeJournal(), (Journal{"a SetContextualData", "b SetContextualData", "a Play"}));
    Fake(0).Finish();
    EXPECT_EQ(TakeJournal(), Journal{"b Play"});
    EXPECT_EQ(m_ends, 0);
    Fake(1).Finish();
    EXPECT_EQ(m_ends, 1);
    EXPECT_EQ(control.CurrentlyPlayingSeq(), 2);

    // Completed: every later START reports at once and plays nothing.
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(m_ends, 2);
    EXPECT_EQ(TakeJournal(), (Journal{"a SetContextualData", "b SetContextualData"}));
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(m_ends, 3);
}

TEST_F(TweenControls, ASecondStartMidSeriesPlaysTheNextChildAtOnceAndEndsOnce)
{
    auto& control = static_cast<SeriesTweensUIControl&>(Make(Kind::Series));
    m_element->StartSequence([this] { ++m_ends; });
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(TakeJournal(), (Journal{"a SetContextualData", "b SetContextualData", "a Play", "a SetContextualData",
                                      "b SetContextualData", "b Play"}));
    // The earlier child's late finish moves nothing: only the newest play counts.
    Fake(0).Finish();
    EXPECT_EQ(control.CurrentlyPlayingSeq(), 1);
    EXPECT_EQ(m_ends, 0);
    Fake(1).Finish();
    EXPECT_EQ(control.CurrentlyPlayingSeq(), 2);
    EXPECT_EQ(m_ends, 1);
    Fake(0).Finish();
    Fake(1).Finish();
    EXPECT_EQ(m_ends, 1);
}

TEST_F(TweenControls, ASecondStartMidParallelCountsOnlyTheFinishesOfTheNewPlays)
{
    auto& control = static_cast<ParallelTweensUIControl&>(Make(Kind::Parallel, 2));
    m_element->StartSequence([this] { ++m_ends; });
    Fake(0).Finish();
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(control.NumFinished(), 0);
    Fake(0).Finish();
    EXPECT_EQ(m_ends, 0);
    Fake(1).Finish();
    EXPECT_EQ(m_ends, 1);
}

// Children destroyed before the START: the group passes over them and still ends once, after the live children
// (at the START itself when none is left).
struct GoneChildCase
{
    const char* Name;
    Kind Group;
    std::vector<std::size_t> Gone; // the children destroyed, of "a", "b", "c"
    Journal Plays;                 // the plays, finishing each child as it plays
};

void PrintTo(const GoneChildCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TweenGroupGoneChild : public TweenControls, public testing::WithParamInterface<GoneChildCase>
{
};

TEST_P(TweenGroupGoneChild, EndsOnceWithoutTheDestroyedChildren)
{
    const GoneChildCase& c = GetParam();
    Make(c.Group, 3);
    for (const std::size_t gone : c.Gone)
        m_ui.Scene.Runtime().Destroy(Fake(gone));
    m_ui.Tick();
    (void)TakeJournal();
    m_element->StartSequence([this] { ++m_ends; });
    // Each live child finishes in turn; a series then plays the next live one.
    for (std::size_t index = 0; index < 3; ++index)
    {
        if (std::find(c.Gone.begin(), c.Gone.end(), index) != c.Gone.end())
            continue;
        EXPECT_EQ(m_ends, 0) << index;
        Fake(index).Finish();
    }
    Journal plays;
    for (const auto& step : TakeJournal())
        if (step.find(" Play") != std::string::npos)
            plays.push_back(step);
    EXPECT_EQ(plays, c.Plays);
    EXPECT_EQ(m_ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenGroupGoneChild,
                         testing::Values(GoneChildCase{"ParallelFirst", Kind::Parallel, {0}, {"b Play", "c Play"}},
                                         GoneChildCase{"ParallelLast", Kind::Parallel, {2}, {"a Play", "b Play"}},
                                         GoneChildCase{"ParallelAll", Kind::Parallel, {0, 1, 2}, {}},
                                         GoneChildCase{"SeriesFirst", Kind::Series, {0}, {"b Play", "c Play"}},
                                         GoneChildCase{"SeriesMiddle", Kind::Series, {1}, {"a Play", "c Play"}},
                                         GoneChildCase{"SeriesLast", Kind::Series, {2}, {"a Play", "b Play"}},
                                         GoneChildCase{"SeriesAll", Kind::Series, {0, 1, 2}, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenControls, AResetRewindsTheSeriesToItsFirstChild)
{
    auto& control = static_cast<SeriesTweensUIControl&>(Make(Kind::Series));
    m_element->StartSequence([this] { ++m_ends; });
    Fake(0).Finish();
    Fake(1).Finish();
    ASSERT_EQ(m_ends, 1);

    m_element->ResetSequence();
    EXPECT_EQ(control.CurrentlyPlayingSeq(), -1);
    (void)TakeJournal();
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(TakeJournal(), (Journal{"a SetContextualData", "b SetContextualData", "a Play"}));
    EXPECT_EQ(m_ends, 1) << "plays again instead of ending at once";

    // A rewind mid-play drops the finish of the child it rewound.
    m_element->ResetSequence();
    Fake(0).Finish();
    EXPECT_EQ(control.CurrentlyPlayingSeq(), -1);
    EXPECT_EQ(m_ends, 1);
}

TEST_F(TweenControls, AStopMidSeriesKeepsItsPosition)
{
    auto& control = static_cast<SeriesTweensUIControl&>(Make(Kind::Series));
    m_element->StartSequence([this] { ++m_ends; });
    m_element->StopSequence();
    EXPECT_EQ(control.CurrentlyPlayingSeq(), 0);
    (void)TakeJournal();
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(TakeJournal(), (Journal{"a SetContextualData", "b SetContextualData", "b Play"}));
}

TEST_F(TweenControls, AnOperationTheSequenceDoesNotSupportIsLoggedOncePerControl)
{
    Make(Kind::Tween);
    Fake(0).Behaviour.Fails.emplace("SetContextualData", ITweenSequence::NotImplemented("SetContextualData"));
    Fake(0).Behaviour.Fails.emplace("Stop", ITweenSequence::NotImplemented("Stop"));
    m_element->Setup();
    m_element->StartSequence([this] { ++m_ends; });
    m_element->StopSequence();
    m_element->StopSequence();
    EXPECT_EQ(m_log.Lines, (std::vector<std::string>{
                               "Tween sequence SetContextualData failed for Sample_Controller.fade: SetContextualData "
                               "is not implemented",
                               "Tween sequence Stop failed for Sample_Controller.fade: Stop is not implemented"}));
    EXPECT_EQ(TakeJournal(), (Journal{"a SetContextualData", "a Setup", "a SetContextualData", "a Play",
                                      "a SetContextualData", "a Stop", "a SetContextualData", "a Stop"}))
        << "each update goes on after the failure";
    EXPECT_EQ(m_ends, 2) << "each STOP still reports its end";
}

TEST_F(TweenControls, AValueOfTheWrongTypeFailsThatUpdateOnlyAndIsLoggedEachTime)
{
    Make(Kind::Parallel);
    m_element->SetContextualData(FadeIn(std::int32_t{1}));
    m_element->StartSequence([this] { ++m_ends; });
    const std::string line = "Tween sequence SetContextualData failed for Sample_Controller.fade: contextual value "
                             "\"fade_in\" holds int, expected bool";
    EXPECT_EQ(m_log.Lines, (std::vector<std::string>{line, line, line, line}));
    EXPECT_TRUE(Fake(0).FadeIn) << "the value of the last good map stays";
    const Journal journal = TakeJournal();
    EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()), (Journal{"a Play", "b Play"}));
}

TEST_F(TweenControls, AThrowingSequenceIsLoggedAndTheOtherChildrenStillRun)
{
    const Core::Testing::LogCapture console;
    Make(Kind::Parallel);
    Fake(0).Behaviour.Throws = {"Play"};
    m_element->StartSequence([this] { ++m_ends; });
    EXPECT_EQ(console.Containing("a Play broke: tween sequence Play for Sample_Controller.fade").size(), 1u);
    EXPECT_EQ(TakeJournal().back(), "b Play");
    Fake(0).Finish();
    Fake(1).Finish();
    EXPECT_EQ(m_ends, 1);
}

TEST_F(TweenControls, AThrowingFinishCallbackIsLoggedAndTheControlGoesOn)
{
    const Core::Testing::LogCapture console;
    Make(Kind::Tween);
    m_element->StartSequence([] { throw std::runtime_error("feature broke"); });
    EXPECT_NO_THROW(Fake(0).Finish());
    EXPECT_EQ(
        console.Containing("feature broke: reporting the end of the tween sequence of Sample_Controller.fade").size(),
        1u);
    EXPECT_EQ(m_element->GetData()._sequenceState, SequenceState::INIT);

    m_element->StartSequence([this] { ++m_ends; });
    Fake(0).Finish();
    EXPECT_EQ(m_ends, 1);
}

TEST_F(TweenControls, AControlDestroyedMidPlayKillsItsSequenceAndHearsNothingMore)
{
    auto& control = Make(Kind::Tween);
    m_element->StartSequence([this] { ++m_ends; });
    m_ui.Scene.Runtime().Destroy(control.Owner());
    EXPECT_EQ(TakeJournal().back(), "a killed");
    EXPECT_EQ(m_ends, 0);
}

// A sequence that outlives the control (no component, kept by its owner) may still call the callback it holds.
TEST_F(TweenControls, AFinishAfterTheControlIsGoneReachesNothing)
{
    PlainSequence kept("kept", m_journal);
    auto& object = m_ui.Object("short_lived");
    auto& control = object.AddComponent<TweenUIControl>();
    control.SetTweenSequence(&kept);
    control.SetId(std::string(kController) + ".fade");
    ASSERT_TRUE(control.Register(false));
    m_element->StartSequence([this] { ++m_ends; });
    ASSERT_TRUE(kept.Finished);
    m_ui.Scene.Runtime().Destroy(object);

    kept.Finish();
    EXPECT_EQ(m_ends, 0);
    EXPECT_EQ(m_element->GetData()._sequenceState, SequenceState::START) << "the element heard nothing";
}

// A Play with nothing built plays nothing; the element's watch releases the feature code and names the control.
TEST_F(TweenControls, APlayThatNeverEndsIsReleasedByTheElementsTimeOut)
{
    const Core::Testing::LogCapture console;
    Make(Kind::Tween);
    m_element->StartSequence([this] { ++m_ends; });
    m_clock->Seconds += 180;
    m_ui.Scene.Pass();
    EXPECT_EQ(m_ends, 0);
    m_clock->Seconds += 1;
    m_ui.Scene.Pass();
    EXPECT_EQ(m_ends, 1);
    EXPECT_EQ(
        console.Containing("Tween sequence of Sample_Controller.fade did not report its end within 180 seconds").size(),
        1u);
}

// The relay's callbacks: live until the relay invalidates them or goes, and never reaching a later relay that takes
// the same slot.
TEST(TweenFinishRelay, ReachesItsControlOnlyWhileItsCallbacksAreCurrent)
{
    struct Counter
    {
        int Calls = 0;
        void Count() { ++Calls; }
    };
    Counter first;
    Counter second;
    SequenceFinished stale;
    {
        auto relay = TweenFinishRelay::For<&Counter::Count>(first);
        const SequenceFinished current = relay.Callback();
        current();
        EXPECT_EQ(first.Calls, 1);
        relay.Invalidate();
        current();
        EXPECT_EQ(first.Calls, 1);
        relay.Callback()();
        EXPECT_EQ(first.Calls, 2);
        stale = relay.Callback();
    }
    auto reused = TweenFinishRelay::For<&Counter::Count>(second);
    stale();
    EXPECT_EQ(first.Calls, 2);
    EXPECT_EQ(second.Calls, 0);
    reused.Callback()();
    EXPECT_EQ(second.Calls, 1);
}

// A dynamic tween element the test writes any state into; it counts the ends the control reports.
class ScriptedDynamicElement final : public Framework::BaseElement<Framework::DynamicTweenElementData>,
                                     public Framework::IUIElementInteractable<>
{
public:
    ScriptedDynamicElement(Framework::ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
    }
    void Request(SequenceState state, std::int32_t index = 0)
    {
        _data.SelectedIndex = index;
        _data.TweenData._sequenceState = state;
        TriggerUpdateImmediate();
    }
    void OnInteraction() override { ++Ends; }

    int Ends = 0;
};

class DynamicTweenControl : public testing::Test
{
protected:
    DynamicTweenUIControl& Make(bool withSequence = true)
    {
        auto& object = m_ui.Object("carousel");
        if (withSequence)
            m_fake = &object.AddComponent<FakeDynamicSequence>("a", m_journal);
        auto& control = object.AddComponent<DynamicTweenUIControl>();
        control.SetId(std::string(kController) + ".flip");
        EXPECT_TRUE(control.Register(false));
        return control;
    }

    const Core::LogGroup& m_group = Core::LogGroup::Create(DynamicTweenUIControl::kLogGroup, Core::LogLevel::Warning);
    Journal m_journal;
    Controls::Testing::InteractionScene m_ui;
    std::shared_ptr<ScriptedDynamicElement> m_element = m_ui.Scene.Make<ScriptedDynamicElement>(kController, "flip");
    FakeDynamicSequence* m_fake = nullptr;
    Framework::Testing::GroupLog m_log{DynamicTweenUIControl::kLogGroup};
};

struct DynamicCase
{
    const char* Name = "";
    SequenceState State = SequenceState::INIT;
    Journal Operations;
    int Ends = 0;
};

class DynamicTweenStates : public DynamicTweenControl, public testing::WithParamInterface<DynamicCase>
{
};

TEST_P(DynamicTweenStates, RunTheOperationsOfTheRequestedState)
{
    Make();
    m_fake->Behaviour.FinishOnStop = true;
    m_element->Request(GetParam().State, 2);
    EXPECT_EQ(m_journal, GetParam().Operations);
    EXPECT_EQ(m_element->Ends, GetParam().Ends);
    EXPECT_TRUE(m_log.Lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DynamicTweenStates,
                         testing::Values(DynamicCase{"Init", SequenceState::INIT, {}, 0},
                                         DynamicCase{
                                             "Setup", SequenceState::SETUP, {"a SelectedIndex 2", "a Setup"}, 0},
                                         DynamicCase{"Start", SequenceState::START, {"a Play"}, 0},
                                         DynamicCase{"Stop", SequenceState::STOP, {"a Stop"}, 1},
                                         DynamicCase{"Reset", SequenceState::RESET, {"a Reset"}, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DynamicTweenControl, ActsOnlyOnRequestsAfterItsBinding)
{
    m_element->Request(SequenceState::START);
    auto& control = Make();
    EXPECT_TRUE(control.IsRegistered());
    EXPECT_EQ(m_journal, Journal{}) << "the binding acts on no request";

    m_element->Request(SequenceState::START);
    EXPECT_EQ(m_journal, Journal{"a Play"});
    m_fake->Finish();
    EXPECT_EQ(m_element->Ends, 1);

    // A re-binding does not repeat the last request.
    control.Unregister();
    EXPECT_TRUE(control.Register(false));
    EXPECT_EQ(m_journal, Journal{"a Play"});
}

TEST_F(DynamicTweenControl, WithoutASequenceItWarnsWithItsId)
{
    Make(false);
    m_element->Request(SequenceState::START);
    const std::string line = "Tween UI Control exists, but has no type TweenSequence. Id: Sample_Controller.flip";
    EXPECT_EQ(m_log.Lines, (std::vector<std::string>{line, line}));
    EXPECT_EQ(m_element->Ends, 0);
}

TEST_F(DynamicTweenControl, CleanupStopsTheDataCallback)
{
    auto& control = Make();
    control.Cleanup();
    m_element->Request(SequenceState::START);
    EXPECT_EQ(m_journal, Journal{});
}

TEST_F(DynamicTweenControl, ReportsTheEndToTheRealDynamicElement)
{
    int ends = 0;
    auto element = m_ui.Scene.Make<Framework::DynamicTweenElement>(kController, "card", [&] { ++ends; });
    auto& object = m_ui.Object("cards");
    auto& fake = object.AddComponent<FakeDynamicSequence>("card", m_journal);
    auto& control = object.AddComponent<DynamicTweenUIControl>();
    control.SetId(std::string(kController) + ".card");
    ASSERT_TRUE(control.Register(false));
    element->BuildSequence(3);
    element->StartSequence([&] { ++ends; });
    fake.Finish();
    EXPECT_EQ(m_journal, (Journal{"card SelectedIndex 3", "card Setup", "card Play"}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(element->GetData().TweenData._sequenceState, SequenceState::INIT);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
