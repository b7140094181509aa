#include "combat/presentation/board/CombatBoardView.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Combat::Presentation
{

void CombatBoardView::Start()
{
    // A side set up before the view's first frame keeps its layout: starting afresh would drop the points of
    // actors already placed, while the board's grid still holds them.
    if (!m_gridInitialized)
        InitializeBoardGrid();
}

void CombatBoardView::InitializeBoardGrid()
{
    const Engine::Transform& placement = Owner().GetTransform();
    const Engine::Quaternion rotation = placement.Rotation();
    const Engine::Vector3 right = rotation * Engine::Vector3(1.0f, 0.0f, 0.0f);
    const Engine::Vector3 forward = rotation * Engine::Vector3::Forward();
    // Lanes run to the view's right and rows behind it, so row 0 stands at the view and the back rows away from the
    // other side.
    DefaultLayout = BoardLayout(placement.Position(), right, -forward, RowSpacing, LaneSpacing);
    m_gridInitialized = true;
}

void CombatBoardView::AddElement(BoardPosition pos)
{
    DefaultLayout.AddElement(pos);
}

std::optional<Engine::Vector3> CombatBoardView::GetWorldPosition(BoardPosition pos) const
{
    return DefaultLayout.Get(pos);
}

std::shared_ptr<Engine::Component> CombatBoardView::Clone() const
{
    auto copy = std::make_shared<CombatBoardView>();
    copy->LaneSpacing = LaneSpacing;
    copy->RowSpacing = RowSpacing;
    return copy;
}

} // namespace Ruvadi::Combat::Presentation
