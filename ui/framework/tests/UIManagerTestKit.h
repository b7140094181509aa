/*
 * Stands in for the UI manager's neighbours with fakes that keep what they are asked in public
 * fields, which a test reads directly or sets beforehand. Scene loads are the one part with a flow
 * of their own: a request is noted, then either answered at once or queued until the test finishes
 * it, oldest first. The other fakes answer immediately, with fixed values or from a field the test
 * sets. The template function builds the message that ties a screen id to its scene.
 */
#pragma once
// What the UI manager's tests and benchmark share: a scene manager whose loads complete when the test says (and at
// once when every scene asked for is loaded already, as the real one does), the neighbours the manager calls (the
// tutorial, the interruptions, the telemetry, the popups) as recorders, and the screen templates. Test-only.

#include "boot/ISceneManager.h"
#include "boot/SceneLoadData.h"
#include "core/LogGroup.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/IInterruptManager.h"
#include "telemetry/api/IRuvadiTelemetry.h"
#include "ui/framework/testing/QuietPopupManager.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

inline const Core::LogGroup& SceneTestLog()
{
    return Core::LogGroup::Create("test.ui_manager_scenes", Core::LogLevel::Error);
}

// Loaded is the state that decides everything here: Load compares against it, FinishOne replaces
// it and IsSceneActive searches it. A test may also set it directly to start with scenes already
// up.
class ScriptedScenes final : public Boot::ISceneManager
{
public:
    // One request as it was asked for.
    struct Request
    {
        std::vector<std::string> SceneNames;
        bool ShowLoadingScreen = false;
    };

    void Load(Boot::SceneLoadData sceneLoadData) override
    {
        // Noted before the choice below, so Requests also holds the loads answered at once. The
        // names are copied because the data may be moved into the queue afterwards.
        Requests.push_back({sceneLoadData.SceneNames, sceneLoadData.ShowLoadingScreen});
        // The whole lists are compared, order included: with Loaded {A, B}, a request for {A, B}
        // is answered at once, while {B, A} or {A} waits. Loaded starts empty, so a request naming
        // no scenes is answered at once too. Such an answer does not wait for loads already
        // pending.
        if (sceneLoadData.SceneNames == Loaded)
        {
            sceneLoadData.OnLoaded.RunAll(SceneTestLog(), "an immediate load");
            return;
        }
        m_pending.push_back(std::move(sceneLoadData));
    }
    // Completes the oldest pending load: its scenes become the loaded ones, then its actions run.
    void FinishOne()
    {
        // Needs a pending load, since front() on an empty deque is undefined. The load is taken
        // out of the queue before its actions run, because an action may call Load and push to the
        // same deque.
        Boot::SceneLoadData done = std::move(m_pending.front());
        m_pending.pop_front();
        // Replaces the list instead of adding to it, as a load swaps the scenes. It is set before
        // the actions run, so they already see their scene as active.
        Loaded = done.SceneNames;
        done.OnLoaded.RunAll(SceneTestLog(), "a load");
    }
    // Completes every load, also those asked for by the actions of the ones completed.
    void FinishAll()
    {
        // The queue is checked again after each load, which is how follow-up loads get finished.
        // Actions that keep asking for a different scene would keep this loop going for ever.
        while (!m_pending.empty())
            FinishOne();
    }
    [[nodiscard]] std::size_t PendingCount() const { return m_pending.size(); }

    [[nodiscard]] bool IsSceneActive(std::string_view scene) const override
    {
        // Looks in Loaded alone, so a scene asked for through LoadSceneAdditively is not reported
        // as active.
        return std::find(Loaded.begin(), Loaded.end(), scene) != Loaded.end();
    }
    void HideLoadingScreen() override { ++LoadingScreenHides; }
    void ActivateLoadedScene(std::string_view) override {}
    void LoadSceneAdditively(std::string_view scene) override { Additive.emplace_back(scene); }
    void UnloadBootScene() override {}
    // Already false while the actions of the last pending load run, since FinishOne removes the
    // load first.
    [[nodiscard]] bool IsBusy() const override { return !m_pending.empty(); }

    std::vector<std::string> Loaded;
    std::vector<Request> Requests;
    int LoadingScreenHides = 0;
    std::vector<std::string> Additive; // the scenes loaded additively, in order

private:
    std::deque<Boot::SceneLoadData> m_pending;
};

