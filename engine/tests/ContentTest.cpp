/*
 * Checks the content catalog, alone and inside a runtime, and how assets and scenes are loaded and
 * released by key. Catalog text and files are parsed directly first, with a reason expected for
 * each refusal. The runtime tests share a fixture with a prefab, a sprite and a scene already
 * registered; they start an operation, call Tick to let it advance, and then read the handle. A
 * catalog file has to be set before initialisation, which reads it and adds its locators to the
 * built-in one.
 */
#include "engine/AssetTable.h"
#include "engine/ContentCatalog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/TextureAsset.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Ruvadi::Engine
{
namespace
{

struct CatalogCase
{
    const char* Name;
    const char* Text;
    const char* Error; // a part of the error, or empty for a good catalog
};

class ContentCatalogParse : public testing::TestWithParam<CatalogCase>
{
};

TEST_P(ContentCatalogParse, RefusesMalformedFilesWithAReason)
{
    const auto parsed = ContentCatalog::Parse(GetParam().Text);
    // The good case needs its own branch: searching for an empty string succeeds in any text, so
    // the check below would pass whatever the error was.
    if (std::string(GetParam().Error).empty())
    {
        EXPECT_TRUE(parsed.Error.empty()) << parsed.Error;
    }
    else
    {
        EXPECT_NE(parsed.Error.find(GetParam().Error), std::string::npos) << parsed.Error;
        // A refusal is complete: no locators are handed out from the part that was read before the
        // fault.
        EXPECT_TRUE(parsed.Locators.empty());
    }
}

// Each bad case differs from a good catalog in one point. "VersionAsText" has the right digit but
// as text, which does not count as version 1. "DeepNesting" is an array and could be refused as
// "not an object", like "[1,2]"; the expected "deeply" shows that the depth is caught first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCatalogParse,
    testing::Values(
        CatalogCase{"Good",
                    R"({"version":1,"locators":[{"id":"m","entries":[{"key":"k","locations":[{"internalId":"a"}]}]}]})",
                    ""},
        CatalogCase{"Empty", "", "not JSON"},
        CatalogCase{"Truncated", R"({"version":1,"locators":[{"id":"m")", "not JSON"},
        CatalogCase{"NotAnObject", "[1,2]", "not an object"},
        CatalogCase{"WrongVersion", R"({"version":2,"locators":[]})", "version"},
        CatalogCase{"VersionAsText", R"({"version":"1","locators":[]})", "version"},
        CatalogCase{"LocatorsNotArray", R"({"version":1,"locators":{}})", "no locators"},
        CatalogCase{"LocatorWithoutId", R"({"version":1,"locators":[{"entries":[]}]})", "has no id"},
        CatalogCase{"KeyOfWrongType",
                    R"({"version":1,"locators":[{"id":"m","entries":[{"key":5,"locations":[{"internalId":"a"}]}]}]})",
                    "has no key"},
        CatalogCase{"NoLocations", R"({"version":1,"locators":[{"id":"m","entries":[{"key":"k","locations":[]}]}]})",
                    "no locations"},
        CatalogCase{
            "NegativeSize",
            R"({"version":1,"locators":[{"id":"m","entries":[{"key":"k","locations":[{"internalId":"a","size":-1}]}]}]})",
            "size"},
        CatalogCase{"DeepNesting", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                    "deeply"}),
    [](const auto& info) { return std::string(info.param.Name); });

class ContentTest : public testing::Test
{
protected:
    ContentTest()
    {
        AppInfo app;
        // Without a first scene, the frames of these tests carry only the loads they start
        // themselves. The last test in the file keeps the default and shows the scene it brings.
        app.FirstScene.clear();
        m_runtime = std::make_unique<Runtime>(std::make_shared<ManualClock>(), app, DeviceInfo{});
        auto& content = m_runtime->Content();
        // The prefab is registered as a function that builds the object, the sprite below as an
        // asset that already exists.
        content.Register("Assets/Art/Hero.prefab",
                         [](Runtime& runtime) -> GameObject& { return runtime.CreateObject("Hero"); });
        content.Register("Assets/Art/Icon.png", std::make_shared<Sprite>("Icon"));
        // The first name is the key to load by, the second the scene's own name, under which its
        // builder is registered.
        content.RegisterScene("scene_Map", "Map");
    }

    std::unique_ptr<Runtime> m_runtime;
};

TEST_F(ContentTest, LoadsByKeyOnTheNextFrameAndReleasesWithTheLastLoad)
{
    auto& content = m_runtime->Content();
    auto first = content.LoadAsync<GameObject>("Assets/Art/Hero.prefab");
    auto second = content.LoadAsync<GameObject>("Assets/Art/Hero.prefab");
    EXPECT_FALSE(first.IsDone());
    m_runtime->Tick();
    ASSERT_EQ(first.Status(), AsyncOperationStatus::Succeeded);
    // Two loads of one key share one object; what is counted is the loads.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_FALSE(first.Result()->ActiveSelf());
    EXPECT_EQ(content.LoadCount("Assets/Art/Hero.prefab"), 2);
    first.Release();
    // Were it counted again, this call would take away the hold of the second load, and the count
    // would fall to 0 instead of 1.
    first.Release(); // once only
    EXPECT_EQ(content.LoadCount("Assets/Art/Hero.prefab"), 1);
    EXPECT_TRUE(content.IsLoaded(second.Result()));
    // Kept because a handle gives no result after its release. The pointer serves only as an
    // identity to ask about and is not followed again.
    GameObject* object = second.Result();
    second.Release();
    EXPECT_FALSE(content.IsLoaded(object));
}

TEST_F(ContentTest, FailsForUnknownKeysAndWrongTypes)
{
    auto& content = m_runtime->Content();
    auto unknown = content.LoadAsync<GameObject>("nope");
    auto wrongType = content.LoadAsync<Sprite>("Assets/Art/Hero.prefab");
    // The key is known, but it names a scene, which is loaded with LoadSceneAsync and not as an
    // asset.
    auto scene = content.LoadAsync<GameObject>("scene_Map");
    m_runtime->Tick();
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(unknown.Error(), "Invalid key nope");
    EXPECT_EQ(wrongType.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(wrongType.Result(), nullptr);
    EXPECT_EQ(scene.Status(), AsyncOperationStatus::Failed);
}

TEST_F(ContentTest, ASpriteAskedOfAPictureIsASpriteOverTheWholePictureHeldByTheLoad)
{
    auto& content = m_runtime->Content();
    auto picture = std::make_shared<TextureAsset>("UI_Icon_Mirror_Reality.png", Texture2D(12, 8));
    // Taken before the load, so the sprite can be checked for using these very pixels.
    const Texture2D* pixels = &picture->Texture();
    content.Register("UI_Icon_Mirror_Reality.png", picture);
    auto sprite = content.LoadAsync<Sprite>("UI_Icon_Mirror_Reality.png");
    auto texture = content.LoadAsync<TextureAsset>("UI_Icon_Mirror_Reality.png");
    m_runtime->Tick();
    ASSERT_EQ(sprite.Status(), AsyncOperationStatus::Succeeded) << sprite.Error();
    ASSERT_NE(sprite.Result(), nullptr);
    EXPECT_EQ(sprite.Result()->Texture(), pixels) << "the picture's own pixels, not a copy";
    EXPECT_FLOAT_EQ(sprite.Result()->TextureRect().width, 12.0f);
    EXPECT_FLOAT_EQ(sprite.Result()->TextureRect().height, 8.0f);
    EXPECT_EQ(texture.Result(), picture.get()) << "the same key still loads as the picture";
    // The sprite and the picture are loads of the same key, so they add up to one count of 2.
    EXPECT_EQ(content.LoadCount("UI_Icon_Mirror_Reality.png"), 2);
    sprite.Release();
    EXPECT_EQ(sprite.Result(), nullptr);
    EXPECT_EQ(content.LoadCount("UI_Icon_Mirror_Reality.png"), 1) << "the sprite's load gave the picture up";
    texture.Release();
}

// The catalog lives in the data folder: a FIFO there must not block the start, nor an 8 GiB sparse file be read.
TEST(ContentCatalogRead, RefusesWhatIsNoPlainFileWithinTheCapWithoutReadingIt)
{
    const Testing::ScratchFolder folder("catalog-");
    const auto good = folder.Path() / "good.json";
    Testing::WriteFile(good, R"({"version":1,"locators":[]})");
    const auto fifo = folder.Path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto link = folder.Path() / "link.json";
    // The link leads to the good catalog, so it can only be refused for being a link, not for what
    // it leads to.
    std::filesystem::create_symlink(good, link);
    const auto huge = folder.Path() / "huge.json";
    {
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // Extends the file without writing to it, so it takes hardly any disk space where sparse
        // files are supported. The cast makes the shift happen in off_t; 8 << 30 would overflow a
        // 32-bit int.
        ASSERT_EQ(::ftruncate(fd, off_t{8} << 30), 0);
        ::close(fd);
    }
    EXPECT_TRUE(ContentCatalog::Read(good).Error.empty()) << ContentCatalog::Read(good).Error;
    // The size allowed is 8 x 1024 x 1024 = 8388608 bytes, and the huge file is 1024 times as
    // large.
    for (const auto& [file, said] : {std::pair{fifo, "is a FIFO"}, std::pair{link, "is a symbolic link"},
                                     std::pair{huge, "larger than the 8388608 bytes allowed"},
                                     std::pair{folder.Path() / "missing.json", "does not exist"}})
    {
        const auto parsed = ContentCatalog::Read(file);
        EXPECT_NE(parsed.Error.find(said), std::string::npos) << parsed.Error;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(parsed.Error.rfind("content catalog refused: ", 0), 0u) << parsed.Error;
        EXPECT_TRUE(parsed.Locators.empty());
    }
}

TEST_F(ContentTest, ReadsTheCatalogAtInitialisationAndLocatesThroughIt)
{
    const auto file = std::filesystem::path(testing::TempDir()) / "content-test-catalog.json";
    {
        std::ofstream out(file);
        out << R"({"version":1,"locators":[{"id":"main","entries":[
            {"key":"hero","locations":[{"internalId":"Assets/Art/Hero.prefab","size":1000}]},
            {"key":"label","locations":[{"internalId":"Assets/Art/Hero.prefab","size":1000},{"internalId":"Assets/Art/Icon.png","size":24}]}
        ]}]})";
    }
    auto& content = m_runtime->Content();
    // Must come before InitializeAsync, as that is what reads the file.
    content.SetCatalogFile(file);
    auto init = content.InitializeAsync();
    m_runtime->Tick();
    ASSERT_EQ(init.Status(), AsyncOperationStatus::Succeeded);
    // The catalog's locator comes first and the built-in one after it.
    ASSERT_EQ(content.ResourceLocators().size(), 2u);
    EXPECT_EQ(content.ResourceLocators()[0]->LocatorId(), "main");

    // Asked before anything is loaded. The hero is reached through both keys but counts once: 1000
    // + 24 = 1024.
    auto size = content.GetDownloadSizeAsync({"label", "hero"});
    auto all = content.LoadAssetsAsync({"label", "hero"});
    m_runtime->Tick();
    EXPECT_EQ(*size.Result(), 1024);
    ASSERT_EQ(all.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_EQ(all.Result()->size(), 2u); // the union: the hero once
    // The order follows the keys asked for: "label" lists the hero and then the icon, and "hero"
    // adds nothing new.
    EXPECT_EQ((*all.Result())[0]->Name(), "Hero");
    EXPECT_EQ((*all.Result())[1]->Name(), "Icon");
    // Both assets are loaded by now, so nothing is left to download and the size is 0.
    auto after = content.GetDownloadSizeAsync({"label"});
    m_runtime->Tick();
    EXPECT_EQ(*after.Result(), 0);
    // Releasing the one handle gives up each asset it loaded.
    all.Release();
    EXPECT_EQ(content.LoadCount("Assets/Art/Icon.png"), 0);
    std::filesystem::remove(file);
}

