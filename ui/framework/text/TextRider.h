#pragma once
// A component placed beside a text display in a screen template: it fetches the text of a full key
// ("Table.entry.key") through the text manager and shows it, keeping the last key and parameter list so that a
// later call may bring only one of them. Once the systems have finished starting, a rider with an initial key shows
// that entry of its table. Main thread only.
//
//     auto& rider = label.AddComponent<TextRider>();   // on an inactive object, configured, then activated
//     rider.Table = TableEnum::UI;
//     rider.InitialKey = "Play";
//     rider.UpdateText("UI.Coins", &parameters);        // from a control, later

#include "core/LogGroup.h"
#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"
#include "ui/framework/text/TextEnums.h"
#include "ui/framework/text/TextReference.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Framework::Text
{

class TextRider final : public Engine::RoutineHost
{
public:
    // Set in the template. Without one, the first text display on the object or among its children is taken at
    // first use.
    Engine::WeakRef<Engine::Text> Text;
    // Entry key shown at start, without its table.
    std::string InitialKey;
    // A note for translators; never read.
    std::string Context;
    // The table of InitialKey.
    TableEnum Table = TableEnum::UI;
    // Once a text has been shown, calls without a key leave it alone (a control gave it its text).
    bool KeyLess = false;

    // Shows the text of the full key; an empty key means the current key (or the table's InitialKey when there is
    // none yet) and a null list the last list used. A key that does not resolve is shown itself.
    void UpdateText(std::string_view key, const std::vector<TextReference>* parameterList);
    void AdjustContainer() {}

    [[nodiscard]] const std::string& CurrentKey() const { return _currentKey; }
    [[nodiscard]] bool ResolvedText() const { return _resolvedText; }
    // True while the start routine waits for the systems to finish starting.
    [[nodiscard]] bool IsStarting() const { return _cor != kRefused && IsRunning(_cor); }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    // A copy with the template's settings (display, initial key, context, table, key-less flag); it has shown
    // nothing yet, and a display inside the copied tree is the copy's.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& copies) override;

private:
    // One step of the start routine: waits a frame while the systems are busy starting, then shows InitialKey.
    Engine::RoutineWait StartStep();
    [[nodiscard]] Engine::Text* FindDisplay();

    Core::LogGroup& Log = Core::LogGroup::Create("ui.text.text_rider", Core::LogLevel::Error);
    bool _resolvedText = false;
    std::vector<TextReference> _parameters;
    std::string _currentKey;
    Engine::RoutineId _cor = kRefused;
};

} // namespace Ruvadi::UI::Framework::Text