class RecordingTutorials final : public Progression::ITutorialManager
{
public:
    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override { return Current; }
    void TryTutorialComplete(std::string_view, std::function<void()> callback, InteractionType, int, bool) override
    {
        // The callback runs inside the call, so code waiting for the tutorial goes on without a
        // further step. The check is needed because calling an empty std::function throws.
        if (callback)
            callback();
    }
    // Counts the call but leaves Current set, so a tutorial goes on being reported as running
    // until the test resets the field.
    void ClearTutorial() override { ++Clears; }
    void HideTutorialUI(bool) override {}
    void StartTutorial(std::string, std::function<void()>) override {}
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override { return CurrentTutorialId().has_value(); }
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override { return -1; }
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override { return -1; }
    void DevSkipTutorial(std::int32_t) override {}
    void DevSkipTutorial() override {}

    // Set by the test; no value means that no tutorial is running.
    std::optional<std::string> Current;
    int Clears = 0;
};

class RecordingInterruptions final : public State::Rules::IInterruptManager
{
public:
    void AddInterruption(std::shared_ptr<State::Rules::IInterruption>) override {}
    void ProcessTriggerInterruptions(const Protos::Common::TriggerProto*) override {}
    [[nodiscard]] int GetPendingInterruptionCount() const override { return 0; }
    void ForceEndCurrentInterruption(std::string_view id) override { ForcedEnds.emplace_back(id); }

    std::vector<std::string> ForcedEnds;
};

// Records the screen telemetry; every other event is ignored.
class ScreenTelemetry final : public Telemetry::IRuvadiTelemetry
{
public:
    struct Screen
    {
        std::string ScreenId;
        bool IsPlayerExperienceQueue = false;
        std::string ExperienceId;
        std::vector<std::string> SceneNames;
        bool ShowLoadingScreen = false;
    };

    [[nodiscard]] Telemetry::GameTelemetryService* GetClientTelemetry() override { return nullptr; }
    void RecordEvent(const Protos::Telemetry::SampleTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::LoadTimeTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::GameStartupLoadTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::SceneTimeTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::PlayerExperienceQueueTelemetry&) override {}
    // A screen event sent as a message is dropped; Screens is filled through
    // RecordUIScreenTelemetry.
    void RecordEvent(const Protos::Telemetry::UIScreenTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::BootSystemTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::PlayerExperienceQueueStepTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::BundleDownloadTelemetry&) override {}
    void AttemptToSetStartupLoadTelemetry(std::string_view) override {}
    void RecordStartupTelemetry() override {}
    void RecordPlayerExperienceQueueTelemetry(std::string_view) override {}
    void RecordPlayerExperienceQueueStepTelemetry(std::string_view, std::int32_t, std::string_view, std::string_view,
                                                  std::string_view, std::string_view) override
    {
    }
    void RecordUIScreenTelemetry(std::string_view screenId, bool isPlayerExperienceQueue, std::string_view experienceId,
                                 std::span<const std::string> sceneNames, bool showLoadingScreen) override
    {
        // The arguments are views into the caller's data, so they are copied into owned strings
        // for the test to read after the call.
        Screens.push_back({std::string(screenId), isPlayerExperienceQueue, std::string(experienceId),
                           std::vector<std::string>(sceneNames.begin(), sceneNames.end()), showLoadingScreen});
    }

    std::vector<Screen> Screens;
};

class RecordingPopups final : public Framework::Testing::QuietPopupManager
{
public:
    // Keeps the address without owning the helper, so a test may follow the pointer only while the
    // helper is alive.
    void AddCameraHelperReference(Screens::PopupCameraHelper& helper) override { Helpers.push_back(&helper); }
    void ShowGenericMessagePopup(const std::string& message, const std::string&) override
    {
        Messages.push_back(message);
    }

    std::vector<Screens::PopupCameraHelper*> Helpers;
    std::vector<std::string> Messages;
};

// The screen template of a screen id: its scene, and whether its opening is reported to the trigger bus.
inline Protos::Gmt::RuvadiGMTProto ScreenTemplate(std::string_view screenId, std::string_view sceneName,
                                                  bool triggerTutorialOnScreenOpen = false)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    // The id gets a fixed prefix: the screen id "Store" gives the template id "SCI_Store".
    envelope.TemplateId = "SCI_" + std::string(screenId);
    // Must stay a reference: the two assignments below have to change the envelope that is
    // returned, not a copy.
    auto& screen = envelope.MutableScreenInfo();
    screen.SceneAddressableName = std::string(sceneName);
    screen.TriggerTutorialOnScreenOpen = triggerTutorialOnScreenOpen;
    return envelope;
}

} // namespace Ruvadi::UI::Framework::Testing
