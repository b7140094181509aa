/*
 * Runs the reality select screen laid over the map: it lists the realities open to the player,
 * shows the one picked with its factions and cost, and asks for the switch. Opening goes through
 * SetRealityData and PopulateRealityList to OnRealitySelected, which snaps and arrow presses use
 * too; that refreshes the rift energy and the go button. Closing takes two steps:
 * SetVisible(false) starts the hiding, and the animator's notification runs CloseRealitySelect.
 * The selected index, id and template are shared by these steps and must change together.
 */
#include "activities/altrealities/AltRealitiesSelectController.h"

#include "activities/ActivityElements.h"
#include "activities/altrealities/AltRealitiesRealitySubController.h"
#include "activities/api/EvtRealitySelectClosed.h"
#include "activities/api/EvtRealitySelectOpened.h"
#include "activities/api/MapActivityEvents.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "engine/tween/Animator.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/heroes/Faction.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/StateChannels.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Ruvadi::Activities::AltRealities
{
namespace
{

namespace Elements = UI::Framework;
using Controller = AltRealitiesSelectController;
using FactionRole = Gmt::FactionProto::Types::FactionRole;

std::shared_ptr<Elements::TweenElement> Tween(const char* id)
{
    return Elements::MakeElement<Elements::TweenElement>(std::string(id), std::string(Controller::kId),
                                                         std::function<void()>{}, nullptr);
}

Elements::TextReferenceList Tokens(std::vector<Elements::TextReference> tokens)
{
    return std::make_shared<const std::vector<Elements::TextReference>>(std::move(tokens));
}

Elements::TextReferenceList NumberPair(int first, int second)
{
    return Tokens({Elements::TextReference(Elements::TokenTypeEnum::Number, std::to_string(first)),
                   Elements::TextReference(Elements::TokenTypeEnum::Number, std::to_string(second))});
}

std::string RealityTextKey(Elements::GeneralFieldEnum field, const std::string& realityId)
{
    const auto* texts = Core::Singleton<Elements::ITextManager>::Get(); // none: the screen shows no reality texts
    return texts != nullptr ? texts->GetGeneralTableTextValueKey(Elements::TableEnum::AltRealities, field, realityId)
                            : std::string();
}

// The record's quantity of the rift energy, 0 when the player holds none (or there is no inventory yet).
int HeldRiftEnergy()
{
    const auto* held = Core::Singleton<State::IInventoryManager>::Require().Get<Protos::Inventory::PlayerVaultItem>(
        Controller::RiftEnergyId);
    return held != nullptr ? held->Quantity : 0;
}

const Protos::Gmt::VaultItemProto* VaultItemTemplate(std::string_view itemId)
{
    // Null for an id without a template, which both callers check.
    return Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::VaultItemProto>(itemId);
}

void Activate(const Protos::Common::TriggerProto& trigger)
{
    if (auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get()) // none: nobody listens
        triggers->ActivateTrigger(trigger);
}

// Both the opened and the closed trigger carry this context, which sets the overlay apart from the
// plain map whose id they name.
Protos::Common::ScreenContextualData RealitiesContext()
{
    Protos::Common::ScreenContextualData context;
    for (const auto& [key, value] : Elements::UIScreenHelper::RealitySelectContextualData())
        context.Data.Set(key, value);
    return context;
}

// The screen's contextual data names the reality overlay.
bool AsksForRealities(const Elements::UIScreenData& screen)
{
    const auto& data = screen.ContextualData();
    const auto overlay = data.find(Core::Constants::UIScreenConst::MapOverlay);
    // The type is checked before StringData is read, because the value can hold other kinds of
    // data. A missing key ends the test before either.
    return overlay != data.end() &&
           overlay->second.ContextualDataTypeCase() ==
               Protos::Gmt::ScreenUIContextualData::ContextualDataTypeOneofCase::StringData &&
           overlay->second.StringData() == Core::Constants::UIScreenConst::RealitySelect;
}

} // namespace

const Core::LogGroup& AltRealitiesSelectController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.alt_realities_select_screen_controller", Core::LogLevel::Error);
    return s_log;
}

