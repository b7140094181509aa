#pragma once
// The comic filter's settings as a developer panel of the --dev-panels host: shown, it puts the settings panel
// (ComicFilterSettings) on a canvas of its own over the first live comic filter of the run (an AR camera's or a
// cutscene's), or over a filter of its own on a preview camera when none is live (AR never runs on this client);
// each pass then lists what the panel's controls show, and hidden, it takes the canvas (and the preview) away.
// Main thread only.
//
//     host.AddPanel(std::make_unique<ComicFilterDbgPanel>(runtime));
//     host.Open("Comic Filter");   // the settings, editing the filter live

#include "core/IDbgPanel.h"
#include "engine/ObjectRef.h"

#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Map::AR
{

class ARComicFilter;
class ComicFilterSettings;

class ComicFilterDbgPanel final : public Core::IDbgPanel
{
public:
    static constexpr const char* kCanvasName = "[comic filter settings]";
    static constexpr const char* kPreviewName = "[comic filter preview]";

    explicit ComicFilterDbgPanel(Engine::Runtime& runtime) : m_runtime(runtime) {}
    ~ComicFilterDbgPanel() override { OnHide(); }
    ComicFilterDbgPanel(const ComicFilterDbgPanel&) = delete;
    ComicFilterDbgPanel& operator=(const ComicFilterDbgPanel&) = delete;

    [[nodiscard]] std::string PanelId() const override { return "comicFilter"; }
    [[nodiscard]] std::string MenuEntry() const override { return "Comic Filter"; }
    [[nodiscard]] int PanelHeight() const override { return 0; }
    void OnShow() override;
    void OnHide() override;
    // One label per control of the settings panel, with the value it shows ("LUTContributionInput: 1").
    void Draw() override;

    // The settings panel while shown; null otherwise.
    [[nodiscard]] ComicFilterSettings* Settings() const;

private:
    [[nodiscard]] ARComicFilter* LiveFilter() const;

    Engine::Runtime& m_runtime;
    Engine::ObjectRef m_canvas;
    Engine::ObjectRef m_preview;
};

} // namespace Ruvadi::Map::AR
