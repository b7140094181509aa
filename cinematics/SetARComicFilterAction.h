#pragma once
// Switches an AR camera actor's comic filter on (or off): writes ARComicFilter 1 (or 0) on its first running tick
// and finishes. The filter component follows whether or not AR runs. Main thread only.
//
//     actionObject.AddComponent<SetARComicFilterAction>()._shouldUseComicFilter = false;

#include "cinematics/AbstractAction.h"
#include "cinematics/AttributeRamp.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class SetARComicFilterAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SetARComicFilterAction";

    bool _shouldUseComicFilter = true;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override
    {
        return std::make_unique<SetAttributeOnceInstance>(*this, Attribute::ARComicFilter,
                                                          _shouldUseComicFilter ? 1.0f : 0.0f);
    }
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
};

} // namespace Ruvadi::Cinematics
