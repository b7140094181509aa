#pragma once
// The markers that tell the player something is new on a button, tab or list entry, lit from the player's badge
// messages by feature id ("VAULT", "SPAWN", "CAMPAIGN", ...). A screen registers a display under an id of its own,
// asks for a refresh when it opens, and clears a badge once the player has seen it (which consumes the messages on
// the server). A badge message belongs to a feature when its feature text contains the feature id. Installed at
// boot as Singleton<IBadgeDisplayManager>; main thread only.
//
//     auto badge = std::make_shared<RectElementBadge>("Vault_Controller.badge_new", "Vault_Controller", false);
//     badges->AddFeatureBadgeDisplay("VAULT", badge->Id, badge, std::nullopt);   // lit by any vault badge
//     badges->UpdateBadges({"VAULT"});

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{

// A display that a badge lights or dims.
class IBadgeableController
{
public:
    virtual ~IBadgeableController() = default;
    virtual void SetBadgeStatus(bool status) = 0;
};

// A feature badge's contexts: lit by a badge of the feature whose context is in the list; without a list (nullopt),
// by any badge of the feature; an empty list never lights.
using BadgeContextList = std::optional<std::vector<std::string>>;

class IBadgeDisplayManager
{
public:
    virtual ~IBadgeDisplayManager() = default;

    // Lit while a badge of the feature has the badge id as its context; registering the id again replaces the
    // display.
    virtual void AddOrUpdateBadgeDisplay(const std::string& featureId, const std::string& badgeId,
                                         std::shared_ptr<IBadgeableController> controller) = 0;
    // Each feature badge id is registered once; a second registration is logged and ignored.
    virtual void AddFeatureBadgeDisplay(const std::string& featureId, const std::string& featureBadgeId,
                                        std::shared_ptr<IBadgeableController> controller, BadgeContextList context) = 0;
    // Lit while any of the features has a badge.
    virtual void AddMultiFeatureBadgeDisplay(const std::string& featureBadgeId,
                                             std::shared_ptr<IBadgeableController> controller,
                                             const std::vector<std::string>& featureIds) = 0;
    // Refreshes every display of the features, in order.
    virtual void UpdateBadges(const std::vector<std::string>& featureIds) = 0;
    // Replaces the contexts of a registered feature badge; the display changes at the next refresh.
    virtual void ReplaceFeatureContextList(const std::string& featureBadgeId, BadgeContextList context) = 0;
    // Consumes the feature's badges with the badge id as context (not those scheduled later); when the server has
    // answered, refreshes the feature's badges and lets the display go.
    virtual void ClearBadgeAndRemoveBadgeDisplay(const std::string& featureId, const std::string& badgeId) = 0;
};

} // namespace Ruvadi::UI::Screens
