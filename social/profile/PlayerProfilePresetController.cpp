/*
 * Control enters here from three sides: button presses, the player profile record, and the
 * completion that comes back with EvtAvatarPresetIndexUpdated. The constructor subscribes to the
 * record and builds one sub-controller per configured slot; each slot evaluates its own condition
 * and hands its press back by index. A press and the record both end in SetPreset, which only
 * sends the event: the selected mark moves when the receiver runs OnSetIndex. The slots live in
 * _presetSubControllers, which the list shares, and a slot's position there equals its index.
 */
#include "social/profile/PlayerProfilePresetController.h"

#include "avatar/api/AvatarEvents.h"
#include "avatar/api/IAvatarManager.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/ProfileElements.h"
#include "state/api/IConditionalManager.h"
#include "state/api/StateChannels.h"
#include "ui/framework/elements/ListElement.h"

#include <limits>
#include <string>

namespace Ruvadi::Social::Profile
{
namespace
{

namespace F = UI::Framework;
namespace E = ProfileElements;
using Core::Singleton;

// A slot without a condition has nothing to meet; otherwise the condition must hold now (one that cannot be
// evaluated does not).
bool SlotAvailable(const Protos::Gmt::AvatarPresetSlot& slot)
{
    // Tested before the manager is fetched, so a slot without a condition stays available even
    // when no condition manager exists.
    if (slot.RefCondAvailabilityCond.empty())
        return true;
    const auto* conditions = Singleton<State::IConditionalManager>::Get(); // none: nothing can be shown as met
    return conditions != nullptr && conditions->Holds(slot.RefCondAvailabilityCond, nullptr);
}

} // namespace

// The element ids are built from _parentId and Id(), so the base and _parentId must be initialised
// before the elements. Members initialise in the order the class declares them, not in the order
// of this list, so keep _parentId declared above the elements.
PlayerProfilePresetSubController::PlayerProfilePresetSubController(std::string id, std::string parentId, int index,
                                                                   Protos::Gmt::AvatarPresetSlot presetSlot,
                                                                   std::function<void(int)> onClick)
    : BaseSubController(std::move(id)), _parentId(std::move(parentId)), _index(index),
      _presetSlot(std::move(presetSlot)), _selectedRect(E::Rect(_parentId.c_str(), Id() + _selectedId, false)),
      _lockedRect(E::Rect(_parentId.c_str(), Id() + _lockedId, false)),
      _availableRect(E::Rect(_parentId.c_str(), Id() + _availableId, false)),
      _button(E::Button(_parentId.c_str(), Id() + _buttonId,
                        [index, onClick = std::move(onClick)]
                        {
                            // Calling an empty std::function throws, so a slot made without a
                            // handler ignores the press instead.
                            if (onClick)
                                onClick(index);
                        })),
      _slotText(E::Text(_parentId.c_str(), Id() + _slotTextId))
{
    // The index counts from 0 but the label counts from 1: index 0 passes the number "1" to the
    // text key.
    _slotText->SetText(_slotLocKey, std::make_shared<const std::vector<F::TextReference>>(std::vector<F::TextReference>{
                                        F::TextReference(F::TokenTypeEnum::Number, std::to_string(index + 1))}));
    // Sets m_available and the two frames from the start, so Available() has a real answer before
    // the window is first opened.
    UpdateState();
}

void PlayerProfilePresetSubController::UpdateState()
{
    // The result is kept for Available(), which doesn't evaluate the condition again. The locked
    // and available frames are set from this one value, so exactly one of them is switched on.
    m_available = SlotAvailable(_presetSlot);
    _lockedRect->SetActive(!m_available, false);
    _availableRect->SetActive(m_available, false);
}

void PlayerProfilePresetSubController::UpdateSelectedIndex(int selectedIndex)
{
    // Every slot receives the same index and compares it with its own, so marking one slot also
    // unmarks the previous one. An index that matches no slot clears all the marks.
    _selectedRect->SetActive(selectedIndex == _index, false);
}

const Core::LogGroup& PlayerProfilePresetController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

PlayerProfilePresetController::PlayerProfilePresetController()
    : BaseController(ControllerId), _windowRect(E::Rect(ControllerId, "rect_window", false)),
      _presetList(F::MakeElement<F::ListElement>(std::string(_presetListId), std::string(ControllerId))),
      _openPresetWindowButton(E::Button(ControllerId, "btn_preset", [this] { OnOpenPresetWindow(); })),
      _backButton(E::Button(ControllerId, "btn_back", [this] { OnClosePresetWindow(); })),
      _backgroundButton(E::Button(ControllerId, "btn_background", [this] { OnClosePresetWindow(); }))
{
    // The handler captures this, so its subscription is kept in a member of the controller.
    // OnChannel ends it by returning RemoveListener.
    _subscriptions = State::StateChannels::SubscribeRecords<Protos::PlayerProfileProto>(
        [this](const Protos::PlayerProfileProto& profile) { return OnChannel(profile); });
    CreateSubControllers();
}

// m_life is declared last and so is destroyed first; from then on a late OnSetIndex finds its weak
// pointer expired.
PlayerProfilePresetController::~PlayerProfilePresetController() = default;

// Lists the controller's own elements only; those of the slots belong to the sub-controllers in
// the list.
F::FieldElementList PlayerProfilePresetController::FieldElements() const
{
    return {_windowRect, _presetList, _openPresetWindowButton, _backButton, _backgroundButton};
}

// Appends to _presetSubControllers without clearing it, and the constructor runs it once. Without
// a configuration the list gets no data and there are no slots to press, but SetPreset still sends
// its event.
void PlayerProfilePresetController::CreateSubControllers()
{
    const auto* avatars = Singleton<Avatar::IAvatarManager>::Get(); // none: no configuration either
    const auto* config = avatars != nullptr ? avatars->ConfigValues() : nullptr;
    if (config == nullptr)
    {
        Log().Error("{0}", kNoConfig);
        return;
    }
    std::vector<std::shared_ptr<F::ISubController>> rows;
    // Indices are int throughout, so the size is capped at the largest int before the cast.
    const int count =
        static_cast<int>(std::min<std::size_t>(config->DefaultPresetSlots.size(), std::numeric_limits<int>::max()));
    for (int i = 0; i < count; ++i)
    {
        // For i = 2 the id is "list_preset.preset_sub_2", and its locked frame becomes
        // "list_preset.preset_sub_2.locked". The slot data is taken by value, so the
        // sub-controller doesn't refer back to the configuration.
        auto slot = std::make_shared<PlayerProfilePresetSubController>(
            Core::Format("{0}{1}", _presetListSubId, i), ControllerId, i,
            config->DefaultPresetSlots[static_cast<size_t>(i)], [this](int index) { OnPresetClicked(index); });
        // Both vectors share the same object: this one keeps the concrete type for UpdateState and
        // Available, the other hands it to the list as an ISubController. The copy must come
        // before the move below, which leaves slot null.
        _presetSubControllers.push_back(slot);
        rows.push_back(std::move(slot));
    }
    _presetList->SetListData(std::make_shared<const std::vector<std::shared_ptr<F::ISubController>>>(std::move(rows)));
}

void PlayerProfilePresetController::OnPresetClicked(int index)
{
    // The negative test comes first, because the cast would turn a negative index into a huge
    // unsigned one.
    if (index < 0 || static_cast<std::size_t>(index) >= _presetSubControllers.size())
        return;
    auto& slot = *_presetSubControllers[static_cast<std::size_t>(index)];
    // The condition may have changed since the window opened: the press itself decides.
    slot.UpdateState();
    auto* road = Singleton<IPlayerProfileRoadObserver>::Get(); // none: a run that prints no road
    if (!slot.Available())
    {
        // The flag tells the observer that the slot was locked; no event is sent and the current
        // selection stays.
        if (road != nullptr)
            road->OnPresetSlot(index, true);
        return;
    }
    if (road != nullptr)
        road->OnPresetSlot(index, false);
    SetPreset(index);
}

// Checks neither the upper bound nor the slot's condition: OnPresetClicked has done both for a
// press, while the profile's active preset is sent on as it stands. The marks don't change here
// but in OnSetIndex.
void PlayerProfilePresetController::SetPreset(int index)
{
    // The event carries an unsigned index, in which -1 would become 4294967295.
    if (index < 0)
    {
        Log().Error("Preset index {0} is no slot", index);
        return;
    }
    Core::StaticCh<Avatar::EvtAvatarPresetIndexUpdated>::Send(
        Avatar::EvtAvatarPresetIndexUpdated{.PresetIndex = static_cast<std::uint32_t>(index),
                                            .OnSetIndex = [this, index, life = std::weak_ptr<int>(m_life)]
                                            {
                                                // Must come before any use of this. The weak pointer
                                                // doesn't keep the controller alive, it only tells
                                                // whether it still exists.
                                                if (life.expired())
                                                    return;
                                                for (const auto& slot : _presetSubControllers)
                                                    slot->UpdateSelectedIndex(index);
                                            }});
}

Core::ChListenerResult PlayerProfilePresetController::OnChannel(const Protos::PlayerProfileProto& profile)
{
    // The record's index is unsigned while SetPreset takes an int, so a value above 2147483647 is
    // logged instead of being cast to a negative number.
    const std::uint32_t active = profile.ActivePresetIndex;
    if (active > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        Log().Error("Active preset {0} is no slot", active);
    else
        SetPreset(static_cast<int>(active));
    // Returned for a rejected index too: only the first record counts, so later ones can't
    // override what the player has picked since.
    return Core::ChListenerResult::RemoveListener;
}

void PlayerProfilePresetController::OnOpenPresetWindow()
{
    // Conditions are evaluated again before the window is shown, so it doesn't appear with frames
    // from an earlier opening.
    UpdateSubControllers();
    _windowRect->SetActive(true, false);
}

// Shared by the back button and the background button. The slots keep their marks and their last
// availability while the window is hidden.
void PlayerProfilePresetController::OnClosePresetWindow()
{
    _windowRect->SetActive(false, false);
}

// Refreshes availability only; the selected marks are left alone.
void PlayerProfilePresetController::UpdateSubControllers()
{
    for (const auto& slot : _presetSubControllers)
        slot->UpdateState();
}

} // namespace Ruvadi::Social::Profile
