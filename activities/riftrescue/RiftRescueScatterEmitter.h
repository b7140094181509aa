#pragma once
// The cluster emitter: each volley is n projectiles, each along its own random direction inside the cone of
// half-angle atan(r) about the aim, drawn from the runtime's random source (so a seeded run repeats). Main thread
// only.

#include "activities/riftrescue/RiftRescueBaseEmitter.h"

namespace Ruvadi::Engine
{
class RandomSource;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueScatterEmitter final : public RiftRescueBaseEmitter
{
public:
    RiftRescueScatterEmitter(RiftRescueProjectileEmitterData data, RiftRescueProjectile& projectileTemplate, Host host);

protected:
    std::int32_t DoShoot(const RiftRescueCastTargetingData& castData) override;

private:
    Gmt::RiftRescueEmitterProto::Types::ScatterEmitter _scatterData;
    Engine::RandomSource* m_random = nullptr; // the runtime's, taken at construction
};

} // namespace Ruvadi::Activities::RiftRescue
