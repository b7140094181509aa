/*
 * Keeps one focus component under a fixed object name and passes the engine's focus callback on as
 * a channel event.
 */
#include "ui/framework/events/ApplicationFocus.h"

#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "ui/framework/api/EvtApplicationFocus.h"

namespace Ruvadi::UI::Framework
{

ApplicationFocus& ApplicationFocus::InstallPersistent(Engine::Runtime& runtime)
{
    // A repeated call returns the component already there, so one focus change is not sent twice.
    if (auto* existing = runtime.Find(kObjectName))
        if (auto* focus = existing->GetComponent<ApplicationFocus>())
            return *focus;
    return runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<ApplicationFocus>();
}

std::shared_ptr<Engine::Component> ApplicationFocus::Clone() const
{
    // The class adds no state, so a new instance is a full clone.
    return std::make_shared<ApplicationFocus>();
}

void ApplicationFocus::OnApplicationFocus(bool focused)
{
    Core::StaticCh<EvtApplicationFocus>::Send(EvtApplicationFocus{.HasFocus = focused});
}

} // namespace Ruvadi::UI::Framework
