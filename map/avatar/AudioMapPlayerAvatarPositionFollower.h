#pragma once
// Keeps an audio object at the player's map avatar: once a frame, after every update, its position is the offset
// plus, per axis, the player's avatar model's coordinate where that axis is followed and the reference object's
// where it is not (its own, without a reference). The model is looked for every frame until the avatar system and
// the player are known and the player has a map model, and again once that model is gone. Main thread only.
//
//     auto& follower = sound.AddComponent<AudioMapPlayerAvatarPositionFollower>();
//     follower._followX = follower._followZ = true;

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Avatar
{

class AudioMapPlayerAvatarPositionFollower final : public Engine::Component
{
public:
    // Authored: whose coordinates stand for the axes not followed (borrowed from the scene, may be null).
    Engine::Transform* _referenceTransform = nullptr;
    bool _followX = true;
    bool _followY = false;
    bool _followZ = true;
    Engine::Vector3 _positionOffset;

    // The player's avatar model once found, else null.
    [[nodiscard]] Engine::Transform* PlayerTransform() const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void FindPlayer();

    Engine::Transform* _playerTransform = nullptr;
    std::weak_ptr<const void> m_playerLife;
    Engine::Transform* _ownTransform = nullptr;
};

} // namespace Ruvadi::Map::Avatar
