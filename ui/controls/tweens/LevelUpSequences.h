#pragma once
// The level-up and unlock moments. The hero model turns by rotateBy; the stats counters start together and the
// finish is reported in that same step (the counters run on after it); the player level-up slides the corners and
// the level text in and then shows the close button; the unlock raises the hero model back to its recorded height
// while it turns. The pulse sequence adapts a looping pulse highlight, which never reports a finish (its tween
// element's time-out ends the wait). Every timeline is held and, except the stats, rebuilt on every play.

#include "engine/Vector3.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
class TweenLibrary;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class TextIntIncrementTween;
class UIPulseTween;

// The shared shape: a held timeline, the finish callback, Stop completing with callbacks, a kill on destruction.
class LevelUpSequenceBase : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override { return SequenceResult::Ok(); }
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }

protected:
    LevelUpSequenceBase() = default;
    void OnDestroy() override;
    // A new held timeline replacing the one before.
    Engine::SequenceHandle& NewSequence();
    void AppendFinish();
    void ReportFinish();

    Engine::SequenceHandle _seq;
    SequenceFinished _onSequenceFinished;
};

class HeroLevelUpModelTweenSequence final : public LevelUpSequenceBase
{
public:
    SequenceResult Play(SequenceFinished onSequenceFinished) override;

    Engine::Transform* modelParent = nullptr;
    Engine::Vector3 rotateBy{0.0f, 360.0f, 0.0f};
    float modelRotateDuration = 0.0f;
};

class HeroLevelUpStatsTweenSequence final : public LevelUpSequenceBase
{
public:
    SequenceResult Setup() override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Reset() override { return SequenceResult::Ok(); }

    TextIntIncrementTween* shieldText = nullptr;
    TextIntIncrementTween* healthText = nullptr;
    TextIntIncrementTween* attackText = nullptr;
    TextIntIncrementTween* defenseText = nullptr;
    TextIntIncrementTween* levelText = nullptr;

protected:
    void OnDestroy() override {}
};

class PlayerLevelUpUITweenSequence final : public LevelUpSequenceBase
{
public:
    SequenceResult Setup() override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Reset() override;

    Engine::Transform* cornerLeft = nullptr;
    Engine::Transform* cornerRight = nullptr;
    Engine::Transform* levelText = nullptr;
    Engine::GameObject* closeButton = nullptr;
    Engine::Vector3 cornerLeftPosition;
    Engine::Vector3 cornerRightPosition;
    Engine::Vector3 levelTextPosition;
    float cornerDuration = 0.5f;
    float levelTextDuration = 0.5f;
};

class UnlockModelTweenSequence final : public LevelUpSequenceBase
{
public:
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Reset() override { return SequenceResult::Ok(); }

    Engine::Transform* modelParent = nullptr;
    float modelStartingPosYOffset = 0.0f;
    Engine::Vector3 rotateBy{0.0f, 360.0f, 0.0f};
    float modelMoveDuration = 2.0f;
    float modelRotateDuration = 2.0f;
    Engine::GameObject* unlockEffect = nullptr;

    [[nodiscard]] Engine::Vector3 OriginalLocalPosition() const { return _originalLocalPos; }

private:
    Engine::Vector3 _originalLocalPos;
};

class PulseTweenSequence final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    // The callback is neither kept nor called: a pulse loops until stopped.
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    UIPulseTween* _pulseTween = nullptr;
};

// Adds a turn by the given Euler angles to the transform's local rotation, over the duration.
[[nodiscard]] Engine::TweenHandle RotateBy(Engine::TweenLibrary& library, Engine::Transform& transform,
                                           Engine::Vector3 by, double duration);

} // namespace Ruvadi::UI::Controls::Tweens
