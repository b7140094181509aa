#pragma once
// The news popup: one newsfeed article, either as the launch card (title, preview, a read-more button) or as the
// full article (picture, date, content and a website button). EvtShowNewsPopup opens it in the view it asks for
// and marks the article read at once; read-more switches to the full article; the second button plays the hide
// animations, and only their end notification closes the popup (the popup model unloaded, the popup sequence
// recalled). The website button opens the article's "url" in the device browser when it is an http or https
// address; anything else (a file, a script, an app link) is logged and ignored. The one instance is made by the UI
// manager from the app's controller table. Main thread.

#include "core/ChList.h"
#include "ui/framework/api/EvtShowNewsPopup.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Plexo::Newsfeed
{
class NewsArticle;
struct DateTime;
} // namespace Plexo::Newsfeed

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class NewsPopupController final : public Framework::BaseController
{
public:
    static constexpr const char* kId = "NewsArticle_Controller";
    static constexpr const char* kVisible = "Visible";
    static constexpr const char* kHideLaunchComplete = "hide-news-launch-complete";
    static constexpr const char* kHideFullComplete = "hide-news-full-complete";

    NewsPopupController();
    ~NewsPopupController() override;
    NewsPopupController(const NewsPopupController&) = delete;
    NewsPopupController& operator=(const NewsPopupController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;
    void Dispose();

    [[nodiscard]] const std::string& WebsiteUrl() const { return _websiteURL; }
    [[nodiscard]] const std::shared_ptr<const Plexo::Newsfeed::NewsArticle>& Article() const { return _article; }

    [[nodiscard]] Framework::RectElement& NewsRect() const { return *m_newsRect; }
    [[nodiscard]] Framework::RectElement& Header() const { return *m_header; }
    [[nodiscard]] Framework::TextElement& Title() const { return *m_title; }
    [[nodiscard]] Framework::ImageElement& Image() const { return *m_image; }
    [[nodiscard]] Framework::RectElement& LaunchRect() const { return *m_launchRect; }
    [[nodiscard]] Framework::TextElement& Preview() const { return *m_preview; }
    [[nodiscard]] Framework::RectElement& FullRect() const { return *m_fullRect; }
    [[nodiscard]] Framework::TextElement& Description() const { return *m_description; }
    [[nodiscard]] Framework::RectElement& TimestampBanner() const { return *m_timestampBanner; }
    [[nodiscard]] Framework::TextElement& Timestamp() const { return *m_timestamp; }
    [[nodiscard]] Framework::AnimatorElement& LaunchAnimator() const { return *m_launchAnimator; }
    [[nodiscard]] Framework::AnimatorElement& FullAnimator() const { return *m_fullAnimator; }
    [[nodiscard]] Framework::ButtonElement& FullFirstButton() const { return *m_fullFirst; }
    [[nodiscard]] Framework::ButtonElement& LaunchFirstButton() const { return *m_launchFirst; }
    [[nodiscard]] Framework::ButtonElement& SecondButton() const { return *m_second; }

private:
    void OnMessage(const Framework::EvtShowNewsPopup& evt);
    void OnReadMore();
    void OnOpenWebsite();
    void PlayHideAnimator();
    void OnClose();

    std::shared_ptr<Framework::RectElement> m_newsRect;
    std::shared_ptr<Framework::RectElement> m_header;
    std::shared_ptr<Framework::TextElement> m_title;
    std::shared_ptr<Framework::ImageElement> m_image;
    std::shared_ptr<Framework::RectElement> m_launchRect;
    std::shared_ptr<Framework::TextElement> m_preview;
    std::shared_ptr<Framework::RectElement> m_fullRect;
    std::shared_ptr<Framework::TextElement> m_description;
    std::shared_ptr<Framework::RectElement> m_timestampBanner;
    std::shared_ptr<Framework::TextElement> m_timestamp;
    std::shared_ptr<Framework::AnimatorElement> m_launchAnimator;
    std::shared_ptr<Framework::AnimatorElement> m_fullAnimator;
    std::shared_ptr<Framework::ButtonElement> m_fullFirst;
    std::shared_ptr<Framework::ButtonElement> m_launchFirst;
    std::shared_ptr<Framework::ButtonElement> m_second;

    std::shared_ptr<const Plexo::Newsfeed::NewsArticle> _article;
    std::string _websiteURL;
    std::function<void(const Plexo::Newsfeed::NewsArticle&)> _onFullPopupOpened;
    int _visibleHash = 0;
    Core::ChList m_subscriptions;
};

inline constexpr Framework::ControllerRegistrar kNewsPopupControllerRow =
    Framework::ControllerRegistrar::Of<NewsPopupController>("Ruvadi.UI.NewsPopupController");

// The date as the news popup shows it, "MM.dd.yyyy" (UTC).
[[nodiscard]] std::string FormatNewsDate(std::chrono::system_clock::time_point time);
// A newsfeed date-time (100 ns ticks since the year 1) as a clock time.
[[nodiscard]] std::chrono::system_clock::time_point ToTimePoint(const Plexo::Newsfeed::DateTime& time);
// Whether an address is one the device browser may open: http or https (any letter case) with something after.
[[nodiscard]] bool IsWebAddress(std::string_view url);

} // namespace Ruvadi::UI::Screens
