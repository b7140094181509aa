#pragma once
// A list control that names and registers the controls of its own rows. A row of an outer list that holds such a
// list leaves everything below the inner list's object to it: the outer list renames the inner list control itself,
// never the inner list's rows. Main thread only.
//
//     class NonScrollingListUIControl final : public AbstractUIControl<ListElementData>, public IRowList

namespace Ruvadi::UI::Controls
{

class IRowList
{
public:
    IRowList() = default;
    IRowList(const IRowList&) = delete;
    IRowList& operator=(const IRowList&) = delete;
    virtual ~IRowList() = default;
};

} // namespace Ruvadi::UI::Controls
