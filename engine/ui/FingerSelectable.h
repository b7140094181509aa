#pragma once
// The gesture library's selectable: a component selected by a finger that goes down over its rect (or by any finger,
// when told to select with any finger), which then keeps that finger as its selecting finger, following it each
// frame, until the finger goes up; then it is deselected. Code can select and deselect it too. Disabling it
// deselects. Main thread only.
//
//     auto& selectable = model.AddComponent<FingerSelectable>();
//     if (const Finger* finger = selectable.SelectingFinger()) model.Turn(-finger->ScreenDelta().x);

#include "engine/ui/Finger.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::Engine
{

class FingerSelectable final : public UIBehaviour
{
public:
    [[nodiscard]] bool IsSelected() const { return m_finger.has_value(); }
    // The selecting finger as the gesture library sees it this frame; null when not selected.
    [[nodiscard]] const Finger* SelectingFinger() const;
    // Selects with that finger (a selected one keeps its finger); false when not active.
    bool Select(const Finger& finger);
    void Deselect();
    [[nodiscard]] bool SelectWithAnyFinger() const { return m_anyFinger; }
    void SetSelectWithAnyFinger(bool any) { m_anyFinger = any; }
    [[nodiscard]] UiEvent<const Finger&>& OnSelected() { return m_onSelected; }
    [[nodiscard]] UiEvent<>& OnDeselected() { return m_onDeselected; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool IsUnder(const Finger& finger) const;

    std::optional<int> m_finger; // the selecting finger's index
    bool m_anyFinger = false;
    std::uint64_t m_downListener = 0;
    std::uint64_t m_upListener = 0;
    UiEvent<const Finger&> m_onSelected;
    UiEvent<> m_onDeselected;
};

} // namespace Ruvadi::Engine
