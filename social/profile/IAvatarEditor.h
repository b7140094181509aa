#pragma once
// What the avatar editor offers its category tree: the edited copy of the look, the configuration, applying a part
// (with the conflict prompt), the change notification, its audio, its camera, its random
// source and the part colours of a refresh. The editor
// (PlayerProfileAvatarController) implements it; the tree borrows it for its whole life. Main thread only.

#include "engine/Awaitable.h"
#include "protocol/heroes/AvatarUi.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "social/profile/PlayerProfileControllerHelper.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class RandomSource;
}

namespace Ruvadi::Social::Profile
{

class IAvatarEditor
{
public:
    using CameraState = Protos::Gmt::AvatarUICategoryContainsEditor_AvatarCameraState;

    virtual ~IAvatarEditor() = default;

    // The copy being edited; null while the editor has no avatar (nothing is then editable).
    [[nodiscard]] virtual Protos::Gmt::PlayerAvatar* ModifiedAvatar() = 0;
    // The avatar manager's "AvatarUiConfig"; null while it is not there.
    [[nodiscard]] virtual const Protos::Gmt::AvatarUIConfigProto* UIConfig() const = 0;
    // Applied or not; with failOnConflict a part in conflict is refused without asking the player.
    [[nodiscard]] virtual Engine::Awaitable<bool> ApplyPart(std::string partId, bool failOnConflict,
                                                            bool notifyOfChanges) = 0;
    virtual void NotifyOfAvatarChanges(bool forceDiscardReset) = 0;
    // Plays the named audio event; an empty name plays nothing.
    virtual void NotifyAvatarOfAudioChange(std::string_view audioEvent) = 0;
    // Moves the editor camera to the state once its tags are loaded; nothing before.
    virtual void MoveCameraTarget(CameraState state) = 0;
    [[nodiscard]] virtual Engine::RandomSource& Random() = 0;
    // The listed part colours by part, as PlayerProfileControllerHelper::ListPartColors gives them: read once for a
    // refresh of the whole tree, afresh for any other call.
    [[nodiscard]] virtual const PlayerProfileControllerHelper::PartColors& ListedPartColors() = 0;
};

} // namespace Ruvadi::Social::Profile
