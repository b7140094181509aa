#pragma once
// The view of a camera element: renders the object's camera into a live render texture, shown by a raw image,
// while at least one display of the element wants it, and takes single snapshots into new textures that belong to
// whoever asked. Lives on the camera's object; main thread only.
//
//     auto& control = cameraObject.AddComponent<CameraUIControl>();
//     control.SetId("Avatar_Controller.preview");
//     control.SetRenderTextureTarget(&previewImage);
//     control.Register(/*registerFromList*/ false);
//     element->StartRenderTexture();                  // the raw image shows the live texture from the next pass
//     element->OnRender([](auto texture) { Keep(std::move(texture)); });

#include "engine/Camera.h"
#include "engine/WeakRef.h"
#include "engine/ui/RawImage.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/CameraElement.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{
class RenderTexture;
}

namespace Ruvadi::UI::Controls
{

class CameraUIControl final : public WorldUIControl<Framework::CameraElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.camera_ui_control";
    static constexpr const char* kLiveTextureName = "CameraUIControl_ProcessNewData_RT";
    static constexpr const char* kSnapshotName = "CameraUIControl_OnRender_tex";
    static constexpr const char* kSnapshotTempName = "CameraUIControl_OnRender_RTTemp";

    // The template's values, set before the control registers. The raw image is borrowed; without one the control
    // makes no live texture, and snapshots still work.
    void SetRenderTextureTarget(Engine::RawImage* target) { _renderTextureTarget = Engine::MakeWeakRef(target); }
    void SetTextureSize(std::int32_t width, std::int32_t height)
    {
        _width = width;
        _height = height;
    }
    void SetDepth(std::int32_t depthBits) { _depth = depthBits; }

    // Renders the camera once into a new texture of the control's size and hands it to the action, whose receiver
    // owns it from then on. Refused with an error (no texture, the action not called) without a live camera or for
    // a side outside 1 to Texture2D::kMaxSide. An action that throws is logged; the control stays bound.
    void OnRender(const Framework::CameraElementData::RenderAction& action);

    // The live texture while a display wants it, else null.
    [[nodiscard]] const std::shared_ptr<Engine::RenderTexture>& LiveTexture() const { return _renderTexture; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override;
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override { FreeLiveTexture(); }

private:
    void Render(const Framework::CameraElementData& r);
    [[nodiscard]] bool AcceptsSize(const char* what) const;
    void MakeLiveTexture();
    void FreeLiveTexture();

    Engine::WeakRef<Engine::RawImage> _renderTextureTarget;
    std::int32_t _width = 256;
    std::int32_t _height = 256;
    std::int32_t _depth = 24;
    // The last record, without its one-shot render request.
    Framework::CameraElementData _data;
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    Engine::WeakRef<Engine::Camera> _camera;
};

} // namespace Ruvadi::UI::Controls
