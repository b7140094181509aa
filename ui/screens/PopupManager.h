#pragma once
// The popup sequence: the server's client messages of the popup kinds shown one at a time, in a fixed order of
// kinds, until none is left; the reward sequence between a feature's request and the reward screen's end; and the
// three one-off popups any screen may raise. Its state tells other features whether they may open modal interface
// of their own, and switches the popup templates' cameras. The popup screens are the consumers of EvtStartPopup and
// the one-off popups' events; each calls RecallPopups when its popup closes, which goes on with the sequence.
//
// A system ("popup_manager", after "message_manager"), created by a boot method and installed as
// Framework::IPopupManager. Every send reaches its listeners before it returns: a listener of EvtStartPopup or
// EvtPopupsComplete sees CHECKING, one of EvtDisplayRewards REWARD and one of EvtRewardsCollected IDLE. Main thread
// only.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "engine/WeakRef.h"
#include "ui/framework/api/IPopupManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{

class PopupManager final : public Framework::IPopupManager, public Core::ISystem
{
public:
    PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;
    ~PopupManager() override;

    // The boot method: creates the manager and installs it.
    static void Create();

    [[nodiscard]] std::optional<std::string> CurrMessageId() const override { return m_currMessageId; }
    void StartRewardSequence(Framework::RewardDisplayType displayType) override;
    void FinishRewardSequence() override;
    [[nodiscard]] bool RewardSequenceOpen() const override { return m_rewardSequenceOpen; }
    void StartPopupSequence() override;
    void ShowGenericMessagePopup(const std::string& message, const std::string& iconPath) override;
    void ShowNewsPopup(std::shared_ptr<const Plexo::Newsfeed::NewsArticle> article, OpenFullArticle onOpenFull,
                       bool isOnLaunch) override;
    void ShowSelectedItemPopup(const std::string& itemId) override;
    [[nodiscard]] bool HasContentToDisplay() const override;
    void RecallPopups() override;
    void EnablePanelOfType(PopupType type) override;
    void UnloadPopupModel() override;
    [[nodiscard]] Framework::PopupState GetPopupState() const override { return m_popupState; }
    // No duplicate check: a template's helper is handed in once, when its instance is made.
    void AddCameraHelperReference(PopupCameraHelper& helper) override;
    [[nodiscard]] const std::vector<PopupType>& DbgGetPopupTypes() const override { return m_orderList; }
    void DbgChangePopupOrder(std::vector<PopupType> orderList) override { m_orderList = std::move(orderList); }

    // The kind the next scan starts from.
    [[nodiscard]] PopupType CurrentPopupType() const { return m_currentPopupType; }

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    // Drops the back key, returns to IDLE without switching cameras, forgets the helpers and the current message.
    void Dispose() override;

private:
    // Stores the state, runs each helper's cameras exactly when the state is its own, then announces the change.
    void SetPopupState(Framework::PopupState state);
    // Starts the popup of the first waiting message of the kind; false when none waits or the scan was overtaken.
    bool TryType(PopupType type);
    void OnBackPressed();
    // While a popup runs a one-off popup is dropped with the warning.
    [[nodiscard]] bool RefuseOneOff(const char* warning) const;

    std::vector<PopupType> m_orderList;
    Framework::PopupState m_popupState = Framework::PopupState::IDLE;
    PopupType m_currentPopupType = PopupType::None;
    std::optional<std::string> m_currMessageId;
    // From a reward sequence's start to its end: the state alone cannot tell, as a popup closing under the reward
    // screen goes on with the popup sequence and leaves REWARD.
    bool m_rewardSequenceOpen = false;
    std::vector<Engine::WeakRef<PopupCameraHelper>> m_cameraHelpers;
    // Counts state changes, so a step that sent an event sees whether a listener moved the sequence on meanwhile.
    std::uint64_t m_stateChanges = 0;
    Core::ChList m_backKey;
};

} // namespace Ruvadi::UI::Screens
