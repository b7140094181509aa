/*
 * Holds a cutscene until a tap arrives. The first DoTick notes the start frame, subscribes to the
 * tap event and shows the prompt if there is one; later ticks report Running until the tap handler
 * has set _continuePressed. Without a context, in a simulation or when the prompt is missing, the
 * hold lasts a fixed number of frames instead.
 */
#include "cinematics/TapToContinueAction.h"

#include "cinematics/CutsceneUiParent.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/StaticCh.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> TapToContinueAction::InstantiateAction() const
{
    return std::make_unique<TapToContinueInstance>(*this);
}

void TapToContinueAction::TapToContinueInstance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _ctx = &context;
}

Cutscene* TapToContinueAction::TapToContinueInstance::OwningCutscene() const
{
    return CutsceneOf(Data());
}

ActionState TapToContinueAction::TapToContinueInstance::DoTick(IAttributeList& /*dest*/, float frame)
{
    // A negative _startFrame means that the hold has not begun; the tap handler and OnDispose test
    // for it too.
    if (_startFrame < 0.0f)
    {
        _startFrame = frame;
        _chList = Core::StaticCh<EvtTapToContinuePressed>::Subscribe([this](const EvtTapToContinuePressed&)
                                                                     { TapToContinuePressed(); });
        Cutscene* cutscene = OwningCutscene();
        if (cutscene != nullptr && cutscene->HasTapToContinueUI())
            cutscene->ShowTapToContinueUI(_ctx != nullptr ? CutsceneUiParent(Data(), Actor(), *_ctx) : nullptr);
        else if (_ctx != nullptr && !_ctx->IsSimulation())
        {
            m_noPrompt = true;
            Cutscene::Log().Warning("{0}: the cutscene has no tap-to-continue prompt; the hold runs {1} frames instead",
                                    Data().Owner().Name(), DEFAULT_TIMELINE_TIME * static_cast<float>(Cutscene::FPS));
        }
    }
    // Timed from the first tick: a hold begun at frame 100 is done at the first tick whose frame
    // reaches 100 plus DEFAULT_TIMELINE_TIME * FPS. A tap does not shorten it.
    if (_ctx == nullptr || _ctx->IsSimulation() || m_noPrompt)
        return frame - _startFrame < DEFAULT_TIMELINE_TIME * static_cast<float>(Cutscene::FPS) ? ActionState::Running
                                                                                               : ActionState::Done;
    return _continuePressed ? ActionState::Done : ActionState::Running;
}

void TapToContinueAction::TapToContinueInstance::TapToContinuePressed()
{
    if (_startFrame < 0.0f)
        return;
    if (Cutscene* cutscene = OwningCutscene())
        cutscene->HideTapContinueUI();
    _continuePressed = true;
    // One tap ends the wait, so later ones no longer reach this instance.
    _chList.Dispose();
}

void TapToContinueAction::TapToContinueInstance::OnDispose()
{
    // A playback that ends while waiting (skipped, disposed) leaves no prompt behind.
    if (_startFrame >= 0.0f && !_continuePressed)
        if (Cutscene* cutscene = OwningCutscene())
            cutscene->HideTapContinueUI();
    _chList.Dispose();
}

} // namespace Ruvadi::Cinematics
