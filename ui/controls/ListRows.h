#pragma once
// What the list controls share about their rows: the list-item ids given to the controls inside a row (and their
// registration), the disposal and destruction of row objects, the queue of size-fitter rebuilds a list performs once
// in its late step, and the layout refresh of a list's content. Main thread only.
//
//     RegisterRowControls(row, 3, "sub_", "Quest.list_rewards", data._idList, /*registerFromList*/ true);
//     DestroyRows(_instantiatedObjects, Log(), "Destroyed list object ");
//     _sizeFitters.QueueParentLayoutGroups(content);  // late step: _sizeFitters.Flush();

#include "engine/ObjectRef.h"
#include "ui/framework/elements/ListElement.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class ContentSizeFitter;
class GameObject;
class RectTransform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework
{
class IUIControl;
}

namespace Ruvadi::UI::Controls
{

// The id a control in a row takes from the row number; an empty result leaves the control unregistered.
using RowControlIdMaker = std::function<std::string(Framework::IUIControl& control, int rowNumber)>;

// The list-item form: listId "." prefix rowNumber "." original id (the Character form for Character controls, the
// default form with an error for a row beyond a non-empty id list).
[[nodiscard]] RowControlIdMaker ListItemIds(std::string subControllerPrefix, std::string listId, Framework::IdList ids);

// Every control in the row's tree (inactive parts included) whose id is not empty takes the id the maker gives and,
// when that is not empty, registers (with the flag given). A list nested in the row (an `IRowList` below the row's
// own object) is itself renamed, but what lies below it is its own rows', which it names: they are left alone. A registration that fails is logged in `log`. Returns
// the number of controls registered.
int RegisterRowControls(Engine::GameObject& row, int rowNumber, const RowControlIdMaker& makeId, bool registerFromList,
                        const Core::LogGroup& log);
// The same with the list-item form.
int RegisterRowControls(Engine::GameObject& row, int rowNumber, std::string_view subControllerPrefix,
                        std::string_view listId, const Framework::IdList& ids, bool registerFromList,
                        const Core::LogGroup& log);

// Disposes every control in the tree, inactive parts included, in the tree's order.
void DisposeRowTree(Engine::GameObject& row);

// From the last row to the first: disposes its controls, destroys it (at the frame's end inside a frame) and traces
// tracePrefix followed by its row number; then empties the list. Rows that have gone already are skipped; a row that
// is already being destroyed (with the list's own object, say) is only disposed, as destroying it again does nothing.
void DestroyRows(std::vector<Engine::ObjectRef>& rows, const Core::LogGroup& log, std::string_view tracePrefix);

// Size fitters whose rect a list rebuilds once, later (in its late step): one entry per fitter, in the order first
// queued. A fitter that has gone by the flush is skipped; its rect is still rebuilt while the rect lives.
class SizeFitterQueue
{
public:
    // Puts the pair in, replacing the rect of an entry for the same fitter (which keeps its place).
    void Queue(Engine::ContentSizeFitter* fitter, Engine::RectTransform& rect);
    // Puts the pair in only when the fitter has no entry yet; true when it was added.
    bool QueueIfAbsent(Engine::ContentSizeFitter* fitter, Engine::RectTransform& rect);
    // Walks the horizontal or vertical layout groups from the content's object up through its ancestors (inactive
    // ones included), stopping at the first whose object has no size fitter; each one before it queues (its fitter,
    // its rect) when the fitter has no entry yet. True when anything was queued or already waits.
    bool QueueParentLayoutGroups(Engine::RectTransform& content);
    // For each entry in order: flips the fitter's enabled state, rebuilds the rect's layout at once, flips the
    // fitter back; then empties the queue.
    void Flush();
    [[nodiscard]] bool Empty() const { return m_entries.empty(); }
    [[nodiscard]] std::size_t Size() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

private:
    struct Entry
    {
        Engine::ContentSizeFitter* Fitter = nullptr;
        Engine::ObjectRef FitterObject;
        Engine::ObjectRef RectObject;
    };
    std::vector<Entry> m_entries;
};

// Enables the fitter (when there is one), rebuilds the content's layout at once, then disables the fitter.
void RefreshLayout(Engine::ContentSizeFitter* fitter, Engine::RectTransform& content);

} // namespace Ruvadi::UI::Controls
