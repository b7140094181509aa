/*
 * Drives the loading screen's bar by polling: the event handlers only store figures, and Refresh,
 * run from LateUpdate, picks one stage per frame and passes its bar, sub-text and header to Show.
 * The stages are tried in a fixed order (download reported by events, system start, tracked
 * content download, scene loading) and the first unfinished one is shown. Reset serves both
 * enabling and disabling, and drops the subscriptions, the ellipsis routine, the dots and the
 * download figures. Null references are skipped wherever they are used, so the stages still
 * advance on a screen that lacks some objects.
 */
#include "ui/screens/SliderLoadProgress.h"

#include "boot/content/IDownloadTracker.h"
#include "boot/login/api/IHelpshiftManager.h"
#include "core/EvtAssetDownloading.h"
#include "core/EvtSceneLoading.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/api/IPlayerManager.h"
#include "ui/screens/TempSystemStatus.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.slider_load_progress", Core::LogLevel::Error);
    return s_log;
}

constexpr const char* kLoading = "Loading";
constexpr const char* kDownloading = "Downloading";

std::string ContentText(std::int64_t currentMb, std::int64_t totalMb)
{
    return "Content (" + std::to_string(currentMb) + "/" + std::to_string(totalMb) + "MB)";
}

std::string StartingText(std::int64_t percent)
{
    return "Starting Game Systems (" + std::to_string(percent) + "%)";
}

// A fraction 0..1 as a whole percentage, truncated. The small lift keeps a fraction that float cannot hold
// exactly (0.29 is 0.28999...) on its own percentage rather than the one below.
std::int64_t WholePercent(double fraction)
{
    // For 0.29F the product is about 28.9999992; adding 0.0001 takes it just past 29, so floor
    // gives 29 instead of 28.
    return static_cast<std::int64_t>(std::floor(fraction * 100.0 + 1e-4));
}

// Gives null both when the path does not exist and when the object there lacks a T; the same error
// is logged for either, so callers only need a null check.
template <typename T> T* Find(Engine::GameObject& screen, const char* path)
{
    auto* transform = screen.GetTransform().Find(path);
    T* found = transform != nullptr ? transform->Owner().GetComponent<T>() : nullptr;
    if (found == nullptr)
        Log().Error("The loading screen has nothing of the kind needed at '{0}': that part of it stays still", path);
    return found;
}

} // namespace

// Collects everything in a local References and replaces the member in one go at the end, so
// nothing from an earlier binding remains. Each call also adds click listeners to the buttons it
// finds, so a given screen is to be bound once.
void SliderLoadProgress::Bind(Engine::GameObject& screen, std::shared_ptr<const Engine::ObjectTemplate> dotTemplate)
{
    References references;
    references.Slider = Find<Engine::RectTransform>(screen, kBarFillPath);
    references.LoadingBarHeaderText = Find<Engine::Text>(screen, kHeaderPath);
    references.LoadingBarSubText = Find<Engine::Text>(screen, kSubTextPath);
    references.LoadingBarEllipsisText = Find<Engine::Text>(screen, kEllipsisPath);
    references.SystemStatusPrefab = std::move(dotTemplate);
    if (auto* parent = screen.GetTransform().Find(kStatusParentPath))
        references.SystemStatusParent = parent;
    else
        Log().Error("The loading screen has no '{0}': the troubleshooting panel shows no dots", kStatusParentPath);
    references.StatusText = Find<Engine::Text>(screen, kStatusTextPath);
    if (auto* rect = screen.GetTransform().Find(kStatusRectPath))
        references.StatusRect = &rect->Owner();
    if (auto* help = Find<Engine::Button>(screen, kHelpButtonPath))
        help->OnClick().AddListener([this] { OpenHelpshift(); });
    if (auto* toggle = Find<Engine::Button>(screen, kTroubleshootingButtonPath))
        toggle->OnClick().AddListener([this] { ToggleTroubleShooting(!m_troubleShootingScreenEnabled); });
    m_references = std::move(references);
}

