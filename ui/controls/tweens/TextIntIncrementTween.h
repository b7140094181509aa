#pragma once
// Counts a number up in texts: from "increment_start_value" to that plus "increment_by_value" over
// incrementDuration (the library's default ease), each value truncated toward zero and written as a plain integer
// into every text of textAssets. A sum beyond the int range stops at its bound. With enableFloating a copy of
// floatingIntPrefab under floatingIntParent shows "+n" and rises to local y floatingIntMoveY while fading out over
// floatingIntDuration, together with the count; it stays until the next build replaces it. Setup builds, Play
// builds and plays; Stop completes with callbacks; Reset rewinds.

#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Text;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class TextIntIncrementTween final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override
    {
        _seq.Complete(true);
        return SequenceResult::Ok();
    }
    SequenceResult Reset() override
    {
        _seq.Rewind();
        return SequenceResult::Ok();
    }
    void SetTimeScale(float timeScale);

    std::vector<Engine::Text*> textAssets;
    float incrementDuration = 0.5f;
    bool enableFloating = false;
    std::shared_ptr<Engine::ObjectTemplate> floatingIntPrefab;
    Engine::Transform* floatingIntParent = nullptr;
    float floatingIntDuration = 0.5f;
    float floatingIntMoveY = 50.0f;

    [[nodiscard]] int CurrentQuantity() const { return _currentQuantity; }
    [[nodiscard]] Engine::GameObject* FloatingObject() const { return _instantiatedFloatingObject; }
    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }

protected:
    // A count that has run its course is gone already: only one still there is killed.
    void OnDestroy() override
    {
        if (_seq.IsActive())
            _seq.Kill();
    }

private:
    void ShowQuantity();
    void AddFloatingNumber();

    int _currentQuantity = 0;
    int _startValue = 0;
    int _incrementBy = 0;
    float m_countValue = 0.0f;
    Engine::GameObject* _instantiatedFloatingObject = nullptr;
    Engine::Text* _floatingIntText = nullptr;
    Engine::SequenceHandle _seq;
    Engine::TweenHandle _tweener;
    SequenceFinished _onSequenceFinished;
};

} // namespace Ruvadi::UI::Controls::Tweens
