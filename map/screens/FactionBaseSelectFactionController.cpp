/*
 * Shows the construction site of the current POI and lets the player contribute a held vault item
 * to one of its first two factions. POI events and pushes lead to SetCurrentPoi, which stores the
 * object, runs Init for a newly opened site and redraws through RefreshChoices. Choosing a faction
 * rebuilds the item rows in RefreshItems; a row hands its stack to OnItemSelected, which bounds
 * the slider, and OnContributePressed sends the chosen amount. The answer rebuilds the rows again.
 * The POI, faction, selected item and amount are shared by these steps, and CleanUp resets them
 * together when the site goes away.
 */
#include "map/screens/FactionBaseSelectFactionController.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/api/EvtCurrentPoiObject.h"
#include "map/api/PoiScreenEvents.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/network/IGameRpc.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/ConstructionSite.msg.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace Elements = UI::Framework;
using Controller = FactionBaseSelectFactionController;
using DataCase = Protos::PoiObjectProto_PoiData::TypeOneofCase;
using Protos::Websocket::EnemyPOIAttackResponse;

std::shared_ptr<Elements::RectElement> Rect(const char* id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), std::string(Controller::kId), active);
}

// Takes the controller id as a parameter, unlike Rect and Image, because the item rows also make
// texts, under their parent's id.
std::shared_ptr<Elements::TextElement> Text(const std::string& id, const std::string& controllerId,
                                            const char* text = "")
{
    // The characters are copied into a string here, so a caller may pass the c_str() of a
    // temporary, as the item row does with its quantity.
    return Elements::MakeElement<Elements::TextElement>(id, controllerId, std::string(text));
}

std::shared_ptr<Elements::ImageElement> Image(const char* id)
{
    return Elements::MakeElement<Elements::ImageElement>(std::string(id), std::string(Controller::kId), std::string(),
                                                         1.0F);
}

std::shared_ptr<Elements::ButtonElement> Button(const std::string& id, const std::string& controllerId,
                                                std::function<void()> onClick)
{
    return Elements::MakeElement<Elements::ButtonElement>(id, controllerId, std::string(), std::string(),
                                                          std::move(onClick), Elements::TextReferenceList());
}

// Moves the tokens into a shared, immutable vector, so the text element can keep them after the
// caller's list is gone.
Elements::TextReferenceList Tokens(std::vector<Elements::TextReference> tokens)
{
    return std::make_shared<const std::vector<Elements::TextReference>>(std::move(tokens));
}

// The key's text with its tokens when the texts resolve it; otherwise the key and its tokens, which the text's
// display resolves or shows as they are.
void SetResolvedText(Elements::TextElement& text, const char* key, std::vector<Elements::TextReference> tokens)
{
    std::string resolved;
    // The tokens go in by pointer and are still intact when the lookup fails, so they can be moved
    // into the fallback below.
    if (Core::Singleton<Elements::ITextManager>::Require().TryResolveString(key, resolved, &tokens))
    {
        // The tokens are already worked into the resolved string, so none are passed along with
        // it.
        text.SetText(std::move(resolved), {});
        return;
    }
    text.SetText(key, Tokens(std::move(tokens)));
}

std::string Upper(std::string text)
{
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char above 127 can become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The result points into poiObject and is valid no longer than that object, so SetCurrentPoi
// copies what it keeps. Null means the POI has no data for the reality the player is in.
const Protos::PoiObjectProto_PoiData* CurrentRealityData(const Protos::PoiObjectProto& poiObject)
{
    return poiObject.PoiDataPerReality.Find(Core::Singleton<State::IAltRealitiesManager>::Require().CurrentRealityId());
}

// May be null when the template is absent. RefreshChoices then logs and leaves out the level
// progress, while SetCountdown counts with no bonus time.
const Protos::Gmt::ConstructionSiteProto* SiteSettings()
{
    return Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::ConstructionSiteProto>(
        Controller::kSettingsName);
}

// The player's stack of the vault item, or none when the player holds none of it.
std::optional<Protos::Inventory::PlayerVaultItem> HeldStack(const std::string& itemId)
{
    if (itemId.empty())
        return std::nullopt;
    const auto* stack =
        Core::Singleton<State::IInventoryManager>::Require().Get<Protos::Inventory::PlayerVaultItem>(itemId);
    if (stack == nullptr || stack->Quantity <= 0)
        return std::nullopt;
    // A copy, so a row shows the quantity as it was when the row was built. Later inventory
    // changes appear only after RefreshItems builds new rows.
    return *stack;
}

} // namespace

