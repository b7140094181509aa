/*
 * Logs what the development panels draw and what a post-effects camera records, and confirms that
 * the audio debug window and the watermark were drawn. Attach creates the component only when a
 * part is wanted and raises a pending flag for each one. LateUpdate then plays the parts over as
 * many frames as they need, and calls Finish once no flag is left. The post-effects part waits
 * only for its camera's first render, while the others also wait for the systems to be up.
 */
#include "samples/DevPanelsRoad.h"

#include "activities/incident/IncidentManagerDbgWindow.h"
#include "app/common/AppLog.h"
#include "boot/services/SceneLUTCommandBufferManager.h"
#include "cinematics/audio/AudioDebugUI.h"
#include "combat/presentation/ui/CombatSettingsDbgPanel.h"
#include "core/BuildConstants.h"
#include "core/Format.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#if RUVADI_DEVELOPMENT_BUILD
#include "economy/rewards/BriefcasesDbgPanel.h"
#endif
#include "engine/Camera.h"
#include "engine/CommandBuffer.h"
#include "engine/GameObject.h"
#include "engine/GuiRecorder.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/ShaderGlobals.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/ar/ComicFilterDbgPanel.h"
#include "progression/experiencequeue/PlayerExperienceQueueDbgPanel.h"
#include "samples/devpanels/DbgWindowHost.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[dev-panels]";
// SystemsUp looks for this exact name among the system statuses.
constexpr const char* kBootSequence = "boot_sequence_manager";

const char* KindName(Engine::GuiRecorder::Kind kind)
{
    switch (kind)
    {
    case Engine::GuiRecorder::Kind::Box:
        return "box";
    case Engine::GuiRecorder::Kind::Label:
        return "label";
    case Engine::GuiRecorder::Kind::Button:
        return "button";
    case Engine::GuiRecorder::Kind::Toggle:
        return "toggle";
    case Engine::GuiRecorder::Kind::TextField:
        return "field";
    case Engine::GuiRecorder::Kind::Texture:
        return "texture";
    }
    // Reached only by a value outside the listed kinds; with no default label, a compiler can warn
    // when a new kind lacks its case.
    return "?";
}

} // namespace

void DevPanelsRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // The watermark needs no option of its own: a build that displays it and a login are enough to
    // create the road. Without a login there is no player whose id the text could carry.
    const bool watermark = Core::BuildConstants::DisplayWatermark() && options.Login != "none";
    if (!options.DevPanels && !options.DumpPostFx.has_value() && !watermark)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<DevPanelsRoad>();
    road.m_panelsPending = options.DevPanels;
    road.m_watermarkPending = watermark;
    // Chooses the mark SystemsUp waits for: the landing with a login, the end of the boot sequence
    // without one.
    road.m_needsLanding = options.Login != "none";
    if (options.DumpPostFx.has_value())
        road.StartPostFx(options.DumpPostFx->first, options.DumpPostFx->second);
}

void DevPanelsRoad::StartPostFx(int width, int height)
{
    Engine::Runtime& runtime = GetRuntime();
    auto& object = runtime.CreateObject("[post-fx camera]", &runtime.PersistentScene());
    auto& camera = object.AddComponent<Engine::Camera>();
    // The camera draws into a target of its own, so the dump has the size asked for, whatever the
    // window's size is.
    auto target = std::make_shared<Engine::RenderTexture>(width, height, 24);
    target->SetName("[post-fx target]");
    camera.SetTargetTexture(std::move(target));
    m_post = &object.AddComponent<Boot::Services::SceneLUTCommandBufferManager>();
    m_post->cbParams = Boot::Services::CBParams(true, true, true);
    // PlayParts wants a frame count greater than this one. Attached on frame 5, the mark is 6 and
    // the dump comes on frame 7, after the render of frame 6.
    m_postFxFrame = runtime.FrameCount() + 1;
    m_postFxPending = true;
}

