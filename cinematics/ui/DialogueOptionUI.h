#pragma once
// One option button of a branching dialogue's choice panel. Init binds it to a choice of one playback: a press
// sends EvtChoicesPressed with the choice's index and whether the cinematic was completed before, then records the
// option reached in the playback's context. Init replaces the binding of an earlier Init, so a panel reused by a
// later playback records one choice per press, into that playback's context. A component on the button's object.
// Main thread only.
//
//     option->Init(0, "option_a", "decision_1", context);
//     option->SetText("Open the gate");

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Button;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{
class CutsceneInstanceContext;
}

namespace Ruvadi::Cinematics::UI
{

class DialogueOptionUI final : public Engine::Component
{
public:
    // Names the object optionId and binds the button's click to this choice; a context that has gone by the press
    // records nothing (the event is still sent, as for a cinematic not completed).
    void Init(int id, std::string optionId, std::string decisionId, std::weak_ptr<CutsceneInstanceContext> ctx);
    void SetText(const std::string& text);
    [[nodiscard]] std::string Text() const;
    // The click handler: the event, then the record.
    void OnClicked();

    [[nodiscard]] int ChoiceIndex() const { return m_id; }
    [[nodiscard]] const std::string& OptionId() const { return m_optionId; }

    Engine::WeakRef<Engine::Text> _choiceText;
    Engine::WeakRef<Engine::Button> _button;

protected:
    void OnDestroy() override;

private:
    void Unbind();

    int m_id = -1;
    std::string m_optionId;
    std::string m_decisionId;
    std::weak_ptr<CutsceneInstanceContext> m_ctx;
    std::uint64_t m_clickListener = 0;
};

} // namespace Ruvadi::Cinematics::UI
