/*
 * Builds one group's editor categories from its configuration entry and passes activation, badge,
 * visibility, random-choice and refresh calls down to them. A category reports back through two
 * callbacks made in the constructor: activation leads to Select, which keeps one category active,
 * and a badge change leads to UpdateBadges. The group's badge and button visibility are computed
 * from its categories on each call. The categories are shared with the list element's rows, so the
 * callbacks test a life token before touching the group.
 */
#include "social/profile/PlayerProfileCategoryNoEditorSubController.h"

#include "core/LogGroup.h"
#include "social/profile/PlayerProfileCategoryContainsEditorSubController.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ButtonGroupElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Social::Profile
{

namespace F = UI::Framework;
namespace G = Protos::Gmt;
using CategoryCase = G::AvatarUICategory::CategoryTypeOneofCase;

const Core::LogGroup& PlayerProfileCategoryNoEditorSubController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.player_profile", Core::LogLevel::Error);
    return s_log;
}

bool PlayerProfileCategoryNoEditorSubController::IsUsableGroup(const G::AvatarUICategory& category, int index)
{
    // This test comes first because the subcategories are read from the oneof member it confirms.
    // An entry with no case set fails here too.
    if (category.CategoryTypeCase() != CategoryCase::CategoryNoEditor)
    {
        Log().Error("Avatar UI category {0} ({1}) is not a group of categories; it is left out", index,
                    category.TitleLoc);
        return false;
    }
    if (category.CategoryNoEditor().Subcategories.empty())
    {
        Log().Error("Avatar UI group {0} ({1}) has no categories; it is left out", index, category.TitleLoc);
        return false;
    }
    return true;
}

// The string and category parameters are moved into the base, so the body reads _parentId and
// _category instead. With groupIndex 2 the list id is
// "list_category_group.category_group_2.category_group" and the button group's is
// "list_category_group.category_group_2.button_group".
PlayerProfileCategoryNoEditorSubController::PlayerProfileCategoryNoEditorSubController(
    std::string id, std::string parentId, int groupIndex, G::AvatarUICategory category, IAvatarEditor& editor,
    std::shared_ptr<const AvatarEditorElements> editorElements, SetActiveCallback setActiveCallback)
    : PlayerProfileCategorySubController(std::move(id), std::move(parentId), std::move(category), editor,
                                         std::move(editorElements), std::move(setActiveCallback))
{
    const std::string groupPrefix = _groupId + std::to_string(groupIndex);
    _subControllerId = groupPrefix + _groupId2;
    _subCategoryList = F::MakeElement<F::ListElement>(_subControllerId, _parentId);
    _subcategoryButtonGroup = F::MakeElement<F::ButtonGroupElement>(groupPrefix + _buttonGroupId, _parentId, 0);

    // Both callbacks below capture this together with the weak token, which expires with the
    // group, so a category that outlives it calls nothing.
    const std::weak_ptr<int> life = m_life;
    // An entry of another kind yields a group with no categories, and the members below cope with
    // an empty vector.
    if (_category.CategoryTypeCase() == CategoryCase::CategoryNoEditor)
    {
        const auto& subcategories = _category.CategoryNoEditor().Subcategories;
        for (std::size_t s = 0; s < subcategories.size(); ++s)
        {
            const auto& subcategory = subcategories[s];
            if (subcategory.CategoryTypeCase() == CategoryCase::CategoryNoEditor)
            {
                Log().Error("The UI doesn't currently support non-editor categories with sub-non-editor categories. "
                            "There may be unexpected behavior.");
                continue;
            }
            if (subcategory.CategoryTypeCase() != CategoryCase::CategoryWithEditor)
                continue;
            // The id uses s, the position in the configuration, so skipped entries leave gaps in
            // the numbering.
            auto editorCategory = std::make_shared<PlayerProfileCategoryContainsEditorSubController>(
                _subControllerId + _subCategoryListSubSuffixId + std::to_string(s), _parentId, subcategory,
                _playerProfileAvatarController, _editorElements,
                [this, life](PlayerProfileCategorySubController& selected)
                {
                    if (!life.expired())
                        Select(selected);
                });
            editorCategory->OnCollectableBadgeUpdated(
                [this, life]
                {
                    if (!life.expired())
                        UpdateBadges();
                });
            if (subcategory.DefaultCategory)
            {
                _activeSubCategory = editorCategory.get();
                // The index counts kept categories, not configuration entries, and is taken before
                // the push. If entry 0 is skipped, entry 1 is kept and entry 2 is the default, the
                // index is 1 while the id ends in 2. With several defaults the last one wins; with
                // none the pointer stays null and the index 0.
                _activeSubCategoryIndex = static_cast<int>(_subCategoriesSubControllers.size());
            }
            _subCategoriesSubControllers.push_back(std::move(editorCategory));
        }
    }
    // The list takes rows of the interface type, so the pointers are copied into a new vector that
    // shares ownership of the categories.
    auto rows = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_subCategoriesSubControllers.begin(),
                                                                                  _subCategoriesSubControllers.end());
    _subCategoryList->SetListData(std::move(rows));
    _subcategoryButtonGroup->RefreshChildButtonList(0);
}

