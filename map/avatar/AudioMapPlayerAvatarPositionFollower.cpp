#include "map/avatar/AudioMapPlayerAvatarPositionFollower.h"

#include "avatar/api/IAvatarManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "state/api/FeatureState.h"
#include "state/api/IPlayerManager.h"

namespace Ruvadi::Map::Avatar
{

Engine::Transform* AudioMapPlayerAvatarPositionFollower::PlayerTransform() const
{
    return m_playerLife.expired() ? nullptr : _playerTransform;
}

void AudioMapPlayerAvatarPositionFollower::OnEnable()
{
    if (_ownTransform == nullptr)
        _ownTransform = &Owner().GetTransform();
    if (PlayerTransform() == nullptr)
        FindPlayer();
}

void AudioMapPlayerAvatarPositionFollower::FindPlayer()
{
    // The player's map model may come later in the run; the search goes on every frame until it is there, and
    // waits first for the avatar system and the player, which may be installed after the follower is enabled.
    const auto* avatars = Core::Singleton<Ruvadi::Avatar::IAvatarManager>::Get();
    const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // Get: installed later, as the avatars
    if (avatars == nullptr || players == nullptr)
        return;
    const auto found = avatars->GetAvatarInstances(players->PlayerId().value_or(""), State::FeatureState::Map);
    if (found.empty() || found.front() == nullptr || found.front()->Mesh() == nullptr)
        return;
    Engine::GameObject* model = found.front()->Mesh();
    _playerTransform = &model->GetTransform();
    m_playerLife = model->LifeToken();
}

void AudioMapPlayerAvatarPositionFollower::LateUpdate()
{
    Engine::Transform* player = PlayerTransform();
    if (player == nullptr)
    {
        FindPlayer();
        player = PlayerTransform();
        if (player == nullptr)
            return;
    }
    const Engine::Vector3 followed = player->Position();
    const Engine::Vector3 fixed =
        _referenceTransform != nullptr ? _referenceTransform->Position() : _ownTransform->Position();
    const Engine::Vector3 at(_followX ? followed.x : fixed.x, _followY ? followed.y : fixed.y,
                             _followZ ? followed.z : fixed.z);
    _ownTransform->SetPositionAndRotation(_positionOffset + at, _ownTransform->Rotation());
}

} // namespace Ruvadi::Map::Avatar