// --- The item row

const Core::LogGroup& FactionBaseItemSelectSubController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("faction_base_item_subcontroller", Core::LogLevel::Error);
    return s_log;
}

// The name and quantity texts read m_itemName and m_stack, not the moved-from parameters. Members
// are initialised in declaration order, so those two must stay declared before the text elements.
FactionBaseItemSelectSubController::FactionBaseItemSelectSubController(std::string id,
                                                                       const std::string& parentControllerId,
                                                                       const Protos::Gmt::VaultItemProto& item,
                                                                       Protos::Inventory::PlayerVaultItem stack,
                                                                       Selected onSelected)
    : BaseSubController(std::move(id)), m_itemName(item.ItemName), m_stack(std::move(stack)),
      _onSelected(std::move(onSelected)),
      _nameText(Text(ElementId("txt_item_name"), parentControllerId, m_itemName.c_str())),
      _quantityText(Text(ElementId("txt_item_quantity"), parentControllerId, std::to_string(m_stack.Quantity).c_str())),
      _selectButton(Button(ElementId("btn_select"), parentControllerId,
                           [this]
                           {
                               // The hook hears of the press before the selection takes effect.
                               // The row's own id is put in front because several rows have a
                               // button of this name.
                               if (auto* road = MapScreenRoadObserver())
                                   road->OnMapScreenButton(Id() + ".btn_select");
                               Select();
                           }))
{
    _selectButton->SetActive(m_stack.Quantity > 0);
}

// Runs both for a press on the row and for the automatic choice in RefreshItems. The quantity
// check means a selection never arrives with a stack of zero or less, which OnSliderChanged relies
// on for a valid clamp range.
void FactionBaseItemSelectSubController::Select() const
{
    if (m_stack.Quantity <= 0 || !_onSelected)
        return;
    _onSelected(m_itemName, m_stack.Quantity, m_stack.RefViId);
}

// --- The panel

const Core::LogGroup& FactionBaseSelectFactionController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.faction_select", Core::LogLevel::Error);
    return s_log;
}

