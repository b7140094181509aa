/*
 * Runs the wait for the portal tap. The element is referenced from the authored action through a
 * mutable field, so const methods can make and clear it, while the instance holds the timing, the
 * subscription and a flag telling whether it made the element. The completion event only raises a
 * flag; the next tick does the teardown, and OnDispose covers a playback that stops earlier.
 */
#include "cinematics/IntroCineOpenPortalAction.h"

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/CutsceneUiParent.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/ui/OpenPortalUI_Tap.h"
#include "core/MiscHelper.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> IntroCineOpenPortalAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

// Looked up afresh on each call, so an element destroyed elsewhere reads as null instead of
// leaving a stale pointer.
UI::OpenPortalUI_Tap* IntroCineOpenPortalAction::Element() const
{
    Engine::GameObject* object = _openPortalUITap.Get();
    return object != nullptr ? object->GetComponent<UI::OpenPortalUI_Tap>() : nullptr;
}

UI::OpenPortalUI_Tap* IntroCineOpenPortalAction::CreateElement(Engine::Transform* parent) const
{
    if (openPortalTapPrefab == nullptr)
        return nullptr;
    Engine::GameObject& made = openPortalTapPrefab->Instantiate(Owner().GetRuntime(), parent);
    auto* tap = made.GetComponent<UI::OpenPortalUI_Tap>();
    // The new object is destroyed before its reference is stored, so a template without the tap
    // component never leaves a stray object or an element that Element would find.
    if (tap == nullptr)
    {
        AbstractActor::Log().Error("{0}: the portal tap template {1} has no tap element", Owner().Name(),
                                   openPortalTapPrefab->Name());
        Owner().GetRuntime().Destroy(made);
        return nullptr;
    }
    _openPortalUITap = &made;
    tap->Initialize(_angleAmountToComplete);
    return tap;
}

// Does nothing harmful when the element is already gone: the destroy is skipped and the reference
// is reset anyway.
void IntroCineOpenPortalAction::ClearDialogReference() const
{
    if (Engine::GameObject* element = _openPortalUITap.Get())
        element->GetRuntime().Destroy(*element);
    _openPortalUITap.Reset();
}

void IntroCineOpenPortalAction::CheckAndCreateOpenPortalUI(Engine::Transform* parent) const
{
    if (_openPortalUITap.Get() != nullptr)
        return;
    if (UI::OpenPortalUI_Tap* tap = CreateElement(parent))
    {
        // The element's own mask, not its actor's: the tool places it on the layer the author gave the action.
        const Cutscene* cutscene = CutsceneOf(*this);
        // Falls back to layer 0 when the action belongs to no cutscene, as there is then no
        // mapping for the mask.
        Core::MiscHelper::SetLayerRecursively(&tap->Owner(),
                                              cutscene != nullptr ? cutscene->LayerMaskToLayerIndex(_layers) : 0);
    }
}

void IntroCineOpenPortalAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    m_ctx = &context;
}

// Only records the event. Disposing the subscription here would end it from inside its own
// callback.
void IntroCineOpenPortalAction::Instance::OpenPortalCompleted(const EvtOpenPortalCompleted& /*event*/)
{
    m_hasCompletedAction = true;
}

ActionState IntroCineOpenPortalAction::Instance::DoTick(IAttributeList& /*dest*/, float frame)
{
    if (m_ctx == nullptr || m_ctx->IsSimulation())
        return ActionState::Done;
    if (m_startFrame < 0.0f)
    {
        m_startFrame = m_lastLineStartFrame = frame;
        // Returns before subscribing, so there is nothing to undo for this case.
        if (m_action.openPortalTapPrefab == nullptr)
        {
            AbstractActor::Log().Error("{0}: no portal tap template, so nothing can open the portal; not waiting",
                                       m_action.Owner().Name());
            return ActionState::Done;
        }
        // An element already on the action is reused, and m_madeElement stays false, so a playback
        // cut short leaves it in place.
        if (m_action.Element() == nullptr)
        {
            // The element becomes a sibling of the actor's root object; without an actor, a root
            // or a parent it is created with a null parent.
            Engine::GameObject* root = Actor() != nullptr ? Actor()->GetRootGameObject() : nullptr;
            Engine::Transform* parent = root != nullptr ? root->GetTransform().Parent() : nullptr;
            if (UI::OpenPortalUI_Tap* tap = m_action.CreateElement(parent))
            {
                tap->SetVisibility(false);
                m_madeElement = true;
            }
        }
        m_chList = Core::StaticCh<EvtOpenPortalCompleted>::Subscribe([this](const EvtOpenPortalCompleted& e)
                                                                     { OpenPortalCompleted(e); });
    }
    // With a first tick at frame 100 and a duration of 30, the element is shown from frame 130 on.
    // The request repeats on each later tick, and an element that has gone is skipped.
    if (UI::OpenPortalUI_Tap* tap = m_action.Element();
        tap != nullptr && frame >= m_lastLineStartFrame + static_cast<float>(m_action._duration))
        tap->SetVisibility(true);
    // Tested after the delay but not tied to it: a completion that arrives before the element is
    // shown ends the wait too.
    if (!m_hasCompletedAction)
        return ActionState::Running;
    m_chList.Dispose();
    m_action.ClearDialogReference();
    // Ownership ends with the element. Left true, OnDispose could destroy one that another
    // playback has since put on the shared action.
    m_madeElement = false;
    return ActionState::Done;
}

// After a normal finish both steps find nothing left to do; in a playback cut short they end the
// subscription and remove the element this instance made.
void IntroCineOpenPortalAction::Instance::OnDispose()
{
    m_chList.Dispose();
    if (m_madeElement)
        m_action.ClearDialogReference();
    m_madeElement = false;
}

} // namespace Ruvadi::Cinematics
