#pragma once
// A view control as the UI manager and the lists see it: its ids, its id scoping, its registration with its data
// element, and the active and enabled overrides that the kill switches apply. A false shouldOverride lifts the
// override and leaves the state as it is. Main thread only.
//
//     if (auto registered = control.Register(/*registerFromList*/ false); !registered)
//         s_log.Error("{0}: {1}", control.Id(), registered.Error().Message);
//     control.OverrideSetActive(!active, active);
//     control.OverrideSetEnabled(!enabled, enabled, /*addGrayscale*/ true, {});

#include "core/Result.h"
#include "ui/framework/api/UIControlType.h"

#include <string>

namespace Ruvadi::UI::Framework
{

class IUIControl
{
public:
    IUIControl() = default;
    IUIControl(const IUIControl&) = delete;
    IUIControl& operator=(const IUIControl&) = delete;
    virtual ~IUIControl() = default;

    // Releases what the control holds (its element binding and subscriptions).
    virtual void Dispose() = 0;

    // The id as the screen template gave it, before lists or the current character rewrote it.
    [[nodiscard]] virtual std::string OriginalId() = 0;
    // The full element id: controller id, a dot, element key.
    [[nodiscard]] virtual std::string Id() const = 0;
    virtual void SetId(std::string id) = 0;
    [[nodiscard]] virtual UIControlType UIType() const = 0;
    // A refusal (the UI manager already holds this control with a record) comes back to the caller, which logs it
    // and goes on with the next control.
    virtual Core::Result<void> Register(bool registerFromList) = 0;
    virtual void Unregister() = 0;
    [[nodiscard]] virtual bool IsRegistered() const = 0;
    virtual void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale,
                                    const std::string& message) = 0;
    virtual void OverrideSetActive(bool shouldOverride, bool active) = 0;
};

} // namespace Ruvadi::UI::Framework
