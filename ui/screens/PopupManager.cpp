#include "ui/screens/PopupManager.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/inventory/BadgeMessage.msg.h"
#include "protocol/inventory/CharacterLevelUp.msg.h"
#include "protocol/inventory/CharacterRankUp.msg.h"
#include "protocol/inventory/CharacterUnlock.msg.h"
#include "protocol/inventory/PlayerLevelUp.msg.h"
#include "protocol/inventory/SimpleTextToast.msg.h"
#include "protocol/inventory/VaultOverflowMessage.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IMessageManager.h"
#include "ui/framework/api/EvtDisplayRewards.h"
#include "ui/framework/api/EvtPopupUnloadModel.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/EvtShowGenericPlayerMessage.h"
#include "ui/framework/api/EvtShowNewsPopup.h"
#include "ui/framework/api/EvtShowSelectedItem.h"
#include "ui/framework/api/EvtStartPopup.h"
#include "ui/screens/api/EvtPopupStateChanged.h"
#include "ui/screens/api/PopupCameraHelper.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Messages = Protos::Inventory::Messages;
using PopupType = Framework::IPopupManager::PopupType;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.popup_manager", Core::LogLevel::Error);
    return s_log;
}

// The message kind (payload type) of a case of the client message union; none for None or a case this client does
// not know.
const State::IMessageManager::Kind* KindOf(PopupType type)
{
    switch (type)
    {
    case PopupType::PlayerLevelUp:
        return &Messages::PlayerLevelUp::kMessageInfo;
    case PopupType::CharacterLevelUp:
        return &Messages::CharacterLevelUp::kMessageInfo;
    case PopupType::CharacterUnlock:
        return &Messages::CharacterUnlock::kMessageInfo;
    case PopupType::SimpleTextToast:
        return &Messages::SimpleTextToast::kMessageInfo;
    case PopupType::Badge:
        return &Messages::BadgeMessage::kMessageInfo;
    case PopupType::VaultOverflow:
        return &Messages::VaultOverflowMessage::kMessageInfo;
    case PopupType::VaultOverflowPopup:
        return &Messages::VaultOverflowPopupMessage::kMessageInfo;
    case PopupType::CharacterRankUp:
        return &Messages::CharacterRankUp::kMessageInfo;
    case PopupType::None:
        break;
    }
    return nullptr;
}

void HideTutorialUI(bool hide)
{
    if (auto* tutorials = Core::Singleton<Progression::ITutorialManager>::Get()) // Get: a run without tutorials
        tutorials->HideTutorialUI(hide);
}

} // namespace

PopupManager::PopupManager()
    : m_orderList{PopupType::CharacterUnlock, PopupType::CharacterLevelUp, PopupType::CharacterRankUp,
                  PopupType::PlayerLevelUp, PopupType::VaultOverflowPopup}
{
    Core::SystemHelper::Register(*this, "popup_manager");
    Core::SystemHelper::AddDependency(*this, "message_manager");
}

PopupManager::~PopupManager() = default;

void PopupManager::Create()
{
    auto manager = std::make_shared<PopupManager>();
    Log().Trace("Popup Manager created");
    Core::Singleton<Framework::IPopupManager>::Set(std::move(manager));
}

Core::RepeatCall PopupManager::Startup(float /*deltaTime*/)
{
    m_currentPopupType = m_orderList.empty() ? PopupType::None : m_orderList.front();
    m_backKey = Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnBackPressed(); });
    return Core::RepeatCall::Done;
}

Core::RepeatCall PopupManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    Log().Trace("Popup Manager shutdown");
    return Core::RepeatCall::Done;
}

void PopupManager::Dispose()
{
    m_backKey.Dispose();
    m_popupState = Framework::PopupState::IDLE;
    m_currentPopupType = PopupType::None;
    m_rewardSequenceOpen = false;
    m_cameraHelpers.clear();
    m_currMessageId.reset();
}

