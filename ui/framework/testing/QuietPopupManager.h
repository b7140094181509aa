#pragma once
// A popup manager for tests of the screens and services that only read the popup state or ask for a one-off popup:
// it shows nothing, its state is whatever the test sets, and each test fake overrides only the slots it observes.
// Main thread only.

#include "ui/framework/api/IPopupManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

class QuietPopupManager : public IPopupManager
{
public:
    PopupState State = PopupState::IDLE;

    [[nodiscard]] std::optional<std::string> CurrMessageId() const override { return std::nullopt; }
    void StartRewardSequence(Framework::RewardDisplayType) override {}
    void FinishRewardSequence() override {}
    [[nodiscard]] bool RewardSequenceOpen() const override
    {
        return State == PopupState::REWARD || State == PopupState::HEROIC_REWARD;
    }
    void StartPopupSequence() override {}
    void ShowGenericMessagePopup(const std::string&, const std::string&) override {}
    void ShowNewsPopup(std::shared_ptr<const Plexo::Newsfeed::NewsArticle>, OpenFullArticle, bool) override {}
    void ShowSelectedItemPopup(const std::string&) override {}
    [[nodiscard]] bool HasContentToDisplay() const override { return false; }
    void RecallPopups() override {}
    void EnablePanelOfType(PopupType) override {}
    void UnloadPopupModel() override {}
    [[nodiscard]] PopupState GetPopupState() const override { return State; }
    void AddCameraHelperReference(Screens::PopupCameraHelper&) override {}
    [[nodiscard]] const std::vector<PopupType>& DbgGetPopupTypes() const override { return m_order; }
    void DbgChangePopupOrder(std::vector<PopupType> orderList) override { m_order = std::move(orderList); }

private:
    std::vector<PopupType> m_order;
};

} // namespace Ruvadi::UI::Framework::Testing
