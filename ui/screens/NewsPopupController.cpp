/*
 * Shows one news article in either of two layouts, a launch preview or the full text, and hands
 * the popup sequence back when it closes. OnMessage fills the elements of both layouts and shows
 * one; OnReadMore switches from preview to full. Closing takes two steps: PlayHideAnimator only
 * starts the hide animations, and their completion notifications run OnClose, which hides the
 * rects and calls RecallPopups. The article, its web address and the opening callback are kept
 * from the last event for the button handlers and the close.
 */
#include "ui/screens/NewsPopupController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "device/api/IPlexoWrapper.h"
#include "device/marketing/NewsArticle.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "engine/tween/Animator.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/PopupRecall.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Elements = Framework;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.news_popup_controller", Core::LogLevel::Error);
    return s_log;
}

std::string Controller()
{
    return NewsPopupController::kId;
}

std::shared_ptr<Elements::RectElement> Rect(const char* id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), Controller(), active);
}

std::shared_ptr<Elements::TextElement> Text(const char* id)
{
    return Elements::MakeElement<Elements::TextElement>(std::string(id), Controller(), std::string());
}

std::shared_ptr<Elements::AnimatorElement> Animator(const char* id)
{
    return Elements::MakeElement<Elements::AnimatorElement>(std::string(id), Controller());
}

std::shared_ptr<Elements::ButtonElement> Button(const char* id, std::function<void()> onClick)
{
    return Elements::MakeElement<Elements::ButtonElement>(std::string(id), Controller(), std::string(), std::string(),
                                                          std::move(onClick), Elements::TextReferenceList());
}

// The length is tested first so that std::equal never reads past the end of a short text. The
// casts to unsigned char are needed because std::tolower is undefined for negative char values
// other than EOF.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [](char a, char b) {
                                                          return std::tolower(static_cast<unsigned char>(a)) ==
                                                                 std::tolower(static_cast<unsigned char>(b));
                                                      });
}

} // namespace

std::chrono::system_clock::time_point ToTimePoint(const Plexo::Newsfeed::DateTime& time)
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        Ticks(time.Ticks - Plexo::Newsfeed::DateTime::kUnixEpochTicks)));
}

// Gives month, day and year with leading zeros, so month 3 and day 5 start the text with "03.05.".
// The day is the UTC one, as no time zone is applied.
std::string FormatNewsDate(std::chrono::system_clock::time_point time)
{
    // floor rounds towards the past, so one second before the epoch falls on the day before it; a
    // plain cast would round towards zero and give the epoch's own day.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    std::array<char, 16> text{};
    const int written = std::snprintf(text.data(), text.size(), "%02u.%02u.%04d", static_cast<unsigned>(date.month()),
                                      static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    // snprintf returns the length it wanted to write, which can exceed the buffer, so the length
    // is capped at 15, the characters that fit before the terminator. A negative result, an
    // encoding error, gives an empty text.
    return written > 0 ? std::string(text.data(), std::min(static_cast<std::size_t>(written), text.size() - 1))
                       : std::string();
}

bool IsWebAddress(std::string_view url)
{
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size())
            return true;
    return false;
}

NewsPopupController::NewsPopupController()
    : BaseController(kId), m_newsRect(Rect("news_rect", false)), m_header(Rect("header", true)),
      m_title(Text("title_txt")),
      m_image(Elements::MakeElement<Elements::ImageElement>(std::string("image"), Controller(), std::string(), 1.0F)),
      m_launchRect(Rect("launch_rect", false)), m_preview(Text("preview_txt")), m_fullRect(Rect("full_rect", false)),
      m_description(Text("description_txt")), m_timestampBanner(Rect("timestamp_banner", false)),
      m_timestamp(Text("timestamp_txt")), m_launchAnimator(Animator("news_article_launch_animator")),
      m_fullAnimator(Animator("news_article_full_animator")),
      m_fullFirst(Button("full_first_btn", [this] { OnOpenWebsite(); })),
      m_launchFirst(Button("launch_first_btn", [this] { OnReadMore(); })),
      m_second(Button("second_btn", [this] { PlayHideAnimator(); })),
      _visibleHash(Engine::Animator::StringToHash(kVisible))
{
    // This callback and those of the buttons and animators capture a bare this, so they rely on
    // the controller being alive when they run.
    m_subscriptions = Core::StaticCh<Elements::EvtShowNewsPopup>::Subscribe(
        [this](const Elements::EvtShowNewsPopup& evt) { OnMessage(evt); });
    // Each layout has its own animator and its own completion name, but both end in OnClose, so
    // closing works the same from either layout.
    m_launchAnimator->SubscribeToNotification(kHideLaunchComplete,
                                              [this](const Elements::AnimatorUIControlNotification&) { OnClose(); });
    m_fullAnimator->SubscribeToNotification(kHideFullComplete,
                                            [this](const Elements::AnimatorUIControlNotification&) { OnClose(); });
}

