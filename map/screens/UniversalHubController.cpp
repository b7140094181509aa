/*
 * Keeps the map hub's level text, level bar, badges and five buttons in step with the player's
 * records and the map's state. Changes in the inventory channels lead to UpdatePlayerLevel, which
 * reads the records and the leveling template again instead of using what the event carried. The
 * opening of the map screen refreshes the badges and enables the buttons, while the
 * map-interaction status switches the buttons off and on. A press is reported to the road's
 * observer first, then either pushes a screen through the UI manager or, for missions, sends an
 * event. The subscriptions capture this, so they must be dropped before the controller goes.
 */
#include "map/screens/UniversalHubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/GameConstants.h"
#include "core/constants/UIScreenConst.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "progression/api/QuestTrackerEvents.h"
#include "protocol/heroes/PlayerLeveling.msg.h"
#include "protocol/inventory/AccountRecords.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/world/RuvadiStoreLocation.msg.h"
#include "social/api/EvtPlayerProfileBadgesUpdated.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/StateChannels.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/IBadgeDisplayManager.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace Elements = UI::Framework;
using Core::Constants::GameConstants;
using Core::Constants::UIScreenConst;
using Status = GameConstants::MapInteractionStatus;

std::shared_ptr<Elements::RectElement> Rect(const char* id)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), std::string(UniversalHubController::kId),
                                                        true);
}

std::shared_ptr<Elements::TextElement> Text(const char* id)
{
    // The text starts empty; of the hub's texts, only the player level is written later in this
    // controller.
    return Elements::MakeElement<Elements::TextElement>(std::string(id), std::string(UniversalHubController::kId),
                                                        std::string());
}

std::shared_ptr<Elements::ImageElement> Image(const char* id)
{
    return Elements::MakeElement<Elements::ImageElement>(std::string(id), std::string(UniversalHubController::kId),
                                                         std::string(), GameConstants::DEFAULT_IMAGE_FILL_VALUE);
}

// Every press is also a line of the road's observer, by the button's element id.
std::shared_ptr<Elements::ButtonElement> Button(const char* id, std::function<void()> onClick)
{
    // The click handler keeps id as a bare pointer, so callers must pass a string that outlives
    // the button; the constructor passes literals.
    return Elements::MakeElement<Elements::ButtonElement>(
        std::string(id), std::string(UniversalHubController::kId), std::string(), std::string(),
        [id, onClick = std::move(onClick)]
        {
            // The observer is optional. It is told before the action runs, so the press is on
            // record ahead of any screen push or event it causes.
            if (auto* road = MapScreenRoadObserver())
                road->OnMapScreenButton(id);
            onClick();
        },
        Elements::TextReferenceList());
}

std::shared_ptr<UI::Screens::IBadgeableController> Badge(const char* id)
{
    // Absent in a boot without the shared screens: the hub then shows no badges.
    const auto* parts = Core::Singleton<UI::Screens::ISharedScreenParts>::Get();
    // The result may be null, so each use of a badge member tests it first.
    return parts != nullptr ? parts->MakeRectElementBadge(id, UniversalHubController::kId, false) : nullptr;
}

void PushScreen(std::string_view screenId, Elements::UIScreenData::ContextMap context)
{
    // The screen id is copied into a string of its own and the context is moved, so neither
    // depends on the caller's storage after the push.
    Core::Singleton<Elements::IUIManager>::Require().Push(std::make_shared<Elements::UIScreenData>(
        std::string(screenId), std::move(context), true, std::nullopt, false, std::string()));
}

bool MapIsCurrent()
{
    // Require is used here, not Get: the hub treats the UI manager as a must, unlike the badge,
    // inventory and template managers.
    return Elements::UIManagerExtensions::IsCurrentScreen(Core::Singleton<Elements::IUIManager>::Require(),
                                                          UIScreenConst::MapId);
}