// Resetting first means that enabling starts from no subscriptions and no running routine, so
// events and ellipsis steps are not handled twice.
void SliderLoadProgress::OnEnable()
{
    Reset();
    m_ch = Core::StaticCh<Core::EvtAssetDownloading>::Subscribe(
        [this](const Core::EvtAssetDownloading& e)
        { OnAssetDownloading(e.AssetsDownloaded, e.TotalAssetsToDownload); });
    m_ch.Move(Core::StaticCh<Core::EvtSceneLoading>::Subscribe([this](const Core::EvtSceneLoading& e)
                                                               { OnSceneLoading(e.SceneName, e.DownloadPercentage); }));
    // The routine needs a RoutineHost on the same object; one is added on the first enable and
    // found again on later ones.
    auto* host = Owner().GetComponent<Engine::RoutineHost>();
    if (host == nullptr)
        host = &Owner().AddComponent<Engine::RoutineHost>();
    // Cleared before the routine starts, so that its first step only waits and the first dot
    // appears 0.4 s later.
    m_ellipsisStarted = false;
    m_ellipsisAnimation = host->StartRoutine([this] { return EllipsisStep(); });
}

void SliderLoadProgress::OnDisable()
{
    Reset();
}

void SliderLoadProgress::OnDestroy()
{
    // The handlers capture this, so they must be unsubscribed before the component goes away.
    m_ch.Dispose();
}

void SliderLoadProgress::LateUpdate()
{
    Refresh();
}

Engine::RoutineWait SliderLoadProgress::EllipsisStep()
{
    // The first call starts the routine; each later one is 0.4 s on.
    if (m_ellipsisStarted)
    {
        // Counts 0, 1, 2, 3 and then back to 0, where the text is an empty string. The count
        // advances even without a text object, so EllipsisCount stays meaningful.
        m_ellipsisCount = m_ellipsisCount >= 3 ? 0 : m_ellipsisCount + 1;
        if (m_references.LoadingBarEllipsisText != nullptr)
            m_references.LoadingBarEllipsisText->SetText(std::string(static_cast<std::size_t>(m_ellipsisCount), '.'));
    }
    m_ellipsisStarted = true;
    return Engine::RoutineWait::ForSeconds(kEllipsisStepSeconds);
}

void SliderLoadProgress::Reset()
{
    m_ch.Dispose();
    // kRefused stands for no routine to stop. The id is set back to it after stopping, so a second
    // Reset in a row does not try to stop the same routine again.
    if (m_ellipsisAnimation != Engine::RoutineHost::kRefused)
    {
        if (auto* host = Owner().GetComponent<Engine::RoutineHost>())
            host->StopRoutine(m_ellipsisAnimation);
        m_ellipsisAnimation = Engine::RoutineHost::kRefused;
    }
    m_manualDownloadCurrentMb = 0;
    m_manualDownloadTotalMb = 0;
    // A value of 1 means no such download is running. Starting from 0 would make Refresh stay on
    // the download stage until an event arrived.
    m_manualDownloadPercent = 1.0F;
    m_ellipsisCount = 0;
    if (m_references.StatusRect != nullptr)
        m_references.StatusRect->SetActive(false);
    m_troubleShootingScreenEnabled = false;
    SetBar(0.0F);
    DestroyDots();
    m_sceneLoadingList.clear();
}

// Stores the figures of one download event for the next Refresh; both arguments are byte counts.
// For example, 5242880 of 20971520 gives a ratio of 0.25 and the text figures 5 and 20.
void SliderLoadProgress::OnAssetDownloading(std::int64_t downloaded, std::int64_t total)
{
    // Nothing left to fetch (a total of 0, or figures past it) is a finished download, so the bar moves on; a
    // division would give a ratio that is not a number and keep the bar on the download for ever.
    if (total <= 0 || downloaded >= total)
        m_manualDownloadPercent = 1.0F;
    else
        m_manualDownloadPercent =
            std::max(0.0F, static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(total)));
    // Integer division drops the part megabyte, and negative counts are shown as 0.
    m_manualDownloadCurrentMb = std::max<std::int64_t>(0, downloaded) / kBytesPerMegabyte;
    m_manualDownloadTotalMb = std::max<std::int64_t>(0, total) / kBytesPerMegabyte;
}

