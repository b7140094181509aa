#pragma once
// A top-level group of the avatar editor's category tree: its button, the list of its editor categories with their
// button group, the selected editor category, and the roll-up of their visibility and badges. Made by the editor
// for each group of the configuration; main thread only.

#include "social/profile/PlayerProfileCategorySubController.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class IButtonGroupElement;
class IListElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::Profile
{

class PlayerProfileCategoryContainsEditorSubController;

class PlayerProfileCategoryNoEditorSubController final : public PlayerProfileCategorySubController
{
public:
    static constexpr const char* _groupId = "list_category_group.category_group_";
    static constexpr const char* _groupId2 = ".category_group";
    static constexpr const char* _subCategoryListSubSuffixId = ".sub_category_";
    static constexpr const char* _buttonGroupId = ".button_group";

    PlayerProfileCategoryNoEditorSubController(std::string id, std::string parentId, int groupIndex,
                                               Protos::Gmt::AvatarUICategory category, IAvatarEditor& editor,
                                               std::shared_ptr<const AvatarEditorElements> editorElements,
                                               SetActiveCallback setActiveCallback);
    ~PlayerProfileCategoryNoEditorSubController() override;

    // A configuration entry can stand as a group: it is one and has subcategories; otherwise an error is logged.
    [[nodiscard]] static bool IsUsableGroup(const Protos::Gmt::AvatarUICategory& category, int index);

    [[nodiscard]] bool HasBadge() const override;
    void UpdateBadges() override;
    [[nodiscard]] bool RequiresVisibility() const override;
    void UpdateVisibility() override;
    [[nodiscard]] Engine::Awaitable<> SetRandomSelections(bool includeBlendShapes) override;
    void SetActive(bool active) override;
    void RefreshSubcontrollerItems() override;
    void RecreateSubcontrollers() override;
    void Dispose() override;

    [[nodiscard]] const std::vector<std::shared_ptr<PlayerProfileCategoryContainsEditorSubController>>&
    SubCategories() const
    {
        return _subCategoriesSubControllers;
    }
    [[nodiscard]] PlayerProfileCategoryContainsEditorSubController* ActiveSubCategory() const
    {
        return _activeSubCategory;
    }
    [[nodiscard]] int ActiveSubCategoryIndex() const { return _activeSubCategoryIndex; }
    [[nodiscard]] const UI::Framework::IListElement& SubCategoryList() const { return *_subCategoryList; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void Select(const PlayerProfileCategorySubController& selected);

    std::string _subControllerId;
    std::shared_ptr<UI::Framework::IListElement> _subCategoryList;
    std::shared_ptr<UI::Framework::IButtonGroupElement> _subcategoryButtonGroup;
    std::vector<std::shared_ptr<PlayerProfileCategoryContainsEditorSubController>> _subCategoriesSubControllers;
    PlayerProfileCategoryContainsEditorSubController* _activeSubCategory = nullptr;
    int _activeSubCategoryIndex = 0;
};

} // namespace Ruvadi::Social::Profile
