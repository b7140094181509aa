/*
 * Pushes a sample screen, taps its third tab by script and logs how the screen's bound controls
 * react. LateUpdate drives the steps: Push once the landing has settled and the scene manager is
 * idle, SceneUp when the sample's document is active, then Watch on each frame. The frame of the
 * push is the shared clock for both the tap and the time limit. Success needs the tab's selection
 * and the portrait, in either order; after the finish Watch goes on logging changes.
 */
#include "roads/dev/UiBindingDemoRoad.h"

#include "app/common/AppLog.h"
#include "boot/ISceneManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "standin/UiSampleScene.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/ButtonGroup.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[ui-binding-demo]";

// The sample's document root: the first root object of its scene with the document below it.
Engine::GameObject* Document(const Engine::Runtime& runtime)
{
    // The document is looked up anew on each use and never kept, so a scene that is not loaded
    // gives null here instead of a stale pointer.
    Engine::Scene* scene = runtime.GetScene(UiSampleScene::kScene);
    if (scene == nullptr)
        return nullptr;
    for (Engine::GameObject* root : runtime.RootObjects(*scene))
        if (Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, "UISampleCanvas"))
            return canvas;
    return nullptr;
}

} // namespace

void UiBindingDemoRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.UiBindingDemo)
        return;
    runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<UiBindingDemoRoad>();
}

void UiBindingDemoRoad::LateUpdate()
{
    if (Finished())
        return Watch(); // the selections and the portrait are still told until the run ends
    auto& runtime = GetRuntime();
    switch (m_step)
    {
    case Step::WaitForLanding:
    {
        if (LandedAndSettled(0) && !Core::Singleton<Boot::ISceneManager>::Require().IsBusy())
            Push();
        break;
    }
    case Step::WaitForScene:
        // The document must be active as well as loaded before its controls are counted. The limit
        // is strict: after a push in frame 100, frame 400 still waits and frame 401 gives up.
        if (Document(runtime) != nullptr && Document(runtime)->ActiveInHierarchy())
            SceneUp();
        else if (runtime.FrameCount() > m_pushedAtFrame + kGiveUpAfterFrames)
            Finish("the UI sample's scene did not load");
        break;
    case Step::Watching:
        Watch();
        break;
    }
}

void UiBindingDemoRoad::Push()
{
    auto& runtime = GetRuntime();
    m_pushedAtFrame = runtime.FrameCount();
    Core::Singleton<UI::Framework::IUIManager>::Require().Push(std::make_shared<UI::Framework::UIScreenData>(
        std::string(UiSampleScene::kScreenId), UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false,
        ""));
    m_step = Step::WaitForScene;
}

void UiBindingDemoRoad::SceneUp()
{
    auto& runtime = GetRuntime();
    Engine::Scene* scene = runtime.GetScene(UiSampleScene::kScene);
    std::size_t controls = 0;
    // Inactive objects are included so that controls under a hidden group are counted too. The
    // scene was found through Document in this same frame, so it is not null here.
    for (Engine::GameObject* root : runtime.RootObjects(*scene))
        controls += root->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes).size();
    AppLog().Info("ui-binding: registered {0} controls of scene {1}", controls, UiSampleScene::kScene);
    const Engine::GameObject* locked = Engine::LayoutPaths::FindObject(*Document(runtime), UiSampleScene::kLockedPath);
    // Tests the object's own flag, so a group hidden merely through an inactive parent is not
    // reported as locked.
    if (locked != nullptr && !locked->ActiveSelf())
        AppLog().Info("ui-binding: grp_locked forced inactive by its kill switch");
    m_step = Step::Watching;
    Watch();
}

// Called while the step is Watching and also after the road has finished, so each part below keeps
// its own state and must not rely on the road still being pending.
void UiBindingDemoRoad::Watch()
{
    auto& runtime = GetRuntime();
    Engine::GameObject* document = Document(runtime);
    if (document == nullptr)
        return;
    // The tap goes to the centre of the third tab as it is laid out on this screen ((900, 2060) on the default one),
    // added to whatever script the run plays already.
    if (!m_tapScripted && runtime.FrameCount() + 1 >= m_pushedAtFrame + kTapAfterFrames)
        if (const auto* tab = Engine::LayoutPaths::FindObject(*document, "grp_tabs/Tab3"))
            if (const auto* rect = Engine::RectTransform::Of(*tab))
            {
                // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (800, 2000)
                // and (1000, 2120) give (900, 2060).
                const auto corners = rect->GetWorldCorners();
                const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
                AppLog().Trace("ui-binding: tap at ({0}, {1})", centre.x, centre.y);
                auto& input = runtime.Extension<Engine::InputState>();
                Engine::InputScript script = input.Script();
                // The tap is set for the coming frame. After a push in frame 100 it is scripted in
                // frame 129 at the earliest and falls in frame 130; if the document is first
                // active in frame 150, it falls in 151.
                input.Play(std::move(script.Tap(runtime.FrameCount() + 1, centre)));
                // Set only once the tab and its rect were found, so a tab that is not there yet is
                // tried again on the next frame.
                m_tapScripted = true;
            }
    if (const auto* tabs = Engine::LayoutPaths::Find<UI::Framework::ButtonGroup>(*document, UiSampleScene::kTabsPath))
        if (tabs->ActiveIndex() != m_shownIndex)
        {
            // The remembered index starts at -1, so a tab selected from the outset is logged as
            // the first change. The tap counts as seen only on a change to index 2, the third tab,
            // 30 frames or more after the push; an earlier one is just logged.
            m_shownIndex = tabs->ActiveIndex();
            AppLog().Info("ui-binding: grp_tabs selected {0} at frame {1}", m_shownIndex, runtime.FrameCount());
            if (runtime.FrameCount() >= m_pushedAtFrame + kTapAfterFrames && m_shownIndex == 2)
                m_tapSelected = true;
        }
    // A sprite without a texture does not count yet, as the size to log comes from the texture.
    // The flag keeps this to one line.
    if (!m_portraitShown)
        if (const auto* image = Engine::LayoutPaths::Find<Engine::Image>(*document, UiSampleScene::kPortraitPath))
            if (const Engine::Sprite* sprite = image->GetSprite(); sprite != nullptr && sprite->Texture() != nullptr)
            {
                m_portraitShown = true;
                AppLog().Info("ui-binding: portrait applied {0}x{1}", sprite->Texture()->Width(),
                              sprite->Texture()->Height());
            }
    // After the finish the logging above continues, but the road must not be finished a second
    // time.
    if (Finished() || m_step != Step::Watching)
        return;
    // Success is tested before the limit, so both results arriving in the very frame the limit
    // passes still succeed. If both are lacking, the message names the tab.
    if (m_tapSelected && m_portraitShown)
        Finish();
    else if (runtime.FrameCount() > m_pushedAtFrame + kGiveUpAfterFrames)
        Finish(m_tapSelected ? "the portrait was not applied" : "the third tab was not selected");
}

} // namespace Ruvadi::App
