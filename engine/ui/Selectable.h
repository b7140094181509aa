#pragma once
// The base of the controls: interactable (together with the interactable flag of every canvas group above it),
// states normal, highlighted, pressed, selected and disabled, and a transition that shows the state: none, a colour
// tint of a target graphic, or a sprite swap of a target image. Transitions set the graphic's tint, never its
// colour, and apply at once. The pointer handlers are virtual for controls that extend them. Main thread only.

#include "engine/Color.h"
#include "engine/WeakRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

class Image;
class Sprite;

struct ColorBlock
{
    Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color HighlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color PressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color SelectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color DisabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f; // seconds; kept, not run
};

struct SpriteState
{
    Sprite* HighlightedSprite = nullptr;
    Sprite* PressedSprite = nullptr;
    Sprite* SelectedSprite = nullptr;
    Sprite* DisabledSprite = nullptr;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    enum class Transition
    {
        None = 0,
        ColorTint = 1,
        SpriteSwap = 2,
    };
    enum class SelectionState
    {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Selected = 3,
        Disabled = 4,
    };

    [[nodiscard]] bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and that of every canvas group above it.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition);
    [[nodiscard]] const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    [[nodiscard]] const SpriteState& SpriteStates() const { return m_sprites; }
    void SetSpriteState(const SpriteState& sprites);
    [[nodiscard]] Graphic* TargetGraphic() const { return m_target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    [[nodiscard]] SelectionState CurrentSelectionState() const;
    // Selects this control in the runtime's event system.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override { Evaluate(); }
    void OnDisable() override;
    void OnCanvasGroupChanged() override { Evaluate(); }
    // Shows the current state through the transition.
    void Evaluate();
    virtual void DoStateTransition(SelectionState state);
    // The authored settings a copy of the control starts with: the interactable flag, the transition with its colours
    // and sprites, and the target graphic (one in the copied tree becomes its copy at OnCloned). The pointer and
    // selection state are the original's running state.
    void CopySelectableTo(Selectable& copy) const;
    void OnCloned(const CloneMap& copies) override;

private:
    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    SpriteState m_sprites;
    WeakRef<Graphic> m_target;
    // The target image's own sprite: what it showed when linked, or what it was given since by anyone but the swap
    // (a sprite loaded after the link, a control's picture), so that the normal state shows it again.
    Sprite* m_originalSprite = nullptr;
    Sprite* m_swappedSprite = nullptr; // what the swap last put on the image
    bool m_pointerDown = false;
    bool m_pointerInside = false;
    bool m_hasSelection = false;
};

} // namespace Ruvadi::Engine
