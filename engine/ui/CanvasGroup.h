#pragma once
// A canvas group: the alpha, interactable and hit-blocking flags of a subtree. Alphas multiply down the tree; a
// group that ignores parent groups stops the walk up at its object. Only active, enabled groups count.
// Main thread only.

#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

class GameObject;

class CanvasGroup final : public UIBehaviour
{
public:
    [[nodiscard]] float Alpha() const { return m_alpha; }
    // Clamped to [0, 1]; a value that is not finite is refused (one error, the old alpha stays).
    bool SetAlpha(float alpha);
    [[nodiscard]] bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    [[nodiscard]] bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    [[nodiscard]] bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // The product of the alphas of the groups on the object and above it.
    [[nodiscard]] static float GroupAlpha(const GameObject& object);
    // False when a group on the object or above it is not interactable.
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
    // False when a group on the object or above it lets hits through.
    [[nodiscard]] static bool BlocksHits(const GameObject& object);

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace Ruvadi::Engine