// Records the progress of one scene and recomputes the overall value as the lowest of all recorded
// scenes. With one scene at 1.0 and another at 0.4 the result is 0.4, so the stage ends only with
// the slowest scene. A repeated name overwrites its entry, and entries stay until Reset.
void SliderLoadProgress::OnSceneLoading(const std::string& sceneName, float percentage)
{
    // The finite check has to come first, since clamp would let a NaN through; such a value counts
    // as no progress.
    m_sceneLoadingList[sceneName] = std::isfinite(percentage) ? std::clamp(percentage, 0.0F, 1.0F) : 0.0F;
    float lowest = 1.0F;
    for (const auto& [name, value] : m_sceneLoadingList)
        lowest = std::min(lowest, value);
    m_sceneLoadPercent = lowest;
}

// Shows the first stage that is not finished and returns. The order matters: a later stage is not
// even looked at while an earlier one is running, so the system manager and the tracker are not
// required during a download reported by events.
void SliderLoadProgress::Refresh()
{
    if (m_manualDownloadPercent < 1.0F)
    {
        Show(m_manualDownloadPercent, ContentText(m_manualDownloadCurrentMb, m_manualDownloadTotalMb), kDownloading);
        return;
    }
    const auto statuses = Core::Singleton<Core::ISystemManager>::Require().AllSystemStatusesInfo();
    std::int64_t up = 0;
    for (std::size_t i = 0; i < statuses.size(); ++i)
    {
        up += statuses[i].Status == Core::SystemStatus::Up ? 1 : 0;
        // Dots are matched to systems by position, as CreateDots made dot i from statuses[i]. A
        // system beyond the last dot is counted but has no dot. Hidden dots are left alone and
        // catch up on the first Refresh after the panel is opened that reaches this loop.
        if (m_troubleShootingScreenEnabled && i < m_systemStatuses.size())
            if (auto* dot = m_systemStatuses[i].Get())
                dot->UpdateStatus(statuses[i].Status);
    }
    const auto count = static_cast<std::int64_t>(statuses.size());
    // With no systems listed, up < count would be 0 < 0 and the code would fall through to the
    // later stages as if every system were up. This case holds the bar at 0% instead.
    if (count == 0)
    {
        Show(0.0F, StartingText(0), kLoading);
        return;
    }
    if (up < count)
    {
        // The percentage from the counts themselves: 7 of 10 is 70, where the float 0.7 times 100 truncates to 69.
        Show(static_cast<float>(up) / static_cast<float>(count), StartingText(up * 100 / count), kLoading);
        return;
    }
    const auto status = Core::Singleton<Boot::Content::IDownloadTracker>::Require().GetStatus();
    // Requiring a total of at least 1 guards the division below; a tracker with nothing to fetch
    // passes straight on to the scene stage.
    if (status.TotalBytes >= 1 && status.DownloadedBytes < status.TotalBytes)
    {
        // The bar uses the floored percentage, so it moves in whole steps here: 355 of 1000 bytes
        // gives 35 and a bar of 0.35. A negative byte count is raised to 0.
        const auto percent = std::max<std::int64_t>(
            0, static_cast<std::int64_t>(std::floor(static_cast<double>(status.DownloadedBytes) * 100.0 /
                                                    static_cast<double>(status.TotalBytes))));
        if (percent < 100)
        {
            Show(static_cast<float>(percent) / 100.0F,
                 ContentText(std::max<std::int64_t>(0, status.DownloadedBytes) / kBytesPerMegabyte,
                             status.TotalBytes / kBytesPerMegabyte),
                 kDownloading);
            return;
        }
    }
    Show(m_sceneLoadPercent, "Generating Scene (" + std::to_string(WholePercent(m_sceneLoadPercent)) + "%)", kLoading);
}

