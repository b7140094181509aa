/*
 * Shows the heroic choice interface and holds the playback until an event answers it. The first
 * tick builds the objects, registers their controls and subscribes; the event callbacks only store
 * the answer in the instance, and each later tick polls it. Fixup has to run before the first
 * tick, because without a context the action finishes at once. OnDispose undoes the registration
 * and the subscriptions.
 */
#include "cinematics/HeroicChoiceAction.h"

#include "cinematics/AbstractActor.h"
#include "cinematics/actors/CameraActor.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/api/IUIControl.h"

namespace Ruvadi::Cinematics
{
const Core::LogGroup& HeroicChoiceAction::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("cinematics.heroic_choice", Core::LogLevel::Error);
    return s_log;
}

std::unique_ptr<AbstractActionInstance> HeroicChoiceAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

Engine::Camera* HeroicChoiceAction::GetTargetCamera() const
{
    return _bgUICamera != nullptr ? _bgUICamera->GetForegroundCamera() : nullptr;
}

// Hides the object but does not destroy it. The instance keeps its own reference under the same
// name, so a screen made by a playback is not reached from here.
void HeroicChoiceAction::ClearReference()
{
    if (Engine::GameObject* choices = _heroicEncounterChoicesUI.Get())
        choices->SetActive(false);
}

void HeroicChoiceAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _ctx = &context;
}

ActionState HeroicChoiceAction::Instance::DoTick(IAttributeList& /*dest*/, float frame)
{
    // Decided before anything is built, so a simulation leaves no interface objects and no
    // subscriptions behind.
    if (_ctx == nullptr || _ctx->IsSimulation())
        return ActionState::Done;
    // The start frame doubles as the first-tick mark: it is -1 until set, and a first tick at
    // frame 0 stores 0, which no longer passes this test. This relies on frames not being
    // negative.
    if (_startFrame < 0.0f)
    {
        _startFrame = frame;
        CreateBranchingChoiceUI();
        _chList = Core::StaticCh<EvtChoicesPressed>::Subscribe([this](const EvtChoicesPressed& e)
                                                               { _selectedChoice = e.ChoiceIdx; });
        // Joins the first subscription in the same list, so one Dispose ends both.
        _chList.Move(Core::StaticCh<EvtChoicesCancelled>::Subscribe([this](const EvtChoicesCancelled&)
                                                                    { _isCancelled = true; }));
    }
    // Option 0 is a real choice, hence -1 for none: picking 0 makes the first test false and
    // finishes. Cancelling leaves the choice at -1, so it needs its own flag.
    return _selectedChoice < 0 && !_isCancelled ? ActionState::Running : ActionState::Done;
}

void HeroicChoiceAction::Instance::CreateBranchingChoiceUI()
{
    Engine::Runtime& runtime = m_action.GetRuntime();
    Engine::Camera* camera = m_action.GetTargetCamera();
    Engine::Transform* parent = camera != nullptr ? &camera->Owner().GetTransform() : nullptr;
    if (camera == nullptr)
    {
        // The screen needs its camera: without one it is shown alone, under the playback.
        Log().Error("{0}: no background camera; the heroic choice is shown without its background",
                    m_action.Owner().Name());
        parent = _ctx != nullptr ? _ctx->Root() : nullptr;
    }
    // The background is made only with a camera to draw it, and only while this instance has none
    // alive. A missing template just skips it.
    if (camera != nullptr && _bgUI.Get() == nullptr && m_action._bgUIPrefab != nullptr)
    {
        Engine::GameObject& background = m_action._bgUIPrefab->Instantiate(runtime, parent);
        const AbstractActor* actor = m_action.Actor();
        const Cutscene* cutscene = actor != nullptr ? actor->OwningCutscene() : nullptr;
        // The layer index comes from the cutscene's own mapping; without an actor or its cutscene
        // the object keeps the layers of its template.
        if (cutscene != nullptr)
            Core::MiscHelper::SetLayerRecursively(&background, cutscene->LayerMaskToLayerIndex(m_action._bgUILayer));
        if (auto* canvas = background.GetComponent<Engine::Canvas>())
        {
            canvas->SetWorldCamera(camera->Owner().GetComponentShared<Engine::Camera>());
            canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        }
        _bgUI = &background;
        AddUIControls(background);
    }
    // Unlike the background, the screen does not depend on the camera: parent is then the playback
    // root, or null without one.
    if (_heroicEncounterChoicesUI.Get() == nullptr && m_action._uiPrefab != nullptr)
    {
        Engine::GameObject& screen = m_action._uiPrefab->Instantiate(runtime, parent);
        _heroicEncounterChoicesUI = &screen;
        AddUIControls(screen);
    }
    RegisterUIControls();
}

void HeroicChoiceAction::Instance::AddUIControls(Engine::GameObject& object)
{
    // Inactive children count too, so a control that starts hidden is registered with the rest.
    for (auto* control :
         object.GetComponentsInChildren<Ruvadi::UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
    {
        // The control interface does not give the owning object, so it is reached by a cast to
        // Component. A control that is no component gets a null object and is passed over when
        // registering and unregistering.
        auto* component = dynamic_cast<Engine::Component*>(control);
        _uiControls.push_back(Control{component != nullptr ? &component->Owner() : nullptr, control});
    }
}

void HeroicChoiceAction::Instance::RegisterUIControls()
{
    // Ui is a raw pointer that dies with its object, so the object reference is tested before each
    // use. A failed registration is logged and the remaining controls still get their turn.
    for (const Control& control : _uiControls)
        if (control.Object.Get() != nullptr)
            if (auto registered = control.Ui->Register(true); !registered)
                Log().Warning("{0}: a control did not register: {1}", m_action.Owner().Name(),
                              registered.Error().Message);
}

// Controls whose object is already gone are skipped. Clearing the list leaves a repeated call
// nothing to unregister.
void HeroicChoiceAction::Instance::OnDispose()
{
    for (const Control& control : _uiControls)
        if (control.Object.Get() != nullptr)
            control.Ui->Unregister();
    _uiControls.clear();
    _chList.Dispose();
}

} // namespace Ruvadi::Cinematics
