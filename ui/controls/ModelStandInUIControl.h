#pragma once
// The view of a model element until the character models can be drawn: it shows no model, and reports a requested
// load (a character's model or the player's avatar) as done on the next frame, so the screens that wait for their
// model go on. An unload request drops a report still pending. Lives on the model's object; main thread only.
//
//     popup.Add<ModelStandInUIControl>("root/character_model", controllerId, "character_model");

#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/ModelElement.h"

#include <string>

namespace Ruvadi::UI::Controls
{

class ModelStandInUIControl final : public WorldUIControl<Framework::ModelElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.model_stand_in_ui_control";

    // Counts the frame; the report of a load asked for in an earlier frame goes out now.
    void Update() override;

    // The model the last load asked for: a character id, "avatar", or empty when none is shown.
    [[nodiscard]] const std::string& ShownModel() const { return m_shown; }
    [[nodiscard]] bool ReportPending() const { return m_pending; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override { m_pending = false; }

private:
    void Read(const Framework::ModelElementData& data);

    std::string m_shown;
    bool m_pending = false;
    bool m_waitedFrame = false;
};

} // namespace Ruvadi::UI::Controls
