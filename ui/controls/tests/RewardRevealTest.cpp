// The reward reveals on a small panel: a scaled reveal with a plate, a result line, a quantity counter, stars made
// from a template and two grids of sub-reward items; the simple and heroic reveals; the two panel sequences. Times
// are sampled on 0.05 s frames; an item's show animation is taken to end in the frame its "Visibility" goes true.

#include "cinematics/audio/api/IAudioManager.h"
#include "cinematics/audio/api/PlayerAudioActionHandler.h"
#include "cinematics/audio/testing/QuietAudioManager.h"
#include "core/Singleton.h"
#include "engine/ObjectTemplate.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"
#include "ui/controls/tweens/NonMainRewardPosSequence.h"
#include "ui/controls/tweens/RewardItemSequence.h"
#include "ui/controls/tweens/RewardStarSequence.h"
#include "ui/controls/tweens/ScaledRewardSequence.h"
#include "ui/controls/tweens/SimpleRewardSequence.h"
#include "ui/controls/tweens/TextIntIncrementTween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Times in these tests are multiples of this step, because the fixture's clock moves only with
// whole frames. An event is noted at the end of the frame in which it is seen, which is why the
// checks against a computed time allow one frame plus a rounding margin. Setup and Play come
// first, then frames are run, and the names of the sounds, the visible items and the count of
// finishes are compared with the expected timeline.
constexpr double kFrame = 0.05;

// Stands in for the audio manager and notes the name of each action in the order it was requested.
// The list is not cleared between plays, so it covers the whole test.
class RecordingAudio final : public Cinematics::Audio::Testing::QuietAudioManager
{
public:
    void ExecuteActions(const Cinematics::Audio::AudioActionList& list,
                        const Cinematics::Audio::IAudioActionHandler*) override
    {
        // Nodes without a context have no name to note and are passed over.
        for (const auto& node : list.audioActions)
            if (node.ActionContext() != nullptr)
                Played.push_back(node.ActionContext()->Name());
    }

    std::vector<std::string> Played;
};

// Builds a list of one named action, so one entry in RecordingAudio::Played stands for one request
// of that list.
Cinematics::Audio::AudioActionList Sound(const std::string& name)
{
    Cinematics::Audio::AudioActionList list;
    list.audioActions.emplace_back(Cinematics::Audio::AudioEventActionContext::Named(name));
    return list;
}

