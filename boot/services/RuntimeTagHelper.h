#pragma once
// The component through which a scene object carries runtime tags: its tag list (in insertion order, a tag may be
// held more than once), registered with the tag manager when the object wakes and a manager is installed, and
// taken out of every index when it goes. A copy made by a mesh assembler shares the template's tag list object.
// Main thread only.
//
//     auto& tags = object.AddComponent<RuntimeTagHelper>(std::vector<std::string>{"map_entity"});
//     tags.AddUniqueTag("current_target");

#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "engine/Component.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Services
{

class RuntimeTagHelper final : public Engine::Component, public Avatar::Mesh::IMeshAssemblerHelper
{
public:
    RuntimeTagHelper() = default;
    explicit RuntimeTagHelper(std::vector<std::string> authored)
        : _tags(std::make_shared<std::vector<std::string>>(std::move(authored)))
    {
    }

    // Registers this helper and indexes each of its tags.
    void Initialize();
    void AddTag(std::string_view runtimeTag);
    void AddTags(std::span<const std::string> runtimeTags);
    void AddUniqueTag(std::string_view runtimeTag);
    [[nodiscard]] bool HasTag(std::string_view runtimeTag) const;
    // Any of them; false for none.
    [[nodiscard]] bool HasTags(std::span<const std::string> runtimeTags) const;
    // The first occurrence leaves the list, and this helper leaves the tag's index.
    void RemoveTag(std::string_view runtimeTag);
    void RemoveTags(std::span<const std::string> runtimeTags);
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override;

    [[nodiscard]] const std::vector<std::string>& Tags() const { return *_tags; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Copies keep the authored tags in a list of their own.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    std::shared_ptr<std::vector<std::string>> _tags = std::make_shared<std::vector<std::string>>();
};

} // namespace Ruvadi::Boot::Services
