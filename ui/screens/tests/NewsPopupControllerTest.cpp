// The news popup over its elements: both views, the article marked read at once, the read-more switch, the hide
// animations that alone close it, and the website button that opens only web pages.

#include "ui/screens/NewsPopupController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "device/api/IPlexoWrapper.h"
#include "device/marketing/NewsArticle.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "engine/tests/TestRuntime.h"
#include "engine/tween/Animator.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Framework::EvtShowNewsPopup;

// Shows articles in the news popup and follows them until it closes. The fixture sends the show
// event over its channel, as the popup is reached in use, and then reads the controller's elements
// and three records: the articles marked read, the callbacks run and the addresses opened. Button
// clicks and animation ends are triggered by hand, so no animation has to play. Closing is
// measured by the stage's counters of unloads and recalls. Web addresses and the date format are
// also checked through their free functions.
std::shared_ptr<Plexo::Newsfeed::NewsArticle> Article(std::optional<std::string> url)
{
    auto article = std::make_shared<Plexo::Newsfeed::NewsArticle>();
    article->ID = "news_1";
    article->Title = "Festival";
    article->PreviewText = "Three days of missions.";
    article->Content = "From Friday to Sunday.";
    article->ThumbnailImageUrl = "https://cdn.example.org/festival.png";
    // 2026-03-07 23:00 UTC.
    article->TimeMetadata = Plexo::Newsfeed::TimeMetadata{
        .CreatedTime = *Plexo::Newsfeed::DateTime::FromUnixMilliseconds(1772924400000), .ExpiredTime = {}};
    // Without an address the article gets no key-value pairs at all, which is how the tests reach
    // a popup with an empty website address.
    if (url)
        article->KeyValuePairs = Plexo::Newsfeed::StringDictionary{{"url", *url}};
    return article;
}

// The facade's mark-read as the popup reaches it: keeps the ids it is told.
class RecordingPlexoWrapper final : public Device::IPlexoWrapper
{
public:
    // Keeps each id as it comes, an empty one too, so a test sees exactly what the popup passed on
    // and how often.
    void MarkArticleRead(const Plexo::Newsfeed::NewsArticle& article) override { m_marked.push_back(article.ID); }
    [[nodiscard]] const std::vector<std::string>& Marked() const { return m_marked; }

private:
    std::vector<std::string> m_marked;
};

class NewsPopupTest : public Engine::TestRuntime
{
protected:
    // The order matters: the base creates the runtime, which is then published, followed by the
    // stage and the news wrapper, and the controller comes last so that it finds them all. The
    // swaps are optionals because they cannot be made before the runtime exists.
    void SetUp() override
    {
        TestRuntime::SetUp();
        m_runtimeSwap.emplace(Core::Singleton<Engine::Runtime>::Temp(*Runtime));
        m_stage = std::make_unique<Testing::ScreenStage>();
        m_newsSwap.emplace(Core::Singleton<Device::IPlexoWrapper>::Temp(News));
        Controller = std::make_unique<NewsPopupController>();
    }
    // Undoes SetUp in reverse. The controller goes while the singletons are still in place, and
    // the runtime's swap is undone before the base's own teardown.
    void TearDown() override
    {
        Controller.reset();
        m_newsSwap.reset();
        m_stage.reset();
        m_runtimeSwap.reset();
        TestRuntime::TearDown();
    }
    // The event carries a callback that writes to this fixture, so a test can see whether and for
    // which article it was run.
    void Show(std::shared_ptr<const Plexo::Newsfeed::NewsArticle> article, bool onLaunch)
    {
        Core::StaticCh<EvtShowNewsPopup>::Send(EvtShowNewsPopup{
            .Article = std::move(article),
            .OnOpenFull = [this](const Plexo::Newsfeed::NewsArticle& shown) { OpenedFull.push_back(shown.ID); },
            .IsOnLaunch = onLaunch});
    }
    // Gives the value last set for "Visible", or nothing when the animator's last parameter was
    // another one. So a comparison with false fails for an animator that was never told to hide.
    static std::optional<bool> Visible(const Framework::AnimatorElement& animator)
    {
        const auto data = animator.GetData();
        if (data._animatorParamHash != Engine::Animator::StringToHash("Visible"))
            return std::nullopt;
        return data._paramBoolValue;
    }
    // Plays the end of an animation by running the action registered under the id. A missing id
    // fails the test but leaves this helper alone.
    static void Notify(const Framework::AnimatorElement& animator, const std::string& id)
    {
        const auto data = animator.GetData();
        const auto found = data.notificationDictionary->find(id);
        ASSERT_NE(found, data.notificationDictionary->end()) << id;
        // Copied out first, so the action stays alive even if running it changes the dictionary it
        // came from.
        const auto action = found->second;
        action(Framework::AnimatorUIControlNotification(id, {}, {}));
    }
    [[nodiscard]] const std::vector<std::string>& Opened() const
    {
        return Runtime->Extension<Engine::UrlOpener>().Opened();
    }
    Testing::CountingPopups& Popups() { return m_stage->Popups; }

