#pragma once
// The descriptive component of a prop: its tags (what the sounds and prop conditions match) and the hand it is
// held in. On a template it is a set-up component: each instance's root gets a PropInfo sharing the tag list.
// Main thread only.

#include "animation/events/CharacterHandedness.h"
#include "animation/events/IGetStringArrayWrapper.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "core/TagCat.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Events
{

class PropInfo final : public Engine::Component,
                       public Avatar::Mesh::IMeshAssemblerHelper,
                       public IGetStringArrayWrapper
{
public:
    PropInfo() = default;
    PropInfo(std::vector<Core::TagCat> tagCats, CharacterHandedness whichHand);
    // An instance's prop info: the template's very tag list.
    PropInfo(std::shared_ptr<std::vector<Core::TagCat>> tagCats, CharacterHandedness whichHand);

    // The tag list, shared by a template's PropInfo and its instances'; never null.
    [[nodiscard]] const std::vector<Core::TagCat>& TagCats() const { return *m_tagCats; }
    [[nodiscard]] const std::shared_ptr<std::vector<Core::TagCat>>& SharedTagCats() const { return m_tagCats; }
    [[nodiscard]] CharacterHandedness WhichHand() const { return m_whichHand; }

    // Adds a PropInfo with the same tag list and hand to the instance's root object.
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override;

    // For the authoring tools: the editable tag list (the template's and its instances' one list) and the name.
    [[nodiscard]] std::vector<Core::TagCat>& GetTagCats() override { return *m_tagCats; }
    [[nodiscard]] std::string GetName() const override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    std::shared_ptr<std::vector<Core::TagCat>> m_tagCats = std::make_shared<std::vector<Core::TagCat>>();
    CharacterHandedness m_whichHand = CharacterHandedness::None;
};

} // namespace Ruvadi::Animation::Events
