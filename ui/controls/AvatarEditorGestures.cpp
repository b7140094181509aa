/*
 * Resolves the model from its stored id on each use and applies one frame of finger movement to
 * its rotation. Start fetches the selectable once and Update then reads its finger, while enabling
 * goes through StopAndRecenter and needs no selectable.
 */
#include "ui/controls/AvatarEditorGestures.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/FingerSelectable.h"

namespace Ruvadi::UI::Controls
{

void AvatarEditorGestures::SetAvatarRoot(Engine::Transform& avatarRoot)
{
    _avatarRoot = avatarRoot.Owner().InstanceId();
}

Engine::Transform* AvatarEditorGestures::AvatarRoot() const
{
    if (_avatarRoot == 0)
        return nullptr;
    Engine::GameObject* model = GetRuntime().FindByInstanceId(_avatarRoot);
    return model != nullptr ? &model->GetTransform() : nullptr;
}

void AvatarEditorGestures::Start()
{
    _selectable = Owner().GetComponentShared<Engine::FingerSelectable>();
}

void AvatarEditorGestures::StopAndRecenter()
{
    if (!_recenterOnTouch)
        return;
    if (Engine::Transform* model = AvatarRoot())
        model->SetRotation(Engine::Quaternion::Identity());
}

void AvatarEditorGestures::HandleControl()
{
    const Engine::FingerSelectable* selectable = _selectable.Get();
    if (selectable == nullptr)
        return;
    const Engine::Finger* finger = selectable->SelectingFinger();
    Engine::Transform* model = AvatarRoot();
    if (finger == nullptr || model == nullptr)
        return;
    // With a delta x of 10 and a sensitivity of 0.5 the angle is -5 degrees. The turn is
    // multiplied on the right, so it is about the model's own axis and not its parent's.
    const float degrees = -(finger->ScreenDelta().x * _sensitivityMultiplier);
    model->LocalRotation = model->LocalRotation * Engine::Quaternion::Euler({0.0f, degrees, 0.0f});
}

} // namespace Ruvadi::UI::Controls