AltRealitiesSelectController::AltRealitiesSelectController()
    : BaseController(kId), _animator(ActivityElements::Animator("reality_select_animator", kId)),
      _mainRect(ActivityElements::Rect("rect_main", kId, false)),
      _newRealityRect(ActivityElements::Rect("rect_new_reality", kId, false)),
      _realityName(ActivityElements::Text("txt_name", kId)), _realityDesc(ActivityElements::Text("txt_desc", kId)),
      _riftEnergyProgressTxt(ActivityElements::Text("txt_progress", kId)),
      _costTxt(ActivityElements::Text("txt_cost", kId)), _goTxt(ActivityElements::Text("txt_go_btn", kId)),
      _newRealityTxt(ActivityElements::Text("txt_new_reality", kId)),
      _faction1Txt(ActivityElements::Text("txt_faction1", kId)),
      _faction2Txt(ActivityElements::Text("txt_faction2", kId)),
      _backButton(ActivityElements::Button("btn_back", kId, std::string(), [this] { OnBackClicked(); })),
      _goButton(ActivityElements::Button("btn_go", kId, std::string(), [this] { OnGoClicked(); })),
      _listRightButton(
          ActivityElements::Button("reality_list_btn_right", kId, std::string(), [this] { OnRightClicked(); })),
      _listLeftButton(
          ActivityElements::Button("reality_list_btn_left", kId, std::string(), [this] { OnLeftClicked(); })),
      _realityList(ActivityElements::List(kListId, kId)),
      _riftEnergyProgressFill(ActivityElements::Image("img_progress_fill", kId)),
      _newRealityBanner(ActivityElements::Image("img_new_reality", kId)),
      _goImg(ActivityElements::Image("img_go", kId)),
      _realityPreview(ActivityElements::Image("img_reality_preview", kId)),
      _faction1Img(ActivityElements::Image("img_faction1", kId)),
      _faction2Img(ActivityElements::Image("img_faction2", kId)),
      _listRightButtonImg(ActivityElements::Image("reality_list_btn_img_right", kId)),
      _listLeftButtonImg(ActivityElements::Image("reality_list_btn_img_left", kId)),
      _newRealityBannerTweenIn(Tween("tween_in_new_reality")),
      _newRealityBannerTweenOut(Tween("tween_out_new_reality")),
      _visibleHash(Engine::Animator::StringToHash(ANIMATOR_VISIBILITY_PARAM))
{
    // The handlers capture this, so they may run only while the controller lives; the
    // subscriptions are kept in _chList, which the destructor disposes. Two of them can open the
    // screen: EvtOpenRealitySelect also sends the opened trigger, while a map screen opened with
    // the reality overlay does not.
    _chList = State::StateChannels::SubscribeRecords<Protos::Inventory::PlayerVaultItem>(
        [this](const Protos::Inventory::PlayerVaultItem& item) { OnVaultItemUpdated(item.RefViId, item.Quantity); });
    _chList.Move(Core::StaticCh<EvtOpenRealitySelect>::Subscribe(
        [this](const EvtOpenRealitySelect&)
        {
            OpenRealitySelect();
            SendRealitySelectOpenedTrigger();
        }));
    _chList.Move(Core::StaticCh<Elements::EvtScreenOpened>::Subscribe([this](const Elements::EvtScreenOpened&)
                                                                      { OnScreenOpened(); }));
    _chList.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnSystemBackPressed(); }));
    // Closing is finished here and not in SetVisible, so the main rect stays up until the animator
    // reports the screen hidden.
    _animator->SubscribeToNotification(kHiddenNotification, [this](const Elements::AnimatorUIControlNotification&)
                                       { CloseRealitySelect(); });
}

AltRealitiesSelectController::~AltRealitiesSelectController()
{
    // Subscriptions end first, so no event reaches the entries while they are being disposed.
    _chList.Dispose();
    for (const auto& entry : _realitySubControllers)
        entry->Dispose();
}

