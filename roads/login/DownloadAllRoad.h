#pragma once
// "Download all content" on the app's road (the settings screen's button, until that screen exists): with
// --download-all, once "asset_loader" is up (no login needed), computes the bytes of every bundle not yet cached and
// prints "download-all: B bundles, T bytes to download", downloads them from the content store with UpdateDownload
// each frame, printing the progress ("download-all: C of T bytes"), and ends with "download-all done: C of T bytes,
// F bundles failed" (the step fails when F is not 0). A component on a persistent object and a step of the run's
// RoadSteps until it is done. UseContentStore points the content system at the fake web side's store (every run on the
// stand-ins);
// --content-fault scripts the store to fail every attempt for one bundle. Main thread only.
//
//     DownloadAllRoad::UseContentStore(runtime, options, scenario);   // when the web side starts
//     DownloadAllRoad::Attach(runtime, options);                 // after the boot methods ran

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Boot::Content
{
class AssetBundleDownloader;
}

namespace Ruvadi::App
{

class IScenarioServer;

class DownloadAllRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "download-all";
    static constexpr const char* kCatalogFile = "content-catalog.json";
    // The bundle that --content-fault makes fail.
    static constexpr const char* kFaultBundle = "fixture_bundle_03";

    // The content system's catalog is the store's, its remote host the store's, its certificate the store's; the
    // catalog goes to the data folder. Fails when the scenario's server runs no web side or the catalog cannot be
    // written.
    [[nodiscard]] static bool UseContentStore(Engine::Runtime& runtime, const AppOptions& options,
                                              IScenarioServer& scenario);
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    DownloadAllRoad();
    ~DownloadAllRoad() override;
    void LateUpdate() override;
    // The downloads stop with the run (before the routine host the size computation runs on).
    void OnDestroy() override;

private:
    enum class Step
    {
        WaitForLoader,
        Sizing,
        Downloading,
    };

    Step m_step = Step::WaitForLoader;
    std::unique_ptr<Boot::Content::AssetBundleDownloader> m_downloader;
    std::int64_t m_printed = -1; // the bytes in the last progress line
};

} // namespace Ruvadi::App
