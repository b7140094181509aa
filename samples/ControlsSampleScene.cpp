/*
 * Puts controls, text riders and engine components on the nodes of a layout document, and
 * registers the builder that does so. Registering builds nothing: the stored builder makes the
 * root, builds the document under it and passes the result to the AddControls step when the scene
 * is built. Nodes are found by path and controls are tied to the controller's elements by id. A
 * path that is not found is skipped without a message, so a node renamed in the layout shows up as
 * a missing control.
 */
#include "samples/ControlsSampleScene.h"

#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsSampleController.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicTextInputUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CameraUIControl.h"
#include "ui/controls/PressAndHoldButtonUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/VFXUIControl.h"
#include "ui/framework/controls/UISceneRoot.h"
#include "ui/framework/text/TextRider.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

namespace Framework = UI::Framework;

// The button control on the node, its picture the button's target graphic and the image it grays out.
template <typename Control> Control* AddButton(Engine::GameObject& document, const char* path)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, path);
    if (node == nullptr)
        return nullptr;
    auto* image = node->GetComponent<Engine::Image>();
    auto& control = node->AddComponent<Control>();
    // The selectable's own transition is off, which leaves the look of the disabled state to the
    // target images set below.
    control.SetTransition(Engine::Selectable::Transition::None);
    control.SetTargetGraphic(image);
    control.SetTargetImages({image});
    // The path doubles as the element name, so this helper suits only nodes named like their
    // element. AddControl takes the two apart, as for the node "NameBox" with the element
    // "NameInput".
    control.SetId(ControlsSampleController::FullId(path));
    return &control;
}

// A control of the element NAME on the node at the path.
template <typename Control> void AddControl(Engine::GameObject& document, const char* path, const char* name)
{
    if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, path))
        node->AddComponent<Control>().SetId(ControlsSampleController::FullId(name));
}

// A rider beside the text display of the node, showing the entry of the UI table.
void AddRider(Engine::GameObject& document, const char* path, const char* key)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, path);
    if (node == nullptr)
        return;
    // The table is a field of its own here, so the key goes without the "UI." that starts the
    // controller's keys.
    auto& rider = node->AddComponent<Framework::Text::TextRider>();
    rider.Table = Framework::Text::TableEnum::UI;
    rider.InitialKey = key;
}

} // namespace

// Nothing here looks for controls already present, so it should run once for each built document.
void ControlsSampleScene::AddControls(Engine::GameObject& document)
{
    AddRider(document, "Title", "Sample.Title");
    AddRider(document, "OkButton/Label", "Sample.Ok");
    AddRider(document, "HoldButton/Label", "Sample.Hold");

    AddControl<UI::Controls::BasicTextUIControl>(document, "Title", ControlsSampleController::kTitle);
    // The input's box holds the field and, as the field's target graphic, the disable button.
    AddControl<UI::Controls::BasicTextInputUIControl>(document, "NameBox", ControlsSampleController::kNameInput);
    AddControl<UI::Controls::RectUIControl>(document, "Panel", ControlsSampleController::kPanel);
    (void)AddButton<UI::Controls::BasicButtonUIControl>(document, ControlsSampleController::kOkButton);
    if (auto* hold =
            AddButton<UI::Controls::PressAndHoldButtonUIControl>(document, ControlsSampleController::kHoldButton))
    {
        // At 0.5 lost per second, a hold released at a progress of 0.6 is back at 0 after 1.2 s.
        hold->SetHoldDecay(kHoldDecay);
        hold->SetHoldFillImage(Engine::LayoutPaths::Find<Engine::Image>(document, "HoldButton/Fill"));
    }

    if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, "Camera"))
    {
        auto& camera = node->AddComponent<Engine::Camera>();
        camera.Orthographic = true;
        camera.Depth = -10; // below the canvas, which covers the screen
        node->AddComponent<UI::Controls::CameraUIControl>().SetId(
            ControlsSampleController::FullId(ControlsSampleController::kCamera));
    }
    if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, "Burst"))
    {
        auto& particles = node->AddComponent<Engine::ParticleSystem>();
        // Without looping or playing on awake, the burst waits for the controller's PlayBurst and
        // then runs once to an end, which the "complete" line depends on.
        particles.Main.Duration = kBurstSeconds;
        particles.Main.Loop = false;
        particles.Main.PlayOnAwake = false;
        particles.Main.StartLifetime = 0; // the effect ends with its emission
        auto& effect = node->AddComponent<UI::Controls::VFXUIControl>();
        // The control gets a pointer to the particle system on its own node, so the two components
        // belong together and should be removed together.
        effect.SetParticleSystem(&particles);
        effect.SetCallbackTime(kBurstCallbackSeconds);
        effect.SetId(ControlsSampleController::FullId(ControlsSampleController::kBurst));
    }
}

// The first match wins. A root that has the canvas but not the path does not stop the search,
// which goes on with the next root; null therefore also means that the canvas or the path is not
// in the scene.
Engine::GameObject* ControlsSampleScene::FindNode(Engine::Runtime& runtime, std::string_view scene, const char* canvas,
                                                  const char* path)
{
    Engine::Scene* loaded = runtime.GetScene(scene);
    if (loaded == nullptr)
        return nullptr;
    for (Engine::GameObject* root : runtime.RootObjects(*loaded))
        if (Engine::GameObject* found = Engine::LayoutPaths::FindObject(*root, canvas))
            if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(*found, path))
                return node;
    return nullptr;
}

// The builder runs later, so it keeps its own copy of the scene name, whose view may be gone by
// then. The document path is kept as a bare pointer and has to stay valid as long as the builder
// can run, as a string constant does.
void ControlsSampleScene::RegisterDocumentScene(Engine::Runtime& runtime, std::string_view scene, const char* document,
                                                AddControlsStep addControls)
{
    runtime.RegisterSceneBuilder(
        std::string(scene),
        [name = std::string(scene), document, addControls](Engine::Runtime& engine, Engine::Scene& built)
        {
            auto& root = engine.CreateObject(name + "Root", &built);
            // Switched off before anything is added, so the scene root and the whole document are
            // put together under an inactive object. Nothing in the builder switches it on again.
            root.SetActive(false);
            root.AddComponent<Framework::UISceneRoot>();
            if (engine.App().ContentPath.empty()) // the engine's own tests run without a content folder
                return;
            if (Engine::GameObject* drawn = Boot::BuiltInScenes::BuildDocument(engine, root, document))
                addControls(*drawn);
        });
    // The builder is known by the plain name, the content entry by the prefixed one that leads to
    // it: "scene_ControlsSample" to "ControlsSample". Both have to be registered before the screen
    // is pushed.
    runtime.Content().RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(scene),
                                    std::string(scene));
}

void ControlsSampleScene::Register(Engine::Runtime& runtime)
{
    RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