UI::Framework::FieldElementList AltRealitiesSelectController::FieldElements() const
{
    // Lists the elements the constructor makes, so one added there has to be added here as well.
    // The elements of the list entries belong to those entries and are not among them.
    return {_animator,
            _mainRect,
            _newRealityRect,
            _realityName,
            _realityDesc,
            _riftEnergyProgressTxt,
            _costTxt,
            _goTxt,
            _newRealityTxt,
            _faction1Txt,
            _faction2Txt,
            _backButton,
            _goButton,
            _listRightButton,
            _listLeftButton,
            _realityList,
            _riftEnergyProgressFill,
            _newRealityBanner,
            _goImg,
            _realityPreview,
            _faction1Img,
            _faction2Img,
            _listRightButtonImg,
            _listLeftButtonImg,
            _newRealityBannerTweenIn,
            _newRealityBannerTweenOut};
}

std::string AltRealitiesSelectController::CurrentRealityId() const
{
    const auto* realities = Core::Singleton<State::IAltRealitiesManager>::Get(); // none: the player is in none
    // An empty id stands for no current reality; UpdateGoButton then counts any selected reality
    // as another one.
    return realities != nullptr ? realities->CurrentRealityId() : std::string();
}

// --- Opening

void AltRealitiesSelectController::OpenRealitySelect()
{
    // The flag is set after the data and before the event, so a listener finds the screen filled
    // and open.
    SetRealityData();
    _isAltRealitiesOpen = true;
    Core::StaticCh<EvtRealitySelectOpened>::Send(EvtRealitySelectOpened{});
}

void AltRealitiesSelectController::SetRealityData()
{
    const auto* ui = Core::Singleton<Elements::IUIManager>::Get(); // none: the go picture is not tinted
    _colorConfig = ui != nullptr ? ui->ColorConfig() : nullptr;
    const auto* realities = Core::Singleton<State::IAltRealitiesManager>::Get(); // none: no reality is listed
    _realityData =
        realities != nullptr ? realities->AvailableRealityData() : State::IAltRealitiesManager::RealityData{};
    const std::string current = CurrentRealityId();

    // The player's reality, when it is listed; otherwise (none yet, or one the player may no longer switch to) the
    // first listed one. The template comes from the list, so a reality without one is never looked up.
    const auto listed = std::find_if(_realityData.begin(), _realityData.end(),
                                     [&current](const auto& reality) { return reality.first == current; });
    // With A, B and C listed, a current C gives index 2, and a current D falls back to A at index
    // 0. For an empty list begin equals end, which leaves index 0, an empty id and a default
    // template.
    const auto selected = listed != _realityData.end() ? listed : _realityData.begin();
    _selectedRealityIdx = selected != _realityData.end() ? static_cast<int>(selected - _realityData.begin()) : 0;
    _selectedRealityId = selected != _realityData.end() ? selected->first : std::string();
    _selectedRealityProto = selected != _realityData.end() ? selected->second : Protos::Gmt::AltRealityProto{};
    if (selected == _realityData.end())
        Log().Warning("No alternate reality is open to the player (current reality '{0}')", current);

    // The main rect goes on before the animator shows the screen, and a banner left from an
    // earlier switch goes off.
    _mainRect->SetActive(true, false);
    _newRealityRect->SetActive(false, false);
    // Done here although OnRealitySelected does it too: with an empty list PopulateRealityList
    // returns before that call, and the texts and cost would keep the values of the previous
    // opening.
    SetRealityTexts();
    RefreshRiftEnergy();
    SetVisible(true);
    _realityList->SetOnSnappedItemAction([this](int index) { OnRealitySelected(index); });
    _newRealityBannerTweenIn->Setup();
    _newRealityBannerTweenOut->Setup();
    PopulateRealityList();
}

