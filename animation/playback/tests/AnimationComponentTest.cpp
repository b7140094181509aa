/*
 * Checks the two-layer animation component from outside: the graph it builds, how clip and layer
 * weights fade, which values it refuses, how manual and game-time evaluation treat the time scale,
 * and what is left after it is destroyed. Models, clips and frames come from the PlaybackTest
 * fixture. Weights are mostly read after a Run longer than the fade, so the checks see settled
 * values and not a point on the way.
 */
#include "animation/playback/SimpleAnimationComponent.h"
#include "animation/playback/tests/PlaybackTestKit.h"
#include "core/tests/LogCapture.h"
#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Ruvadi::Animation::Playback
{
namespace
{

using Layer = SimpleAnimationComponentLayer;

class AnimationComponentTest : public Testing::PlaybackTest
{
protected:
    [[nodiscard]] static float WeightOf(const ClipDataPtr& clip) { return clip->Weight(); }
};

TEST_F(AnimationComponentTest, BuildsTheOutputLayerMixerAndOneMixerPerLayer)
{
    auto& animation = Model();
    ASSERT_TRUE(animation.IsInitialized());
    const Engine::AnimationGraph graph = animation.PlayableGraph();
    ASSERT_TRUE(graph.IsValid());
    EXPECT_EQ(graph.Name(), "Hero");
    EXPECT_EQ(graph.UpdateMode(), Engine::GraphUpdateMode::GameTime);
    EXPECT_TRUE(graph.IsPlaying());
    ASSERT_EQ(graph.OutputCount(), 1);
    const Engine::AnimationOutput output = graph.GetOutput(0);
    EXPECT_EQ(output.Name(), "Animation");
    EXPECT_EQ(output.Target(), animation.Owner().GetComponent<Engine::Animator>());
    const Engine::AnimationNode layers = output.Source();
    // The expected chain is output, layer mixer, then one clip mixer per layer, each on the port
    // that matches its layer's value.
    ASSERT_EQ(layers.Kind(), Engine::AnimationNodeKind::LayerMixer);
    ASSERT_EQ(layers.InputCount(), 2);
    // Before any fade Default is at full weight and Oneshot is silent.
    EXPECT_FLOAT_EQ(layers.GetInputWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(layers.GetInputWeight(1), 0.0f);
    EXPECT_EQ(layers.GetInput(0), animation.GetLayerData(Layer::Default).Mixer());
    EXPECT_EQ(layers.GetInput(1).Kind(), Engine::AnimationNodeKind::Mixer);
    EXPECT_EQ(animation.GetLayerData(Layer::Oneshot).IndexInLayerMixer(), 1);
    // A second Init builds nothing more.
    const int nodes = graph.NodeCount();
    animation.Init();
    EXPECT_EQ(animation.PlayableGraph().NodeCount(), nodes);
}

// A model set up while its object is inactive has not woken yet: its first play builds the layers then.
TEST_F(AnimationComponentTest, AComponentPlayedBeforeItsObjectWokeBuildsItsLayersThen)
{
    auto& object = Runtime->CreateObject("Hidden");
    // Switched off before the components are added, so that adding them does not wake them and the
    // play below meets an unbuilt component.
    object.SetActive(false);
    object.AddComponent<Engine::Animator>();
    auto& animation = object.AddComponent<SimpleAnimationComponent>();
    ASSERT_FALSE(animation.IsInitialized()) << "an inactive object's components wake when it is shown";
    const auto played = animation.PlayAnimationClip(Clip("Retreat", 1.0f), nullptr, 0.0f, Layer::Default);
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(animation.IsInitialized());
    object.SetActive(true); // the wake finds the layers built and builds nothing more
    // Counted after the wake; a further build during the next frame would raise the number.
    const int nodes = animation.PlayableGraph().NodeCount();
    Frame();
    EXPECT_EQ(animation.PlayableGraph().NodeCount(), nodes);
}

TEST_F(AnimationComponentTest, AnAvatarsGraphNameGetsUpToFourDigitsAndOtherNamesStayAsTheyAre)
{
    // A fixed seed makes the random digits, and so the outcome, the same on each run.
    Runtime->Extension<Engine::RandomSource>().Seed(7);
    struct Case
    {
        const char* Name;
        bool Suffixed;
    };
    // MapAvatar is the near miss: it contains the word, but with a capital and not at the front,
    // and must stay without digits.
    for (const Case c : {Case{"avatar_me", true}, Case{"MapAvatar", false}, Case{"Hero", false}})
    {
        const std::string graphName(Model(c.Name).PlayableGraph().Name());
        // rfind from position 0 can match only at the start, so this is a prefix test; what
        // follows the prefix is the suffix.
        ASSERT_EQ(graphName.rfind(c.Name, 0), 0u) << c.Name;
        const std::string suffix = graphName.substr(std::string(c.Name).size());
        if (!c.Suffixed)
        {
            EXPECT_EQ(suffix, "") << c.Name;
            continue;
        }
        EXPECT_GE(suffix.size(), 1u) << graphName;
        EXPECT_LE(suffix.size(), 4u) << graphName;
        // npos here means that no character other than a digit was found.
        EXPECT_EQ(suffix.find_first_not_of("0123456789"), std::string::npos) << graphName;
    }
}

// The weights of a layer's instances after each play request, given as the clips played in order.
TEST_F(AnimationComponentTest, FirstClipSnapsInLaterClipsFadeAndAnAudibleClipGetsASecondInstance)
{
    auto& animation = Model();
    const ClipPtr a = Clip("A", 1.0f, true);
    const ClipPtr b = Clip("B", 1.0f, true);
    const auto first = animation.PlayAnimationClip(a, nullptr, 0.2f, Layer::Default);
    // Nothing to fade from: in at once.
    EXPECT_FLOAT_EQ(WeightOf(first), 1.0f);

    // B is to end at 0.5, which leaves 1 - 0.5 = 0.5 for A. Both are then audible, as the second
    // play of B below needs.
    PlayAnimationData half;
    half.endWeight = 0.5f;
    const auto bFirst = animation.PlayAnimationClip(b, &half, 0.2f, Layer::Default);
    // The fade has only been requested, so B has not gained any weight yet.
    EXPECT_FLOAT_EQ(WeightOf(bFirst), 0.0f);
    // 0.5 s outlasts the 0.2 s fade.
    Run(0.5);
    EXPECT_NEAR(WeightOf(first), 0.5f, 1e-5f);
    EXPECT_NEAR(WeightOf(bFirst), 0.5f, 1e-5f);

    // B is still heard: a second instance fades in while the first fades out, and A goes silent (sum 1).
    const auto bSecond = animation.PlayAnimationClip(b, nullptr, 0.2f, Layer::Default);
    EXPECT_NE(bSecond, bFirst);
    ASSERT_NE(animation.GetClipData(b, Layer::Default), nullptr);
    EXPECT_EQ(animation.GetClipData(b, Layer::Default)->size(), 2u);
    Run(0.5);
    EXPECT_FLOAT_EQ(WeightOf(first), 0.0f);
    EXPECT_FLOAT_EQ(WeightOf(bFirst), 0.0f);
    EXPECT_FLOAT_EQ(WeightOf(bSecond), 1.0f);
    // The second instance of B sits on the port directly after the first.
    EXPECT_EQ(bFirst->IndexInMixer() + 1, bSecond->IndexInMixer());

    // A silent now: its instance is reused on its own port; the mixer keeps its ports.
    const int ports = animation.GetLayerData(Layer::Default).Mixer().InputCount();
    const auto aAgain = animation.PlayAnimationClip(a, nullptr, 0.2f, Layer::Default);
    EXPECT_EQ(aAgain, first);
    Run(0.5);
    // B's two instances are silent: the next play of B reuses the first and removes the second.
    const auto bThird = animation.PlayAnimationClip(b, nullptr, 0.2f, Layer::Default);
    EXPECT_EQ(bThird, bFirst);
    EXPECT_EQ(animation.GetClipData(b, Layer::Default)->size(), 1u);
    // The removed instance takes no port away: the count is the one read before B was played
    // again.
    EXPECT_EQ(animation.GetLayerData(Layer::Default).Mixer().InputCount(), ports);
    // A clip that was never played on the layer gives null, not an empty list.
    EXPECT_EQ(animation.GetClipData(Clip("never", 1.0f), Layer::Default), nullptr);
}

TEST_F(AnimationComponentTest, PlayingClipsTogetherSharesTheWeightLeftByTheirSum)
{
    auto& animation = Model();
    const ClipPtr idle = Clip("Idle", 1.0f, true);
    const ClipPtr walk = Clip("Walk", 1.0f, true);
    const ClipPtr run = Clip("Run", 1.0f, true);
    const auto idleData = animation.PlayAnimationClip(idle, nullptr, 0.0f, Layer::Default);
    PlayAnimationData walkData;
    walkData.endWeight = 0.25f;
    PlayAnimationData runData;
    runData.endWeight = 0.5f;
    const PlayedClips played = animation.PlayAnimationClips({{walk, walkData}, {run, runData}}, 0.2f, Layer::Default);
    ASSERT_EQ(played.size(), 2u);
    Run(0.5);
    // The two new clips take 0.25 + 0.5 = 0.75, which leaves 1 - 0.75 = 0.25 for the idle that was
    // playing.
    EXPECT_NEAR(WeightOf(idleData), 0.25f, 1e-5f);
    EXPECT_NEAR(WeightOf(played.at(walk)), 0.25f, 1e-5f);
    EXPECT_NEAR(WeightOf(played.at(run)), 0.5f, 1e-5f);

    // A total of 1 or more silences every other instance.
    PlayAnimationData heavy;
    heavy.endWeight = 1.5f;
    animation.PlayAnimationClip(idle, &heavy, 0.2f, Layer::Default);
    Run(0.5);
    // The share left would be 1 - 1.5 = -0.5, yet the others must stop at 0 and not go below it.
    EXPECT_FLOAT_EQ(WeightOf(played.at(walk)), 0.0f);
    EXPECT_FLOAT_EQ(WeightOf(played.at(run)), 0.0f);
}

TEST_F(AnimationComponentTest, FadeLayerLeavesDefaultAloneAndBlendsTheOneshotLayerIn)
{
    auto& animation = Model();
    // Tried both over time and at once, since Default must keep its full weight either way.
    animation.FadeLayer(Layer::Default, 0.0f, 0.2f);
    animation.FadeLayer(Layer::Default, 0.0f, 0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(animation.GetLayerWeight(Layer::Default), 1.0f);

    animation.FadeLayer(Layer::Oneshot, 1.0f, 1.0f);
    Run(0.5);
    // Halfway through the 1 s fade only the open range 0 to 1 is checked, so the test does not
    // depend on the curve of the fade.
    const float midway = animation.GetLayerWeight(Layer::Oneshot);
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(animation.GetLayerWeight(Layer::Oneshot), 1.0f);
    // A new fade first completes the running one; 0 s sets the weight at once.
    animation.FadeLayer(Layer::Oneshot, 0.0f, 1.0f);
    animation.FadeLayer(Layer::Oneshot, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(animation.GetLayerWeight(Layer::Oneshot), 0.25f);
    // The 1 s fade to 0 would still be running in this second; the weight staying at 0.25 shows
    // that it no longer acts.
    Run(1.0);
    EXPECT_FLOAT_EQ(animation.GetLayerWeight(Layer::Oneshot), 0.25f);
}

TEST_F(AnimationComponentTest, ValuesThatAreNotFiniteAreRefusedAndTheOldValueStays)
{
    Core::Testing::LogCapture log;
    auto& animation = Model();
    const auto clip = animation.PlayAnimationClip(Clip("Idle", 1.0f, true), nullptr, 0.0f, Layer::Default);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, inf, -inf})
    {
        // Each call below carries one bad number with its other arguments usable, so a refusal can
        // come only from that number.
        animation.SetLayerWeight(Layer::Oneshot, bad);
        animation.FadeLayer(Layer::Oneshot, bad, 0.2f);
        animation.FadeLayer(Layer::Oneshot, 1.0f, bad);
        animation.SetClipWeight(*clip, bad);
        animation.SetClipSpeed(*clip, bad);
        animation.SetTimeScale(bad, 6);
        animation.SetAnimationSpeed(bad);
        clip->SetWeightFade(bad, 0.1f);
        clip->SetWeightFade(0.5f, bad);
        EXPECT_EQ(animation.PlayAnimationClip(Clip("Walk", 1.0f), nullptr, bad, Layer::Default), nullptr);
    }
    EXPECT_EQ(animation.PlayAnimationClip(nullptr, nullptr, 0.1f, Layer::Default), nullptr);
    // Gives a fade that was started despite the refusal time to show in the weights checked next.
    Run(0.5);
    EXPECT_FLOAT_EQ(animation.GetLayerWeight(Layer::Oneshot), 0.0f);
    EXPECT_FLOAT_EQ(clip->Weight(), 1.0f);
    EXPECT_FLOAT_EQ(animation.GetClipSpeed(*clip), 1.0f);
    EXPECT_FLOAT_EQ(animation.TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(animation.CharacterAnimSpeed(), 1.0f);
    // The refused plays of Walk must not leave an instance on the layer; only Idle counts.
    EXPECT_EQ(animation.GetLayerData(Layer::Default).ClipCount(), 1u);
    // Ten calls for each of the three bad values make 30 entries. The play without a clip may log
    // as well, hence at least 30.
    EXPECT_GE(log.Containing("refused").size(), 30u);
}

// A component whose graph its own step evaluates, as the root-motion player's is.
class ManualAnimationComponent final : public SimpleAnimationComponent
{
public:
    void Init() override
    {
        SimpleAnimationComponent::Init();
        // Comes after the base Init, because the graph to switch exists only from then on.
        m_playableGraph.SetUpdateMode(Engine::GraphUpdateMode::Manual);
    }
};

TEST_F(AnimationComponentTest, ATimeScaleSlowsManualEvaluationForItsFramesThenNormalSpeedReturns)
{
    auto& animation = Model<ManualAnimationComponent>();
    animation.SetAnimationSpeed(2.0f);
    const auto clip = animation.PlayAnimationClip(Clip("Idle", 10.0f), nullptr, 0.0f, Layer::Default);
    Frame(0.05);
    // A frame of 0.05 s at character speed 2 moves the clip by 0.1.
    EXPECT_NEAR(clip->ClipPlayable().GetTime(), 0.1, 1e-5);
    animation.SetAnimationSpeed(1.0f);
    animation.SetTimeScale(0.1f, 6); // 0.2 s
    Frame(0.05);
    // At speed 1 and scale 0.1 the frame adds 0.05 * 0.1 = 0.005 to the 0.1 reached before.
    EXPECT_NEAR(clip->ClipPlayable().GetTime(), 0.105, 1e-5);
    Run(0.3, 0.05);
    const double before = clip->ClipPlayable().GetTime();
    // One more frame, now that the scale has run out, must move the clip by its full 0.05.
    Frame(0.05);
    EXPECT_NEAR(clip->ClipPlayable().GetTime() - before, 0.05, 1e-5);
    EXPECT_FLOAT_EQ(animation.TimeScale(), 1.0f);
    // Less than 0.2 s of it at a tenth of the speed, the rest at full speed.
    EXPECT_LT(before, 0.105 + 0.3);
    // One frame of the slow time is already spent, so about 0.15 s of it remains: 0.105 + 0.015 +
    // 0.15 is about 0.27, inside the bounds 0.205 and 0.405.
    EXPECT_GT(before, 0.105 + 0.3 - 0.2);
}

TEST_F(AnimationComponentTest, GameTimeGraphsIgnoreTheTimeScaleAndTheCharacterSpeed)
{
    auto& animation = Model();
    const auto clip = animation.PlayAnimationClip(Clip("Idle", 10.0f), nullptr, 0.0f, Layer::Default);
    // At 6 frames for 0.2 s, 30 frames last 1 s, so the scale is still set throughout the 0.5 s
    // run below.
    animation.SetTimeScale(0.1f, 30);
    animation.SetAnimationSpeed(3.0f);
    Run(0.5);
    // The scale alone would have left the clip at 0.05 and the speed alone at 1.5; the plain 0.5
    // shows that neither is applied.
    EXPECT_NEAR(clip->ClipPlayable().GetTime(), 0.5, 1e-5);
}

TEST_F(AnimationComponentTest, DestroyingTheComponentDuringFadesStopsThemAndLeavesTheGraphAlone)
{
    // Taken before the model exists, so returning to this number later means that none of its
    // fades are left.
    const int tweensBefore = ActiveTweens();
    auto& animation = Model();
    // Kept to ask the graph about its state once the component is gone.
    const Engine::AnimationGraph graph = animation.PlayableGraph();
    animation.PlayAnimationClip(Clip("Idle", 1.0f, true), nullptr, 0.0f, Layer::Default);
    const auto walk = animation.PlayAnimationClip(Clip("Walk", 1.0f, true), nullptr, 0.5f, Layer::Default);
    animation.FadeLayer(Layer::Oneshot, 1.0f, 0.5f);
    // Only 0.1 s of the two 0.5 s fades has passed, so both the clip's and the layer's are under
    // way when the object is destroyed.
    Frame(0.1);
    EXPECT_GT(ActiveTweens(), tweensBefore);
    Runtime->Destroy(animation.Owner());
    EXPECT_FALSE(graph.IsValid());
    EXPECT_EQ(ActiveTweens(), tweensBefore);
    // Time goes on after the destruction, so a fade still holding the old graph would run here.
    Run(1.0);
    // The instance outlives its graph in the caller's hands and answers defaults.
    EXPECT_FLOAT_EQ(walk->Weight(), 0.0f);
    // A fade asked of the orphaned instance must not start a tween, which the last count confirms.
    walk->SetWeightFade(1.0f, 0.2f);
    walk->SetTime(0.0f);
    Run(0.5);
    EXPECT_EQ(ActiveTweens(), tweensBefore);
}

} // namespace
} // namespace Ruvadi::Animation::Playback
