#pragma once
// A curve-driven transform animator that content puts on scene objects: each frame it sets the object's local
// position, Euler angles and scale from nine curves at the loop time (with a random offset per curve drawn at each
// enable), lets the object sink by a growing drift when gravity is set, and drives one float and one colour property
// of a material. The loop time is its own clock or a time set from outside (an animation track). Main thread only.
//
//     auto& spin = object.AddComponent<AnimatedTransform>();
//     spin.RotateYCurve = Engine::AnimationCurve::Linear(0, 0, 1, 360);   // one turn a second

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Gradient.h"
#include "engine/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Material;
}

namespace Ruvadi::Boot::Presentation
{

class AnimatedTransform final : public Engine::Component
{
public:
    // Keys (0, value) and (1, value) with flat tangents.
    [[nodiscard]] static Engine::AnimationCurve ConstantCurve(float value);
    // The loop time of a clock time: the remainder of (t + offset) by the period, with the dividend's sign; 0 when
    // the period is not positive (the curves hold at their start instead of becoming NaN).
    [[nodiscard]] static float LoopTime(float t, float offset, float period);

    Engine::AnimationCurve TranslateXCurve = ConstantCurve(0.0f);
    Engine::AnimationCurve TranslateYCurve = ConstantCurve(0.0f);
    Engine::AnimationCurve TranslateZCurve = ConstantCurve(0.0f);
    float MaxRandomXTranslation = 0.0f;
    float MaxRandomYTranslation = 0.0f;
    float MaxRandomZTranslation = 0.0f;
    Engine::AnimationCurve RotateXCurve = ConstantCurve(0.0f);
    Engine::AnimationCurve RotateYCurve = ConstantCurve(0.0f);
    Engine::AnimationCurve RotateZCurve = ConstantCurve(0.0f);
    float MaxRandomXRotation = 0.0f;
    float MaxRandomYRotation = 0.0f;
    float MaxRandomZRotation = 0.0f;
    Engine::AnimationCurve ScaleXCurve = ConstantCurve(1.0f);
    Engine::AnimationCurve ScaleYCurve = ConstantCurve(1.0f);
    Engine::AnimationCurve ScaleZCurve = ConstantCurve(1.0f);
    float MaxRandomXScale = 0.0f;
    float MaxRandomYScale = 0.0f;
    float MaxRandomZScale = 0.0f;
    float AnimationTime = 1.0f;   // loop period, seconds; must be positive
    float AnimationOffset = 0.0f; // seconds added before the loop wrap
    float m_gravity = 0.0f;       // vertical drift: the object sinks 0.1 units more each frame per unit
    std::shared_ptr<Engine::Material> m_material;
    std::string m_materialPropertyName;
    Engine::AnimationCurve MaterialPropertyCurve = ConstantCurve(0.0f);
    std::string m_materialColorPropertyName;
    Engine::Gradient m_gradient;
    bool isRecursive = false;
    float _time = -1.0f;
    bool _timeSetExternally = false;

    [[nodiscard]] float ElapsedTime() const { return elapsedTime; }
    [[nodiscard]] Engine::Vector3 DynamicPos() const { return m_dynamicPos; }
    // The nine offsets drawn at the last enable: translation x, y, z, rotation x, y, z, scale x, y, z.
    [[nodiscard]] const std::array<float, 9>& Offsets() const { return m_offsets; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void FindMaterialInstance();
    void Step();

    float elapsedTime = 0.0f;
    Engine::Vector3 m_dynamicPos; // only y moves; kept across enables so the drift resumes
    std::array<float, 9> m_offsets{};
    std::int64_t m_enabledFrame = -1; // the loop's first step ran in this frame
    bool m_warnedPeriod = false;
};

} // namespace Ruvadi::Boot::Presentation