void AltRealitiesSelectController::PopulateRealityList()
{
    const std::size_t count = _realityData.size();
    // Taken before the sizes are brought in line. With five entries and three realities the last
    // two go, the first three are reused and the list data is set again; with equal counts the
    // list keeps its rows.
    bool changed = _realitySubControllers.size() != count;
    // Entries past the listed realities go: a snap onto one of them would select a reality that is not listed.
    while (_realitySubControllers.size() > count)
    {
        _realitySubControllers.back()->Dispose();
        _realitySubControllers.pop_back();
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::string& id = _realityData[i].first;
        if (i < _realitySubControllers.size())
        {
            // A reused entry may have been the selected one, so it is returned to the dimmed,
            // unselected state; OnRealitySelected lifts one entry out of it afterwards.
            auto& entry = *_realitySubControllers[i];
            entry.UpdateData(id);
            entry.SetSelectedTween(false);
            entry.OverlayImage(true);
        }
        else
        {
            // The id names the position, not the reality, which is why an entry can be reused when
            // another reality moves to its place.
            _realitySubControllers.push_back(std::make_shared<AltRealitiesRealitySubController>(
                std::string(kListId) + "." + kEntryPrefix + std::to_string(i), kId, id));
            changed = true;
        }
    }
    if (changed)
    {
        std::vector<std::shared_ptr<Elements::ISubController>> rows(_realitySubControllers.begin(),
                                                                    _realitySubControllers.end());
        _realityList->SetListData(
            std::make_shared<const std::vector<std::shared_ptr<Elements::ISubController>>>(std::move(rows)));
    }
    if (count == 0)
    {
        // Nothing to select: no arrows, no go.
        for (auto* arrow : {_listRightButton.get(), _listLeftButton.get()})
            arrow->SetActive(false);
        for (auto* picture : {_listRightButtonImg.get(), _listLeftButtonImg.get(), _goImg.get()})
            picture->SetActive(false);
        _goButton->SetInteractable(false);
        return;
    }
    _realityList->JumpToIndex(_selectedRealityIdx);
    // Called directly, so the selection does not depend on the jump reporting a snap. The previous
    // index can equal the new one here, which OnRealitySelected allows for.
    OnRealitySelected(_selectedRealityIdx);
}

// --- Selecting

void AltRealitiesSelectController::OnRealitySelected(int index)
{
    // The smaller size guards both vectors, which are indexed alike. An index outside it leaves
    // the selection untouched.
    const int count = static_cast<int>(std::min(_realitySubControllers.size(), _realityData.size()));
    if (index < 0 || index >= count)
        return;
    // The old entry is dimmed before the new one is cleared. When both are the same, as on
    // opening, the later call wins and the entry ends undimmed; the two tween calls further down
    // keep this order for the same reason.
    const int previous = _selectedRealityIdx;
    if (previous >= 0 && previous < count)
        _realitySubControllers[static_cast<std::size_t>(previous)]->OverlayImage(true);

    _selectedRealityIdx = index;
    _selectedRealityId = _realityData[static_cast<std::size_t>(index)].first;
    _selectedRealityProto = _realityData[static_cast<std::size_t>(index)].second;
    _realitySubControllers[static_cast<std::size_t>(index)]->OverlayImage(false);

    // With three entries, index 0 shows only the right arrow, 1 shows both and 2 only the left. A
    // single entry shows neither.
    const bool right = index + 1 != count;
    const bool left = index != 0;
    _listRightButton->SetActive(right);
    _listRightButtonImg->SetActive(right);
    _listLeftButton->SetActive(left);
    _listLeftButtonImg->SetActive(left);

    SetRealityTexts();
    _realityPreview->SetImagePath(Elements::UIAssetLoadHelper::GetRealityPreviewId(_selectedRealityId), {});
    SetFactions();

    if (previous >= 0 && previous < count)
        _realitySubControllers[static_cast<std::size_t>(previous)]->SetSelectedTween(false);
    _realitySubControllers[static_cast<std::size_t>(index)]->SetSelectedTween(true);
    // Must follow the change of template and id: the cost is read from the one, and the go button
    // compares the other.
    RefreshRiftEnergy();
}

