#pragma once
// The two composite camera kinds: cameras whose picture is the blend of two other camera actors' pictures through
// the picture of a third, used as the mask. ARMaskCameraActor also follows the AR camera when asked (its sources in
// the roles of scene, mask render and mask texture cameras); BlendMaskCameraActor has nothing of AR (texture A,
// texture B and blend mask cameras). Their running instances have no clear flags, fade overlay, comic filter,
// post-processing or highlight, never become the foreground camera, and draw at depth 0 whatever their
// CameraDepth attribute says. The sources are wired once every camera of the playback exists. Main thread only.
//
//     auto& blend = cutsceneObject.AddComponent<BlendMaskCameraActor>();
//     blend._textureACamera = &sceneCamera;
//     blend._textureBCamera = &otherCamera;
//     blend._blendMaskCamera = &maskCamera;

#include "cinematics/actors/CameraActor.h"

namespace Ruvadi::Cinematics::Actors
{

// The camera actors whose pictures a composite kind blends.
class CompositeCameraSources
{
public:
    struct Sources
    {
        const AbstractActor* TextureA = nullptr;
        const AbstractActor* TextureB = nullptr;
        const AbstractActor* BlendMask = nullptr;
    };
    virtual ~CompositeCameraSources() = default;
    [[nodiscard]] virtual Sources CompositeSources() const = 0;
};

class ARMaskCameraActor final : public CameraActor, public CompositeCameraSources
{
public:
    static constexpr const char* kKindName = "ARMaskCameraActor";

    const AbstractActor* _sceneCamera = nullptr;
    const AbstractActor* _maskRenderCamera = nullptr;
    const AbstractActor* _maskTextureCamera = nullptr;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override
    {
        return MakeInstance(context, Form::ARMask);
    }
    [[nodiscard]] std::string KindName() const override { return kKindName; }
    [[nodiscard]] Sources CompositeSources() const override
    {
        return {_sceneCamera, _maskRenderCamera, _maskTextureCamera};
    }
};

class BlendMaskCameraActor final : public CameraActor, public CompositeCameraSources
{
public:
    static constexpr const char* kKindName = "BlendMaskCameraActor";

    const AbstractActor* _textureACamera = nullptr;
    const AbstractActor* _textureBCamera = nullptr;
    const AbstractActor* _blendMaskCamera = nullptr;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override
    {
        return MakeInstance(context, Form::BlendMask);
    }
    [[nodiscard]] std::string KindName() const override { return kKindName; }
    [[nodiscard]] Sources CompositeSources() const override
    {
        return {_textureACamera, _textureBCamera, _blendMaskCamera};
    }
};

} // namespace Ruvadi::Cinematics::Actors
