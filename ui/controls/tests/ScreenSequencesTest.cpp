// The screen sequences sampled through their timelines: the home fly-in (start at Play, showcase at 0.5 s, finish
// at 1.5 s; without "tween_in" nothing moves and the finish comes at Play), the showcase cycling its hero pictures
// 1, 2, 0, 1 one per 3.5 s from 1.5 s on (and a short list that never reads past its end), the highlight flash,
// the message detail and panels, and the crime-scene frame opening and closing.

#include "engine/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"
#include "ui/controls/tweens/CrimeTransitionSequence.h"
#include "ui/controls/tweens/HomeDynamicButtonSequence.h"
#include "ui/controls/tweens/HomeTweenInSequence.h"
#include "ui/controls/tweens/ImageHighlightSequence.h"
#include "ui/controls/tweens/MessageDetailSequence.h"
#include "ui/controls/tweens/MessagePanelSequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Plays each sequence in a small scene and samples positions, colours and the finish count at
// chosen times. A test wires the sequence's pointers to objects from At and ImageAt, hands over
// contextual data if it has some, usually calls Setup, then Play and Settle, and steps the clock
// with Until. Time in Until is absolute and shared by the whole test, so sample times have to
// rise, also across a second Play. HomeScreen and CrimeScene add the wiring for their own
// sequences.
class ScreenScene : public testing::Test
{
protected:
    ScreenScene() { m_canvas.AddComponent<Engine::Canvas>(); }

    // Outside the canvas, so that local and world positions agree.
    Engine::Transform& At(const std::string& name, Engine::Vector3 position)
    {
        Engine::Transform& t = m_scene.Object(name, &m_root).GetTransform();
        t.LocalPosition = position;
        return t;
    }
    Engine::Image& ImageAt(const std::string& name, Engine::GameObject* parent = nullptr)
    {
        // Without a parent the image goes under the canvas, unlike the objects from At, which hang
        // from the root.
        auto& object = m_scene.Object(name, parent != nullptr ? parent : &m_canvas);
        object.AddComponent<Engine::RectTransform>();
        return object.AddComponent<Engine::Image>();
    }
    // Runs frames of `step` seconds until `at` seconds after the start.
    void Until(double at, double step = 0.05)
    {
        // The slack absorbs the rounding of summed steps; without it a sum that falls just short
        // of `at` would run one frame too many. Frames are not shortened, so a step that does not
        // divide the time overshoots: 1.1 s in steps of 0.015625 s ends at 1.109375 s. A time
        // already reached runs no frame.
        while (m_now < at - 1e-9)
        {
            m_scene.Frame(step);
            m_now += step;
        }
    }

    Framework::Testing::GroupLog m_log{"ui.tween_sequences"};
    // Must stay above m_canvas and m_root, whose initialisers create their objects in it.
    Testing::SequenceScene m_scene;
    Engine::GameObject& m_canvas = m_scene.Object("canvas");
    Engine::GameObject& m_root = m_scene.Object("root");
    double m_now = 0.0;
};