// Called every frame, so it writes texts only when they change, while the bar is set each time. A
// download may move the bar within the same megabyte; the sub-text is then equal and the listener
// is not called.
void SliderLoadProgress::Show(float bar, std::string subText, const char* header)
{
    SetBar(bar);
    if (m_header != header)
    {
        m_header = header;
        if (m_references.LoadingBarHeaderText != nullptr)
            m_references.LoadingBarHeaderText->SetText(m_header);
    }
    // The flag lets the very first sub-text through even if it equals the initial empty m_subText.
    if (m_subTextShown && subText == m_subText)
        return;
    m_subTextShown = true;
    m_subText = std::move(subText);
    if (m_references.LoadingBarSubText != nullptr)
        m_references.LoadingBarSubText->SetText(m_subText);
    // The listener runs last, so it sees the bar, header and sub-text already updated.
    if (m_onSubText)
        m_onSubText(m_bar, m_subText);
}

void SliderLoadProgress::SetBar(float value)
{
    m_bar = std::clamp(value, 0.0F, 1.0F);
    // Only the right anchor changes; the current y is read back and written again to keep the
    // fill's height.
    if (m_references.Slider != nullptr)
        (void)m_references.Slider->SetAnchorMax({m_bar, m_references.Slider->AnchorMax().y});
}

// Shows or hides the panel. The player id is read anew each time the panel opens, and an absent id
// leaves that place in the text empty.
void SliderLoadProgress::ToggleTroubleShooting(bool toggle)
{
    if (m_references.StatusRect != nullptr)
        m_references.StatusRect->SetActive(toggle);
    if (toggle)
    {
        const auto playerId = Core::Singleton<State::IPlayerManager>::Require().PlayerId();
        if (m_references.StatusText != nullptr)
            m_references.StatusText->SetText("Player_ID: " + playerId.value_or(std::string()) + kTroubleshootingNote);
        // Dots are created on the first opening and kept while the panel is hidden, so reopening
        // does not add a second set. Reset destroys them, after which the next opening builds new
        // ones.
        if (m_systemStatuses.empty())
            CreateDots();
    }
    m_troubleShootingScreenEnabled = toggle;
}

void SliderLoadProgress::CreateDots()
{
    // Leaves the list empty, so the next opening tries again in case the references have been set
    // by then.
    if (m_references.SystemStatusPrefab == nullptr || m_references.SystemStatusParent == nullptr)
        return;
    const auto statuses = Core::Singleton<Core::ISystemManager>::Require().AllSystemStatusesInfo();
    for (std::size_t i = 0; i < statuses.size(); ++i)
    {
        auto& dot = m_references.SystemStatusPrefab->Instantiate(GetRuntime(), m_references.SystemStatusParent);
        dot.SetName("dot-" + std::to_string(i));
        auto* status = dot.GetComponent<TempSystemStatus>();
        // The template need not carry a TempSystemStatus; one is added to an instance that comes
        // without it.
        if (status == nullptr)
            status = &dot.AddComponent<TempSystemStatus>();
        status->UpdateStatus(statuses[i].Status);
        m_systemStatuses.push_back(Engine::MakeWeakRef(status));
    }
}

// The list holds only weak references, so a dot already destroyed elsewhere is skipped. The whole
// owning object is destroyed, not just its status component.
void SliderLoadProgress::DestroyDots()
{
    for (const auto& dot : m_systemStatuses)
        if (auto* live = dot.Get())
            GetRuntime().Destroy(live->Owner());
    m_systemStatuses.clear();
}

// Destroyed dots are left out, so if one has gone, a position in the result no longer equals the
// system's index.
std::vector<TempSystemStatus*> SliderLoadProgress::SystemStatuses() const
{
    std::vector<TempSystemStatus*> live;
    for (const auto& dot : m_systemStatuses)
        if (auto* status = dot.Get())
            live.push_back(status);
    return live;
}

void SliderLoadProgress::OpenHelpshift()
{
    Core::Singleton<Boot::Login::IHelpshiftManager>::Require().ShowFaqs(HELPSHIFT_ENTRYPOINT_SETTINGS_SCREEN);
}

} // namespace Ruvadi::UI::Screens
