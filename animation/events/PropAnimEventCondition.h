#pragma once
// The prop condition of an animation-event entry: the prop the character currently interacts with (or, without
// one, the prop info on the interaction context's own object) carries one of the allowed prop tags and, when a hand
// is asked for, is held in every hand asked for. Main thread only.

#include "animation/events/CharacterHandedness.h"
#include "animation/events/IAnimEventCondition.h"
#include "animation/events/IGetStringArrayWrapper.h"
#include "core/LogGroup.h"
#include "core/TagCat.h"

#include <string>
#include <vector>

namespace Ruvadi::Animation::Events
{

class PropAnimEventCondition final : public IAnimEventCondition, public IGetStringArrayWrapper
{
public:
    PropAnimEventCondition(std::string name, std::vector<Core::TagCat> allowedPropTags,
                           CharacterHandedness whichHand = CharacterHandedness::None);

    // "vfx.prop_condition", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    [[nodiscard]] bool IsTrue(Engine::Transform* src, const IAnimEventContextList* ctx) const override;
    [[nodiscard]] const std::string& Name() const override { return m_name; }

    [[nodiscard]] const std::vector<Core::TagCat>& AllowedPropTags() const { return _allowedPropTags; }
    [[nodiscard]] std::vector<Core::TagCat>& GetTagCats() override { return _allowedPropTags; }
    [[nodiscard]] std::string GetName() const override { return m_name; }

private:
    std::string m_name;
    std::vector<Core::TagCat> _allowedPropTags;
    CharacterHandedness _whichHand;
};

} // namespace Ruvadi::Animation::Events