// A panel with the parts every reveal uses: grids of items under one content, a move group, an audio player.
class RevealPanel : public testing::Test
{
protected:
    // A grid (a scroll view with its content) of count items under the grid content.
    void AddGrid(int count)
    {
        // The running number gives each grid its own name, and all grids share one parent, which
        // is the content the reveal is wired to.
        auto& grid = m_scene.Object("Grid" + std::to_string(m_grids++), &m_gridContent);
        auto& view = grid.AddComponent<Engine::ScrollRect>();
        auto& content = m_scene.Object("Content", &grid);
        // The items go under this content object, not directly under the grid.
        view.SetContent(&content.AddComponent<Engine::RectTransform>());
        for (int i = 0; i < count; ++i)
        {
            auto& item = m_scene.Object("Item" + std::to_string(i), &content);
            auto& animator = item.AddComponent<Engine::Animator>();
            // Visible() reads this parameter through the item's visibilityHash, so the item's own
            // code and the test look at the same flag.
            animator.AddParameter("Visibility", Engine::AnimatorParameterType::Bool);
            auto& sequence = item.AddComponent<RewardItemSequence>();
            sequence.rewardItemAnimator = &animator;
            // Items are kept in the order they were made, across grids: with two grids of three,
            // the second grid's first item has index 3. m_shownAt uses the same indices.
            m_items.push_back(&sequence);
        }
    }
    // A parameter that can't be read counts as hidden.
    static bool Visible(const RewardItemSequence& item)
    {
        return item.rewardItemAnimator->GetBool(item.visibilityHash).value_or(false);
    }
    // One frame; every item that has just become visible ends its show animation in it.
    void Frame()
    {
        // The scene moves first and the clock after it, so what happens in the first frame is
        // stamped 0.05, not 0.
        m_scene.Frame(kFrame);
        m_time += kFrame;
        for (std::size_t i = 0; i < m_items.size(); ++i)
        {
            // A test sets an entry to null when it destroys the item; the entry stays so that the
            // other indices keep their meaning.
            if (m_items[i] == nullptr || m_items[i]->IsDestroyed())
                continue;
            // Covers items that were added after Start() sized the list, or frames run without
            // Start().
            if (m_shownAt.size() <= i)
                m_shownAt.resize(m_items.size());
            // The stamp also serves as a guard: once it is set, the item is not told again that
            // its show animation has ended.
            if (!m_shownAt[i] && Visible(*m_items[i]))
            {
                m_shownAt[i] = m_time;
                m_items[i]->OnShowComplete();
            }
        }
        // Checked after the items, so a finish that is set off by OnShowComplete() above gets the
        // time of that same frame. Only the first finish is stamped.
        if (m_scene.Finished > 0 && !m_finishedAt)
            m_finishedAt = m_time;
    }
    void RunFor(double seconds)
    {
        // The small slack absorbs the rounding of the summed steps. For 0.45 s, nine frames bring
        // the clock to about 0.45; without the slack a sum a hair below the target would cost a
        // tenth frame.
        for (double end = m_time + seconds - 1e-9; m_time < end;)
            Frame();
    }
    // Sets the reveal up, plays it and lets the scene settle before the clock is put to zero, so
    // times count from the start of the play. The item stamps are cleared here, but m_finishedAt
    // and the scene's finish count are not; a test that plays twice resets those itself.
    void Start(ITweenSequence& reveal)
    {
        ASSERT_TRUE(reveal.Setup());
        ASSERT_TRUE(reveal.Play(m_scene.Counter()));
        m_scene.Settle();
        m_time = 0.0;
        m_shownAt.assign(m_items.size(), std::nullopt);
    }
    // Takes the common base type, so the scaled, simple and heroic reveals all get the same parts.
    // It adds a Button to the speed-up object on each call, so a fixture calls it once, in its
    // constructor.
    void Wire(RewardRevealSequence& reveal)
    {
        reveal._rewardGridViewContent = &m_gridContent.GetTransform();
        reveal._moveGroup = &m_moveGroup.GetTransform();
        // Away from the group's starting height of 0, so a test can see whether the lift took
        // place.
        reveal._moveGroupYPos = 120.0f;
        reveal._speedUpButton = &m_button.AddComponent<Engine::Button>();
        reveal._audioPlayer = &m_audioPlayer;
    }

    // The order of these members matters: the objects below are made from the scene, and the
    // recorder is swapped in before the audio player is created.
    Testing::SequenceScene m_scene;
    RecordingAudio m_audio;
    // Declared after m_audio and therefore destroyed before it, so the swap never outlives the
    // recorder it points to.
    Core::Singleton<Cinematics::Audio::IAudioManager>::Restore m_audioSwap =
        Core::Singleton<Cinematics::Audio::IAudioManager>::Temp(m_audio);
    Engine::GameObject& m_panel = m_scene.Object("Panel");
    Engine::GameObject& m_gridContent = m_scene.Object("GridContent", &m_panel);
    Engine::GameObject& m_moveGroup = m_scene.Object("MoveGroup", &m_panel);
    Engine::GameObject& m_button = m_scene.Object("SpeedUp", &m_panel);
    Cinematics::Audio::PlayerAudioActionHandler& m_audioPlayer =
        m_scene.Object("Audio", &m_panel).AddComponent<Cinematics::Audio::PlayerAudioActionHandler>();
    // Plain pointers to components that live in the scene; an entry is set to null by a test that
    // destroys its item.
    std::vector<RewardItemSequence*> m_items;
    // The time at which each item of m_items first became visible, by the same index, or empty
    // while it is still hidden.
    std::vector<std::optional<double>> m_shownAt;
    std::optional<double> m_finishedAt;
    double m_time = 0.0;
    int m_grids = 0;
};

