#pragma once
// The character viewer: fills the character and the scene dropdowns, loads the chosen character template from
// addressable content, places it, frames the camera navigator on it and shows its name; the scene dropdown picks
// the environment of the viewer beside it. While a character load is pending every character choice is dropped, so
// the index always names the character being loaded. Main thread only.

#include "boot/content/AssetReference.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Dropdown;
class GameObject;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class EnvironmentViewer;
class TestCamNav;

class TestCharacterViewer final : public Engine::Component
{
public:
    static constexpr const char* kNoneOption = "None";

    // Borrowed from the scene, which holds them while the script lives.
    Engine::Dropdown* _characterDropDown = nullptr;
    Engine::Dropdown* _sceneDropDown = nullptr;
    Engine::Text* _NameField = nullptr;
    Engine::GameObject* _baseLight = nullptr;
    std::vector<Boot::Content::AssetReference> _characters; // keys of character templates (ObjectTemplate)
    std::vector<std::string> _characterNames;               // one per character, same order
    std::vector<std::string> _sceneNames;                   // one per environment, same order

    // Control handlers.
    void OnCharacterSelected(int index);
    void OnPrevCharacterSelected();
    void OnNextCharacterSelected();
    void OnSceneSelected(int index);
    void OnExitPressed();

    [[nodiscard]] int CharacterIndex() const { return _characterIndex; }
    // The placed instance, or null.
    [[nodiscard]] Engine::GameObject* Character() const;
    [[nodiscard]] bool IsLoading() const { return _currentCharacterHandle.has_value(); }
    // The index after a step of the previous or next button from an index; none with no characters.
    [[nodiscard]] static std::optional<int> StepIndex(int index, int step, int count);

protected:
    void Start() override;

private:
    using TemplateLoad = Engine::AsyncOperationHandle<Engine::ObjectTemplate>;

    [[nodiscard]] EnvironmentViewer* Viewer();
    [[nodiscard]] TestCamNav* CamNav();
    void StepCharacter(int step);
    void UpdateCharacter();
    void FinishLoad(const TemplateLoad& done);
    // The name of the character at the index; empty, with a warning, when the names list has none for it.
    [[nodiscard]] std::string NameOf(int index) const;

    EnvironmentViewer* _environmentViewer = nullptr;
    TestCamNav* _camNav = nullptr;
    int _characterIndex = -1;
    Engine::GameObject* _character = nullptr;
    std::weak_ptr<const void> m_characterLife; // expires when the placed instance is freed
    std::optional<TemplateLoad> _currentCharacterHandle;
    int _sceneIndex = -1; // kept as the scene has it; nothing reads it
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::App
