/*
 * Draws the comic look over a camera's picture and switches the scene's fog off while that camera
 * renders. The setters store a value and send the whole set to one material, which is made on
 * demand once the shader has been found. OnEnable hooks the camera's before and after render steps
 * for the fog; OnRenderImage then runs the blur, edge and compose passes through half-size
 * temporaries into the destination or into the filter's own texture. Disabling drops the hooks and
 * the material, and enabling brings both back.
 */
#include "map/ar/ARComicFilter.h"

#include "engine/Camera.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/Vector4.h"
#include "engine/render/ComicShader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Ruvadi::Map::AR
{
namespace
{

using Engine::ComicShader;
using Engine::Shader;

// Resolved once, at compile time, for the whole process.
constexpr std::int32_t kLutId = Shader::PropertyToID(ComicShader::kLut);
constexpr std::int32_t kParams1Id = Shader::PropertyToID(ComicShader::kParams1);
constexpr std::int32_t kParams2Id = Shader::PropertyToID(ComicShader::kParams2);
constexpr std::int32_t kSmoothId = Shader::PropertyToID(ComicShader::kSmooth);
constexpr std::int32_t kEdgeDistId = Shader::PropertyToID(ComicShader::kEdgeDist);
constexpr std::int32_t kEdgeSizeId = Shader::PropertyToID(ComicShader::kEdgeSize);
constexpr std::int32_t kEdgeColorId = Shader::PropertyToID(ComicShader::kEdgeColor);
constexpr std::int32_t kScreenResolutionId = Shader::PropertyToID(ComicShader::kScreenResolution);
constexpr std::int32_t kShadesId = Shader::PropertyToID(ComicShader::kShades);
constexpr std::int32_t kBrightnessBiasId = Shader::PropertyToID(ComicShader::kBrightnessBias);
constexpr std::int32_t kBandId = Shader::PropertyToID(ComicShader::kBand);
constexpr std::int32_t kNegativesId = Shader::PropertyToID(ComicShader::kNegatives);
constexpr std::int32_t kMainTexId = Shader::PropertyToID(Engine::Material::kMainTexture);

// Whether a filter switched the scene's fog off for the camera rendering now: one mark for every filter of the
// run, as the fog it guards is the scene's.
struct ComicFogMark
{
    explicit ComicFogMark(Engine::Runtime& /*runtime*/) {}
    bool Suppressed = false;
};

// A value that is not a number is refused: the parameter keeps the value it has.
float Unit(float value, float current)
{
    // For a current value of 0.5, 1.5 becomes 1, -0.2 becomes 0 and NaN leaves 0.5. Infinity is
    // also refused rather than clamped to 1. The test is needed because clamp alone passes a NaN
    // straight through.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : current;
}

// The renderers under the portal: its skinned mesh renderers, or without any its mesh renderers.
Engine::RendererComponent* FirstPortalRenderer(const Engine::GameObject& portal)
{
    // Mesh renderers are looked at only when there is no active skinned one, so a portal with both
    // gives its skinned renderer.
    const auto skinned = portal.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::No);
    if (!skinned.empty())
        return skinned.front();
    const auto meshes = portal.GetComponentsInChildren<Engine::MeshRenderer>(Engine::IncludeInactive::No);
    return meshes.empty() ? nullptr : meshes.front();
}

// The scene object at a path of names from a root ("/InteractionParent/Portal").
Engine::GameObject* FindPath(const Engine::Runtime& runtime, std::string_view root, std::string_view child)
{
    // Scenes are searched in the order of their names' list and the first match wins. An inactive
    // root is passed over, and a root of the right name without the child does not end the search.
    for (const std::string& name : runtime.SceneNames())
        if (const Engine::Scene* scene = runtime.GetScene(name))
            for (Engine::GameObject* object : runtime.RootObjects(*scene))
                if (object->ActiveInHierarchy() && object->Name() == root)
                    if (Engine::Transform* found = object->GetTransform().Find(child))
                        return &found->Owner();
    return nullptr;
}

} // namespace

// Like the other setters, this keeps the value even while there is no shader: SendShaderVariables
// then returns early, and the value goes out with the next send after the shader is found.
void ARComicFilter::SetLUTContribution(float value)
{
    m_lutContribution = Unit(value, m_lutContribution);
    SendShaderVariables();
}

