#pragma once
// The popup manager's stand-in until the shared screens' popup manager exists: it shows no popup of its own, so the
// state is IDLE unless a test or sample puts it in another (a popup running); the generic message popup is asked
// for with EvtShowGenericPlayerMessage, refused while another popup runs; it keeps the camera helpers it is handed,
// in order, for tests. Installed by a boot method under IPopupManager. Main thread only.

#include "engine/WeakRef.h"
#include "ui/screens/api/IPopupManager.h"
#include "ui/screens/api/PopupCameraHelper.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::App
{

class PopupStandIn final : public UI::Screens::IPopupManager
{
public:
    // The boot method: installs the stand-in.
    static void Create();

    [[nodiscard]] std::optional<std::string> CurrMessageId() const override { return std::nullopt; }
    void StartRewardSequence(UI::Framework::RewardDisplayType) override {}
    void FinishRewardSequence() override {}
    void StartPopupSequence() override {}
    void ShowNewsPopup(std::shared_ptr<const Device::NewsArticle>, OpenFullArticle, bool) override {}
    void ShowSelectedItemPopup(const std::string&) override {}
    [[nodiscard]] bool HasContentToDisplay() const override { return false; }
    void RecallPopups() override {}
    void EnablePanelOfType(PopupType) override {}
    void UnloadPopupModel() override {}
    [[nodiscard]] const std::vector<PopupType>& DbgGetPopupTypes() const override { return m_order; }
    void DbgChangePopupOrder(std::vector<PopupType> orderList) override { m_order = std::move(orderList); }
    void AddCameraHelperReference(UI::Screens::PopupCameraHelper& helper) override;
    [[nodiscard]] UI::Screens::PopupState GetPopupState() const override;
    // Sends EvtShowGenericPlayerMessage; while the state is not IDLE it warns and sends nothing.
    void ShowGenericMessagePopup(const std::string& message, const std::string& iconPath) override;
    // The state of the popup sequence, as a running popup would set it.
    void SetPopupState(UI::Screens::PopupState state) { m_state = state; }

    // Every helper handed in, in the order received; one destroyed since reads as null.
    [[nodiscard]] const std::vector<Engine::WeakRef<UI::Screens::PopupCameraHelper>>& CameraHelpers() const
    {
        return m_cameraHelpers;
    }

private:
    std::vector<Engine::WeakRef<UI::Screens::PopupCameraHelper>> m_cameraHelpers;
    std::vector<PopupType> m_order;
    UI::Screens::PopupState m_state = UI::Screens::PopupState::IDLE;
};

} // namespace Ruvadi::App
