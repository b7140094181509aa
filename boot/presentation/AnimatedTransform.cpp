/*
 * Moves, turns and scales its object along looping curves, and can drive a float and a colour of a
 * material from the same loop time. Enabling draws one random offset for each of the nine
 * transform values and takes the first step at once; Update then takes one step in each later
 * frame. Each step writes the local transform afresh from curve plus offset, then adds the drift
 * from gravity.
 */
#include "boot/presentation/AnimatedTransform.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Quaternion.h"
#include "engine/RandomSource.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"

#include <cmath>

namespace Ruvadi::Boot::Presentation
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("presentation.animated_transform", Core::LogLevel::Warning);
    return s_log;
}

} // namespace

Engine::AnimationCurve AnimatedTransform::ConstantCurve(float value)
{
    return Engine::AnimationCurve::Constant(0.0f, 1.0f, value);
}

// Wraps the shifted time into the period: time 2.5 with offset 1 and period 2 gives 3.5, which
// wraps to 1.5.
float AnimatedTransform::LoopTime(float t, float offset, float period)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative periods,
    // before fmod could return NaN.
    if (!(period > 0.0f))
        return 0.0f;
    return std::fmod(t + offset, period);
}

void AnimatedTransform::OnEnable()
{
    elapsedTime = 0.0f;
    Engine::Transform& transform = Owner().GetTransform();
    transform.LocalPosition = {};
    transform.LocalRotation = Engine::Quaternion::Identity();
    auto& random = GetRuntime().Extension<Engine::RandomSource>();
    const std::array<float, 9> bounds{MaxRandomXTranslation, MaxRandomYTranslation, MaxRandomZTranslation,
                                      MaxRandomXRotation,    MaxRandomYRotation,    MaxRandomZRotation,
                                      MaxRandomXScale,       MaxRandomYScale,       MaxRandomZScale};
    // The order of the bounds fixes the meaning of the indices in Step: 0 to 2 translation, 3 to 5
    // rotation, 6 to 8 scale. A bound of 2 draws from -2 to 2.
    for (std::size_t i = 0; i < bounds.size(); ++i)
        m_offsets[i] = random.Range(-bounds[i], bounds[i]);
    if (isRecursive && m_material != nullptr)
        FindMaterialInstance();
    // Remembered so that Update does not take a second step in the frame that enabled the object.
    m_enabledFrame = GetRuntime().FrameCount();
    Step();
}

// Swaps the material for the instance in use on a renderer, matched by name among the first
// materials of the active renderers under the topmost parent. The search does not stop at a match,
// so the last one wins; without a match the material stays as it is.
void AnimatedTransform::FindMaterialInstance()
{
    const Engine::Transform* root = &Owner().GetTransform();
    while (root->Parent() != nullptr)
        root = root->Parent();
    for (Engine::RendererComponent* renderer :
         root->Owner().GetComponentsInChildren<Engine::RendererComponent>(Engine::IncludeInactive::No))
    {
        const auto& instances = renderer->Materials();
        if (!instances.empty() && instances.front() != nullptr && instances.front()->Name() == m_material->Name())
            m_material = instances.front();
    }
}

void AnimatedTransform::Update()
{
    // The loop took its first step when the object was enabled; from the next frame on it steps once a frame.
    if (GetRuntime().FrameCount() != m_enabledFrame)
        Step();
}

void AnimatedTransform::Step()
{
    elapsedTime += GetRuntime().DeltaTime();
    const float t = _timeSetExternally ? _time : elapsedTime;
    // The flag limits the warning to one for each component, as this runs every step.
    if (!(AnimationTime > 0.0f) && !m_warnedPeriod)
    {
        m_warnedPeriod = true;
        Log().Warning("'{0}': AnimationTime {1} is not positive; the curves hold at time 0", Owner().Name(),
                      AnimationTime);
    }
    const float u = LoopTime(t, AnimationOffset, AnimationTime);

    Engine::Transform& transform = Owner().GetTransform();
    transform.LocalPosition = {TranslateXCurve.Evaluate(u) + m_offsets[0], TranslateYCurve.Evaluate(u) + m_offsets[1],
                               TranslateZCurve.Evaluate(u) + m_offsets[2]};
    transform.LocalRotation =
        Engine::Quaternion::Euler({RotateXCurve.Evaluate(u) + m_offsets[3], RotateYCurve.Evaluate(u) + m_offsets[4],
                                   RotateZCurve.Evaluate(u) + m_offsets[5]});
    transform.LocalScale = {ScaleXCurve.Evaluate(u) + m_offsets[6], ScaleYCurve.Evaluate(u) + m_offsets[7],
                            ScaleZCurve.Evaluate(u) + m_offsets[8]};

    // The drift grows by a tenth of the gravity at each step: with gravity 1 it is -0.1, -0.2,
    // -0.3. The local position was just rewritten from the curves, so the full drift is added each
    // time without being counted twice.
    m_dynamicPos = {0.0f, m_dynamicPos.y - 0.1f * m_gravity, 0.0f};
    transform.SetPositionAndRotation(transform.Position() + m_dynamicPos, transform.Rotation());

    if (m_material != nullptr && !m_materialPropertyName.empty())
        m_material->SetFloat(m_materialPropertyName, MaterialPropertyCurve.Evaluate(u) + m_offsets[6]);
    if (m_material != nullptr && !m_materialColorPropertyName.empty())
        m_material->SetColor(m_materialColorPropertyName, m_gradient.Evaluate(u));
}

} // namespace Ruvadi::Boot::Presentation
