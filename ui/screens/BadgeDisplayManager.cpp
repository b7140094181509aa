/*
 * Decides which registered displays are lit by comparing stored ids and context lists with the
 * badges of the message manager. Registration stores the display, works out its status and then
 * announces it on a static channel; UpdateBadges and the reply to a clear work the status out
 * again. These operations share a short-lived cache, m_contexts and m_badges, which a guard object
 * empties when the operation ends. SetStatus finds a display through m_controllers, so the display
 * must be stored there before its status is worked out.
 */
#include "ui/screens/BadgeDisplayManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "state/api/IMessageManager.h"
#include "ui/screens/api/BadgeEvents.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::UI::Screens
{

namespace
{

// Empties the contexts read within one operation when it ends, so that the next one reads the messages afresh.
class ContextsOfThisCall
{
public:
    ContextsOfThisCall(std::map<std::string, std::set<std::string>>& contexts,
                       std::optional<std::vector<State::BadgeData>>& badges)
        : m_contexts(contexts), m_badges(badges)
    {
    }
    // Runs on every way out, early returns included; otherwise a later operation would find its
    // feature in m_contexts and reuse old contexts. A nested operation, started by a display or an
    // event handler, empties the cache too, and the outer one then reads again.
    ~ContextsOfThisCall()
    {
        m_contexts.clear();
        m_badges.reset();
    }
    ContextsOfThisCall(const ContextsOfThisCall&) = delete;
    ContextsOfThisCall& operator=(const ContextsOfThisCall&) = delete;

private:
    std::map<std::string, std::set<std::string>>& m_contexts;
    std::optional<std::vector<State::BadgeData>>& m_badges;
};

} // namespace

const Core::LogGroup& BadgeDisplayManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

BadgeDisplayManager::BadgeDisplayManager(State::IMessageManager* messages) : m_messages(messages)
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "ui_manager");
}

BadgeDisplayManager::~BadgeDisplayManager() = default;

void BadgeDisplayManager::Create()
{
    (void)Log();
    Core::Singleton<IBadgeDisplayManager>::Set(std::make_shared<BadgeDisplayManager>());
}

State::IMessageManager& BadgeDisplayManager::Messages() const
{
    // Looked up at each call and not kept, so the message manager may be installed or replaced
    // after this object is made.
    return m_messages != nullptr ? *m_messages : Core::Singleton<State::IMessageManager>::Require();
}

// The returned set lives in the cache and is gone once this or a nested operation ends. Take what
// is needed from it before calling a display, or copy it as UpdateBadges does.
const std::set<std::string>& BadgeDisplayManager::ContextsOf(const std::string& featureId)
{
    // A feature without badges keeps its empty set, so it is not searched for twice in one
    // operation.
    const auto [found, added] = m_contexts.try_emplace(featureId);
    if (!added)
        return found->second;
    // One read of all the badges serves every feature of the operation (an empty feature text matches them all);
    // the feature rule is then applied here, as the message manager would.
    if (!m_badges.has_value())
    {
        m_badges.emplace(Messages().GetAllBadgesMatchingFeature("", false));
    }
    // The feature id need only occur somewhere in the badge's feature text. For the id "shop", a
    // badge of "shop_daily" with context "a" and one of "shop" with context "b" give {a, b}; a
    // badge of "arena" adds nothing.
    for (const auto& badge : *m_badges)
        if (badge.Badge.FeatureBadge.find(featureId) != std::string::npos)
            found->second.insert(badge.Badge.ContextualData);
    return found->second;
}

bool BadgeDisplayManager::HasAnyBadge(const std::string& featureId)
{
    // A feature has a badge exactly when some context (the empty one included) was read for it.
    return !ContextsOf(featureId).empty();
}

void BadgeDisplayManager::SetStatus(const std::string& badgeId, bool status)
{
    const auto found = m_controllers.find(badgeId);
    if (found != m_controllers.end() && found->second)
        found->second->SetBadgeStatus(status);
}

void BadgeDisplayManager::AddOrUpdateBadgeDisplay(const std::string& featureId, const std::string& badgeId,
                                                  std::shared_ptr<IBadgeableController> controller)
{
    const ContextsOfThisCall once(m_contexts, m_badges);
    m_normalBadges[featureId].insert(badgeId);
    m_controllers[badgeId] = controller;
    // The badge id doubles as a context: the id "hero_1" is lit when a badge of the feature
    // carries the context "hero_1".
    SetStatus(badgeId, ContextsOf(featureId).contains(badgeId));
    Core::StaticCh<EvtAddOrUpdateBadgeDisplay>::Send(
        EvtAddOrUpdateBadgeDisplay{.FeatureId = featureId, .BadgeId = badgeId, .Controller = std::move(controller)});
}