bool DevPanelsRoad::SystemsUp() const
{
    if (m_needsLanding)
        return Landed();
    // Without a login the systems that wait for the player never come up: the boot sequence's end is the mark.
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get(); // none after a failed boot
    if (systems == nullptr)
        return false;
    // The first entry with the name decides. While the boot sequence is not listed the answer
    // stays false, and the parts keep waiting.
    for (const auto& status : systems->AllSystemStatusesInfo())
        if (status.SystemName == kBootSequence)
            return status.Status == Core::SystemStatus::Up;
    return false;
}

// Draws each of the host's panels once, outside the regular GUI pass, and reads back what the
// recorder took down. It gives no lines when there is no host. It changes the host's open panel
// and the shared recorder, and resets both at the end.
std::vector<std::string> DevPanelsRoad::PanelLines(Engine::Runtime& runtime)
{
    std::vector<std::string> lines;
    auto* hostObject = runtime.Find(DbgWindowHost::kObjectName);
    auto* host = hostObject != nullptr ? hostObject->GetComponent<DbgWindowHost>() : nullptr;
    if (host == nullptr)
        return lines;
    auto& gui = runtime.Gui();
    for (const auto& panel : host->Panels())
    {
        // The panel is opened before it draws, so the host's state matches the panel being
        // recorded.
        host->Open(panel->MenuEntry());
        // A new pass for each panel keeps its elements apart from those of the panel before;
        // otherwise they would be printed again under the wrong id.
        gui.BeginPass();
        panel->Draw();
        for (const auto& element : gui.Elements())
            lines.push_back(Core::Format("gui [{0}] {1}: {2}", panel->PanelId(), KindName(element.What), element.Text));
    }
    host->Close();
    // Leaves the recorder without the last panel's elements.
    gui.BeginPass();
    return lines;
}

std::vector<std::string> DevPanelsRoad::PostFxLines(Engine::Runtime& runtime,
                                                    const Boot::Services::SceneLUTCommandBufferManager& post)
{
    std::vector<std::string> lines;
    // Gives a heading for each command buffer, with its camera, event and command count, and then
    // the commands indented under it. A camera that is null adds nothing.
    const auto print = [&lines](const Engine::Camera* camera)
    {
        if (camera == nullptr)
            return;
        for (const auto& [event, buffer] : camera->AllCommandBuffers())
        {
            lines.push_back("command buffer " + buffer->Name() + " on " + camera->Owner().Name() + " at " +
                            std::string(Engine::CameraEventName(event)) + ": " +
                            std::to_string(buffer->Commands().size()) + " commands");
            for (const auto& command : buffer->Lines())
                lines.push_back("  " + command);
        }
    };
    print(post.DepthCamera());
    print(post.CurrentCamera());
    // The shader globals belong to the runtime and not to a camera, so they come once, after both
    // cameras.
    for (const auto& global : runtime.Extension<Engine::ShaderGlobals>().Lines())
        lines.push_back("global " + global);
    return lines;
}

void DevPanelsRoad::LateUpdate()
{
    if (Finished())
        return;
    // The parts play before the flags are checked, so the frame that clears the last flag is also
    // the one that finishes.
    PlayParts();
    if (!m_panelsPending && !m_postFxPending && !m_watermarkPending && !m_audioDebugPending)
        Finish();
}

