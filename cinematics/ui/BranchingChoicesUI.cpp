/*
 * Connects a row of option buttons to the choices of a dialogue decision. Attach finds the buttons
 * under the panel and gives each a DialogueOptionUI; Init then spreads the choices over them,
 * aligned to the end of the row. Init also stores the first used button and the number shown, and
 * the later calls use these to turn a choice index into a button index. The banner hangs beside
 * the group of choices, so hiding the group leaves it alone.
 */
#include "cinematics/ui/BranchingChoicesUI.h"

#include "cinematics/api/CutsceneInstanceContext.h"
#include "cinematics/ui/BranchingChoiceSelectNotificationUI.h"
#include "cinematics/ui/DialogueOptionUI.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Ruvadi::Cinematics::UI
{

// A local static, created on the first call. The name and level are the same as those used for the
// choice banner, so it makes no difference which of the two asks first.
const Core::LogGroup& BranchingChoicesUI::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.dialogue", Core::LogLevel::Error);
    return s_log;
}

// A failed call adds nothing: components are added only to options that have a button, and one
// such option is enough to succeed.
BranchingChoicesUI* BranchingChoicesUI::Attach(Engine::GameObject& panel)
{
    const Engine::Transform* group = panel.GetTransform().Find("Choices");
    Engine::RectTransform* groupRect = group != nullptr ? Engine::RectTransform::Of(group->Owner()) : nullptr;
    std::vector<Engine::WeakRef<DialogueOptionUI>> options;
    // Counts up until a number has no object or no button, so a gap ends the row: with Option0,
    // Option1 and Option3 the panel has two buttons.
    if (groupRect != nullptr)
        for (int i = 0;; ++i)
        {
            const Engine::Transform* option = group->Find(Core::Format("Option{0}", i));
            Engine::Button* button = option != nullptr ? option->Owner().GetComponent<Engine::Button>() : nullptr;
            if (button == nullptr)
                break;
            auto& made = option->Owner().AddComponent<DialogueOptionUI>();
            made._button = Engine::MakeWeakRef(button);
            const Engine::Transform* label = option->Find("Text");
            // A button without a label still counts as an option; its text reference is then
            // empty.
            made._choiceText =
                Engine::MakeWeakRef(label != nullptr ? label->Owner().GetComponent<Engine::Text>() : nullptr);
            options.push_back(Engine::MakeWeakRef(&made));
        }
    if (options.empty())
    {
        Log().Error("choice panel {0}: {1}", panel.Name(),
                    groupRect == nullptr ? "no rectangle at 'Choices'" : "no button at 'Choices/Option0'");
        return nullptr;
    }
    auto& made = panel.AddComponent<BranchingChoicesUI>();
    made._dialogueOptionUI = std::move(options);
    made._choicesRectTransform = Engine::MakeWeakRef(groupRect);
    // The banner may be absent, and its Attach may return null; in both cases the panel works and
    // the reference stays empty.
    if (const Engine::Transform* banner = panel.GetTransform().Find("Notification"))
        made.ChoiceSelectNotificationUI =
            Engine::MakeWeakRef(BranchingChoiceSelectNotificationUI::Attach(banner->Owner()));
    return &made;
}

// With 4 buttons and 2 choices, buttons 0 and 1 are hidden and choices 0 and 1 go to buttons 2 and
// 3. With 2 buttons and 3 choices, the first two are shown from button 0 and the third is dropped
// with a warning. No choices hide the whole row.
void BranchingChoicesUI::Init(std::span<const BranchingDialogChoice> choices, const std::string& decisionId,
                              const std::shared_ptr<CutsceneInstanceContext>& ctx)
{
    const int buttons = static_cast<int>(_dialogueOptionUI.size());
    const int wanted = static_cast<int>(choices.size());
    if (buttons < wanted)
        Log().Warning("There are {0} Options but only {1} Options are supported for Decision '{2}'", wanted, buttons,
                      decisionId);
    const int shown = std::min(buttons, wanted);
    // The lower limit of 0 is for more choices than buttons, where the difference would be
    // negative and not usable as an index.
    _firstChoiceIndex = std::max(0, buttons - wanted);
    for (int i = 0; i < _firstChoiceIndex; ++i)
        if (DialogueOptionUI* option = _dialogueOptionUI[static_cast<std::size_t>(i)].Get())
            option->Owner().SetActive(false);
    // The option is told its choice index i, not its place in the row, so the index still fits the
    // list of choices.
    for (int i = 0; i < shown; ++i)
        if (DialogueOptionUI* option = _dialogueOptionUI[static_cast<std::size_t>(_firstChoiceIndex + i)].Get())
            option->Init(i, choices[static_cast<std::size_t>(i)].ReferenceKey, decisionId, ctx);
    m_shown = shown;
}

// Before the first Init no choice is shown, so every index gives null. Null also comes back when
// the button object has been destroyed.
DialogueOptionUI* BranchingChoicesUI::OptionFor(int choiceIdx) const
{
    const int button = _firstChoiceIndex + choiceIdx;
    if (choiceIdx < 0 || choiceIdx >= m_shown || button >= static_cast<int>(_dialogueOptionUI.size()))
        return nullptr;
    return _dialogueOptionUI[static_cast<std::size_t>(button)].Get();
}

// Checks only against the row, not against m_shown, so before Init it writes to the button with
// that very index. After Init the two limits agree, because the used buttons reach to the end of
// the row.
void BranchingChoicesUI::SetText(int choiceIdx, const std::string& text)
{
    const int button = _firstChoiceIndex + choiceIdx;
    if (choiceIdx < 0 || button >= static_cast<int>(_dialogueOptionUI.size()))
        return;
    if (DialogueOptionUI* option = _dialogueOptionUI[static_cast<std::size_t>(button)].Get())
        option->SetText(text);
}

std::vector<std::string> BranchingChoicesUI::Labels() const
{
    std::vector<std::string> labels;
    // A destroyed button is left out, which moves the labels after it forward; a position in the
    // result then no longer equals the choice index.
    for (int i = 0; i < m_shown; ++i)
        if (const DialogueOptionUI* option = OptionFor(i))
            labels.push_back(option->Text());
    return labels;
}

void BranchingChoicesUI::SetVisibility(bool visible)
{
    if (Engine::RectTransform* group = _choicesRectTransform.Get())
        group->Owner().SetActive(visible);
}

// Asks for the state including the parents, so it can be false right after SetVisibility(true) if
// the panel itself is inactive.
bool BranchingChoicesUI::IsVisible() const
{
    const Engine::RectTransform* group = _choicesRectTransform.Get();
    return group != nullptr && group->Owner().ActiveInHierarchy();
}

void BranchingChoicesUI::OverrideChoiceRectTransformPosition(float x, float y)
{
    // The local position, not the anchored one: the group's pivot lands on (x, y) of its parent's frame whatever
    // its anchors are.
    if (Engine::RectTransform* group = _choicesRectTransform.Get())
        (void)group->SetLocalPosition({x, y, 0.0f});
}

} // namespace Ruvadi::Cinematics::UI
