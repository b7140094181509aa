#pragma once
// The view of a character requirements element on a scroll view: one row per requirement line, made from the row
// template under the view's content and filled by the row's ICharacterRequirementListItem (a line of no known kind
// gives a hidden row). Every record rebuilds all rows; a record that arrives while rows are being built is ignored.
// The bound-control shape without a world camera, channels or character ids. Main thread only.
//
//     auto& requirements = view.AddComponent<CharacterRequirementsUIControl>();   // the view's content is set
//     requirements.SetPrefab(rowTemplate);
//     requirements.SetId("Mission_Controller.requirements");
//     requirements.Register(/*registerFromList*/ false);

#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/BoundUIControl.h"
#include "ui/framework/elements/CharacterRequirementsElement.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class ContentSizeFitter;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class ICharacterRequirementListItem;

inline constexpr BoundControlTraits kRequirementsTraits{
    .Channels = kNoChannels, .CharacterIds = false, .WorldCamera = false, .KeepsListFlag = false};

class CharacterRequirementsUIControl
    : public BoundUIControl<Engine::ScrollRect, Framework::CharacterRequirementsData, kRequirementsTraits>
{
public:
    static constexpr const char* kLogGroup = "ui.character_requirements_ui_control";

    // The row template: its root carries a component implementing ICharacterRequirementListItem.
    void SetPrefab(std::shared_ptr<const Engine::ObjectTemplate> prefab) { _prefab = std::move(prefab); }
    // A copy for a copy of the object: the scroll view's authored fields, the template's id and the row template.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

    // Shows the record: the object active per the record (or the override), then the rows rebuilt.
    void OnRequirementData(const Framework::CharacterRequirementsData& data);
    // Destroys the rows, from the last to the first.
    void CleanupObjects();
    // Switches the content's size fitter on, rebuilds the content's layout at once, and switches the fitter off.
    void RefreshLayout();

    // The row objects, in requirement order (hidden rows included).
    [[nodiscard]] const std::vector<Engine::ObjectRef>& RowObjects() const { return _instantiatedObjects; }
    // The row of a line, or null when it has gone or has no row component.
    [[nodiscard]] ICharacterRequirementListItem* Row(std::size_t index) const;

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void FindComponents() override;
    void Render(const Framework::CharacterRequirementsData& record) override { OnRequirementData(record); }
    void OnCleanup() override { CleanupObjects(); }

private:
    void BuildRows(const Framework::CharacterRequirementsData& data);

    std::shared_ptr<const Engine::ObjectTemplate> _prefab;
    Engine::WeakRef<Engine::ContentSizeFitter> _contentSizeFitter;
    std::vector<Engine::ObjectRef> _instantiatedObjects;
    bool _isProcessingData = false;
};

} // namespace Ruvadi::UI::Controls