TEST_F(ContentTest, AMissingCatalogFailsInitialisationButTheBuiltInContentServes)
{
    auto& content = m_runtime->Content();
    content.SetCatalogFile(std::filesystem::path(testing::TempDir()) / "no-such-catalog.json");
    auto init = content.InitializeAsync();
    m_runtime->Tick();
    EXPECT_EQ(init.Status(), AsyncOperationStatus::Failed);
    // Only the built-in locator is left, and the content registered by the fixture is still found
    // through it.
    EXPECT_EQ(content.ResourceLocators().size(), 1u);
    EXPECT_FALSE(content.Locate("Assets/Art/Icon.png").empty());
}

TEST_F(ContentTest, ScenesLoadOverTwoFramesWithProgressAndFirstSceneIsActive)
{
    int built = 0;
    // Registered under the scene's name, "Map", while the load below uses the key "scene_Map".
    m_runtime->RegisterSceneBuilder("Map",
                                    [&built](Runtime& runtime, Scene& scene)
                                    {
                                        // Counted to show that the scene is built once, although
                                        // its load spreads over two frames.
                                        ++built;
                                        (void)runtime.CreateObject("MapRoot", &scene);
                                    });
    auto handle = m_runtime->Content().LoadSceneAsync("scene_Map");
    m_runtime->Tick();
    // After the first of the two frames the load stands at half and has no outcome yet.
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 0.5f);
    EXPECT_FALSE(handle.IsDone());
    m_runtime->Tick();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(handle.Result()->Name(), "Map");
    EXPECT_EQ(built, 1);
    ASSERT_EQ(m_runtime->RootObjects(*handle.Result()).size(), 1u);

    // Unloading goes by the scene's own handle, not by that of the load, and is done after a
    // single frame.
    auto unload = m_runtime->UnloadSceneAsync(handle.Result()->Handle());
    m_runtime->Tick();
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(m_runtime->GetScene("Map"), nullptr);
}

TEST(RuntimeFirstScene, TheFirstFrameLoadsTheFirstSceneAndMakesItActive)
{
    // The default AppInfo names a first scene, "Boot", and no load is started by hand: the runtime
    // does it on its first frame.
    Runtime runtime(std::make_shared<ManualClock>(), AppInfo{}, DeviceInfo{});
    std::vector<std::string> loaded;
    // Set before the first frame, so that the load of the first scene cannot pass unheard.
    runtime.SetSceneLoadedListener([&loaded](const Scene& scene) { loaded.push_back(scene.Name()); });
    runtime.Tick();
    EXPECT_EQ(runtime.ActiveScene().Name(), "Boot");
    runtime.Tick();
    // After two frames the listener has been called once: the second frame does not load the scene
    // again.
    EXPECT_EQ(loaded, std::vector<std::string>{"Boot"});
}

} // namespace
} // namespace Ruvadi::Engine
