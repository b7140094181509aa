/*
 * Starts a cinematic the caller already holds and hands back its player or an error value. The
 * order is context, start event, lights off, then Play. The lights return at the player's
 * completion, or at once when Play yields no player.
 */
#include "cinematics/CinematicPlayerHelper.h"

#include "cinematics/CinematicHelper.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/ICinematic.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "core/StaticCh.h"

namespace Ruvadi::Cinematics
{

Core::Result<std::shared_ptr<ICinematicPlayer>>
CinematicPlayerHelper::PlayCinematic(ICinematic& cinematic, std::shared_ptr<CutsceneInstanceContext> context,
                                     const Core::Geometry::Xform& location, std::function<void()> onPlaybackStart,
                                     bool isCombatCutscene)
{
    CinematicType type = CinematicType::THC;
    if (auto* cutscene = dynamic_cast<Cutscene*>(&cinematic))
    {
        // Checked before any side effect, so a refused cutscene sends no event and switches no
        // light off.
        if (context == nullptr)
            return Core::Error{Core::ErrorCode::InvalidInput,
                               "the cutscene " + cutscene->Name() + " needs a context to play"};
        cutscene->InstanceContext = context;
        context->SetCinematicComplete(cutscene->Name());
        type = CinematicType::Cutscene;
    }
    // The combat flag overrides the detected type, even for a cinematic that is no cutscene.
    Core::StaticCh<EvtOnCinematicStart>::Send(
        EvtOnCinematicStart{isCombatCutscene ? CinematicType::CombatCutscene : type});
    CinematicHelper::TurnOffDisabledLights(cinematic.LightsToDisable());
    auto player = cinematic.Play(location, std::move(onPlaybackStart));
    if (player == nullptr)
    {
        // Without a player no completion callback can fire, so the lights are restored here.
        CinematicHelper::TurnOnDisabledLights();
        return Core::Error{Core::ErrorCode::Unsupported, "the cinematic " + cinematic.Name() + " cannot play here"};
    }
    player->AddOnPlayComplete([](ICinematicPlayer&) { CinematicHelper::TurnOnDisabledLights(); });
    return player;
}

} // namespace Ruvadi::Cinematics