void AltRealitiesSelectController::SetRealityTexts()
{
    _realityName->SetText(RealityTextKey(Elements::GeneralFieldEnum::Name, _selectedRealityId), {});
    _realityDesc->SetText(RealityTextKey(Elements::GeneralFieldEnum::Description, _selectedRealityId), {});
}

void AltRealitiesSelectController::SetFactions()
{
    const auto& templates = Core::Singleton<State::IGmtManager>::Require();
    const Gmt::FactionProto* ally = nullptr;
    const Gmt::FactionProto* enemy = nullptr;
    std::string allyId;
    std::string enemyId;
    // Ids without a template are passed over, and of several factions with the same role the last
    // one is shown. The pointers lead into the template data and are used only within this call.
    for (const auto& id : _selectedRealityProto.RefFacFaction)
    {
        const auto* faction = templates.TryGet<Gmt::FactionProto>(id);
        if (faction == nullptr)
            continue;
        if (faction->FactionRole == FactionRole::PFR_ALLY)
        {
            ally = faction;
            allyId = id;
        }
        else if (faction->FactionRole == FactionRole::PFR_ENEMY)
        {
            enemy = faction;
            enemyId = id;
        }
    }
    const auto show = [](Elements::ImageElement& image, Elements::TextElement& text, const Gmt::FactionProto* faction,
                         const std::string& id)
    {
        image.SetActive(faction != nullptr);
        text.SetActive(faction != nullptr);
        if (faction == nullptr)
            return;
        image.SetImagePath(Elements::UIAssetLoadHelper::GetFactionIconId(id), {});
        image.SetColor(Int2Color(faction->Color));
        text.SetText(faction->Name, {});
    };
    // A missing side shows no faction rather than the previous reality's.
    if (ally == nullptr || enemy == nullptr)
        Log().Warning("GMT with ID {0} is invalid", ally == nullptr ? allyId : enemyId);
    show(*_faction1Img, *_faction1Txt, ally, allyId);
    show(*_faction2Img, *_faction2Txt, enemy, enemyId);
}

// --- Rift energy and go

int AltRealitiesSelectController::GetRiftEnergyCost() const
{
    // An empty id gives no box without a lookup. A missing or empty box counts as a free switch,
    // so the cost is 0.
    const auto* box = !_selectedRealityProto.RefCbpCostToSwitch.empty()
                          ? Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::CostBoxProto>(
                                _selectedRealityProto.RefCbpCostToSwitch)
                          : nullptr;
    if (box == nullptr || box->Items.empty())
    {
        Log().Trace("cost box proto is null or empty");
        return 0;
    }
    int cost = 0;
    // The match is on part of the id, so a longer item id that contains RiftEnergyId counts too.
    for (const auto& item : box->Items)
        if (item.RefViItem.find(RiftEnergyId) != std::string::npos)
            cost = item.Count;
    return cost;
}

void AltRealitiesSelectController::RefreshRiftEnergy()
{
    const auto* item = VaultItemTemplate(RiftEnergyId);
    if (item == nullptr)
        Log().Warning("no vault item GMT found for {0}", RiftEnergyId);
    // Without the template the cap is 0, while the held amount and the cost are still shown.
    UpdateRiftEnergyCost(HeldRiftEnergy(), GetRiftEnergyCost(), item != nullptr ? item->MaxCount : 0);
}

void AltRealitiesSelectController::UpdateRiftEnergyCost(int owned, int needed, int cap)
{
    // Stored first, because UpdateGoButton reads m_owned and m_cost at the end.
    m_owned = owned;
    m_cost = needed;
    m_cap = cap;
    // A switch that costs nothing is always paid for; a fill past the cost shows full.
    const float fill =
        needed <= 0 ? 1.0F : std::clamp(static_cast<float>(owned) / static_cast<float>(needed), 0.0F, 1.0F);
    // Holding 30 of 120 fills 0.25; 150 of 120 gives 1.25 and is clamped to 1. The test for a cost
    // of 0 or less also keeps the division away from a zero divisor.
    _riftEnergyProgressFill->SetFillAmount(fill);
    // The progress text pairs the held amount with the cap, the cost text with the price: 30 held,
    // a cap of 500 and a cost of 120 give 30 and 500, then 30 and 120.
    _riftEnergyProgressTxt->SetText(kProgressFormatKey, NumberPair(owned, cap));
    _costTxt->SetText(kProgressFormatKey, NumberPair(owned, needed));
    _goTxt->SetText(kGoKey, {});
    UpdateGoButton();
}

