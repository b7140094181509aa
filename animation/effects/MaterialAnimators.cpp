/*
 * Animates one shader property on a set of materials, either as a float that swings up and down or
 * as a texture offset that scrolls. Initialize turns the property name into an id and gathers the
 * materials that carry it, which also sets the clock to zero; Update advances that clock and
 * writes the new value to each gathered material. The list is not refreshed per frame, so a
 * renderer activated later is picked up only by the next Initialize.
 */
#include "animation/effects/MaterialAnimators.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystemRenderer.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Vector2.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Animation::Effects
{

float Repeat(float x, float length)
{
    if (length <= 0.0f)
        return 0.0f;
    // Floor rounds downwards, so negative input wraps too: Repeat(2.5, 1) is 0.5 and Repeat(-0.25,
    // 1) is 0.75. The clamp catches rounding errors that would land just outside the range.
    return std::clamp(x - std::floor(x / length) * length, 0.0f, length);
}

float PingPong(float x, float length)
{
    // With a length of 1, x = 0.25 gives 1 - |0.25 - 1| = 0.25 on the way up, and x = 1.5 gives 1
    // - |1.5 - 1| = 0.5 on the way down. A length of 0 gives 0.
    return length - std::fabs(Repeat(x, 2.0f * length) - length);
}

void MaterialAnimatorBase::Gather(Kind kind, std::int32_t propertyId)
{
    mat.clear();
    initialTime = 0.0f;
    std::vector<Engine::RendererComponent*> renderers;
    switch (kind)
    {
    case Kind::AnyRenderer:
        renderers = Owner().GetComponentsInChildren<Engine::RendererComponent>(Engine::IncludeInactive::No);
        break;
    case Kind::MeshRenderers:
        for (auto* renderer : Owner().GetComponentsInChildren<Engine::MeshRenderer>(Engine::IncludeInactive::No))
            renderers.push_back(renderer);
        break;
    case Kind::ParticleRenderers:
        for (auto* renderer :
             Owner().GetComponentsInChildren<Engine::ParticleSystemRenderer>(Engine::IncludeInactive::No))
            renderers.push_back(renderer);
        break;
    }
    for (Engine::RendererComponent* renderer : renderers)
        for (const auto& material : renderer->Materials())
            if (material != nullptr && material->HasProperty(propertyId))
                mat.push_back(material);
}

void MeshFloatPulse::Initialize()
{
    propertyColorLoc = Engine::Shader::PropertyToID(materialColorProperty);
    Gather(RendererKind(), propertyColorLoc);
}

void MeshFloatPulse::SetColorPropertyName(std::string propertyName)
{
    materialColorProperty = std::move(propertyName);
    // Another property may be carried by other materials, so they are gathered again; the pulse
    // therefore restarts from offset.
    Initialize();
}

float MeshFloatPulse::Value() const
{
    // With the default values, 1.5 s on the clock gives 0.2 + PingPong(1.5, 1) = 0.7.
    return offset + PingPong(initialTime * speed, strength);
}

void MeshFloatPulse::Update()
{
    initialTime += GetRuntime().DeltaTime();
    const float value = Value();
    for (const auto& material : mat)
        material->SetFloat(propertyColorLoc, value);
}

std::shared_ptr<Engine::Component> MeshFloatPulse::Clone() const
{
    auto copy = std::make_shared<MeshFloatPulse>();
    copy->speed = speed;
    copy->strength = strength;
    copy->offset = offset;
    copy->materialColorProperty = materialColorProperty;
    return copy;
}

std::shared_ptr<Engine::Component> ParticleFloatPulse::Clone() const
{
    // Needs its own Clone: the inherited one would create a MeshFloatPulse, which gathers any kind
    // of renderer.
    auto copy = std::make_shared<ParticleFloatPulse>();
    copy->speed = speed;
    copy->strength = strength;
    copy->offset = offset;
    copy->materialColorProperty = materialColorProperty;
    return copy;
}

void UVScroll_Mesh::Initialize()
{
    propertyLocA = Engine::Shader::PropertyToID(materialPropertyA);
    Gather(RendererKind(), propertyLocA);
}

void UVScroll_Mesh::SetPropertyAName(std::string propertyName)
{
    materialPropertyA = std::move(propertyName);
    Initialize();
}

void UVScroll_Mesh::Update()
{
    initialTime += GetRuntime().DeltaTime();
    // Computed from the whole clock rather than added to the material's offset, so an offset set
    // beforehand is overwritten. At 0.5 units per second, 3 s give 1.5; the value is not wrapped.
    const Engine::Vector2 offset{initialTime * materialAScrollU, initialTime * materialAScrollV};
    for (const auto& material : mat)
        material->SetTextureOffset(materialPropertyA, offset);
}

std::shared_ptr<Engine::Component> UVScroll_Mesh::Clone() const
{
    auto copy = std::make_shared<UVScroll_Mesh>();
    copy->materialPropertyA = materialPropertyA;
    copy->materialAScrollU = materialAScrollU;
    copy->materialAScrollV = materialAScrollV;
    return copy;
}

std::shared_ptr<Engine::Component> UVScroll_Particles::Clone() const
{
    auto copy = std::make_shared<UVScroll_Particles>();
    copy->materialPropertyA = materialPropertyA;
    copy->materialAScrollUInitial = materialAScrollUInitial;
    copy->materialAScrollVInitial = materialAScrollVInitial;
    copy->materialAScrollU = materialAScrollU;
    copy->materialAScrollV = materialAScrollV;
    return copy;
}

} // namespace Ruvadi::Animation::Effects
