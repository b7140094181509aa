#pragma once
// Copies the part of the live AR camera image where a real rectangle is seen into a square texture, undoing the
// perspective, and puts the texture on its target renderers. The rectangle lies in the capture transform's local x-z
// plane, centred on its origin. A grid mesh of (n + 1)^2 vertices spans the whole output texture; each frame its UVs
// become the viewport positions of the matching points of the rectangle, and while a capture runs a command buffer
// on the main camera ("QuadTextureCapture", before forward opaque) draws the grid with the camera image into the
// 1024 x 1024 output texture. Disabling the capturer detaches that buffer before its texture goes. Main thread only.
//
//     auto& capturer = patch.AddComponent<SurfaceTextureCapturer>();
//     capturer.CopyMaterial = copyMaterial;
//     capturer.CaptureTransform = &patch.GetTransform();
//     capturer.TargetRenderers = {&floorRenderer};

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
class CommandBuffer;
class GameObject;
class LineRenderer;
class Material;
class Mesh;
class MeshRenderer;
class RawImage;
class RenderTexture;
class RendererComponent;
class Texture2D;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::PackOpening
{

class SurfaceTextureCapturer final : public Engine::Component
{
public:
    static constexpr int kOutputSize = 1024;
    static constexpr int kOutputDepthBits = 16;
    static constexpr const char* kCommandBufferName = "QuadTextureCapture";
    static constexpr const char* kOutputTexturePrefix = "SurfaceTextureCapturer_OutputTexture_";

    // Authored.
    std::shared_ptr<Engine::Material> CopyMaterial; // draws the camera image; copied per capturer when enabled
    Engine::Vector2 CaptureDimensions{1.0f, 1.0f};  // width along local x, depth along local z
    int CaptureQuadDivisions = 5;                   // grid cells per side, at least 1
    bool OnlyUpdateTextureWhenInFrame = false;
    std::vector<Engine::RendererComponent*> TargetRenderers;
    // Debug view: four edge lines, their root, the quad showing the output, and an optional UI image.
    std::vector<Engine::LineRenderer*> DebugLines;
    Engine::Transform* DebugRoot = nullptr;
    Engine::GameObject* DebugEdgesRoot = nullptr;
    Engine::GameObject* DebugQuad = nullptr;
    Engine::MeshRenderer* DebugQuadRenderer = nullptr;
    std::shared_ptr<Engine::Material> DebugDisplayMaterial;
    Engine::RawImage* DebugUIDisplay = nullptr;

    // The rectangle's transform: the capturer's own object's when none is set.
    [[nodiscard]] Engine::Transform* CaptureTransform() const;
    void SetCaptureTransform(Engine::Transform* transform) { m_captureTransform = transform; }
    [[nodiscard]] bool CaptureEnabled() const { return m_captureEnabled; }
    // Writing stops a running capture; the next UV update starts one again while enabled.
    void SetCaptureEnabled(bool enabled);
    [[nodiscard]] bool DebugEdgesVisible() const { return m_debugEdgesVisible; }
    void SetDebugEdgesVisible(bool visible);
    [[nodiscard]] bool DebugQuadVisible() const { return m_debugQuadVisible; }
    void SetDebugQuadVisible(bool visible);

    [[nodiscard]] bool TextureCaptured() const { return m_textureCaptured; }
    [[nodiscard]] const std::shared_ptr<Engine::RenderTexture>& OutputTexture() const { return m_outputTexture; }
    [[nodiscard]] const std::shared_ptr<Engine::Mesh>& RenderMesh() const { return m_renderMesh; }
    [[nodiscard]] const std::shared_ptr<Engine::Material>& CopyMaterialLocal() const { return m_copyMaterialLocal; }
    [[nodiscard]] bool CommandBufferActive() const { return m_commandBufferActive; }
    [[nodiscard]] const std::shared_ptr<Engine::CommandBuffer>& ActiveCommandBuffer() const { return m_commandBuffer; }

    // The camera image the copy material samples.
    void SetCameraTexture(std::shared_ptr<Engine::Texture2D> cameraTexture);
    // Forgets that the texture holds a capture.
    void InvalidateTexture();
    // Where grid row r, column c (0 ... n) is stored: c + (n + 1) r', with r' = r on an OpenGL ES 3 back end and
    // n - r on the others, whose render targets are flipped vertically.
    [[nodiscard]] static std::size_t VertIndex(int row, int column, int divisions, bool openGLES3);
    [[nodiscard]] std::size_t VertIndex(int row, int column) const;

    // The steps of a frame, public for the scene's tools and tests.
    void UpdateUVs();
    void UpdateTargetRenderers();
    void UpdateDebugObjectVisiblity();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void CreateMesh();
    void CreateCommandBuffer();
    void FreeCommandBuffer();
    [[nodiscard]] int Divisions() const;

    Engine::Transform* m_captureTransform = nullptr;
    bool m_captureEnabled = true;
    bool m_debugEdgesVisible = true;
    bool m_debugQuadVisible = true;

    Engine::WeakRef<Engine::Camera> m_mainCamera;
    // The camera the buffer is attached to (it may no longer be the main one when the buffer is freed).
    Engine::WeakRef<Engine::Camera> m_bufferCamera;
    std::shared_ptr<Engine::Mesh> m_renderMesh;
    std::vector<Engine::Vector2> m_uvs;
    // The rectangle's grid points in world space and their viewport positions: kept between frames.
    std::vector<Engine::Vector3> m_points;
    std::vector<Engine::Vector3> m_viewport;
    std::shared_ptr<Engine::RenderTexture> m_outputTexture;
    std::shared_ptr<Engine::Material> m_copyMaterialLocal;
    std::shared_ptr<Engine::CommandBuffer> m_commandBuffer;
    bool m_commandBufferActive = false;
    bool m_textureCaptured = false;
    std::shared_ptr<Engine::Material> m_debugDisplayMaterialLocal;
    bool m_registered = false;
};

} // namespace Ruvadi::Economy::PackOpening
