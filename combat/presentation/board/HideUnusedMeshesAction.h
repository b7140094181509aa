#pragma once
// The combat cutscene action that hides every combat character with no part in the cutscene: those whose role no
// actor of the playback asked for (the combat context's HideUnusedMeshes). Done at once; nothing in a simulation or
// without a combat context. The context shows them again when it is disposed. Main thread only.

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <memory>
#include <string>

namespace Ruvadi::Combat::Presentation
{

class HideUnusedMeshesAction final : public Cinematics::AbstractAction
{
public:
    static constexpr const char* kKindName = "HideUnusedMeshesAction";

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class HideUnusedMeshesAction::Instance final : public Cinematics::AbstractActionInstance
{
public:
    explicit Instance(const HideUnusedMeshesAction& action) : AbstractActionInstance(action) {}

    // The base's, then keeps the context.
    void Fixup(Cinematics::IPlaybackContext& context) override;

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& dest, float frame) override;

private:
    Cinematics::IPlaybackContext* _ctx = nullptr;
};

} // namespace Ruvadi::Combat::Presentation
