/*
 * Turns a name into a template in two stages: Find looks the name up in a fixed table of layout
 * keys and attach functions, and DialogueTemplate loads the layout and wraps it so that the attach
 * function runs on each instance once its objects exist. RegisterDialogueContent takes this path
 * at once for two names and puts the results in the runtime's content. AddDialogueCutsceneKinds
 * instead hands over a lookup that takes it whenever a template is asked for. No template is kept
 * here between calls, so each lookup calls the loader again.
 */
#include "standin/DialogueContent.h"

#include "activities/heroicchoice/HeroicChoiceView.h"
#include "app/common/AppLog.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/DialogueActionKinds.h"
#include "cinematics/ui/BranchingChoicesUI.h"
#include "cinematics/ui/DialogControllers.h"
#include "cinematics/ui/SkipCinematicUI.h"
#include "cinematics/ui/TapToContinueUI.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/Text.h"
#include "ui/framework/text/CineTextRider.h"

#include <functional>
#include <string>

namespace Ruvadi::App
{
namespace
{

using Attach = std::function<void(Engine::GameObject&)>;

// One row of the table: adding a template means adding a row, as nothing else here depends on the
// name.
struct Document
{
    std::string_view Name;
    // Passed on without a length, so the text must end in a null, also where a row takes it from a
    // string_view's data().
    const char* Key;
    // Called without a check on each instance. A row with nothing to attach therefore gives a
    // function with an empty body, since calling an empty std::function throws.
    Attach AttachTo;
};

// The scene box's parts as its controller reads them, on the panel of its canvas: riders on its two texts, a sprite
// for the portrait.
void AttachSceneBox(Engine::GameObject& canvas)
{
    Engine::Transform* panel = canvas.GetTransform().Find("Panel");
    if (panel == nullptr)
    {
        // The instance is still handed out after this, only without riders, portrait sprite or
        // controller.
        AppLog().Error("dialogue content {0}: no panel", canvas.Name());
        return;
    }
    // A part that is absent or has no Text is passed over without a log line. The rider holds its
    // text weakly, so it does not keep it alive.
    for (const char* part : {"Name", "Text"})
        if (Engine::Transform* found = panel->Find(part))
            if (auto* text = found->Owner().GetComponent<Engine::Text>())
                found->Owner().AddComponent<UI::Framework::Text::CineTextRider>().Text = Engine::MakeWeakRef(text);
    if (Engine::Transform* portrait = panel->Find("Portrait"))
        portrait->Owner().AddComponent<Engine::SpriteRenderer>().SetEnabled(false);
    (void)Cinematics::UI::Dialog3DController::Attach(panel->Owner());
}

void AttachScreenBox(Engine::GameObject& canvas)
{
    if (Engine::Transform* box = canvas.GetTransform().Find("Box"))
        (void)Cinematics::UI::Dialog2DController::Attach(box->Owner());
}

const Document* Find(std::string_view name)
{
    // Built at the first call and kept until the program ends, which is why Find may return a
    // pointer into it.
    static const Document s_documents[] = {
        {kChoicePanelTemplate, "ui/cinematics/DecideOption.layout",
         [](Engine::GameObject& made)
         {
             (void)Cinematics::UI::BranchingChoicesUI::Attach(made);
         }},
        {kSkipButtonTemplate, "ui/cinematics/SkipCinematic.layout",
         [](Engine::GameObject& made)
         {
             (void)Cinematics::UI::SkipCinematicUI::Attach(made);
         }},
        {kTapPromptTemplate, "ui/cinematics/TapToContinue.layout",
         [](Engine::GameObject& made)
         {
             (void)Cinematics::UI::TapToContinueUI::Attach(made);
         }},
        {kDialogBox3DTemplate, "ui/cinematics/DialogBox3D.layout", &AttachSceneBox},
        {kDialogBox2DTemplate, "ui/cinematics/DialogBox2D.layout", &AttachScreenBox},
        {kDialogCanvasTemplate, "ui/cinematics/DialogBoxCanvas.layout",
         [](Engine::GameObject&) {
         }},
        {kDialogBoxTemplate, "ui/cinematics/DialogBox.layout",
         [](Engine::GameObject&) {
         }},
        {Activities::HeroicChoice::HeroicChoiceView::kChoiceScreen,
         Activities::HeroicChoice::HeroicChoiceView::kChoiceDocument.data(),
         &Activities::HeroicChoice::HeroicChoiceView::BindChoiceScreen},
    };
    for (const Document& document : s_documents)
        if (document.Name == name)
            return &document;
    return nullptr;
}

} // namespace

std::shared_ptr<const Engine::ObjectTemplate> DialogueTemplate(Engine::Runtime& runtime, std::string_view name)
{
    const Document* document = Find(name);
    if (document == nullptr)
        return nullptr;
    std::string error;
    std::shared_ptr<Engine::ObjectTemplate> layout = Engine::LayoutContent::Load(runtime, document->Key, &error);
    if (layout == nullptr)
    {
        AppLog().Error("dialogue content {0}: {1}", name, error);
        return nullptr;
    }
    // The outer template owns what it needs: it shares the loaded layout and copies the attach
    // function, so it can be instantiated long after this call returns.
    return std::make_shared<Engine::ObjectTemplate>(
        std::string(name),
        [layout, attach = document->AttachTo](Engine::Runtime& r) -> Engine::GameObject&
        {
            Engine::GameObject& made = layout->Instantiate(r);
            attach(made);
            return made;
        });
}

void RegisterDialogueContent(Engine::Runtime& runtime)
{
    // A template that fails to load is skipped and the other is still registered. The cast only
    // drops a const added by the return type; the object itself was made non-const.
    for (const std::string_view name : {kChoicePanelTemplate, kSkipButtonTemplate})
        if (auto made = DialogueTemplate(runtime, name))
            runtime.Content().Register(std::string(name), std::const_pointer_cast<Engine::ObjectTemplate>(made));
}

Core::Result<void> AddDialogueCutsceneKinds(Cinematics::ICutsceneKinds& kinds)
{
    Cinematics::DialogueKindAssets assets;
    // The runtime is looked up at each call and not captured, so the kinds can be added before an
    // engine exists.
    assets.Template = [](std::string_view name) -> std::shared_ptr<const Engine::ObjectTemplate>
    {
        auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: a reader without an engine finds nothing
        return runtime != nullptr ? DialogueTemplate(*runtime, name) : nullptr;
    };
    // The cutscenes' own prompt ("tapToContinue") is one of the same documents.
    kinds.SetCutsceneTemplates(assets.Template);
    // The move comes last because it empties assets, and SetCutsceneTemplates has to copy the
    // lookup first.
    return Cinematics::AddDialogueActionKinds(kinds, std::move(assets));
}

} // namespace Ruvadi::App