class ScaledReveal : public RevealPanel
{
protected:
    ScaledReveal()
    {
        Wire(m_reveal);
        m_reveal._delay = 0.1f;
        m_reveal._mainRewardPlate = &m_scene.Object("Plate", &m_panel).AddComponent<Engine::Image>();
        m_reveal._mainRewardPlateDuration = 0.2f;
        m_reveal._resultTextParent = &m_resultLine.GetTransform();
        m_reveal._resultTextAsset = &m_resultText;
        m_reveal._resultTextDuration = 0.3f;
        // The text is picked by the number of stars, counted from one: one star gives "Good" and
        // three give "Perfect". With no star the text is left as it was.
        m_reveal._starResultTexts = {"Good", "Great", "Perfect"};
        m_reveal._starContent = &m_starContent.GetTransform();
        // The template holds a function that builds a new star object in the given runtime, so
        // each star has its own sequence and its own image.
        m_reveal._starPrefab =
            std::make_shared<Engine::ObjectTemplate>("Star",
                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     {
                                                         auto& star = runtime.CreateObject("Star");
                                                         auto& sequence = star.AddComponent<RewardStarSequence>();
                                                         auto& image = runtime.CreateObject("Image");
                                                         image.GetTransform().SetParent(&star.GetTransform());
                                                         sequence._starImage = &image.AddComponent<Engine::Image>();
                                                         // Starts at twice the size, so an image found at
                                                         // scale 1 later shows that its scaling has run to
                                                         // the end.
                                                         sequence._startingScale = Engine::Vector3{2.0f, 2.0f, 2.0f};
                                                         sequence._starScaleDuration = 0.1f;
                                                         sequence._starOutlineDuration = 0.1f;
                                                         return star;
                                                     });
        // With sub-rewards the lift follows the result line: for one star it runs from 0.6 to 0.8.
        m_reveal._moveGroupDuration = 0.2f;
        m_reveal._mainRewardQuantityIncrementTween = &m_counter;
        m_counter.textAssets = {&m_counterText};
        m_counter.incrementDuration = 0.1f;
        // Two sounds for up to three stars, so that a star without a sound of its own occurs.
        m_reveal._onShowStarAudio = {Sound("Star_1"), Sound("Star_2")};
        m_reveal._onResultsAudio = Sound("Results");
    }
    // The first quantity is the amount shown before any star, and the following ones are added
    // star by star. An empty list leaves the key out of the map altogether, rather than passing an
    // empty list.
    void Earn(int stars, std::vector<std::int32_t> quantities = {})
    {
        ContextualData data{{"num_stars", std::int32_t{stars}}};
        if (!quantities.empty())
            data.emplace("main_reward_quantity_tween_info", IntList(quantities.begin(), quantities.end()));
        ASSERT_TRUE(m_reveal.SetContextualData(data));
    }
    // Counts the children actually present under the star content, which would also reveal stars
    // left over from an earlier setup; Stars() is the reveal's own list.
    [[nodiscard]] int StarObjects() const { return static_cast<int>(m_starContent.GetTransform().Children().size()); }

    // These members are initialized before the constructor's body runs, which is why it can wire
    // them.
    Engine::GameObject& m_resultLine = m_scene.Object("ResultLine", &m_panel);
    Engine::Text& m_resultText = m_scene.Object("ResultText", &m_resultLine).AddComponent<Engine::Text>();
    Engine::GameObject& m_starContent = m_scene.Object("Stars", &m_panel);
    Engine::GameObject& m_counterObject = m_scene.Object("Quantity", &m_panel);
    Engine::Text& m_counterText = m_scene.Object("QuantityText", &m_counterObject).AddComponent<Engine::Text>();
    TextIntIncrementTween& m_counter = m_counterObject.AddComponent<TextIntIncrementTween>();
    ScaledRewardSequence& m_reveal = m_scene.Object("Reveal", &m_panel).AddComponent<ScaledRewardSequence>();
};

