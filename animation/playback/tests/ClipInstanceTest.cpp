/*
 * Checks what a playing clip instance does over time: how its fade is cut, when it reports
 * blend-in, blend-out, end and labels, and how a restart treats its node. A test plays clips on a
 * layer of the model, attaches callbacks to the returned instance and then steps the clock. A
 * moment passed in one evaluation is reported in the step after it, so the step sizes are part of
 * the expectations. The label tests also cover the cache that turns a clip's event text into
 * frames and strings.
 */
#include "animation/playback/AnimEventLabelCache.h"
#include "animation/playback/AnimationClipData.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "animation/playback/tests/PlaybackTestKit.h"
#include "core/tests/LogCapture.h"
#include "engine/AnimationEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Animation::Playback
{
namespace
{

using Layer = SimpleAnimationComponentLayer;
using Strings = std::vector<std::string>;

class ClipInstanceTest : public Testing::PlaybackTest
{
protected:
    // What an instance reported, in order.
    struct Recorder
    {
        Strings Seen;
        // Sets the four callbacks and overwrites those the instance had. They hold a pointer to
        // this recorder, so it must stay alive and in place for as long as the clip is stepped.
        void Follow(AnimationClipData& clip)
        {
            clip.Events.OnAnimationEnd = [this]
            {
                Seen.emplace_back("end");
            };
            clip.Events.OnBlendOutTimeHit = [this]
            {
                Seen.emplace_back("blend-out");
            };
            clip.Events.OnBlendInFinish = [this]
            {
                Seen.emplace_back("blend-in");
            };
            clip.Events.OnAnimEventLabel = [this](const std::string& label)
            {
                Seen.push_back("label " + label);
            };
        }
    };

    static ClipPtr Labelled(std::string name, float length, std::string labels, bool loop = false)
    {
        auto clip = std::make_shared<Engine::AnimationClip>(std::move(name), length);
        if (loop)
            clip->WrapMode = Engine::ClipWrapMode::Loop;
        // This event has another function name and a text that is no valid JSON. Reading it as
        // labels would give an error for a clip whose real labels are fine.
        clip->AddEvent(Engine::AnimationEvent{"SomethingElse", 0.1f, "[not labels", 0, 0, nullptr});
        clip->AddEvent(Engine::AnimationEvent{"AnimEventLabels", 0.0f, std::move(labels), 0, 0, nullptr});
        return clip;
    }
};

TEST_F(ClipInstanceTest, AFadeIsCutToTheClipAndTheBlendOutLiesThatFarBeforeTheEnd)
{
    auto& animation = Model();
    animation.PlayAnimationClip(Clip("Idle", 2.0f, true), nullptr, 0.0f, Layer::Default);
    const auto shortClip = animation.PlayAnimationClip(Clip("Hit", 0.3f), nullptr, 0.5f, Layer::Default);
    // The wanted 0.5 s do not fit into a clip of 0.3 s, so the fade is cut to 0.01 s less than the
    // clip.
    EXPECT_FLOAT_EQ(shortClip->ActiveFadeDuration(), 0.29f);
    // The argument works as a lead before the end: at the start 0.3 s remain, more than 0.29,
    // while after two steps of 0.01 s only 0.28 s remain.
    EXPECT_FALSE(shortClip->HasFinishedPlaying(0.29f));
    Frame(0.01);
    Frame(0.01);
    EXPECT_TRUE(shortClip->HasFinishedPlaying(0.29f));

    // With a length of 1 s and a fade of 0.2 s the blend-out is due at 0.8 s. The 0.85 s reached
    // below already lie past it, yet the report takes one more step.
    const auto second = animation.PlayAnimationClip(Clip("Swing", 1.0f), nullptr, 0.2f, Layer::Default);
    Recorder recorder;
    recorder.Follow(*second);
    Run(0.7);
    EXPECT_EQ(recorder.Seen, (Strings{"blend-in"}));
    Frame(0.15); // 0.85 s
    EXPECT_EQ(recorder.Seen, (Strings{"blend-in"}));
    Frame(0.1); // the step after the evaluation that passed 0.8 s
    EXPECT_EQ(recorder.Seen, (Strings{"blend-in", "blend-out"}));
    Run(0.3);
    EXPECT_EQ(recorder.Seen, (Strings{"blend-in", "blend-out", "end"}));
}

TEST_F(ClipInstanceTest, AZeroFadeSetsTheWeightAtOnceAndStillReportsItsEnd)
{
    auto& animation = Model();
    animation.PlayAnimationClip(Clip("Idle", 1.0f, true), nullptr, 0.0f, Layer::Default);
    const auto walk = animation.PlayAnimationClip(Clip("Walk", 1.0f, true), nullptr, 0.0f, Layer::Default);
    EXPECT_FLOAT_EQ(walk->Weight(), 1.0f);
    // Despite the full weight the blend-in counts as unfinished until a step has run; a return
    // value of true means finished.
    EXPECT_FALSE(walk->Events.WaitForBlendInToFinish());
    Recorder recorder;
    recorder.Follow(*walk);
    Run(0.2);
    EXPECT_EQ(recorder.Seen, (Strings{"blend-in"}));
    EXPECT_TRUE(walk->Events.WaitForBlendInToFinish());
}

TEST_F(ClipInstanceTest, ASilentInstanceReportsNothingAndWithoutAnEndListenerNothingIsReported)
{
    auto& animation = Model();
    const ClipPtr labelled = Labelled("Wave", 0.5f, R"([{"frame":3,"labelStrings":["hand"]}])");
    const auto wave = animation.PlayAnimationClip(labelled, nullptr, 0.0f, Layer::Default);
    // Played without a fade on the same layer, this clip takes the wave's weight away at once.
    const auto quiet = animation.PlayAnimationClip(Clip("Idle", 0.5f), nullptr, 0.0f, Layer::Default);
    // The idle took the whole weight: the wave is silent.
    EXPECT_FLOAT_EQ(wave->Weight(), 0.0f);
    Recorder silent;
    silent.Follow(*wave);
    // One counter serves both listeners below. The instance gets none for its end, and the counter
    // must stay 0 although the run of 1 s goes past the clip's 0.5 s.
    int labels = 0;
    quiet->Events.OnAnimEventLabel = [&labels](const std::string&)
    {
        ++labels;
    };
    quiet->Events.OnBlendOutTimeHit = [&labels]
    {
        ++labels;
    };
    Run(1.0);
    // Its fade to 0 completed; nothing else.
    EXPECT_EQ(silent.Seen, Strings{"blend-in"});
    EXPECT_EQ(labels, 0);
}

TEST_F(ClipInstanceTest, AnEndListenerThatPlaysClipsOnItsLayerLeavesTheWalkWhole)
{
    auto& animation = Model();
    PlayAnimationData half;
    // Two halves add up to the full weight, as do the eight shares of 1/8 further down.
    half.endWeight = 0.5f;
    ClipsToPlay pair;
    pair.emplace(Clip("Step", 0.5f), half);
    pair.emplace(Clip("Sway", 0.5f), half);
    // More instances than the layer had: the walk in progress must not lose the room it walks.
    std::vector<ClipPtr> more;
    for (int i = 0; i < 8; ++i)
        more.push_back(Clip("More" + std::to_string(i), 1.0f));
    Strings ended;
    int laterEnds = 0;
    bool played = false;
    // The clip's name is copied into the listener, because the loop's variables are gone when it
    // fires. What the listener takes by reference belongs to the test body and outlives the runs.
    for (const auto& [clip, instance] : animation.PlayAnimationClips(pair, 0.0f, Layer::Default))
        instance->Events.OnAnimationEnd = [&, name = clip->Name()]
        {
            ended.push_back(name);
            if (played)
                return;
            // Set before the play below, so that another end report cannot start the eight clips a
            // second time.
            played = true;
            PlayAnimationData share;
            share.endWeight = 1.0f / 8;
            ClipsToPlay next;
            for (const ClipPtr& clip : more)
                next.emplace(clip, share);
            for (const auto& [nextClip, nextInstance] : animation.PlayAnimationClips(next, 0.2f, Layer::Default))
                nextInstance->Events.OnAnimationEnd = [&laterEnds]
                {
                    ++laterEnds;
                };
        };
    Run(0.6);
    // The first end played the new clips, and that play cleared the other instance's listeners: one end.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0] == "Step" || ended[0] == "Sway") << ended[0];
    EXPECT_EQ(laterEnds, 0);
    // The new clips, started at 0.5 s, each report their own end once.
    Run(1.2);
    // The two runs add up to 1.8 s, past the 1.5 s at which clips of 1 s started at 0.5 s are
    // over.
    EXPECT_EQ(laterEnds, 8);
    EXPECT_EQ(ended.size(), 1u);
    // An end report does not take an instance off its layer: the first of the new clips is still
    // listed and still has weight.
    ASSERT_NE(animation.GetClipData(more[0], Layer::Default), nullptr);
    EXPECT_GT(animation.GetClipData(more[0], Layer::Default)->front()->Weight(), 0.0f);
}

TEST_F(ClipInstanceTest, LabelsFireOncePerPassInOrderAndAFrameZeroLabelNever)
{
    Core::Testing::LogCapture log;
    auto& animation = Model();
    // The entries are not sorted by frame, which tells two orders apart: one step across several
    // frames reports them in array order, while small steps report them in order of time.
    const ClipPtr clip = Labelled(
        "Attack", 1.0f,
        R"([{"frame":15,"labelStrings":["swing","whoosh"]},{"frame":0,"labelStrings":["start"]},{"frame":6,"labelStrings":["step"]}])",
        true);
    const auto attack = animation.PlayAnimationClip(clip, nullptr, 0.0f, Layer::Default);
    Recorder recorder;
    recorder.Follow(*attack);
    Frame(0.625);
    Frame(0.125); // the step after the evaluation that went from 0 to 0.625 s: labels in array order
    EXPECT_EQ(recorder.Seen, (Strings{"label swing", "label whoosh", "label step", "blend-in"}));
    // The next 2 s take the node from 0.75 s to 2.75 s, across two ends of the loop, and still
    // bring a single end and no label again.
    recorder.Seen.clear();
    // A looping clip's time keeps growing: its end and labels count once for the node.
    Run(2.0, 0.125);
    // Without a fade the blend-out moment is the end.
    EXPECT_EQ(recorder.Seen, (Strings{"end", "blend-out"}));
    recorder.Seen.clear();
    // Restarted from its end, it reports again.
    attack->Events.OnAnimationEnd = [&recorder, &attack]
    {
        recorder.Seen.emplace_back("end");
        // An end listener may restart its own instance: the blend-out due at the same moment is
        // still reported after it.
        attack->SetTime(0.0f);
    };
    attack->SetTime(0.0f);
    Run(1.25, 0.125);
    // Steps of 0.125 s reach the earlier label first, so step now comes before swing. A restart
    // through SetTime brings no second blend-in.
    EXPECT_EQ(recorder.Seen, (Strings{"label step", "label swing", "label whoosh", "end", "blend-out"}));
    EXPECT_TRUE(log.Containing("Attack").empty());
}

TEST_F(ClipInstanceTest, SetTimeRestartsOnANewNodeKeepingThePortAndItsWeight)
{
    auto& animation = Model();
    animation.PlayAnimationClip(Clip("Idle", 1.0f, true), nullptr, 0.0f, Layer::Default);
    PlayAnimationData half;
    half.endWeight = 0.4f;
    const auto walk = animation.PlayAnimationClip(Clip("Walk", 2.0f), &half, 0.2f, Layer::Default);
    // Longer than the fade of 0.2 s, so the weight has settled at 0.4 before the restart.
    Run(0.5);
    // The old node and its port are noted before the restart, to show afterwards that the node was
    // replaced while the mixer input stayed the same.
    const Engine::AnimationNode before = walk->ClipPlayable();
    const int port = walk->IndexInMixer();
    walk->SetTime(1.5f);
    EXPECT_FALSE(before.IsValid());
    EXPECT_NE(walk->ClipPlayable(), before);
    EXPECT_EQ(walk->IndexInMixer(), port);
    EXPECT_NEAR(walk->Weight(), 0.4f, 1e-5f);
    EXPECT_DOUBLE_EQ(walk->ClipPlayable().GetTime(), 1.5);
    EXPECT_EQ(animation.GetLayerData(Layer::Default).Mixer().GetInput(port), walk->ClipPlayable());
    EXPECT_TRUE(walk->IsPlaying());
    // In place: the same node at another time.
    animation.SetClipTime(*walk, 0.25f);
    EXPECT_DOUBLE_EQ(walk->ClipPlayable().GetTime(), 0.25);
}

TEST_F(ClipInstanceTest, ABadLabelTextGivesNoLabelsAndOneErrorNamingTheClipReadOncePerClip)
{
    struct Case
    {
        const char* Name;
        const char* Text;
        bool Valid;
    };
    // The broken rows differ in where they break: the outer value is no array, an entry is no
    // object, a frame is text, a fraction or too large for 32 bits, a label is no string, or more
    // text follows the array.
    const Case cases[] = {
        {"Fine", R"([{"frame":2,"labelStrings":["a"]}])", true},
        {"Empty", "", false},
        {"NotJson", "[{", false},
        {"Object", R"({"frame":2})", false},
        {"FrameText", R"([{"frame":"2","labelStrings":["a"]}])", false},
        {"FrameFraction", R"([{"frame":2.5,"labelStrings":["a"]}])", false},
        {"FrameHuge", R"([{"frame":99999999999,"labelStrings":["a"]}])", false},
        {"LabelNumber", R"([{"frame":2,"labelStrings":[7]}])", false},
        {"EntryNumber", R"([3])", false},
        {"Trailing", R"([{"frame":2,"labelStrings":["a"]}] x)", false},
    };
    auto& animation = Model();
    auto& cache = Runtime->Extension<AnimEventLabelCache>();
    for (const Case& c : cases)
    {
        Core::Testing::LogCapture log;
        // The case name is also the clip name, so the log search below finds the errors that name
        // this clip.
        const ClipPtr clip = Labelled(c.Name, 1.0f, c.Text);
        const int reads = cache.Reads();
        const auto first = animation.PlayAnimationClip(clip, nullptr, 0.0f, Layer::Oneshot);
        // A second instance of the same clip on another layer takes the labels from the cache. The
        // read count grows by one for broken texts too, so a failed parse is not repeated for each
        // instance.
        const auto second = animation.GetLayerData(Layer::Default).GetOrCreateWeightlessClipData(clip, nullptr);
        EXPECT_EQ(cache.Reads(), reads + 1) << c.Name;
        EXPECT_EQ(first->Labels().size(), c.Valid ? 1u : 0u) << c.Name;
        EXPECT_EQ(second->Labels().size(), first->Labels().size()) << c.Name;
        EXPECT_EQ(log.Containing(c.Name).size(), c.Valid ? 0u : 1u) << c.Name;
    }
}

TEST(AnimEventLabelCache, ReadsFramesAndStringsAndLeavesMissingMembersAtTheirDefaults)
{
    // Absent members are accepted where wrong types are not: a missing frame becomes 0, and a null
    // label list becomes an empty one.
    const auto labels =
        AnimEventLabelCache::Parse(R"([{"labelStrings":["x","y"]},{"frame":9},{"frame":4,"labelStrings":null}])");
    ASSERT_TRUE(labels.has_value());
    ASSERT_EQ(labels->size(), 3u);
    EXPECT_EQ((*labels)[0].frame, 0);
    EXPECT_EQ((*labels)[0].labelStrings, (Strings{"x", "y"}));
    EXPECT_EQ((*labels)[1].frame, 9);
    EXPECT_TRUE((*labels)[2].labelStrings.empty());
    // An empty array counts as parsed, so having no labels and having no result stay two different
    // answers.
    EXPECT_TRUE(AnimEventLabelCache::Parse("[]").has_value());
}

} // namespace
} // namespace Ruvadi::Animation::Playback
