#pragma once
// The registry of badge displays ("badge_display_manager", after "ui_manager"): which display stands for which
// feature and context, lit from the message manager's badges on registration and on each refresh. Normal, feature
// and multi-feature badge ids share one map of displays, so one id names one display. Holds no badge of its own:
// each decision reads the message manager. Main thread only; the consume reply of a clear arrives there too.

#include "core/ISystem.h"
#include "state/api/IMessageManager.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Screens
{

class BadgeDisplayManager final : public IBadgeDisplayManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "badge_display_manager";
    static constexpr const char* kLogGroup = "system.badge_display_manager";

    // messages: the message manager to read and clear badges with; null reads Singleton<IMessageManager> at each
    // call (none there: no badge lights and a clear sends nothing).
    explicit BadgeDisplayManager(State::IMessageManager* messages = nullptr);
    ~BadgeDisplayManager() override;

    // Installs a new manager as IBadgeDisplayManager (the boot row).
    static void Create();

    void AddOrUpdateBadgeDisplay(const std::string& featureId, const std::string& badgeId,
                                 std::shared_ptr<IBadgeableController> controller) override;
    void AddFeatureBadgeDisplay(const std::string& featureId, const std::string& featureBadgeId,
                                std::shared_ptr<IBadgeableController> controller, BadgeContextList context) override;
    void AddMultiFeatureBadgeDisplay(const std::string& featureBadgeId,
                                     std::shared_ptr<IBadgeableController> controller,
                                     const std::vector<std::string>& featureIds) override;
    void UpdateBadges(const std::vector<std::string>& featureIds) override;
    void ReplaceFeatureContextList(const std::string& featureBadgeId, BadgeContextList context) override;
    void ClearBadgeAndRemoveBadgeDisplay(const std::string& featureId, const std::string& badgeId) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    [[nodiscard]] State::IMessageManager& Messages() const;
    // The contexts of the feature's badges, the schedule not looked at; read once per feature within a refresh.
    [[nodiscard]] const std::set<std::string>& ContextsOf(const std::string& featureId);
    [[nodiscard]] bool HasAnyBadge(const std::string& featureId);
    void RefreshFeatureBadge(const std::string& featureId, const std::string& featureBadgeId);
    void RefreshMultiFeatureBadge(const std::string& featureBadgeId);
    void RefreshFeatureBadgesOf(const std::string& featureId);
    void SetStatus(const std::string& badgeId, bool status);
    void AfterClear(const std::string& featureId, const std::string& badgeId);

    State::IMessageManager* m_messages = nullptr;
    std::map<std::string, std::set<std::string>> m_normalBadges;
    std::map<std::string, BadgeContextList> m_featureContexts;
    std::map<std::string, std::vector<std::string>> m_multiFeatureBadges;
    std::map<std::string, std::vector<std::string>> m_featureBadgeIds;
    std::map<std::string, std::shared_ptr<IBadgeableController>> m_controllers;
    // A clear's reply that arrives after this manager went finds the token gone and does nothing.
    // The contexts read within the current operation; emptied when it ends, so each operation reads afresh.
    std::map<std::string, std::set<std::string>> m_contexts;
    std::optional<std::vector<State::BadgeData>> m_badges;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::UI::Screens
