#pragma once
// One element of a talking-head script (a spoken line, or a script played within a script): an asset that makes
// the running player of that element on a stage. Shared and never changed by playback. Main thread only.
//
//     auto player = element.GetPlayer(&scriptPlayer, stage);
//     player->Play();

#include <memory>

namespace Ruvadi::Cinematics
{

class AbstractTHCinematicPlayer;
class THCinematicStage;

class AbstractTHCinematicData
{
public:
    virtual ~AbstractTHCinematicData() = default;

    // A new player of this element on the stage; parent is the player of the script it belongs to (null for a
    // script played on its own).
    [[nodiscard]] virtual std::shared_ptr<AbstractTHCinematicPlayer> GetPlayer(AbstractTHCinematicPlayer* parent,
                                                                               THCinematicStage& stage) const = 0;
};

} // namespace Ruvadi::Cinematics
