#pragma once
// The runtime's device cameras: the list of devices, the facts of their pictures (rotation, vertical mirroring),
// the source of frames that tests and the app set (a still image, a list of images, or a generator), and the frame
// step (in the input stage, before the UI's) that hands due frames to the playing camera textures. One per runtime
// (Runtime::Extension); main thread only.
//
//     auto& cameras = runtime.Extension<DeviceCameras>();
//     cameras.SetSource(DeviceCameras::StillImage(picture));

#include "engine/FrameStage.h"
#include "engine/Texture2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class DeviceCameraTexture;
class Runtime;

struct DeviceCameraDevice
{
    std::string Name;
    bool IsFrontFacing = false;
};

class DeviceCameras
{
public:
    // The frame for the index-th frame a camera asks for (0 first); none when the source fails this time.
    using FrameSource = std::function<std::optional<Texture2D>(std::int64_t index)>;

    explicit DeviceCameras(Runtime& runtime);
    DeviceCameras(const DeviceCameras&) = delete;
    DeviceCameras& operator=(const DeviceCameras&) = delete;
    ~DeviceCameras();

    [[nodiscard]] static FrameSource StillImage(Texture2D image);
    // The images in turn, starting again after the last; an empty list fails every frame.
    [[nodiscard]] static FrameSource ImageList(std::vector<Texture2D> images);

    // Without a source every frame fails (a camera without a picture).
    void SetSource(FrameSource source) { m_source = std::move(source); }
    [[nodiscard]] bool HasSource() const { return static_cast<bool>(m_source); }
    // One back camera ("Camera 0") unless set.
    [[nodiscard]] const std::vector<DeviceCameraDevice>& Devices() const { return m_devices; }
    void SetDevices(std::vector<DeviceCameraDevice> devices) { m_devices = std::move(devices); }
    [[nodiscard]] int VideoRotationAngle() const { return m_rotationAngle; }
    void SetVideoRotationAngle(int degrees) { m_rotationAngle = degrees; }
    [[nodiscard]] bool VideoVerticallyMirrored() const { return m_mirrored; }
    void SetVideoVerticallyMirrored(bool mirrored) { m_mirrored = mirrored; }

    // A playing camera takes part in the frame step (DeviceCameraTexture::Play calls it).
    void Track(const std::shared_ptr<DeviceCameraTexture>& camera);
    // The frame for a camera, or none when the source fails.
    [[nodiscard]] std::optional<Texture2D> NextFrame(std::int64_t index) const;

private:
    void StepCameras();

    Runtime& m_runtime;
    FrameStageId m_stage = 0;
    FrameSource m_source;
    std::vector<DeviceCameraDevice> m_devices{{"Camera 0", false}};
    int m_rotationAngle = 0;
    bool m_mirrored = false;
    std::vector<std::weak_ptr<DeviceCameraTexture>> m_cameras;
};

} // namespace Ruvadi::Engine
