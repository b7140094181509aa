#pragma once
// The two-part entrance of a message screen: the hero's background drifts slowly to its marker (charBackgroundDuration,
// 20 s by default) while the name lines fly to their markers, the portrait scales to 1 and the echo image grows and
// goes; then the info text shows and the finish is reported (0.3 s with the defaults). Built when the component is
// created and replayed after a rewind. Stop completes the drift and the entrance (with its finish); Reset puts the
// objects back and rewinds both; the end of the component kills them.

#include "engine/Vector3.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class MessageDetailSequence final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    Engine::Transform* charNameTop = nullptr;
    Engine::Transform* charNameBottom = nullptr;
    Engine::Transform* charPortrait = nullptr;
    Engine::Transform* charBackground = nullptr;
    Engine::Transform* charEcho = nullptr;
    Engine::GameObject* infoText = nullptr;
    Engine::Transform* charBackgroundTarget = nullptr;
    Engine::Transform* charNameTopTarget = nullptr;
    Engine::Transform* charNameBottomTarget = nullptr;
    float charNameDuration = 0.25f;
    float charPortraitDuration = 0.2f;
    float charBackgroundDuration = 20.0f;
    float charEchoDuration = 0.3f;
    Engine::Vector3 maxCharEchoScale{1.0f, 1.0f, 1.0f};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ResetGameObjects();

    SequenceFinished _onSequenceFinished;
    Engine::SequenceHandle seq1;
    Engine::SequenceHandle seq2;
};

} // namespace Ruvadi::UI::Controls::Tweens
