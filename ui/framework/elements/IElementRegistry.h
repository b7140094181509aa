#pragma once
// Where data elements are listed: the element tables of the registered controllers and the floating table of the
// elements whose controller is not registered yet. The UI manager keeps both and answers these calls through its
// controller lookup; an element reaches it through the locator (Singleton<IElementRegistry>) at each call.
// Main thread only.

#include <memory>
#include <string_view>

namespace Ruvadi::UI::Framework
{

class IElementId;

class IElementRegistry
{
public:
    virtual ~IElementRegistry() = default;

    // Appends the element to the list of the controller registered under controllerId (kept under the element's
    // Id; the same element may stand there more than once); false, and nothing listed, when there is no such
    // controller.
    virtual bool AddToController(std::string_view controllerId, std::shared_ptr<IElementId> element) = 0;
    // Removes the first entry equal to the element from the list kept under its Id by the controller registered
    // under controllerId, leaving other elements of that id in place; nothing when it is not listed. False when there
    // is no such controller.
    virtual bool RemoveFromController(std::string_view controllerId, const IElementId& element) = 0;
    // Parks the element in the floating table under its Id, replacing an element already floating under that key.
    virtual void RegisterFloatingElement(std::shared_ptr<IElementId> element) = 0;
    // Removes the floating entry under the element's Id, whichever element it holds; nothing when there is none.
    virtual void RemoveFloatingElement(const IElementId& element) = 0;
};

} // namespace Ruvadi::UI::Framework