// The panel and its item picker start hidden and stay so until a construction site arrives or the
// picker is opened. The button callbacks capture this, so they depend on the controller outliving
// their use.
FactionBaseSelectFactionController::FactionBaseSelectFactionController()
    : BaseController(kId), _parentRect(Rect("faction_select", false)), _itemParentRect(Rect("item_parent_rect", false)),
      _contributionParentRect(Rect("contribution_parent_rect", true)),
      _totalContriFill(Image("total_contribution_bar_fill")), _factionIcon1(Image("contribute_faction_icon_1")),
      _factionIcon2(Image("contribute_faction_icon_2")), _totalContriFillText(Text("total_contribution_text", kId)),
      _totalContriLevelText(Text("total_contribution_faction_level_text", kId)),
      _timeLeftLabel(Text("poi_time_left_label", kId)), _factionLabel1(Text("contribute_faction_text_1", kId)),
      _factionLabel2(Text("contribute_faction_text_2", kId)),
      _factionContriAmt1(Text("contribution_value_faction_1", kId)),
      _factionContriAmt2(Text("contribution_value_faction_2", kId)),
      _factionLabelContriTo(Text("poi_contribute_to_faction", kId)),
      _maxAmtText(Text("contribute_max_amount", kId, "100")),
      _currentSelectSliderText(Text("contribute_current_selection", kId, "0")),
      _selectItemButtonName(Text("item_select_button_text", kId)),
      _itemList(Elements::MakeElement<Elements::ListElement>(std::string("fbs_list_items"), std::string(kId))),
      _countDownTimer(Elements::MakeElement<Elements::CountDownElement>(
          std::string("contribution_end_timer"), std::string(kId), std::int64_t{0}, std::function<void()>())),
      _slider(Elements::MakeElement<Elements::SliderElement>(std::string("contribute_slider"), std::string(kId),
                                                             kSliderMin, kSliderMaxInitial,
                                                             [this](float value) { OnSliderChanged(value); })),
      _contributeBtn(Button("contribute", kId, [this] { OnContributePressed(); })),
      _factionSelectBtn1(Button("contribute_select_faction_1", kId,
                                [this]
                                {
                                    ReportButton("contribute_select_faction_1");
                                    SelectFaction(0);
                                })),
      _factionSelectBtn2(Button("contribute_select_faction_2", kId,
                                [this]
                                {
                                    ReportButton("contribute_select_faction_2");
                                    SelectFaction(1);
                                })),
      _itemSelectButton(Button("item_select_button", kId,
                               [this]
                               {
                                   ReportButton("item_select_button");
                                   _itemParentRect->SetActive(true, false);
                               }))
{
    _timeLeftLabel->SetActive(false);
    _countDownTimer->SetActive(false);
    // Nothing to contribute before an item row is selected.
    _contributeBtn->SetInteractable(false);
    // The subscriptions come last in the constructor, since their handlers touch nearly all the
    // elements and expect the hidden timer and disabled button set above.
    _ch = Core::StaticCh<EvtCurrentPoiObject>::Subscribe([this](const EvtCurrentPoiObject& current)
                                                         { SetCurrentPoi(current.PoiObject); });
    _ch.Move(Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Subscribe(
        [this](const Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto& push)
        {
            // Only the POI shown: a push for another one changes nothing here.
            if (!_poiObject || !push.PoiObject.HasValue() || push.PoiObject->Id != _poiObject->Id)
                return;
            SetCurrentPoi(*push.PoiObject);
        }));
    // Runs CleanUp and hides the panel, unless the current screen is neither the POI screen nor
    // the map screen.
    _ch.Move(Core::StaticCh<EvtPoiDeselected>::Subscribe([this](const EvtPoiDeselected&) { OnPoiDeselected(); }));
}

FactionBaseSelectFactionController::~FactionBaseSelectFactionController()
{
    Dispose();
}

// The elements of the item rows are not listed here; the rows reach the view through the data of
// _itemList.
UI::Framework::FieldElementList FactionBaseSelectFactionController::FieldElements() const
{
    return {_parentRect,
            _itemParentRect,
            _contributionParentRect,
            _totalContriFill,
            _factionIcon1,
            _factionIcon2,
            _totalContriFillText,
            _totalContriLevelText,
            _timeLeftLabel,
            _factionLabel1,
            _factionLabel2,
            _factionContriAmt1,
            _factionContriAmt2,
            _factionLabelContriTo,
            _maxAmtText,
            _currentSelectSliderText,
            _selectItemButtonName,
            _itemList,
            _countDownTimer,
            _slider,
            _contributeBtn,
            _factionSelectBtn1,
            _factionSelectBtn2,
            _itemSelectButton};
}

// Ends the subscriptions first, so no event can refill the panel while it is being emptied.
// Resetting m_alive makes the weak pointers held by pending contribution callbacks expire, so a
// late answer returns before touching this object. The destructor runs this too, while the
// elements used by CleanUp still exist.
void FactionBaseSelectFactionController::Dispose()
{
    _ch.Dispose();
    m_alive.reset();
    CleanUp();
}

// Combines the selection, the pending request and the button's own state. The button can be hidden
// while a request is out, or visible but not interactable while no item is selected, so neither
// flag is enough alone.
bool FactionBaseSelectFactionController::ContributeEnabled() const
{
    return _selectedVaultItemId.has_value() && !m_contributing && _contributeBtn->Visible() &&
           _contributeBtn->Data()._isInteractable;
}

// --- Progress toward the next level

