#pragma once
// A button in a tab view's header: told whether its page is the one under the viewport. Main thread only.

namespace Ruvadi::UI::Controls
{

class ITabButton
{
public:
    virtual ~ITabButton() = default;

    virtual void SetSelected(bool selected) = 0;
};

} // namespace Ruvadi::UI::Controls
