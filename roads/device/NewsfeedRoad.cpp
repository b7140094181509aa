/*
 * Watches the newsfeed start and fetch, prints what it finds, and marks one article read when
 * asked. LateUpdate polls the run state once a frame until the start and then the first fetch are
 * over; AfterFetch prints the counts and either finishes or sends the mark. From there the reply
 * observer ends the road. The run state is looked up afresh in each phase, not kept, because it
 * can vanish when the systems stop.
 */
#include "roads/device/NewsfeedRoad.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "core/Utf8.h"
#include "device/marketing/IPlexoRunState.h"
#include "device/marketing/NewsfeedManager.h"
#include "device/marketing/NewsfeedService.h"
#include "device/marketing/PlexoWrapper.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "login/api/IAuthService.h"
#include "roads/base/RoadSteps.h"

namespace Ruvadi::App
{
namespace
{
using Corvane::Platform::Marketing::Notifications::IPlexoRunState;
using Corvane::Platform::Marketing::Notifications::PlexoWrapper;

constexpr const char* kObjectName = "[newsfeed-road]";
} // namespace

void NewsfeedRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // Only an asked-for mark is a step that can fail; the watching alone just ends.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<NewsfeedRoad>(options.NewsfeedRead ? Asked::Yes : Asked::No);
    // Empty without the flag, which makes AfterFetch finish right after its lines.
    road.m_markRead = options.NewsfeedRead;
}

void NewsfeedRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_phase)
    {
    case Phase::WaitingForStart:
    {
        if (!SystemIsUp(Device::Marketing::NewsfeedManager::MANAGER_NAME))
            return;
        const auto* state = Core::Singleton<IPlexoRunState>::Get(); // Get: absent, the newsfeed did not start
        const auto* manager = dynamic_cast<const Device::Marketing::NewsfeedManager*>(
            Core::Singleton<Device::INewsfeedManager>::Get()); // Get: another newsfeed prints nothing here
        if (state == nullptr || manager == nullptr)
            return Finish("the newsfeed did not start");
        if (!manager->IsPlexoEnabled())
        {
            if (state->IsMinor())
                AppLog().Info("newsfeed: Plexo disabled (minor)");
            // A minor and any other player with the library switched off end here alike; the minor
            // just gets a line of its own first.
            return Finish("the marketing library is off for this player");
        }
        if (state->NewsService() == nullptr)
            return Finish("the newsfeed has no news service (not connected)");
        if (manager->LoadedArticleCount() > 0)
            AppLog().Info("newsfeed: {0} articles loaded from Articles.dat", manager->LoadedArticleCount());
        // Falls through so that a fetch already over is reported in this same frame.
        m_phase = Phase::WaitingForFetch;
        [[fallthrough]];
    }
    case Phase::WaitingForFetch:
    {
        const auto* state = Core::Singleton<IPlexoRunState>::Get(); // Get: gone when the systems stopped
        if (state == nullptr || state->NewsService() == nullptr)
            return Finish("the newsfeed stopped before its first fetch came back");
        // An empty tracking list counts as the fetch being over. It says nothing about success, so
        // the counts printed next may be zero.
        if (!state->NewsService()->FetchRequestTracking().empty())
            return;
        AfterFetch();
        return;
    }
    case Phase::WaitingForMark:
        return;
    }
}

void NewsfeedRoad::AfterFetch()
{
    // A feed without a value counts as an empty one, so the line below prints 0 for it.
    const auto news = PlexoWrapper::NewsFeed().value_or(PlexoWrapper::Articles{});
    const auto inApp = PlexoWrapper::InAppMessages().value_or(PlexoWrapper::Articles{});
    const auto* state = Core::Singleton<IPlexoRunState>::Get(); // Get: checked by the caller this frame
    // The total is the size of the service's own list, not the sum of the two views, so the three
    // numbers need not add up.
    AppLog().Info("newsfeed: {0} articles (news {1}, in-app {2}) from fetch",
                  state->NewsService()->NewsArticles().size(), news.size(), inApp.size());
    if (const auto unread = Core::Singleton<Device::INewsfeedManager>::Require().GetUnreadInAppMessage())
        AppLog().Info("newsfeed: unread in-app {0}", unread->ID);
    if (!m_markRead)
        return Finish();
    const auto article = PlexoWrapper::FindArticleById(*m_markRead);
    // An unknown ID ends the road here, since there is no article to send and so no reply to wait
    // for.
    if (!article)
    {
        AppLog().Info("newsfeed: mark read [{0}] -> not in the newsfeed", Core::Echo(*m_markRead));
        return Finish("the article to mark read is not in the newsfeed");
    }
    m_phase = Phase::WaitingForMark;
    // Set before the mark goes out, so that a reply cannot be missed. The observer ends the road:
    // SUCCESS passes an empty reason, and every other outcome counts as a failure.
    state->NewsService()->SetMarkReplyObserver(
        [this](const std::vector<std::string>& ids, const std::string& outcome)
        {
            std::string joined;
            for (const auto& id : ids)
                joined += (joined.empty() ? "" : ", ") + id;
            AppLog().Info("newsfeed: mark read [{0}] -> {1}", joined, outcome);
            Finish(outcome == "SUCCESS" ? std::string_view() : std::string_view("the server refused the mark"));
        });
    if (article->IsRead)
    {
        // Nothing goes out for an article already read: the facade sends only unread ones.
        AppLog().Info("newsfeed: mark read [{0}] -> already read", Core::Echo(*m_markRead));
        // Finishing here matters: no reply would call the observer, and WaitingForMark has no time
        // limit.
        return Finish();
    }
    PlexoWrapper::MarkArticleRead(*article);
}

} // namespace Ruvadi::App