    RecordingPlexoWrapper News;
    std::vector<std::string> OpenedFull;
    std::unique_ptr<NewsPopupController> Controller;

private:
    std::optional<Core::Singleton<Engine::Runtime>::Restore> m_runtimeSwap;
    std::unique_ptr<Testing::ScreenStage> m_stage;
    std::optional<Core::Singleton<Device::IPlexoWrapper>::Restore> m_newsSwap;
};

TEST_F(NewsPopupTest, OnLaunchOpensTheCardWithTheHeaderBandAndMarksTheArticleRead)
{
    Show(Article("https://example.org/festival"), true);
    EXPECT_TRUE(Controller->NewsRect().Visible());
    EXPECT_TRUE(Controller->LaunchRect().Visible());
    EXPECT_FALSE(Controller->FullRect().Visible());
    EXPECT_TRUE(Controller->Header().Visible());
    EXPECT_FALSE(Controller->TimestampBanner().Visible());
    EXPECT_EQ(Visible(Controller->LaunchAnimator()), true);
    EXPECT_EQ(Controller->Title().Data()._text, "Festival");
    EXPECT_EQ(Controller->Preview().Data()._text, "Three days of missions.");
    EXPECT_EQ(Controller->Description().Data()._text, "From Friday to Sunday.");
    EXPECT_EQ(Controller->Image().Data()._url, "https://cdn.example.org/festival.png");
    // The article's time is 23:00 UTC on 7 March. In a zone an hour or more ahead it is already
    // the 8th, so this text also fixes that the date is taken in UTC.
    EXPECT_EQ(Controller->Timestamp().Data()._text, "03.07.2026");
    // Checked before any click: showing the card is enough to mark the article, and it is marked
    // once.
    EXPECT_EQ(News.Marked(), (std::vector<std::string>{"news_1"}));
    EXPECT_EQ(OpenedFull, (std::vector<std::string>{"news_1"})) << "the callback runs on launch too";

    // Read more switches to the full article without closing.
    ASSERT_TRUE(Testing::Click(Controller->LaunchFirstButton()));
    EXPECT_FALSE(Controller->LaunchRect().Visible());
    EXPECT_TRUE(Controller->FullRect().Visible());
    EXPECT_TRUE(Controller->NewsRect().Visible());
    EXPECT_EQ(Visible(Controller->FullAnimator()), true);
    // A recall is what closing reports to the popup manager, so zero shows that the switch of
    // views did not close the popup.
    EXPECT_EQ(Popups().Recalls, 0);
}

TEST_F(NewsPopupTest, OffLaunchOpensStraightOnTheFullArticleWithTheDateBand)
{
    Show(Article(std::nullopt), false);
    EXPECT_TRUE(Controller->FullRect().Visible());
    EXPECT_FALSE(Controller->LaunchRect().Visible());
    EXPECT_FALSE(Controller->Header().Visible());
    EXPECT_TRUE(Controller->TimestampBanner().Visible());
    EXPECT_EQ(Visible(Controller->FullAnimator()), true);
    EXPECT_EQ(News.Marked(), (std::vector<std::string>{"news_1"}));
    EXPECT_EQ(Controller->WebsiteUrl(), "");
    // The click itself is accepted; the missing address stops the action behind the button, not
    // the press.
    ASSERT_TRUE(Testing::Click(Controller->FullFirstButton()));
    EXPECT_TRUE(Opened().empty()) << "no url: the website button does nothing";
}

TEST_F(NewsPopupTest, TheSecondButtonHidesAndOnlyTheAnimationsEndClosesOnce)
{
    Show(Article(std::nullopt), true);
    ASSERT_TRUE(Testing::Click(Controller->SecondButton()));
    // Both animators are told to hide, although the launch view alone was showing. Two ends can
    // therefore arrive for one hide, which the last part of this test relies on.
    EXPECT_EQ(Visible(Controller->LaunchAnimator()), false);
    EXPECT_EQ(Visible(Controller->FullAnimator()), false);
    EXPECT_TRUE(Controller->NewsRect().Visible()) << "not closed before the hide animation ends";
    EXPECT_EQ(Popups().Recalls, 0);
    EXPECT_EQ(Popups().Unloads, 0);

    // The end of the launch view's animation is enough to close: all three rectangles go, with one
    // unload and one recall.
    Notify(Controller->LaunchAnimator(), NewsPopupController::kHideLaunchComplete);
    EXPECT_FALSE(Controller->NewsRect().Visible());
    EXPECT_FALSE(Controller->LaunchRect().Visible());
    EXPECT_FALSE(Controller->FullRect().Visible());
    EXPECT_EQ(Popups().Unloads, 1);
    EXPECT_EQ(Popups().Recalls, 1);

    // The other animator's end of the same hide does not close a second time.
    Notify(Controller->FullAnimator(), NewsPopupController::kHideFullComplete);
    EXPECT_EQ(Popups().Recalls, 1);
}