NewsPopupController::~NewsPopupController()
{
    Dispose();
}

void NewsPopupController::Dispose()
{
    m_subscriptions.Dispose();
}

Framework::FieldElementList NewsPopupController::FieldElements() const
{
    return {m_newsRect,       m_header,       m_title,       m_image,           m_launchRect,
            m_preview,        m_fullRect,     m_description, m_timestampBanner, m_timestamp,
            m_launchAnimator, m_fullAnimator, m_fullFirst,   m_launchFirst,     m_second};
}

void NewsPopupController::OnMessage(const Framework::EvtShowNewsPopup& evt)
{
    if (evt.Article == nullptr)
    {
        Log().Error("EvtShowNewsPopup without an article: nothing is shown");
        // The popup sequence is handed back even though nothing was shown; otherwise it would go
        // on waiting for a popup that never closes.
        RecallPopups();
        return;
    }
    _article = evt.Article;
    const Plexo::Newsfeed::NewsArticle& article = *_article;
    // Preview and full text are both set whichever layout opens, so OnReadMore only has to switch
    // rects.
    m_title->SetText(article.Title, {});
    m_preview->SetText(article.PreviewText, {});
    m_description->SetText(article.Content, {});
    m_image->SetImageURL(article.ThumbnailImageUrl, {}, {});

    // The header belongs to a launch popup and the timestamp banner to any other. OnReadMore
    // changes neither, so an article opened from the preview keeps the header and shows no date
    // banner.
    m_header->SetActive(evt.IsOnLaunch, false);
    m_timestampBanner->SetActive(!evt.IsOnLaunch, false);
    // An article without times shows no date.
    m_timestamp->SetText(
        article.TimeMetadata ? FormatNewsDate(ToTimePoint(article.TimeMetadata->CreatedTime)) : std::string(), {});

    // The pointer is null when the article has no key and value pairs or when Find has no "url"
    // entry. Both cases store an empty address, which also clears the one left by an earlier
    // article.
    const std::string* url = article.KeyValuePairs ? article.KeyValuePairs->Find("url") : nullptr;
    _websiteURL = url != nullptr ? *url : std::string();
    _onFullPopupOpened = evt.OnOpenFull;

    m_newsRect->SetActive(true, false);
    if (evt.IsOnLaunch)
    {
        // The other layout is switched off explicitly, since a message that comes while the popup
        // is open may find it still showing.
        m_fullRect->SetActive(false, false);
        m_launchRect->SetActive(true, false);
        m_launchAnimator->SetBool(_visibleHash, true);
    }
    else
    {
        m_launchRect->SetActive(false, false);
        m_fullRect->SetActive(true, false);
        m_fullAnimator->SetBool(_visibleHash, true);
    }

    // The article is marked read as soon as it is shown, in the preview too, without waiting for
    // OnReadMore.
    Core::Singleton<Device::IPlexoWrapper>::Require().MarkArticleRead(article);

    // The callback is optional, and it runs last, when the popup is filled and the article marked.
    if (_onFullPopupOpened)
        _onFullPopupOpened(article);
}

// The outer news rect stays active during the switch, so the popup still counts as open. The
// launch animator keeps its visible flag until PlayHideAnimator clears it.
void NewsPopupController::OnReadMore()
{
    m_launchRect->SetActive(false, false);
    m_fullRect->SetActive(true, false);
    m_fullAnimator->SetBool(_visibleHash, true);
}

void NewsPopupController::OnOpenWebsite()
{
    // An article without an address makes the button do nothing, with no log entry.
    if (_websiteURL.empty())
        return;
    if (!IsWebAddress(_websiteURL))
    {
        // The address is not logged: it came from the news service and may carry anything.
        Log().Warning("news: the article's address is not an http or https page; it is not opened");
        return;
    }
    // Reached only with an http or https address. The popup stays open behind the page.
    Core::Singleton<Engine::Runtime>::Require().Extension<Engine::UrlOpener>().OpenURL(_websiteURL);
}

// Clears the flag on both animators because either layout may be showing, and after OnReadMore
// both flags are set. The rects stay active so that the animation can be seen; OnClose hides them.
void NewsPopupController::PlayHideAnimator()
{
    m_launchAnimator->SetBool(_visibleHash, false);
    m_fullAnimator->SetBool(_visibleHash, false);
}

void NewsPopupController::OnClose()
{
    // Both animators may report their end; the popup closes once.
    if (!m_newsRect->Visible())
        return;
    UnloadPopupModel();
    // Hiding this rect is what makes the visibility test above stop a second report.
    m_newsRect->SetActive(false, false);
    m_fullRect->SetActive(false, false);
    m_launchRect->SetActive(false, false);
    // Called last, when all the rects are hidden, so the next popup does not come up over this
    // one.
    RecallPopups();
}

} // namespace Ruvadi::UI::Screens