// Without sub-rewards the finish follows the result line: delay 0.1, plate 0.2, stars 0.3 apart, line 0.3. With
// no star the main reward and the line still come, and the finish with them.
TEST_F(ScaledReveal, EveryStarCountShowsTheResultLineAndFinishesOnce)
{
    struct Case
    {
        int Stars;
        double FinishAt;
        std::string Text;
    };
    // The same reveal object is played three times, so each round also checks that Reset() leaves
    // it fit for another Setup().
    for (const Case& c : {Case{1, 0.6, "Good"}, Case{3, 1.2, "Perfect"}, Case{0, 0.6, "earlier"}})
    {
        SCOPED_TRACE(c.Stars);
        // Puts a known text back, so that the round without stars can prove that nothing was
        // written over it.
        m_resultText.SetText("earlier");
        // Start() keeps both of these, and a finish left from the round before would pass for this
        // one.
        m_scene.Finished = 0;
        m_finishedAt.reset();
        Earn(c.Stars);
        Start(m_reveal);
        EXPECT_FALSE(m_resultLine.ActiveSelf());
        // Runs well past the latest finish of 1.2, so a second finish call would show in the
        // count.
        RunFor(2.0);

        EXPECT_EQ(m_scene.Finished, 1);
        ASSERT_TRUE(m_finishedAt.has_value());
        EXPECT_NEAR(*m_finishedAt, c.FinishAt, kFrame + 1e-6);
        EXPECT_TRUE(m_resultLine.ActiveSelf());
        EXPECT_FLOAT_EQ(m_resultLine.GetTransform().LocalScale.x, 1.0f);
        EXPECT_EQ(m_resultText.GetText(), c.Text);
        EXPECT_FLOAT_EQ(m_reveal._mainRewardPlate->Owner().GetTransform().LocalScale.x, 1.0f);
        EXPECT_EQ(m_reveal.Stars().size(), static_cast<std::size_t>(c.Stars));
        ASSERT_TRUE(m_reveal.Reset());
    }
}

TEST_F(ScaledReveal, EachStarCountsOnAndTheThirdOfTwoIncrementsAddsNothing)
{
    // Ten to begin with, plus 5 for the first star and 2 for the second; the third star has no
    // increment.
    Earn(3, {10, 5, 2});
    Start(m_reveal);
    RunFor(0.45); // star 0 at 0.3, its count of 0.1 s done
    EXPECT_EQ(m_counterText.GetText(), "15");
    // At 0.75 the second star, due at 0.6, has finished its count: 15 + 2 = 17.
    RunFor(0.3);
    EXPECT_EQ(m_counterText.GetText(), "17");
    // At 1.05 the third star, due at 0.9, is past its count time too, and the total has not moved.
    RunFor(0.3);
    EXPECT_EQ(m_counterText.GetText(), "17");
    EXPECT_EQ(m_counter.CurrentQuantity(), 17);
}

TEST_F(ScaledReveal, StarsBeyondTheSoundsRepeatTheLastSound)
{
    Earn(3);
    Start(m_reveal);
    RunFor(2.0);
    std::vector<std::string> stars;
    // The results sound is noted in the same list, so only the star sounds are picked out, in
    // their order.
    for (const auto& name : m_audio.Played)
        if (name.starts_with("Star"))
            stars.push_back(name);
    EXPECT_EQ(stars, (std::vector<std::string>{"Star_1", "Star_2", "Star_2"}));
    for (RewardStarSequence* star : m_reveal.Stars())
    {
        ASSERT_NE(star, nullptr);
        EXPECT_TRUE(star->Owner().ActiveSelf());
        EXPECT_FLOAT_EQ(star->_starImage->Owner().GetTransform().LocalScale.x, 1.0f);
    }
}