void BadgeDisplayManager::AddFeatureBadgeDisplay(const std::string& featureId, const std::string& featureBadgeId,
                                                 std::shared_ptr<IBadgeableController> controller,
                                                 BadgeContextList context)
{
    const ContextsOfThisCall once(m_contexts, m_badges);
    auto& ids = m_featureBadgeIds[featureId];
    if (std::find(ids.begin(), ids.end(), featureBadgeId) == ids.end())
        ids.push_back(featureBadgeId);
    if (m_featureContexts.contains(featureBadgeId))
    {
        Log().Error("Cannot add feature badge with id {0} because it already exists.", featureBadgeId);
        return;
    }
    // Both the context list and the display must be stored before the refresh, which returns
    // without a change if either is absent.
    m_featureContexts[featureBadgeId] = context;
    m_controllers[featureBadgeId] = controller;
    RefreshFeatureBadge(featureId, featureBadgeId);
    Core::StaticCh<EvtAddFeatureBadgeDisplay>::Send(EvtAddFeatureBadgeDisplay{.FeatureId = featureId,
                                                                              .FeatureBadgeId = featureBadgeId,
                                                                              .Controller = std::move(controller),
                                                                              .Context = std::move(context)});
}

void BadgeDisplayManager::RefreshFeatureBadge(const std::string& featureId, const std::string& featureBadgeId)
{
    const auto context = m_featureContexts.find(featureBadgeId);
    if (context == m_featureContexts.end() || !m_controllers.contains(featureBadgeId))
        return;
    const std::set<std::string>& contexts = ContextsOf(featureId);
    bool status = false;
    // Without a list, any badge of the feature lights the display; with one, an entry must be
    // among the contexts read. For contexts {a, b}, the list {b, c} lights it, {c} does not, and
    // an empty list never does.
    if (context->second.has_value())
        status = std::any_of(context->second->begin(), context->second->end(),
                             [&](const std::string& entry) { return contexts.contains(entry); });
    else
        status = !contexts.empty();
    SetStatus(featureBadgeId, status);
}

void BadgeDisplayManager::AddMultiFeatureBadgeDisplay(const std::string& featureBadgeId,
                                                      std::shared_ptr<IBadgeableController> controller,
                                                      const std::vector<std::string>& featureIds)
{
    const ContextsOfThisCall once(m_contexts, m_badges);
    // Tested before anything is stored, so a refused call leaves the maps as they were.
    if (m_controllers.contains(featureBadgeId))
    {
        // One id names one display: a second one under the id would take the first one's place unseen.
        Log().Error("Cannot add multi-feature badge with id {0} because it already exists.", featureBadgeId);
        return;
    }
    m_multiFeatureBadges[featureBadgeId] = featureIds;
    m_controllers[featureBadgeId] = controller;
    // Files the badge under each of its features, so that a refresh of any one of them finds it.
    // The search keeps a feature named twice from filing it twice.
    for (const std::string& featureId : featureIds)
    {
        auto& ids = m_featureBadgeIds[featureId];
        if (std::find(ids.begin(), ids.end(), featureBadgeId) == ids.end())
            ids.push_back(featureBadgeId);
    }
    RefreshMultiFeatureBadge(featureBadgeId);
    Core::StaticCh<EvtAddMultiFeatureBadgeDisplay>::Send(EvtAddMultiFeatureBadgeDisplay{
        .FeatureBadgeId = featureBadgeId, .Controller = std::move(controller), .FeatureIds = featureIds});
}

void BadgeDisplayManager::RefreshMultiFeatureBadge(const std::string& featureBadgeId)
{
    const auto features = m_multiFeatureBadges.find(featureBadgeId);
    if (features == m_multiFeatureBadges.end())
        return;
    // Looks at all the features of the badge, not only the one being refreshed, so it stays lit
    // while another feature still has a badge. An empty feature list gives an unlit display.
    const bool status = std::any_of(features->second.begin(), features->second.end(),
                                    [&](const std::string& featureId) { return HasAnyBadge(featureId); });
    SetStatus(featureBadgeId, status);
}

