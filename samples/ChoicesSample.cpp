/*
 * Shows the cutscene prompts without a boot scene, on a runtime whose time moves only when the
 * loop advances it. Run sets up the runtime, renderer and screenshot first, then installs the text
 * tables, and only then makes the three prompts from their templates. The prompts are filled and
 * their texts logged before the first frame; the frames that follow let them play out until the
 * picture is finished.
 */
#include "samples/ChoicesSample.h"

#include "app/common/AppLog.h"
#include "app/common/AppScreenshot.h"
#include "cinematics/BranchingDialogChoice.h"
#include "cinematics/ui/BranchingChoiceSelectNotificationUI.h"
#include "cinematics/ui/BranchingChoicesUI.h"
#include "cinematics/ui/SkipCinematicUI.h"
#include "cinematics/ui/TapToContinueUI.h"
#include "core/Singleton.h"
#include "engine/AppInfo.h"
#include "engine/FileStore.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "samples/SampleBackdrop.h"
#include "standin/DialogueContent.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/TextManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{

namespace
{

// The sample's two tables, from the content folder.
std::shared_ptr<UI::Framework::Text::TextManager> SampleTexts(const Engine::Runtime& runtime)
{
    // Reads "UI-text.json" and "Cinematic-text.json". A table that fails is logged and skipped, so
    // the result is never null but may lack texts. AddTable is not called when the file could not
    // be read.
    auto texts = std::make_shared<UI::Framework::Text::TextManager>();
    for (const char* table : {"UI", "Cinematic"})
    {
        const auto file = std::filesystem::path(runtime.App().ContentPath) / (std::string(table) + "-text.json");
        const Engine::FileContent read = Engine::FileStore::ReadContent(file, Engine::FileStore::kMaxFileBytes);
        std::string error;
        if (!read.Result.Ok() || !texts->AddTable(table, read.Bytes, error))
            AppLog().Error("choices-sample: the table {0} does not read: {1}", table, error);
    }
    return texts;
}

} // namespace

int ChoicesSample::Run(const AppOptions& options)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    app.ContentPath = Engine::ContentBesideExecutable();
    Engine::Runtime runtime(clock, app, Engine::DeviceInfo{});
    ApplyScreenOption(runtime, options);
    Engine::Renderer::Attach(runtime);
    AppScreenshot screenshot(runtime, options);
    // Kept in a local so the texts stay installed until Run returns; being declared after the
    // runtime, it is released before it.
    auto texts = Core::Singleton<UI::Framework::ITextManager>::Temp(SampleTexts(runtime));
    AddSampleBackdrop(runtime);

    // The three templates are loaded before any is checked, so a single run logs each one that
    // fails.
    const auto panelTemplate = DialogueTemplate(runtime, kChoicePanelTemplate);
    const auto skipTemplate = DialogueTemplate(runtime, kSkipButtonTemplate);
    const auto tapTemplate = DialogueTemplate(runtime, kTapPromptTemplate);
    if (panelTemplate == nullptr || skipTemplate == nullptr || tapTemplate == nullptr)
        return 2; // logged by DialogueTemplate
    auto* panel = panelTemplate->Instantiate(runtime).GetComponent<Cinematics::UI::BranchingChoicesUI>();
    auto* skip = skipTemplate->Instantiate(runtime).GetComponent<Cinematics::UI::SkipCinematicUI>();
    auto* tap = tapTemplate->Instantiate(runtime).GetComponent<Cinematics::UI::TapToContinueUI>();
    if (panel == nullptr || skip == nullptr || tap == nullptr)
        return 2; // logged by the components' Attach
    const std::vector<Cinematics::BranchingDialogChoice> choices{{"open_gate", 2}, {"wait", 3}};
    // Init comes first because it gives the panel its two choices; the texts for indexes 0 and 1
    // are set on top of that.
    panel->Init(choices, "gate", nullptr);
    panel->SetText(0, "Open the gate now");
    panel->SetText(1, "Wait for the others");
    skip->SetVisibility(true);
    tap->SetVisibility(true);
    // The panel may have no banner. Then the banner line is not printed and the run carries on.
    if (auto* banner = panel->ChoiceSelectNotificationUI.Get())
    {
        banner->SetCharacterNotificationText("", "");
        banner->Play();
        AppLog().Info("choices-sample: banner \"{0}\"", banner->Text());
    }
    // Joins the labels with ", " and no leading separator: two labels a and b print as "[a, b]".
    std::string labels;
    for (const std::string& label : panel->Labels())
        labels += (labels.empty() ? "" : ", ") + label;
    AppLog().Info("choices-sample: [{0}]", labels);

    const int frames = static_cast<int>(options.Frames.value_or(kDefaultFrames));
    // Stops early when the runtime has quit. With a count of zero no frame runs, yet the
    // screenshot is still finished below.
    for (int frame = 0; frame < frames && !runtime.HasQuit(); ++frame)
    {
        // The clock moves before the tick, so the first frame already sees one step of time.
        clock->Advance(options.FrameSeconds);
        runtime.Tick();
    }
    return screenshot.Finish() ? 0 : 1;
}

} // namespace Ruvadi::App
