#pragma once
// The base of every screen controller: its fixed id and the table of the data elements it owns, one list per
// element id (the newest entry is the one lookups find). Concrete controllers pass their fixed id from a
// parameterless constructor. Main thread only.
//
//     class StoreController final : public BaseController
//     {
//     public:
//         StoreController() : BaseController("Store_Controller") {}
//     };

#include "ui/framework/api/IController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{

class BaseController : public IController
{
public:
    [[nodiscard]] const std::string& Id() const override { return _id; }
    [[nodiscard]] const ElementMap& Elements() const override { return _elements; }
    // Never fails: a known id gets one more entry, also for an element it already lists. A null element has no id
    // and is not listed.
    void AddElement(std::shared_ptr<IElementId> elem) override;
    // Takes out the first entry that is this very element, so that an element unregistered twice leaves the other
    // elements of its id in place. The list stays, empty or not.
    void RemoveElement(const IElementId& elem) override;

protected:
    explicit BaseController(std::string id);

private:
    const std::string _id;
    ElementMap _elements;
};

} // namespace Ruvadi::UI::Framework
