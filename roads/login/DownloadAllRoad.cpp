/*
 * Points the content system at a web store and then drives the download of its bundles one frame
 * at a time. UseContentStore has to run before the downloads, since it sets the remote host, the
 * certificate and the catalog that they rely on. Attach puts the road on a persistent object
 * together with a routine host, and LateUpdate moves it from waiting, through sizing, to
 * downloading. The downloader exists from the end of the waiting step until the result is logged
 * or the object is destroyed.
 */
#include "roads/login/DownloadAllRoad.h"

#include "app/common/AppLog.h"
#include "boot/content/AssetBundleDownloader.h"
#include "boot/content/AssetLoader.h"
#include "boot/content/RemoteContentHost.h"
#include "core/Format.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/CertificateHandler.h"
#include "engine/FileStore.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Runtime.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/RoadSteps.h"

#include <filesystem>
#include <optional>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[download-all]";

// Maps the option's word to the server's fault, for example "stall" to Fault::Stall. Any other
// word gives nullopt, which UseContentStore takes as no fault to script. The words match
// kContentFaults in LoginOptions.cpp, so a new fault has to be added in both places.
std::optional<IScenarioServer::ContentFault> FaultOf(const std::string& name)
{
    using Fault = IScenarioServer::ContentFault;
    if (name == "stall")
        return Fault::Stall;
    if (name == "error")
        return Fault::Error;
    return name == "damaged" ? std::optional<Fault>(Fault::Damaged) : std::nullopt;
}

} // namespace

bool DownloadAllRoad::UseContentStore(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer& scenario)
{
    const auto web = scenario.WebEndpoint();
    if (!web)
    {
        AppLog().Error("content store: the server runs no web side");
        return false;
    }
    const std::string base = "https://" + web->Host + "/content";
    Core::Singleton<Boot::Content::IRemoteContentHost>::Set(std::make_shared<Boot::Content::RemoteContentHost>(base));
    runtime.Content().SetCertificateHandler(std::make_shared<Engine::CertificateHandler>(web->CaFile));
    // The store's catalog names its bundles through the remote host and path, as a content build does.
    const std::string remote = "{Ruvadi.Addressables.AddressablesHelper.RemoteHost}"
                               "{Ruvadi.Addressables.AddressablesHelper.RemotePath}";
    const auto file = std::filesystem::path(runtime.App().PersistentDataPath) / kCatalogFile;
    // The catalog has to be on disk before SetCatalogFile names it. When the write fails, the
    // function returns false with the remote host and the certificate handler already replaced.
    if (const auto written = Engine::FileStore::Write(file, scenario.ContentCatalogJson(remote)); !written.Ok())
    {
        AppLog().Error("content catalog not written: {0}", written.Message);
        return false;
    }
    runtime.Content().SetCatalogFile(file);
    if (const auto fault = FaultOf(options.ContentFault))
    {
        // Every attempt of the bundle meets the fault, so the run shows the bundle counted as failed.
        scenario.FailContent(kFaultBundle, *fault, Boot::Content::AssetBundleDownloader::kAttempts);
        AppLog().Info("content store: every answer for {0} is '{1}'", kFaultBundle, options.ContentFault);
    }
    return true;
}

void DownloadAllRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.DownloadAll)
        return;
    auto& object = runtime.CreateObject(kObjectName, &runtime.PersistentScene());
    // LateUpdate fetches this routine host from the same object and dereferences it without a
    // check, so the two components have to stay together.
    object.AddComponent<Engine::RoutineHost>();
    object.AddComponent<DownloadAllRoad>();
}

DownloadAllRoad::DownloadAllRoad() : Road(kStep) {}

// Defined here, where AssetBundleDownloader is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
DownloadAllRoad::~DownloadAllRoad() = default;

void DownloadAllRoad::OnDestroy()
{
    m_downloader.reset();
}

void DownloadAllRoad::LateUpdate()
{
    if (Finished())
        return;
    // The steps are consecutive ifs, not a switch, so one frame can pass from waiting to sizing
    // and on to the first download update.
    if (m_step == Step::WaitForLoader)
    {
        if (!SystemIsUp(Boot::Content::AssetLoader::kSystemName))
            return;
        auto* host = Owner().GetComponent<Engine::RoutineHost>();
        m_downloader = std::make_unique<Boot::Content::AssetBundleDownloader>(GetRuntime(), *host);
        m_step = Step::Sizing;
    }
    if (m_step == Step::Sizing)
    {
        if (!m_downloader->CompletedCalculatingFileSize())
            return;
        AppLog().Info("download-all: {0} bundles, {1} bytes to download", m_downloader->BundlesToDownload(),
                      m_downloader->TotalDownload());
        m_step = Step::Downloading;
    }
    if (m_step != Step::Downloading)
        return;
    // UpdateDownload runs before the counters are read, so the progress line shows this frame's
    // state.
    const bool inFlight = m_downloader->UpdateDownload();
    const std::int64_t current = m_downloader->CurrentDownload();
    const std::int64_t total = m_downloader->TotalDownload();
    // Prints only when the byte count has changed and work remains. Since m_printed starts at -1,
    // a first count of 0 is still printed; the last count is left to the "done" line below.
    if (current != m_printed && (inFlight || m_downloader->Pending() > 0))
    {
        AppLog().Info("download-all: {0} of {1} bytes", current, total);
        m_printed = current;
    }
    // Nothing in flight is not enough to finish: bundles may still be pending between two
    // downloads.
    if (inFlight || m_downloader->Pending() > 0)
        return;
    const auto failed = m_downloader->FailedBundles();
    AppLog().Info("download-all done: {0} of {1} bytes, {2} bundles failed", current, total, failed);
    m_downloader.reset();
    // The counts were copied to locals above, so the downloader can be released before this. An
    // empty text ends the step as a success; with 1 failed bundle it reads "1 bundles failed,
    // ...".
    Finish(failed > 0 ? Core::Format("{0} bundles failed, {1} of {2} bytes downloaded", failed, current, total)
                      : std::string());
}

} // namespace Ruvadi::App