Core::Result<FactionBaseSelectFactionController::LevelProgress>
FactionBaseSelectFactionController::ComputeLevelProgress(
    std::int64_t total, const std::vector<Protos::Gmt::ValueCurveTableProto_TableEntryProto>& rows, std::int32_t level)
{
    // Two rows are the minimum because a step is the difference between neighbours, and the
    // highest-level case below reads the last two rows.
    if (rows.size() < 2)
        return Core::Result<LevelProgress>::Fail(
            Core::ErrorCode::InvalidInput,
            Core::Format("the contribution curve has {0} rows; at least two are needed", rows.size()));
    LevelProgress result;
    result.Progress = total;
    // Widened before the addition, so the largest 32-bit level does not overflow.
    const std::int64_t nextLevel = static_cast<std::int64_t>(level) + 1;
    for (std::size_t k = 1; k < rows.size(); ++k)
    {
        if (rows[k].Out == nextLevel)
        {
            // The size of the step is the distance between neighbouring inputs. With rows (In 0,
            // Out 1), (100, 2), (250, 3), level 1 looks for Out 2 and needs 100 - 0 = 100, while
            // level 2 looks for Out 3 and needs 250 - 100 = 150.
            result.Needed = static_cast<std::int64_t>(rows[k].In) - rows[k - 1].In;
            break;
        }
        result.Progress -= rows[k].In;
    }
    // A total that does not reach what was subtracted shows as an empty bar rather than a negative
    // number.
    result.Progress = std::max<std::int64_t>(result.Progress, 0);
    // Needed is still 0 when no row leads to the next level. With the rows (0, 1), (100, 2), (250,
    // 3) and level 3, no row has Out 4, so the result is 150 of 150.
    if (result.Needed == 0)
    {
        // The highest level: the last step of the curve, shown full.
        result.Needed = static_cast<std::int64_t>(rows.back().In) - rows[rows.size() - 2].In;
        result.Progress = result.Needed;
    }
    return Core::Result<LevelProgress>::Ok(result);
}

// --- The live object

void FactionBaseSelectFactionController::SetCurrentPoi(const std::optional<Protos::PoiObjectProto>& poiObject)
{
    const Protos::PoiObjectProto_PoiData* data = poiObject ? CurrentRealityData(*poiObject) : nullptr;
    // No object, no data for the current reality and a POI of another type all end the same way:
    // the panel forgets its state and hides.
    if (data == nullptr || data->TypeCase() != DataCase::ConstructionSite)
    {
        CleanUp();
        _parentRect->SetActive(false, false);
        return;
    }
    // Read before the assignment below, which would make it true in each case. It tells a site
    // being opened from an update of one already held.
    const bool held = _poiObject.has_value();
    _poiObject = *poiObject;
    _poiData = *data;
    // A new object settles a contribution that was not answered: the panel takes the object's state.
    m_contributing = false;
    // Init runs only when no object was held, so an update keeps the player's faction, item and
    // amount. CleanUp drops the object and so makes the next site start afresh.
    _parentRect->SetActive(true, false);
    if (!held)
        Init();
    // Undoes the hiding done by OnContributePressed. It concerns visibility only; whether the
    // button can be pressed still depends on the selected item.
    _contributeBtn->SetActive(true);
    RefreshChoices();
}

void FactionBaseSelectFactionController::Init()
{
    const auto& site = _poiData.ConstructionSite();
    if (site.FactionContribution.empty())
    {
        Log().Error(kNoChoicesError);
        return;
    }
    // Hidden first, so the contribution controls appear only if RefreshItems, reached through
    // SelectFaction, finds an item the player holds.
    SetContributionVisible(false);
    SelectFaction(0);
    SetCountdown(site.StartTime);
}

