/*
 * A choice from the dropdown or the step buttons ends in one path that clears the stage, starts an
 * asynchronous template load and finishes in a completion callback. The stored load handle is the
 * busy flag: it is set when a load starts and cleared when the load ends, and character choices
 * are ignored in between. The dropdowns carry a leading "None", so an option number is the
 * character index plus one, and an index of -1 means nothing is placed.
 */
#include "samples/devscenes/TestCharacterViewer.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "samples/devscenes/EnvironmentViewer.h"
#include "samples/devscenes/TestCamNav.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("devscenes.character_viewer", Core::LogLevel::Warning);
    return s_log;
}

std::vector<std::string> WithNone(const std::vector<std::string>& names)
{
    std::vector<std::string> options{TestCharacterViewer::kNoneOption};
    options.insert(options.end(), names.begin(), names.end());
    return options;
}

} // namespace

void TestCharacterViewer::Start()
{
    if (_characterDropDown != nullptr)
    {
        _characterDropDown->ClearOptions();
        _characterDropDown->AddOptions(WithNone(_characterNames));
    }
    if (_sceneDropDown != nullptr)
    {
        _sceneDropDown->ClearOptions();
        _sceneDropDown->AddOptions(WithNone(_sceneNames));
    }
}

EnvironmentViewer* TestCharacterViewer::Viewer()
{
    // Looked up on first use and kept; while the owner has no such component, each call searches
    // again.
    if (_environmentViewer == nullptr)
        _environmentViewer = Owner().GetComponent<EnvironmentViewer>();
    return _environmentViewer;
}

TestCamNav* TestCharacterViewer::CamNav()
{
    if (_camNav == nullptr)
        _camNav = Owner().GetComponent<TestCamNav>();
    return _camNav;
}

Engine::GameObject* TestCharacterViewer::Character() const
{
    // The life token is tested before IsDestroyed because the plain pointer may refer to a freed
    // object, which must not be dereferenced.
    return _character != nullptr && !m_characterLife.expired() && !_character->IsDestroyed() ? _character : nullptr;
}

void TestCharacterViewer::OnCharacterSelected(int index)
{
    if (IsLoading())
        return;
    _characterIndex = index - 1; // option 0 is "None"
    UpdateCharacter();
}

void TestCharacterViewer::OnPrevCharacterSelected()
{
    StepCharacter(-1);
}

void TestCharacterViewer::OnNextCharacterSelected()
{
    StepCharacter(1);
}

// Wraps by subtracting whole multiples of the count, with floor so that negative values wrap too.
// With 3 characters, index 0 and step -1 give -1 - (-1 * 3) = 2; index 2 and step 1 give 3 - 3 =
// 0.
std::optional<int> TestCharacterViewer::StepIndex(int index, int step, int count)
{
    if (count <= 0)
        return std::nullopt;
    const double x = static_cast<double>(index) + step;
    const double n = count;
    const double wrapped = std::clamp(x - std::floor(x / n) * n, 0.0, n);
    return static_cast<int>(wrapped);
}

void TestCharacterViewer::StepCharacter(int step)
{
    if (IsLoading())
        return;
    // With no characters there is nothing to step through (the wrap would divide by zero).
    const auto next = StepIndex(_characterIndex, step, static_cast<int>(_characters.size()));
    if (!next)
        return;
    _characterIndex = *next;
    UpdateCharacter();
}

void TestCharacterViewer::OnSceneSelected(int index)
{
    if (auto* viewer = Viewer())
    {
        viewer->SetCurrentSceneIndex(index);
        viewer->UpdateEnvironment();
    }
    // The base light is on for option 0, "None", and off once an environment is chosen.
    if (_baseLight != nullptr)
        _baseLight->SetActive(index < 1);
}

void TestCharacterViewer::OnExitPressed()
{
    GetRuntime().Quit();
}

std::string TestCharacterViewer::NameOf(int index) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < _characterNames.size())
        return _characterNames[static_cast<std::size_t>(index)];
    Log().Warning("character {0} has no name (the list holds {1})", index, _characterNames.size());
    return {};
}

void TestCharacterViewer::UpdateCharacter()
{
    if (Engine::GameObject* placed = Character())
        GetRuntime().Destroy(*placed);
    // The old instance, its token and its name go before any early return, so "None" or an invalid
    // key leaves an empty stage.
    _character = nullptr;
    m_characterLife.reset();
    if (_NameField != nullptr)
        _NameField->SetText({});
    if (_characterIndex < 0 || static_cast<std::size_t>(_characterIndex) >= _characters.size())
        return;
    const auto& reference = _characters[static_cast<std::size_t>(_characterIndex)];
    if (!reference.RuntimeKeyIsValid())
        return;
    const TemplateLoad load = GetRuntime().Content().LoadAsync<Engine::ObjectTemplate>(reference.RuntimeKey());
    // Stored before the callback is registered, because FinishLoad clears it; in the other order,
    // a callback run during registration would leave the viewer loading for good.
    _currentCharacterHandle = load;
    // The load can complete after this component is gone. The weak copy expires with m_alive, so
    // the callback does not touch a dead `this`.
    const std::weak_ptr<bool> alive = m_alive;
    load.OnCompleted(
        [this, alive](const TemplateLoad& done)
        {
            if (!alive.expired())
                FinishLoad(done);
        });
}

void TestCharacterViewer::FinishLoad(const TemplateLoad& done)
{
    std::string name;
    if (done.Status() == Engine::AsyncOperationStatus::Succeeded && done.Result() != nullptr)
    {
        auto& runtime = GetRuntime();
        Engine::GameObject& instance = done.Result()->Instantiate(runtime);
        _character = &instance;
        m_characterLife = instance.LifeToken();
        // Half the height lifts the camera's offset to the middle of the body: a character 1.8
        // high gives 0.9.
        const Engine::Bounds bounds = Engine::RendererComponent::CombinedWorldBounds(instance);
        if (auto* camNav = CamNav())
            camNav->SetRotationOffset({0.0f, bounds.Size().y * 0.5f, 0.0f});
        name = NameOf(_characterIndex);
    }
    // Failed loads come through here as well, with an empty name, so the handle is cleared and
    // choices are accepted again.
    done.Release();
    _currentCharacterHandle.reset();
    if (_NameField != nullptr)
        _NameField->SetText(name);
    // Brings the dropdown in line after a button step. A notifying set could re-enter
    // OnCharacterSelected and start the load again, as the busy flag is already down.
    if (_characterDropDown != nullptr)
        _characterDropDown->SetValueWithoutNotify(_characterIndex + 1);
}

} // namespace Ruvadi::App
