#pragma once
// The base of the view controls that sit on scene objects which need not lie below a canvas (cameras, effects,
// plain scene objects): AbstractUIControl<T> without the canvas camera look-up, which would only warn for them.
// Main thread only.

#include "core/LogGroup.h"
#include "ui/framework/controls/AbstractUIControl.h"

namespace Ruvadi::UI::Controls
{

template <Framework::ElementData T> class WorldUIControl : public Framework::AbstractUIControl<T>
{
protected:
    WorldUIControl() = default;

    void CacheWorldCamera() override
    {
        this->Log().Trace("This ui control [{0}] does not guarantee a canvas component in the parent, so world camera "
                          "was not cached.",
                          this->Id());
    }
};

} // namespace Ruvadi::UI::Controls