void ARComicFilter::SetShades(float value)
{
    // Rounds down to a whole number: 4.7 becomes 4 and -0.5 becomes -1. NaN and infinity leave the
    // count as it was.
    m_shades = std::isfinite(value) ? std::floor(value) : m_shades;
    SendShaderVariables();
}

void ARComicFilter::SetBrightnessBias(float value)
{
    if (std::isfinite(value))
        m_brightnessBias = value;
    SendShaderVariables();
}

void ARComicFilter::SetFog(bool value)
{
    // Not one of the values sent to the material: BeforeCameraRenders reads it, so a change shows
    // from the camera's next render.
    m_fog = value;
    SendShaderVariables();
}

void ARComicFilter::SetBlur(bool value)
{
    m_blur = value;
    SendShaderVariables();
}

void ARComicFilter::SetNegatives(bool value)
{
    // This flag and the band flag reach the material in OnRenderImage, just before the passes,
    // rather than in the send below.
    m_negatives = value;
    SendShaderVariables();
}

void ARComicFilter::SetBand(bool value)
{
    m_band = value;
    SendShaderVariables();
}

void ARComicFilter::SetEdgeDist(float value)
{
    if (std::isfinite(value))
        m_edgeDist = value;
    SendShaderVariables();
}

void ARComicFilter::SetEdgeSize(float value)
{
    m_edgeSize = Unit(value, m_edgeSize);
    SendShaderVariables();
}

void ARComicFilter::SetEdgeThickness(int value)
{
    m_edgeThickness = std::clamp(value, MinEdgeThickness, MaxEdgeThickness);
    SendShaderVariables();
}

void ARComicFilter::SetEdgeColor(Engine::Color value)
{
    m_edgeColor = value;
    SendShaderVariables();
}

// Makes the filter's own material on first use and again after OnDisable has dropped it. A new one
// carries none of the parameters, so SendShaderVariables has to follow, as it does in OnEnable.
// Null while the shader has not been found.
std::shared_ptr<Engine::Material> ARComicFilter::LutMaterial()
{
    if (m_material == nullptr && m_shader != nullptr)
    {
        m_material = std::make_shared<Engine::Material>(m_shader);
        m_material->SetName(std::string(kShaderName) + " (effect)");
    }
    return m_material;
}

void ARComicFilter::SetLutTexture(std::shared_ptr<const Engine::Texture2D> texture)
{
    m_lut = std::move(texture);
    SendShaderVariables();
}

void ARComicFilter::SetRenderToTextureMode(bool renderToTextureOnly)
{
    m_renderToTextureOnly = renderToTextureOnly;
    // Made once and then kept, also when the mode is switched back, so whoever holds the texture
    // keeps a valid one.
    if (m_renderTexture == nullptr)
        MakeRenderTexture(GetRuntime().Screen().Width, GetRuntime().Screen().Height);
}

void ARComicFilter::MakeRenderTexture(int width, int height)
{
    m_renderTexture = std::make_shared<Engine::RenderTexture>(width, height, 24);
    m_renderTexture->SetName(std::string(kRenderTextureName));
    (void)m_renderTexture->Create();
}

void ARComicFilter::Awake()
{
    // The shader comes first: without it there is no material, and the send would do nothing.
    FindShader();
    SendShaderVariables();
}

void ARComicFilter::OnEnable()
{
    // Gives a shader that was not loaded at Awake another chance; once it is found, this call
    // returns at once.
    FindShader();
    SendShaderVariables();
    PickUpPortalMaterial();
    // Clears an earlier pair of hooks first, so that the fog steps are not registered twice on the
    // camera.
    Unhook();
    if (auto camera = Owner().GetComponentShared<Engine::Camera>())
    {
        // The camera is remembered with the two hook ids because Unhook must remove them from the
        // same camera that issued them.
        m_hookedCamera = camera;
        m_beforeHook = camera->AddBeforeRender([this](Engine::Camera&) { BeforeCameraRenders(); });
        m_afterHook = camera->AddAfterRender([this](Engine::Camera&) { AfterCameraRenders(); });
    }
}