void PopupManager::SetPopupState(Framework::PopupState state)
{
    m_popupState = state;
    ++m_stateChanges;
    for (const auto& helper : m_cameraHelpers)
        if (PopupCameraHelper* live = helper.Get()) // a template destroyed since reads as null
            live->EnableCameras(live->State() == state);
    Core::StaticCh<EvtPopupStateChanged>::Send(EvtPopupStateChanged{.State = state});
}

void PopupManager::StartPopupSequence()
{
    if (m_popupState == Framework::PopupState::CHECKING || m_popupState == Framework::PopupState::POPUP)
        return;
    SetPopupState(Framework::PopupState::CHECKING);
    const std::uint64_t scan = m_stateChanges;

    // The scan cycles through the order once from the current kind, so a kind just shown is looked at again before
    // the kinds after it. A current kind missing from the order (after a reorder, or a disposal) starts the cycle at
    // the first entry instead.
    const auto current = std::find(m_orderList.begin(), m_orderList.end(), m_currentPopupType);
    const std::size_t start =
        current == m_orderList.end() ? 0 : static_cast<std::size_t>(current - m_orderList.begin());
    if (current != m_orderList.end() && TryType(m_currentPopupType))
        return;
    const std::size_t count = m_orderList.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const PopupType type = m_orderList[(start + i) % count];
        Log().Trace("Checking popup type: {0}", Protocol::EnumNameOrNumber(type));
        if (TryType(type))
        {
            if (m_stateChanges == scan + 1) // the popup was started by this scan and nothing moved on since
                m_currentPopupType = type;
            return;
        }
    }

    m_currentPopupType = m_orderList.empty() ? PopupType::None : m_orderList.front();
    m_currMessageId.reset();
    HideTutorialUI(false);
    Core::StaticCh<Framework::EvtPopupsComplete>::Send(Framework::EvtPopupsComplete{});
    if (m_stateChanges == scan) // a listener of the completion may already have started something else
        SetPopupState(Framework::PopupState::IDLE);
}

bool PopupManager::TryType(PopupType type)
{
    if (m_popupState != Framework::PopupState::CHECKING)
        return false;
    std::vector<std::string> queue;
    if (const auto* kind = KindOf(type))
        queue = Core::Singleton<State::IMessageManager>::Require().GetMessageQueueOfType(*kind);
    if (queue.empty())
    {
        m_currMessageId.reset();
        return false;
    }
    m_currMessageId = queue.front();
    HideTutorialUI(true);
    const std::uint64_t before = m_stateChanges;
    Core::StaticCh<Framework::EvtStartPopup>::Send(Framework::EvtStartPopup{.PopupType = type, .EnablePanel = false});
    // A popup that closed within the start (its screen recalled at once) has already moved the sequence on.
    if (m_stateChanges == before)
        SetPopupState(Framework::PopupState::POPUP);
    return true;
}

void PopupManager::RecallPopups()
{
    m_currMessageId.reset();
    SetPopupState(Framework::PopupState::IDLE);
    StartPopupSequence();
}

bool PopupManager::HasContentToDisplay() const
{
    if (m_popupState != Framework::PopupState::IDLE)
        return false;
    const auto* messages = Core::Singleton<State::IMessageManager>::Get(); // Get: none, nothing to display
    if (messages == nullptr)
        return false;
    return std::any_of(m_orderList.begin(), m_orderList.end(),
                       [messages](PopupType type)
                       {
                           const auto* kind = KindOf(type);
                           return kind != nullptr && messages->GetMessageQueueCountOfType(*kind) > 0;
                       });
}

void PopupManager::StartRewardSequence(Framework::RewardDisplayType displayType)
{
    const auto value = static_cast<std::int32_t>(displayType);
    if (value < static_cast<std::int32_t>(Framework::RewardDisplayType::SIMPLE) ||
        value > static_cast<std::int32_t>(Framework::RewardDisplayType::HEROIC))
    {
        Log().Error("Unsupported reward type {0}. Please check to make sure PopupManager knows about the passed in "
                    "reward type.",
                    value);
        SetPopupState(Framework::PopupState::IDLE);
        return;
    }
    m_rewardSequenceOpen = true;
    SetPopupState(Framework::PopupState::REWARD);
    HideTutorialUI(true);
    Core::StaticCh<Framework::EvtDisplayRewards>::Send(Framework::EvtDisplayRewards{.RewardDisplayType = displayType});
}

