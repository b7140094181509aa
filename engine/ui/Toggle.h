#pragma once
// A toggle: a selectable that is on or off, flipped by a click, showing its mark graphic (by its fade alpha, never
// its colour) while on, with a value-changed event (not raised when set without notification). In a toggle group,
// one is on at a time. Main thread only.

#include "engine/WeakRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Ruvadi::Engine
{

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    [[nodiscard]] bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    [[nodiscard]] Graphic* Mark() const { return m_mark.Get(); }
    void SetMark(Graphic* mark);
    [[nodiscard]] ToggleGroup* Group() const;
    // Joins the group (leaving the old one); null leaves.
    void SetGroup(ToggleGroup* group);
    [[nodiscard]] UiEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();

    bool m_isOn = false;
    WeakRef<Graphic> m_mark;
    WeakRef<ToggleGroup> m_group;
    UiEvent<bool> m_onValueChanged;
};

} // namespace Ruvadi::Engine
