#pragma once
// Sizes an object reports to its parent's layout group, overriding what its other components report when its
// priority is higher (1 by default; -1 for unset sizes). Ignore-layout takes the object out of the group.
// Main thread only.

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/UIBehaviour.h"

#include <string_view>

namespace Ruvadi::Engine
{

class LayoutElement final : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer
{
public:
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    [[nodiscard]] float MinWidth() const override { return m_minWidth; }
    [[nodiscard]] float PreferredWidth() const override { return m_preferredWidth; }
    [[nodiscard]] float FlexibleWidth() const override { return m_flexibleWidth; }
    [[nodiscard]] float MinHeight() const override { return m_minHeight; }
    [[nodiscard]] float PreferredHeight() const override { return m_preferredHeight; }
    [[nodiscard]] float FlexibleHeight() const override { return m_flexibleHeight; }
    [[nodiscard]] int LayoutPriority() const override { return m_layoutPriority; }
    [[nodiscard]] bool IgnoreLayout() const override { return m_ignoreLayout; }

    // Each refuses a value that is not finite (one error, the old value stays) and marks the layout.
    bool SetMinWidth(float value) { return Set("MinWidth", m_minWidth, value); }
    bool SetPreferredWidth(float value) { return Set("PreferredWidth", m_preferredWidth, value); }
    bool SetFlexibleWidth(float value) { return Set("FlexibleWidth", m_flexibleWidth, value); }
    bool SetMinHeight(float value) { return Set("MinHeight", m_minHeight, value); }
    bool SetPreferredHeight(float value) { return Set("PreferredHeight", m_preferredHeight, value); }
    bool SetFlexibleHeight(float value) { return Set("FlexibleHeight", m_flexibleHeight, value); }
    void SetLayoutPriority(int priority);
    void SetIgnoreLayout(bool ignore);

    // A copy reporting the same sizes, priority and ignore flag.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override;

private:
    bool Set(std::string_view field, float& slot, float value);
    void SetDirty();

    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
    int m_layoutPriority = 1;
    bool m_ignoreLayout = false;
};

} // namespace Ruvadi::Engine