void PopupManager::FinishRewardSequence()
{
    // The scaled and heroic rewards show on two screens at once, and each one's close finishes the sequence: the
    // second finds it over (the popups that the collected rewards start may run by then) and must neither end them
    // nor tell the waiting features the rewards were collected a second time.
    if (!m_rewardSequenceOpen)
    {
        Log().Trace("no reward sequence runs: nothing to finish");
        return;
    }
    m_rewardSequenceOpen = false;
    // A popup that was showing when the rewards came may have closed under the reward screen and gone on with the
    // popup sequence: those popups run on, and the features waiting for the rewards still hear of them.
    if (m_popupState == Framework::PopupState::REWARD || m_popupState == Framework::PopupState::HEROIC_REWARD)
    {
        SetPopupState(Framework::PopupState::IDLE);
        HideTutorialUI(false);
    }
    Core::StaticCh<Framework::EvtRewardsCollected>::Send(Framework::EvtRewardsCollected{});
}

void PopupManager::OnBackPressed()
{
    switch (m_popupState)
    {
    case Framework::PopupState::IDLE:
        return; // the screens' own back keys
    case Framework::PopupState::REWARD:
    case Framework::PopupState::HEROIC_REWARD:
        FinishRewardSequence();
        return;
    case Framework::PopupState::CHECKING:
    case Framework::PopupState::POPUP:
        // No reward sequence runs, so nothing was collected; the popup screen closes on its own back key.
        SetPopupState(Framework::PopupState::IDLE);
        HideTutorialUI(false);
        return;
    }
}

bool PopupManager::RefuseOneOff(const char* warning) const
{
    if (m_popupState == Framework::PopupState::IDLE)
        return false;
    Log().Warning("{0}", warning);
    return true;
}

void PopupManager::ShowGenericMessagePopup(const std::string& message, const std::string& iconPath)
{
    if (RefuseOneOff("Could not show Generic Player Message because another popup is already running."))
        return;
    SetPopupState(Framework::PopupState::POPUP);
    Core::StaticCh<Framework::EvtShowGenericPlayerMessage>::Send(
        Framework::EvtShowGenericPlayerMessage{.Message = message, .IconPath = iconPath});
}

void PopupManager::ShowNewsPopup(std::shared_ptr<const Plexo::Newsfeed::NewsArticle> article,
                                 OpenFullArticle onOpenFull, bool isOnLaunch)
{
    if (RefuseOneOff("Could not show News Popup because another popup is already running."))
        return;
    SetPopupState(Framework::PopupState::POPUP);
    Core::StaticCh<Framework::EvtShowNewsPopup>::Send(Framework::EvtShowNewsPopup{
        .Article = std::move(article), .OnOpenFull = std::move(onOpenFull), .IsOnLaunch = isOnLaunch});
}

void PopupManager::ShowSelectedItemPopup(const std::string& itemId)
{
    if (RefuseOneOff("Could not show Selected Item Popup because another popup is already running."))
        return;
    SetPopupState(Framework::PopupState::POPUP);
    Core::StaticCh<Framework::EvtShowSelectedItem>::Send(Framework::EvtShowSelectedItem{.ItemId = itemId});
}

void PopupManager::EnablePanelOfType(PopupType type)
{
    if (!m_currMessageId || m_currMessageId->empty())
        return;
    Core::StaticCh<Framework::EvtStartPopup>::Send(Framework::EvtStartPopup{.PopupType = type, .EnablePanel = true});
}

void PopupManager::UnloadPopupModel()
{
    Core::StaticCh<Framework::EvtPopupUnloadModel>::Send(Framework::EvtPopupUnloadModel{});
}

void PopupManager::AddCameraHelperReference(PopupCameraHelper& helper)
{
    m_cameraHelpers.push_back(Engine::MakeWeakRef(&helper));
}

} // namespace Ruvadi::UI::Screens
