/*
 * Paces a camera's frames on a clock of its own. Play enrols the texture with DeviceCameras, whose
 * frame step calls Step; Step decides whether a frame is due, asks the source for it and moves it
 * into the held texture. A failed or refused frame leaves the previous picture and the frame count
 * as they were.
 */
#include "engine/DeviceCameraTexture.h"

#include "engine/DeviceCameras.h"
#include "engine/EngineLog.h"
#include "engine/Runtime.h"

#include <cmath>

namespace Ruvadi::Engine
{

DeviceCameraTexture::DeviceCameraTexture(Runtime& runtime, int requestedWidth, int requestedHeight, float requestedFps,
                                         std::string deviceName)
    : m_runtime(runtime), m_deviceName(std::move(deviceName))
{
    if (m_deviceName.empty())
    {
        const auto& devices = runtime.Extension<DeviceCameras>().Devices();
        if (!devices.empty())
            m_deviceName = devices.front().Name;
    }
    // The two sides are taken together: one bad side keeps both defaults.
    if (Texture2D::AcceptSize(requestedWidth, requestedHeight, "device camera request"))
    {
        m_requestedWidth = requestedWidth;
        m_requestedHeight = requestedHeight;
    }
    if (std::isfinite(requestedFps) && requestedFps > 0.0f)
        m_requestedFps = requestedFps;
    else
        EngineLog::Write(LogType::Error, "device camera request of " + std::to_string(requestedFps) +
                                             " frames a second refused: the rate must be positive");
}

void DeviceCameraTexture::Play()
{
    if (m_playing)
        return;
    m_playing = true;
    // Enrolment is repeated at each Play because the frame step drops cameras that are not
    // playing. The object must be owned by a shared_ptr here.
    m_runtime.Extension<DeviceCameras>().Track(shared_from_this());
}

void DeviceCameraTexture::Pause()
{
    m_playing = false;
}

void DeviceCameraTexture::Stop()
{
    m_playing = false;
    // The next Step then restarts the clock at zero and delivers at once, while after Pause the
    // old due time still holds. The frame index is not reset, so an image list carries on where it
    // was.
    m_scheduled = false;
}

int DeviceCameraTexture::VideoRotationAngle() const
{
    return m_runtime.Extension<DeviceCameras>().VideoRotationAngle();
}

bool DeviceCameraTexture::VideoVerticallyMirrored() const
{
    return m_runtime.Extension<DeviceCameras>().VideoVerticallyMirrored();
}

std::vector<Color32> DeviceCameraTexture::GetPixels32() const
{
    if (m_frames == 0)
        return std::vector<Color32>(static_cast<std::size_t>(kSizeBeforeFirstFrame * kSizeBeforeFirstFrame));
    return m_texture.Pixels();
}

bool DeviceCameraTexture::DidUpdateThisFrame() const
{
    return m_updatedInFrame == m_runtime.FrameCount();
}

void DeviceCameraTexture::Step(double unscaledSeconds, std::int64_t frameCount)
{
    if (!m_playing)
        return;
    // At 30 frames a second the period is about 0.033 s. A frame due at 0.033 but taken at 0.040
    // sets the next at 0.067, so small delays do not add up; one taken at 0.5 sets the next at
    // 0.5.
    const double period = 1.0 / m_requestedFps;
    if (!m_scheduled)
    {
        // The first frame arrives in the first step after Play; the rate counts from there.
        m_scheduled = true;
        m_clockSeconds = 0;
        m_nextFrameAt = 0;
    }
    else
        m_clockSeconds += unscaledSeconds;
    // A tiny tolerance so that a rate that divides the frame time exactly does not slip by a rounding error.
    if (m_clockSeconds + 1e-9 < m_nextFrameAt)
        return;
    // A long frame delivers one frame, not a burst.
    m_nextFrameAt = std::max(m_nextFrameAt + period, m_clockSeconds);
    // The index and the due time have already moved on when the source is asked, so a failed frame
    // uses up its turn.
    std::optional<Texture2D> frame = m_runtime.Extension<DeviceCameras>().NextFrame(m_frameIndex++);
    if (!m_playing)
        return; // stopped while the frame was made: nothing of it is kept
    if (!frame.has_value() || frame->Width() <= 0 || frame->Height() <= 0)
    {
        if (!m_sourceFailing)
            EngineLog::Write(LogType::Warning,
                             "device camera '" + m_deviceName + "': the frame source failed; the last frame stays");
        m_sourceFailing = true;
        return;
    }
    if (!Texture2D::AcceptSize(frame->Width(), frame->Height(), "device camera frame"))
        return;
    m_sourceFailing = false;
    m_texture = std::move(*frame);
    ++m_frames;
    // DidUpdateThisFrame compares this with the runtime's frame count.
    m_updatedInFrame = frameCount;
}

} // namespace Ruvadi::Engine
