#pragma once
// A part of a controller's screen (a list row, a tab) that creates its own elements under its parent's controller
// id, named by its own id, a dot and the element's name. Not registered anywhere; its owner disposes it. Main thread
// only.

#include <string>

namespace Ruvadi::UI::Framework
{

class ISubController
{
public:
    ISubController() = default;
    ISubController(const ISubController&) = delete;
    ISubController& operator=(const ISubController&) = delete;
    virtual ~ISubController() = default;

    // Releases what the sub-controller holds: nested sub-controllers, tween elements, subscriptions.
    virtual void Dispose() = 0;
    // Unique within its parent.
    [[nodiscard]] virtual const std::string& Id() const = 0;
};

} // namespace Ruvadi::UI::Framework