// The bar's share of the way to the next level. The level's entry holds the experience that level costs; at the
// top level there is no entry and the bar is full. The server's figures are bounded to the bar's range: an entry
// that costs nothing is full, and experience beyond the cost (or below 0) cannot overfill (or underfill) it.
float LevelFill(std::int64_t xp, std::int64_t shown, const Gmt::PlayerLevelingProto* leveling)
{
    if (leveling == nullptr)
        return 0.0F;
    // This test has to come before the cast below: -1 turned into an unsigned value would be huge,
    // pass for a level beyond the table and fill the bar.
    if (shown < 0)
        return 0.0F;
    // The level is used directly as a zero-based index. With 50 entries, level 49 reads the last
    // one and level 50 is already the top.
    if (static_cast<std::uint64_t>(shown) >= leveling->Levels.size())
        return 1.0F;
    const std::uint32_t cost = leveling->Levels[static_cast<std::size_t>(shown)].XpCost;
    // Without this exit, 0 experience over a cost of 0 would give NaN, which std::clamp passes
    // through unchanged.
    if (cost == 0)
        return 1.0F;
    // Experience 150 at a cost of 200 gives 0.75; 260 gives 1.3 and is cut to 1. The division is
    // done in double because float would lose digits on large experience counts.
    const double fill = static_cast<double>(xp) / static_cast<double>(cost);
    return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

} // namespace

const Core::LogGroup& UniversalHubController::Log()
{
    // The group is created on the first call and the same reference is reused from then on.
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Trace);
    return s_log;
}

// All elements are made in the initializer list, before the body subscribes, so a channel that
// delivers during Subscribe finds them ready.
UniversalHubController::UniversalHubController()
    : BaseController(kId), m_parentRect(Rect("hub_parent_rect")), m_playerProfileRect(Rect("hub_playerprofile_rect")),
      m_missionsRectBadge(Badge(kMissionsBadgeId)), m_profileRectBadge(Badge(kProfileBadgeId)),
      m_alliesRectBadge(Badge(kAlliesBadgeId)), m_playerLevelText(Text("hub_playerlevel_txt")),
      m_bagText(Text("hub_bag_txt")), m_storeText(Text("hub_store_txt")), m_alliesText(Text("hub_allies_txt")),
      m_missionsText(Text("hub_missions_txt")), m_playerLevelFill(Image("hub_levelfill_img")),
      m_playerProfileImg(Image("hub_playerprofile_img")), m_bagImg(Image("hub_bag_img")),
      m_storeImg(Image("hub_store_img")), m_alliesImg(Image("hub_allies_img")),
      m_missionsImg(Image("hub_missions_img")),
      m_playerProfileButton(Button("hub_playerprofile_btn", [this] { OnProfile(); })),
      m_bagButton(Button("hub_bag_btn", [this] { OnBag(); })),
      m_storeButton(Button("hub_store_btn", [this] { OnStore(); })),
      m_alliesButton(Button("hub_allies_btn", [this] { OnAllies(); })),
      m_missionsButton(Button("hub_missions_btn", [this] { OnMissions(); }))
{
    // This assignment starts the subscription list; the later ones are added with Move. The
    // handler ignores which item changed, so a change to any vault item recomputes the level
    // display.
    m_subscriptions = State::StateChannels::SubscribeRecords<Protos::Inventory::PlayerVaultItem>(
        [this](const Protos::Inventory::PlayerVaultItem&) { UpdatePlayerLevel(); });
    // A vault item that goes is a change of the vault too: the experience item's removal empties the bar.
    m_subscriptions.Move(State::StateChannels::SubscribeDeleted<Protos::Inventory::PlayerVaultItem>(
        [this](const Core::Deleted<Protos::Inventory::PlayerVaultItem>&) { UpdatePlayerLevel(); }));
    // The level's own record too: a delta that changes the experience before the level would otherwise leave the
    // old level shown until the next vault change.
    const auto onLevel = [this](const Protos::Inventory::PlayerEntitlement& entitlement)
    {
        // Other entitlements don't affect the display and are passed over; the same test serves
        // changes and deletions, the latter by unwrapping the deleted record.
        if (entitlement.RefEnEntitlementId == GameConstants::PlayerLevelEntId)
            UpdatePlayerLevel();
    };
    m_subscriptions.Move(State::StateChannels::SubscribeRecords<Protos::Inventory::PlayerEntitlement>(onLevel));
    m_subscriptions.Move(State::StateChannels::SubscribeDeleted<Protos::Inventory::PlayerEntitlement>(
        [onLevel](const Core::Deleted<Protos::Inventory::PlayerEntitlement>& gone) { onLevel(gone.Value); }));
    m_subscriptions.Move(Core::StaticCh<Elements::EvtScreenOpened>::Subscribe(
        [this](const Elements::EvtScreenOpened&)
        {
            // The event is sent for other screens too, so the hub checks what is current now
            // before it reacts.
            if (!MapIsCurrent())
                return;
            UpdateBadges();
            // Buttons left disabled by a started interaction become usable again once the map is
            // back.
            SetButtonsInteractable(true);
        }));
    // Only Started disables the buttons; every other status enables them.
    m_subscriptions.Move(Core::StaticCh<Status>::Subscribe([this](const Status& status)
                                                           { SetButtonsInteractable(status != Status::Started); }));
    // The profile badge is driven by this event alone; RegisterBadges hands only the missions and
    // allies badges to the display manager.
    m_subscriptions.Move(Core::StaticCh<Social::EvtPlayerProfileBadgesUpdated>::Subscribe(
        [this](const Social::EvtPlayerProfileBadgesUpdated& evt)
        {
            if (m_profileRectBadge)
                m_profileRectBadge->SetBadgeStatus(evt.HasBadge);
        }));
    RegisterBadges();
}

