/*
 * Turns a button press into an event on a static channel and an entry in the playback's context,
 * both built from values stored at binding time. Init drops the old listener through Unbind before
 * it stores new values, and destruction takes the same path. Button, text and context are held
 * weakly, so each use looks them up again and copes with their absence.
 */
#include "cinematics/ui/DialogueOptionUI.h"

#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/CutsceneInstanceContext.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <utility>

namespace Ruvadi::Cinematics::UI
{

void DialogueOptionUI::Init(int id, std::string optionId, std::string decisionId,
                            std::weak_ptr<CutsceneInstanceContext> ctx)
{
    // One binding at a time: a panel that serves a later playback must not record its picks twice.
    Unbind();
    m_id = id;
    m_optionId = std::move(optionId);
    m_decisionId = std::move(decisionId);
    m_ctx = std::move(ctx);
    Owner().SetName(m_optionId);
    // _button has to be set before this point: without it the ids are stored but no click is ever
    // bound.
    if (Engine::Button* button = _button.Get())
        m_clickListener = button->OnClick().AddListener(
            [life = Engine::MakeWeakRef(this)]
            {
                if (DialogueOptionUI* live = life.Get())
                    live->OnClicked();
            });
}

void DialogueOptionUI::OnClicked()
{
    // Locked once for both uses below, so the context cannot go away between reading
    // CinematicComplete and recording the option.
    const std::shared_ptr<CutsceneInstanceContext> ctx = m_ctx.lock();
    Core::StaticCh<EvtChoicesPressed>::Send(
        EvtChoicesPressed{.ChoiceIdx = m_id, .CineCompleted = ctx != nullptr && ctx->CinematicComplete});
    if (ctx != nullptr)
        ctx->RecordDialogueOptionReached(m_decisionId, m_optionId);
}

void DialogueOptionUI::SetText(const std::string& text)
{
    if (Engine::Text* shown = _choiceText.Get())
        shown->SetText(text);
}

std::string DialogueOptionUI::Text() const
{
    const Engine::Text* shown = _choiceText.Get();
    return shown != nullptr ? shown->GetText() : std::string();
}

void DialogueOptionUI::OnDestroy()
{
    Unbind();
}

void DialogueOptionUI::Unbind()
{
    // An id of 0 means no listener, so a call before the first Init or after an earlier Unbind
    // removes nothing.
    if (Engine::Button* button = _button.Get(); button != nullptr && m_clickListener != 0)
        button->OnClick().RemoveListener(m_clickListener);
    m_clickListener = 0;
}

} // namespace Ruvadi::Cinematics::UI
