/*
 * Creates the player for a line, passing the parent twice: as the general player and, if the cast
 * succeeds, as the script player that Play requires.
 */
#include "cinematics/THCinematicLineData.h"

#include "cinematics/THCinematicLinePlayer.h"
#include "cinematics/THCinematicScriptPlayer.h"

namespace Ruvadi::Cinematics
{

std::shared_ptr<AbstractTHCinematicPlayer> THCinematicLineData::GetPlayer(AbstractTHCinematicPlayer* parent,
                                                                          THCinematicStage& stage) const
{
    // The player keeps a reference to this data, so the data must outlive it.
    return std::make_shared<THCinematicLinePlayer>(parent, dynamic_cast<THCinematicScriptPlayer*>(parent), stage,
                                                   *this);
}

} // namespace Ruvadi::Cinematics
