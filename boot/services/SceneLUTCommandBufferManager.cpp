/*
 * Sets up a camera's post-processing as recorded command buffers for the scene, bloom and tone
 * mapping, together with a second camera that draws the characters' depth. Start records the
 * buffers and attaches them, so the feature switches take effect at recording time. Before each
 * render of the main camera a hook renders the depth camera by hand, so that the scene buffer has
 * that picture to read. Update feeds shader globals and records the scene buffer again when the
 * shared depth texture has been replaced. Meshes, materials and that texture come from
 * SceneLUTShared, a runtime extension.
 */
#include "boot/services/SceneLUTCommandBufferManager.h"

#include "boot/services/SceneLUTShared.h"
#include "boot/services/SceneLUTTextureManager.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "engine/Camera.h"
#include "engine/CommandBuffer.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/QualitySettings.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"

#include <algorithm>
#include <array>
#include <string>

namespace Ruvadi::Boot::Services
{
namespace
{

using Engine::CommandBuffer;
using Engine::RenderTarget;
using Engine::RenderTextureFormat;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.scene_lut", Core::LogLevel::Error);
    return s_log;
}

constexpr const char* kColorCopy = "_ColorCopy";
constexpr const char* kCharMask = "_CharMask";
constexpr std::array<const char*, 5> kScratch{"_ScratchBuffer0", "_ScratchBuffer1", "_ScratchBuffer2",
                                              "_ScratchBuffer3", "_ScratchBuffer4"};
constexpr const char* kTempBuffer = "_TempBuffer";
constexpr const char* kReplacementTag = "RenderType";

RenderTarget Camera()
{
    return RenderTarget::CameraTarget();
}

RenderTarget Prop(const char* name)
{
    return RenderTarget::Property(name);
}

} // namespace

// Measures how far the shorter side exceeds the base side, as a fraction of the base, and widens
// the outline to match. Up to the base the width is 1; at 1.5 times the base it is 1 / 0.875,
// about 1.14; from twice the base on it stays at 1 / 0.75, about 1.33. The cap on x keeps the
// divisor at 0.75 or more.
float SceneLUTCommandBufferManager::OutlineWidth(int pixelWidth, int pixelHeight)
{
    const int side = std::min(pixelWidth, pixelHeight);
    const float x = static_cast<float>(side - kOutlineBaseSide) / static_cast<float>(kOutlineBaseSide);
    if (x < 0.0f)
        return 1.0f;
    return 1.0f / (1.0f - 0.25f * std::min(x, 1.0f));
}

SceneLUTShared& SceneLUTCommandBufferManager::Shared() const
{
    return GetRuntime().Extension<SceneLUTShared>();
}

void SceneLUTCommandBufferManager::Start()
{
    SceneLUTShared& shared = Shared();
    shared.Ensure();
    m_drawGroundCB = std::make_shared<CommandBuffer>("DrawGroundCB");
    m_currentCamera = Owner().GetComponent<Engine::Camera>();
    if (m_currentCamera == nullptr)
    {
        Log().Warning("no camera on '{0}': post-processing left off", Owner().Name());
        return;
    }
    // Sizes the shared texture before the depth camera and the scene buffer take hold of it.
    CheckDepthBuffer();

    auto& depthObject = GetRuntime().CreateObject(kDepthCameraName, Owner().GetScene());
    depthObject.GetTransform().SetParent(&Owner().GetTransform());
    auto& depthCamera = depthObject.AddComponent<Engine::Camera>();
    // Has to come before the settings below, which replace some of the copied values.
    Core::MiscHelper::CopyFrom(depthCamera, *m_currentCamera);
    depthCamera.ClearFlags = Engine::CameraClearFlags::SolidColor;
    depthCamera.BackgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    depthCamera.CullingMask = Engine::LayerMask::GetMask({"Character", "Character_Secondary"});
    depthCamera.SetTargetTexture(shared.depthBuffer);
    depthCamera.SetReplacementShader(Engine::Shader::Find(GetRuntime(), SceneLUTShared::kDrawGroundShader),
                                     kReplacementTag);
    depthCamera.OpaqueSortMode = Engine::OpaqueSortMode::NoDistanceSort;
    // Keeps the camera from rendering by itself; BeforeCameraRenders calls Render on it.
    depthCamera.SetEnabled(false);
    m_depthCamera = &depthCamera;

    // Depth of field also needs depth where there is no character, so a mesh scaled by 1000 is
    // drawn as ground. Otherwise the buffer is attached empty.
    if (cbParams.enableDoF)
    {
        const auto ground = Engine::Matrix4x4::TRS({}, Engine::Quaternion::Identity(), {1000.0f, 1000.0f, 1000.0f});
        m_drawGroundCB->DrawMesh(shared.mesh, ground, shared.drawGroundMat, 0, -1);
    }
    depthCamera.AddCommandBuffer(Engine::CameraEvent::BeforeForwardOpaque, m_drawGroundCB);

    // Must be settled before any buffer is filled, because the format is recorded with each
    // temporary texture.
    if (preserveAlpha)
        dynamicRange = RenderTextureFormat::ARGB32;

    m_sceneCB = std::make_shared<CommandBuffer>("SceneCB");
    FillSceneCB();
    m_currentCamera->AddCommandBuffer(Engine::CameraEvent::AfterForwardOpaque, m_sceneCB);
    m_bloomCB = std::make_shared<CommandBuffer>("BloomCB");
    if (cbParams.enableBloom)
        FillBloomCB();
    // Attached even when empty, and ahead of the tonemap buffer on the same event, so that bloom
    // comes before tone mapping.
    m_currentCamera->AddCommandBuffer(Engine::CameraEvent::AfterForwardAlpha, m_bloomCB);
    m_tonemapCB = std::make_shared<CommandBuffer>("TonemapCB");
    FillTonemapCB();
    m_currentCamera->AddCommandBuffer(Engine::CameraEvent::AfterForwardAlpha, m_tonemapCB);

    // The callback captures this object, so the handle is kept for OnDestroy to remove it.
    m_beforeRenderHook = m_currentCamera->AddBeforeRender([this](Engine::Camera&) { BeforeCameraRenders(); });
}

