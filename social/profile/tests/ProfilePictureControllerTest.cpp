/*
 * Checks where the profile picture controller takes its portrait from and what it puts into its
 * image element. Each test sets up a scratch data folder, builds a real controller over it and
 * reads the element's data: a texture when a saved or rendered picture is shown, an address when
 * one is to be downloaded. The fixture swaps in the runtime, the profile services and a recording
 * observer, so they must be in place before the controller, whose constructor already picks the
 * source.
 */
#include "social/profile/ProfilePictureController.h"

#include "avatar/api/AvatarEvents.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/FileStore.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/tests/ScratchFolder.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/tests/ProfileTestKit.h"
#include "ui/framework/elements/ImageElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

// Keeps both kinds of event in one list, with the source as the first word. Comparing the whole
// list therefore proves the source, the order and that nothing else was reported.
class SourceRoad final : public IPlayerProfileRoadObserver
{
public:
    std::vector<std::string> Lines;
    void OnPictureFromFile(std::string_view file) override { Lines.push_back("from " + std::string(file)); }
    void OnPictureDownload(std::string_view url) override { Lines.push_back("download " + std::string(url)); }
};

Engine::AppInfo DataFolder(const std::filesystem::path& folder)
{
    Engine::AppInfo app;
    app.PersistentDataPath = folder.string();
    return app;
}

// Member order matters here. Scratch comes before Runtime, which takes its path, and each swapped
// object comes before its Restore, so that destruction in reverse order puts the old singleton
// back while the object still lives.
class ProfilePicture : public testing::Test
{
protected:
    void WritePortrait(int width, int height)
    {
        Engine::Texture2D picture(width, height);
        picture.SetPixel(0, 0, Engine::Color32{200, 60, 40, 255});
        const auto bytes = picture.EncodeToPNG();
        Write(std::string(bytes.begin(), bytes.end()));
    }
    void Write(const std::string& bytes)
    {
        // A fatal assertion ends only the function it stands in. If the write fails, the test is
        // marked as failed but its body still runs on.
        ASSERT_TRUE(Engine::FileStore::Write(Scratch.Path() / "portrait.png", bytes).Ok());
    }

    Engine::Testing::ScratchFolder Scratch{"profile-picture-"};
    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), DataFolder(Scratch.Path()), Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore RuntimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    Testing::ProfileStage Stage;
    Testing::ProfileWorld World;
    SourceRoad Road;
    Core::Singleton<IPlayerProfileRoadObserver>::Restore RoadSwap =
        Core::Singleton<IPlayerProfileRoadObserver>::Temp(Road);
    // Built from the test kit's values: the base address, the bucket, then the player id
    // a1b2c3d4e5 cut into a1/b2/c3/d4e5. One of the two .png endings is the suffix in
    // PortraitSettings. Changing the id or those settings there breaks this constant.
    static constexpr const char* kPortraitUrl = "https://portraits.test/ruvadi/a1/b2/c3/d4e5.png.png";
};

TEST_F(ProfilePicture, ShowsTheSavedPortraitFromTheDataFolder)
{
    // Width and height differ so that swapping them would fail the test. The file must be written
    // before the controller is built.
    WritePortrait(4, 3);

    ProfilePictureController picture;

    const auto shown = picture.ProfileImage().Data();
    ASSERT_NE(shown._texture, nullptr);
    EXPECT_EQ(shown._texture->Width(), 4);
    EXPECT_EQ(shown._texture->Height(), 3);
    EXPECT_TRUE(shown._url.empty());
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"from portrait.png"}));
}

// One case of an unusable portrait. A case fills Bytes or Plant or neither, and neither means that
// nothing stands at the path. Plant is a plain function pointer, so its lambdas cannot capture.
struct BadFile
{
    const char* Name;
    std::optional<std::string> Bytes;                           // none: no file, unless planted
    void (*Plant)(const std::filesystem::path& file) = nullptr; // what stands there instead of a file
};