void BadgeDisplayManager::RefreshFeatureBadgesOf(const std::string& featureId)
{
    const auto ids = m_featureBadgeIds.find(featureId);
    if (ids == m_featureBadgeIds.end())
        return;
    // A copy: a display's status change may register another badge of the feature.
    const std::vector<std::string> featureBadgeIds = ids->second;
    // The list mixes single-feature and multi-feature ids, so both refreshes are tried; one that
    // does not know the id returns at once.
    for (const std::string& featureBadgeId : featureBadgeIds)
    {
        RefreshFeatureBadge(featureId, featureBadgeId);
        RefreshMultiFeatureBadge(featureBadgeId);
    }
}

void BadgeDisplayManager::UpdateBadges(const std::vector<std::string>& featureIds)
{
    const ContextsOfThisCall once(m_contexts, m_badges);
    for (const std::string& featureId : featureIds)
    {
        RefreshFeatureBadgesOf(featureId);
        const auto normal = m_normalBadges.find(featureId);
        if (normal == m_normalBadges.end())
            continue;
        // Both sets are copies, because a display's reaction may start a nested operation that
        // alters the stored set or empties the cache.
        const std::set<std::string> old = normal->second;
        const std::set<std::string> current = ContextsOf(featureId);
        // From here the set holds the contexts found. With {a, b} stored and {b, c} read, a goes
        // dark, b is lit, and c is lit only if a display has that id. The display of a stays in
        // m_controllers, so it lights again when its context returns.
        normal->second = current;
        for (const std::string& id : old)
            if (m_controllers.contains(id))
                SetStatus(id, current.contains(id));
        for (const std::string& id : current)
            if (m_controllers.contains(id))
                SetStatus(id, true);
    }
    Core::StaticCh<EvtUpdateBadges>::Send(EvtUpdateBadges{.FeatureId = featureIds});
}

void BadgeDisplayManager::ReplaceFeatureContextList(const std::string& featureBadgeId, BadgeContextList context)
{
    const auto found = m_featureContexts.find(featureBadgeId);
    if (found == m_featureContexts.end())
        return;
    // Only the stored list changes; this method does not work out the display's status, so the new
    // list counts from the next refresh.
    found->second = context;
    Core::StaticCh<EvtReplaceFeatureBadgeContext>::Send(
        EvtReplaceFeatureBadgeContext{.FeatureBadgeId = featureBadgeId, .Context = std::move(context)});
}

void BadgeDisplayManager::ClearBadgeAndRemoveBadgeDisplay(const std::string& featureId, const std::string& badgeId)
{
    if (featureId.empty() || badgeId.empty())
        return;
    // The callback holds a plain pointer to this manager and so must look at the token before
    // using it. The ids are captured by value, as the caller's strings may be gone by then.
    std::weak_ptr<bool> alive = m_alive;
    Messages().ClearBadges(featureId, badgeId, false,
                           [this, alive, featureId, badgeId](const Protos::Rpc::ConsumeMessagesResponseProto&)
                           {
                               if (!alive.expired())
                                   AfterClear(featureId, badgeId);
                           });
}

void BadgeDisplayManager::AfterClear(const std::string& featureId, const std::string& badgeId)
{
    const ContextsOfThisCall once(m_contexts, m_badges);
    // Comes before the lookups below, since feature badges need the refresh even when the feature
    // has no normal badges and the method returns early.
    RefreshFeatureBadgesOf(featureId);
    const auto normal = m_normalBadges.find(featureId);
    if (normal == m_normalBadges.end())
        return;
    normal->second.erase(badgeId);
    const auto controller = m_controllers.find(badgeId);
    if (controller == m_controllers.end())
        return;
    // This pointer keeps the display alive once its map entry is erased. With the entry erased
    // first, a call back into the manager from SetBadgeStatus finds the id already free.
    std::shared_ptr<IBadgeableController> display = controller->second;
    m_controllers.erase(controller);
    if (display)
        display->SetBadgeStatus(false);
    Core::StaticCh<EvtRemoveBadgeDisplay>::Send(EvtRemoveBadgeDisplay{.FeatureId = featureId, .BadgeId = badgeId});
}

Core::RepeatCall BadgeDisplayManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall BadgeDisplayManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void BadgeDisplayManager::Dispose()
{
    // Lets go of the displays without darkening them or sending events. If a clear's reply arrives
    // while the maps are empty, it finds no entry and changes nothing.
    m_normalBadges.clear();
    m_featureContexts.clear();
    m_multiFeatureBadges.clear();
    m_featureBadgeIds.clear();
    m_controllers.clear();
}

} // namespace Ruvadi::UI::Screens
