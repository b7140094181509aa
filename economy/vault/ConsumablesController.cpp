/*
 * Runs the consumables popup: an open event stores the mode and its target, SetInfo fills the
 * matching details and tiles, and the popup is shown only if that succeeds. Tiles are kept between
 * refreshes and reused by position, with the list told only when their number changes. A press on
 * a tile checks the item again and asks the consumable manager to use one, and both outcomes close
 * the popup. Callbacks that can outlive the controller hold a weak pointer to a shared cell,
 * m_self, which the destructor empties. The details must be set before the tiles, since a failure
 * there ends the refresh early.
 */
#include "economy/vault/ConsumablesController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "economy/vault/ConsumableItemSubController.h"
#include "economy/vault/EmptySubController.h"
#include "platform/network/CharacterProtoWrapperExt.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/AwayMissionStatus.msg.h"
#include "state/api/IConsumableManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "ui/framework/api/EvtConsumablePopupClose.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace F = UI::Framework;
using Effect = Protos::Common::EffectDataProto::EffectOneofCase;
using Mode = ConsumablesController::Mode;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.consumables", Core::LogLevel::Error);
    return s_log;
}

std::string ElementName(std::string_view name)
{
    return std::string(name);
}

// This helper and the ones after it tie each element to the controller's id, so the constructor
// only has to name the element.
std::shared_ptr<F::RectElement> Rect(std::string_view id)
{
    return F::MakeElement<F::RectElement>(ElementName(id), std::string(ConsumablesController::kId), false);
}

std::shared_ptr<F::TextElement> Text(std::string_view id)
{
    return F::MakeElement<F::TextElement>(ElementName(id), std::string(ConsumablesController::kId), std::string());
}

std::shared_ptr<F::ImageElement> Image(std::string_view id)
{
    return F::MakeElement<F::ImageElement>(ElementName(id), std::string(ConsumablesController::kId), std::string(),
                                           1.0F);
}

std::shared_ptr<F::ListElement> List(std::string_view id)
{
    return F::MakeElement<F::ListElement>(ElementName(id), std::string(ConsumablesController::kId));
}

// The callback is empty because the bars only display values; SetHealthDetails sets the real range
// on each refresh.
std::shared_ptr<F::SliderElement> Slider(std::string_view id)
{
    return F::MakeElement<F::SliderElement>(ElementName(id), std::string(ConsumablesController::kId), 0.0F, 1.0F,
                                            std::function<void(float)>());
}

std::shared_ptr<F::ButtonElement> Button(std::string_view id, std::function<void()> onClick)
{
    return F::MakeElement<F::ButtonElement>(ElementName(id), std::string(ConsumablesController::kId), std::string(),
                                            std::string(), std::move(onClick), F::TextReferenceList());
}

// Whether an effect serves the mode.
bool Matches(Effect effect, Mode mode)
{
    // Health, shield and combined effects all serve the player health mode. Modes without a case
    // here match no effect, so they give no tiles.
    switch (mode)
    {
    case Mode::AWAY_MISSION_DECREASE_TIME:
        return effect == Effect::AwayMissionTimerDecrease;
    case Mode::PLAYER_HEALTH_INCREASE:
        return effect == Effect::PlayerHealthIncrease || effect == Effect::PlayerShieldIncrease ||
               effect == Effect::PlayerHealthAndShieldIncrease;
    default:
        return false;
    }
}

} // namespace

// m_self is a shared cell that holds this pointer. Tiles and pending consumptions keep a weak
// pointer to the cell and test both the cell and its content before calling back.
ConsumablesController::ConsumablesController()
    : BaseController(kId), m_popupRect(Rect("popup_rect")), m_awayMissionRect(Rect("away_mission_rect")),
      m_healthRect(Rect("upgrades_char_health_rect")), m_consumablesList(List(_consumablesListId)),
      m_titleText(Text("title_text")), m_closeButton(Button("cop_close_btn", [this] { Close(); })),
      m_storeButton(Button("store_btn", [this] { OnStore(); })), m_locationImage(Image("location_img")),
      m_awayMissionTimer(F::MakeElement<F::CountDownElement>(ElementName("awaymission_timer_cdt"), std::string(kId),
                                                             std::int64_t{0}, std::function<void()>())),
      m_awayMissionCharacters(List("away_mission_characters")), m_healthSlider(Slider("health_slider")),
      m_shieldsSlider(Slider("shields_slider")), m_healthText(Text("health_txt")), m_shieldsText(Text("shields_txt")),
      m_characterName(Text("character_name")), m_characterPortrait(Image("character_portrait")),
      m_self(std::make_shared<ConsumablesController*>(this))
{
    _ch = Core::StaticCh<F::EvtConsumablePopupOpen>::Subscribe([this](const F::EvtConsumablePopupOpen& evt)
                                                               { OnOpen(evt); });
    // Refreshes an open popup when that screen opens. The result is ignored: a failed refresh
    // returns before the tiles are touched and leaves the popup open.
    _ch.Move(Core::StaticCh<F::EvtScreenOpened>::Subscribe(
        [this](const F::EvtScreenOpened& evt)
        {
            if (evt.ScreenId == "combatcharacterselect" && Visible())
                (void)SetInfo();
        }));
}