// Redraws what comes from the live object: the faction slots, the level, the progress and the
// countdown. It leaves the item rows and the selection alone; those change through RefreshItems.
void FactionBaseSelectFactionController::RefreshChoices()
{
    const auto& site = _poiData.ConstructionSite();
    std::int64_t total = 0;
    // The panel has two faction slots, so further entries are neither shown nor added to the
    // total.
    const std::size_t shown = std::min<std::size_t>(site.FactionContribution.size(), 2);
    for (std::size_t i = 0; i < shown; ++i)
    {
        const auto& contribution = site.FactionContribution[i];
        total += contribution.Contribution;
        // The faction name is the text key, and its token is the upper-cased name with a prefix: a
        // faction "Red" gives "F_RED".
        FactionLabel(i).SetText(contribution.Faction,
                                Tokens({Elements::TextReference(Elements::TokenTypeEnum::Faction,
                                                                Upper(std::string("F_") + contribution.Faction))}));
        // The image is set again only when the path differs, so repeated updates of the same site
        // do not reassign an unchanged icon.
        const std::string icon = std::string("UI_Icon_") + contribution.Faction + "_Faction";
        if (FactionIcon(i).Data()._imagePath != icon)
            FactionIcon(i).SetImagePath(icon, {});
        FactionAmount(i).SetText(std::to_string(contribution.Contribution), {});
    }
    _totalContriLevelText->SetText(std::to_string(_poiData.Level), {});

    // Stays empty when the settings or the curve cannot be used. The progress text and bar then
    // keep what they showed before, and the observer is told 0 of 0.
    std::optional<LevelProgress> progress;
    const auto* settings = SiteSettings();
    const Protos::Gmt::ValueCurveProto* curve =
        settings != nullptr ? Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::ValueCurveProto>(
                                  settings->RefVcContributionToLvl)
                            : nullptr;
    // The first obstacle found is the one logged. The result declared in the third condition is
    // still in scope in the final else, which is how its error message can be read there.
    if (settings == nullptr)
        Log().Error("No construction site settings '{0}': the level progress is not shown", kSettingsName);
    else if (curve == nullptr || curve->DataTypeCase() != Protos::Gmt::ValueCurveProto::DataTypeOneofCase::Table)
        Log().Error("The contribution curve '{0}' is not a table: the level progress is not shown",
                    settings->RefVcContributionToLvl);
    else if (auto computed = ComputeLevelProgress(total, curve->Table().Rows, _poiData.Level))
        progress = *computed;
    else
        Log().Error("The contribution curve '{0}' is refused: {1}", settings->RefVcContributionToLvl,
                    computed.Error().Message);
    if (progress)
    {
        SetResolvedText(*_totalContriFillText, kTotalContributionKey,
                        {Elements::TextReference(Elements::TokenTypeEnum::Number, std::to_string(progress->Progress)),
                         Elements::TextReference(Elements::TokenTypeEnum::Number, std::to_string(progress->Needed))});
        // Needed can be 0 when the last two rows of the curve have equal inputs; the bar is then
        // full instead of dividing by zero.
        const float fill =
            progress->Needed > 0 ? static_cast<float>(progress->Progress) / static_cast<float>(progress->Needed) : 1.0F;
        _totalContriFill->SetFillAmountByScale(Engine::Vector3(fill, 1.0F, 1.0F));
    }
    SetCountdown(site.StartTime);
    if (auto* road = MapScreenRoadObserver())
        road->OnConstructionState(_poiObject->Id, _poiData.Level, progress ? progress->Progress : 0,
                                  progress ? progress->Needed : 0);
}

// --- Faction and item

void FactionBaseSelectFactionController::SelectFaction(std::size_t index)
{
    if (!_poiObject)
        return;
    const auto& contributions = _poiData.ConstructionSite().FactionContribution;
    if (index >= contributions.size() || index > 1)
        return;
    // The slider moves before the amount and its text are set, so both end at 0 whether or not
    // moving it runs OnSliderChanged.
    _slider->SetValue(kSliderMin);
    _amount = 0;
    _currentSelectSliderText->SetText("0", {});
    _factionName = contributions[index].Faction;
    _factionLabelContriTo->SetText(_factionName, {});
    RefreshItems();
}

