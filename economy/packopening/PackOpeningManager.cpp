/*
 * Relays between the AR scene's current sequence runner and the code that follows or starts a
 * sequence. Handlers subscribe to the manager's own event, which re-raises the runner's changes,
 * so they stay subscribed when the runner is replaced or unloaded. Queries and LoadSequence go
 * through Runner(), which yields null once the runner's object is gone.
 */
#include "economy/packopening/PackOpeningManager.h"

#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "economy/packopening/SequenceRunner.h"
#include "engine/GameObject.h"

#include <memory>
#include <utility>

namespace Ruvadi::Economy::PackOpening
{

PackOpeningManager::PackOpeningManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
    (void)Log();
}

PackOpeningManager::~PackOpeningManager() = default;

void PackOpeningManager::Create()
{
    Core::Singleton<IPackOpeningManager>::Set(std::make_shared<PackOpeningManager>());
}

const Core::LogGroup& PackOpeningManager::Log()
{
    // Made on the first call, which the constructor makes, so the group exists as soon as the
    // manager does.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.packopening", Core::LogLevel::Error);
    return s_log;
}

IPackOpeningManager::HandlerId PackOpeningManager::AddStateChanged(StateChangedHandler handler)
{
    // Ids count up from 1 and a removed one is not handed out again, so removing it twice does
    // nothing.
    const HandlerId id = m_nextId++;
    m_handlers.emplace(id, m_stateChanged.Add(std::move(handler)));
    return id;
}

void PackOpeningManager::RemoveStateChanged(HandlerId id)
{
    // Moved out first: disposing may run while the event is raised, and a handler may remove itself.
    if (auto found = m_handlers.find(id); found != m_handlers.end())
    {
        auto subscription = std::move(found->second);
        m_handlers.erase(found);
        subscription.Dispose();
    }
}

SequenceRunner* PackOpeningManager::Runner() const
{
    Engine::GameObject* object = m_runnerObject.Get();
    // m_runner is only compared here, not dereferenced: it may dangle once its object is destroyed
    // or has lost the component.
    return object != nullptr && object->GetComponent<SequenceRunner>() == m_runner ? m_runner : nullptr;
}

Engine::GameObject* PackOpeningManager::Beacon() const
{
    const SequenceRunner* runner = Runner();
    return runner != nullptr ? runner->Beacon() : nullptr;
}

Engine::GameObject* PackOpeningManager::WallPlane() const
{
    const SequenceRunner* runner = Runner();
    return runner != nullptr ? runner->WallPlane() : nullptr;
}

GameMeshController* PackOpeningManager::GetGameMeshController() const
{
    const SequenceRunner* runner = Runner();
    return runner != nullptr ? runner->GetGameMeshController() : nullptr;
}

void PackOpeningManager::SetPackOpeningSequenceRunner(SequenceRunner& runner)
{
    // Ends the previous runner's subscription first, so that only the new runner's changes are
    // passed on.
    m_runnerChanged.Dispose();
    m_runner = &runner;
    m_runnerObject = Engine::ObjectRef(&runner.Owner());
    m_runnerChanged = runner.EventStateChanged().Add([this](SequenceState previous, SequenceState next)
                                                     { m_stateChanged.Raise(previous, next); });
}

void PackOpeningManager::UnloadPackOpeningSequenceRunner()
{
    m_runnerChanged.Dispose();
    m_runner = nullptr;
    m_runnerObject.Reset();
}

bool PackOpeningManager::LoadSequence(Avatar::Mesh::IMeshAssembler* hero, Avatar::Mesh::IMeshAssembler* stage,
                                      Cinematics::Cutscene* cutscene)
{
    SequenceRunner* runner = Runner();
    // On false neither the models nor the cutscene have been touched, so the caller still has to
    // end the reveal itself.
    if (runner == nullptr)
    {
        Log().Error("No sequence runner is registered: the AR sequence cannot start");
        return false;
    }
    runner->Load(hero, stage, cutscene);
    return true;
}

} // namespace Ruvadi::Economy::PackOpening
