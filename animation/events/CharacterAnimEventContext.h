#pragma once
// A model's character, as its animation events see it: the character's id (which the event loader keys its
// preloading on) and its tags (what character conditions match). On a template it is a set-up component: each
// instance's root gets one with the same id and the same (shared) tag list. Main thread only.
//
//     model.AddComponent<CharacterAnimEventContext>("Hero_Vexa", std::vector<TagCat>{{"Melee", "Style"}});

#include "animation/events/IAnimEventContext.h"
#include "animation/events/IGetStringArrayWrapper.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "core/TagCat.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Events
{

class CharacterAnimEventContext final : public Engine::Component,
                                        public IAnimEventContext,
                                        public Avatar::Mesh::IMeshAssemblerHelper,
                                        public IGetStringArrayWrapper
{
public:
    CharacterAnimEventContext() = default;
    CharacterAnimEventContext(std::string characterId, std::vector<Core::TagCat> tagCats);
    // An instance's context: the template's id and its very tag list.
    CharacterAnimEventContext(std::string characterId, std::shared_ptr<std::vector<Core::TagCat>> tagCats);

    [[nodiscard]] const std::vector<Core::TagCat>& GetTags() const { return *tagCats; }
    [[nodiscard]] const std::shared_ptr<std::vector<Core::TagCat>>& SharedTags() const { return tagCats; }

    // Adds a context with the same id and list to the instance's root object when the id or the list is not empty.
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override;

    [[nodiscard]] std::vector<Core::TagCat>& GetTagCats() override { return *tagCats; }
    [[nodiscard]] std::string GetName() const override;

    std::string CharacterId;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    std::shared_ptr<std::vector<Core::TagCat>> tagCats = std::make_shared<std::vector<Core::TagCat>>();
};

} // namespace Ruvadi::Animation::Events
