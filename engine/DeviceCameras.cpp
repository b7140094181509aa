/*
 * Runs the playing cameras once per frame from a stage in the runtime's input step, and passes
 * their frame requests to the source set at the time. Cameras are held weakly, so the list never
 * keeps one alive.
 */
#include "engine/DeviceCameras.h"

#include "engine/DeviceCameraTexture.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Ruvadi::Engine
{

DeviceCameras::DeviceCameras(Runtime& runtime) : m_runtime(runtime)
{
    m_stage = runtime.AddFrameStage(FrameStage::Input, "device cameras", [this] { StepCameras(); });
}

DeviceCameras::~DeviceCameras()
{
    // The stage's callback captures this object, so it must go before the object does.
    m_runtime.RemoveFrameStage(m_stage);
}

DeviceCameras::FrameSource DeviceCameras::StillImage(Texture2D image)
{
    return [image = std::move(image)](std::int64_t)
    {
        return std::optional<Texture2D>(image);
    };
}

DeviceCameras::FrameSource DeviceCameras::ImageList(std::vector<Texture2D> images)
{
    return [images = std::move(images)](std::int64_t index) -> std::optional<Texture2D>
    {
        if (images.empty() || index < 0)
            return std::nullopt;
        // The index wraps: with three images, index 4 gives the second one. The empty check above
        // also keeps the remainder from dividing by zero.
        return images[static_cast<std::size_t>(index % static_cast<std::int64_t>(images.size()))];
    };
}

void DeviceCameras::Track(const std::shared_ptr<DeviceCameraTexture>& camera)
{
    for (const auto& known : m_cameras)
        if (known.lock() == camera)
            return;
    m_cameras.push_back(camera);
}

std::optional<Texture2D> DeviceCameras::NextFrame(std::int64_t index) const
{
    if (!m_source)
        return std::nullopt;
    return m_source(index);
}

void DeviceCameras::StepCameras()
{
    // Released, paused and stopped cameras leave the list here, before stepping; Play puts a
    // camera back, and Track ignores one already listed.
    std::erase_if(m_cameras,
                  [](const std::weak_ptr<DeviceCameraTexture>& camera)
                  {
                      const auto live = camera.lock();
                      return live == nullptr || !live->IsPlaying();
                  });
    // A copy: a frame's delivery may start or stop cameras.
    const auto cameras = m_cameras;
    for (const auto& weak : cameras)
        if (const auto camera = weak.lock())
            camera->Step(m_runtime.UnscaledDeltaSeconds(), m_runtime.FrameCount());
}

} // namespace Ruvadi::Engine
