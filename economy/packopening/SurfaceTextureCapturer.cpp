/*
 * Copies the part of the camera image that covers a flat patch in the world into a square texture,
 * as if seen straight on. OnEnable builds the texture, a private copy material and a grid mesh
 * filling the target. Each Update projects the patch's grid points into the camera's viewport and
 * uses the results as the mesh's texture coordinates, so drawing the grid flattens the patch. A
 * command buffer on the main camera does the drawing, and UpdateUVs decides when it is attached.
 * Once a capture has begun, the texture is handed to the target renderers and the debug display.
 */
#include "economy/packopening/SurfaceTextureCapturer.h"

#include "economy/packopening/SurfaceTextureCaptureManager.h"
#include "engine/Camera.h"
#include "engine/CommandBuffer.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/PlatformFacts.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/ui/RawImage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace Ruvadi::Economy::PackOpening
{

using Engine::Vector2;
using Engine::Vector3;

namespace
{

// The id is looked up once, on first use, and shared by all capturers.
const std::int32_t& MainTextureId()
{
    static const std::int32_t id = Engine::Shader::PropertyToID(Engine::Material::kMainTexture);
    return id;
}

} // namespace

Engine::Transform* SurfaceTextureCapturer::CaptureTransform() const
{
    return m_captureTransform != nullptr ? m_captureTransform : &Owner().GetTransform();
}

// At least 1, which keeps the divisions by this number valid and leaves the grid at least four
// vertices.
int SurfaceTextureCapturer::Divisions() const
{
    return std::max(CaptureQuadDivisions, 1);
}

// Maps a grid position to its place in the vertex array, with the rows reversed except on OpenGL
// ES 3. With 4 divisions, row 1 and column 2 give 2 + 5 * 1 = 7 on OpenGL ES 3 and 2 + 5 * 3 = 17
// elsewhere.
std::size_t SurfaceTextureCapturer::VertIndex(int row, int column, int divisions, bool openGLES3)
{
    const int flippedRow = openGLES3 ? row : divisions - row;
    return static_cast<std::size_t>(column) +
           static_cast<std::size_t>(divisions + 1) * static_cast<std::size_t>(flippedRow);
}

std::size_t SurfaceTextureCapturer::VertIndex(int row, int column) const
{
    const bool gles3 =
        Engine::PlatformFacts::Of(GetRuntime()).GraphicsDevice() == Engine::GraphicsDeviceType::OpenGLES3;
    return VertIndex(row, column, Divisions(), gles3);
}

void SurfaceTextureCapturer::OnEnable()
{
    m_mainCamera = Engine::WeakRef<Engine::Camera>(Engine::Camera::MainShared(GetRuntime()));
    m_outputTexture = std::make_shared<Engine::RenderTexture>(kOutputSize, kOutputSize, kOutputDepthBits);
    m_outputTexture->SetName(kOutputTexturePrefix + Owner().Name());
    m_outputTexture->Create();
    // SetCameraTexture writes the camera image into this clone, so capturers sharing one
    // CopyMaterial do not overwrite each other's texture.
    m_copyMaterialLocal = CopyMaterial != nullptr ? CopyMaterial->Clone()
                                                  : std::make_shared<Engine::Material>(std::string("SurfaceCopy"));
    // Cleared before the debug objects are updated, since the quad shows only once something was
    // captured.
    m_textureCaptured = false;
    CreateMesh();
    UpdateDebugObjectVisiblity();
    // Without a manager at this moment the capturer stays unregistered and gets no camera image
    // until it is enabled again.
    if (auto* manager = SurfaceTextureCaptureManager::Instance())
    {
        manager->AddCapturer(*this);
        m_registered = true;
    }
}

void SurfaceTextureCapturer::OnDisable()
{
    // The buffer draws into the output texture: it leaves the camera before the texture goes.
    FreeCommandBuffer();
    if (m_outputTexture != nullptr)
        m_outputTexture->Release();
    m_outputTexture.reset();
    m_copyMaterialLocal.reset();
    if (m_registered)
    {
        // The manager may have been destroyed first, so it is looked up again rather than
        // remembered.
        if (auto* manager = SurfaceTextureCaptureManager::Instance())
            manager->RemoveCapturer(*this);
        m_registered = false;
    }
}

// Drops the running buffer in both directions. When enabled, the next UpdateUVs attaches a new one
// if its conditions hold; when disabled, UpdateUVs returns early and the last captured picture
// stays.
void SurfaceTextureCapturer::SetCaptureEnabled(bool enabled)
{
    m_captureEnabled = enabled;
    if (m_commandBufferActive)
        FreeCommandBuffer();
}

void SurfaceTextureCapturer::SetDebugEdgesVisible(bool visible)
{
    m_debugEdgesVisible = visible;
    UpdateDebugObjectVisiblity();
}

void SurfaceTextureCapturer::SetDebugQuadVisible(bool visible)
{
    m_debugQuadVisible = visible;
    UpdateDebugObjectVisiblity();
}

void SurfaceTextureCapturer::SetCameraTexture(std::shared_ptr<Engine::Texture2D> cameraTexture)
{
    // The material exists only between OnEnable and OnDisable; an image arriving outside that time
    // is dropped.
    if (m_copyMaterialLocal != nullptr)
        m_copyMaterialLocal->SetMainTexture(std::move(cameraTexture));
}

// Clears only the flag; the output texture keeps its content. The debug quad hides, the target
// renderers are no longer updated, and a partly visible patch again counts as enough for a capture
// in UpdateUVs.
void SurfaceTextureCapturer::InvalidateTexture()
{
    m_textureCaptured = false;
    UpdateDebugObjectVisiblity();
}

// Builds a grid of (n + 1) x (n + 1) vertices from -1 to 1 on both axes. The positions never
// change afterwards; UpdateUVs replaces only the texture coordinates.
void SurfaceTextureCapturer::CreateMesh()
{
    const int n = Divisions();
    const auto side = static_cast<std::size_t>(n) + 1;
    std::vector<Vector3> vertices(side * side);
    m_uvs.assign(side * side, Vector2{});
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c)
        {
            // The row order matters here because UpdateUVs later writes coordinates in plain
            // storage order. Storage row 0 lies at y = -1 on OpenGL ES 3 and at y = 1 elsewhere,
            // which turns the picture over between the two.
            const std::size_t at = VertIndex(r, c);
            const float x = static_cast<float>(c) / static_cast<float>(n);
            const float y = static_cast<float>(r) / static_cast<float>(n);
            vertices[at] = Vector3{2.0f * x - 1.0f, 2.0f * y - 1.0f, 0.0f};
            m_uvs[at] = Vector2{x, y};
        }
    std::vector<std::uint32_t> indices;
    // Two triangles for each cell: 8 divisions give 6 * 8 * 8 = 384 indices.
    indices.reserve(6 * static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
        {
            const auto v = [this](int row, int column)
            {
                return static_cast<std::uint32_t>(VertIndex(row, column));
            };
            indices.insert(indices.end(),
                           {v(r - 1, c - 1), v(r, c - 1), v(r, c), v(r - 1, c - 1), v(r, c), v(r - 1, c)});
        }
    m_renderMesh = std::make_shared<Engine::Mesh>("SurfaceTextureCapturer_Grid");
    // 16-bit indices suffice up to 254 divisions (255 * 255 = 65025 vertices); 255 divisions make
    // 65536 and need 32 bits.
    if (vertices.size() > 0xFFFFu)
        m_renderMesh->SetIndexFormat(Engine::IndexFormat::UInt32);
    m_renderMesh->SetVertices(std::move(vertices));
    m_renderMesh->SetUVs(m_uvs);
    m_renderMesh->SetTriangles(std::move(indices));
    m_renderMesh->UploadMeshData(false);
}

void SurfaceTextureCapturer::Update()
{
    if (m_debugEdgesVisible || m_debugQuadVisible)
    {
        const Engine::Transform* capture = CaptureTransform();
        if (DebugRoot != nullptr)
            DebugRoot->SetPositionAndRotation(capture->Position(), capture->Rotation());
        if (m_debugQuadVisible && DebugQuadRenderer != nullptr && m_debugDisplayMaterialLocal != nullptr)
            m_debugDisplayMaterialLocal->SetRenderTexture(MainTextureId(), m_outputTexture);
        if (DebugUIDisplay != nullptr)
            DebugUIDisplay->SetRenderTexture(m_outputTexture.get());
    }
    // The coordinates come first: a capture begun there sets m_textureCaptured, so the target
    // renderers get the texture in the same Update.
    UpdateUVs();
    UpdateTargetRenderers();
}

// Projects the patch through the camera, writes the result as texture coordinates and switches the
// command buffer on or off. More divisions follow the perspective more closely, since coordinates
// are interpolated linearly inside each triangle.
void SurfaceTextureCapturer::UpdateUVs()
{
    if (m_uvs.empty() || !m_captureEnabled || m_renderMesh == nullptr)
        return;
    const Engine::Camera* camera = m_mainCamera.Get();
    if (camera == nullptr)
        return;
    const int n = Divisions();
    const auto side = static_cast<std::size_t>(n) + 1;
    // The coordinates must match the mesh's vertices one for one.
    if (m_uvs.size() != side * side)
        return; // the divisions changed since the mesh was made: it is made again when re-enabled
    const Engine::Matrix4x4 toWorld = CaptureTransform()->LocalToWorldMatrix();
    const float width = CaptureDimensions.x;
    const float depth = CaptureDimensions.y;
    m_points.resize(side * side);
    m_viewport.resize(side * side);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
        {
            // The patch lies in the capture transform's local XZ plane, centred on its origin.
            // With a width of 2 and 4 divisions, column 1 is at 0.5 * 1 - 1 = -0.5.
            const Vector3 local{width / static_cast<float>(n) * static_cast<float>(j) - width / 2.0f, 0.0f,
                                depth / static_cast<float>(n) * static_cast<float>(i) - depth / 2.0f};
            m_points[static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * side] = toWorld.MultiplyPoint(local);
        }
    camera->WorldToViewportPoints(m_points, m_viewport);
    bool allInFrame = true;
    bool anyInFrame = false;
    for (std::size_t k = 0; k < m_viewport.size(); ++k)
    {
        const Vector3& viewport = m_viewport[k];
        // Viewport positions serve directly as image coordinates: a point in the middle of the
        // view reads the image at (0.5, 0.5).
        m_uvs[k] = Vector2{viewport.x, viewport.y};
        // A point behind the camera is not seen, wherever its projection falls; NaN is never in frame.
        const bool inFrame =
            viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
        allInFrame = allInFrame && inFrame;
        anyInFrame = anyInFrame || inFrame;
    }
    m_renderMesh->SetUVs(m_uvs);
    // With OnlyUpdateTextureWhenInFrame, a fully visible patch is captured continuously. A partly
    // visible one is captured only while there is no picture: the first Update attaches the buffer
    // and sets m_textureCaptured, the next finds the flag set and removes it. A later partial view
    // therefore does not overwrite a good picture.
    const bool run = !OnlyUpdateTextureWhenInFrame || allInFrame || (anyInFrame && !m_textureCaptured);
    // An attached buffer needs no rebuilding, because it draws the same mesh whose coordinates
    // were just replaced.
    if (run == m_commandBufferActive)
        return;
    if (run)
    {
        m_textureCaptured = true;
        UpdateDebugObjectVisiblity();
        CreateCommandBuffer();
    }
    else
        FreeCommandBuffer();
}

void SurfaceTextureCapturer::CreateCommandBuffer()
{
    // Removes the previous buffer from its camera first, so no more than one is attached at a
    // time.
    FreeCommandBuffer();
    const auto camera = m_mainCamera.Get();
    // Leaving here keeps m_commandBufferActive false, so a later UpdateUVs that wants to run tries
    // again.
    if (camera == nullptr || m_outputTexture == nullptr)
        return;
    m_commandBuffer = std::make_shared<Engine::CommandBuffer>(kCommandBufferName);
    m_commandBuffer->SetRenderTarget(Engine::RenderTarget::Of(m_outputTexture));
    m_commandBuffer->DrawMesh(m_renderMesh, Engine::Matrix4x4{}, m_copyMaterialLocal, 0, -1);
    // Drawn before the camera's opaque objects, so the texture is ready when renderers using it
    // are drawn in that frame.
    camera->AddCommandBuffer(Engine::CameraEvent::BeforeForwardOpaque, m_commandBuffer);
    // Remembers the camera that holds the buffer, since m_mainCamera may refer to another one by
    // the time it is removed.
    m_bufferCamera = m_mainCamera;
    m_commandBufferActive = true;
}

// Can be called at any time, also with no buffer. If the camera is already gone only the buffer
// itself is dropped.
void SurfaceTextureCapturer::FreeCommandBuffer()
{
    if (m_commandBuffer != nullptr)
    {
        if (Engine::Camera* camera = m_bufferCamera.Get())
            camera->RemoveCommandBuffer(Engine::CameraEvent::BeforeForwardOpaque, *m_commandBuffer);
        m_commandBuffer->Clear();
        m_commandBuffer.reset();
    }
    m_bufferCamera.Reset();
    m_commandBufferActive = false;
}

void SurfaceTextureCapturer::UpdateTargetRenderers()
{
    // The renderers keep their own texture until a capture has begun, so they never show the still
    // empty output.
    if (TargetRenderers.empty() || m_outputTexture == nullptr || !m_textureCaptured)
        return;
    for (Engine::RendererComponent* renderer : TargetRenderers)
    {
        if (renderer == nullptr || renderer->IsDestroyed())
            continue;
        // Only the first material is changed; a renderer without one is skipped.
        const auto& materials = renderer->Materials();
        if (!materials.empty() && materials.front() != nullptr)
            materials.front()->SetRenderTexture(MainTextureId(), m_outputTexture);
    }
}

void SurfaceTextureCapturer::UpdateDebugObjectVisiblity()
{
    // Half the patch's size plus one percent, which puts the outline just outside the captured
    // area: a width of 2 gives 1.01 instead of 1.
    const float a = 0.505f * CaptureDimensions.x;
    const float b = 0.505f * CaptureDimensions.y;
    if (m_debugEdgesVisible && DebugLines.size() >= 4)
    {
        // The four sides in order round the patch, each starting where the one before ended. With
        // fewer than four lines none is placed.
        const std::array<std::array<Vector3, 2>, 4> edges{{
            {Vector3{-a, 0.0f, -b}, Vector3{-a, 0.0f, b}},
            {Vector3{-a, 0.0f, b}, Vector3{a, 0.0f, b}},
            {Vector3{a, 0.0f, b}, Vector3{a, 0.0f, -b}},
            {Vector3{a, 0.0f, -b}, Vector3{-a, 0.0f, -b}},
        }};
        for (std::size_t i = 0; i < edges.size(); ++i)
            if (DebugLines[i] != nullptr)
                DebugLines[i]->SetPositions(edges[i]);
    }
    if (m_debugQuadVisible && DebugQuad != nullptr)
    {
        DebugQuad->GetTransform().LocalScale = Vector3{CaptureDimensions.x, CaptureDimensions.y, 1.0f};
        // The display material is cloned once, on the first showing that has both the material and
        // the quad's renderer, so Update never writes into the shared one.
        if (m_debugDisplayMaterialLocal == nullptr && DebugDisplayMaterial != nullptr && DebugQuadRenderer != nullptr)
        {
            m_debugDisplayMaterialLocal = DebugDisplayMaterial->Clone();
            DebugQuadRenderer->SetMaterial(m_debugDisplayMaterialLocal);
        }
    }
    if (DebugEdgesRoot != nullptr)
        DebugEdgesRoot->SetActive(m_debugEdgesVisible);
    // The quad needs a picture to show, so it also waits for the first capture.
    if (DebugQuad != nullptr)
        DebugQuad->SetActive(m_debugQuadVisible && m_textureCaptured);
}

// Copies settings and switches only. Target renderers, debug objects and the capture transform are
// left out, and the copy makes its own texture, material and mesh when it is enabled.
std::shared_ptr<Engine::Component> SurfaceTextureCapturer::Clone() const
{
    auto copy = std::make_shared<SurfaceTextureCapturer>();
    copy->CopyMaterial = CopyMaterial;
    copy->CaptureDimensions = CaptureDimensions;
    copy->CaptureQuadDivisions = CaptureQuadDivisions;
    copy->OnlyUpdateTextureWhenInFrame = OnlyUpdateTextureWhenInFrame;
    copy->DebugDisplayMaterial = DebugDisplayMaterial;
    copy->m_captureEnabled = m_captureEnabled;
    copy->m_debugEdgesVisible = m_debugEdgesVisible;
    copy->m_debugQuadVisible = m_debugQuadVisible;
    return copy;
}

} // namespace Ruvadi::Economy::PackOpening
