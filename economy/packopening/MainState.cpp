/*
 * Pairs the runner's pointer with a tracked reference to its object. Runner hands the pointer out
 * only while that object lives and still carries the same component; a stale pointer is compared,
 * not dereferenced.
 */
#include "economy/packopening/MainState.h"

#include "economy/packopening/SequenceRunner.h"
#include "engine/GameObject.h"

namespace Ruvadi::Economy::PackOpening
{

void MainState::SetRunner(SequenceRunner* runner)
{
    m_sequenceRunner = runner;
    m_runnerObject = runner != nullptr ? Engine::ObjectRef(&runner->Owner()) : Engine::ObjectRef();
}

SequenceRunner* MainState::Runner() const
{
    Engine::GameObject* object = m_runnerObject.Get();
    return object != nullptr && object->GetComponent<SequenceRunner>() == m_sequenceRunner ? m_sequenceRunner : nullptr;
}

} // namespace Ruvadi::Economy::PackOpening