TEST_F(ScaledReveal, ASetupReplacesTheStarsOfTheOneBeforeAndAMapWithoutTheCountKeepsIt)
{
    Earn(3);
    ASSERT_TRUE(m_reveal.Setup());
    // A frame is run before the children are counted, here and after the second setup.
    m_scene.Frame(kFrame);
    EXPECT_EQ(StarObjects(), 3);

    // This map holds only the quantities. The star count must survive it, and the setup that
    // follows must make three stars again, not three more.
    ASSERT_TRUE(m_reveal.SetContextualData({{"main_reward_quantity_tween_info", IntList{1}}}));
    EXPECT_EQ(m_reveal.NumStarsEarned(), 3);
    ASSERT_TRUE(m_reveal.Reset());
    ASSERT_TRUE(m_reveal.Setup());
    m_scene.Frame(kFrame);
    EXPECT_EQ(StarObjects(), 3);

    // The count has to be an integer: a float is refused and the earlier count stays.
    EXPECT_FALSE(m_reveal.SetContextualData({{"num_stars", 2.0f}}));
    EXPECT_EQ(m_reveal.NumStarsEarned(), 3);
}

// Two grids of three, base 0.2 and offset 0.1: one count across both grids.
TEST_F(ScaledReveal, SubRewardsAppearAfterTheirDelaysAndTheLastOneFinishes)
{
    // The grids are built before Start(), since Setup() is what gathers the items and gives them
    // their delays.
    AddGrid(3);
    AddGrid(3);
    m_reveal._subRewardBaseDuration = 0.2f;
    m_reveal._subRewardDurationOffset = 0.1f;
    Earn(1);
    Start(m_reveal);

    const std::vector<RewardItemSequence*> items = m_reveal.SubRewards();
    ASSERT_EQ(items.size(), 6U);
    // The count starts at one, so the first item waits 0.2 + 0.1 = 0.3. The second grid carries on
    // from the first: its first item, index 3, waits 0.6, and the last one 0.8.
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_NEAR(items[i]->interval, 0.3 + 0.1 * static_cast<double>(i), 1e-6);

    RunFor(3.0);
    // The line ends at 0.6, the lift at 0.8; then each item after its delay.
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        ASSERT_TRUE(m_shownAt[i].has_value()) << i;
        EXPECT_NEAR(*m_shownAt[i], 0.8 + 0.3 + 0.1 * static_cast<double>(i), kFrame + 1e-6) << i;
    }
    EXPECT_FLOAT_EQ(m_moveGroup.GetTransform().LocalPosition.y, 120.0f);
    EXPECT_EQ(m_scene.Finished, 1);
    ASSERT_TRUE(m_finishedAt.has_value());
    // Frame() ends the last item's show animation in the frame where it becomes visible, and the
    // finish comes within that call, so both carry the same stamp.
    EXPECT_NEAR(*m_finishedAt, *m_shownAt.back(), 1e-9);
}

TEST_F(ScaledReveal, ADestroyedLastItemCountsAsShown)
{
    AddGrid(2);
    m_reveal._subRewardBaseDuration = 0.1f;
    Earn(1);
    Start(m_reveal);
    // Destroyed after Setup() has gathered it and before its delay is over, so the reveal is still
    // waiting for it.
    m_scene.Runtime().Destroy(*m_items.back());
    // Keeps Frame() from touching the destroyed item, while the first item keeps its index.
    m_items.back() = nullptr;
    RunFor(2.0);
    EXPECT_EQ(m_scene.Finished, 1);
    ASSERT_TRUE(m_shownAt.front().has_value());
    ASSERT_TRUE(m_finishedAt.has_value());
    // The finish comes in the very frame in which the remaining item is done, so the destroyed one
    // holds nothing up.
    EXPECT_NEAR(*m_finishedAt, *m_shownAt.front(), 1e-9);
}

