/*
 * Stages three actors in slots 0 to 2 and keeps a slot's actor, key, ready flag and load token at
 * the same index of four arrays. A roster update clears the flags and runs LoadCharacter per slot,
 * which keeps, empties or replaces what is there; readiness then comes in through
 * OnActorReadyCallback, at once or when the actor reports. A cycle event shifts actors, tokens and
 * keys together, and has to arrive before the matching update for the moved models to be reused.
 */
#include "avatar/ui/CharacterInfoModelManager.h"

#include "animation/api/AnimationSet.h"
#include "animation/api/IBasicAnimatedActor.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/ui/CharacterScreenEvents.h"
#include "core/MiscHelper.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Avatar::UI
{

using Animation::IBasicAnimatedActor;

void CharacterInfoModelManager::Awake()
{
    _chList.Move(Core::StaticCh<EvtRosterScreenCharacterUpdated>::Subscribe(
        [this](const EvtRosterScreenCharacterUpdated& evt) { OnCharacterUpdated(evt); }));
    _chList.Move(
        Core::StaticCh<EvtRosterScreenCycle>::Subscribe([this](const EvtRosterScreenCycle& evt) { OnCycle(evt); }));
}

void CharacterInfoModelManager::OnDestroy()
{
    _chList.Dispose();
}

IBasicAnimatedActor* CharacterInfoModelManager::Actor(int slot) const
{
    return _actors[static_cast<std::size_t>(slot)].Get();
}

bool CharacterInfoModelManager::AllReady() const
{
    return std::all_of(_charReady.begin(), _charReady.end(), [](bool ready) { return ready; });
}

void CharacterInfoModelManager::OnCharacterUpdated(const EvtRosterScreenCharacterUpdated& evt)
{
    // All flags drop before the first load, since a kept or empty slot reports ready within
    // LoadCharacter: with old flags still set, slot 0 would announce all models ready while slots
    // 1 and 2 had yet to load.
    _charReady.fill(false);
    LoadCharacter(evt.LeftCharacterKey, 0);
    LoadCharacter(evt.ActiveCharacterKey, 1);
    LoadCharacter(evt.RightCharacterKey, 2);
}

void CharacterInfoModelManager::DisposeSlot(int slot)
{
    if (auto* actor = Actor(slot))
        actor->Dispose();
    _actors[static_cast<std::size_t>(slot)] = {};
    // Without its token, a ready call still to come for the disposed actor finds no slot and
    // cannot mark the next occupant ready.
    m_loadTokens[static_cast<std::size_t>(slot)].reset();
}

void CharacterInfoModelManager::LoadCharacter(const std::string& key, int slot)
{
    const auto at = static_cast<std::size_t>(slot);
    // An equal key is not enough: after a failed creation the key is stored but no actor is there,
    // so the same key has to try again.
    if (_charIds[at] == key && (key.empty() || Actor(slot) != nullptr))
    {
        OnActorReadyCallback(slot);
        return;
    }
    DisposeSlot(slot);
    _charIds[at] = key;
    if (key.empty())
    {
        OnActorReadyCallback(slot);
        return;
    }
    // The ready call finds the actor's slot when it comes: a step may have moved the actor, and an actor may be
    // ready within its own creation, before its slot holds it.
    auto token = std::make_shared<const int>(slot);
    m_loadTokens[at] = token;
    const std::weak_ptr<const int> weakToken = token;
    auto* actor = IBasicAnimatedActor::Instantiate(
        GetRuntime(), key, &Owner().GetTransform(), {1.0F, 1.0F, 1.0F}, _idleFidgetConfig,
        [this, weakToken]
        {
            const auto held = weakToken.lock();
            for (int s = 0; held != nullptr && s < NUM_CHARS_LOADED; ++s)
                if (m_loadTokens[static_cast<std::size_t>(s)] == held)
                {
                    if (Actor(s) == nullptr)
                        m_readyWhileCreating = true;
                    else
                        OnActorReadyCallback(s);
                    return;
                }
        },
        std::nullopt, IBasicAnimatedActor::DEFAULT_FEATURE_ANIMS);
    if (actor == nullptr)
    {
        // A mark left set would report the next created actor ready too early. The slot's own flag
        // stays false, which holds back the all-loaded event until a later update fills or empties
        // the slot.
        m_readyWhileCreating = false;
        return; // no actor factory or no configuration: logged where it failed
    }
    _actors[at] = Engine::MakeWeakRef(actor);
    if (at < CharacterPositions.size() && CharacterPositions[at] != nullptr)
    {
        auto& transform = actor->Owner().GetTransform();
        transform.SetPositionAndRotation(CharacterPositions[at]->Position(), transform.Rotation());
    }
    if (std::exchange(m_readyWhileCreating, false))
        OnActorReadyCallback(slot);
}

void CharacterInfoModelManager::OnActorReadyCallback(int slot)
{
    _charReady[static_cast<std::size_t>(slot)] = true;
    CheckAndSendAllCharsReady();
    auto* actor = Actor(slot);
    if (actor == nullptr)
        return;
    Core::MiscHelper::SetLayerRecursively(&actor->Owner(), kModelLayer);
    actor->SetAnimState(AnimState, Animation::OnAnimationEndBehavior::Loop);
    // Slot 1 is the centre; a side model needs its layer and idle state but sends no rig.
    if (slot != 1)
        return;
    const auto* mesh = actor->GetMeshInstance();
    const Engine::GameObject* model = mesh != nullptr ? mesh->Mesh() : nullptr;
    // A model authored without a rig helper has the common rig: the screen camera still finds its place.
    if (model != nullptr)
        Core::StaticCh<EvtCharacterModelLoaded>::Send(EvtCharacterModelLoaded{Animation::RigTypeHelper::Of(*model)});
}

void CharacterInfoModelManager::CheckAndSendAllCharsReady()
{
    if (AllReady())
        Core::StaticCh<EvtCharacterInfoAllModelsLoaded>::Send(EvtCharacterInfoAllModelsLoaded());
}

void CharacterInfoModelManager::Slide(int slot)
{
    auto* actor = Actor(slot);
    const auto at = static_cast<std::size_t>(slot);
    if (actor == nullptr || at >= CharacterPositions.size() || CharacterPositions[at] == nullptr)
        return;
    Engine::Move(Ruvadi::UI::Controls::Tweens::SequenceTweens(*this), actor->Owner().GetTransform(),
                 CharacterPositions[at]->Position(), 1.0);
}

void CharacterInfoModelManager::OnCycle(const EvtRosterScreenCycle& evt)
{
    if (evt.IsLeftCycle)
    {
        // A left step turns A, B, C into empty, A, B. Slot 2 is disposed first and the copies run
        // from the right, so nothing is overwritten before it has moved. Slot 0 is then cleared
        // without a dispose, as its actor now belongs to slot 1.
        DisposeSlot(2);
        _actors[2] = _actors[1];
        _actors[1] = _actors[0];
        _actors[0] = {};
        m_loadTokens[2] = std::move(m_loadTokens[1]);
        m_loadTokens[1] = std::move(m_loadTokens[0]);
        m_loadTokens[0].reset();
        _charIds[2] = std::move(_charIds[1]);
        _charIds[1] = std::move(_charIds[0]);
        // A moved-from string has an unspecified value, so the clear is needed to make the slot's
        // key truly empty.
        _charIds[0].clear();
        Slide(1);
        Slide(2);
    }
    else
    {
        // The mirror of the left step: A, B, C becomes B, C, empty, so the copies run from the
        // left.
        DisposeSlot(0);
        _actors[0] = _actors[1];
        _actors[1] = _actors[2];
        _actors[2] = {};
        m_loadTokens[0] = std::move(m_loadTokens[1]);
        m_loadTokens[1] = std::move(m_loadTokens[2]);
        m_loadTokens[2].reset();
        _charIds[0] = std::move(_charIds[1]);
        _charIds[1] = std::move(_charIds[2]);
        _charIds[2].clear();
        Slide(0);
        Slide(1);
    }
}

} // namespace Ruvadi::Avatar::UI
