/*
 * Every change to the template or the count goes through one rebuild that destroys the old grid
 * and instantiates a new one, collecting the instances and their cloth controls in two lists. The
 * level buttons then act on the collected controls only, without a rebuild.
 */
#include "samples/devscenes/TestCloth.h"

#include "animation/api/MagicaClothControl.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Dropdown.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("devscenes.cloth", Core::LogLevel::Warning);
    return s_log;
}

} // namespace

// The remainder picks the column and the quotient the row: index 7 gives x = 7 % 5 - 2 = 0 and z =
// 7 / 5 = 1.
Engine::Vector3 TestCloth::GridPosition(int index)
{
    return {static_cast<float>(index % kRowLength - 2), 0.0f, static_cast<float>(index / kRowLength)};
}

void TestCloth::Start()
{
    if (m_dropdown != nullptr)
    {
        std::vector<std::string> names;
        // An empty template slot still adds an option, so that option numbers stay equal to
        // template indices.
        for (const auto& characterTemplate : m_characterTemplates)
            names.push_back(characterTemplate != nullptr ? characterTemplate->Name() : std::string());
        m_dropdown->ClearOptions();
        m_dropdown->AddOptions(names);
    }
    RebuildCharacters();
}

void TestCloth::OnTemplateSelected(int index)
{
    m_templateIndex = index;
    RebuildCharacters();
}

void TestCloth::IncreaseCharacterCount()
{
    ++_numChars;
    RebuildCharacters();
}

void TestCloth::DecreaseCharacterCount()
{
    // The count has no lower bound: from -2 it takes three increases before a character appears
    // again.
    --_numChars;
    RebuildCharacters();
}

void TestCloth::OnLOD0()
{
    SetLOD(0);
}

void TestCloth::OnLOD1()
{
    SetLOD(1);
}

void TestCloth::SetLOD(int level)
{
    for (Animation::MagicaClothControl* control : _clothControls)
        control->SetCurrentLOD(level);
}

void TestCloth::RebuildCharacters()
{
    auto& runtime = GetRuntime();
    // The list holds plain pointers, so ownership is checked before one is dereferenced.
    for (Engine::GameObject* instance : _instances)
        if (runtime.Owns(instance))
            runtime.Destroy(*instance);
    // Both lists are emptied before the early returns, so a level switch cannot reach controls of
    // destroyed instances.
    _instances.clear();
    _clothControls.clear();
    if (_numChars < 1)
        return;
    const bool known = m_templateIndex >= 0 && static_cast<std::size_t>(m_templateIndex) < m_characterTemplates.size();
    const Engine::ObjectTemplate* chosen =
        known ? m_characterTemplates[static_cast<std::size_t>(m_templateIndex)].get() : nullptr;
    if (chosen == nullptr)
    {
        Log().Warning("character template {0} is not in the list of {1}", m_templateIndex, m_characterTemplates.size());
        return;
    }
    for (int i = 0; i < _numChars; ++i)
    {
        Engine::GameObject& instance =
            chosen->Instantiate(runtime, GridPosition(i), Engine::Quaternion::Identity(), nullptr);
        if (auto* animator = instance.GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::Yes))
            animator->SetRuntimeAnimatorController(_animator);
        // A character without a cloth control is still listed as an instance, so the two lists may
        // differ in length.
        _instances.push_back(&instance);
        if (auto* control =
                instance.GetComponentInChildren<Animation::MagicaClothControl>(Engine::IncludeInactive::Yes))
            _clothControls.push_back(control);
    }
}

} // namespace Ruvadi::App