void SceneLUTCommandBufferManager::OnDestroy()
{
    // A handle of 0 means that no hook was added, as when Start found no camera.
    if (m_currentCamera != nullptr && m_beforeRenderHook != 0)
        m_currentCamera->RemoveBeforeRender(m_beforeRenderHook);
    m_beforeRenderHook = 0;
}

void SceneLUTCommandBufferManager::CheckDepthBuffer()
{
    const int width = m_currentCamera->PixelWidth();
    const int height = m_currentCamera->PixelHeight();
    // Set ahead of the early returns, so the outline width follows the camera even when the
    // texture is kept.
    GetRuntime().Extension<Engine::ShaderGlobals>().SetGlobalFloat("_RUVADIOutlineWidth", OutlineWidth(width, height));
    SceneLUTShared& shared = Shared();
    if (shared.depthBuffer != nullptr && shared.depthBuffer->Width() == width && shared.depthBuffer->Height() == height)
        return;
    // A camera without pixels (a viewport of zero size) keeps the buffer it has: a texture of no size cannot exist.
    if (width < 1 || height < 1)
        return;
    if (shared.depthBuffer != nullptr)
        shared.depthBuffer->Release();
    // This is a new object, not a resize: the depth camera and the recorded commands refer to the
    // old one until Update sees that the pointers differ.
    shared.depthBuffer = std::make_shared<Engine::RenderTexture>(width, height, 16, RenderTextureFormat::RHalf);
    shared.depthBuffer->SetName(SceneLUTShared::kDepthBufferName);
}

