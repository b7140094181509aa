#pragma once
// A data element as its controller lists it: by its element id ("txt_body"; a sub-controller's element carries the
// sub-controller's id, a dot and its name). Implemented by ElementBase; main thread only.

#include <string>

namespace Ruvadi::UI::Framework
{

class IElementId
{
public:
    virtual ~IElementId() = default;

    // The element id, not the full id (which puts the controller's id and a dot before it).
    [[nodiscard]] virtual const std::string& Id() const = 0;
    // Lists the element with its controller; false when no controller of its id is registered. An element already
    // listed is listed once more.
    virtual bool RegisterElement() = 0;
    // Takes the element out of its controller's list (one entry) or out of the floating table, and cancels a
    // deferred notification that is pending.
    virtual void UnregisterElement() = 0;
};

} // namespace Ruvadi::UI::Framework
