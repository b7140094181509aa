/*
 * Adapts a rect element to the badge interface, so lighting the badge activates the rect.
 */
#include "ui/screens/RectElementBadge.h"

#include "ui/framework/elements/RectElement.h"

#include <utility>

namespace Ruvadi::UI::Screens
{

// Id copies the string before m_rect moves it; this relies on Id being declared first.
RectElementBadge::RectElementBadge(std::string id, std::string controllerId, bool isActive)
    : Id(id), m_rect(Framework::MakeElement<Framework::RectElement>(std::move(id), std::move(controllerId), isActive))
{
}

RectElementBadge::~RectElementBadge() = default;

void RectElementBadge::SetBadgeStatus(bool status)
{
    if (m_rect)
        m_rect->SetActive(status, false);
}

bool RectElementBadge::Visible() const
{
    return m_rect && m_rect->Visible();
}

} // namespace Ruvadi::UI::Screens