void AltRealitiesSelectController::UpdateGoButton()
{
    // For the current reality the go picture is hidden and the button is off. For another one
    // costing 120, holding 30 shows the picture in grey with the button off, and holding 120 shows
    // it in white with the button on. The tint is applied only when a colour configuration was
    // found on opening.
    const bool other = !_selectedRealityId.empty() && _selectedRealityId != CurrentRealityId();
    const bool affordable = m_owned >= m_cost;
    _goButton->SetInteractable(other && affordable);
    _goImg->SetActive(other);
    if (_colorConfig != nullptr)
        _goImg->SetColor(affordable ? Engine::Color(1.0F, 1.0F, 1.0F, 1.0F) : Engine::Color(0.5F, 0.5F, 0.5F, 1.0F));
}

bool AltRealitiesSelectController::GoEnabled() const
{
    // Reads the button element's own data, so it follows what UpdateGoButton or the empty-list
    // branch last set, and adds that the screen must be open.
    const auto data = _goButton->Data();
    return _isAltRealitiesOpen && data._isActive && data._isInteractable;
}

void AltRealitiesSelectController::OnVaultItemUpdated(const std::string& itemId, int quantity)
{
    // Other items are ignored. The new amount comes from the event and not from the inventory, and
    // the update runs whether or not the screen is open.
    if (itemId.find(RiftEnergyId) == std::string::npos)
        return;
    const auto* item = VaultItemTemplate(itemId);
    if (item == nullptr)
        return;
    UpdateRiftEnergyCost(quantity, GetRiftEnergyCost(), item->MaxCount);
}

Engine::Color AltRealitiesSelectController::Int2Color(int color)
{
    // Reads the integer as packed red, green and blue bytes: 0x3366CC gives 51, 102 and 204, so
    // 0.2, 0.4 and 0.8. Bits above the low 24 are dropped and alpha is always 1; the unsigned cast
    // lets a negative value be shifted as plain bits.
    const auto bits = static_cast<std::uint32_t>(color);
    constexpr float kByte = 255.0F;
    return {static_cast<float>((bits >> 16U) & 0xFFU) / kByte, static_cast<float>((bits >> 8U) & 0xFFU) / kByte,
            static_cast<float>(bits & 0xFFU) / kByte, 1.0F};
}

// --- Buttons

void AltRealitiesSelectController::OnRightClicked()
{
    const int next = _selectedRealityIdx + 1;
    // At the last entry, index 2 of three, next is 3 and nothing happens.
    if (next >= static_cast<int>(_realitySubControllers.size()))
        return;
    _realityList->JumpToIndex(next);
    OnRealitySelected(next);
}

void AltRealitiesSelectController::OnLeftClicked()
{
    const int previous = _selectedRealityIdx - 1;
    if (previous < 0 || _realitySubControllers.empty())
        return;
    // The jump moves the list and the second call applies the selection, the same pair of calls as
    // on opening.
    _realityList->JumpToIndex(previous);
    OnRealitySelected(previous);
}

void AltRealitiesSelectController::OnGoClicked()
{
    // The button's state is the view's: a press that reaches a go the screen holds off sends nothing.
    if (!GoEnabled())
        return;
    auto& realities = Core::Singleton<State::IAltRealitiesManager>::Require();
    // The answer may come after the controller is gone. The weak pointer expires with m_alive and
    // is tested before this is touched.
    const std::weak_ptr<int> alive = m_alive;
    realities.SwitchReality(_selectedRealityId,
                            [this, alive]
                            {
                                if (!alive.expired())
                                    EnableRealityBanner();
                            },
                            {});
    // Set before the hiding starts, since CloseRealitySelect reads it to decide on the closed
    // trigger.
    _updateContextualDataOnClose = true;
    SetVisible(false);
}

