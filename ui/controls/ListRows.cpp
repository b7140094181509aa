/*
 * Names, registers, disposes and destroys the controls inside list rows, and holds back layout
 * rebuilds until a list is ready for them. Registration gathers a row's own controls, asks an id
 * maker for new ids and registers those that get one; teardown walks the full tree, nested lists
 * included, and disposes the controls while their objects still exist. SizeFitterQueue is filled
 * while rows change and emptied by Flush, which checks through object references what still lives
 * before touching it.
 */
#include "ui/controls/ListRows.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/IRowList.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/controls/UIControlHelper.h"

#include <algorithm>

namespace Ruvadi::UI::Controls
{

namespace
{

// The controls of the row's tree in the tree's order (inactive parts included), without those below a list control
// nested in the row: that list names and registers its own rows.
std::vector<Framework::IUIControl*> RowOwnControls(Engine::GameObject& row)
{
    // A depth-first walk with its own stack: a row with children A and B, where A holds A1, yields
    // the controls of row, A, A1, B.
    std::vector<Framework::IUIControl*> controls;
    std::vector<Engine::GameObject*> pending{&row};
    while (!pending.empty())
    {
        Engine::GameObject* object = pending.back();
        pending.pop_back();
        for (Framework::IUIControl* control : object->GetComponents<Framework::IUIControl>())
            controls.push_back(control);
        // The nested list's own controls are in the result by now, so only its children are left
        // out. The row's object is exempt: a row that is itself a list still has its children
        // walked.
        if (object != &row && object->GetComponent<IRowList>() != nullptr)
            continue;
        const auto& children = object->GetTransform().Children();
        // Pushed last to first, because the stack hands back the latest entry first.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(&(*child)->Owner());
    }
    return controls;
}

} // namespace

RowControlIdMaker ListItemIds(std::string subControllerPrefix, std::string listId, Framework::IdList ids)
{
    // The closure owns its strings and id list handle, so the maker stays usable after the
    // caller's arguments are gone.
    return [prefix = std::move(subControllerPrefix), listId = std::move(listId),
            ids = std::move(ids)](Framework::IUIControl& control, int rowNumber)
    {
        return Framework::UIControlHelper::GetUIControlIdInList(control, rowNumber, prefix, listId, ids.get());
    };
}

int RegisterRowControls(Engine::GameObject& row, int rowNumber, const RowControlIdMaker& makeId, bool registerFromList,
                        const Core::LogGroup& log)
{
    int registered = 0;
    // The controls are gathered in full before the first is renamed, so nothing that registration
    // does to the tree can disturb the walk.
    for (Framework::IUIControl* control : RowOwnControls(row))
    {
        if (control->Id().empty())
            continue;
        control->SetId(makeId(*control, rowNumber));
        // The empty id is stored on the control by now, so unless something names it again, a
        // later pass skips it at the check above.
        if (control->Id().empty())
            continue;
        // A failure ends neither the loop nor the new name: the control keeps its id, is left out
        // of the count, and the next one is tried.
        if (auto result = control->Register(registerFromList); !result)
            log.Error("{0}: {1}", control->Id(), result.Error().Message);
        else
            ++registered;
    }
    return registered;
}

int RegisterRowControls(Engine::GameObject& row, int rowNumber, std::string_view subControllerPrefix,
                        std::string_view listId, const Framework::IdList& ids, bool registerFromList,
                        const Core::LogGroup& log)
{
    return RegisterRowControls(row, rowNumber, ListItemIds(std::string(subControllerPrefix), std::string(listId), ids),
                               registerFromList, log);
}

void DisposeRowTree(Engine::GameObject& row)
{
    // Unlike registration, this also goes below nested lists, so the controls in their rows are
    // disposed along with the outer row's.
    for (Framework::IUIControl* control :
         row.GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
        control->Dispose();
}

void DestroyRows(std::vector<Engine::ObjectRef>& rows, const Core::LogGroup& log, std::string_view tracePrefix)
{
    // The test comes before the decrement, so three rows give 2, 1, 0 and an empty list gives no
    // pass, without the unsigned index wrapping inside the loop.
    for (std::size_t index = rows.size(); index-- > 0;)
    {
        Engine::GameObject* row = rows[index].Get();
        if (row == nullptr)
            continue;
        DisposeRowTree(*row);
        row->GetRuntime().Destroy(*row);
        log.Trace("{0}{1}", tracePrefix, index);
    }
    rows.clear();
}

void SizeFitterQueue::Queue(Engine::ContentSizeFitter* fitter, Engine::RectTransform& rect)
{
    // A null fitter is a key like any other: two rects queued without a fitter share one entry,
    // and the later rect takes it.
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [fitter](const Entry& entry) { return entry.Fitter == fitter; });
    // The bare fitter pointer serves as the key; the object references are what later tell whether
    // the fitter and rect still exist.
    Entry entry{.Fitter = fitter,
                .FitterObject = fitter != nullptr ? Engine::ObjectRef(&fitter->Owner()) : Engine::ObjectRef(),
                .RectObject = Engine::ObjectRef(&rect.Owner())};
    if (found != m_entries.end())
        *found = entry;
    else
        m_entries.push_back(entry);
}

bool SizeFitterQueue::QueueIfAbsent(Engine::ContentSizeFitter* fitter, Engine::RectTransform& rect)
{
    if (std::any_of(m_entries.begin(), m_entries.end(),
                    [fitter](const Entry& entry) { return entry.Fitter == fitter; }))
        return false;
    Queue(fitter, rect);
    return true;
}

bool SizeFitterQueue::QueueParentLayoutGroups(Engine::RectTransform& content)
{
    bool queued = false;
    for (Engine::HorizontalOrVerticalLayoutGroup* group :
         content.Owner().GetComponentsInParent<Engine::HorizontalOrVerticalLayoutGroup>(Engine::IncludeInactive::Yes))
    {
        Engine::GameObject& owner = group->Owner();
        auto* fitter = owner.GetComponent<Engine::ContentSizeFitter>();
        Engine::RectTransform* rect = Engine::RectTransform::Of(owner);
        // This ends the walk rather than skipping one group: with fitters on the content and its
        // grandparent but not on the parent between them, only the content's is queued.
        if (fitter == nullptr || rect == nullptr)
            break;
        QueueIfAbsent(fitter, *rect);
        queued = true;
    }
    return queued;
}

void SizeFitterQueue::Flush()
{
    // Taken first: a rebuild may queue again, for the next flush.
    std::vector<Entry> entries = std::move(m_entries);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before anything
    // can queue again.
    m_entries.clear();
    for (const Entry& entry : entries)
    {
        Engine::ContentSizeFitter* fitter = nullptr;
        // The stored pointer is only compared until the live object confirms that this is still
        // its fitter, so one removed or replaced since queuing is never dereferenced.
        if (Engine::GameObject* owner = entry.FitterObject.Get())
            fitter = owner->GetComponent<Engine::ContentSizeFitter>() == entry.Fitter ? entry.Fitter : nullptr;
        Engine::GameObject* rectOwner = entry.RectObject.Get();
        Engine::RectTransform* rect = rectOwner != nullptr ? Engine::RectTransform::Of(*rectOwner) : nullptr;
        // A flip, not a set: an enabled fitter is off during the rebuild and a disabled one is on,
        // and the second flip restores either state.
        if (fitter != nullptr)
            fitter->SetEnabled(!fitter->Enabled());
        if (rect != nullptr)
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        if (fitter != nullptr)
            fitter->SetEnabled(!fitter->Enabled());
    }
}

void RefreshLayout(Engine::ContentSizeFitter* fitter, Engine::RectTransform& content)
{
    if (fitter != nullptr)
        fitter->SetEnabled(true);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Unlike Flush, this leaves the fitter disabled whatever its state was before.
    if (fitter != nullptr)
        fitter->SetEnabled(false);
}

} // namespace Ruvadi::UI::Controls
