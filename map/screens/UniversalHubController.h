#pragma once
// The hub of shortcuts over the map: the player's level with the progress toward the next level, and the buttons
// to the profile, the bag (vault), the store, the allies (roster) and the missions (quest tracker), each with its
// badge. It follows the vault's and the level's records, the map screen's opening for the level and the badges, and
// the map interaction status, whose Started state makes the five buttons non-interactable. Records and templates
// that are not there yet (before the first inventory) show level 1 and an empty bar; nothing here throws on them.
// The one instance is made by the UI manager from the app's controller table (kUniversalHubControllerRow); its
// badges are the shared screens' (ISharedScreenParts), registered with the badge displays when it is made. Main
// thread only.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{
class IBadgeableController;
}

namespace Ruvadi::Map::Screens
{

class UniversalHubController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Hub_Controller";
    static constexpr const char* kLogGroup = "ui.universal_hub_screen_controller";
    static constexpr const char* kMissionsBadgeId = "hub_missions_badge_rect";
    static constexpr const char* kProfileBadgeId = "hub_profile_badge_rect";
    static constexpr const char* kAlliesBadgeId = "hub_allies_badge_rect";
    static constexpr const char* kNoBadgeManager = "IBadgeDisplayManager was null";

    UniversalHubController();
    ~UniversalHubController() override;
    UniversalHubController(const UniversalHubController&) = delete;
    UniversalHubController& operator=(const UniversalHubController&) = delete;

    // The elements held in fields, in the order of their table (the badges are the shared screens' displays and
    // list their rects themselves).
    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // The level text and the bar from the level entitlement, the experience vault item and the leveling template.
    void UpdatePlayerLevel();
    // The level, then the level-reward badge re-evaluated by the badge displays.
    void UpdateBadges();
    void SetButtonsInteractable(bool interactable);
    // Drops the subscriptions; also run by the destructor.
    void Dispose();

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *m_parentRect; }
    [[nodiscard]] UI::Framework::RectElement& PlayerProfileRect() const { return *m_playerProfileRect; }
    [[nodiscard]] UI::Framework::TextElement& PlayerLevelText() const { return *m_playerLevelText; }
    [[nodiscard]] UI::Framework::ImageElement& PlayerLevelFill() const { return *m_playerLevelFill; }
    [[nodiscard]] UI::Framework::ButtonElement& PlayerProfileButton() const { return *m_playerProfileButton; }
    [[nodiscard]] UI::Framework::ButtonElement& BagButton() const { return *m_bagButton; }
    [[nodiscard]] UI::Framework::ButtonElement& StoreButton() const { return *m_storeButton; }
    [[nodiscard]] UI::Framework::ButtonElement& AlliesButton() const { return *m_alliesButton; }
    [[nodiscard]] UI::Framework::ButtonElement& MissionsButton() const { return *m_missionsButton; }
    // Null when the shared screens gave no badge (a boot without them).
    [[nodiscard]] const std::shared_ptr<UI::Screens::IBadgeableController>& MissionsBadge() const
    {
        return m_missionsRectBadge;
    }
    [[nodiscard]] const std::shared_ptr<UI::Screens::IBadgeableController>& ProfileBadge() const
    {
        return m_profileRectBadge;
    }
    [[nodiscard]] const std::shared_ptr<UI::Screens::IBadgeableController>& AlliesBadge() const
    {
        return m_alliesRectBadge;
    }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void RegisterBadges();
    void OnProfile();
    void OnBag();
    void OnStore();
    void OnAllies();
    void OnMissions();

    std::shared_ptr<UI::Framework::RectElement> m_parentRect;
    std::shared_ptr<UI::Framework::RectElement> m_playerProfileRect;
    std::shared_ptr<UI::Screens::IBadgeableController> m_missionsRectBadge;
    std::shared_ptr<UI::Screens::IBadgeableController> m_profileRectBadge;
    std::shared_ptr<UI::Screens::IBadgeableController> m_alliesRectBadge;
    std::shared_ptr<UI::Framework::TextElement> m_playerLevelText;
    std::shared_ptr<UI::Framework::TextElement> m_bagText;
    std::shared_ptr<UI::Framework::TextElement> m_storeText;
    std::shared_ptr<UI::Framework::TextElement> m_alliesText;
    std::shared_ptr<UI::Framework::TextElement> m_missionsText;
    std::shared_ptr<UI::Framework::ImageElement> m_playerLevelFill;
    std::shared_ptr<UI::Framework::ImageElement> m_playerProfileImg;
    std::shared_ptr<UI::Framework::ImageElement> m_bagImg;
    std::shared_ptr<UI::Framework::ImageElement> m_storeImg;
    std::shared_ptr<UI::Framework::ImageElement> m_alliesImg;
    std::shared_ptr<UI::Framework::ImageElement> m_missionsImg;
    std::shared_ptr<UI::Framework::ButtonElement> m_playerProfileButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_bagButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_storeButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_alliesButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_missionsButton;
    bool m_missingLevelingLogged = false;
    Core::ChList m_subscriptions;
};

inline constexpr UI::Framework::ControllerRegistrar kUniversalHubControllerRow =
    UI::Framework::ControllerRegistrar::Of<UniversalHubController>("Ruvadi.Scripts.Map.UI.UniversalHubController");

} // namespace Ruvadi::Map::Screens
