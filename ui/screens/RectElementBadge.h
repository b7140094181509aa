#pragma once
// The plain badge display of most screens: a rect that shows while its badge is lit. Its element id is also the
// badge id the screens register it under. Main thread only.
//
//     auto badge = std::make_shared<RectElementBadge>("Roster_Controller.badge_new", "Roster_Controller", false);
//     badges->AddOrUpdateBadgeDisplay("CHARACTER", badge->Id, badge);

#include "ui/screens/api/IBadgeDisplayManager.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class RectElement;
}

namespace Ruvadi::UI::Screens
{

class RectElementBadge final : public IBadgeableController
{
public:
    RectElementBadge(std::string id, std::string controllerId, bool isActive);
    ~RectElementBadge() override;

    void SetBadgeStatus(bool status) override;
    // Whether the rect shows (false without one).
    [[nodiscard]] bool Visible() const;

    const std::string Id;

private:
    std::shared_ptr<Framework::RectElement> m_rect;
};

} // namespace Ruvadi::UI::Screens
