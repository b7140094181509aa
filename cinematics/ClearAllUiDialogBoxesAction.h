#pragma once
// Clears every dialogue box of its actor, a dialogue canvas, at once (the DialogSetting attribute := nothing).
// Main thread only.

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class ClearAllUiDialogBoxesAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "ClearAllUiDialogBoxesAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class ClearAllDialogBoxesActionInstance;
};

class ClearAllUiDialogBoxesAction::ClearAllDialogBoxesActionInstance final : public AbstractActionInstance
{
public:
    explicit ClearAllDialogBoxesActionInstance(const ClearAllUiDialogBoxesAction& action)
        : AbstractActionInstance(action)
    {
    }

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
};

} // namespace Ruvadi::Cinematics
