#pragma once
// What a cinematic camera's picture goes through once the camera has drawn it: a shaped, bordered panel (the mask
// material of "Custom/Sprites/CinematicRectShader", steered by mask settings), a freeze frame, rendering into a
// screen-sized texture instead of the screen (so that other cameras can use its picture) and, on a composite
// camera, the blend of other cameras' textures through "Custom/Sprites/BlendMaskShader". It switches itself off
// whenever it would change nothing, so a plain camera pays nothing. A component on the camera's object, made by
// the camera actors (one per authored camera actor); main thread only.
//
//     auto& texture = cameraObject.AddComponent<CinematicRenderTexture>();
//     texture.Init(false);
//     texture.SetMaskSettings(&panel);     // null falls back to what freezing still needs
//     texture.FreezeFrame(true);

#include "cinematics/api/MaskSetting.h"
#include "core/LogGroup.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ImageEffect.h"
#include "engine/WeakRef.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ruvadi::Engine
{
class Camera;
class Material;
class RenderTexture;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Actors
{

class CinematicRenderTexture final : public Engine::Component, public Engine::IImageEffect
{
public:
    static constexpr const char* MASK_SHADER_NAME = "Custom/Sprites/CinematicRectShader";
    static constexpr const char* BLEND_MASK_SHADER = "Custom/Sprites/BlendMaskShader";

    // Where the panel lies on the screen in whole pixels (origin bottom left, x1 and y1 past the last pixel), with
    // the border's width in pixels.
    struct Panel
    {
        int X0 = 0;
        int Y0 = 0;
        int X1 = 0;
        int Y1 = 0;
        float Border = 0.0f;
        friend bool operator==(const Panel&, const Panel&) = default;
    };
    // Hears a mask applied whose panel differs from the one heard last (the first after the mask went away too).
    using PanelListener = std::function<void(const Panel& panel)>;

    // "cinematics.render_texture", from Error.
    [[nodiscard]] static Core::LogGroup& Log();

    ~CinematicRenderTexture() override;

    // Takes the camera of its object, makes the textures it lacks (the freeze texture again at every call of a
    // camera that is not composite, the one before released) and the two materials once.
    void Init(bool isCompositeCamera);
    void FreezeFrame(bool shouldFreeze);
    // Applies the values whose key is set and enables the component; with none, falls back: off when nothing else
    // keeps it on, else the mask material neutral while frozen (the stored values stay).
    void SetMaskSettings(const MaskSetting* maskSetting);
    // Turns the component into the composite of other cameras' pictures; only the first call counts. Each source
    // set is switched to render into its texture. The AR camera's picture (its feed's video, or its comic filter's
    // texture when the filter draws into one) is held for the composite; the blend does not sample it.
    void SetupBlendMaskShader(CinematicRenderTexture* textureA, CinematicRenderTexture* textureB,
                              CinematicRenderTexture* blendMaskTexture,
                              std::shared_ptr<const Engine::Texture2D> arCameraFeed,
                              std::shared_ptr<const Engine::RenderTexture> filteredARCameraFeed = nullptr);
    void SetRenderToTextureMode(bool shouldRenderToTexture);
    [[nodiscard]] bool ShouldMaterialBeActive() const;
    // The mask material's variables back to neutral; the stored values stay.
    void ResetAllShaderVars();
    void TurnOffRenderTextureIfAble();
    void SetTargetTexture();

    // The panel on the screen as the mask material draws it now; none without a camera or while the component
    // is off.
    [[nodiscard]] std::optional<Panel> ScreenPanel() const;
    void SetPanelListener(PanelListener listener) { m_panelListener = std::move(listener); }

    [[nodiscard]] bool IsFrozen() const { return _isFrozen; }
    [[nodiscard]] bool RenderTextureOnlyMode() const { return _renderTextureOnlyMode; }
    [[nodiscard]] bool CompositeMode() const { return _compositeMode; }
    [[nodiscard]] bool IsBlending() const { return _isBlending; }
    [[nodiscard]] float BorderSize() const { return _borderSize; }
    [[nodiscard]] RectangleShaderMaskMode MaskMode() const { return _maskMode; }
    [[nodiscard]] const std::shared_ptr<Engine::RenderTexture>& Rt() const { return _rt; }
    [[nodiscard]] const std::shared_ptr<Engine::RenderTexture>& FrozenRt() const { return _frozenRT; }
    [[nodiscard]] Engine::Material* MaskMaterial() const { return _maskMat.get(); }
    [[nodiscard]] Engine::Material* BlendMaterial() const { return _blendMat.get(); }
    [[nodiscard]] const std::shared_ptr<const Engine::Texture2D>& ArCameraFeed() const { return _arCameraFeed; }
    [[nodiscard]] const std::shared_ptr<const Engine::RenderTexture>& FilteredArCameraFeed() const
    {
        return _filteredArCameraFeed;
    }

    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] std::shared_ptr<Engine::RenderTexture> MakeScreenTexture(const char* prefix, int depthBits) const;
    void ReleaseTextures();
    // Draws a picture through the mask material into a target.
    void Mask(const Engine::RenderTexture& picture, Engine::RenderTexture& target);
    void ReportPanel();

    std::shared_ptr<const Engine::Texture2D> _maskTexture;
    bool _pixelSnap = false;
    Engine::Color _borderColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _borderSize = 0.0f;
    float _curtain = 1.0f;
    float _startVerticalTop = 0.0f;
    float _startVerticalBottom = 0.0f;
    float _topAngle = 0.5f;
    float _bottomAngle = 0.5f;
    float _uvx = 0.0f;
    float _uvy = 0.0f;
    RectangleShaderMaskMode _maskMode = RectangleShaderMaskMode::SimpleRectangle;
    bool _renderTextureOnlyMode = false;
    bool _isFrozen = false;
    Engine::WeakRef<Engine::Camera> _cam;
    std::shared_ptr<Engine::RenderTexture> _rt;
    std::shared_ptr<Engine::RenderTexture> _frozenRT;
    bool _compositeInitialized = false;
    bool _compositeMode = false;
    Engine::WeakRef<CinematicRenderTexture> _textureA;
    Engine::WeakRef<CinematicRenderTexture> _textureB;
    Engine::WeakRef<CinematicRenderTexture> _blendMaskTexture;
    std::shared_ptr<const Engine::Texture2D> _arCameraFeed;
    std::shared_ptr<const Engine::RenderTexture> _filteredArCameraFeed;
    bool _isBlending = false;
    bool _isCompositeCamera = false;
    std::shared_ptr<Engine::Material> _maskMat;
    std::shared_ptr<Engine::Material> _blendMat;

    PanelListener m_panelListener;
    std::optional<Panel> m_reportedPanel;
};

} // namespace Ruvadi::Cinematics::Actors