TEST_F(ScaledReveal, SpeedUpWorksOnceAndOnlyWhileThePlayRuns)
{
    m_reveal._speedMultiplier = 3;
    Earn(2);
    // Setup() and Play() are called apart, not through Start(), because the request between them
    // must be seen to do nothing.
    ASSERT_TRUE(m_reveal.Setup());
    m_reveal.SpeedUpTween(); // before Play
    EXPECT_FALSE(m_reveal.SpedUp());

    ASSERT_TRUE(m_reveal.Play(m_scene.Counter()));
    EXPECT_TRUE(m_button.ActiveSelf());
    m_scene.Settle();
    m_scene.Frame(kFrame);
    // Goes through the button's click event, so the test also covers the link from the button to
    // the reveal.
    m_button.GetComponent<Engine::Button>()->OnClick().Invoke();
    EXPECT_TRUE(m_reveal.SpedUp());
    // A second request during the same play.
    m_reveal.SpeedUpTween();
    // 1.0 s of timeline at three times the pace: over well before 0.5 s of frames.
    m_scene.Frames(8, kFrame);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_FALSE(m_button.ActiveSelf());
    // The stars run timelines of their own, so these must have ended as well, not just the main
    // one.
    for (RewardStarSequence* star : m_reveal.Stars())
        EXPECT_TRUE(star->Timeline().IsComplete());

    ASSERT_TRUE(m_reveal.Reset());
    EXPECT_FALSE(m_reveal.SpedUp());
    m_reveal.SpeedUpTween(); // after completion
    EXPECT_FALSE(m_reveal.SpedUp());
}

// Sets no durations, so the expected times rest on the defaults of SimpleRewardSequence. The three
// sounds have different names, so that their order shows the order of the steps.
class SimpleReveal : public RevealPanel
{
protected:
    SimpleReveal()
    {
        Wire(m_reveal);
        m_reveal._mainReward = &m_scene.Object("MainReward", &m_panel).GetTransform();
        m_reveal._resultTextParent = &m_scene.Object("ResultLine", &m_panel).GetTransform();
        m_reveal._onResultsAudio = Sound("Results");
        m_reveal._onProgressBarAudio = Sound("Bar");
        m_reveal._onRewardsAudio = Sound("Rewards");
    }
    SimpleRewardSequence& m_reveal = m_scene.Object("Reveal", &m_panel).AddComponent<SimpleRewardSequence>();
};

// 0.6 main reward, 0.3, 0.6 line, 0.3, then the rewards sound and the finish.
TEST_F(SimpleReveal, WithoutSubRewardsTheFinishFollowsTheRewardsSound)
{
    Start(m_reveal);
    RunFor(2.5);
    EXPECT_EQ(m_audio.Played, (std::vector<std::string>{"Results", "Bar", "Rewards"}));
    EXPECT_EQ(m_scene.Finished, 1);
    ASSERT_TRUE(m_finishedAt.has_value());
    // 0.6 + 0.3 + 0.6 + 0.3 = 1.8.
    EXPECT_NEAR(*m_finishedAt, 1.8, kFrame + 1e-6);
    // Without items there is nothing to make room for, and the move group stays where it was.
    EXPECT_FLOAT_EQ(m_moveGroup.GetTransform().LocalPosition.y, 0.0f);
}

