/*
 * Runs one craft and one equip as a state machine stepped once a frame. Attach stores the hero and
 * the collectable, LateUpdate waits for the screen and calls Open, and Open finds the training
 * tier, registers two observers and shows the popup. From there LateUpdate makes the presses,
 * while the observers move m_phase on or finish the step. Screen and popup are looked up again at
 * each use, so no pointer to them is kept between frames.
 */
#include "roads/economy/CraftRoad.h"

#include "app/common/AppLog.h"
#include "avatar/ui/AvatarCollectableCraftController.h"
#include "avatar/ui/CharacterInfoScreenController.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "roads/combat/CharInfoRoad.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/IUIManager.h"

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[craft-road]";

// Null while CharInfoRoad shows no screen, and also when the UI manager is absent or the
// controller under that id has another type, so callers need only one test.
Avatar::UI::CharacterInfoScreenController* Screen()
{
    if (CharInfoRoad::ShownScreen() == nullptr)
        return nullptr;
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // present: the screen shows
    return ui != nullptr ? dynamic_cast<Avatar::UI::CharacterInfoScreenController*>(
                               ui->GetController(Avatar::UI::CharacterInfoScreenController::CONTROLLER_ID))
                         : nullptr;
}

} // namespace

void CraftRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // Both optionals are dereferenced below, so this test has to come first; with either one empty
    // no road is created.
    if (!options.Craft || !options.CharInfo)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<CraftRoad>();
    road.m_hero = *options.CharInfo;
    road.m_collectable = *options.Craft;
}

void CraftRoad::Open()
{
    auto* screen = Screen();
    auto* popup =
        screen != nullptr ? dynamic_cast<Avatar::UI::AvatarCollectableCraftController*>(screen->CraftPopup()) : nullptr;
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // present once landed
    if (popup == nullptr || gmt == nullptr)
    {
        Finish("the character info screen has no craft popup");
        return;
    }
    std::optional<Progression::AvatarCollectableUIData> card;
    // The first matching tier wins. The order of the tests matters: TierEffect is checked before
    // Get(), and the effect's case before its AvatarCollectable is read.
    for (const auto& [key, tier] : gmt->GetAll<Protos::Gmt::TrainingNodeTierProto>())
        if (tier.RefCiCharacterId == m_hero && tier.TierEffect &&
            tier.TierEffect.Get().EffectCase() == Protos::Gmt::TierEffect::EffectOneofCase::AvatarCollectable &&
            tier.TierEffect.Get().AvatarCollectable().RefAvcoAvatarCollectable == m_collectable)
        {
            card.emplace(m_hero, tier.NodeId, tier.TierIndex, true);
            break;
        }
    if (!card)
    {
        Finish("no training tier of " + m_hero + " awards " + m_collectable);
        return;
    }
    card->AvatarCollectableId = m_collectable;
    if (const auto* proto = gmt->TryGet<Protos::Gmt::AvatarCollectableProto>(m_collectable))
        card->AvatarCollectableProto = *proto;
    card->TierUIState = Progression::TierUIState::IN_PROGRESS;
    // The callbacks capture the road, so it has to live as long as the popup may call them. A
    // successful craft only sets the phase, which leaves the gear popup and the equip press to a
    // later LateUpdate.
    popup->SetObservers({.Crafted =
                             [this](const std::string& id, const std::string& status)
                         {
                             AppLog().Info("craft {0} -> {1}", id, status);
                             if (status == "SUCCESS")
                                 m_phase = Phase::Crafted;
                             else
                                 Finish("the craft failed");
                         },
                         .EquipSaved =
                             [this](const std::string& id, const std::string& status)
                         {
                             AppLog().Info("equip {0}: UPDATE_AVATAR -> {1}", id, status);
                             Finish(status == "SUCCESS" ? "" : "the equipped look was not saved");
                         }});
    screen->ShowCraftPopup(*card);
    AppLog().Info("craft popup: open for {0}", m_collectable);
    m_phase = Phase::Shown;
    m_shownAtFrame = GetRuntime().FrameCount();
}

void CraftRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    // m_startedAtFrame stays 0 until the popup is tried, so the wait for the screen is not under
    // this limit. Started at frame 500, the road gives up at frame 2301, the first one past 500 +
    // 1800.
    if (m_startedAtFrame != 0 && runtime.FrameCount() > m_startedAtFrame + kGiveUpAfterFrames)
    {
        Finish("the craft did not end");
        return;
    }
    switch (m_phase)
    {
    case Phase::WaitingForScreen:
    {
        if (Screen() == nullptr || StepPending(CharInfoRoad::kStep))
            return;
        if (!PromptsSettledFor(kPromptsSettleFrames))
            return;
        m_startedAtFrame = runtime.FrameCount();
        Open();
        return;
    }
    case Phase::Shown:
        // A popup shown at frame 500 is pressed at frame 530. If the screen goes earlier, the step
        // fails at once.
        if (runtime.FrameCount() < m_shownAtFrame + kReadFrames)
        {
            if (Screen() == nullptr)
                Finish("the craft popup went before its press");
            return;
        }
        if (auto* screen = Screen())
            if (auto* popup = dynamic_cast<Avatar::UI::AvatarCollectableCraftController*>(screen->CraftPopup()))
            {
                // Set before the press: if the observer is called from inside CraftCostume, its
                // Crafted must not be overwritten by Crafting afterwards.
                m_phase = Phase::Crafting;
                popup->CraftCostume();
                return;
            }
        Finish("the craft popup went before its press");
        return;
    case Phase::Crafted:
        // With no screen the phase stays Crafted and the next frame tries again, until the frame
        // limit above ends the step.
        if (auto* screen = Screen())
        {
            screen->DismissGearPopup();
            m_phase = Phase::Equipping;
            if (auto* popup = dynamic_cast<Avatar::UI::AvatarCollectableCraftController*>(screen->CraftPopup()))
                popup->OnEquipCostume();
        }
        return;
    // Nothing to press here: an observer or the frame limit moves the road on.
    case Phase::Crafting:
    case Phase::Equipping:
        return;
    }
}

} // namespace Ruvadi::App
