#pragma once
// The comic filter on a camera: the camera's picture through a colour look-up table, its brightness banded into a
// few shades, its edges inked, optionally smoothed by an edge-aware blur, drawn with the application's shader
// "RUVADI/ARComicShader" (engine/render/ComicShader.h). The AR camera puts one on its camera; cinematics put one on
// their AR cameras and read the render-to-texture result. Its look is in docs/Rendering.md. Main thread only.
//
//     auto& filter = camera.Owner().AddComponent<ARComicFilter>();
//     filter.SetLutTexture(lut);
//     filter.SetShades(4.0f);

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ImageEffect.h"
#include "engine/Shader.h"
#include "engine/WeakRef.h"

#include <array>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class Camera;
class Material;
class RenderTexture;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

// What the filter's picture shows; only EdgeAwareBlur (with the blur on) changes the passes.
enum class ShaderOutput
{
    Final = 0,
    Edges = 1,
    EdgeAwareBlur = 2,
    EdgeSobel = 3,
};

// The names of ShaderOutput in declaration order.
inline constexpr std::array<std::string_view, 4> kShaderOutputNames = {"Final", "Edges", "EdgeAwareBlur", "EdgeSobel"};

class ARComicFilter final : public Engine::Component, public Engine::IImageEffect
{
public:
    static constexpr std::string_view kShaderName = "RUVADI/ARComicShader";
    static constexpr std::string_view kRenderTextureName = "ARComicFilter_RT";
    static constexpr std::string_view kBlurOutputName = "ARComicFilter_blur2Output_RTTemp";
    static constexpr std::string_view kBlurredOutputName = "ARComicFilter_blurredOutput_RTTemp";
    static constexpr std::string_view kEdgeOutputName = "ARComicFilter_edgeOutput_RTTemp";
    static constexpr std::string_view kShaderMissing = "Failed to Load Comic Shader!!!!!!";
    static constexpr std::string_view kShaderLoaded = "Loaded Comic shader!!!!!";
    static constexpr int MinEdgeThickness = 0;
    static constexpr int MaxEdgeThickness = 5;

    // The parameters: each setter applies its rule (clamping, rounding down), stores the value and sends the
    // shader variables to the effect material; a value that is not a number is refused (the old one stays).
    [[nodiscard]] float LUTContribution() const { return m_lutContribution; }
    void SetLUTContribution(float value);
    [[nodiscard]] float Shades() const { return m_shades; }
    void SetShades(float value);
    [[nodiscard]] float BrightnessBias() const { return m_brightnessBias; }
    void SetBrightnessBias(float value);
    // False keeps the scene's fog off while this camera renders.
    [[nodiscard]] bool Fog() const { return m_fog; }
    void SetFog(bool value);
    [[nodiscard]] bool Blur() const { return m_blur; }
    void SetBlur(bool value);
    [[nodiscard]] bool Negatives() const { return m_negatives; }
    void SetNegatives(bool value);
    [[nodiscard]] bool Band() const { return m_band; }
    void SetBand(bool value);
    [[nodiscard]] float EdgeDist() const { return m_edgeDist; }
    void SetEdgeDist(float value);
    [[nodiscard]] float EdgeSize() const { return m_edgeSize; }
    void SetEdgeSize(float value);
    // Held for the shader's outlines; no pass reads it.
    [[nodiscard]] int EdgeThickness() const { return m_edgeThickness; }
    void SetEdgeThickness(int value);
    [[nodiscard]] Engine::Color EdgeColor() const { return m_edgeColor; }
    void SetEdgeColor(Engine::Color value);
    [[nodiscard]] AR::ShaderOutput GetShaderOutput() const { return m_output; }
    // Sends nothing: the passes read it each frame.
    void SetShaderOutput(AR::ShaderOutput output) { m_output = output; }

    // The effect material, made from the shader on the first ask (none while the shader is missing); never saved.
    [[nodiscard]] std::shared_ptr<Engine::Material> LutMaterial();
    [[nodiscard]] const std::shared_ptr<const Engine::Texture2D>& LutTexture() const { return m_lut; }
    void SetLutTexture(std::shared_ptr<const Engine::Texture2D> texture);
    // The material that receives the filtered picture as its main texture.
    [[nodiscard]] const std::shared_ptr<Engine::Material>& RenderTextureMaterial() const { return m_targetMaterial; }
    void SetFilterMaterial(std::shared_ptr<Engine::Material> material) { m_targetMaterial = std::move(material); }
    // In render-to-texture mode the picture goes into the filter's render texture only; the camera's own picture
    // is left as it was drawn. Makes the render texture (the screen's size) when there is none.
    void SetRenderToTextureMode(bool renderToTextureOnly);
    [[nodiscard]] bool RenderToTextureOnly() const { return m_renderToTextureOnly; }
    [[nodiscard]] const std::shared_ptr<Engine::RenderTexture>& GetRenderTexture() const { return m_renderTexture; }
    // Flips the bypass flag, which no pass reads.
    void ToggleEffect() { m_bypass = !m_bypass; }
    [[nodiscard]] bool Bypassed() const { return m_bypass; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

private:
    void FindShader();
    void SendShaderVariables();
    void PickUpPortalMaterial();
    void MakeRenderTexture(int width, int height);
    void BeforeCameraRenders();
    void AfterCameraRenders();
    void Unhook();

    float m_lutContribution = 1.0f;
    bool m_band = true;
    float m_shades = 5.0f;
    float m_brightnessBias = 0.2f;
    bool m_fog = false;
    bool m_blur = true;
    bool m_negatives = true;
    float m_edgeDist = 3.0f;
    float m_edgeSize = 0.0f;
    Engine::Color m_edgeColor{0.0f, 0.0f, 0.0f, 1.0f};
    int m_edgeThickness = 0;
    AR::ShaderOutput m_output = AR::ShaderOutput::Final;

    std::shared_ptr<const Engine::Texture2D> m_lut;
    std::shared_ptr<Engine::Material> m_targetMaterial;
    std::shared_ptr<Engine::RenderTexture> m_renderTexture;
    bool m_renderToTextureOnly = false;
    bool m_bypass = false;
    std::shared_ptr<const Engine::Shader> m_shader;
    std::shared_ptr<Engine::Material> m_material;

    Engine::WeakRef<Engine::Camera> m_hookedCamera;
    int m_beforeHook = 0;
    int m_afterHook = 0;
};

} // namespace Ruvadi::Map::AR
