/*
 * Runs the encounter reward screen as a sample, moved by a step machine that LateUpdate advances:
 * wait for quiet, show, wait until the screen can be closed, hold, close. Show hands the screen
 * its data over two channels, the scaled reward and then the stars, before it starts the popup
 * sequence; the later steps only watch the screen's elements to decide when to move on. The screen
 * is looked up anew for each use and not kept. The step observer placed on it holds this road, so
 * it is taken off before the close and again on destruction.
 */
#include "roads/economy/RewardSampleRoad.h"

#include "app/common/AppLog.h"
#include "boot/ISceneManager.h"
#include "combat/presentation/ui/EncounterRewardController.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "roads/combat/CombatHudRoadLines.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/PopupState.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace F = UI::Framework;
using Combat::Presentation::EncounterRewardController;

constexpr const char* kObjectName = "[reward-sample]";
// Close looks up the tap's screen point under this id; when none comes back it reaches for the
// controller's ClickArea() instead.
constexpr const char* kClickAreaId = "UI_EncounterReward_Controller.enc_reward_btn_clickarea";

bool SceneManagerIsBusy()
{
    return Core::Singleton<Boot::ISceneManager>::Require().IsBusy();
}

// Fills the vault item case of the award's item, the same case PrintSummary tests for when it
// names the main reward.
Protos::Rpc::AwardedItemProto VaultAward(const char* id, std::int32_t quantity)
{
    Protos::Rpc::AwardedItemProto award;
    auto& item = award.Item.Mutable().MutablePlayerVaultItem();
    item.RefViId = id;
    item.Quantity = quantity;
    return award;
}

// A popup sequence of the landing still running would take the reward sequence's state.
bool PopupsIdle()
{
    return Core::Singleton<UI::Framework::IPopupManager>::Require().GetPopupState() == UI::Framework::PopupState::IDLE;
}

} // namespace

// The option's presence decides, not its value: a request for 0 stars still runs the sample.
void RewardSampleRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.RewardSample.has_value())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<RewardSampleRoad>();
    road.m_stars = *options.RewardSample;
}

// Null when the UI manager has no controller under the id, or one of another type.
EncounterRewardController* RewardSampleRoad::Screen() const
{
    return dynamic_cast<EncounterRewardController*>(
        Core::Singleton<F::IUIManager>::Require().GetController(EncounterRewardController::_controllerId));
}

void RewardSampleRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_step)
    {
    case Step::WaitForLanding:
        // All three are asked again each frame, so a scene load or popup that begins during the
        // settle time still delays the start.
        if (LandedAndSettled(kSettleFrames) && !SceneManagerIsBusy() && PopupsIdle())
            Show();
        break;
    case Step::Counting:
        // An enabled click area is the sign that a tap would now close the screen; a missing
        // screen counts as not ready.
        if (const auto* screen = Screen(); screen != nullptr && screen->ClickArea().Data()._isEnabled)
            m_step = Step::Hold;
        break;
    case Step::Hold:
        // With kHoldFrames at 30, the first 29 passes stop here and the 30th goes on to close.
        if (++m_heldFrames < kHoldFrames)
            break;
        m_step = Step::Closing;
        // Taken off before the tap, so the closing screen reports no further steps to this road.
        if (auto* screen = Screen())
            screen->SetStepObserver({});
        Close();
        break;
    // Ends when the controller is gone, its parent rect is hidden or the count passes kHoldFrames.
    // The count is tested last, so it grows only while the screen is still visible.
    case Step::Closing:
        // The tap lands on the next frame; the screen's close hides its parent rect.
        if (const auto* screen = Screen();
            screen == nullptr || !screen->ParentRect().Visible() || ++m_closingFrames > kHoldFrames)
            Finish();
        break;
    }
}

void RewardSampleRoad::Close()
{
    // A tap on the click area's screen point, as the player closes it.
    if (const auto point = CombatHudRoadLines::ControlPoint(GetRuntime(), kClickAreaId, 0.5f))
    {
        Engine::InputScript script;
        script.Tap(GetRuntime().FrameCount() + 1, *point);
        GetRuntime().Extension<Engine::InputState>().Play(std::move(script));
        return;
    }
    // A run without the screen's view (no content) runs the click area's own action, as a tap would.
    if (auto* screen = Screen())
        if (const auto close = screen->ClickArea().Data()._actionClick)
            close();
}

// The order counts: the observer goes on before the data is sent, so no count-up step is missed,
// and reward and stars go out before the sequence that presents them starts.
void RewardSampleRoad::Show()
{
    EncounterRewardController* screen = Screen();
    if (screen == nullptr)
    {
        Finish("no encounter reward screen or popup manager");
        return;
    }
    screen->SetStepObserver(
        [this](std::int32_t index, std::int32_t startValue, std::int32_t incrementBy)
        {
            // The first step may be reported while StartRewardSequence is still running, before
            // the call at the end of Show; printing here keeps the summary ahead of the star
            // lines.
            PrintSummary();
            AppLog().Info("encounter reward: star {0} main +{1} from {2}", index, incrementBy, startValue);
        });

    auto reward = std::make_shared<F::EncounterRewardResponseWrapper>();
    reward->Success = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    Protos::Rpc::RewardBoxResultsProto box;
    box.Reward = {VaultAward(kMainItem, kMainQuantity), VaultAward(kSubItem, kSubQuantity)};
    reward->Rewards.push_back(std::move(box));
    reward->DisplayType = F::RewardDisplayType::SCALED;
    Protos::Common::EncounterSource source;
    source.MutableSpawn().SpawnId = kSpawnId;
    source.MutableSpawn().CrLevel = 1;
    Core::StaticCh<F::EvtCacheScaledReward>::Send(F::EvtCacheScaledReward(reward, source));
    Core::StaticCh<F::EvtMiniGameStarsUpdate>::Send({.StarsEarned = m_stars, .FinalResult = true});
    m_step = Step::Counting;
    Core::Singleton<UI::Framework::IPopupManager>::Require().StartRewardSequence(F::RewardDisplayType::SCALED);
    PrintSummary();
}

// Prints at most once. Without a screen the flag stays unset, so a later call can still print.
void RewardSampleRoad::PrintSummary()
{
    const auto* screen = Screen();
    if (m_summaryPrinted || screen == nullptr)
        return;
    m_summaryPrinted = true;
    const auto& main = screen->MainReward();
    // Each link is tested before the next is read; a missing main reward, an unset item or an item
    // of another kind prints as "none".
    const bool vault =
        main && main->Item &&
        main->Item->TypeCase() == Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem;
    const std::string item = vault ? main->Item->PlayerVaultItem().RefViId : std::string();
    AppLog().Info("encounter reward: {0} stars, main {1}, {2} sub-rewards", screen->NumStarsEarned(),
                  item.empty() ? std::string("none") : item, screen->RewardSubControllers().size());
}

// Also covers a road destroyed before it reached Closing, whose observer would otherwise outlive
// it.
void RewardSampleRoad::OnDestroy()
{
    if (auto* screen = Screen())
        screen->SetStepObserver({});
}

} // namespace Ruvadi::App
