#pragma once
// One side's board in the combat scene: the component's object stands where that side's row 0, lane 0 is, lanes run
// along its right axis and rows behind it (against its forward axis). Holds the side's current layout, rebuilt empty
// when the component starts (unless its side was set up before that) and at every set-up of its side. Placed in the
// scene, one per side; main thread only.

#include "combat/presentation/board/BoardLayout.h"
#include "combat/presentation/board/BoardPosition.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

#include <optional>

namespace Ruvadi::Combat::Presentation
{

class CombatBoardView final : public Engine::Component
{
public:
    static constexpr float kDefaultSpacing = 3.0f;

    BoardLayout DefaultLayout;
    float LaneSpacing = kDefaultSpacing; // scene units between neighbouring lanes
    float RowSpacing = kDefaultSpacing;  // scene units between neighbouring rows

    // A new empty layout from the view's current world placement and spacings.
    void InitializeBoardGrid();
    // Adds the cell to the layout (a cell already there keeps its point).
    void AddElement(BoardPosition pos);
    // The layout's point for the cell, or none when the layout lacks it.
    [[nodiscard]] std::optional<Engine::Vector3> GetWorldPosition(BoardPosition pos) const;

protected:
    void Start() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    bool m_gridInitialized = false;
};

} // namespace Ruvadi::Combat::Presentation
