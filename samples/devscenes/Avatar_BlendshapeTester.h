#pragma once
// The blend-shape bench: shape buttons choose an avatar's face shapes, at most one per category (the name without
// "Morph.", cut before the first "_"), the slider sets the weight of the last one chosen, and every change writes
// all the renderer's blend-shape weights again. Main thread only.

#include "engine/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class SkinnedMeshRenderer;
class Slider;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

struct ShapeSet
{
    std::string name;      // the blend shape's name in the mesh
    float amount = 100.0f; // weight, 0 to 100
};

class Avatar_BlendshapeTester final : public Engine::Component
{
public:
    static constexpr std::string_view kMorphPrefix = "Morph.";

    // Borrowed from the scene.
    Engine::SkinnedMeshRenderer* avatarModelRenderer = nullptr;
    Engine::Slider* blendshapeSlider = nullptr;

    std::vector<ShapeSet> ActiveShapeList; // in the order added

    void OnShapeButtonPressed(std::string_view shapeName);
    void OnSliderValueChanged();

    // The category of a shape name.
    [[nodiscard]] static std::string CategoryOf(std::string_view shapeName);
    [[nodiscard]] const std::optional<std::string>& ActiveEditingShape() const { return _activeEditingShape; }

private:
    void ApplyBlendShapes();

    std::optional<std::string> _activeEditingShape; // the name of the shape the slider edits
};

} // namespace Ruvadi::App
