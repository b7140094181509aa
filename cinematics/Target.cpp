/*
 * Resolves an authored target into a point, rotation or transform for one playback. Instantiate
 * swaps the authored actor for its running instance, and the position and rotation queries then
 * read that actor's attributes at the time of the call, so results follow an actor that moves. The
 * instance keeps a pointer to its Target rather than a copy, so the Target must outlive it.
 */
#include "cinematics/Target.h"

#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"

namespace Ruvadi::Cinematics
{

Core::LogGroup& Target::Log()
{
    static Core::LogGroup& log = Core::LogGroup::Create("CineTarget", Core::LogLevel::Error);
    return log;
}

std::string_view ToString(Target::OffsetCoordinateSpace space)
{
    switch (space)
    {
    case Target::OffsetCoordinateSpace::World:
        return "World";
    case Target::OffsetCoordinateSpace::DirToTargetOnTargetXZPlane:
        return "DirToTargetOnTargetXZPlane";
    case Target::OffsetCoordinateSpace::TargetRotationSpace:
        return "TargetRotationSpace";
    }
    return "Unknown";
}

Target::Instance Target::Instantiate(IPlaybackContext& context) const
{
    return Instance(*this, _actor != nullptr ? context.GetActorInstance(*_actor) : nullptr);
}

Engine::Vector3 Target::Instance::Position() const
{
    const Engine::Vector3 offset = _data != nullptr ? _data->_offset : Engine::Vector3{};
    return _actor != nullptr ? _actor->GetVector3(Attribute::Position) + offset : offset;
}

Engine::Vector3 Target::Instance::GetCalculatedPosition(Engine::Vector3 origin) const
{
    const OffsetCoordinateSpace space = _data != nullptr ? _data->_offsetCoordinateSpace : OffsetCoordinateSpace::World;
    // World and any value outside the enum take the plain sum, which ignores origin.
    if (space != OffsetCoordinateSpace::DirToTargetOnTargetXZPlane &&
        space != OffsetCoordinateSpace::TargetRotationSpace)
        return Position();
    if (_actor == nullptr)
    {
        Log().Warning("{0} has no valid actor; returning offset in world space coordinate", ToString(space));
        return Position();
    }
    // _data cannot be null here: without it the space reads as World, which has returned above.
    const Engine::Vector3 offset = _data->_offset;
    const Engine::Vector3 at = _actor->GetVector3(Attribute::Position);
    if (space == OffsetCoordinateSpace::TargetRotationSpace)
        return at + _actor->GetQuaternion(Attribute::Rotation) * offset;
    // On the ground plane, z towards the actor as seen from origin, x to its right; straight above it, neither.
    const Engine::Vector3 dir = Engine::Vector3{at.x - origin.x, 0.0f, at.z - origin.z}.Normalized();
    // With the actor at (0, 0, 10), origin at zero and offset (1, 0, -2), dir is (0, 0, 1) and
    // right is (1, 0, 0), which gives (1, 0, 8). The height offset is added unrotated.
    const Engine::Vector3 right = Engine::Vector3::Cross(Engine::Vector3::Up(), dir);
    return at + dir * offset.z + right * offset.x + Engine::Vector3{0.0f, offset.y, 0.0f};
}

Engine::Quaternion Target::Instance::Rotation() const
{
    return _actor != nullptr ? _actor->GetQuaternion(Attribute::Rotation) : Engine::Quaternion::Identity();
}

Engine::Transform* Target::Instance::Transform() const
{
    Engine::GameObject* root = _actor != nullptr ? _actor->GetRootGameObject() : nullptr;
    return root != nullptr ? &root->GetTransform() : nullptr;
}

} // namespace Ruvadi::Cinematics
