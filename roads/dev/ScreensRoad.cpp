#include "roads/dev/ScreensRoad.h"

#include "app/common/AppLog.h"
#include "boot/ISceneManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "roads/base/RoadSteps.h"
#include "roads/base/ShownButtons.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/manager/UIManager.h"

#include <memory>
#include <optional>
#include <utility>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[screens-road]";

bool SceneManagerIsBusy()
{
    const auto* scenes = Core::Singleton<Boot::ISceneManager>::Get(); // none: nothing loads, so nothing to wait for
    return scenes != nullptr && scenes->IsBusy();
}

} // namespace

void ScreensRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, StackIds stackIds,
                         ControllerCount controllerCount)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<ScreensRoad>(options.Screens.empty() ? Asked::No : Asked::Yes);
    road.m_steps = options.Screens;
    road.m_stackIds = std::move(stackIds);
    road.m_controllerCount = std::move(controllerCount);
}

std::string ScreensRoad::StackText(const std::vector<std::string>& ids)
{
    std::string text = "[";
    for (std::size_t i = 0; i < ids.size(); ++i)
        text += (i == 0 ? "" : " > ") + ids[i];
    return text + "]";
}

std::string ScreensRoad::Stack() const
{
    return StackText(m_stackIds ? m_stackIds() : std::vector<std::string>{});
}

void ScreensRoad::LateUpdate()
{
    Engine::Runtime& runtime = GetRuntime();
    if (!m_uiLinePrinted && SystemIsUp(UI::Framework::UIManager::kSystemName))
    {
        m_uiLinePrinted = true;
        AppLog().Info("ui: {0} controllers registered", m_controllerCount ? m_controllerCount() : 0);
    }
    if (Finished() || m_steps.empty())
        return;
    if (m_phase == Phase::WaitForLanding)
    {
        // The frame after the landing at the earliest: the landing's own screen has then started its loads.
        if (!LandedAndSettled(0) || SceneManagerIsBusy())
            return;
        StartScript();
        return;
    }
    // A push whose scenes are all loaded opens within Push and never makes the scene manager busy: the scene
    // manager is asked on a later frame than the step's, never waited on for a busy edge.
    if (runtime.FrameCount() <= m_lastStepFrame || SceneManagerIsBusy())
        return;
    if (m_next < m_steps.size())
        PlayNext();
    else
        EndScript();
}

void ScreensRoad::StartScript()
{
    if (Core::Singleton<UI::Framework::IUIManager>::Get() == nullptr) // a run whose UI manager is not built
    {
        AppLog().Error("screens: no UI manager to play the script on");
        Finish("no UI manager to play the script on");
        return;
    }
    AppLog().Info("screens: script starts, stack {0}", Stack());
    // The UI manager refills one event object before each send: only the id is read, at once.
    m_subscriptions = Core::StaticCh<UI::Framework::EvtScreenOpened>::Subscribe(
        [this](const UI::Framework::EvtScreenOpened& opened)
        { AppLog().Info("screen opened {0} {1}", opened.ScreenId, Stack()); });
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtScreenClosed>::Subscribe(
        [](const UI::Framework::EvtScreenClosed& closed) { AppLog().Info("screen closed {0}", closed.ScreenId); }));
    m_phase = Phase::Playing;
    PlayNext();
}

void ScreensRoad::PlayNext()
{
    using Action = AppOptions::ScreenStep::Action;
    const auto& step = m_steps[m_next++];
    m_lastStepFrame = GetRuntime().FrameCount();
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // checked at the start; gone only in a shutdown
    if (ui == nullptr)
        return;
    if (step.Kind == Action::Pop)
    {
        ui->Pop(false);
        return;
    }
    if (step.Kind == Action::Tap)
    {
        // A tap on what the screen shows, as a player's finger gives it: a section button, a tab.
        if (PressShown(GetRuntime(), step.ScreenId.c_str()))
            AppLog().Info("screens: tapped {0}", step.ScreenId);
        else
            Finish(Core::Format("no shown button {0} to tap", step.ScreenId));
        return;
    }
    ui->Push(std::make_shared<UI::Framework::UIScreenData>(step.ScreenId, UI::Framework::UIScreenData::ContextMap{},
                                                           step.Kind == Action::Push, std::nullopt, false, ""));
}

void ScreensRoad::EndScript()
{
    m_subscriptions.Dispose();
    AppLog().Info("screens: script done, stack {0}", Stack());
    Finish();
}

} // namespace Ruvadi::App
