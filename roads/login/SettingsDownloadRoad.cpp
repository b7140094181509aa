/*
 * Drives the settings screen as a two-phase state machine, polled once per frame. It first waits
 * for the download button to stay shown and presses it, then answers one prompt after another,
 * reading the controller's state after each yes to tell whether the flow goes on or has ended. One
 * timestamp, m_shownAt, serves both waits, so it is cleared at each press and whenever the awaited
 * button or prompt disappears.
 */
#include "roads/login/SettingsDownloadRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/ShownButtons.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/SettingsScreenController.h"

namespace Ruvadi::App
{
namespace
{

using UI::Screens::SettingsScreenController;

constexpr const char* kObjectName = "[settings-download-road]";

const SettingsScreenController* Settings()
{
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: none before the UI comes up
    return ui == nullptr ? nullptr
                         : dynamic_cast<const SettingsScreenController*>(
                               ui->GetController(SettingsScreenController::_controllerId));
}

} // namespace

void SettingsDownloadRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.DownloadAssets)
        return;
    runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<SettingsDownloadRoad>();
}

std::optional<std::string> SettingsDownloadRoad::ShownPrompt()
{
    const auto* settings = Settings();
    // A prompt whose yes button is still disabled counts as not showing, so the settle count
    // starts only once it can be answered.
    if (settings == nullptr || !settings->PromptPanel().Visible() || !settings->PromptYes().Data()._isEnabled)
        return std::nullopt;
    return settings->PromptText().GetData()._text;
}

void SettingsDownloadRoad::LateUpdate()
{
    if (Finished())
        return;
    const auto& runtime = GetRuntime();
    const std::int64_t frame = runtime.FrameCount();
    const auto* settings = Settings();
    if (settings == nullptr)
        return;
    if (m_phase == Phase::WaitForTheScreen)
    {
        if (Shown(runtime, kDownloadButton) == nullptr)
        {
            // A gap restarts the count: a button first seen at frame 100 and shown without a break
            // is pressed at frame 130 at the earliest.
            m_shownAt.reset();
            return;
        }
        if (!m_shownAt)
            m_shownAt = frame;
        // A press that does not go through keeps m_shownAt, so it is tried again on the next
        // frame.
        if (frame - *m_shownAt < kSettleFrames || !PressShown(runtime, kDownloadButton))
            return;
        AppLog().Info("settings: download all assets tapped");
        m_phase = Phase::Flow;
        m_pressedAt = frame;
        m_shownAt.reset();
        return;
    }
    // Counted from the button's press and not restarted by prompts: pressed at frame 130, the step
    // fails at frame 3730.
    if (frame - m_pressedAt >= kGiveUpFrames)
        return Finish(
            Core::Format("the download of all assets had not ended {0} frames after the press", kGiveUpFrames));
    if (settings->DownloadCheckRunning() && !m_downloading)
    {
        m_downloading = true;
        AppLog().Info("settings: downloading behind the loading screen");
    }
    const auto body = ShownPrompt();
    if (!body)
    {
        m_shownAt.reset();
        return;
    }
    // A changed body restarts the wait; the same body returning after a gap restarts it too but is
    // not printed again.
    if (*body != m_prompt || !m_shownAt)
    {
        if (*body != m_prompt)
            AppLog().Info("settings: prompt \"{0}\": {1}", settings->PromptHeader().GetData()._text, *body);
        m_prompt = *body;
        m_shownAt = frame;
        return;
    }
    if (frame - *m_shownAt < kSettleFrames || !PressShown(runtime, kPromptYesButton))
        return;
    m_shownAt.reset();
    // The size question goes on to the download; every other prompt of the flow ends it.
    if (settings->DownloadCheckRunning() || settings->Downloading())
        return;
    if (m_prompt == SettingsScreenController::kAllDownloaded || m_prompt == SettingsScreenController::kNoAssets)
    {
        Finish();
        AppLog().Info("settings: download all assets done");
        return;
    }
    Finish(Core::Format("the download of all assets ended with \"{0}\"", m_prompt));
}

} // namespace Ruvadi::App
