#pragma once
// A camera component: the settings a renderer would use (clipping, projection, clearing, culling, sorting). The
// headless engine draws nothing; features read and copy the settings. The main camera is the Camera on the object
// named "Main Camera", the engine's default main camera object. Main thread only.

#include "engine/Color.h"
#include "engine/CommandBuffer.h"
#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Plane.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class RenderTexture;
class Runtime;
class Scene;
class Shader;

enum class CameraClearFlags
{
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

enum class CameraType
{
    Game = 1,
    SceneView = 2,
    Preview = 4,
    VR = 256,
    Reflection = 512,
};

enum class RenderingPath
{
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredShading = 3,
};

enum class OpaqueSortMode
{
    Default = 0,
    FrontToBack = 1,
    NoDistanceSort = 2,
};

enum class TransparencySortMode
{
    Default = 0,
    Perspective = 1,
    Orthographic = 2,
    CustomAxis = 3,
};

// Bits of the extra depth textures a camera renders.
enum class DepthTextureMode : std::uint32_t
{
    None = 0,
    Depth = 1,
    DepthNormals = 2,
    MotionVectors = 4,
};

class Camera final : public Component
{
public:
    static constexpr const char* kMainCameraName = "Main Camera";

    // The Camera of the active object named "Main Camera", or null.
    [[nodiscard]] static Camera* Main(const Runtime& runtime);
    // The same, sharing ownership, for holders that keep it beyond the current call.
    [[nodiscard]] static std::shared_ptr<Camera> MainShared(const Runtime& runtime);
    // Every camera of the runtime that is active and enabled, in the order they came on (a camera switched off and on
    // again goes to the end); empty before any has. Kept as they switch, so that a lookup each frame visits cameras
    // rather than every object. The list changes as cameras switch: copy it to switch cameras while going over it.
    [[nodiscard]] static std::span<Camera* const> AllCameras(const Runtime& runtime);

    bool AllowDynamicResolution = false;
    bool AllowHDR = true;
    bool AllowMSAA = true;
    Color BackgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Engine::CameraType Type = Engine::CameraType::Game;
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
    bool ClearStencilAfterLightingPass = false;
    std::int32_t CullingMask = -1;
    float Depth = 0.0f;
    Engine::DepthTextureMode DepthTextureMode = Engine::DepthTextureMode::None;
    std::int32_t EventMask = -1;
    float FarClipPlane = 1000.0f;
    float FieldOfView = 60.0f;
    float NearClipPlane = 0.3f;
    Engine::OpaqueSortMode OpaqueSortMode = Engine::OpaqueSortMode::Default;
    bool Orthographic = false;
    float OrthographicSize = 5.0f;
    Rect ViewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::RenderingPath RenderingPath = Engine::RenderingPath::UsePlayerSettings;
    Engine::Scene* TargetScene = nullptr;
    Vector3 TransparencySortAxis{0.0f, 0.0f, 1.0f};
    Engine::TransparencySortMode TransparencySortMode = Engine::TransparencySortMode::Default;
    bool UseJitteredProjectionMatrixForTransparentRendering = true;
    bool UseOcclusionCulling = true;

    // Copies every setting of another camera (the fields above, its projection matrix and a pinned aspect); its
    // target texture, hooks, command buffers, replacement shader and enabled state stay the camera's own.
    void CopyFrom(const Camera& other);

    // The projection from the camera's space (x right, y up, looking down -z) to clip space: the one set, else the
    // engine's default for the current settings (perspective by the vertical field of view and the aspect, or
    // orthographic by the size), with the near and far planes. Points seen through a set matrix are placed by it.
    [[nodiscard]] Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection);
    // Back to the default projection.
    void ResetProjectionMatrix();
    [[nodiscard]] bool HasCustomProjection() const { return m_customProjection; }
    [[nodiscard]] Matrix4x4 DefaultProjectionMatrix() const;

    // The texture the camera renders into instead of the screen, in every frame's render step; null for the screen.
    [[nodiscard]] const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    // Renders once into the target texture now (it is cleared, then drawn by the renderer); false without a target.
    bool Render();

