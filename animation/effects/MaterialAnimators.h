#pragma once
// The material animators of effect templates: each gathers, when enabled (or by Initialize), the materials of the
// active renderers of its kind below its object (itself included) that carry its property, in hierarchy order and
// material order (the renderers' own instances), restarts its clock, and writes the property on each of them every
// frame from the clock (game time). A float pulse goes offset + PingPong(clock × speed, strength); a UV scroll
// moves the texture offset by its speeds per second. What animates nothing: objects without a material that has
// the property. Main thread only.
//
//     auto& pulse = effect.AddComponent<MeshFloatPulse>();   // "_ScanLineStrength" 0.2 -> 1.2 -> 0.2 ...
//     pulse.SetColorPropertyName("_Glow");

#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
class RendererComponent;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

// PingPong(x, L) = L − |Repeat(x, 2L) − L|, with Repeat(x, M) = x − floor(x / M) × M clamped to [0, M].
[[nodiscard]] float PingPong(float x, float length);
[[nodiscard]] float Repeat(float x, float length);

// The shared gathering of the four animators; Kind picks the renderers (any renderer, mesh or particle renderers).
class MaterialAnimatorBase : public Engine::Component
{
public:
    std::vector<std::shared_ptr<Engine::Material>> mat;
    float initialTime = 0.0f; // seconds since the last gathering

    void OnEnable() override { Initialize(); }

protected:
    enum class Kind
    {
        AnyRenderer,
        MeshRenderers,
        ParticleRenderers,
    };
    // Gathers the materials of that kind of renderer that carry the property; restarts the clock.
    void Gather(Kind kind, std::int32_t propertyId);
    virtual void Initialize() = 0;
};

class MeshFloatPulse : public MaterialAnimatorBase
{
public:
    float speed = 1.0f;
    float strength = 1.0f;
    float offset = 0.2f;
    std::string materialColorProperty = "_ScanLineStrength";
    std::int32_t propertyColorLoc = -1;

    void Initialize() override;
    void SetColorPropertyName(std::string propertyName);
    // The value written now.
    [[nodiscard]] float Value() const;
    void Update() override;

protected:
    [[nodiscard]] virtual Kind RendererKind() const { return Kind::AnyRenderer; }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class ParticleFloatPulse final : public MeshFloatPulse
{
public:
    ParticleFloatPulse() { materialColorProperty = "_DistortionStrength"; }

protected:
    [[nodiscard]] Kind RendererKind() const override { return Kind::ParticleRenderers; }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class UVScroll_Mesh : public MaterialAnimatorBase
{
public:
    std::string materialPropertyA = "_MainTex";
    float materialAScrollU = 1.0f; // texture units per second
    float materialAScrollV = 1.0f;
    std::int32_t propertyLocA = -1;

    void Initialize() override;
    void SetPropertyAName(std::string propertyName);
    void Update() override;

protected:
    [[nodiscard]] virtual Kind RendererKind() const { return Kind::MeshRenderers; }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class UVScroll_Particles final : public UVScroll_Mesh
{
public:
    float materialAScrollUInitial = 1.0f; // kept for content; nothing reads them
    float materialAScrollVInitial = 1.0f;

    [[nodiscard]] float materialScrollU() const { return materialAScrollU; }
    void materialScrollU(float value) { materialAScrollU = value; }
    [[nodiscard]] float materialScrollV() const { return materialAScrollV; }
    void materialScrollV(float value) { materialAScrollV = value; }

protected:
    [[nodiscard]] Kind RendererKind() const override { return Kind::ParticleRenderers; }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Animation::Effects
