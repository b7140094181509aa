#pragma once
// The action that starts a prop interaction: the model's interaction context takes the first prop info found on
// the model or its active children as its current owner prop. Main thread only.

#include "animation/events/IAnimEventAction.h"
#include "animation/events/IGetStringArrayWrapper.h"
#include "core/TagCat.h"

#include <string>
#include <vector>

namespace Ruvadi::Animation::Events
{

class SetAnimInteractionContextAction final : public IAnimEventAction, public IGetStringArrayWrapper
{
public:
    explicit SetAnimInteractionContextAction(std::vector<Core::TagCat> tagCats = {});

    // With a PropCharacterInteractionContext (exact type) and an attach point provider on the source: its owner
    // prop becomes the first PropInfo on the source or its active children (none when there is none).
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

    [[nodiscard]] std::vector<Core::TagCat>& GetTagCats() override { return TagCats; }
    [[nodiscard]] std::string GetName() const override { return ActionName(); }

    // For the authoring tools only.
    std::vector<Core::TagCat> TagCats;
};

} // namespace Ruvadi::Animation::Events
