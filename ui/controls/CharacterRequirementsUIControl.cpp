/*
 * Shows a requirements record as row objects made from a template under the scroll content. Each
 * record first sets the enabled and active state, then the old rows are destroyed and new ones
 * built. The row list links the steps: building appends to it, cleanup hands it to DestroyRows,
 * and lookup by index reads it. A flag held during a rebuild drops the rows of a record that
 * arrives from inside it.
 */
#include "ui/controls/CharacterRequirementsUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/ICharacterRequirementListItem.h"
#include "ui/controls/ListRows.h"

#include <memory>
#include <vector>

namespace Ruvadi::UI::Controls
{

std::shared_ptr<Engine::Component> CharacterRequirementsUIControl::Clone() const
{
    auto copy = NewCopy<CharacterRequirementsUIControl>();
    if (copy == nullptr)
        return nullptr;
    CopyScrollRectTo(*copy);
    copy->_prefab = _prefab;
    return copy;
}

const Core::LogGroup& CharacterRequirementsUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void CharacterRequirementsUIControl::FindComponents()
{
    Engine::RectTransform* content = Content();
    _contentSizeFitter =
        Engine::MakeWeakRef(content != nullptr ? content->Owner().GetComponent<Engine::ContentSizeFitter>() : nullptr);
}

void CharacterRequirementsUIControl::OnRequirementData(const Framework::CharacterRequirementsData& data)
{
    // Both switches are set before the rebuild check, so a record arriving mid-build still changes
    // them.
    SetEnabled(_shouldOverrideEnabled ? _overrideEnableValue : true);
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : data.IsActive);
    // A record that arrives while the rows are being built (from a row's own set-up) is not shown.
    if (_isProcessingData)
        return;
    _isProcessingData = true;
    CleanupObjects();
    BuildRows(data);
    _isProcessingData = false;
}

void CharacterRequirementsUIControl::BuildRows(const Framework::CharacterRequirementsData& data)
{
    // The old rows are already destroyed here, so a record without a list leaves the view empty.
    if (data.Requirements == nullptr)
        return;
    Engine::RectTransform* content = Content();
    for (const auto& requirement : *data.Requirements)
    {
        // Tested inside the loop, so an empty requirement list without a template logs nothing.
        if (_prefab == nullptr)
        {
            Log().Warning("Prefab for list with id {0} is null.", Id());
            return;
        }
        Engine::GameObject& row =
            _prefab->Instantiate(GetRuntime(), content != nullptr ? &content->Owner().GetTransform() : nullptr);
        // Kept before the component lookup: a row without the component still takes its slot, so
        // indices stay in step with the requirements and cleanup reaches it.
        _instantiatedObjects.emplace_back(&row);
        if (auto* item = row.GetComponent<ICharacterRequirementListItem>())
            item->Init(requirement);
        else
            Log().Warning("Row template {0} of list with id {1} has no requirement row", _prefab->Name(), Id());
    }
}

void CharacterRequirementsUIControl::CleanupObjects()
{
    DestroyRows(_instantiatedObjects, Log(), "Destroyed requirement row ");
}

void CharacterRequirementsUIControl::RefreshLayout()
{
    if (Engine::RectTransform* content = Content())
        Controls::RefreshLayout(_contentSizeFitter.Get(), *content);
}

ICharacterRequirementListItem* CharacterRequirementsUIControl::Row(std::size_t index) const
{
    if (index >= _instantiatedObjects.size())
        return nullptr;
    Engine::GameObject* row = _instantiatedObjects[index].Get();
    return row != nullptr ? row->GetComponent<ICharacterRequirementListItem>() : nullptr;
}

} // namespace Ruvadi::UI::Controls
