#pragma once
// The cloth bench: spawns a grid of one character template, in rows of five from x = -2 to 2 stepping along +z,
// each with the bench's animation controller, and switches every spawned character's cloth level of detail. Every
// change rebuilds the whole grid; a rebuilt grid starts at the characters' own levels. Main thread only.

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Vector3.h"

#include <memory>
#include <vector>

namespace Ruvadi::Animation
{
class MagicaClothControl;
}

namespace Ruvadi::Engine
{
class AnimatorController;
class Dropdown;
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class TestCloth final : public Engine::Component
{
public:
    static constexpr int kRowLength = 5;

    // Settings, borrowed from the scene.
    Engine::Dropdown* m_dropdown = nullptr;
    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> m_characterTemplates;
    int _numChars = 10;
    std::shared_ptr<const Engine::AnimatorController> _animator;
    int m_templateIndex = 0;

    // Control handlers.
    void OnTemplateSelected(int index);
    void IncreaseCharacterCount();
    void DecreaseCharacterCount();
    void OnLOD0();
    void OnLOD1();

    // The place of the character at a grid index.
    [[nodiscard]] static Engine::Vector3 GridPosition(int index);
    [[nodiscard]] const std::vector<Engine::GameObject*>& Instances() const { return _instances; }
    [[nodiscard]] const std::vector<Animation::MagicaClothControl*>& ClothControls() const { return _clothControls; }

protected:
    void Start() override;

private:
    void RebuildCharacters();
    void SetLOD(int level);

    std::vector<Engine::GameObject*> _instances;
    std::vector<Animation::MagicaClothControl*> _clothControls; // owned by the instances
};

} // namespace Ruvadi::App
