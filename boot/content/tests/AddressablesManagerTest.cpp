/*
 * Checks how the addressables manager starts, restarts and shuts down, and how the versioned
 * remote path is formed from the built-in manifest. The start-up tests drive Startup a frame at a
 * time and count overlay objects in the persistent scene; the path tests register a manifest as a
 * text resource and read the path back through AddressablesHelper. Outcomes that give no return
 * value, such as a failed initialisation or a refused manifest, are read from the captured log.
 */
#include "boot/content/AddressablesManager.h"

#include "boot/content/AddressablesHelper.h"
#include "boot/content/DownloadOverlay.h"
#include "boot/content/tests/ContentFixture.h"
#include "engine/TextAsset.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Boot::Content
{
namespace
{

class AddressablesManagerTest : public Testing::ContentFixture
{
protected:
    // Looks at the root objects of the persistent scene alone, so an overlay made in another scene
    // or under a parent object counts as missing.
    int OverlayObjects() const
    {
        int count = 0;
        for (const auto* object : m_runtime->RootObjects(m_runtime->PersistentScene()))
            count += object->Name() == AddressablesManager::kOverlayObjectName ? 1 : 0;
        return count;
    }

    // Start-up calls, a frame apart, until done; the number of calls.
    int StartUp(AddressablesManager& manager)
    {
        int calls = 1;
        for (Core::RepeatCall answer = manager.Startup(0.0f); answer != Core::RepeatCall::Done;
             answer = manager.Startup(1.0f / 30), ++calls)
        {
            // A manager that never answers Done yields 6 here instead of looping for ever, and so
            // fails the expected 2.
            if (calls > 5)
                return calls;
            Frame();
        }
        return calls;
    }
};

struct InitCase
{
    const char* Name;
    const char* Catalog; // null: no catalog file at all
    bool Fails;
};

class AddressablesStartUp : public AddressablesManagerTest, public testing::WithParamInterface<InitCase>
{
};

// A corrupt catalog must cost nothing but a log line: the number of calls, the overlay and the
// request limit are the same in each row.
TEST_P(AddressablesStartUp, ComesUpWithOneOverlayAndTheRequestLimitWhateverTheInitialisation)
{
    if (GetParam().Catalog != nullptr)
    {
        // The process id keeps test processes that run at the same time from writing each other's
        // catalog.
        m_catalogFile = std::filesystem::path(testing::TempDir()) / ("addressables-" + std::to_string(::getpid()));
        // The stream is a temporary, so the file is flushed and closed before the content system
        // is pointed at it.
        std::ofstream(m_catalogFile) << GetParam().Catalog;
        Content().SetCatalogFile(m_catalogFile);
    }
    AddressablesManager manager(Runtime());
    EXPECT_EQ(StartUp(manager), 2); // again, then done a frame later
    EXPECT_EQ(OverlayObjects(), 1);
    ASSERT_NE(manager.Overlay(), nullptr);
    EXPECT_EQ(manager.Overlay()->Owner().GetScene(), &Runtime().PersistentScene());
    EXPECT_EQ(Content().MaxConcurrentWebRequests(), 3);
    // Compares both ways: the failure line must be there for the corrupt catalog and absent for
    // the other rows.
    EXPECT_EQ(!m_log.Containing("Addressables async initialize failed with exception: ").empty(), GetParam().Fails);

    EXPECT_EQ(manager.Shutdown(0.0f), Core::RepeatCall::Done);
    // No frame runs in between, so the overlay has to be gone by the time Shutdown returns.
    EXPECT_EQ(OverlayObjects(), 0);
    EXPECT_EQ(StartUp(manager), 2); // a restart makes the overlay again, once
    EXPECT_EQ(OverlayObjects(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddressablesStartUp,
                         testing::Values(InitCase{"NoCatalog", nullptr, false},
                                         InitCase{"GoodCatalog", R"({"version":1,"locators":[]})", false},
                                         InitCase{"CorruptCatalog", "{\"version\":1,\"locat", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AddressablesManagerTest, ShuttingDownBeforeTheOverlayExistsLeavesNothingToDestroy)
{
    AddressablesManager manager(Runtime());
    EXPECT_EQ(manager.Startup(0.0f), Core::RepeatCall::Again);
    EXPECT_EQ(manager.Shutdown(0.0f), Core::RepeatCall::Done);
    // Gives a start-up step left over from the first call its chance to make the overlay late.
    Frame();
    EXPECT_EQ(OverlayObjects(), 0);
}

struct ManifestCase
{
    const char* Name;
    const char* Json;
    const char* Path; // the remote path; empty when the manifest is refused
};

class AddressablesRemotePath : public AddressablesManagerTest, public testing::WithParamInterface<ManifestCase>
{
};

// An empty expected path means the manifest was refused, and then the log has to name the resource
// as well.
TEST_P(AddressablesRemotePath, FormsTheVersionedPathFromTheBuiltInManifest)
{
    // The resource name ends in the content platform, which is how the helper picks the manifest
    // for the running platform.
    Runtime().RegisterResource(
        "AddressableVersionManifest-Android",
        std::make_shared<Engine::TextAsset>("AddressableVersionManifest-Android", GetParam().Json));
    EXPECT_EQ(AddressablesHelper::RemotePath(Runtime()), GetParam().Path);
    if (std::string(GetParam().Path).empty())
    {
        EXPECT_FALSE(m_log.Containing("'AddressableVersionManifest-Android': version manifest refused").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddressablesRemotePath,
    testing::Values(
        ManifestCase{
            "Versions",
            R"({"majorContentVersion":3,"minorContentVersion":7,"buildPipelineJobId":"77","contentEnvironment":3})",
            "/appV_0.12.0/contentV_3.7/77"},
        ManifestCase{"Defaults", "{}", "/appV_0.12.0/contentV_0.0/0"}, ManifestCase{"Empty", "", ""},
        ManifestCase{"NotJson", "{\"majorContentVersion\":", ""},
        ManifestCase{"VersionAsText", R"({"majorContentVersion":"3"})", ""},
        ManifestCase{"VersionTooLarge", R"({"majorContentVersion":4294967296})", ""},
        ManifestCase{"UnknownEnvironment", R"({"contentEnvironment":9})", ""},
        ManifestCase{"JobIdAsNumber", R"({"buildPipelineJobId":77})", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AddressablesManagerTest, AMissingManifestIsAnEngineErrorAndAnEmptyPath)
{
    auto app = NoFirstScene();
    app.ContentPlatform = "iOS";
    // The platform is part of the application data a runtime is built with, so another platform
    // needs a runtime of its own.
    Engine::Runtime ios(std::make_shared<Engine::ManualClock>(), app, Engine::DeviceInfo{});
    EXPECT_EQ(AddressablesHelper::RemotePath(ios), "");
    EXPECT_EQ(m_log.Containing("'AddressableVersionManifest-iOS' not found").size(), 1u);
    EXPECT_EQ(AddressablesHelper::GetVersionManifest(ios), std::nullopt);
    EXPECT_EQ(m_log.Containing("'AddressableVersionManifest-iOS' not found").size(), 2u); // tried again
}

// A manifest that was read is kept, whereas a failed lookup is repeated on the next call. Reading
// the replacement {} would turn the path into /appV_0.12.0/contentV_0.0/0.
TEST_F(AddressablesManagerTest, TheFirstManifestReadIsHeldForEveryLaterPath)
{
    Runtime().RegisterResource("AddressableVersionManifest-Android",
                               std::make_shared<Engine::TextAsset>(
                                   "AddressableVersionManifest-Android",
                                   R"({"majorContentVersion":3,"minorContentVersion":7,"buildPipelineJobId":"77"})"));
    EXPECT_EQ(AddressablesHelper::RemotePath(Runtime()), "/appV_0.12.0/contentV_3.7/77");
    // A resource that changes or goes after the first read changes nothing: the manifest is read once.
    Runtime().RegisterResource("AddressableVersionManifest-Android",
                               std::make_shared<Engine::TextAsset>("AddressableVersionManifest-Android", "{}"));
    EXPECT_EQ(AddressablesHelper::RemotePath(Runtime()), "/appV_0.12.0/contentV_3.7/77");
    // Registering null takes the resource away; a new lookup would now log that it was not found.
    Runtime().RegisterResource("AddressableVersionManifest-Android", nullptr);
    const auto held = AddressablesHelper::GetVersionManifest(Runtime());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->majorContentVersion, 3);
    EXPECT_TRUE(m_log.Containing("not found").empty());
}

TEST(AddressableVersionManifest, WritesItsTextWithTheEnvironmentByName)
{
    // Environment 2 has to come out as QA in the text, not as its number.
    auto manifest = AddressablesHelper::AddressableVersionManifest::Parse(
        R"({"majorContentVersion":3,"minorContentVersion":7,"buildTime":"2026-12-01","contentEnvironment":2})");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->ToString(), "Content Environment: QA\nBuild Time: 2026-12-01\nMajorContentVersion: 3\n"
                                    "MinorContentVersion: 7");
}

} // namespace
} // namespace Ruvadi::Boot::Content
