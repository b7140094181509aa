/*
 * Turns a script into players: a root one, made together with a stage of its own and started at
 * once, or a nested one that borrows the stage of its parent.
 */
#include "cinematics/THCinematicScriptData.h"

#include "cinematics/THCinematicScriptPlayer.h"
#include "core/LogGroup.h"

namespace Ruvadi::Cinematics
{

std::shared_ptr<ICinematicPlayer> THCinematicScriptData::Play(const Core::Geometry::Xform& root,
                                                              std::function<void()> onPlaybackStart)
{
    auto player = THCinematicScriptPlayer::Create(*this, root.Position, root.Rotation);
    if (player == nullptr)
        return nullptr;
    // Handed over before Play, because the first line can start inside that call and takes the
    // callback then.
    player->SetOnPlaybackStart(std::move(onPlaybackStart));
    player->Play();
    return player;
}

std::shared_ptr<AbstractTHCinematicPlayer> THCinematicScriptData::GetPlayer(AbstractTHCinematicPlayer* parent,
                                                                            THCinematicStage& stage) const
{
    return std::make_shared<THCinematicScriptPlayer>(*this, parent, stage, /*ownsStage=*/parent == nullptr);
}

} // namespace Ruvadi::Cinematics