void ARComicFilter::Start()
{
    // Looks again, for a portal that was not in the scene yet when the filter was enabled.
    PickUpPortalMaterial();
}

void ARComicFilter::OnDisable()
{
    Unhook();
    // Made again on the next use.
    m_material.reset();
}

void ARComicFilter::OnDestroy()
{
    // Does nothing if OnDisable has already unhooked, as the remembered camera is empty by then.
    Unhook();
    // Released by hand because resetting the pointer frees nothing while someone else still shares
    // the texture.
    if (m_renderTexture != nullptr)
        m_renderTexture->Release();
    m_renderTexture.reset();
}

void ARComicFilter::Unhook()
{
    // A camera that is already gone took its hooks with it, so only the fields are left to clear.
    if (Engine::Camera* camera = m_hookedCamera.Get())
    {
        camera->RemoveBeforeRender(m_beforeHook);
        camera->RemoveAfterRender(m_afterHook);
    }
    m_hookedCamera.Reset();
    m_beforeHook = 0;
    m_afterHook = 0;
}

void ARComicFilter::FindShader()
{
    // Success is logged once, as later calls stop here; a missing shader is logged as an error on
    // each attempt.
    if (m_shader != nullptr)
        return;
    m_shader = Shader::FindLoaded(GetRuntime(), kShaderName);
    Engine::EngineLog::Write(m_shader == nullptr ? Engine::LogType::Error : Engine::LogType::Log,
                             m_shader == nullptr ? kShaderMissing : kShaderLoaded);
}

void ARComicFilter::SendShaderVariables()
{
    const std::shared_ptr<Engine::Material> material = LutMaterial();
    if (material == nullptr)
        return;
    // An empty table would lead to a division by zero below, so its texture and sizes are not
    // sent.
    if (m_lut != nullptr && m_lut->Width() > 0 && m_lut->Height() > 0)
    {
        const auto w = static_cast<float>(m_lut->Width());
        const auto h = static_cast<float>(m_lut->Height());
        material->SetTexture(kLutId, m_lut);
        // Holds the size of one texel and the highest cell index along an edge. A 256 by 16 table
        // gives 1/256, 1/16 and 16 - 1 = 15, the square root fitting a strip whose width is its
        // height squared.
        material->SetVector(kParams1Id, {1.0f / w, 1.0f / h, std::sqrt(w) - 1.0f, 0.0f});
    }
    material->SetVector(kParams2Id, {m_lutContribution, 0.0f, 0.0f, 0.0f});
    material->SetFloat(kShadesId, std::floor(m_shades));
    material->SetFloat(kBrightnessBiasId, m_brightnessBias);
    material->SetFloat(kEdgeDistId, m_edgeDist);
    material->SetFloat(kEdgeSizeId, m_edgeSize);
    material->SetColor(kEdgeColorId, m_edgeColor);
    const Engine::ScreenInfo& screen = GetRuntime().Screen();
    material->SetVector(kScreenResolutionId,
                        {static_cast<float>(screen.Width), static_cast<float>(screen.Height), 0.0f, 0.0f});
}

// Looks under InteractionParent first and then under ObjectParent. When there is no portal,
// renderer or first material, the material picked up earlier stays in use.
void ARComicFilter::PickUpPortalMaterial()
{
    Engine::GameObject* portal = FindPath(GetRuntime(), "InteractionParent", "Portal");
    if (portal == nullptr)
        portal = FindPath(GetRuntime(), "ObjectParent", "Portal");
    if (portal == nullptr)
        return;
    if (Engine::RendererComponent* renderer = FirstPortalRenderer(*portal))
        if (!renderer->SharedMaterials().empty() && renderer->SharedMaterials().front() != nullptr)
            m_targetMaterial = renderer->SharedMaterials().front();
}

void ARComicFilter::BeforeCameraRenders()
{
    auto& mark = GetRuntime().Extension<ComicFogMark>();
    // Cleared first, so that a mark left by an earlier render cannot switch fog on after this one.
    mark.Suppressed = false;
    auto& settings = GetRuntime().Extension<Engine::RenderSettings>();
    // The mark is set only if fog was really on; a scene without fog therefore does not gain it in
    // AfterCameraRenders.
    if (!m_fog && settings.Fog)
    {
        settings.Fog = false;
        mark.Suppressed = true;
    }
}