class ProfilePictureWithoutAFile : public ProfilePicture, public testing::WithParamInterface<BadFile>
{
};

// A damaged copy is set aside with one warning: left in place, every start would read it, refuse it and download.
TEST_P(ProfilePictureWithoutAFile, DownloadsThePortraitOfThePlayer)
{
    if (GetParam().Bytes.has_value())
        Write(*GetParam().Bytes);
    if (GetParam().Plant != nullptr)
        GetParam().Plant(Scratch.Path() / "portrait.png");
    // An empty file counts as damaged: has_value() asks whether bytes were given, not whether
    // there are any. Only Missing gives false.
    const bool damaged = GetParam().Bytes.has_value() || GetParam().Plant != nullptr;
    // Must stand before the controller, or a warning logged by its constructor would be missed.
    Core::Testing::LogCapture log;

    ProfilePictureController picture;

    const auto shown = picture.ProfileImage().Data();
    EXPECT_EQ(shown._texture, nullptr);
    EXPECT_EQ(shown._url, kPortraitUrl);
    EXPECT_FALSE(shown._forceDownload);
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{std::string("download ") + kPortraitUrl}));
    const auto names = Scratch.Names();
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& name) { return name.starts_with("portrait.png.damaged-"); }),
              damaged ? 1 : 0);
    EXPECT_EQ(std::find(names.begin(), names.end(), "portrait.png"), names.end());
    const auto said = log.Containing("the saved portrait cannot be shown");
    // Fatal on purpose: the check below reads said[0], which exists only if the count is right.
    ASSERT_EQ(said.size(), damaged ? 1U : 0U) << testing::PrintToString(log.Texts());
    if (damaged)
        EXPECT_NE(said[0].find("portrait.png"), std::string::npos) << said[0];
}

// Fifo and Folder put something at the path that is not a regular file. Opening a FIFO for reading
// normally waits for a writer, so a controller that simply opened it would hang here instead of
// failing. The case names become part of the test names and must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, ProfilePictureWithoutAFile,
                         testing::Values(BadFile{"Missing", std::nullopt}, BadFile{"Empty", std::string()},
                                         BadFile{"Corrupt", std::string("\x89PNG\r\n\x1a\nnot a picture")},
                                         BadFile{"Fifo", std::nullopt,
                                                 [](const std::filesystem::path& file)
                                                 {
                                                     ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                                 }},
                                         BadFile{"Folder", std::nullopt,
                                                 [](const std::filesystem::path& file)
                                                 {
                                                     std::filesystem::create_directory(file);
                                                 }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProfilePicture, ASecondDownloadForcesANewDownloadOfTheSameAddress)
{
    ProfilePictureController picture;

    // With no saved file the constructor has already asked for the player's portrait, so this is
    // the second request. The address passed here must not reach the element.
    picture.DownloadImage("https://elsewhere.test/p.png");

    const auto shown = picture.ProfileImage().Data();
    EXPECT_EQ(shown._url, kPortraitUrl);
    EXPECT_TRUE(shown._forceDownload);
}

TEST_F(ProfilePicture, ShowsAFreshlyRenderedPortraitAtOnceAndKeepsItsOwnCopy)
{
    ProfilePictureController picture;
    {
        Engine::Texture2D rendered(256, 256);
        // The texture dies at the end of this block, before the element is read. The controller
        // must have taken its copy during Send; a kept pointer would dangle in the checks below.
        // The folder holds no portrait, so a texture can come only from this event.
        Core::StaticCh<Avatar::EvtAvatarRenderUpdated>::Send({.Tex = &rendered});
    }

    const auto shown = picture.ProfileImage().Data();
    ASSERT_NE(shown._texture, nullptr);
    EXPECT_EQ(shown._texture->Width(), 256);
}

} // namespace
} // namespace Ruvadi::Social::Profile