void SceneLUTCommandBufferManager::FillSceneCB()
{
    SceneLUTShared& shared = Shared();
    CommandBuffer& cb = *m_sceneCB;
    // The commands are tied to the texture that exists now, which is why a new one calls for
    // another recording.
    const RenderTarget depth = RenderTarget::Of(shared.depthBuffer);
    const bool grading = cbParams.enableLUT;
    const bool dof = cbParams.enableDoF;
    if (grading || dof)
    {
        cb.GetTemporaryRT(kColorCopy, 1, dynamicRange);
        cb.GetTemporaryRT(kCharMask, 1, RenderTextureFormat::R8);
        // The camera target is borrowed below to draw the character mask, so its colours are saved
        // first and come back afterwards, graded or plain.
        cb.Blit(Camera(), Prop(kColorCopy));
        cb.SetRenderTarget(Camera());
        // Only colour is cleared; the stencil values left by the scene are needed by the draw that
        // follows.
        cb.ClearRenderTarget(false, true, {0.0f, 0.0f, 0.0f, 1.0f});
        cb.SetGlobalInt("_PostStencilRef", 1);
        cb.SetGlobalInt("_PostStencilComp", 4);
        cb.DrawMesh(shared.mesh, Engine::Matrix4x4{}, shared.sceneLUTMat, 0, 0);
        cb.Blit(Camera(), Prop(kCharMask));
        if (grading)
        {
            // The grading pass gets the mask as its source and the saved picture through this
            // global, and its result overwrites the mask in the camera target.
            cb.SetGlobalTexture("_RUVADIBackBuffer", Prop(kColorCopy));
            cb.Blit(Prop(kCharMask), Camera(), shared.sceneLUTMat, 1);
        }
        else
        {
            // Without grading the saved picture simply returns over the mask.
            cb.Blit(Prop(kColorCopy), Camera());
        }
        cb.ReleaseTemporaryRT(kColorCopy);
        if (dof)
        {
            cb.GetTemporaryRT(kScratch[1], 2, RenderTextureFormat::R8);
            cb.GetTemporaryRT(kScratch[2], 2, RenderTextureFormat::R8);
            // Reads the depth texture before the outline material writes the character mask into
            // it further down.
            cb.Blit(depth, Prop(kScratch[1]), shared.dofMat, 0);
            // The step of 2 matches the half-size textures, as in the bloom blur, where the step
            // equals the divisor.
            cb.SetGlobalVector("_Direction", {2.0f, 2.0f, 0.0f, 0.0f});
            cb.Blit(Prop(kScratch[1]), Prop(kScratch[2]), shared.separableGaussianMat, 0);
            // Released here because the outline below asks for the same name at full size. The
            // blurred result in the next scratch texture stays until depth of field has used it.
            cb.ReleaseTemporaryRT(kScratch[1]);
        }
        // Comes before the outline is taken from the depth texture, so that the outline pass sees
        // the mask.
        cb.Blit(Prop(kCharMask), depth, shared.outlineMat, 2);
        cb.ReleaseTemporaryRT(kCharMask);
    }

    // The outline is recorded whatever the switches say: pass 0 takes it from depth, the blur
    // softens it, and pass 1 puts it on the camera picture.
    cb.GetTemporaryRT(kScratch[0], 1, RenderTextureFormat::R8);
    cb.GetTemporaryRT(kScratch[1], 1, RenderTextureFormat::R8);
    cb.Blit(depth, Prop(kScratch[0]), shared.outlineMat, 0);
    cb.SetGlobalVector("_Direction", {1.0f, 1.0f, 0.0f, 0.0f});
    cb.Blit(Prop(kScratch[0]), Prop(kScratch[1]), shared.separableGaussianMat, 0);
    cb.Blit(Prop(kScratch[1]), Camera(), shared.outlineMat, 1);
    cb.ReleaseTemporaryRT(kScratch[0]);
    cb.ReleaseTemporaryRT(kScratch[1]);

    // Follows the outline, so the outlines are part of the picture that is blurred.
    if (dof)
    {
        cb.GetTemporaryRT(kScratch[3], 2, dynamicRange);
        cb.SetGlobalTexture("_RUVADICoCMask", Prop(kScratch[2]));
        cb.Blit(Camera(), Prop(kScratch[3]), shared.dofMat, 2);
        cb.Blit(Prop(kScratch[3]), Camera(), shared.dofMat, 1);
        cb.ReleaseTemporaryRT(kScratch[2]);
        cb.ReleaseTemporaryRT(kScratch[3]);
    }
}

