/*
 * Lends out pooled render textures and draws the tracked cameras once per frame. The constructor
 * registers a render stage that calls RenderCameras, which picks and orders the cameras and passes
 * each to Render, the same path an immediate render takes. Pool entries are only marked free or in
 * use, and stay until this object is destroyed.
 */
#include "engine/RenderTargets.h"

#include "engine/Camera.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{

namespace
{
std::uint8_t ToByte(float value)
{
    // NaN and both infinities become 0, since clamp cannot order NaN and lround of it has no
    // defined result; 0.5 gives 127.5, rounded to 128.
    const float clamped = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}
} // namespace

RenderTargets::RenderTargets(Runtime& runtime) : m_runtime(runtime)
{
    m_stage = runtime.AddFrameStage(FrameStage::Render, "render targets", [this] { RenderCameras(); });
}

RenderTargets::~RenderTargets()
{
    // The stage's lambda captures this, so it must not outlive the object.
    m_runtime.RemoveFrameStage(m_stage);
}

std::shared_ptr<RenderTexture> RenderTargets::GetTemporary(int width, int height, int depthBits,
                                                           RenderTextureFormat format)
{
    const RenderTextureDescriptor wanted{width, height, depthBits, format};
    for (auto& pooled : m_pool)
        if (!pooled.InUse && pooled.Texture->Descriptor() == wanted)
        {
            pooled.InUse = true;
            // Allocates only if the last borrower released the pixels; otherwise the texture still
            // shows its previous picture until something clears it.
            pooled.Texture->Create();
            return pooled.Texture;
        }
    auto texture = std::make_shared<RenderTexture>(wanted);
    // A refused size returns before the push, so the pool holds no texture that cannot be created.
    if (!texture->Create())
        return nullptr;
    texture->m_temporary = true;
    m_pool.push_back({texture, true});
    return texture;
}

bool RenderTargets::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    for (auto& pooled : m_pool)
        if (pooled.Texture == texture && pooled.InUse)
        {
            // The pool keeps its reference and the pixels, ready for the next request with an
            // equal descriptor.
            pooled.InUse = false;
            // Texture reads must not go on copying from a target that the next borrower may
            // overwrite.
            if (m_active == texture)
                m_active.reset();
            return true;
        }
    EngineLog::Write(LogType::Error, "render texture '" + (texture != nullptr ? texture->Name() : std::string()) +
                                         "' refused: it is not a temporary in use (released twice?)");
    return false;
}

int RenderTargets::TemporariesInUse() const
{
    return static_cast<int>(std::count_if(m_pool.begin(), m_pool.end(), [](const Pooled& p) { return p.InUse; }));
}

int RenderTargets::TemporariesFree() const
{
    return static_cast<int>(m_pool.size()) - TemporariesInUse();
}

RenderTargets::CameraRenderer RenderTargets::SetRenderer(CameraRenderer renderer)
{
    // After the swap the by-value parameter holds the old hook, which is handed back so a caller
    // can restore it.
    std::swap(renderer, m_renderer);
    return renderer;
}

bool RenderTargets::Render(Camera& camera, RenderTexture& target)
{
    if (!target.Create())
        return false;
    ++m_renderCount;
    // Runs before the clear flags and background are read, so changes made by its listeners apply
    // to this render.
    camera.NotifyBeforeRender();
    // With other clear flags the target keeps its earlier pixels and the hook draws over them.
    if (camera.ClearFlags == CameraClearFlags::SolidColor || camera.ClearFlags == CameraClearFlags::Skybox)
    {
        const Color background = camera.BackgroundColor;
        target.Clear({ToByte(background.r), ToByte(background.g), ToByte(background.b), ToByte(background.a)});
    }
    if (m_renderer)
    {
        // An exception from the hook is logged and stops here, so NotifyAfterRender still pairs
        // with NotifyBeforeRender and the remaining cameras get their turn.
        try
        {
            m_renderer(camera, target);
        }
        catch (const std::exception& e)
        {
            EngineLog::Write(LogType::Error, "renderer failed on camera '" + camera.Owner().Name() + "': " + e.what());
        }
        catch (...)
        {
            EngineLog::Write(LogType::Error, "renderer failed on camera '" + camera.Owner().Name() + "'");
        }
    }
    camera.NotifyAfterRender();
    return true;
}

void RenderTargets::Track(const WeakRef<Camera>& camera)
{
    for (const auto& known : m_cameras)
        if (known.Get() == camera.Get())
            return;
    m_cameras.push_back(camera);
}

void RenderTargets::RenderCameras()
{
    // Dead cameras go first because the loop below dereferences Get() without a null check.
    std::erase_if(m_cameras, [](const WeakRef<Camera>& camera) { return !camera.IsAlive(); });
    std::vector<Camera*> due;
    for (const auto& known : m_cameras)
    {
        Camera* camera = known.Get();
        if (camera->IsActiveAndEnabled() && camera->TargetTexture() != nullptr)
            due.push_back(camera);
    }
    // Stable, so cameras of equal depth render in the order they were tracked.
    std::stable_sort(due.begin(), due.end(), [](const Camera* p, const Camera* q) { return p->Depth < q->Depth; });
    for (Camera* camera : due)
    {
        // Held, so a renderer that swaps the camera's target does not free the one it draws into.
        const std::shared_ptr<RenderTexture> target = camera->TargetTexture();
        Render(*camera, *target);
    }
}

} // namespace Ruvadi::Engine