class HomeScreen : public ScreenScene
{
protected:
    HomeScreen()
    {
        // The groups start at x = 0 and their targets lie at 100, 200, 300 and 400, so a group's x
        // shows its progress and also gives away a flight to the wrong target.
        m_home.campaignGroup = &At("campaign", {0, 0, 0});
        m_home.missionGroup = &At("mission", {0, 0, 0});
        m_home.heroGroup = &At("hero", {0, 0, 0});
        m_home.shopGroup = &At("shop", {0, 0, 0});
        m_home.campaignTarget = &At("campaign_end", {100, 0, 0});
        m_home.missionTarget = &At("mission_end", {200, 0, 0});
        m_home.heroTarget = &At("hero_end", {300, 0, 0});
        m_home.shopTarget = &At("shop_end", {400, 0, 0});
        m_home._onSequenceStarted.push_back([this] { ++m_started; });

        for (const char* name : {"bg0", "bg1", "bg2"})
            m_backgrounds.push_back(std::make_shared<Engine::Sprite>(name));
        for (const char* name : {"hero0", "hero1", "hero2"})
            m_heroes.push_back(std::make_shared<Engine::Sprite>(name));
        m_showcase.backgroundImage = &ImageAt("background");
        m_showcase.underlayBackground = &ImageAt("underlay");
        m_showcase.characterImage = &ImageAt("character");
        m_showcase.gradient = &ImageAt("gradient");
        m_showcase.backgroundTransform = &At("pan", {0, 0, 0});
        m_showcase.target = &At("pan_end", {-60, 0, 0});
        // The showcase takes raw pointers; the shared pointers in m_backgrounds and m_heroes keep
        // the sprites alive.
        for (auto& sprite : m_backgrounds)
            m_showcase.backgrounds.push_back(sprite.get());
        for (auto& sprite : m_heroes)
            m_showcase.characters.push_back(sprite.get());
        // Green is 1 for entry 1 and 0 for the other two, so the g channel alone tells whether
        // entry 1's accent is in place.
        m_showcase.accentColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        // Gives the samples before the first picture change a name to read, instead of "none".
        m_showcase.characterImage->SetSprite(m_heroes[0].get());
        // The link through which the fly-in starts the showcase.
        m_home.dynamicButtonTween = &m_showcase;
    }
    [[nodiscard]] std::string Hero() const
    {
        const Engine::Sprite* sprite = m_showcase.characterImage->GetSprite();
        return sprite != nullptr ? sprite->Name() : "none";
    }

    std::vector<std::shared_ptr<Engine::Sprite>> m_backgrounds;
    std::vector<std::shared_ptr<Engine::Sprite>> m_heroes;
    HomeTweenInSequence& m_home = m_scene.Object("home", &m_canvas).AddComponent<HomeTweenInSequence>();
    HomeDynamicButtonSequence& m_showcase =
        m_scene.Object("showcase", &m_canvas).AddComponent<HomeDynamicButtonSequence>();
    int m_started = 0;
};

TEST_F(HomeScreen, TheFlyInStaggersTheGroupsAndStartsTheShowcase)
{
    // The flag is handed over before Setup and Play; without it the sequence takes the path that
    // moves nothing.
    ASSERT_TRUE(m_home.SetContextualData({{"tween_in", true}}));
    ASSERT_TRUE(m_home.Setup());
    ASSERT_TRUE(m_home.Play(m_scene.Counter()));
    EXPECT_EQ(m_started, 1);
    m_scene.Settle();
    struct Sample
    {
        double at;
        float campaign, mission, hero, shop;
        bool showcase;
        int finished;
    };
    // Campaign flies from 0 to 0.5 s, mission from 0.5 to 1 s, hero and shop together from 1 to
    // 1.5 s, all linear. At 1.45 s the last two are 90 percent there: 270 of 300 and 360 of 400.
    const Sample samples[] = {
        {0.25, 50, 0, 0, 0, false, 0},      {0.5, 100, 0, 0, 0, true, 0},        {0.75, 100, 100, 0, 0, true, 0},
        {1.0, 100, 200, 0, 0, true, 0},     {1.25, 100, 200, 150, 200, true, 0}, {1.45, 100, 200, 270, 360, true, 0},
        {1.5, 100, 200, 300, 400, true, 1},
    };
    for (const Sample& sample : samples)
    {
        Until(sample.at);
        SCOPED_TRACE(sample.at);
        EXPECT_NEAR(m_home.campaignGroup->LocalPosition.x, sample.campaign, 0.01f);
        EXPECT_NEAR(m_home.missionGroup->LocalPosition.x, sample.mission, 0.01f);
        EXPECT_NEAR(m_home.heroGroup->LocalPosition.x, sample.hero, 0.01f);
        EXPECT_NEAR(m_home.shopGroup->LocalPosition.x, sample.shop, 0.01f);
        // The loop must be off at 0.25 s and on at 0.5 s, the moment the campaign group lands.
        EXPECT_EQ(m_showcase.BackgroundLoop().IsPlaying(), sample.showcase);
        EXPECT_EQ(m_scene.Finished, sample.finished);
    }
}

