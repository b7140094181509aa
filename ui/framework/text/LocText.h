#pragma once
// A component that shows a key as it stands on the text display of its own object, with no lookup: the key set
// in the template is shown when the component is created, and SetText shows another. Main thread only.
//
//     label.AddComponent<Engine::Text>();
//     label.AddComponent<LocText>("UI.Title");   // shows "UI.Title"

#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Text
{

class LocText final : public Engine::Component
{
public:
    // The template's key; a blank one shows nothing at creation.
    explicit LocText(std::string key = {}) : _key(std::move(key)) {}

    // The template's key before the component wakes (a layout document sets it), shown then.
    void SetTemplateKey(std::string key) { _key = std::move(key); }
    // Stores the key and shows it.
    void SetText(const std::string& key);
    // The same; the arguments are not used.
    void SetTextFormatted(const std::string& key, const std::vector<std::string>& args);

    [[nodiscard]] const std::string& Key() const { return _key; }

protected:
    void Awake() override;
    // A copy with the template's key, which it shows when it wakes.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override { return std::make_shared<LocText>(_key); }

private:
    // Shared with the text riders.
    Core::LogGroup& Log = Core::LogGroup::Create("ui.text.text_rider", Core::LogLevel::Error);
    std::string _key;
    Engine::WeakRef<Engine::Text> _tmpText;
};

} // namespace Ruvadi::UI::Framework::Text