void DevPanelsRoad::PlayParts()
{
    Engine::Runtime& runtime = GetRuntime();
    // The first frame's render step comes after this stage: the dump waits one frame so that it sees what the
    // camera's first render set.
    if (m_postFxPending && runtime.FrameCount() > m_postFxFrame)
    {
        // Prints 0x0 when the manager has no current camera.
        AppLog().Info("post-fx camera {0}x{1}",
                      m_post->CurrentCamera() != nullptr ? m_post->CurrentCamera()->PixelWidth() : 0,
                      m_post->CurrentCamera() != nullptr ? m_post->CurrentCamera()->PixelHeight() : 0);
        for (const auto& line : PostFxLines(runtime, *m_post))
            AppLog().Info("{0}", line);
        m_postFxPending = false;
    }
    // The post-effects dump above does not depend on the systems; everything below does, and is
    // tried again on each frame until they are up.
    if (!SystemsUp())
        return;
    if (m_panelsPending)
    {
        // The host is made and filled only if none exists yet; one that is already there is
        // printed with the panels it has.
        if (runtime.Find(DbgWindowHost::kObjectName) == nullptr)
        {
            auto& host = DbgWindowHost::Create(runtime);
            // The combat settings come from the combat presentation, which the host's folder builds before.
            host.AddPanel(
                std::make_unique<Combat::Presentation::CombatSettingsDbgPanel>(runtime.Gui(), runtime.Prefs()));
            host.AddPanel(std::make_unique<Progression::ExperienceQueue::PlayerExperienceQueueDbgPanel>(runtime.Gui()));
            host.AddPanel(std::make_unique<Activities::Incident::IncidentManagerDbgWindow>());
            host.AddPanel(std::make_unique<Map::AR::ComicFilterDbgPanel>(runtime));
#if RUVADI_DEVELOPMENT_BUILD
            // It sends real OPEN_BRIEFCASE calls: development builds only, as its folder builds it.
            host.AddPanel(std::make_unique<Economy::Rewards::BriefcasesDbgPanel>(runtime.Gui()));
#endif
        }
        for (const auto& line : PanelLines(runtime))
            AppLog().Info("{0}", line);
        m_panelsPending = false;
        // The audio layer's frame counter, drawn in the GUI pass from now on.
        m_audioDebug = Engine::MakeWeakRef(&runtime.CreateObject("[audio debug]", &runtime.PersistentScene())
                                                .AddComponent<Cinematics::Audio::AudioDebugUI>());
        // Raised in the same call that clears m_panelsPending, so LateUpdate cannot finish the
        // road before the window has drawn.
        m_audioDebugPending = true;
    }
    // Once the GUI pass has drawn it.
    if (const auto* debug = m_audioDebug.Get();
        m_audioDebugPending && (debug == nullptr || !debug->sElapsedFrames.empty()))
    {
        // A window destroyed in the meantime ends the wait without a line.
        if (debug != nullptr)
            AppLog().Info("audio debug window: {0}", debug->LabelText());
        m_audioDebugPending = false;
    }
    if (m_watermarkPending && !m_watermarkMade)
    {
        // Making and showing are separate steps: this flag stops a second watermark from being
        // built on the frames spent waiting for the first to show.
        m_watermarkMade = true;
        auto& canvasObject = runtime.CreateObject("[watermark]", &runtime.PersistentScene());
        canvasObject.AddComponent<Engine::RectTransform>();
        auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
        auto& label = runtime.CreateObject("[watermark text]", &runtime.PersistentScene());
        label.GetTransform().SetParent(&canvasObject.GetTransform());
        label.AddComponent<Engine::RectTransform>();
        auto& text = label.AddComponent<Engine::Text>();
        // Added last, because its parts point to the canvas and the text, which must both exist by
        // then.
        auto& mark =
            canvasObject.AddComponent<Boot::Services::Watermark>(Boot::Services::Watermark::Parts{&canvas, &text});
        // A weak reference, so the road notices when the watermark is destroyed and does not keep
        // a dangling pointer.
        m_watermark = Engine::MakeWeakRef(&mark);
    }
    const Boot::Services::Watermark* mark = m_watermark.Get();
    // Before the watermark is made the reference is null too, so m_watermarkMade is needed to tell
    // that case from a destroyed one. Once made, either being shown or being gone ends the wait.
    if (m_watermarkPending && m_watermarkMade && (mark == nullptr || mark->IsShown()))
    {
        // The length only: the text carries the player's id.
        if (mark != nullptr)
            AppLog().Info("watermark shown: {0} characters", mark->GetWatermarkText().size());
        m_watermarkPending = false;
    }
}

} // namespace Ruvadi::App