    // Width over height of the camera's pixel area; pinned once set, otherwise from the viewport rectangle of the
    // target texture or the runtime's screen (of a 16:9 screen for a camera on no object).
    [[nodiscard]] float Aspect() const;
    // The camera's area in pixels (origin bottom left, y up): the viewport rectangle of its target texture, or of
    // the screen without one, cut to it (as a device draws a viewport that reaches outside: the picture fitted to
    // the part left, which is what its aspect is).
    [[nodiscard]] Rect PixelRect() const;
    // The viewport rectangle cut to 0..1 (screen fractions); a side that is not a number reads 0.
    [[nodiscard]] Rect VisibleViewport() const;

    // Conversions between world points and screen pixels through the camera's pose and projection. A screen
    // point's z is the distance in metres along the camera's forward axis.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points: (0, 0) at the bottom left of the camera's area, (1, 1) at the top right.
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    // The same for many points at once (the camera's pose and projection read once): viewport[i] is
    // WorldToViewportPoint(world[i]), to the bit. Writes min(world.size(), viewport.size()) points.
    void WorldToViewportPoints(std::span<const Vector3> world, std::span<Vector3> viewport) const;
    // The ray from the near plane through a screen point.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;
    // The six planes of what the camera sees, normals pointing inward, in the order left, right, bottom, top, near,
    // far (world space, from the camera's pose, projection and aspect).
    [[nodiscard]] std::array<Plane, 6> FrustumPlanes() const;
    // Whether a world point, or any part of a world box, is inside those six planes (a point on a plane counts).
    [[nodiscard]] bool IsInFrustum(Vector3 world) const;
    [[nodiscard]] bool IsInFrustum(const Bounds& world) const;
    // The half height in metres of the view at a distance along the forward axis.
    [[nodiscard]] float HalfHeightAt(float distance) const;
    void SetAspect(float aspect);
    [[nodiscard]] bool IsAspectPinned() const { return m_aspectPinned; }

    // The camera's area in whole pixels.
    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;

    // Command buffers the camera runs at a point of its frame, in the order attached there. The same buffer
    // attached twice runs twice.
    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent event, const CommandBuffer& buffer);
    [[nodiscard]] std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;
    // Every attached buffer with its event, in frame order.
    [[nodiscard]] std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> AllCommandBuffers() const;

    // Draws every object with the replacement shader's sub-shader whose tag value matches the object's (none:
    // each object's own material).
    void SetReplacementShader(std::shared_ptr<const Shader> shader, std::string tag);
    void ResetReplacementShader();
    [[nodiscard]] const Shader* ReplacementShader() const { return m_replacementShader.get(); }
    [[nodiscard]] const std::string& ReplacementTag() const { return m_replacementTag; }

    // Called each time the camera is about to render (its own render call and the frame's render step), before
    // anything is drawn; what a component on the camera does just before it renders. Returns the hook's id.
    using BeforeRenderHook = std::function<void(Camera&)>;
    int AddBeforeRender(BeforeRenderHook hook);
    void RemoveBeforeRender(int id);
    // Renderers call it before they draw the camera.
    void NotifyBeforeRender();
    // Called each time the camera has rendered (after its image effects); what a component on the camera does just
    // after it renders. Returns the hook's id; the ids are shared with the before-render hooks.
    int AddAfterRender(BeforeRenderHook hook);
    void RemoveAfterRender(int id);
    // Renderers call it once they have drawn the camera.
    void NotifyAfterRender();
    // Whether any before-render or after-render hook is set: a hook may change the scene it is drawn in.
    [[nodiscard]] bool HasRenderHooks() const { return !m_beforeRender.empty() || !m_afterRender.empty(); }
    // How many times the camera has rendered so far.
    [[nodiscard]] int TimesRendered() const { return m_timesRendered; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct AttachedBuffer
    {
        CameraEvent Event;
        std::shared_ptr<CommandBuffer> Buffer;
    };
    struct Hook
    {
        int Id = 0;
        BeforeRenderHook Call;
    };
    void RunHooks(const std::vector<Hook>& list, const char* what);

    std::vector<AttachedBuffer> m_commandBuffers;
    std::shared_ptr<const Shader> m_replacementShader;
    std::string m_replacementTag;
    std::vector<Hook> m_beforeRender;
    std::vector<Hook> m_afterRender;
    int m_nextHookId = 1;
    int m_timesRendered = 0;

    std::shared_ptr<RenderTexture> m_targetTexture;
    Matrix4x4 m_projection;
    bool m_customProjection = false;
    float m_aspect = 16.0f / 9.0f;
    bool m_aspectPinned = false;
};

} // namespace Ruvadi::Engine
