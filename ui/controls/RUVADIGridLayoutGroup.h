#pragma once
// The engine's grid layout group with two changes: it sizes its own rect's height to fit its rows (anchors kept, and
// reports that height as its minimum and preferred height), and it aligns a partly filled last line on its own, so
// that under a centred alignment the last line is centred rather than flush with the full lines. Settings are the
// engine grid's (with its refusals: a cell side of 0 or less, a fixed count of 0 or less becomes 1). Main thread only.
//
//     auto& grid = content.AddComponent<RUVADIGridLayoutGroup>();
//     grid.SetCellSize({100, 100});
//     grid.SetSpacing({10, 10});
//     grid.SetChildAlignment(Engine::TextAnchor::MiddleCenter);   // 7 children in 330 wide: 3, 3 and a centred 1

#include "engine/ui/GridLayoutGroup.h"

namespace Ruvadi::UI::Controls
{

class RUVADIGridLayoutGroup : public Engine::GridLayoutGroup
{
public:
    // Rows the children need, and the height they take, which the group's own rect takes too.
    void CalculateLayoutInputVertical() override;
    // Every child anchored at the upper left with the cell size.
    void SetLayoutHorizontal() override;
    // The positions, each line aligned by the space of its own cells along the start axis.
    void SetLayoutVertical() override;

    // The rows the last vertical layout input counted.
    [[nodiscard]] int Rows() const { return m_rows; }

private:
    int m_rows = 0;
};

} // namespace Ruvadi::UI::Controls
