#pragma once
// The renderer of a particle system: holds the materials the particles draw with (shared, or the renderer's own
// instances). Particles draw nothing headless; what effects write on these materials is recorded on them. Main
// thread only.
//
//     object.AddComponent<ParticleSystemRenderer>().SetFirstMaterial(sparkMaterial);

#include "engine/RendererComponent.h"

namespace Ruvadi::Engine
{

class ParticleSystemRenderer final : public RendererComponent
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Engine.ParticleSystemRenderer";
    static constexpr const char* kModuleName = "ruvadi_engine";
};

} // namespace Ruvadi::Engine