TEST_F(SimpleReveal, StopRunsTheRestAtOnceAndTheItemsStillKeepTheirDelays)
{
    // With base 0.2 and offset 0.1 the three items wait 0.3, 0.4 and 0.5.
    AddGrid(3);
    m_reveal._subRewardBaseDuration = 0.2f;
    m_reveal._subRewardDurationOffset = 0.1f;
    Start(m_reveal);
    for (RewardItemSequence* item : m_items)
        EXPECT_FALSE(Visible(*item));
    RunFor(0.1);
    ASSERT_TRUE(m_reveal.Stop());
    // Only 0.1 s has been played, yet all three sounds have been requested: stopping runs the
    // remaining steps in their order instead of dropping them.
    EXPECT_EQ(m_audio.Played, (std::vector<std::string>{"Results", "Bar", "Rewards"}));
    // The finish still waits for the items.
    EXPECT_EQ(m_scene.Finished, 0);
    // Restarts the clock so that the items' times count from the stop; the last one is then due at
    // 0.2 + 3 * 0.1 = 0.5.
    m_time = 0.0;
    RunFor(1.0);
    ASSERT_TRUE(m_shownAt.back().has_value());
    EXPECT_NEAR(*m_shownAt.back(), 0.5, kFrame + 1e-6);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(SimpleReveal, ResetRemovesTheItemSequences)
{
    AddGrid(2);
    ASSERT_TRUE(m_reveal.Setup());
    ASSERT_TRUE(m_reveal.Reset());
    m_scene.Frame(kFrame);
    EXPECT_TRUE(m_reveal.SubRewards().empty());
    // Inactive objects are searched too, so an item that was merely hidden would still be found.
    EXPECT_EQ(m_gridContent.GetComponentInChildren<RewardItemSequence>(Engine::IncludeInactive::Yes), nullptr);
}

// Leaves the positions and durations at the defaults of HeroicEncRewardSequence; the heights
// checked in the test come from there.
class HeroicReveal : public RevealPanel
{
protected:
    HeroicReveal()
    {
        Wire(m_reveal);
        m_reveal._panelParent = &m_heroicPanel.GetTransform();
        m_reveal._rewardParent = &m_rewardList.GetTransform();
        m_reveal._headline = &m_scene.Object("Headline", &m_heroicPanel);
        m_reveal._headlineResolved = &m_scene.Object("HeadlineResolved", &m_heroicPanel);
    }
    Engine::GameObject& m_heroicPanel = m_scene.Object("HeroicPanel", &m_panel);
    Engine::GameObject& m_rewardList = m_scene.Object("RewardList", &m_panel);
    HeroicEncRewardSequence& m_reveal = m_scene.Object("Reveal", &m_panel).AddComponent<HeroicEncRewardSequence>();
};

TEST_F(HeroicReveal, ThePanelSnapsWhenThePlayBeginsThenRisesAndResolves)
{
    // Arbitrary heights that match none of the sequence's own, so it shows whether Setup() has
    // moved anything.
    m_heroicPanel.GetTransform().LocalPosition.y = 77.0f;
    m_rewardList.GetTransform().LocalPosition.y = 33.0f;
    ASSERT_TRUE(m_reveal.Setup());
    EXPECT_FLOAT_EQ(m_heroicPanel.GetTransform().LocalPosition.y, 77.0f);
    EXPECT_FLOAT_EQ(m_rewardList.GetTransform().LocalPosition.y, 33.0f);
    EXPECT_TRUE(m_reveal._headline->ActiveSelf());
    EXPECT_FALSE(m_reveal._headlineResolved->ActiveSelf());

    ASSERT_TRUE(m_reveal.Play(m_scene.Counter()));
    m_scene.Settle();
    // One frame is enough for both parts to jump to their starting heights, before the rise has
    // got anywhere.
    m_scene.Frame(kFrame);
    EXPECT_FLOAT_EQ(m_heroicPanel.GetTransform().LocalPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(m_rewardList.GetTransform().LocalPosition.y, -250.0f);

    // Forty frames are 2 s, enough for the rise to end and for the headline to give way to the
    // resolved one.
    m_scene.Frames(40, kFrame);
    EXPECT_FLOAT_EQ(m_heroicPanel.GetTransform().LocalPosition.y, 420.0f);
    EXPECT_FALSE(m_reveal._headline->ActiveSelf());
    EXPECT_TRUE(m_reveal._headlineResolved->ActiveSelf());
    EXPECT_EQ(m_scene.Finished, 1);
}

// These sequences need neither the reveal panel nor the audio, so the fixture is just a scene with
// one panel.
class PanelSequences : public testing::Test
{
protected:
    Testing::SequenceScene m_scene;
    Engine::GameObject& m_panel = m_scene.Object("Panel");
};

TEST_F(PanelSequences, TheShotsPanelSlidesOnceUntilReset)
{
    auto& slide = m_panel.AddComponent<RiftRescueShotsPanelSequence>();
    auto& shots = m_scene.Object("Shots", &m_panel);
    auto& target = m_scene.Object("Target", &m_panel);
    target.GetTransform().LocalPosition = Engine::Vector3{0.0f, 300.0f, 0.0f};
    slide._tweenObj = &shots;
    slide._tweenTarget = &target;
    slide._duration = 0.2f;
    // The sequence reports that it does not support these two calls, and that answer is told apart
    // from an ordinary failure.
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(slide.SetContextualData({})));
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(slide.Stop()));

    ASSERT_TRUE(slide.Setup());
    ASSERT_TRUE(slide.Play(m_scene.Counter()));
    m_scene.Settle();
    // Six frames are 0.3 s, past the slide's 0.2 s.
    m_scene.Frames(6, kFrame);
    EXPECT_FLOAT_EQ(shots.GetTransform().Position().y, 300.0f);
    EXPECT_EQ(m_scene.Finished, 1);

    // Moved back by hand, so a second slide would be visible. The play is accepted, but the object
    // stays at 0 and no finish is counted.
    shots.GetTransform().LocalPosition = Engine::Vector3{};
    ASSERT_TRUE(slide.Play(m_scene.Counter()));
    m_scene.Frames(6, kFrame);
    EXPECT_FLOAT_EQ(shots.GetTransform().Position().y, 0.0f);
    EXPECT_EQ(m_scene.Finished, 1);

    // After a reset the next play counts a finish again.
    ASSERT_TRUE(slide.Reset());
    ASSERT_TRUE(slide.Play(m_scene.Counter()));
    m_scene.Frames(6, kFrame);
    EXPECT_EQ(m_scene.Finished, 2);
}

