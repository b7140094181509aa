#pragma once
// The character-select screen's fly-in of the chosen heroes' panels: after a wait, one, two or three panels slide
// from where they stand by their move offsets, all together. Two panels use the centre and right panel, raised by
// yOffset first (once, until Reset lowers them again); one panel is the centre one; three show all. The panel count
// comes as the contextual value "num_panels" (the screen hands it the number of chosen heroes when it opens); any
// other count than 1 to 3 logs "Cannot have 0 or more than 3 panels." and builds nothing. A scene component of the
// screen's template; main thread only.
//
//     tween.SetContextualData({{"num_panels", 2}});
//     (void)tween.Setup();
//     (void)tween.Play([] { /* the panels are in */ });

#include "engine/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class Transform;
}
namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class OathboundCharacterSelectTween final : public UI::Controls::Tweens::AbstractTweenSequence
{
public:
    static constexpr const char* NUM_PANELS_KEY = "num_panels";
    static constexpr const char* kPanelCountError = "Cannot have 0 or more than 3 panels.";

    // "combat_visuals.ui.ob_char_select_sequence", from Error.
    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

    UI::Controls::Tweens::SequenceResult Setup() override;
    UI::Controls::Tweens::SequenceResult
    SetContextualData(const UI::Controls::Tweens::ContextualData& contextualData) override;
    UI::Controls::Tweens::SequenceResult Play(UI::Controls::Tweens::SequenceFinished onSequenceFinished) override;
    UI::Controls::Tweens::SequenceResult Stop() override;
    UI::Controls::Tweens::SequenceResult Reset() override;

    // Set in the template.
    Engine::Transform* panel1 = nullptr;
    Engine::Transform* panel2 = nullptr; // the centre one
    Engine::Transform* panel3 = nullptr;
    Engine::Vector2 panel1Move;
    Engine::Vector2 panel2Move;
    Engine::Vector2 panel3Move;
    Engine::Ease ease = Engine::Ease::OutQuad;
    float waitBeforeMove = 0.0F;
    float panel1MoveDuration = 0.3F;
    float panel2MoveDuration = 0.3F;
    float panel3MoveDuration = 0.3F;
    float yOffset = 0.0F;

    [[nodiscard]] std::int32_t NumPanels() const { return _numPanels; }
    [[nodiscard]] bool OffsetsAdded() const { return _offsetsAdded; }
    // Whether Setup built a sequence to play.
    [[nodiscard]] bool Built() const { return _seq.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddFlyIn(Engine::Transform* panel, Engine::Vector2 move, float duration, bool first);
    void RaiseOffsets(float by);

    Engine::SequenceHandle _seq;
    UI::Controls::Tweens::SequenceFinished _onSequenceFinished;
    std::int32_t _numPanels = 0;
    bool _offsetsAdded = false;
    double m_flyInsAt = 0.0; // where the joined fly-ins start
};

} // namespace Ruvadi::Combat::Presentation