void FactionBaseSelectFactionController::RefreshItems()
{
    // A selected item the player no longer holds is dropped before the rows are built. The loop
    // below then sees no selection and falls to the first row with a stack.
    if (_selectedVaultItemId && !HeldStack(*_selectedVaultItemId))
    {
        SetContributionVisible(false);
        _selectedVaultItemId.reset();
        m_selectedItemName.clear();
        m_selectedQuantity = 0;
    }
    // The old rows are disposed before new ones are made, because the new rows can reuse the same
    // ids.
    DisposeRows();
    const auto& templates = Core::Singleton<State::IGmtManager>::Require();
    const auto* faction = templates.TryGet<Protos::Gmt::ConstructionSiteFactionProto>(_factionName);
    if (faction == nullptr)
        Log().Error("No construction site items for faction '{0}'", _factionName);
    std::shared_ptr<FactionBaseItemSelectSubController> toSelect;
    // A missing faction template leaves the loop out, and the list is still replaced below, by an
    // empty one.
    if (faction != nullptr)
        for (std::size_t i = 0; i < faction->Items.size(); ++i)
        {
            // The index in the template's item list goes into the row id, so skipped items leave
            // gaps: with stacks of items 0 and 2 only, the row ids end in 0 and 2.
            const auto& itemId = faction->Items[i].RefViItem;
            const auto* item = templates.TryGet<Protos::Gmt::VaultItemProto>(itemId);
            auto stack = HeldStack(itemId);
            if (item == nullptr || !stack)
                continue;
            auto row = std::make_shared<FactionBaseItemSelectSubController>(
                std::string("fbs_list_items.") + kItemRowPrefix + std::to_string(i), kId, *item, *stack,
                [this](const std::string& name, std::int32_t quantity, const std::string& id)
                { OnItemSelected(name, quantity, id); });
            // The first row with a stack when nothing is selected yet, else the row of the selected item.
            if (!toSelect && (!_selectedVaultItemId || stack->RefViId == *_selectedVaultItemId))
                toSelect = row;
            // The row is moved from here, so toSelect must have taken its own reference before
            // this line.
            _subControllersItems.push_back(std::move(row));
        }
    // The selected item is not among this faction's rows: nothing to contribute with it.
    if (!toSelect && _selectedVaultItemId)
    {
        SetContributionVisible(false);
        _selectedVaultItemId.reset();
        m_selectedItemName.clear();
        m_selectedQuantity = 0;
    }
    // The list gets its own vector of shared pointers, separate from _subControllersItems, so
    // later changes to that member do not alter the list's data.
    auto rows = std::make_shared<std::vector<std::shared_ptr<Elements::ISubController>>>(_subControllersItems.begin(),
                                                                                         _subControllersItems.end());
    _itemList->SetListData(std::move(rows));
    if (toSelect)
    {
        // Must come before Select: OnItemSelected enables the contribute button only if the
        // contribution rect is already visible. In the other order a first selection would leave
        // the button disabled.
        SetContributionVisible(true);
        toSelect->Select();
    }
}

void FactionBaseSelectFactionController::SetContributionVisible(bool visible)
{
    _contributionParentRect->SetActive(visible, false);
    // Showing the controls is not enough to enable the button. On a first selection there is no
    // item id yet, and OnItemSelected enables it a moment later.
    _contributeBtn->SetInteractable(visible && _selectedVaultItemId.has_value());
}

// Takes over a row's stack as the current selection, closes the picker and refits the slider. It
// must not rebuild the rows, since it can be running inside the button callback of one of them.
void FactionBaseSelectFactionController::OnItemSelected(const std::string& itemName, std::int32_t quantity,
                                                        const std::string& itemId)
{
    _itemParentRect->SetActive(false, false);
    _maxAmtText->SetText(std::to_string(quantity), {});
    _selectItemButtonName->SetText(itemName, {});
    _slider->SetMinAndMax(kSliderMin, static_cast<float>(quantity));
    _selectedVaultItemId = itemId;
    m_selectedItemName = itemName;
    // Stored before any new slider value is set below, because OnSliderChanged clamps to this
    // quantity.
    m_selectedQuantity = quantity;
    // A stack smaller than the amount chosen before lowers it.
    if (_amount > quantity)
    {
        // With 8 chosen and a stack of 5, the amount, slider and text all become 5. With 3 chosen
        // they stay at 3.
        _amount = quantity;
        _slider->SetValue(static_cast<float>(quantity));
        _currentSelectSliderText->SetText(std::to_string(_amount), {});
    }
    _contributeBtn->SetInteractable(_contributionParentRect->Visible());
}