UniversalHubController::~UniversalHubController()
{
    // The handlers hold a bare this, so they must be unsubscribed before the members they touch
    // are destroyed.
    Dispose();
}

UI::Framework::FieldElementList UniversalHubController::FieldElements() const
{
    // The three badges are not in this list: they come from the shared screen parts and may be
    // null.
    return {m_parentRect,   m_playerProfileRect,   m_playerLevelText,  m_bagText,     m_storeText,    m_alliesText,
            m_missionsText, m_playerLevelFill,     m_playerProfileImg, m_bagImg,      m_storeImg,     m_alliesImg,
            m_missionsImg,  m_playerProfileButton, m_bagButton,        m_storeButton, m_alliesButton, m_missionsButton};
}

void UniversalHubController::Dispose()
{
    m_subscriptions.Dispose();
}

void UniversalHubController::RegisterBadges()
{
    // Absent in a boot without the shared screens; the refresh on the map's opening says so.
    auto* badges = Core::Singleton<UI::Screens::IBadgeDisplayManager>::Get();
    if (badges == nullptr)
        return;
    // One badge stands for two features here, hence the multi-feature call; the allies badge below
    // follows a single feature.
    if (m_missionsRectBadge)
        badges->AddMultiFeatureBadgeDisplay(
            kMissionsBadgeId, m_missionsRectBadge,
            {std::string(GameConstants::BADGE_FEATURE_SPAWN), std::string(GameConstants::BADGE_FEATURE_CAMPAIGNS)});
    if (m_alliesRectBadge)
        badges->AddFeatureBadgeDisplay(std::string(GameConstants::BADGE_FEATURE_LEVEL_REWARD_CRAFT), kAlliesBadgeId,
                                       m_alliesRectBadge, std::nullopt);
}

