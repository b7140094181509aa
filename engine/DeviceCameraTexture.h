#pragma once
// The device camera as a texture: asks for a width, height and frame rate, plays, pauses and stops, and while
// playing takes frames from the runtime's camera frame source (DeviceCameras) at the requested rate on the unscaled
// clock. Its width and height read 16 until the first frame arrives, then the frame's; the current frame's pixels
// can be copied out. Created with std::make_shared (the runtime's frame step holds it weakly while it plays). Main
// thread only.
//
//     auto camera = std::make_shared<DeviceCameraTexture>(runtime, 1080, 2340, 30);
//     camera->Play();                       // frames from the next frame's input step on
//     if (camera->Width() >= 17) { auto pixels = camera->GetPixels32(); }

#include "engine/Color32.h"
#include "engine/Object.h"
#include "engine/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

class DeviceCameraTexture final : public Object, public std::enable_shared_from_this<DeviceCameraTexture>
{
public:
    // What a camera reads as before its first frame.
    static constexpr int kSizeBeforeFirstFrame = 16;

    // A requested side outside 1 to Texture2D::kMaxSide, or a rate that is not a positive finite number, is refused
    // with one error (640 x 480 at 30 frames a second are asked for instead). An empty device name is the first
    // device.
    DeviceCameraTexture(Runtime& runtime, int requestedWidth, int requestedHeight, float requestedFps,
                        std::string deviceName = {});
    DeviceCameraTexture(const DeviceCameraTexture&) = delete;
    DeviceCameraTexture& operator=(const DeviceCameraTexture&) = delete;

    [[nodiscard]] const std::string& Name() const override { return m_deviceName; }
    [[nodiscard]] const std::string& DeviceName() const { return m_deviceName; }
    [[nodiscard]] int RequestedWidth() const { return m_requestedWidth; }
    [[nodiscard]] int RequestedHeight() const { return m_requestedHeight; }
    [[nodiscard]] float RequestedFps() const { return m_requestedFps; }

    void Play();
    // Keeps the last frame; frames stop until Play.
    void Pause();
    // Keeps the last frame, and starts the rate's schedule anew at the next Play.
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return m_playing; }

    [[nodiscard]] int Width() const { return m_frames > 0 ? m_texture.Width() : kSizeBeforeFirstFrame; }
    [[nodiscard]] int Height() const { return m_frames > 0 ? m_texture.Height() : kSizeBeforeFirstFrame; }
    // Degrees clockwise the picture must turn to stand upright, and whether it is mirrored top to bottom (facts of
    // the device, set through DeviceCameras).
    [[nodiscard]] int VideoRotationAngle() const;
    [[nodiscard]] bool VideoVerticallyMirrored() const;
    // A copy of the current frame's pixels, rows from the top; 16 x 16 transparent black before the first frame.
    [[nodiscard]] std::vector<Color32> GetPixels32() const;
    [[nodiscard]] const Texture2D& Texture() const { return m_texture; }
    // Whether a frame arrived in the current frame.
    [[nodiscard]] bool DidUpdateThisFrame() const;
    [[nodiscard]] std::int64_t FramesReceived() const { return m_frames; }

private:
    friend class DeviceCameras;

    // The runtime's frame step: takes a frame when one is due.
    void Step(double unscaledSeconds, std::int64_t frameCount);

    Runtime& m_runtime;
    std::string m_deviceName;
    int m_requestedWidth = 640;
    int m_requestedHeight = 480;
    float m_requestedFps = 30.0f;
    bool m_playing = false;
    bool m_scheduled = false;      // the rate's schedule started
    double m_clockSeconds = 0;     // unscaled seconds seen while playing
    double m_nextFrameAt = 0;      // on that clock
    std::int64_t m_frames = 0;     // frames taken
    std::int64_t m_frameIndex = 0; // asked of the source
    std::int64_t m_updatedInFrame = -1;
    bool m_sourceFailing = false; // logged once per run of failures
    Texture2D m_texture;
};

} // namespace Ruvadi::Engine
