#pragma once
// The popup sequence as the UI manager, the popup screens and the features that hold back their own modal interface
// see it: the client messages' popups one at a time, the reward sequence and three one-off popups. Installed by the
// popup manager; callers reach it through the service locator. Main thread only.
//
//     auto& popups = Core::Singleton<IPopupManager>::Require();
//     if (popups.GetPopupState() == PopupState::IDLE) OpenOwnDialog();
//     popups.StartRewardSequence(UI::Framework::RewardDisplayType::SIMPLE);   // the reward screen ends it

#include "protocol/inventory/ClientMessage.msg.h"
#include "ui/framework/api/PopupState.h"
#include "ui/framework/api/RewardDisplayType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Plexo::Newsfeed
{
class NewsArticle;
}

namespace Ruvadi::UI::Screens
{
class PopupCameraHelper;
}

namespace Ruvadi::UI::Framework
{

class IPopupManager
{
public:
    // A popup type is the case of the client message union whose popup is shown.
    using PopupType = Protos::Inventory::ClientMessageProto::TypeOneofCase;
    // Opens the whole article; may be empty.
    using OpenFullArticle = std::function<void(const Plexo::Newsfeed::NewsArticle&)>;

    virtual ~IPopupManager() = default;

    // The id of the client message whose popup is shown; none when no message popup runs.
    [[nodiscard]] virtual std::optional<std::string> CurrMessageId() const = 0;
    // Opens a reward sequence: enters REWARD and asks the reward screens to show what the caller cached; an unknown
    // display type is logged, opens none and leaves the state IDLE. A start while one is open joins it.
    virtual void StartRewardSequence(RewardDisplayType displayType) = 0;
    // Called by the reward screen the player leaves: ends the open sequence with one EvtRewardsCollected, whatever
    // popups ran meanwhile (from REWARD it goes IDLE first; popups that run then are left running). Without an open
    // sequence (a second screen of the same rewards, the back key's end before) it does nothing.
    virtual void FinishRewardSequence() = 0;
    // Whether a reward sequence was started and has not ended yet; the popup state may have moved on meanwhile (a
    // popup that closed under the reward screen goes on with the popup sequence).
    [[nodiscard]] virtual bool RewardSequenceOpen() const = 0;
    // Shows the first waiting client message of the popup kinds, or announces that none is left.
    virtual void StartPopupSequence() = 0;
    // The one-off popups: while another popup runs each warns and shows nothing.
    virtual void ShowGenericMessagePopup(const std::string& message, const std::string& iconPath) = 0;
    virtual void ShowNewsPopup(std::shared_ptr<const Plexo::Newsfeed::NewsArticle> article, OpenFullArticle onOpenFull,
                               bool isOnLaunch) = 0;
    virtual void ShowSelectedItemPopup(const std::string& itemId) = 0;
    // True only in IDLE with a client message of a popup kind waiting.
    [[nodiscard]] virtual bool HasContentToDisplay() const = 0;
    // Called by a popup screen when its popup closes: IDLE, then the sequence goes on.
    virtual void RecallPopups() = 0;
    // Asks the popup of the type to show its panel, while a message popup runs.
    virtual void EnablePanelOfType(PopupType type) = 0;
    // Asks the popup screens to let go of their models.
    virtual void UnloadPopupModel() = 0;
    [[nodiscard]] virtual PopupState GetPopupState() const = 0;
    // Appends the camera helper of a loaded popup instance to the manager's list, in the order received.
    virtual void AddCameraHelperReference(Screens::PopupCameraHelper& helper) = 0;
    // The order in which the kinds are shown: the manager's own list, for the developer panels.
    [[nodiscard]] virtual const std::vector<PopupType>& DbgGetPopupTypes() const = 0;
    // Replaces that order; nothing else changes.
    virtual void DbgChangePopupOrder(std::vector<PopupType> orderList) = 0;
};

} // namespace Ruvadi::UI::Framework