void UniversalHubController::UpdatePlayerLevel()
{
    // Both are absent before the state managers are up; the records and the template before the first inventory
    // and templates: level 1 and an empty bar until they come.
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get();
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: as the inventory
    const auto* entitlement =
        inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerEntitlement>(GameConstants::PlayerLevelEntId)
                             : nullptr;
    const auto* xpItem =
        inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(GameConstants::PlayerXPId) : nullptr;
    const auto* leveling =
        gmt != nullptr ? gmt->TryGet<Gmt::PlayerLevelingProto>(GameConstants::PlayerLevelingId) : nullptr;

    // A missing experience item counts as 0, which is how the bar empties when the item is
    // deleted.
    const std::int64_t xp = xpItem != nullptr ? xpItem->Quantity : 0;
    // The entitlement may be null here; PlayerLevel takes the pointer and supplies the level in
    // that case.
    const std::int64_t shown = Protos::Inventory::PlayerLevel(entitlement);
    // The level text is set before the template is looked at, so it is right even while the bar
    // has to stay empty.
    m_playerLevelText->SetText(std::to_string(shown), {});
    // Once the templates are in, a set without the leveling template is the server's data: said once a run.
    if (leveling == nullptr && gmt != nullptr && gmt->Count() > 0 && !m_missingLevelingLogged)
    {
        // UpdatePlayerLevel runs on every vault change, so without this flag the warning would
        // repeat each time.
        m_missingLevelingLogged = true;
        Log().Warning("No {0} template: the level bar stays empty", GameConstants::PlayerLevelingId);
    }
    m_playerLevelFill->SetFillAmount(LevelFill(xp, shown, leveling));
}

void UniversalHubController::UpdateBadges()
{
    // The level is refreshed ahead of the manager check, so it is brought up to date even when
    // there are no badges to update.
    UpdatePlayerLevel();
    auto* badges = Core::Singleton<UI::Screens::IBadgeDisplayManager>::Get(); // Get: as in RegisterBadges; said here
    if (badges == nullptr)
    {
        Log().Error("{0}", kNoBadgeManager);
        return;
    }
    badges->UpdateBadges({std::string(GameConstants::BADGE_FEATURE_LEVEL_REWARD_CRAFT)});
}

void UniversalHubController::SetButtonsInteractable(bool interactable)
{
    // The list holds pointers to the members, which avoids copying the shared pointers. All five
    // buttons switch together, missions included.
    for (const auto* button :
         {&m_playerProfileButton, &m_bagButton, &m_storeButton, &m_alliesButton, &m_missionsButton})
        (*button)->SetInteractable(interactable);
}

void UniversalHubController::OnProfile()
{
    Log().Trace("opening player profile");
    PushScreen(UIScreenConst::PlayerProfileId, {});
}

void UniversalHubController::OnBag()
{
    Log().Trace("opening player vault");
    PushScreen(UIScreenConst::VaultId, {});
}

void UniversalHubController::OnStore()
{
    Log().Trace("opening store");
    // The store screen is told through its context which store to show: a location feature marked
    // as the main store, filed under the StoreLocationFeature key.
    Protos::Gmt::StoreLocationFeatureProto mainStore;
    mainStore.SetMainStore(true);
    Elements::UIScreenData::ContextMap context;
    context.emplace(std::string(UIScreenConst::StoreLocationFeature),
                    Elements::UIScreenHelper::GetStoreLocationScreenUIContextualData(std::move(mainStore)));
    PushScreen(UIScreenConst::StoreId, std::move(context));
}

void UniversalHubController::OnAllies()
{
    Log().Trace("opening roster");
    PushScreen(UIScreenConst::RosterId, {});
}

void UniversalHubController::OnMissions()
{
    Log().Trace("opening quest tracker");
    // Unlike the other four buttons, this one pushes no screen; it sends an event and leaves the
    // opening to whoever listens.
    Core::StaticCh<Progression::EvtOpenQuestTracker>::Send(Progression::EvtOpenQuestTracker{});
}

} // namespace Ruvadi::Map::Screens
