#pragma once
// A component on a camera's object that works on the camera's picture once the camera has drawn it: the renderer
// hands it the camera's picture (source) and a destination of the same size that starts as a copy of it; what the
// destination holds afterwards is the camera's picture. A camera's effects run in the order of its object's
// components, each on what the one before left; disabled ones are skipped. Main thread only.
//
//     class Sepia final : public Component, public IImageEffect
//     {
//         void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
//     };

namespace Ruvadi::Engine
{

class RenderTexture;

class IImageEffect
{
public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

} // namespace Ruvadi::Engine