TEST_F(PanelSequences, TheRearrangementMovesToTheMarkersAndResetPutsItBack)
{
    auto& rearrange = m_panel.AddComponent<NonMainRewardPosSequence>();
    auto& list = m_scene.Object("RewardList", &m_panel);
    // A sibling of the list, so the local positions of the two can be compared directly.
    auto& marker = m_scene.Object("RewardListMarker", &m_panel);
    auto& rays = m_scene.Object("Rays", &m_panel);
    // Hidden beforehand, so that both the showing by the play and the hiding by the reset can be
    // seen.
    rays.SetActive(false);
    list.GetTransform().LocalPosition = Engine::Vector3{5.0f, 6.0f, 0.0f};
    marker.GetTransform().LocalPosition = Engine::Vector3{0.0f, -90.0f, 0.0f};
    rearrange._rewardList = &list.GetTransform();
    rearrange._rewardListSecondaryPos = &marker.GetTransform();
    rearrange._raysVFXSimple = &rays;

    ASSERT_TRUE(rearrange.Setup());
    ASSERT_TRUE(rearrange.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frame(kFrame);
    EXPECT_FLOAT_EQ(list.GetTransform().LocalPosition.y, -90.0f);
    EXPECT_TRUE(rays.ActiveSelf());
    EXPECT_EQ(m_scene.Finished, 1);

    // No frame is run after this: the old position and the hidden rays must be back when the call
    // returns.
    ASSERT_TRUE(rearrange.Reset());
    EXPECT_FLOAT_EQ(list.GetTransform().LocalPosition.y, 6.0f);
    EXPECT_FALSE(rays.ActiveSelf());
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
