#include "ui/framework/events/ApplicationFocus.h"

#include "core/StaticCh.h"
#include "ui/framework/api/EvtApplicationFocus.h"

namespace Ruvadi::UI::Framework
{

std::shared_ptr<Engine::Component> ApplicationFocus::Clone() const
{
    return std::make_shared<ApplicationFocus>();
}

void ApplicationFocus::OnApplicationFocus(bool focused)
{
    Core::StaticCh<EvtApplicationFocus>::Send(EvtApplicationFocus{.HasFocus = focused});
}

} // namespace Ruvadi::UI::Framework
