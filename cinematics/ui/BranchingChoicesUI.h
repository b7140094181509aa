#pragma once
// The choice panel of a branching dialogue decision: a fixed row of option buttons (DialogueOptionUI) in a group
// rectangle, and the banner shown after a pick (BranchingChoiceSelectNotificationUI). The choices fill the last
// buttons: with N buttons and M choices the first N - M stay hidden and choice i shows on button N - M + i; more
// choices than buttons are warned about and only the first N are shown. A component on the root of the panel
// document (app content "ui/cinematics/DecideOption.layout", address "DecideOption_UI"); Attach finds its parts by
// node path:
//
//     DecideOption_UI
//       Choices                 the group rectangle (moved by OverrideChoiceRectTransformPosition)
//         Option0 ... OptionN   buttons with a "Text" child, in order
//       Notification            the banner (optional)
//
//     auto* panel = BranchingChoicesUI::Attach(panelObject);
//     panel->Init(choices, "decision_1", context);
//     panel->SetText(0, "Open the gate");
//
// Main thread only.

#include "cinematics/BranchingDialogChoice.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class GameObject;
class RectTransform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{
class CutsceneInstanceContext;
}

namespace Ruvadi::Cinematics::UI
{

class BranchingChoiceSelectNotificationUI;
class DialogueOptionUI;

class BranchingChoicesUI final : public Engine::Component
{
public:
    // "ui.dialogue", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Adds the panel (and a DialogueOptionUI on every option button, a banner when the document has one) to a
    // built document; null (logged, the object unchanged) without the group or without any option button.
    static BranchingChoicesUI* Attach(Engine::GameObject& panel);

    // Binds the buttons to the choices of one playback (see the header). Buttons hidden by an earlier Init stay
    // hidden.
    void Init(std::span<const BranchingDialogChoice> choices, const std::string& decisionId,
              const std::shared_ptr<CutsceneInstanceContext>& ctx);
    // The text of the button that shows choice choiceIdx; nothing for an index without a button.
    void SetText(int choiceIdx, const std::string& text);
    // The group's object active := visible.
    void SetVisibility(bool visible);
    [[nodiscard]] bool IsVisible() const;
    // The group's local position := (x, y, 0).
    void OverrideChoiceRectTransformPosition(float x, float y);

    // The texts of the buttons that show choices, in choice order.
    [[nodiscard]] std::vector<std::string> Labels() const;
    // The button of choice choiceIdx; null for an index without a button.
    [[nodiscard]] DialogueOptionUI* OptionFor(int choiceIdx) const;
    [[nodiscard]] int FirstChoiceIndex() const { return _firstChoiceIndex; }
    [[nodiscard]] int ShownChoices() const { return m_shown; }

    std::vector<Engine::WeakRef<DialogueOptionUI>> _dialogueOptionUI;
    Engine::WeakRef<Engine::RectTransform> _choicesRectTransform;
    Engine::WeakRef<BranchingChoiceSelectNotificationUI> ChoiceSelectNotificationUI;
    int _firstChoiceIndex = 0;

private:
    int m_shown = 0;
};

} // namespace Ruvadi::Cinematics::UI