PlayerProfileCategoryNoEditorSubController::~PlayerProfileCategoryNoEditorSubController() = default;

// Runs from a category's activation callback, so the selected one is not activated again here.
// Matching is by address. The base SetActive calls back only for true, so switching the others off
// does not re-enter through it.
void PlayerProfileCategoryNoEditorSubController::Select(const PlayerProfileCategorySubController& selected)
{
    for (std::size_t i = 0; i < _subCategoriesSubControllers.size(); ++i)
    {
        auto& candidate = *_subCategoriesSubControllers[i];
        if (&candidate == &selected)
        {
            _activeSubCategory = &candidate;
            _activeSubCategoryIndex = static_cast<int>(i);
        }
        else
            candidate.SetActive(false);
    }
}

void PlayerProfileCategoryNoEditorSubController::SetActive(bool active)
{
    // The base runs first: it stores _active, which RefreshSubcontrollerItems tests, and notifies
    // the owner when activating.
    PlayerProfileCategorySubController::SetActive(active);
    _subCategoryList->SetActive(active);
    // Null until a default was configured or a category was picked, and again after Dispose.
    // Passing true on makes the category report back through Select.
    if (_activeSubCategory != nullptr)
        _activeSubCategory->SetActive(active);
}

bool PlayerProfileCategoryNoEditorSubController::HasBadge() const
{
    return std::any_of(_subCategoriesSubControllers.begin(), _subCategoriesSubControllers.end(),
                       [](const auto& category) { return category->HasBadge(); });
}

void PlayerProfileCategoryNoEditorSubController::UpdateBadges()
{
    // HasBadge asks the categories, so they must be brought up to date before the group's own flag
    // and badge are set.
    for (const auto& category : _subCategoriesSubControllers)
        category->UpdateBadges();
    const bool hasBadge = HasBadge();
    SetHasBadge(hasBadge);
    _badge->SetActive(hasBadge, false);
}

bool PlayerProfileCategoryNoEditorSubController::RequiresVisibility() const
{
    // A weapon selector alone does not show a group: the category shows it within a group that is shown.
    return std::any_of(_subCategoriesSubControllers.begin(), _subCategoriesSubControllers.end(),
                       [](const auto& category) { return category->RequiresVisibility(); });
}

void PlayerProfileCategoryNoEditorSubController::UpdateVisibility()
{
    for (const auto& category : _subCategoriesSubControllers)
        category->UpdateVisibility();
    _button->SetActive(RequiresVisibility());
    // Passes the current selection's index, which must stay in step with the order of the rows.
    _subcategoryButtonGroup->RefreshChildButtonList(_activeSubCategoryIndex);
}

Engine::Awaitable<> PlayerProfileCategoryNoEditorSubController::SetRandomSelections(bool includeBlendShapes)
{
    std::vector<Engine::Awaitable<>> selections;
    selections.reserve(_subCategoriesSubControllers.size());
    for (const auto& category : _subCategoriesSubControllers)
        selections.push_back(category->SetRandomSelections(includeBlendShapes));
    // The result completes once the random choices of the whole group are done; an empty group has
    // nothing to wait for.
    return Engine::WhenAll(std::move(selections));
}

void PlayerProfileCategoryNoEditorSubController::RefreshSubcontrollerItems()
{
    // A group that is not active skips this work, whereas RecreateSubcontrollers passes the call
    // on regardless.
    if (!_active)
        return;
    for (const auto& category : _subCategoriesSubControllers)
        category->RefreshSubcontrollerItems();
}

void PlayerProfileCategoryNoEditorSubController::RecreateSubcontrollers()
{
    for (const auto& category : _subCategoriesSubControllers)
        category->RecreateSubcontrollers();
}

void PlayerProfileCategoryNoEditorSubController::Dispose()
{
    for (const auto& category : _subCategoriesSubControllers)
        category->Dispose();
    // The pointer does not own its category, so it is reset before the vector drops its
    // references. Afterwards HasBadge and RequiresVisibility return false, as any_of does on an
    // empty range.
    _activeSubCategory = nullptr;
    _subCategoriesSubControllers.clear();
}

} // namespace Ruvadi::Social::Profile