// Emptying the cell covers a callback that has already locked it, while later ones find the weak
// pointer expired. The tiles are disposed explicitly because the list was given shared ownership
// of them and may keep them alive.
ConsumablesController::~ConsumablesController()
{
    *m_self = nullptr;
    for (const auto& tile : _consumableItems)
        tile->Dispose();
}

F::FieldElementList ConsumablesController::FieldElements() const
{
    return {m_popupRect,        m_awayMissionRect,       m_healthRect,    m_consumablesList,
            m_titleText,        m_closeButton,           m_storeButton,   m_locationImage,
            m_awayMissionTimer, m_awayMissionCharacters, m_healthSlider,  m_shieldsSlider,
            m_healthText,       m_shieldsText,           m_characterName, m_characterPortrait};
}

bool ConsumablesController::Visible() const
{
    return m_popupRect->Visible();
}

// The three request fields are stored first because SetInfo and the methods it calls read them.
// When SetInfo fails, Close still sends the close event, so listeners hear about an opening that
// did not succeed.
void ConsumablesController::OnOpen(const F::EvtConsumablePopupOpen& evt)
{
    _popupMode = evt.Mode;
    _awayMissionId = evt.AwayMissionId;
    _characterId = evt.CharacterId;
    if (SetInfo())
        m_popupRect->SetActive(true, false);
    else
        Close();
}

// Returns false when the mode is not served or its details cannot be built, in both cases before
// any tile changes. It can be run repeatedly for the same request, as the screen event does.
bool ConsumablesController::SetInfo()
{
    // Hidden on every refresh; only SetAwayMissionDetails shows it again, so it does not linger
    // after a switch to the health mode.
    m_awayMissionRect->SetActive(false, false);
    m_titleText->SetText(std::string(kTitleText), F::TextReferenceList());
    switch (_popupMode)
    {
    case Mode::PLAYER_HEALTH_INCREASE:
        if (!SetHealthDetails())
            return false;
        break;
    case Mode::AWAY_MISSION_DECREASE_TIME:
        if (!SetAwayMissionDetails())
            return false;
        break;
    // An unset mode is accepted but GetItems returns nothing for it, so the popup opens without
    // tiles and old ones are removed below.
    case Mode::UNSET:
        break;
    case Mode::CHARACTER_HEALTH_INCREASE:
    default:
        Log().Warning("the consumables popup does not serve mode {0}", static_cast<int>(_popupMode));
        return false;
    }

    const auto items = GetItems();
    bool changed = false;
    // Counts the tiles filled so far and doubles as the index of the next one. With two tiles and
    // quantities 3, 0, 1, 2, the first and third items update tiles 0 and 1, the second is skipped
    // and the fourth creates tile 2.
    std::size_t shown = 0;
    for (const auto& item : items)
    {
        if (item.Quantity <= 0)
            continue;
        Protos::Inventory::RuvadiInventoryItemProto record;
        record.MutablePlayerVaultItem() = item;
        if (shown < _consumableItems.size())
            _consumableItems[shown]->UpdateItem(std::move(record));
        else
        {
            // The tile gets the weak cell and not this, because the list shares ownership of the
            // tiles and could hold one longer than the controller lives.
            const std::weak_ptr<ConsumablesController*> self = m_self;
            _consumableItems.push_back(std::make_shared<ConsumableItemSubController>(
                std::string(_consumablesSubControllersId) + std::to_string(shown), std::string(kId), std::move(record),
                [self](const Protos::Inventory::RuvadiInventoryItemProto& pressed)
                {
                    if (const auto alive = self.lock(); alive && *alive != nullptr)
                        (*alive)->OnItemPressed(pressed);
                }));
            changed = true;
        }
        ++shown;
    }
    // Surplus tiles go from the back, so the numbers in the remaining ids stay 0 to shown - 1 and
    // the next new tile gets an id that is not in use. Going from three items to one disposes
    // tiles 2 and 1.
    while (_consumableItems.size() > shown)
    {
        _consumableItems.back()->Dispose();
        _consumableItems.pop_back();
        changed = true;
    }
    // Reused tiles have already rendered themselves in UpdateItem, so the list needs new data only
    // when tiles were added or removed.
    if (changed)
    {
        // Copies the pointers into a vector of the base type, so the list has its own container
        // but the same tile objects.
        auto rows = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_consumableItems.begin(),
                                                                                      _consumableItems.end());
        m_consumablesList->SetListData(std::move(rows));
    }
    return true;
}

