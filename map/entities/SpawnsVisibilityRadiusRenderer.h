#pragma once
// Debug rings of the spawn radii around this component's object: the visibility ring and, inside it, the
// interaction ring, each a closed line of _totalSegments pieces at height 1. Fed with EvtSpawnsRadiusData through
// UpdateRadiusData; nothing in the game sends that data, so as placed on the map the component only hides its
// visibility line when it starts. Main thread only.
//
//     auto& rings = spawn.AddComponent<SpawnsVisibilityRadiusRenderer>(visibilityLine, interactionLine);
//     rings.UpdateRadiusData(EvtSpawnsRadiusData{.Active = true, .VisibilityRadius = 300, .InteractionRadius = 40});

#include "core/ChList.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/LineRenderer.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Map::Entities
{

struct EvtSpawnsRadiusData
{
    bool Active = false;
    float VisibilityRadius = 0.0f;
    float InteractionRadius = 0.0f;
};

class SpawnsVisibilityRadiusRenderer final : public Engine::Component
{
public:
    SpawnsVisibilityRadiusRenderer(const std::shared_ptr<Engine::LineRenderer>& visibilityLineRenderer,
                                   const std::shared_ptr<Engine::LineRenderer>& interactionLineRenderer)
        : _visibilityLineRenderer(visibilityLineRenderer), _interactionLineRenderer(interactionLineRenderer)
    {
    }

    // Stores the data; inactive hides both lines, active shows both and draws the rings with line width 1.
    void UpdateRadiusData(const EvtSpawnsRadiusData& data);
    // A closed ring of _totalSegments + 1 points around the centre at height 1, the first and last point alike.
    void DrawRing(Engine::LineRenderer& renderer, float radius, float lineWidth, Engine::Vector3 center) const;

    [[nodiscard]] const EvtSpawnsRadiusData& CurrentData() const { return _currData; }

    // Authored.
    std::int32_t _totalSegments = 90;
    Engine::Color _visibilityColor = Engine::Color::White();
    Engine::Color _interactionColor = Engine::Color::White();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    EvtSpawnsRadiusData _currData;
    Core::ChList _chList; // empty: no channel feeds the component
    Engine::WeakRef<Engine::LineRenderer> _visibilityLineRenderer;
    Engine::WeakRef<Engine::LineRenderer> _interactionLineRenderer;
};

} // namespace Ruvadi::Map::Entities
