#include "cinematics/ShowSkipCinematicUIAction.h"

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/ui/SkipCinematicUI.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Cinematics
{

const Core::LogGroup& ShowSkipCinematicUIAction::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("cinematics.show_skip_ui", Core::LogLevel::Error);
    return s_log;
}

std::unique_ptr<AbstractActionInstance> ShowSkipCinematicUIAction::InstantiateAction() const
{
    // The button and its subscription belong to the authored action (every playback's instance shows the same
    // one), so the instance works on the action itself.
    return std::make_unique<SkipCinematicInstance>(const_cast<ShowSkipCinematicUIAction&>(*this));
}

void ShowSkipCinematicUIAction::CheckAndCreateSkipCinematicUI(Engine::GameObject& parent)
{
    if (_skipCinematicUIPrefab.Get() != nullptr || m_skipCinematicUILayout != nullptr)
    {
        InitSkipCinematicUI(parent);
        return;
    }
    // The address holds an object to copy or a template to build.
    const auto load = GetRuntime().Content().LoadObjectAsync(SKIP_CINEMATIC_UI_ADDRESSABLE_NAME);
    load.OnCompleted(
        [this, life = Owner().LifeToken(), parentRef = Engine::ObjectRef(&parent),
         shownBy = m_shownBy](const Engine::AsyncOperationHandle<Engine::Object>& done)
        {
            auto* object = dynamic_cast<Engine::GameObject*>(done.Result());
            const auto* layout = dynamic_cast<const Engine::ObjectTemplate*>(done.Result());
            // The action may be gone before the load.
            if (life.expired() || (object == nullptr && layout == nullptr))
            {
                done.Release();
                return;
            }
            // Kept by the action (and the load with it) so that later playbacks need no load.
            if (object != nullptr)
                _skipCinematicUIPrefab = object;
            else
                m_skipCinematicUILayout = std::shared_ptr<const Engine::ObjectTemplate>(
                    std::shared_ptr<void>(nullptr, [done](void*) { done.Release(); }), layout);
            // Only for the instance that asked, and only while its button is still wanted.
            Engine::GameObject* where = parentRef.Get();
            if (where != nullptr && m_shownBy == shownBy && shownBy != nullptr)
                InitSkipCinematicUI(*where);
        });
}

void ShowSkipCinematicUIAction::InitSkipCinematicUI(Engine::GameObject& parent)
{
    if (_skipCinematicUI.Get() != nullptr)
        return;
    Engine::GameObject* made = nullptr;
    if (const Engine::GameObject* prefab = _skipCinematicUIPrefab.Get())
        made = &Engine::ObjectCloner::Clone(GetRuntime(), *prefab, &parent.GetTransform());
    else if (m_skipCinematicUILayout != nullptr)
        made = &m_skipCinematicUILayout->Instantiate(GetRuntime(), &parent.GetTransform());
    if (made == nullptr)
        return;
    made->SetActive(true);
    _skipCinematicUI = made;
    _chList = Core::StaticCh<EvtSkipCinematicPressed>::Subscribe([this](const EvtSkipCinematicPressed&)
                                                                 { SkipCinematicButtonPressed(); });
}

void ShowSkipCinematicUIAction::SkipCinematicButtonPressed()
{
    if (_ctx != nullptr)
        _ctx->EndSegment(0);
}

void ShowSkipCinematicUIAction::ClearReference()
{
    if (Engine::GameObject* ui = _skipCinematicUI.Get())
    {
        if (auto* skip = ui->GetComponent<UI::SkipCinematicUI>())
            skip->SetVisibility(false);
        ui->SetActive(false);
        GetRuntime().Destroy(*ui);
    }
    _skipCinematicUI.Reset();
    _chList.Dispose();
    _ctx = nullptr;
    m_shownBy = nullptr;
}

void ShowSkipCinematicUIAction::SkipCinematicInstance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    m_ctx = &context;
    m_action._ctx = &context;
}

ActionState ShowSkipCinematicUIAction::SkipCinematicInstance::DoTick(IAttributeList& /*dest*/, float frame)
{
    if (_startFrame < 0.0f)
    {
        _startFrame = frame;
        // A second playback of the same cutscene takes the action over from the first.
        m_action._ctx = m_ctx;
        m_action.m_shownBy = this;
        Engine::GameObject* parent = nullptr;
        if (m_ctx != nullptr && m_ctx->IsSimulation())
        {
            if (const AbstractActor* actor = m_action.Actor())
                parent = &actor->Owner();
        }
        else if (Actor() != nullptr)
            parent = Actor()->GetRootGameObject();
        // An actor without an object of its own (a camera, a point) shows the button under the playback.
        if (parent == nullptr && m_ctx != nullptr && m_ctx->Root() != nullptr)
            parent = &m_ctx->Root()->Owner();
        if (parent == nullptr)
            Log().Warning("{0}: the actor has no object to hold the skip button", m_action.Owner().Name());
        else
            m_action.CheckAndCreateSkipCinematicUI(*parent);
    }
    if (frame > _startFrame + static_cast<float>(m_action._duration))
    {
        if (m_action.m_shownBy == this)
            m_action.ClearReference();
        return ActionState::Done;
    }
    return ActionState::Running;
}

void ShowSkipCinematicUIAction::SkipCinematicInstance::OnDispose()
{
    if (m_action.m_shownBy == this)
        m_action.ClearReference();
}

} // namespace Ruvadi::Cinematics