// Collects the held vault items whose consume effects serve the current mode, in the order the
// inventory yields them. Records with a quantity of zero are included; SetInfo skips those.
std::vector<Protos::Inventory::PlayerVaultItem> ConsumablesController::GetItems() const
{
    std::vector<Protos::Inventory::PlayerVaultItem> items;
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // absent before the inventory is up
    if (inventory == nullptr || _popupMode == Mode::UNSET)
        return items;
    const auto& templates = Core::Singleton<State::IGmtManager>::Require();
    auto walk = inventory->Enumerate<Protos::Inventory::PlayerVaultItem>();
    // An empty step and a false one both end the walk, and the records gathered up to then are
    // returned.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto& record = walk.Current();
        const auto* item = templates.TryGet<Protos::Gmt::VaultItemProto>(record.RefViId);
        // Items without a template and items that are not consumables are passed over, which also
        // makes the ConsumeEffects() access below valid.
        if (item == nullptr || item->TypeCase() != Protos::Gmt::VaultItemProto::TypeOneofCase::ConsumeEffects)
            continue;
        const auto& effects = item->ConsumeEffects().Effects;
        // One tile for an item, however many of its effects serve the mode.
        if (std::any_of(effects.begin(), effects.end(),
                        [this](const auto& effect) { return Matches(effect.EffectCase(), _popupMode); }))
            items.push_back(record);
    }
    return items;
}

// An empty mission id, an absent inventory and an unknown mission all lead to a null status and a
// false return, before any element is changed.
bool ConsumablesController::SetAwayMissionDetails()
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // absent before the inventory is up
    const auto* status = _awayMissionId.empty() || inventory == nullptr
                             ? nullptr
                             : inventory->Get<Protos::Inventory::AwayMissionStatusProto>(_awayMissionId);
    if (status == nullptr)
        return false;
    m_awayMissionRect->SetActive(true, false);
    m_locationImage->SetActive(true);
    m_locationImage->SetImageURL(status->PoiImagePath, {}, {});
    // The expiry is unsigned but the timer takes a signed value. Clamping first means that 2^63 is
    // passed as 2^63 - 1 and does not turn into a negative time.
    m_awayMissionTimer->SetEndTime(static_cast<std::int64_t>(std::min<std::uint64_t>(
        status->ExpireTime, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))));
    // Rows are rebuilt on each refresh. One empty row and one character id are added together per
    // assigned character, so row i belongs to id i and the two lists have equal length.
    _awayMissionCharacterSubControllers.clear();
    auto ids = std::make_shared<std::vector<std::string>>();
    for (const auto& assigned : status->AssignedCharacters)
    {
        _awayMissionCharacterSubControllers.push_back(std::make_shared<EmptySubController>());
        ids->push_back(assigned.RefCiCharacterId);
    }
    // The list receives a copy of the row vector, so clearing the member on the next refresh does
    // not empty the data it was given.
    m_awayMissionCharacters->SetListData(
        std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_awayMissionCharacterSubControllers),
        std::move(ids));
    return true;
}

