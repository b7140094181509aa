#pragma once
// Ends the whole playback after the frame in which it steps, whatever the segment table says: the context's
// EndSegment(0), then Done. No fields. Main thread only.
//
//     auto& end = actionObject.AddComponent<EndCutsceneAction>();
//     end.SegmentId(2);

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

class EndCutsceneAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "EndCutsceneAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class EndCutsceneAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const EndCutsceneAction& action) : AbstractActionInstance(action) {}

    // The base's, then keeps the context.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    IPlaybackContext* _ctx = nullptr;
};

} // namespace Ruvadi::Cinematics