void FactionBaseSelectFactionController::OnSliderChanged(float value)
{
    // Up to a whole item; no more than the selected stack, and nothing without one.
    const float bounded = std::isfinite(value) ? std::clamp(value, 0.0F, static_cast<float>(m_selectedQuantity)) : 0.0F;
    // Fractions round up, so with a stack of 5 a value of 2.1 gives 3, while 7.5 is first clamped
    // to 5 and a negative or non-finite value gives 0.
    _amount = static_cast<std::int32_t>(std::ceil(bounded));
    _currentSelectSliderText->SetText(std::to_string(_amount), {});
}

// --- Contribute

void FactionBaseSelectFactionController::OnContributePressed()
{
    // Reported before the checks, so the hook also hears of presses that send nothing.
    ReportButton("contribute");
    if (!_poiObject || m_contributing)
        return;
    if (!_selectedVaultItemId || m_selectedQuantity <= 0)
    {
        Log().Warning("No item selected: nothing is contributed");
        return;
    }
    // The server decides, but never ask for more than the stack the player holds.
    const std::int32_t amount = std::min(_amount, m_selectedQuantity);
    if (amount <= 0)
        return;
    Protos::Websocket::POIConstructionMessageProto request;
    request.Id = _poiObject->Id;
    request.Amount = amount;
    request.Faction = _factionName;
    request.VaultItemId = *_selectedVaultItemId;
    // Set before Send, so that an answer delivered during the call would not be overwritten
    // afterwards. The flag blocks a second request until an answer, a failed send, a new object or
    // CleanUp clears it.
    m_contributing = true;
    _contributeBtn->SetActive(false);
    // The callbacks can run after Dispose, so they test this pointer before using this. The name
    // and amount are captured by value because the selection may have changed by the time the
    // answer comes.
    const std::weak_ptr<int> alive = m_alive;
    const std::string itemName = m_selectedItemName;
    auto sent =
        Core::Singleton<Platform::Network::IGameRpc>::Require().Send<Protos::Websocket::EnemyPOIAttackResponseProto>(
            request,
            [this, alive, itemName, amount](const Protos::Websocket::EnemyPOIAttackResponseProto& reply)
            {
                if (alive.expired())
                    return;
                const bool success = reply.Response == EnemyPOIAttackResponse::POI_ATTACK_SUCCESS;
                if (!success)
                    Log().Error("{0}: {1} ({2})", kRefusedError, Protocol::EnumNameOrNumber(reply.Response),
                                Protocol::EnumNameOrNumber(reply.ErrorStatus));
                // Only a successful reply shows the button again here. After a refusal it stays
                // hidden until SetCurrentPoi receives the site's next object.
                OnContributeAnswered(itemName, amount, Protocol::EnumNameOrNumber(reply.Response), success);
            },
            [this, alive, itemName, amount](const Platform::Network::RpcException& error)
            {
                if (alive.expired())
                    return;
                const std::string failure = Corvane::Platform::Mirrin::Rpc::ToString(error.Status);
                Log().Error("The contribution of {0} x{1} failed: {2}", itemName, amount, error.what());
                // A failed call brings the button back, so the player can try again without
                // waiting for a new object.
                OnContributeAnswered(itemName, amount, failure, true);
            });
    // When the request could not be sent, the pending flag and the hidden button are undone on the
    // spot.
    if (!sent)
    {
        Log().Error("The contribution of {0} x{1} is not sent: {2}", itemName, amount, sent.Error().Message);
        m_contributing = false;
        _contributeBtn->SetActive(true);
    }
}