bool ConsumablesController::SetHealthDetails()
{
    // Only the player's avatar is served; any other character id makes the refresh fail.
    if (_characterId != kPlayerAvatarId)
        return false;
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // absent before the templates are up
    if (templates == nullptr)
        return false;
    const auto& player = Core::Singleton<State::IPlayerManager>::Require();
    const auto& inventory = Core::Singleton<State::IInventoryManager>::Require();
    namespace Combat = Protos::Gmt::Combat;
    const auto* constants = templates->TryGet<Combat::CombatConstantsProto>(
        State::Rules::CombatStatCalculator::COMBAT_CONSTANTS_DATA_GMT_ID);
    const auto* character = templates->TryGet<Combat::CharacterProto>(kPlayerAvatarId);
    // The version is reached in two steps: the character template names its versions, and the
    // first of them gives the id of the version template. The empty check guards front(), and a
    // gap anywhere in the chain leaves version null.
    const auto* version =
        character != nullptr && !character->Version.empty()
            ? templates->TryGet<Combat::CombatCoreCharacterVersion>(
                  Platform::Network::CharacterProtoWrapperExt::GetVersionID(character->Version.front()))
            : nullptr;
    // The null checks come first so that the version's kind is read only from an existing
    // template. The kind must be Avatar because both modifiers used below are read from that part.
    if (constants == nullptr || version == nullptr ||
        version->OneofVersionCase() != Combat::CombatCoreCharacterVersion::OneofVersionOneofCase::Avatar)
    {
        Log().Warning("the health of {0} cannot be shown: its combat constants, character or avatar version is missing",
                      kPlayerAvatarId);
        return false;
    }
    const int level = player.PlayerLevel();
    const State::Rules::GeneralCombatCharacterData data(std::string(kPlayerAvatarId), level, std::nullopt, "", "");
    const int totalHealth =
        State::Rules::CombatStatCalculator::GetTotalHealth(*constants, level, &data, version->Avatar().HpMod);
    const int totalShields =
        State::Rules::CombatStatCalculator::GetTotalShields(*constants, level, &data, version->Avatar().ShieldMod);
    // What is recorded is damage, not remaining health, so the current value is the total minus
    // the damage. A total of 100 with 30 damage gives 70, and with 130 damage it gives 0.
    const auto damage = State::Rules::CombatStatCalculator::GetPlayerDamageHistory(inventory);
    // The bars never read below empty, whatever damage the server has recorded.
    const int health = std::max(0, totalHealth - damage.health_damage);
    const int shields = std::max(0, totalShields - damage.shield_damage);
    // The maximum is held at zero or above so the range cannot turn upside down. The range is set
    // before the value, so the new value is not applied against the previous total.
    m_healthSlider->SetMinAndMax(0.0F, static_cast<float>(std::max(0, totalHealth)));
    m_healthSlider->SetValue(static_cast<float>(health));
    m_shieldsSlider->SetMinAndMax(0.0F, static_cast<float>(std::max(0, totalShields)));
    m_shieldsSlider->SetValue(static_cast<float>(shields));
    return true;
}

void ConsumablesController::OnItemPressed(const Protos::Inventory::RuvadiInventoryItemProto& item)
{
    using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
    if (item.TypeCase() != Kind::PlayerVaultItem)
        return;
    // Copied because the reference leads into the pressed tile's own record, which a refresh can
    // replace.
    const std::string itemId = item.PlayerVaultItem().RefViId;
    auto* consumables = Core::Singleton<State::IConsumableManager>::Get(); // absent: nothing can be used
    // Checked again at the time of the press, since the tile's blocker shows only what was true
    // when the tile was last refreshed.
    if (consumables == nullptr || !CanUseNow(itemId))
        return;
    State::ContextMap context;
    // Only the away mission mode says what the item is used on; the other modes pass an empty
    // context.
    if (_popupMode == Mode::AWAY_MISSION_DECREASE_TIME)
        context.emplace(std::string(_awayMissionContextId), _awayMissionId);
    const std::weak_ptr<ConsumablesController*> self = m_self;
    // Captured by value so the event names the mode in force at the press, even if the popup has
    // since been opened for another one.
    const auto mode = _popupMode;
    consumables->ConsumeItem(
        itemId, 1, &context,
        [self, mode](const Protos::Rpc::ConsumeItemsResponseProto& /*reply*/)
        {
            // Sent even if the controller is gone by now, and ahead of Close, so listeners learn
            // of the use before the popup's close event.
            Core::StaticCh<F::EvtConsumableUsed>::Send(F::EvtConsumableUsed{mode});
            if (const auto alive = self.lock(); alive && *alive != nullptr)
                (*alive)->Close();
        },
        [self]
        {
            // A failed use closes the popup as well, but without the used event.
            if (const auto alive = self.lock(); alive && *alive != nullptr)
                (*alive)->Close();
        });
}

// Shared by the close button, a failed opening and both outcomes of a use. The event is sent
// whether or not the popup was visible.
void ConsumablesController::Close()
{
    m_popupRect->SetActive(false, false);
    Core::StaticCh<F::EvtConsumablePopupClose>::Send(F::EvtConsumablePopupClose{});
}

void ConsumablesController::OnStore()
{
    auto* ui = Core::Singleton<F::IUIManager>::Get(); // absent once the UI has shut down
    if (ui == nullptr)
        return;
    // The store screen is told to open at the main store through a location feature placed in the
    // screen's context. The popup is not closed here.
    Protos::Gmt::StoreLocationFeatureProto mainStore;
    mainStore.SetMainStore(true);
    F::UIScreenData::ContextMap context;
    context.emplace(std::string(Core::Constants::UIScreenConst::StoreLocationFeature),
                    F::UIScreenHelper::GetStoreLocationScreenUIContextualData(std::move(mainStore)));
    ui->Push(std::make_shared<F::UIScreenData>(std::string(Core::Constants::UIScreenConst::StoreId), std::move(context),
                                               true, std::nullopt, false, std::string()));
}

} // namespace Ruvadi::Economy::Vault
