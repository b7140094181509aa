#pragma once
// The character condition of an animation-event entry: the model's character context carries one of the
// condition's tags (the tag texts compared, categories ignored). The event loader also reads it to preload only
// what a character's tags can reach. Main thread only.

#include "animation/events/IAnimEventCondition.h"
#include "animation/events/IGetStringArrayWrapper.h"
#include "core/TagCat.h"

#include <string>
#include <vector>

namespace Ruvadi::Animation::Events
{

class CharacterAnimEventCondition final : public IAnimEventCondition, public IGetStringArrayWrapper
{
public:
    explicit CharacterAnimEventCondition(std::string name, std::vector<Core::TagCat> tagCats = {});

    // True when the context list has a CharacterAnimEventContext (exact type) sharing a tag text with TagCats.
    [[nodiscard]] bool IsTrue(Engine::Transform* src, const IAnimEventContextList* ctx) const override;
    [[nodiscard]] const std::string& Name() const override { return m_name; }

    [[nodiscard]] std::vector<Core::TagCat>& GetTagCats() override { return TagCats; }
    [[nodiscard]] std::string GetName() const override { return m_name; }

    std::vector<Core::TagCat> TagCats;

private:
    std::string m_name;
};

} // namespace Ruvadi::Animation::Events