TEST_F(HomeScreen, WithoutTweenInNothingMovesAndTheFinishComesAtPlay)
{
    ASSERT_TRUE(m_home.Setup());
    ASSERT_TRUE(m_home.Play(m_scene.Counter()));
    // Checked before a single frame runs, so the callback has to come from within Play.
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_EQ(m_started, 0);
    m_scene.Settle();
    // Well past the 1.5 s of a full fly-in, so a late movement or a second finish would show.
    Until(2.0);
    EXPECT_FLOAT_EQ(m_home.campaignGroup->LocalPosition.x, 0.0f);
    EXPECT_FALSE(m_showcase.BackgroundLoop().IsPlaying());
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(HomeScreen, TheShowcaseCyclesItsHeroPicturesOnePerCycle)
{
    m_showcase.Setup();
    m_showcase.Play();
    m_scene.Settle();
    struct Sample
    {
        double at;
        const char* hero;
        int index;
        // Null where the sample does not check the background and the accent.
        const char* background; // after the cycle's cross-fade
        float green;            // of the accent colour
    };
    // Each cycle lasts 3.5 s: the index moves on 1.5 s into it, the picture changes at 2 s, and the next entry's
    // background and accent colour are in place at 3.5 s.
    const Sample samples[] = {{1.45, "hero0", 0, nullptr, 0}, {1.55, "hero0", 1, nullptr, 0},
                              {2.05, "hero1", 1, nullptr, 0}, {4.95, "hero1", 1, "bg1", 1},
                              {5.05, "hero1", 2, "bg1", 1},   {5.55, "hero2", 2, "bg1", 1},
                              {9.05, "hero0", 0, "bg2", 0},   {12.55, "hero1", 1, "bg0", 0}};
    // Cycles start at 0, 3.5, 7 and 10.5 s, so the index moves at 1.5, 5, 8.5 and 12 s and the
    // picture at 2, 5.5, 9 and 12.5 s. The samples keep 0.05 s away from these edges, so that
    // rounding in the summed steps cannot tip them. At 9.05 s the index has wrapped from 2 to 0
    // while the background is still bg2, put in place at 7 s.
    for (const Sample& sample : samples)
    {
        Until(sample.at);
        SCOPED_TRACE(sample.at);
        EXPECT_EQ(Hero(), sample.hero);
        EXPECT_EQ(m_showcase.CurrentIndex(), sample.index);
        if (sample.background != nullptr)
        {
            // Stops the test here if there is no sprite, since the next line dereferences it.
            ASSERT_NE(m_showcase.backgroundImage->GetSprite(), nullptr);
            EXPECT_EQ(m_showcase.backgroundImage->GetSprite()->Name(), sample.background);
            EXPECT_FLOAT_EQ(m_showcase.gradient->Color().g, sample.green);
        }
    }
    // Full lists give no warning; the test with short lists expects one.
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(HomeScreen, TheShowcaseResetGoesBackToTheFirstEntry)
{
    m_showcase.Setup();
    m_showcase.Play();
    m_scene.Settle();
    // Six seconds in, the index is 2, the hero hero2 and the background bg1, so Reset has
    // something to undo in each of them.
    Until(6.0);
    m_showcase.Reset();
    EXPECT_EQ(m_showcase.CurrentIndex(), 0);
    EXPECT_EQ(Hero(), "hero0");
    EXPECT_EQ(m_showcase.backgroundImage->GetSprite()->Name(), "bg0");
    EXPECT_FLOAT_EQ(m_showcase.backgroundTransform->LocalPosition.x, 0.0f);
    // Reset ends the loop itself, so showing the entries again takes another Play.
    EXPECT_FALSE(m_showcase.BackgroundLoop().IsActive());
}

TEST_F(HomeScreen, AShowcaseWithShortListsReadsOnlyWhatIsThere)
{
    // One background and no accents against three characters, so that entries 1 and 2 find their
    // picture but nothing else.
    m_showcase.backgrounds.resize(1);
    m_showcase.accentColors.clear();
    m_showcase.Setup();
    // Setup reports both short lists in one line, before Play.
    EXPECT_EQ(m_log.Lines.size(), 1u);
    m_showcase.Play();
    m_scene.Settle();
    // Past the background change at 10.5 s, but short of the fourth picture change at 12.5 s,
    // which would show hero1.
    Until(12.0, 0.1);
    // Entries 1 and 2 have no background: the background picture changes only when entry 0 comes round again.
    ASSERT_NE(m_showcase.backgroundImage->GetSprite(), nullptr);
    EXPECT_EQ(m_showcase.backgroundImage->GetSprite()->Name(), "bg0");
    EXPECT_EQ(Hero(), "hero0"); // the third change, at 9 s, came back to entry 0

    // Empty lists: the loop runs and changes no picture.
    m_showcase.Reset();
    // Cleared after Reset, which still had the lists to go back to the first entry.
    m_showcase.backgrounds.clear();
    m_showcase.characters.clear();
    m_showcase.Setup();
    m_showcase.Play();
    // Counts on from 12 s, so this gives the empty showcase 8 s, more than two cycles of 3.5 s.
    Until(20.0, 0.1);
    // Wrapping an index round a list of length zero would be a division by zero; here it stays at
    // 0.
    EXPECT_EQ(m_showcase.CurrentIndex(), 0);
    EXPECT_EQ(Hero(), "hero0");
}

TEST_F(ScreenScene, TheHighlightFlashesAndFinishesAtAQuarterSecond)
{
    // The alpha is set to 0 before Play, so whatever is visible later comes from the flash.
    Engine::Image& image = ImageAt("highlight");
    (void)image.SetColor({1, 1, 1, 0});
    auto& highlight = m_scene.Object("seq", &m_canvas).AddComponent<ImageHighlightSequence>();
    highlight._imageHighlight = &image;
    ASSERT_TRUE(highlight.Play(m_scene.Counter()));
    m_scene.Settle();
    // 0.0625 is exact in binary, so three steps land precisely on 0.1875 s and a fourth on 0.25 s.
    Until(0.1875, 0.0625);
    EXPECT_NEAR(image.Owner().GetTransform().LocalScale.x, 2.5f, 1e-3f);
    EXPECT_GT(image.Color().a, 0.5f);
    Until(0.25, 0.0625);
    EXPECT_NEAR(image.Color().a, 0.0f, 1e-4f);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(ScreenScene, TheMessageDetailFinishesWhileTheBackgroundDrifts)
{
    auto& detail = m_scene.Object("detail", &m_canvas).AddComponent<MessageDetailSequence>();
    detail.charNameTop = &At("name_top", {0, 0, 0});
    detail.charNameBottom = &At("name_bottom", {0, 0, 0});
    detail.charPortrait = &At("portrait", {0, 0, 0});
    // The portrait and the echo start at scale zero, so that a portrait scale of 1 later proves
    // that it grew.
    detail.charPortrait->LocalScale = {0, 0, 0};
    detail.charBackground = &At("background", {0, 0, 0});
    detail.charEcho = &At("echo", {0, 0, 0});
    detail.charEcho->LocalScale = {0, 0, 0};
    detail.infoText = &m_scene.Object("info", &m_canvas);
    detail.charBackgroundTarget = &At("background_end", {200, 0, 0});
    detail.charNameTopTarget = &At("top_end", {50, 0, 0});
    detail.charNameBottomTarget = &At("bottom_end", {-50, 0, 0});
    ASSERT_TRUE(detail.Setup());
    ASSERT_TRUE(detail.Play(m_scene.Counter()));
    // The info text is hidden as soon as Play returns and comes back with the finish.
    EXPECT_FALSE(detail.infoText->ActiveSelf());
    m_scene.Settle();
    Until(0.25);
    EXPECT_TRUE(detail.charNameTop->Owner().ActiveSelf());
    EXPECT_NEAR(detail.charNameTop->Position().x, 50.0f, 1e-3f);
    EXPECT_NEAR(detail.charPortrait->LocalScale.x, 1.0f, 1e-3f);
    EXPECT_EQ(m_scene.Finished, 0);
    Until(0.3);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_TRUE(detail.infoText->ActiveSelf());
    EXPECT_FALSE(detail.charEcho->Owner().ActiveSelf());
    // Under 10 of 200 units at 0.3 s: the drift is far longer than the rest, and the finish does
    // not wait for it.
    EXPECT_LT(detail.charBackground->LocalPosition.x, 10.0f);
    ASSERT_TRUE(detail.Stop());
    // Stop takes the drift to its end at once, with no frame in between, instead of leaving the
    // background where it was.
    EXPECT_NEAR(detail.charBackground->LocalPosition.x, 200.0f, 1e-3f);
}

TEST_F(ScreenScene, TheMessagePanelsFinishWithTheLongestFlight)
{
    auto& panels = m_scene.Object("panels", &m_canvas).AddComponent<MessagePanelSequence>();
    panels.characterPanel = &At("character", {0, 0, 0});
    panels.panel1 = &At("p1", {0, 0, 0});
    panels.panel2 = &At("p2", {0, 0, 0});
    panels.panel3 = &At("p3", {0, 0, 0});
    panels.characterPanelTarget = &At("character_end", {10, 0, 0});
    panels.panel1Target = &At("p1_end", {20, 0, 0});
    panels.panel2Target = &At("p2_end", {30, 0, 0});
    panels.panel3Target = &At("p3_end", {40, 0, 0});
    ASSERT_TRUE(panels.Setup());
    ASSERT_TRUE(panels.Play(m_scene.Counter()));
    m_scene.Settle();
    Until(0.3);
    EXPECT_NEAR(panels.panel1->Position().x, 20.0f, 1e-3f);
    // Panel 1 has landed while panel 3 is still on its way, so the flights do not all end
    // together; the checks at 0.45 and 0.5 s tie the finish to the last one.
    EXPECT_LT(panels.panel3->Position().x, 40.0f);
    Until(0.45);
    EXPECT_EQ(m_scene.Finished, 0);
    Until(0.5);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_NEAR(panels.panel3->Position().x, 40.0f, 1e-3f);
    // A second play needs a rewind first.
    ASSERT_TRUE(panels.Reset());
    // The rewind shows at once, before a frame has run.
    EXPECT_NEAR(panels.panel3->Position().x, 0.0f, 1e-3f);
    ASSERT_TRUE(panels.Play(m_scene.Counter()));
    // The second play began at 0.5 s on the test's clock, so 1.1 s leaves it 0.6 s for its 0.5 s.
    Until(1.1);
    EXPECT_EQ(m_scene.Finished, 2);
}

class CrimeScene : public ScreenScene
{
protected:
    CrimeScene()
    {
        m_frame = &ImageAt("frame");
        m_crime._frame = m_frame;
        // The open pose is y = 300 at scale 2, with the tape at x = 500. The closed pose is where
        // the objects are created, at the origin with scale 1.
        m_crime._frameTarget = &At("frame_end", {0, 300, 0});
        m_crime._frameTarget->LocalScale = {2, 2, 2};
        m_crime._crimeTape = &At("tape", {0, 0, 0});
        m_crime._crimeTapeTarget = &At("tape_end", {500, 0, 0});
    }
    [[nodiscard]] Engine::Transform& Frame() const { return m_frame->Owner().GetTransform(); }

    Engine::Image* m_frame = nullptr;
    CrimeTransitionSequence& m_crime = m_scene.Object("crime", &m_canvas).AddComponent<CrimeTransitionSequence>();
};

TEST_F(CrimeScene, ClosingReturnsTheFrameAndFadesItInOverTheLastPart)
{
    // Closing runs from the open pose, so the frame, its scale, the tape and the alpha are put
    // there by hand before Setup.
    Frame().LocalPosition = {0, 300, 0};
    Frame().LocalScale = {2, 2, 2};
    m_crime._crimeTape->LocalPosition = {500, 0, 0};
    (void)m_frame->SetColor({1, 1, 1, 0});
    // "OPEN" false selects closing; the test below passes no data and gets the opening.
    ASSERT_TRUE(m_crime.SetContextualData({{"OPEN", false}}));
    ASSERT_TRUE(m_crime.Setup());
    ASSERT_TRUE(m_crime.Play(m_scene.Counter()));
    m_scene.Settle();
    struct Sample
    {
        double at;
        // Home means back in the closed pose; faded means that the alpha has reached full, not
        // that the frame has gone.
        bool tapeHome, faded, frameHome;
        int finished;
    };
    // The tape is back by 0.375 s, while the frame and its alpha arrive together with the finish
    // at 1.25 s. The samples between them catch a frame that lands or a fade that completes too
    // early.
    const Sample samples[] = {{0.375, true, false, false, 0},
                              {0.9375, true, false, false, 0},
                              {1.1, true, false, false, 0},
                              {1.25, true, true, true, 1}};
    for (const Sample& sample : samples)
    {
        // A step of 0.015625 s is exact in binary, so 0.375, 0.9375 and 1.25 s are hit precisely
        // after 24, 60 and 80 frames.
        Until(sample.at, 0.0625 / 4);
        SCOPED_TRACE(sample.at);
        EXPECT_EQ(std::abs(m_crime._crimeTape->LocalPosition.x) < 1e-3f, sample.tapeHome);
        EXPECT_EQ(m_frame->Color().a > 0.999f, sample.faded);
        EXPECT_EQ(std::abs(Frame().LocalPosition.y) < 1e-3f && std::abs(Frame().LocalScale.x - 1.0f) < 1e-3f,
                  sample.frameHome);
        EXPECT_EQ(m_scene.Finished, sample.finished);
    }
    EXPECT_NEAR(m_frame->Color().a, 1.0f, 1e-4f);
}

TEST_F(CrimeScene, TheAlphaStaysUntilTheFadeBegins)
{
    (void)m_frame->SetColor({1, 1, 1, 1});
    ASSERT_TRUE(m_crime.Setup());
    ASSERT_TRUE(m_crime.Play(m_scene.Counter()));
    m_scene.Settle();
    Until(0.9, 0.05);
    // Opening starts from a visible frame, and 0.9 s in the alpha must not have moved yet; at 1.1
    // s it is strictly between 1 and 0.
    EXPECT_FLOAT_EQ(m_frame->Color().a, 1.0f);
    Until(1.1, 0.05);
    EXPECT_GT(m_frame->Color().a, 0.0f);
    EXPECT_LT(m_frame->Color().a, 1.0f);
    Until(1.25, 0.05);
    EXPECT_NEAR(m_frame->Color().a, 0.0f, 1e-4f);
    EXPECT_NEAR(Frame().LocalPosition.y, 300.0f, 1e-3f);
    EXPECT_EQ(m_scene.Finished, 1);
    // A play after the step is over has nothing to wait for.
    ASSERT_TRUE(m_crime.Play(m_scene.Counter()));
    // The second finish comes from within Play: no frame runs between the call and this check.
    EXPECT_EQ(m_scene.Finished, 2);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