void SceneLUTCommandBufferManager::FillBloomCB()
{
    SceneLUTShared& shared = Shared();
    CommandBuffer& cb = *m_bloomCB;
    // Blurs sideways into a temporary texture and then upright into the destination. Source and
    // destination may be the same texture, because the temporary one lies between them. A divisor
    // of 4 gives the directions (4, 0) and (0, 4).
    const auto blurLevel = [&](const char* from, const char* to, int divisor)
    {
        const auto step = static_cast<float>(divisor);
        cb.GetTemporaryRT(kTempBuffer, divisor, dynamicRange);
        cb.SetGlobalVector("_Direction", {step, 0.0f, 0.0f, 0.0f});
        cb.Blit(Prop(from), Prop(kTempBuffer), shared.separableGaussianMat, 1);
        cb.SetGlobalVector("_Direction", {0.0f, step, 0.0f, 0.0f});
        cb.Blit(Prop(kTempBuffer), Prop(to), shared.separableGaussianMat, 1);
        cb.ReleaseTemporaryRT(kTempBuffer);
    };
    cb.GetTemporaryRT(kScratch[0], 2, dynamicRange);
    cb.Blit(Camera(), Prop(kScratch[0]), shared.bloomMat, 0);
    blurLevel(kScratch[0], kScratch[0], 2);
    // Each level is blurred from the one before it, so the blur spreads wider as the textures
    // shrink.
    for (std::size_t k = 1; k <= 4; ++k)
    {
        const int divisor = 2 << k; // 4, 8, 16, 32
        cb.GetTemporaryRT(kScratch[k], divisor, dynamicRange);
        blurLevel(kScratch[k - 1], kScratch[k], divisor);
    }
    // Goes back up the chain, 4 into 3 down to 1 into 0, releasing each level once it has been
    // read. The unsigned counter stops at 0 and does not wrap.
    for (std::size_t k = 4; k >= 1; --k)
    {
        cb.Blit(Prop(kScratch[k]), Prop(kScratch[k - 1]), shared.bloomMat, 1);
        cb.ReleaseTemporaryRT(kScratch[k]);
    }
    cb.Blit(Prop(kScratch[0]), Camera(), shared.bloomMat, 2);
    cb.ReleaseTemporaryRT(kScratch[0]);
}

void SceneLUTCommandBufferManager::FillTonemapCB()
{
    CommandBuffer& cb = *m_tonemapCB;
    cb.GetTemporaryRT(kScratch[0], 1, dynamicRange);
    // The pass cannot read the target it is writing, so it works from a copy.
    cb.Blit(Camera(), Prop(kScratch[0]));
    cb.Blit(Prop(kScratch[0]), Camera(), Shared().tonemapMat, -1);
    cb.ReleaseTemporaryRT(kScratch[0]);
}

void SceneLUTCommandBufferManager::Update()
{
    if (m_currentCamera == nullptr || !m_currentCamera->Enabled())
        return;
    SceneLUTShared& shared = Shared();
    if (m_depthCamera != nullptr)
    {
        CheckDepthBuffer();
        // Comparing pointers also catches a texture that another user of the shared state has
        // replaced.
        if (m_depthCamera->TargetTexture() != shared.depthBuffer)
        {
            m_depthCamera->SetTargetTexture(shared.depthBuffer);
            // Clearing comes first, since recording appends and the old commands would otherwise
            // run as well. The bloom and tonemap buffers do not use the depth texture and stay as
            // they are.
            m_sceneCB->Clear();
            FillSceneCB();
        }
    }
    auto& globals = GetRuntime().Extension<Engine::ShaderGlobals>();
    const SceneLUTTextureManager* textures = shared.textureManager.Get();
    if (cbParams.enableBloom)
    {
        globals.SetGlobalFloat("_RUVADIBloomThreshold",
                               textures != nullptr ? textures->bloomThreshold : kDefaultBloomThreshold);
        // The setting is scaled to a fifth: 2.5 reaches the shader as 0.5.
        globals.SetGlobalFloat("_RUVADIBloomIntensity",
                               (textures != nullptr ? textures->bloomIntensity : kDefaultBloomIntensity) / 5.0f);
    }
    // Set with or without bloom, because the tonemap buffer is recorded in both cases.
    globals.SetGlobalFloat("_RUVADIWhitePoint", textures != nullptr ? textures->whitePoint : kDefaultWhitePoint);
}

void SceneLUTCommandBufferManager::BeforeCameraRenders()
{
    if (m_depthCamera == nullptr || m_currentCamera == nullptr)
        return;
    auto& quality = GetRuntime().Extension<Engine::QualitySettings>();
    const Engine::ShadowQuality shadows = quality.Shadows;
    // The shadow setting belongs to the whole runtime, so it is off only for the depth render and
    // restored before the main camera draws.
    quality.Shadows = Engine::ShadowQuality::Disable;
    // The field of view is copied again for each render; the other copied settings date from
    // Start.
    m_depthCamera->FieldOfView = m_currentCamera->FieldOfView;
    m_depthCamera->Render();
    quality.Shadows = shadows;
    // Sent with each render, so new focus values take effect without recording the buffers again.
    if (cbParams.enableDoF)
        GetRuntime().Extension<Engine::ShaderGlobals>().SetGlobalVector(
            "_RUVADIDoFParams", {cbParams.focusDistance, cbParams.dofExtent, cbParams.dofIntensity, 0.0f});
}

} // namespace Ruvadi::Boot::Services