// Common end of replies and failed calls. The observer is told the item and amount that were sent,
// not the present selection.
void FactionBaseSelectFactionController::OnContributeAnswered(const std::string& itemName, std::int32_t amount,
                                                              std::string_view response, bool restoreButton)
{
    m_contributing = false;
    if (restoreButton)
        _contributeBtn->SetActive(true);
    if (auto* road = MapScreenRoadObserver())
        road->OnContribute(itemName, amount, response);
    // Rebuilding the rows picks up the stack as the inventory now holds it and selects the item
    // again. If 8 of 10 were given and the inventory already shows 2, the maximum and the chosen
    // amount both drop to 2. After CleanUp there is no site, so nothing is rebuilt.
    if (_poiObject)
        RefreshItems();
}

// --- Countdown

void FactionBaseSelectFactionController::SetCountdown(std::uint64_t startTime)
{
    if (startTime == 0)
    {
        _timeLeftLabel->SetActive(false);
        _countDownTimer->SetActive(false);
        return;
    }
    // A running countdown keeps its end time when further objects arrive. CleanUp hides the timer,
    // and that is what lets the next site set its own.
    if (_countDownTimer->Visible())
        return;
    const auto* settings = SiteSettings();
    const std::uint64_t bonusMinutes = settings != nullptr ? settings->BonusContributionTime : 0;
    // Far-off times saturate rather than wrap into the past.
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The limit is tested by division, because multiplying first could wrap around before any
    // comparison.
    const std::uint64_t bonusMs = bonusMinutes > kMax / kMinuteMs ? kMax : bonusMinutes * kMinuteMs;
    const std::uint64_t start = std::min(startTime, kMax);
    // Since start is at most kMax, the subtraction cannot wrap. With start 5 below kMax and a
    // bonus of 10, 10 > 5 and the end becomes kMax, which also keeps the cast to a signed value in
    // range.
    const std::uint64_t end = bonusMs > kMax - start ? kMax : start + bonusMs;
    _timeLeftLabel->SetActive(true);
    _countDownTimer->SetActive(true);
    _countDownTimer->SetEndTime(static_cast<std::int64_t>(end));
}

// --- Clean up

void FactionBaseSelectFactionController::CleanUp()
{
    _slider->SetValue(kSliderMin);
    _amount = 0;
    _poiObject.reset();
    _poiData = Protos::PoiObjectProto_PoiData();
    _factionName.clear();
    _timeLeftLabel->SetActive(false);
    _countDownTimer->SetActive(false);
    DisposeRows();
    // DisposeRows does not touch the list element, whose data still refers to the disposed rows
    // until this empty vector replaces it.
    _itemList->SetListData(std::make_shared<std::vector<std::shared_ptr<Elements::ISubController>>>());
    _selectedVaultItemId.reset();
    m_selectedItemName.clear();
    m_selectedQuantity = 0;
    m_contributing = false;
    _contributeBtn->SetInteractable(false);
    if (_itemParentRect->Visible())
        _itemParentRect->SetActive(false, false);
}

// Callers must give _itemList new data afterwards, as RefreshItems and CleanUp do, because the
// list holds its own references to these rows.
void FactionBaseSelectFactionController::DisposeRows()
{
    for (const auto& row : _subControllersItems)
        row->Dispose();
    _subControllersItems.clear();
}

void FactionBaseSelectFactionController::OnPoiDeselected()
{
    // The deselection of the POI screen, or of the landing screen over the map; one while another screen is current
    // is not this panel's.
    const auto* ui = Core::Singleton<Elements::IUIManager>::Get();
    // With no UI manager or no current screen there is nothing to say the event belongs elsewhere,
    // so the panel is still cleared.
    const auto screen = ui != nullptr ? ui->CurrScreen() : nullptr;
    if (screen != nullptr && screen->ScreenId() != kPoiScreenId && screen->ScreenId() != kMapScreenId)
        return;
    CleanUp();
    _parentRect->SetActive(false, false);
}

// Does nothing when no observer is installed. The element id is passed without the controller id.
void FactionBaseSelectFactionController::ReportButton(const char* elementId) const
{
    if (auto* road = MapScreenRoadObserver())
        road->OnMapScreenButton(elementId);
}

} // namespace Ruvadi::Map::Screens
