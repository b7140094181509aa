#pragma once
// The map's cutscene cameras, for the cinematics played on the street map: MapCameraActor renders the map scene
// (the culling mask of its layers with the engine's default ones when asked, never the scene layers), with its
// clear flags, freeze, mask and viewport, and no post-processing, fade, comic filter or AR; MapBlendMaskCameraActor
// composites two camera actors' pictures through a third's (the scene, mask render and mask texture cameras) and
// draws at depth 0. They run on the cutscene camera's instance (CameraActor.h) and live here, beside it, because
// the map's library is built below the cinematics library that holds it. Main thread only.
//
//     auto& camera = cutsceneObject.AddComponent<MapCameraActor>();   // beside an engine Camera, its template

#include "cinematics/actors/CameraActor.h"
#include "cinematics/actors/CompositeCameraActors.h"

namespace Ruvadi::Cinematics::Actors
{

class MapCameraActor : public CameraActor
{
public:
    static constexpr const char* kKindName = "MapCameraActor";

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override
    {
        return MakeInstance(context, Form::Map);
    }
    [[nodiscard]] std::string KindName() const override { return kKindName; }
};

class MapBlendMaskCameraActor final : public MapCameraActor, public CompositeCameraSources
{
public:
    static constexpr const char* kKindName = "MapBlendMaskCameraActor";

    Target _sceneCamera;
    Target _maskRenderCamera;
    Target _maskTextureCamera;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override
    {
        return MakeInstance(context, Form::MapBlendMask);
    }
    [[nodiscard]] std::string KindName() const override { return kKindName; }
    [[nodiscard]] Sources CompositeSources() const override
    {
        return {_sceneCamera.Actor(), _maskRenderCamera.Actor(), _maskTextureCamera.Actor()};
    }
};

} // namespace Ruvadi::Cinematics::Actors