void ARComicFilter::AfterCameraRenders()
{
    auto& mark = GetRuntime().Extension<ComicFogMark>();
    auto& settings = GetRuntime().Extension<Engine::RenderSettings>();
    // Undoes only what the step before the render did; fog that something else has switched back
    // on meanwhile is left alone.
    if (mark.Suppressed && !settings.Fog)
        settings.Fog = true;
    mark.Suppressed = false;
}

// Source goes blurred, or copied when blur is off, into blurOutput, and separately through the
// edge pass into edgeOutput; the compose pass then joins the two. Each exit after the temporaries
// are requested must call release.
void ARComicFilter::OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination)
{
    const std::shared_ptr<Engine::Material> material = LutMaterial();
    if (material == nullptr)
        return; // no shader to draw with: the camera's picture stays as drawn
    if (m_renderTexture == nullptr)
        MakeRenderTexture(source.Width(), source.Height());
    auto& targets = GetRuntime().Extension<Engine::RenderTargets>();
    const Engine::ScreenInfo& screen = GetRuntime().Screen();
    // Whole-number halves: 1920 by 1080 gives 960 by 540, while a side of 1 gives 0, which leads
    // to the early return below.
    const int halfWidth = screen.Width / 2;
    const int halfHeight = screen.Height / 2;
    const auto blurOutput = targets.GetTemporary(halfWidth, halfHeight);
    const auto blurredOutput = targets.GetTemporary(halfWidth, halfHeight);
    const auto edgeOutput = targets.GetTemporary(halfWidth, halfHeight);
    const auto release = [&]
    {
        // The material outlives this call, so it must let go of edgeOutput before that temporary
        // returns to the pool and is used for something else.
        material->SetRenderTexture(kSmoothId, nullptr);
        for (const auto& temporary : {blurOutput, blurredOutput, edgeOutput})
            if (temporary != nullptr)
                (void)targets.ReleaseTemporary(temporary);
    };
    if (blurOutput == nullptr || blurredOutput == nullptr || edgeOutput == nullptr)
    {
        release(); // a screen too small to halve: the picture stays as drawn
        return;
    }
    blurOutput->SetName(std::string(kBlurOutputName));
    blurredOutput->SetName(std::string(kBlurredOutputName));
    edgeOutput->SetName(std::string(kEdgeOutputName));

    if (m_blur)
    {
        (void)ComicShader::Blit(source, *blurOutput, *material, ComicShader::kBlurPass);
        // This mode shows the blurred picture by itself, so the edge and compose passes are
        // skipped. It is looked at only with blur on; otherwise the full chain runs.
        if (m_output == AR::ShaderOutput::EdgeAwareBlur)
        {
            (void)ComicShader::Copy(*blurOutput, destination);
            release();
            return;
        }
    }
    else
        (void)ComicShader::Copy(source, *blurOutput);
    material->SetFloat(kNegativesId, m_negatives ? 1.0f : 0.0f);
    (void)ComicShader::Blit(source, *edgeOutput, *material, ComicShader::kEdgePass);
    // Bound only after the edge pass has filled it; bound earlier, the same texture would be input
    // and target of one pass.
    material->SetRenderTexture(kSmoothId, edgeOutput);
    material->SetFloat(kBandId, m_band ? 1.0f : 0.0f);
    // In this mode the result goes into m_renderTexture, and neither the destination nor the
    // portal's material is touched here.
    if (m_renderToTextureOnly)
        (void)ComicShader::Blit(*blurOutput, *m_renderTexture, *material, ComicShader::kComposePass);
    else
    {
        (void)ComicShader::Blit(*blurOutput, destination, *material, ComicShader::kComposePass);
        // The destination is the camera's target: its texture when it renders into one, the screen otherwise.
        if (m_targetMaterial != nullptr)
        {
            const auto* camera = Owner().GetComponent<Engine::Camera>();
            m_targetMaterial->SetRenderTexture(kMainTexId, camera != nullptr ? camera->TargetTexture() : nullptr);
        }
    }
    // Comes after the compose pass, which still reads both blurOutput and edgeOutput.
    release();
}

} // namespace Ruvadi::Map::AR