void AltRealitiesSelectController::OnBackClicked()
{
    _updateContextualDataOnClose = true;
    SetVisible(false);
}

void AltRealitiesSelectController::OnSystemBackPressed()
{
    // The event is heard for the controller's whole life, so a press while the screen is closed is
    // ignored here. A running player experience holds the press back as well.
    if (!_isAltRealitiesOpen)
        return;
    const auto* queues = Core::Singleton<Progression::IPlayerExperienceQueueManager>::Get(); // none: no queue runs
    if (queues != nullptr && queues->IsRunningExperience())
        return;
    OnBackClicked();
}

void AltRealitiesSelectController::SetVisible(bool visible)
{
    _animator->SetBool(_visibleHash, visible);
}

// --- Banner and closing

void AltRealitiesSelectController::EnableRealityBanner()
{
    // The banner has a rect of its own, so CloseRealitySelect, which turns off the main rect, does
    // not switch it off.
    _newRealityRect->SetActive(true, false);
    _newRealityTxt->SetText(
        kNewRealityKey, Tokens({Elements::TextReference(Elements::TokenTypeEnum::AltRealities, _selectedRealityId)}));
    const std::weak_ptr<int> alive = m_alive;
    // In, then out, then off: each step starts when the one before has ended. The controller may
    // go between them, so both callbacks test the weak pointer first.
    _newRealityBannerTweenIn->StartSequence(
        [this, alive]
        {
            if (alive.expired())
                return;
            _newRealityBannerTweenOut->StartSequence(
                [this, alive]
                {
                    if (!alive.expired())
                        _newRealityRect->SetActive(false, false);
                });
        });
}

void AltRealitiesSelectController::CloseRealitySelect()
{
    _mainRect->SetActive(false, false);
    for (const auto& entry : _realitySubControllers)
        entry->ResetTweens();
    // Listeners and the trigger are told while _isAltRealitiesOpen is still true; it drops only
    // after both.
    Core::StaticCh<EvtRealitySelectClosed>::Send(EvtRealitySelectClosed{});
    // The closed trigger is sent after back or go, which set the flag, but not when a newly opened
    // map hid the screen.
    if (_updateContextualDataOnClose)
        SendRealitySelectClosedTrigger();
    _isAltRealitiesOpen = false;
}

void AltRealitiesSelectController::SendRealitySelectOpenedTrigger() const
{
    Protos::Common::TriggerProto trigger;
    auto& open = trigger.MutableScreenOpenTrigger();
    open.RefSciScreenInfoId = std::string(Core::Constants::UIScreenConst::MapId);
    open.Context = RealitiesContext();
    Activate(trigger);
}

void AltRealitiesSelectController::SendRealitySelectClosedTrigger() const
{
    Protos::Common::TriggerProto trigger;
    auto& close = trigger.MutableScreenCloseTrigger();
    close.RefSciScreenInfoId = std::string(Core::Constants::UIScreenConst::MapId);
    close.Context = RealitiesContext();
    Activate(trigger);
}

void AltRealitiesSelectController::OnScreenOpened()
{
    const auto current = Core::Singleton<Elements::IUIManager>::Require().CurrScreen();
    // Only the map screen counts; other screens leave the overlay as it is.
    if (current == nullptr || current->ScreenId() != Core::Constants::UIScreenConst::MapId)
        return;
    if (AsksForRealities(*current))
    {
        OpenRealitySelect();
        return;
    }
    // The map opened without the overlay: the screen hides, and clearing the flag first keeps the
    // closed trigger from being sent.
    _updateContextualDataOnClose = false;
    SetVisible(false);
}

} // namespace Ruvadi::Activities::AltRealities
