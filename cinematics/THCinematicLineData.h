#pragma once
// One spoken line of a talking-head script: who speaks (nameKey: "PlayerAvatar", a bot id holding "BOT_" or a
// character id; also the key the speaker's model is kept under), the line's text key, the speaker's model factory
// and its avatar look, where it stands at its anchor, its idle and gesture clips, the side and the dialogue box
// template. A shared asset; main thread only.
//
//     auto line = std::make_shared<THCinematicLineData>();
//     line->textKey = "thc_Fixture.line_0";
//     line->nameKey = "hero_mirel";
//     line->side = StageSide::Left;

#include "cinematics/AbstractTHCinematicData.h"
#include "cinematics/AnimationHelper.h"
#include "cinematics/THCinematicStage.h"
#include "engine/Vector3.h"

#include <memory>
#include <string>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Cinematics
{

class THCinematicLineData final : public AbstractTHCinematicData
{
public:
    std::string textKey;
    std::string nameKey;
    std::shared_ptr<Avatar::Mesh::IMeshAssembler> meshTemplate;
    std::string npcAvatarId;
    std::string avatarVariant;
    Engine::Vector3 meshOffsetPos;
    // Euler angles in degrees.
    Engine::Vector3 meshOffsetRot;
    AnimationClipRef gestureAnimClip;
    AnimationClipRef idleAnimClip;
    StageSide side = StageSide::Left;
    // A dialogue box document (its root carries or takes a DialogBoxUIControl).
    std::shared_ptr<const Engine::ObjectTemplate> dialogTemplate;

    [[nodiscard]] std::shared_ptr<AbstractTHCinematicPlayer> GetPlayer(AbstractTHCinematicPlayer* parent,
                                                                       THCinematicStage& stage) const override;
};

} // namespace Ruvadi::Cinematics
