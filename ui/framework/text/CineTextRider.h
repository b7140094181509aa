#pragma once
// The text rider of the cinematic dialogue boxes, the tap-to-continue prompt and the character-requirement list
// items: shows the text of a full key through the text manager on the text display of its own object, keeping the
// last key and parameter list so that a later call may bring only one of them. It has no start routine and no
// table fallback. Main thread only.

#include "core/LogGroup.h"
#include "engine/Component.h"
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

class CineTextRider final : public Engine::Component
{
public:
    // Set in the template; the text display of the rider's own object when not set.
    Engine::WeakRef<Engine::Text> Text;
    // Set in the template for the authoring tools; the code does not use it.
    TableEnum Table = TableEnum::Cinematic;

    // Shows the text of the full key; an empty key means the current key (nothing is shown while there is none)
    // and a null list the last list used. A key that does not resolve is shown itself.
    void UpdateText(std::string_view key, const std::vector<TextReference>* parameterList);
    void DisplayError() {}
    void AdjustContainer() {}

    [[nodiscard]] const std::string& CurrentKey() const { return _currentKey; }

protected:
    // A copy with the template's display and table; a display inside the copied tree is the copy's.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& copies) override;

private:
    [[nodiscard]] Engine::Text* FindDisplay();

    // Shared with the text rider.
    Core::LogGroup& Log = Core::LogGroup::Create("ui.text.text_rider", Core::LogLevel::Error);
    std::vector<TextReference> _parameters;
    std::string _currentKey;
};

} // namespace Ruvadi::UI::Framework::Text