struct WebsiteCase
{
    // Also becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits.
    const char* Name;
    std::string Url;
    bool Opens;
};

// Adds the parameter through the interface class, because NewsPopupTest already derives from the
// test base and TestWithParam would bring in a second one.
class NewsWebsite : public NewsPopupTest, public testing::WithParamInterface<WebsiteCase>
{
};

TEST_P(NewsWebsite, OpensOnlyHttpAndHttpsPagesAndThePopupStays)
{
    // Off launch the popup opens on the full article, so the website button can be pressed without
    // going through the card.
    Show(Article(GetParam().Url), false);
    ASSERT_TRUE(Testing::Click(Controller->FullFirstButton()));
    if (GetParam().Opens)
        EXPECT_EQ(Opened(), (std::vector<std::string>{GetParam().Url}));
    else
        EXPECT_TRUE(Opened().empty()) << testing::PrintToString(Opened());
    EXPECT_TRUE(Controller->NewsRect().Visible());
    // Runs the free function on the same address, so the check and the button cannot drift apart.
    EXPECT_EQ(IsWebAddress(GetParam().Url), GetParam().Opens);
}

// The scheme is matched without regard to case, and the address is opened as written: the
// upper-case one stays upper-case. A scheme with nothing after it is refused, and a leading space
// is not trimmed away, so that address is refused as well.
INSTANTIATE_TEST_SUITE_P(Addresses, NewsWebsite,
                         testing::Values(WebsiteCase{"Https", "https://example.org/news/1", true},
                                         WebsiteCase{"Http", "http://example.org/news/1", true},
                                         WebsiteCase{"UpperCaseScheme", "HTTPS://example.org/", true},
                                         WebsiteCase{"SchemeOnly", "https://", false},
                                         WebsiteCase{"Javascript", "javascript:alert(1)", false},
                                         WebsiteCase{"File", "file:///etc/passwd", false},
                                         WebsiteCase{"AppLink", "ruvadi://action=OPEN_MAP", false},
                                         WebsiteCase{"NoScheme", "example.org/news", false},
                                         WebsiteCase{"LeadingSpace", " https://example.org/", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The facade refuses an article without id with its warning (tested with the facade); the popup still shows it.
TEST_F(NewsPopupTest, AnArticleWithoutIdIsShownAndLeftToTheFacade)
{
    auto article = Article(std::nullopt);
    article->ID.clear();
    Show(article, true);
    EXPECT_TRUE(Controller->NewsRect().Visible());
    // One entry holding an empty id, not an empty list: the popup passes the article on without
    // judging its id.
    EXPECT_EQ(News.Marked(), std::vector<std::string>{""});
}

TEST_F(NewsPopupTest, ARequestWithoutArticleShowsNothingAndHandsTheSequenceBack)
{
    // The event still carries its callback, and the empty list below shows that it is not run
    // without an article.
    Show(nullptr, true);
    EXPECT_FALSE(Controller->NewsRect().Visible());
    EXPECT_TRUE(News.Marked().empty());
    EXPECT_TRUE(OpenedFull.empty());
    EXPECT_EQ(Popups().Recalls, 1) << "the popup manager waits in POPUP for this popup's recall";
}

// The month comes first: 7 March gives "03.07.2026". The time of day is dropped and not rounded,
// so 23:59 on 31 December keeps its date, and a default time point is the epoch's first day.
TEST(NewsDate, IsMonthDayYearWithLeadingZeros)
{
    using namespace std::chrono;
    EXPECT_EQ(FormatNewsDate(sys_days{year{2026} / 3 / 7}), "03.07.2026");
    EXPECT_EQ(FormatNewsDate(sys_days{year{1999} / 12 / 31} + hours{23} + minutes{59}), "12.31.1999");
    EXPECT_EQ(FormatNewsDate(system_clock::time_point{}), "01.01.1970");
}

} // namespace
} // namespace Ruvadi::UI::Screens
