/*
 * Keeps at most one animated actor on show and replaces or removes it as the element's data asks.
 * A new element and changed data both lead to ProcessNewData, which unloads, starts a load or
 * leaves things as they are. The actor may report that it is ready during its creation or later,
 * and both routes end in OnActorReadyCallback. The shown key, the weak actor reference and the
 * load token change together: a load sets them and UnloadVisuals resets them.
 */
#include "avatar/ui/CharacterModelUIControl.h"

#include "animation/api/AnimationSet.h"
#include "animation/api/IBasicAnimatedActor.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/ui/CharacterScreenEvents.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Transform.h"
#include "ui/framework/api/IUIElementInteractable.h"

#include <utility>

namespace Ruvadi::Avatar::UI
{

namespace F = Ruvadi::UI::Framework;
using Animation::IBasicAnimatedActor;

const Core::LogGroup& CharacterModelUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.character_model_control", Core::LogLevel::Error);
    return s_log;
}

void CharacterModelUIControl::OnNewElement()
{
    if (Element() != nullptr)
        ProcessNewData(Element()->GetData());
}

void CharacterModelUIControl::OnElementData()
{
    if (Element() != nullptr)
        ProcessNewData(Element()->GetData());
}

void CharacterModelUIControl::ProcessNewData(const F::ModelElementData& data)
{
    if (data._unloadModel)
    {
        UnloadVisuals();
        return;
    }
    // Data without a key is no request to unload: the model on show stays.
    if (data._charId.empty())
        return;
    if (m_shownKey != data._charId)
        LoadCharacterModel(data._charId);
    else
        UnloadVisuals(); // a repeated request for the shown character removes it
}

void CharacterModelUIControl::LoadCharacterModel(const std::string& charId)
{
    // Unloading first also clears m_shownKey, so charId must not be the string that ShownKey()
    // returns: it would be empty before the next line copies it.
    UnloadVisuals();
    m_shownKey = charId;
    std::optional<int> layer;
    if (!_layerOverride.empty())
    {
        if (const int named = Engine::LayerMask::NameToLayer(_layerOverride); named >= 0)
            layer = named;
        else
            Log().Error("Model control {0}: no render layer named {1}", Id(), _layerOverride);
    }
    // The callback holds a weak reference to this load's token. UnloadVisuals, a newer load or the
    // end of the control drops the token, so a late callback returns before it touches the
    // control.
    auto* actor = IBasicAnimatedActor::Instantiate(
        GetRuntime(), charId, _modelParent != nullptr ? _modelParent : &Owner().GetTransform(), {1.0F, 1.0F, 1.0F},
        _idleFidgetConfig,
        [this, token = std::weak_ptr<const int>(m_loadToken = std::make_shared<const int>(0))]
        {
            if (token.expired())
                return; // a load this control has given up
            if (_animatedActor.Get() == nullptr)
                m_readyWhileCreating = true; // within the actor's creation: handled once it is held
            else
                OnActorReadyCallback();
        },
        layer, IBasicAnimatedActor::DEFAULT_FEATURE_ANIMS);
    _animatedActor = actor != nullptr ? Engine::MakeWeakRef(actor) : Engine::WeakRef<IBasicAnimatedActor>();
    // The exchange clears the flag even when no actor came back, so an early callback of a failed
    // load can't carry over to the next one.
    if (std::exchange(m_readyWhileCreating, false) && actor != nullptr)
        OnActorReadyCallback();
}

void CharacterModelUIControl::OnActorReadyCallback()
{
    auto* actor = _animatedActor.Get();
    if (actor == nullptr)
        return;
    actor->SetAnimState(_animState, _animationEndBehavior);
    const auto* mesh = actor->GetMeshInstance();
    if (Engine::GameObject* model = mesh != nullptr ? mesh->Mesh() : nullptr)
    {
        Core::MiscHelper::SetLayerRecursively(model, CHARACTER_SECONDARY_LAYER);
        if (const auto* rig = model->GetComponent<Animation::RigTypeHelper>())
        {
            Core::StaticCh<EvtCharacterModelLoaded>::Send(EvtCharacterModelLoaded{rig->RigType});
            for (const auto& offset : _loadSettings.rigOffsets)
                if (offset.rigType == rig->RigType)
                {
                    // Without a model parent nothing is moved, but the search still ends at the
                    // first match.
                    if (_modelParent != nullptr)
                        _modelParent->LocalPosition = offset.rigPosition;
                    break;
                }
        }
    }
    if (auto* interactable = dynamic_cast<F::IUIElementInteractable<>*>(Element()))
        interactable->OnInteraction();
    else
        Log().Error("Model control {0} has no element to report its load to", Id());
    if (OnCharacterLoaded)
        OnCharacterLoaded(actor->Owner().GetTransform());
}

void CharacterModelUIControl::UnloadVisuals()
{
    m_shownKey.clear();
    // The token goes before the actor does, so a ready callback that arrives during or after
    // Dispose counts as given up.
    m_loadToken.reset();
    if (auto* actor = _animatedActor.Get())
        actor->Dispose();
    _animatedActor = {};
}

Animation::IBasicAnimatedActor* CharacterModelUIControl::AnimatedActor() const
{
    return _animatedActor.Get();
}

} // namespace Ruvadi::Avatar::UI
