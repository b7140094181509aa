/*
 * Keeps a renderer's pieces under one parent object, so visibility is switched in a single place.
 * Awake shows the parent and then places the component; OnDestroy hands over to the virtual
 * cleanup, so a derived renderer removes its own pieces there. Spawning and showing both find
 * their target through RendererParent.
 */
#include "map/entities/BaseInteractiveRenderer.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "map/api/IMapManager.h"
#include "platform/mirrin/ViewPoint.h"

namespace Ruvadi::Map::Entities
{

const Core::LogGroup& BaseInteractiveRenderer::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("map.base_interactive_renderer", Core::LogLevel::Error);
    return s_log;
}

Engine::GameObject* BaseInteractiveRenderer::RendererParent() const
{
    // The fallback applies when no parent was authored. A parent that was set but no longer
    // resolves gives null, which callers have to handle.
    if (_rendererParent.IsSet())
        return _rendererParent.Get();
    return IsDestroyed() ? nullptr : &Owner();
}

void BaseInteractiveRenderer::ShowRenderer(bool state)
{
    if (Engine::GameObject* parent = RendererParent())
        parent->SetActive(state);
}

void BaseInteractiveRenderer::UpdateLocation(Engine::Vector3 newPos)
{
    if (IsDestroyed())
        return;
    Engine::Transform& transform = Owner().GetTransform();
    // Position and rotation are set together, so the current rotation is passed back in to keep
    // it.
    transform.SetPositionAndRotation(newPos, transform.Rotation());
}

void BaseInteractiveRenderer::Awake()
{
    ShowRenderer(true);
    // Without a map manager (a tool or a test without a map) there is no scene position for the fix yet; the first
    // avatar position moves it.
    if (const auto* map = Core::Singleton<IMapManager>::Get())
        UpdateLocation(map->World2Scene(Core::StaticCh<Corvane::Platform::Mirrin::Location>::Get()));
}

void BaseInteractiveRenderer::OnDestroy()
{
    CleanupInteractivityRenderer();
}

Engine::GameObject& BaseInteractiveRenderer::SpawnPiece(const Engine::ObjectTemplate& piece,
                                                        std::optional<float> uniformScale) const
{
    Engine::GameObject* parent = RendererParent();
    // With no parent left, the piece is still made, at the world origin and without a parent.
    Engine::Transform* parentTransform = parent != nullptr ? &parent->GetTransform() : nullptr;
    const Engine::Vector3 at = parentTransform != nullptr ? parentTransform->Position() : Engine::Vector3{};
    Engine::GameObject& made = piece.Instantiate(GetRuntime(), at, Engine::Quaternion::Identity(), parentTransform);
    // Replaces the template's scale: 2 gives (2, 2, 2) locally, and the parent's own scale still
    // multiplies it.
    if (uniformScale)
        made.GetTransform().LocalScale = Engine::Vector3{*uniformScale, *uniformScale, *uniformScale};
    return made;
}

void BaseInteractiveRenderer::DestroyPiece(Engine::ObjectRef& piece) const
{
    // Already gone when it was destroyed with its parent (the entity's object) in the same pass.
    if (Engine::GameObject* live = piece.Get())
        live->GetRuntime().Destroy(*live);
    // Reset even when the object was already gone, so a repeated call finds nothing to destroy.
    piece.Reset();
}

} // namespace Ruvadi::Map::Entities
