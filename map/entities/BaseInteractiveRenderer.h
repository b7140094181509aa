#pragma once
// The base of the renderers drawn around the player (the interaction rings, the dynamic background, the playable
// area): a renderer parent shown and hidden as a whole, moved with the player, sized by the primary radii. When
// added it shows itself and moves to the player's current fix; when destroyed it cleans up what it drew, so nothing
// it drew stays on the map, wherever its renderer parent is. Main thread only.
//
//     auto& rings = root.AddComponent<MapEntityInteractiveThresholdRenderer>(parentRef, templates);
//     rings.UpdateLocation(avatarPosition);
//     rings.UpdateRadius(Core::StaticCh<PrimaryThresholdRadius>::Get().radiusList);

#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class BaseInteractiveRenderer : public Engine::Component
{
public:
    // "map.base_interactive_renderer", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // In slot order. The base draws nothing and ignores the radii.
    virtual void SpawnInteractivityRenderer() {}
    // The renderer parent becomes active or inactive.
    virtual void ShowRenderer(bool state);
    virtual void CleanupInteractivityRenderer() { ShowRenderer(false); }
    // Moves this component's object (world position).
    virtual void UpdateLocation(Engine::Vector3 newPos);
    virtual void UpdateRadius(std::span<const std::int32_t> /*radiusList*/) {}

    // The parent of the drawn pieces, authored. Without one the pieces go under this component's own object, so
    // they still go with it.
    [[nodiscard]] Engine::GameObject* RendererParent() const;

protected:
    explicit BaseInteractiveRenderer(Engine::ObjectRef rendererParent) : _rendererParent(rendererParent) {}

    void Awake() override;
    void OnDestroy() override;

    // A new piece from the template at the renderer parent's position, its child, with a uniform local scale when
    // one is given (else the template's own).
    Engine::GameObject& SpawnPiece(const Engine::ObjectTemplate& piece, std::optional<float> uniformScale) const;
    // Destroys a drawn piece that is still there and forgets it.
    void DestroyPiece(Engine::ObjectRef& piece) const;

private:
    Engine::ObjectRef _rendererParent;
};

} // namespace Ruvadi::Map::Entities
