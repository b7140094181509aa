/*
 * Builds the character entries once, in the constructor, and hands the same shared objects to a
 * list element for display. After that, channel subscriptions refresh them: some act at once on
 * the entries a message names, while inventory records merely set _shouldUpdateCharacter, which
 * the next EvtInventoryUpdated spends on one full refresh. The list and the entries must exist
 * before the subscriptions, whose handlers walk _subControllers. Finalise, also run by the
 * destructor, ends the subscriptions before it disposes the entries.
 */
#include "avatar/ui/CharacterController.h"

#include "avatar/ui/CharacterSubController.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/heroes/NonPlayableCharacter.msg.h"
#include "protocol/inventory/AwayMissionStatus.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/EvtPlayerCharacterUpdate.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"
#include "state/api/StateChannels.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/elements/ListElement.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Avatar::UI
{

namespace F = Ruvadi::UI::Framework;

CharacterController::CharacterController() : BaseController(CONTROLLER_ID)
{
    characterList = F::MakeElement<F::ListElement>(kListId, CONTROLLER_ID);
    BuildEntries();

    _ch.Move(Core::StaticCh<State::EvtPlayerCharacterUpdate>::Subscribe(
        [this](const State::EvtPlayerCharacterUpdate& evt)
        {
            // Refreshes each entry with the id, not just the first one as Find would give:
            // BuildEntries does not make keys unique between heroes and non-playable characters.
            for (const auto& entry : _subControllers)
                if (entry->GetCharacterId() == evt.Id)
                    entry->UpdateCharacterData();
        }));
    _ch.Move(Core::StaticCh<F::EvtCurrentCharacter>::Subscribe(
        [this](const F::EvtCurrentCharacter& evt)
        {
            if (auto* entry = Find(evt.CharacterId))
                entry->UpdateCharacterData();
        }));
    // A shard or material record of a delta marks the entries for the refresh after the inventory update; a later
    // record of the same delta does not take the mark back.
    _ch.Move(State::StateChannels::SubscribeRecords<Protos::Inventory::PlayerVaultItem>(
        [this](const Protos::Inventory::PlayerVaultItem& item)
        {
            // The match may sit anywhere in the id, not just at its start, so text in front of the
            // marker does not stop it.
            if (item.RefViId.find(ShardId) != std::string::npos || item.RefViId.find(MaterialId) != std::string::npos)
                _shouldUpdateCharacter = true;
        }));
    _ch.Move(Core::StaticCh<State::EvtInventoryUpdated>::Subscribe(
        [this](const State::EvtInventoryUpdated&)
        {
            if (!_shouldUpdateCharacter)
                return;
            // One pass covers however many records set the mark: ten shard records before this
            // message cost a single refresh.
            RefreshAll();
            _shouldUpdateCharacter = false;
        }));
    _ch.Move(State::StateChannels::SubscribeRecords<Protos::Inventory::AwayMissionStatusProto>(
        [this](const Protos::Inventory::AwayMissionStatusProto&) { _shouldUpdateCharacter = true; }));
    _ch.Move(Core::StaticCh<F::EvtConsumableUsed>::Subscribe([this](const F::EvtConsumableUsed&) { RefreshAll(); }));
}

CharacterController::~CharacterController()
{
    Finalise();
}

void CharacterController::BuildEntries()
{
    std::vector<std::string> keys = Core::Singleton<State::IRosterManager>::Require().GetAllPlayableCharacterKeysSet();
    // Erasing before appending leaves the avatar's key exactly once and after the heroes, whether
    // or not the roster lists it: A, avatar, B becomes A, B, avatar.
    std::erase(keys, std::string(CharacterSubController::PlayerAvatarKey));
    keys.emplace_back(CharacterSubController::PlayerAvatarKey);
    for (auto& key : keys)
        _subControllers.push_back(std::make_shared<CharacterSubController>(std::move(key), CONTROLLER_ID, false));
    for (const auto& [id, npc] :
         Core::Singleton<State::IGmtManager>::Require().GetAll<Protos::Gmt::NonPlayableCharacterProto>())
        _subControllers.push_back(std::make_shared<CharacterSubController>(npc.RefCcdCombatData, CONTROLLER_ID, true));

    // A second vector over the same shared pointers, upcast for the list, so a refresh through
    // _subControllers reaches the rows the list holds.
    auto rows = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_subControllers.begin(),
                                                                                  _subControllers.end());
    characterList->SetListData(std::move(rows));
}

void CharacterController::RefreshAll()
{
    for (const auto& entry : _subControllers)
        entry->UpdateCharacterData();
}

CharacterSubController* CharacterController::Find(std::string_view key) const
{
    // With equal keys a hero wins over a non-playable entry, because BuildEntries adds the heroes
    // first.
    const auto found = std::find_if(_subControllers.begin(), _subControllers.end(),
                                    [key](const auto& entry) { return entry->GetCharacterId() == key; });
    return found != _subControllers.end() ? found->get() : nullptr;
}

void CharacterController::Finalise()
{
    _ch.Dispose();
    for (const auto& entry : _subControllers)
        entry->Dispose();
}

} // namespace Ruvadi::Avatar::UI
