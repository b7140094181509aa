#pragma once
// Slides the parts of a hero popup in or out, as "popup_tween_in" says. The slide-in records where the name, the
// divider, the secondary name and the skills stand, moves the corners and those parts to their targets (the skills
// from skillsHeaderInterruptTime on) and then reports the finish; the slide-out moves the five parts back to the
// places the last slide-in recorded ((0, 0, 0) before any), the corners staying, and reports the finish. Stop does
// nothing; Reset rewinds the slide-in.

#include "engine/Vector3.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

#include <string_view>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::UI::Controls::Tweens
{

class PopupUITweenSequence final : public AbstractTweenSequence
{
public:
    static constexpr std::string_view TweenInKey = "popup_tween_in";

    SequenceResult Setup() override { return SequenceResult::Ok(); }
    SequenceResult SetContextualData(const ContextualData& contextualData) override
    {
        return ReadContextualValue(contextualData, TweenInKey, _tweenIn);
    }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override { return SequenceResult::Ok(); }
    SequenceResult Reset() override;

    Engine::Transform* cornerLeft = nullptr;
    Engine::Transform* cornerRight = nullptr;
    Engine::Transform* mainName = nullptr;
    Engine::Transform* dividerLine = nullptr;
    Engine::Transform* secondaryName = nullptr;
    Engine::Transform* skillsHeader = nullptr;
    Engine::Transform* skillsList = nullptr;
    Engine::Vector3 cornerLeftPosition;
    Engine::Vector3 cornerRightPosition;
    Engine::Vector3 mainNamePosition;
    Engine::Vector3 dividerLinePosition;
    Engine::Vector3 secondaryNamePosition;
    Engine::Vector3 skillsHeaderPosition;
    Engine::Vector3 skillsListPosition;
    float cornerDuration = 0.5f;
    float mainNameInDuration = 0.5f;
    float dividerLineInDuration = 0.5f;
    float secondaryNameInDuration = 0.5f;
    float skillsHeaderInDuration = 0.5f;
    float skillsListInDuration = 0.5f;
    float mainNameOutDuration = 0.5f;
    float dividerLineOutDuration = 0.5f;
    float secondaryNameOutDuration = 0.5f;
    float skillsHeaderOutDuration = 0.5f;
    float skillsListOutDuration = 0.5f;
    float skillsHeaderInterruptTime = 0.8f;

    [[nodiscard]] const Engine::SequenceHandle& SlideIn() const { return _tweenInSeq; }
    [[nodiscard]] const Engine::SequenceHandle& SlideOut() const { return _tweenOutSeq; }

protected:
    void OnDestroy() override;

private:
    void BuildSlideIn();
    void BuildSlideOut();
    void AppendFinish(Engine::SequenceHandle& sequence);

    Engine::SequenceHandle _tweenInSeq;
    Engine::SequenceHandle _tweenOutSeq;
    SequenceFinished _onSequenceFinished;
    bool _tweenIn = false;
    Engine::Vector3 _mainNameStartPos;
    Engine::Vector3 _dividerLineStartPos;
    Engine::Vector3 _secondaryNameStartPos;
    Engine::Vector3 _skillsHeaderStartPos;
    Engine::Vector3 _skillsListStartPos;
};

} // namespace Ruvadi::UI::Controls::Tweens
