/*
 * Keeps a model's root node at the scale of an animated joint and feeds the model's facing to its
 * shaders. Start looks up both nodes and gathers the materials; LateUpdate then compares the two
 * local scales, copies and announces a change, and writes the direction vectors. Materials are
 * held weakly, so an expired one makes LateUpdate gather the list again.
 */
#include "animation/playback/AnimScaleAssistCharacterBase.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RendererComponent.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/Vector4.h"

namespace Ruvadi::Animation::Playback
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("animation.scale_assist", Core::LogLevel::Error);
    return log;
}

float SquaredDistance(const Engine::Vector3& a, const Engine::Vector3& b)
{
    const Engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

void AnimScaleAssistCharacterBase::Start()
{
    const Engine::Transform& own = Owner().GetTransform();
    scaleJoint = own.Find(kScaleJointPath);
    scaleNode = own.Find(kScaleNodePath);
    UpdateMaterials();
}

void AnimScaleAssistCharacterBase::UpdateMaterials()
{
    materials.clear();
    for (Engine::RendererComponent* renderer :
         Owner().GetComponentsInChildren<Engine::RendererComponent>(Engine::IncludeInactive::Yes))
        for (const auto& material : renderer->Materials())
            if (material != nullptr)
                materials.push_back(material);
}

void AnimScaleAssistCharacterBase::LateUpdate()
{
    if (scaleJoint == nullptr || scaleNode == nullptr)
        return;
    // The threshold is a squared distance, so 0.0001 means 0.01 apart: a uniform step from 1 to
    // 1.005 gives 0.000075 and is left, 1.01 gives 0.0003 and is copied. Slow drift adds up,
    // because the comparison is with the last copied scale.
    if (SquaredDistance(scaleNode->LocalScale, scaleJoint->LocalScale) > kScaleChangeThreshold)
    {
        scaleNode->LocalScale = scaleJoint->LocalScale;
        // Listeners may come and go while they are told; each one is told once.
        const auto listeners = ScaleChanged;
        for (const auto& listener : listeners)
        {
            if (!listener)
                continue;
            // A listener that throws a standard exception must not keep the others, or the
            // material vectors below, from their turn.
            try
            {
                listener();
            }
            catch (const std::exception& e)
            {
                Log().Error("ScaleChanged listener of {0} failed: {1}", Owner().Name(), e.what());
            }
        }
    }
    static constexpr std::int32_t headForward = Engine::Shader::PropertyToID("_HeadForward");
    static constexpr std::int32_t headRight = Engine::Shader::PropertyToID("_HeadRight");
    const Engine::Quaternion rotation = Owner().GetTransform().Rotation();
    const Engine::Vector3 forward = rotation * Engine::Vector3(0.0f, 0.0f, 1.0f);
    const Engine::Vector3 right = rotation * Engine::Vector3(1.0f, 0.0f, 0.0f);
    for (const auto& held : materials)
    {
        const std::shared_ptr<Engine::Material> material = held.lock();
        if (material == nullptr)
        {
            // UpdateMaterials clears the vector this loop walks, so the loop must end here; the
            // rebuilt list gets its vectors on the next LateUpdate.
            UpdateMaterials();
            return;
        }
        material->SetVector(headForward, Engine::Vector4(forward.x, forward.y, forward.z, 0.0f));
        material->SetVector(headRight, Engine::Vector4(right.x, right.y, right.z, 0.0f));
    }
}

} // namespace Ruvadi::Animation::Playback
