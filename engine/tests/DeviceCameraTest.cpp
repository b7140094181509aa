/*
 * Drives a device camera texture frame by frame against scripted picture sources. A source is a
 * function from a frame index to an optional picture, set on the shared DeviceCameras extension; a
 * playing texture asks it during Frame() and takes over the picture's size and pixels. Until a
 * first picture has arrived the texture reads as 16 by 16. An empty result counts as a failed
 * frame and leaves the earlier picture in place.
 */
#include "engine/DeviceCameraTexture.h"
#include "engine/DeviceCameras.h"
#include "engine/tests/TestRuntime.h"

#include <memory>

namespace Ruvadi::Engine
{
namespace
{

// Paints one opaque colour whose red value serves as a tag, so a test can tell from a pixel which
// picture it got.
Texture2D Filled(int width, int height, std::uint8_t red)
{
    Texture2D texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, {red, 0, 0, 255});
    return texture;
}

class DeviceCameraTest : public TestRuntime
{
protected:
    DeviceCameras& Cameras() { return Runtime->Extension<DeviceCameras>(); }
    std::shared_ptr<DeviceCameraTexture> MakeCamera(float fps = 30)
    {
        return std::make_shared<DeviceCameraTexture>(*Runtime, 1080, 2340, fps);
    }
};

TEST_F(DeviceCameraTest, ReadsSixteenPixelsUntilTheFirstFrameThenTheFramesSize)
{
    Cameras().SetSource(DeviceCameras::StillImage(Filled(40, 30, 7)));
    auto camera = MakeCamera();
    EXPECT_EQ(camera->DeviceName(), "Camera 0");
    Frame();
    EXPECT_EQ(camera->Width(), 16) << "not playing yet";
    // 16 by 16 pixels make 256, so the placeholder's pixel array agrees with its reported size.
    EXPECT_EQ(camera->GetPixels32().size(), 256u);
    camera->Play();
    EXPECT_EQ(camera->Height(), 16) << "the first frame comes in the next frame's step";
    Frame();
    EXPECT_TRUE(camera->DidUpdateThisFrame());
    EXPECT_EQ(camera->Width(), 40);
    EXPECT_EQ(camera->Height(), 30);
    const auto pixels = camera->GetPixels32();
    ASSERT_EQ(pixels.size(), 1200u);
    EXPECT_EQ(pixels[0], (Color32{7, 0, 0, 255}));
}

TEST_F(DeviceCameraTest, TakesFramesAtTheRequestedRateOnTheUnscaledClock)
{
    std::vector<std::int64_t> asked;
    Cameras().SetSource(
        [&asked](std::int64_t index)
        {
            asked.push_back(index);
            return std::optional<Texture2D>(Filled(2, 2, static_cast<std::uint8_t>(index)));
        });
    auto camera = MakeCamera(15);
    // A time scale of zero would stop a camera that ran on scaled time; the six updates below show
    // that it still advances.
    Runtime->SetTimeScale(0.0f);
    Frame();
    camera->Play();
    int updates = 0;
    for (int i = 0; i < 12; ++i) // 12 frames of 1/30 s: 0.4 s, 6 frames at 15 a second
    {
        Frame(1.0 / 30);
        updates += camera->DidUpdateThisFrame() ? 1 : 0;
    }
    EXPECT_EQ(updates, 6);
    // The source is asked once for each frame taken, with indices that rise by one from 0,
    // although Frame() ran twice as often.
    EXPECT_EQ(asked, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
    camera->Pause();
    Frame();
    EXPECT_FALSE(camera->DidUpdateThisFrame());
    EXPECT_EQ(camera->Width(), 2) << "a paused camera keeps its last frame";
}

TEST_F(DeviceCameraTest, KeepsTheLastFrameWhenTheSourceFailsAndTakesAFramesOwnSize)
{
    Cameras().SetSource(
        [](std::int64_t index) -> std::optional<Texture2D>
        {
            // Index 0 gives a 4 by 4 picture, index 1 fails and index 2 gives 6 by 2. The failure
            // uses up its index but is not counted, so FramesReceived() ends at 2.
            if (index == 0)
                return Filled(4, 4, 1);
            if (index == 1)
                return std::nullopt;
            return Filled(6, 2, 3); // another size than the first frame's
        });
    auto camera = MakeCamera(30);
    camera->Play();
    Frame();
    Frame();
    EXPECT_EQ(camera->Width(), 4) << "the failed frame changes nothing";
    EXPECT_EQ(LinesContaining("the frame source failed"), 1);
    Frame();
    EXPECT_EQ(camera->Width(), 6);
    EXPECT_EQ(camera->Height(), 2);
    EXPECT_EQ(camera->FramesReceived(), 2);
}

TEST_F(DeviceCameraTest, DropsAFrameWhenStoppedWhileItIsMade)
{
    std::shared_ptr<DeviceCameraTexture> camera = MakeCamera();
    Cameras().SetSource(
        [&camera](std::int64_t)
        {
            // Stop() runs in the middle of the source call, before the picture is handed back. The
            // 8 by 8 picture must then be discarded, which leaves the width at 16 and the count at
            // 0.
            camera->Stop();
            return std::optional<Texture2D>(Filled(8, 8, 1));
        });
    camera->Play();
    Frame();
    EXPECT_FALSE(camera->IsPlaying());
    EXPECT_EQ(camera->FramesReceived(), 0);
    EXPECT_EQ(camera->Width(), 16);
}

TEST_F(DeviceCameraTest, ReportsTheDevicesAndThePicturesTurnAndMirroring)
{
    Cameras().SetDevices({{"Back", false}, {"Front", true}});
    Cameras().SetVideoRotationAngle(90);
    Cameras().SetVideoVerticallyMirrored(true);
    // A width of 0 and a rate of -1 are both unusable: each is replaced by its default, 640 and
    // 30, and the log gets two "refused" lines.
    auto camera = std::make_shared<DeviceCameraTexture>(*Runtime, 0, 100, -1.0f, "Front");
    EXPECT_EQ(camera->DeviceName(), "Front");
    EXPECT_EQ(camera->VideoRotationAngle(), 90);
    EXPECT_TRUE(camera->VideoVerticallyMirrored());
    EXPECT_EQ(camera->RequestedWidth(), 640) << "a refused request asks for the default";
    EXPECT_EQ(camera->RequestedFps(), 30.0f);
    EXPECT_EQ(LinesContaining("refused"), 2);
}

TEST_F(DeviceCameraTest, CyclesAListOfImagesAndFailsWithoutASource)
{
    const auto source = DeviceCameras::ImageList({Filled(1, 1, 1), Filled(2, 2, 2)});
    EXPECT_EQ(source(0)->Width(), 1);
    // The index wraps round the list: 3 modulo 2 is 1, which picks the second image. An empty list
    // has nothing to wrap onto and gives no picture.
    EXPECT_EQ(source(3)->Width(), 2);
    EXPECT_FALSE(DeviceCameras::ImageList({})(0).has_value());
    EXPECT_FALSE(Cameras().NextFrame(0).has_value());
}

} // namespace
} // namespace Ruvadi::Engine
