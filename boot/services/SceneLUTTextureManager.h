#pragma once
// A scene's grading values for post-processing: the environment lookup texture, the characters' rim colour, the
// bloom threshold and intensity, and the white point. Placed once in a scene; while it lives the grading keyword is
// on and the post-processing components read its values. A second one in the scene marks itself a duplicate and
// stays inert (switched off), leaving the first one's values in place. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{

class SceneLUTTextureManager final : public Engine::Component
{
public:
    static constexpr const char* kKeyword = "RUVADI_SCENE_LUT_ON";

    // The scene's live texture manager of this runtime, or null.
    [[nodiscard]] static SceneLUTTextureManager* Instance(Engine::Runtime& runtime);

    // The environment grading lookup (none: sent as no texture).
    std::shared_ptr<const Engine::Texture2D> envLUT;
    Engine::Color charRimColor{0.0f, 0.0f, 0.0f, 1.0f};
    float bloomThreshold = 1.2f;
    float bloomIntensity = 1.0f;
    float whitePoint = 2.0f;

    [[nodiscard]] bool IsDuplicate() const { return _isDuplicate; }
    // Sends the lookup texture and the rim colour.
    void UpdateParameters();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _isDuplicate = false;
};

} // namespace Ruvadi::Boot::Services
