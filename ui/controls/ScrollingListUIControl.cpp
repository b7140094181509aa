/*
 * Shows a bound list element as scrolling rows: one object per row, the same with snapping to a
 * target, or a window of pooled objects reused while scrolling. Records arrive through Render and
 * pass to OnListElementData, which reorders or rebuilds rows, refreshes the layout and starts
 * jumps. Scroll events drive recycling and pull-to-refresh, while LateUpdate flushes queued layout
 * work and advances a snap. Recycling and snapping rely on positions that Start measures once.
 * Because an update can arrive inside another, a busy flag and an update counter decide which
 * record is built and kept.
 */
#include "ui/controls/ScrollingListUIControl.h"

#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Finger.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/framework/api/IUIElementInteractable.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::UI::Controls
{
namespace
{

// A world point into a transform's local space (exact without rotated non-uniform scales).
Engine::Vector3 ToLocalPoint(const Engine::Transform& pose, Engine::Vector3 world)
{
    // The position is taken off first, then the rotation is undone, then the scale. For an
    // unrotated transform at x = 10 with scale 2, a world x of 14 becomes (14 - 10) / 2 = 2. An
    // axis with scale 0 gives 0 instead of a division by zero.
    const Engine::Vector3 offset = pose.Rotation().Inverse() * (world - pose.Position());
    const Engine::Vector3 scale = pose.LossyScale();
    return {scale.x != 0.0f ? offset.x / scale.x : 0.0f, scale.y != 0.0f ? offset.y / scale.y : 0.0f,
            scale.z != 0.0f ? offset.z / scale.z : 0.0f};
}

// For a difference between two points, not a place: the transform's position plays no part, and
// only rotation and scale are undone.
Engine::Vector3 ToLocalVector(const Engine::Transform& pose, Engine::Vector3 world)
{
    const Engine::Vector3 turned = pose.Rotation().Inverse() * world;
    const Engine::Vector3 scale = pose.LossyScale();
    return {scale.x != 0.0f ? turned.x / scale.x : 0.0f, scale.y != 0.0f ? turned.y / scale.y : 0.0f,
            scale.z != 0.0f ? turned.z / scale.z : 0.0f};
}

// The reverse of ToLocalVector, so the steps run the other way round: scale first, then rotate.
// Swapped, the scale would act along the wrong axes of a rotated transform.
Engine::Vector3 ToWorldVector(const Engine::Transform& pose, Engine::Vector3 local)
{
    const Engine::Vector3 scale = pose.LossyScale();
    return pose.Rotation() * Engine::Vector3{local.x * scale.x, local.y * scale.y, local.z * scale.z};
}

float Length(Engine::Vector2 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

const Core::LogGroup& ScrollingListUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void ScrollingListUIControl::SetPoolObjectPrefab(Boot::Services::PoolObject* row)
{
    _poolObjectPrefab = Engine::MakeWeakRef(row);
}

// Carries over settings only. Rows, listeners, the window position and any snap in progress stay
// with the original, so the copy starts without rows and sets itself up in its own Start.
std::shared_ptr<Engine::Component> ScrollingListUIControl::Clone() const
{
    auto copy = NewCopy<ScrollingListUIControl>();
    if (copy == nullptr)
        return nullptr;
    CopyScrollRectTo(*copy);
    copy->_subControllerPrefix = _subControllerPrefix;
    copy->_pullDownToRefresh = _pullDownToRefresh;
    copy->_refreshIconPrefab = _refreshIconPrefab;
    copy->_mode = _mode;
    copy->_prefab = _prefab;
    copy->_refreshContentSizeFitterAfterInit = _refreshContentSizeFitterAfterInit;
    copy->_windowSize = _windowSize;
    // The pool object, the camera and the snap target are copied as they stand, so at this point
    // they still name the original's objects; OnCloned maps them afterwards.
    copy->_poolObjectPrefab = _poolObjectPrefab;
    copy->_camera = _camera;
    copy->m_snapTargetObject = m_snapTargetObject;
    copy->_snapThreshold = _snapThreshold;
    copy->_snappingSpeed = _snappingSpeed;
    copy->_allowEventBubbling = _allowEventBubbling;
    return copy;
}

// Runs the references that Clone took over unchanged through the table of copies, so that a copied
// tree can use its own row, camera and snap target.
void ScrollingListUIControl::OnCloned(const Engine::CloneMap& copies)
{
    ScrollRect::OnCloned(copies);
    _poolObjectPrefab = copies.Remap(_poolObjectPrefab);
    _camera = copies.Remap(_camera);
    m_snapTargetObject = copies.Find(m_snapTargetObject.Get());
}

Boot::Services::PoolObject* ScrollingListUIControl::PoolObjectPrefab() const
{
    return _poolObjectPrefab.Get();
}

void ScrollingListUIControl::SetCamera(Engine::Camera* camera)
{
    _camera = Engine::MakeWeakRef(camera);
}

void ScrollingListUIControl::SetSnapTarget(Engine::Transform* target)
{
    // Null clears the target. The object is kept rather than its position, which Start reads
    // later, so a new target set after Start does not move the snap point.
    m_snapTargetObject = target != nullptr ? Engine::ObjectRef(&target->Owner()) : Engine::ObjectRef();
}

// One entry per row in row order, null where a row object has been destroyed elsewhere. Pooled
// rows are not entered in this list, so it stays empty in RECYCLE mode.
std::vector<Engine::GameObject*> ScrollingListUIControl::RowObjects() const
{
    std::vector<Engine::GameObject*> rows;
    for (const auto& row : _instantiatedObjects)
        rows.push_back(row.Get());
    return rows;
}

Engine::GameObject* ScrollingListUIControl::RefreshIcon() const
{
    return _refreshIconInstance.Get();
}

Engine::Camera* ScrollingListUIControl::CameraInUse() const
{
    return _camera.Get();
}

Engine::ContentSizeFitter* ScrollingListUIControl::ContentFitter() const
{
    return _contentSizeFitter.Get();
}

// Set-up, once, when the control first becomes active.
void ScrollingListUIControl::Start()
{
    ScrollRect::Start();
    m_started = true;
    // The listeners below hold the control weakly: an event that reaches one after the control is
    // gone finds null and does nothing.
    auto weak = Engine::MakeWeakRef(this);
    if (_pullDownToRefresh == Refresh::ENABLED)
    {
        m_refreshListener = ScrollRect::OnValueChanged().AddListener(
            [weak](Engine::Vector2 position)
            {
                if (auto* live = weak.Get())
                    live->SetRefreshStatusAndIcon(position);
            });
        // Fingers are watched through the runtime's gesture system, not through this object's own
        // drag events, because a refresh needs to know when the finger goes down and when it
        // lifts.
        auto& gestures = GetRuntime().Extension<Engine::GestureSystem>();
        m_fingerDownListener = gestures.OnFingerDown().AddListener(
            [weak](const Engine::Finger& finger)
            {
                if (auto* live = weak.Get())
                    live->SetTapDown(finger);
            });
        m_fingerUpListener = gestures.OnFingerUp().AddListener(
            [weak](const Engine::Finger& finger)
            {
                if (auto* live = weak.Get())
                    live->SetRefreshOnTapRelease(finger);
            });
        if (_refreshIconPrefab != nullptr)
        {
            Engine::GameObject& icon = _refreshIconPrefab->Instantiate(GetRuntime(), &Owner().GetTransform());
            if (Engine::RectTransform* rect = Engine::RectTransform::Of(icon))
            {
                // The icon's centre goes half its height plus the padding below its anchor. For an
                // icon 80 high that is -(40 + REFRESH_ICON_PADDING).
                const float h = rect->SizeDelta().y;
                (void)rect->SetAnchoredPosition({0.0f, -(h * 0.5f + REFRESH_ICON_PADDING)});
            }
            // Hidden until SetRefreshStatusAndIcon sees a pull that is long enough; a record with
            // _doneRefreshing hides it again.
            icon.SetActive(false);
            _refreshIconInstance = &icon;
        }
    }
    // A camera given through SetCamera or by cloning comes first; the main camera only fills the
    // gap.
    if (_camera.Get() == nullptr)
        _camera = Engine::MakeWeakRef(Engine::Camera::Main(GetRuntime()));
    Engine::Camera* camera = CameraInUse();
    if (_mode == Mode::RECYCLE && camera != nullptr)
    {
        if (Engine::RectTransform* viewport = Viewport())
        {
            // Corners run clockwise from the bottom left, so 1 is the top left and 3 the bottom
            // right. They are measured once, in screen space, and OnValueChanged compares the
            // outermost rows with them.
            const auto corners = viewport->GetWorldCorners();
            _worldViewportTopLeftCorner = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
            _worldViewportBottomRightCorner = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[3]);
        }
        if (Engine::RectTransform* content = Content())
        {
            _horizontalOrVerticalLayoutGroup =
                Engine::MakeWeakRef(content->Owner().GetComponent<Engine::HorizontalOrVerticalLayoutGroup>());
            _gridLayoutGroup = Engine::MakeWeakRef(content->Owner().GetComponent<Engine::GridLayoutGroup>());
        }
        // The grid decides later how a row is measured: by its cell size with no gap, instead of
        // by its rectangle plus the group's spacing.
        _isGrid = _gridLayoutGroup.Get() != nullptr;
        if (_isGrid && _gridLayoutGroup.Get()->GetConstraint() == Engine::GridLayoutGroup::Constraint::Flexible)
            Log().Error("Recycling is not supported for flexible constraint grids");
        m_valueChangedListener = ScrollRect::OnValueChanged().AddListener(
            [weak](Engine::Vector2 position)
            {
                if (auto* live = weak.Get())
                    live->OnValueChanged(position);
            });
    }
    if (_mode == Mode::SNAP && camera != nullptr)
    {
        if (Engine::GameObject* target = m_snapTargetObject.Get())
        {
            // The target is fixed in camera space here, because SnapPhase compares rows with it in
            // that space.
            const Engine::Vector3 local =
                ToLocalPoint(camera->Owner().GetTransform(), target->GetTransform().Position());
            _snapTargetPosInCameraSpace = {local.x, local.y};
        }
        // Without this the scroll view would hold the content at its edges, and the first or last
        // row might never reach the snap target.
        SetMovementType(MovementType::Unrestricted);
    }
}

Core::Result<void> ScrollingListUIControl::Register(bool registerFromList)
{
    // Raised only for the length of the base registration. Render and AfterBinding read it to tell
    // a first binding, which must build the rows, from an ordinary update.
    m_registering = true;
    auto result = BoundUIControl::Register(registerFromList);
    m_registering = false;
    return result;
}

void ScrollingListUIControl::FindComponents()
{
    Engine::RectTransform* content = Content();
    // A content without a fitter is allowed: the reference is then null, and the places that queue
    // a fitter skip it.
    _contentSizeFitter =
        Engine::MakeWeakRef(content != nullptr ? content->Owner().GetComponent<Engine::ContentSizeFitter>() : nullptr);
}

// The binding of a registration builds every row, whatever the record says.
void ScrollingListUIControl::Render(const Record& record)
{
    // Works on a copy, so forcing the edit flag does not alter the element's own record.
    Framework::ListElementData data = record;
    if (m_registering)
        data._listEdited = true;
    OnListElementData(std::move(data));
}

void ScrollingListUIControl::AfterBinding()
{
    Engine::RectTransform* content = Content();
    if (!m_registering || BoundElement() == nullptr || content == nullptr)
        return;
    // Only a registration that brought at least one row queues the fitter. The work itself waits
    // for LateUpdate.
    if (Engine::ContentSizeFitter* fitter = ContentFitter(); fitter != nullptr && m_data._count >= 1)
    {
        _contentToRefresh.Queue(fitter, *content);
        _needsContentSizeFitterRefresh = true;
    }
}

void ScrollingListUIControl::OnListElementData(Framework::ListElementData newData)
{
    // Numbers this update so that the end of the method can tell whether another one came in
    // meanwhile. If this is 5 and a nested call takes 6, then 5 no longer matches m_updates and
    // the nested record stays in m_data.
    const std::uint64_t update = ++m_updates;
    Owner().SetActive(newData._isActive);
    // An order change takes the place of the usual processing: existing rows get new ids, and the
    // record's clear and edit flags are not looked at.
    if (newData._orderHasChanged)
        ReorderListWithIds(newData);
    else
        ProcessNewData(newData);
    // Only a rising value refreshes: after 4, a 5 does and a second 5 does not. It comes after the
    // rows were processed, so the layout is computed with the new ones.
    if (newData._refreshValue > _currRefreshValue)
    {
        RefreshLayout();
        _currRefreshValue = newData._refreshValue;
    }
    if (newData._doneRefreshing)
    {
        if (Engine::GameObject* icon = _refreshIconInstance.Get())
        {
            icon->SetActive(false);
            // Cleared before the record is stored, so m_data does not hold a request that has been
            // carried out.
            newData._doneRefreshing = false;
        }
    }
    // A negative index means no jump. This has to follow the rebuild, which clears _snapping and
    // may create the very row the jump names.
    if (newData._jumpToIndex >= 0)
        Jump(newData._jumpToIndex, newData);
    // An update that arrived while this one ran is newer: its record is the one kept.
    if (update == m_updates)
        m_data = std::move(newData);
}

void ScrollingListUIControl::Jump(int index, const Framework::ListElementData& newData)
{
    if (_mode == Mode::SNAP)
    {
        // The caller has ruled out negative indices, so only the upper end is checked. A row whose
        // object has been destroyed ends in the same warning.
        Engine::GameObject* row = index < static_cast<int>(_instantiatedObjects.size())
                                      ? _instantiatedObjects[static_cast<std::size_t>(index)].Get()
                                      : nullptr;
        if (row == nullptr)
        {
            Log().Warning("Jump to index {0} in list with id {1} names no row object ({2} rows); no snap", index, Id(),
                          _instantiatedObjects.size());
            return;
        }
        // Only names the goal; SnapPhase does the moving in later LateUpdate calls and skips its
        // search for the nearest row because _objectToSnap is set.
        _snapping = true;
        _objectToSnap = row;
        _objectToSnapIdx = index;
    }
    else if (_mode == Mode::LEGACY)
    {
        // Fewer than two rows have nowhere to go but the start of the list.
        const float along =
            newData._count >= 2 ? static_cast<float>(index) / static_cast<float>(newData._count - 1) : 0.0f;
        // The vertical position runs from 1 at the top to 0 at the bottom, hence the inversion.
        // Index 3 of 5 rows gives 3 / 4 = 0.75, so y becomes 0.25; a horizontal list uses 0.75
        // directly.
        const Engine::Vector2 position = NormalizedPosition();
        if (Vertical())
            (void)SetNormalizedPosition({position.x, 1.0f - along});
        else
            (void)SetNormalizedPosition({along, position.y});
    }
}

void ScrollingListUIControl::ProcessNewData(const Framework::ListElementData& newData)
{
    SetEnabled(EnabledValue());
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : newData._isActive);
    // Clearing comes before the edit check, so a record can empty the list without rebuilding it,
    // or with both flags set replace every row object instead of reusing it.
    if (newData._clearList)
        CleanupObjects();
    if (!newData._listEdited)
        return;
    // Registering rows can bring a further update back into this method. Building at once would
    // change the row list under the loop that is running, so the edit is only noted and the outer
    // call builds it.
    if (_isProcessingData)
    {
        m_pendingEdit = true;
        return;
    }
    Rebuild(newData);
    // An edit stored while the rebuild ran is built now, from the record kept last.
    while (m_pendingEdit)
    {
        m_pendingEdit = false;
        // A copy, because yet another nested update may replace m_data while this rebuild reads
        // the record. By now m_data holds the nested update's record, stored when that call ended.
        Framework::ListElementData stored = m_data;
        stored._listEdited = true;
        Rebuild(stored);
    }
}

void ScrollingListUIControl::Rebuild(const Framework::ListElementData& newData)
{
    // Marks the stretch in which nested edits are postponed. It includes the parent layout update,
    // so the flag must be cleared on the last line and not earlier.
    _isProcessingData = true;
    if (_mode == Mode::RECYCLE)
        ProcessListObjectsRecycle(newData);
    else
    {
        // The rows may change identity or number, so a snap towards one of the old ones is called
        // off.
        _snapping = false;
        ProcessListObjectsLegacy(newData);
    }
    UpdateParentLayoutGroups();
    _isProcessingData = false;
}

void ScrollingListUIControl::ProcessListObjectsLegacy(const Framework::ListElementData& newData)
{
    // Row objects are kept and reused, so what hangs on them from the previous record is disposed
    // first and registered afresh in the loop below.
    for (std::size_t i = _instantiatedObjects.size(); i-- > 0;)
        if (Engine::GameObject* row = _instantiatedObjects[i].Get())
            DisposeRowTree(*row);
    Engine::RectTransform* content = Content();
    // With 5 objects and a count of 7, five are reused and two are created. With a count of 3,
    // three are reused and the loop after this one destroys the last two.
    for (int r = 0; r < newData._count; ++r)
    {
        if (_prefab == nullptr)
        {
            // The template is asked for even when an existing object could serve. With a count of
            // 0 this point is not reached, and the surplus rows are still removed.
            Log().Warning("Prefab for list with id {0} is null.", Id());
            return;
        }
        Engine::GameObject* row = r < static_cast<int>(_instantiatedObjects.size())
                                      ? _instantiatedObjects[static_cast<std::size_t>(r)].Get()
                                      : nullptr;
        if (row == nullptr)
        {
            row = &_prefab->Instantiate(GetRuntime(), content != nullptr ? &content->Owner().GetTransform() : nullptr);
            if (r < static_cast<int>(_instantiatedObjects.size()))
                _instantiatedObjects[static_cast<std::size_t>(r)] = row; // one destroyed by someone else
            else
                _instantiatedObjects.emplace_back(row);
        }
        RegisterUIControls(*row, r, newData);
    }
    // A negative count is treated as 0, which empties the list and lets the loop end.
    while (static_cast<int>(_instantiatedObjects.size()) > std::max(newData._count, 0))
    {
        if (Engine::GameObject* row = _instantiatedObjects.back().Get())
            GetRuntime().Destroy(*row);
        _instantiatedObjects.pop_back();
    }
    if (_refreshContentSizeFitterAfterInit && content != nullptr)
    {
        if (Engine::ContentSizeFitter* fitter = ContentFitter())
        {
            // Only queued here; the flush happens in LateUpdate, once per frame at most, however
            // many rebuilds came before it.
            _contentToRefresh.Queue(fitter, *content);
            _needsContentSizeFitterRefresh = true;
        }
    }
}

void ScrollingListUIControl::ProcessListObjectsRecycle(const Framework::ListElementData& newData)
{
    Engine::RectTransform* content = Content();
    Boot::Services::PoolObject* prefab = _poolObjectPrefab.Get();
    if (content == nullptr || prefab == nullptr)
    {
        Log().Error("List with id {0} cannot recycle: it needs a content, a pool object and the pooling manager", Id());
        return;
    }
    // The first record creates the pool and fills the window: with a window of 8, 20 rows load 8
    // objects and 5 rows load 5. Later records work with the content's children.
    if (!_initializedPool)
    {
        _initializedPool = true;
        _windowStartPos = 0;
        Core::Singleton<Boot::Services::IPoolingManager>::Require().CreatePoolType(*prefab, _windowSize);
        const int rows = std::min(_windowSize, newData._count);
        for (int row = 0; row < rows; ++row)
            (void)LoadNewPooledObject(false, row, *content, newData, true);
        return;
    }
    const auto& children = content->Owner().GetTransform().Children();
    const int c = static_cast<int>(children.size());
    // The window still has room and the list has more rows than objects. With 5 children, a window
    // of 8 and 6 rows, min(1, 3) = 1 object is added, for the row right after the present ones.
    if (c < _windowSize && c < newData._count)
    {
        const int n = std::min(newData._count - c, _windowSize - c);
        for (int i = 0; i < n; ++i)
            (void)LoadNewPooledObject(false, _windowStartPos + c + i, *content, newData, true);
        return;
    }
    const int count = std::max(newData._count, 0);
    // Goes from the back so that the indices still to be visited stay valid. With 8 children and 5
    // rows, children 7, 6 and 5 are given back.
    for (int k = c - 1; k >= count; --k)
        ReturnToPool(children[static_cast<std::size_t>(k)]->Owner());
    // A window that would now reach beyond the last row starts where the rows still fill it, and the content is
    // placed as though it had recycled back to there.
    const int remaining = static_cast<int>(children.size());
    // Example: a window of 8 starts at row 10 and the list shrinks to 12 rows. 10 + 8 passes 12,
    // so the start becomes 12 - 8 = 4 and the content shifts by 6 rows.
    if (_windowStartPos + remaining > count)
    {
        const int start = std::max(0, count - _windowSize);
        ShiftContent(static_cast<float>(_windowStartPos - start));
        _windowStartPos = start;
    }
    // Child k shows row _windowStartPos + k. Recycling and reordering depend on the same rule, so
    // the children's order must match the row order.
    for (int k = 0; k < remaining; ++k)
        RegisterUIControls(children[static_cast<std::size_t>(k)]->Owner(), _windowStartPos + k, newData);
}

// Takes an object from the pool, places it at one end of the content and binds it to the given
// row. The result is null when no object was had, but also when the object has no rectangle.
Engine::RectTransform* ScrollingListUIControl::LoadNewPooledObject(bool atStart, int row, Engine::RectTransform& parent,
                                                                   const Framework::ListElementData& data, bool setName)
{
    Boot::Services::PoolObject* prefab = _poolObjectPrefab.Get();
    if (prefab == nullptr)
        return nullptr;
    Boot::Services::PoolObject* pooled =
        Core::Singleton<Boot::Services::IPoolingManager>::Require().GetPooledObject(prefab->PoolTypeId(), 0.0f);
    if (pooled == nullptr)
    {
        Log().Error("List with id {0} got no pooled object of {1}", Id(), prefab->PoolTypeId());
        return nullptr;
    }
    Engine::GameObject& object = pooled->Owner();
    Engine::Transform& transform = object.GetTransform();
    transform.SetParent(&parent.Owner().GetTransform());
    // A pooled object may come with the scale and depth of an earlier parent, so both are set back
    // before it is shown.
    transform.LocalScale = {1.0f, 1.0f, 1.0f};
    Engine::RectTransform* rect = Engine::RectTransform::Of(object);
    if (rect != nullptr)
    {
        const Engine::Vector3 at = rect->AnchoredPosition3D();
        (void)rect->SetAnchoredPosition3D({at.x, at.y, 0.0f});
    }
    else
        transform.LocalPosition.z = 0.0f;
    // The sibling order is the row order, so a row loaded while scrolling back must come first and
    // one loaded while scrolling on must come last.
    if (atStart)
        transform.SetAsFirstSibling();
    else
        transform.SetAsLastSibling();
    // The controls are bound to their row before the object is activated and initialised, so code
    // that runs on activation does not meet the previous row's ids.
    RegisterUIControls(object, row, data);
    // Only objects that fill the window are named. A recycled object keeps its old name, so Pool3
    // does not have to be showing row 3.
    if (setName)
        object.SetName("Pool" + std::to_string(row));
    object.SetActive(true);
    pooled->Init();
    return rect;
}

void ScrollingListUIControl::ReturnToPool(Engine::GameObject& child)
{
    // A child without a pool component does not belong to the pool and is destroyed instead.
    if (auto* pooled = child.GetComponent<Boot::Services::PoolObject>())
        Core::Singleton<Boot::Services::IPoolingManager>::Require().ReturnPooledObject(*pooled);
    else
        GetRuntime().Destroy(child);
}

void ScrollingListUIControl::RegisterUIControls(Engine::GameObject& object, int row,
                                                const Framework::ListElementData& data)
{
    (void)RegisterRowControls(object, row, _subControllerPrefix, Id(), data._idList, /*registerFromList*/ true, Log());
}

// Gives new ids to the rows in place; no object is moved, created or destroyed. In RECYCLE mode
// that covers just the rows in the window.
void ScrollingListUIControl::ReorderListWithIds(const Framework::ListElementData& newData)
{
    if (_mode == Mode::RECYCLE)
    {
        Engine::RectTransform* content = Content();
        if (_isProcessingData || content == nullptr)
            return;
        _isProcessingData = true;
        const auto& children = content->Owner().GetTransform().Children();
        for (std::size_t k = 0; k < children.size(); ++k)
            RegisterUIControls(children[k]->Owner(), _windowStartPos + static_cast<int>(k), newData);
        _isProcessingData = false;
        return;
    }
    const std::size_t ids = newData._idList != nullptr ? newData._idList->size() : 0;
    // Each id goes to the object at the same position, so a different number would leave rows
    // without an id or ids without a row. Nothing is changed then. A missing id list counts as 0.
    if (ids != _instantiatedObjects.size())
    {
        Log().Warning("New id list has count {0} but there are {1} objects instantiated. The two must match.", ids,
                      _instantiatedObjects.size());
        return;
    }
    if (_isProcessingData)
        return;
    _isProcessingData = true;
    for (std::size_t r = 0; r < _instantiatedObjects.size(); ++r)
        if (Engine::GameObject* row = _instantiatedObjects[r].Get())
            RegisterUIControls(*row, static_cast<int>(r), newData);
    _isProcessingData = false;
}

// Recycling: at most one row per value change.
void ScrollingListUIControl::OnValueChanged(Engine::Vector2 /*position*/)
{
    Engine::RectTransform* content = Content();
    // If every row fits into the window there is nothing to exchange.
    if (_mode != Mode::RECYCLE || m_data._count <= _windowSize || content == nullptr)
        return;
    const auto& children = content->Owner().GetTransform().Children();
    if (children.empty())
        return;
    const bool vertical = Vertical();
    // p grows from the start of the list to its end in both directions; the vertical value has to
    // be inverted because it is 1 at the top.
    const float p = vertical ? 1.0f - VerticalNormalizedPosition() : HorizontalNormalizedPosition();
    Engine::Camera* camera = CameraInUse();
    const auto rowSize = [&](const Engine::GameObject& child)
    {
        if (Engine::GridLayoutGroup* grid = _isGrid ? _gridLayoutGroup.Get() : nullptr)
            return vertical ? grid->CellSize().y : grid->CellSize().x;
        const Engine::RectTransform* rect = Engine::RectTransform::Of(child);
        if (rect == nullptr)
            return 0.0f;
        return vertical ? rect->GetRect().height : rect->GetRect().width;
    };
    // In the first half only a step towards the start is considered, and only if a row exists
    // before the window.
    if (p <= MiddleNormalizedPosition && _windowStartPos >= 1)
    {
        const Engine::GameObject& first = children.front()->Owner();
        const Engine::RectTransform* rect = Engine::RectTransform::Of(first);
        if (rect == nullptr)
            return;
        // Compares the top left corners of the first row and the viewport. Nearer than one row
        // size means the loaded rows are about to run out on this side.
        const Engine::Vector2 corner =
            Engine::RectTransformUtility::WorldToScreenPoint(camera, rect->GetWorldCorners()[1]);
        const float distance = vertical ? std::fabs(_worldViewportTopLeftCorner.y - corner.y)
                                        : std::fabs(_worldViewportTopLeftCorner.x - corner.x);
        if (distance < rowSize(first))
            RecycleEndToStart();
    }
    else if (p > MiddleNormalizedPosition && _windowStartPos + _windowSize <= m_data._count - 1)
    {
        // Rows remain beyond the window here. With 20 rows and a window of 8, the last start that
        // gets this far is 11; the step then makes the window 12 to 19, and 12 + 8 <= 19 no longer
        // holds.
        const Engine::GameObject& last = children.back()->Owner();
        const Engine::RectTransform* rect = Engine::RectTransform::Of(last);
        if (rect == nullptr)
            return;
        // The mirror of the case above, with the bottom right corners of the last row and the
        // viewport.
        const Engine::Vector2 corner =
            Engine::RectTransformUtility::WorldToScreenPoint(camera, rect->GetWorldCorners()[3]);
        const float distance = vertical ? std::fabs(_worldViewportBottomRightCorner.y - corner.y)
                                        : std::fabs(_worldViewportBottomRightCorner.x - corner.x);
        if (distance < rowSize(last))
            RecycleStartToEnd();
    }
}

float ScrollingListUIControl::RecycleGap() const
{
    if (_isGrid)
        return 0.0f;
    const Engine::HorizontalOrVerticalLayoutGroup* group = _horizontalOrVerticalLayoutGroup.Get();
    return group != nullptr ? group->Spacing() : 0.0f;
}

// Moves the content as `rows` steps of recycling towards the start would (a negative count: towards the end).
void ScrollingListUIControl::ShiftContent(float rows)
{
    Engine::RectTransform* content = Content();
    if (content == nullptr || rows == 0.0f)
        return;
    float size = 0.0f;
    if (Engine::GridLayoutGroup* grid = _isGrid ? _gridLayoutGroup.Get() : nullptr)
        size = Vertical() ? grid->CellSize().y : grid->CellSize().x;
    else if (!content->Owner().GetTransform().Children().empty())
    {
        const auto* rect = Engine::RectTransform::Of(content->Owner().GetTransform().Children().front()->Owner());
        size = rect == nullptr ? 0.0f : Vertical() ? rect->GetRect().height : rect->GetRect().width;
    }
    // Rows 100 high with a spacing of 10, moved by 6 steps, give 660. Vertical content goes up by
    // that amount and horizontal content goes left, the same directions as in RecycleEndToStart.
    const float step = (size + RecycleGap()) * rows;
    const Engine::Vector2 at = content->AnchoredPosition();
    (void)content->SetAnchoredPosition(Vertical() ? Engine::Vector2{at.x, at.y + step}
                                                  : Engine::Vector2{at.x - step, at.y});
}

void ScrollingListUIControl::RecycleEndToStart()
{
    Engine::RectTransform* content = Content();
    if (content == nullptr || content->Owner().GetTransform().Children().empty())
        return;
    // Tells OnDrag that the content has jumped, so a running drag has to be started again.
    _didRecycle = true;
    ReturnToPool(content->Owner().GetTransform().Children().back()->Owner());
    // Lowered before the load, because the row wanted is the one just before the old window: from
    // a start of 4, row 3 is loaded.
    --_windowStartPos;
    Engine::RectTransform* loaded = LoadNewPooledObject(true, _windowStartPos, *content, m_data, false);
    const float s = loaded == nullptr ? 0.0f : Vertical() ? loaded->GetRect().height : loaded->GetRect().width;
    const float g = RecycleGap();
    // A new first row pushes the others along by its size plus the gap. Moving the content back by
    // the same amount, 110 for a size of 100 and a gap of 10, keeps the visible rows where they
    // were.
    const Engine::Vector2 at = content->AnchoredPosition();
    (void)content->SetAnchoredPosition(Vertical() ? Engine::Vector2{at.x, at.y + s + g}
                                                  : Engine::Vector2{at.x - (s + g), at.y});
}

void ScrollingListUIControl::RecycleStartToEnd()
{
    Engine::RectTransform* content = Content();
    if (content == nullptr || content->Owner().GetTransform().Children().empty())
        return;
    _didRecycle = true;
    ReturnToPool(content->Owner().GetTransform().Children().front()->Owner());
    // The start is still the old one here, so start + size is the first row after the window:
    // start 3 and size 8 load row 11. Raising it then makes the window 4 to 11.
    Engine::RectTransform* loaded = LoadNewPooledObject(false, _windowStartPos + _windowSize, *content, m_data, false);
    ++_windowStartPos;
    const float s = loaded == nullptr ? 0.0f : Vertical() ? loaded->GetRect().height : loaded->GetRect().width;
    const float g = RecycleGap();
    // Taking the first row away pulls the others towards the start, so the content moves the
    // opposite way to RecycleEndToStart.
    const Engine::Vector2 at = content->AnchoredPosition();
    (void)content->SetAnchoredPosition(Vertical() ? Engine::Vector2{at.x, at.y - (s + g)}
                                                  : Engine::Vector2{at.x + s + g, at.y});
}

void ScrollingListUIControl::OwnBeginDrag(Engine::PointerEventData& data)
{
    _snapping = false;
    _isDragging = true;
    // Forgotten so that the release picks the row nearest to where the drag ended, not the goal of
    // an earlier jump.
    _objectToSnap.Reset();
    ScrollRect::OnBeginDrag(data);
    Forward(&ScrollingListUIControl::OnBeginDrag, data);
}

void ScrollingListUIControl::OwnEndDrag(Engine::PointerEventData& data)
{
    _isDragging = false;
    // Set in every mode, but only SNAP acts on it, in LateUpdate.
    _snapping = true;
    ScrollRect::OnEndDrag(data);
    Forward(&ScrollingListUIControl::OnEndDrag, data);
}

void ScrollingListUIControl::OnBeginDrag(Engine::PointerEventData& data)
{
    OwnBeginDrag(data);
}

void ScrollingListUIControl::OnDrag(Engine::PointerEventData& data)
{
    if (_didRecycle)
    {
        // The content moved under the pointer: the drag starts again from where it is now.
        Engine::PointerEventData previous = _previousPointerEventData.value_or(data);
        // Ending and beginning with the previous event makes the scroll view take its drag origin
        // from the moved content; otherwise the next drag step would undo the shift. Both calls
        // also go on to an enclosing list if bubbling is on.
        OwnEndDrag(previous);
        OwnBeginDrag(previous);
        _didRecycle = false;
    }
    // Kept as a copy for the restart above, which may be needed at the next drag event.
    _previousPointerEventData = data;
    ScrollRect::OnDrag(data);
    Forward(&ScrollingListUIControl::OnDrag, data);
}

void ScrollingListUIControl::OnEndDrag(Engine::PointerEventData& data)
{
    OwnEndDrag(data);
}

void ScrollingListUIControl::Forward(void (ScrollingListUIControl::*handler)(Engine::PointerEventData&),
                                     Engine::PointerEventData& data)
{
    if (!_allowEventBubbling)
        return;
    // The search begins at the parent, since beginning at this object would find this control
    // itself. The enclosing list's handler forwards in turn, so an event climbs as far as each
    // list allows it.
    Engine::Transform* parent = Owner().GetTransform().Parent();
    if (parent == nullptr)
        return;
    if (auto* enclosing = parent->Owner().GetComponentInParent<ScrollingListUIControl>(Engine::IncludeInactive::No))
        (enclosing->*handler)(data);
}

void ScrollingListUIControl::LateUpdate()
{
    if (_mode == Mode::LEGACY && _needsContentSizeFitterRefresh && !_contentToRefresh.Empty())
    {
        _contentToRefresh.Flush();
        _needsContentSizeFitterRefresh = false;
    }
    // Remembered so that the end of a snap within this frame can be recognised below.
    const bool snappingAtStart = _snapping;
    if (_mode == Mode::SNAP && _snapping && !_isDragging)
        SnapPhase();
    ScrollRect::LateUpdate();
    // Done once, in the frame in which the snap ended, and after the base update, so that leftover
    // movement does not carry the content off the target.
    if (snappingAtStart && !_snapping)
        StopMovement();
}

// One frame of snapping: wait until the scrolling is slow enough, choose a row if none is set,
// then move the content by a share of the remaining distance, or finish and report the row.
void ScrollingListUIControl::SnapPhase()
{
    const bool horizontal = Horizontal();
    const auto& screen = GetRuntime().Screen();
    const float d = static_cast<float>(horizontal ? screen.Width : screen.Height);
    // The speed limit is a share of the screen's size along the scroll axis. Until the speed falls
    // below it, _snapping stays set and the check is repeated next frame.
    if (Length(Velocity()) >= kSnapSpeedShareOfScreen * d)
        return;
    Engine::Camera* camera = CameraInUse();
    Engine::RectTransform* content = Content();
    if (camera == nullptr || content == nullptr)
    {
        _snapping = false;
        return;
    }
    const Engine::Transform& cameraPose = camera->Owner().GetTransform();
    const auto inCamera = [&](const Engine::GameObject& object)
    {
        return ToLocalPoint(cameraPose, object.GetTransform().Position());
    };
    Engine::GameObject* target = _objectToSnap.Get();
    // No goal from a jump, or its object is gone: the row nearest to the target along the scroll
    // axis is taken. On a tie the earlier row wins, because only a smaller distance replaces the
    // best.
    if (target == nullptr)
    {
        float best = 9999999.0f;
        int bestIndex = -1;
        for (std::size_t r = 0; r < _instantiatedObjects.size(); ++r)
        {
            Engine::GameObject* row = _instantiatedObjects[r].Get();
            if (row == nullptr)
                continue;
            const Engine::Vector3 at = inCamera(*row);
            const float distance = horizontal ? std::fabs(at.x - _snapTargetPosInCameraSpace.x)
                                              : std::fabs(at.y - _snapTargetPosInCameraSpace.y);
            if (distance < best)
            {
                best = distance;
                bestIndex = static_cast<int>(r);
                target = row;
            }
        }
        if (target == nullptr)
        {
            // Nothing to snap: the phase ends here.
            _snapping = false;
            _objectToSnapIdx = -1;
            return;
        }
        _objectToSnap = target;
        _objectToSnapIdx = bestIndex;
    }
    const Engine::Vector3 at = inCamera(*target);
    const Engine::Vector3 offset = horizontal ? Engine::Vector3{at.x - _snapTargetPosInCameraSpace.x, 0.0f, 0.0f}
                                              : Engine::Vector3{0.0f, at.y - _snapTargetPosInCameraSpace.y, 0.0f};
    // The offset is measured in camera space but the content is placed in its parent's space, so
    // it goes through world space. Used directly, it would be wrong wherever the canvas is scaled
    // or turned.
    const Engine::Vector3 world = ToWorldVector(cameraPose, offset);
    const Engine::Transform* contentParent = content->Owner().GetTransform().Parent();
    const Engine::Vector3 local = contentParent != nullptr ? ToLocalVector(*contentParent, world) : world;
    const float distance = horizontal ? local.x : local.y;
    if (std::fabs(distance) > _snapThreshold)
    {
        // Moves a share of the rest, so the motion slows down near the goal. A frame of 0.02 s at
        // speed 10 gives t = 0.2: of a distance of 40, 8 is covered and 32 is left. The limit of 1
        // stops a long frame from overshooting.
        const float t = std::clamp(GetRuntime().DeltaTime() * _snappingSpeed, 0.0f, 1.0f);
        Engine::Vector2 position = content->AnchoredPosition();
        if (horizontal)
            position.x -= t * distance;
        else
            position.y -= t * distance;
        (void)content->SetAnchoredPosition(position);
        return;
    }
    _snapping = false;
    // The state is cleared before the element is told, so a handler that starts another jump does
    // not have its new goal wiped out.
    const int index = _objectToSnapIdx;
    _objectToSnap.Reset();
    _objectToSnapIdx = -1;
    // The cast gives null for a missing element, and for one that takes no index; the snap then
    // ends without a report.
    if (auto* interactable = dynamic_cast<Framework::IUIElementInteractable<int>*>(BoundElement()))
        interactable->OnInteraction(index);
}

void ScrollingListUIControl::SetTapDown(const Engine::Finger& /*finger*/)
{
    _tapDown = true;
}

void ScrollingListUIControl::SetRefreshStatusAndIcon(Engine::Vector2 position)
{
    // A scroll past the threshold counts only while a tap is noted, so content that gets there
    // without a touch does not arm a refresh.
    if (position.y < REFRESH_SCROLL_THRESHOLD || !_tapDown)
        return;
    _refreshReady = true;
    if (Engine::GameObject* icon = _refreshIconInstance.Get(); icon != nullptr && !icon->ActiveSelf())
        icon->SetActive(true);
}

void ScrollingListUIControl::SetRefreshOnTapRelease(const Engine::Finger& /*finger*/)
{
    // A release reports only if the finger went down and the pull then passed the threshold. Both
    // marks are cleared before the report, so the next refresh needs a new pull.
    if (!_tapDown || !_refreshReady)
        return;
    _tapDown = false;
    _refreshReady = false;
    if (auto* interactable = dynamic_cast<Framework::IUIElementInteractable<>*>(BoundElement()))
        interactable->OnInteraction();
}

void ScrollingListUIControl::RefreshLayout()
{
    // The qualified name picks the free function of the namespace; unqualified, the member would
    // hide it.
    if (Engine::RectTransform* content = Content())
        Controls::RefreshLayout(ContentFitter(), *content);
}

void ScrollingListUIControl::UpdateParentLayoutGroups()
{
    // The flag goes up only if a parent group was actually queued, and it is never lowered here,
    // so an earlier request still stands.
    if (Engine::RectTransform* content = Content();
        content != nullptr && _contentToRefresh.QueueParentLayoutGroups(*content))
        _needsContentSizeFitterRefresh = true;
}

void ScrollingListUIControl::CleanupObjects()
{
    DestroyRows(_instantiatedObjects, Log(), "Destroyed list object ");
}

void ScrollingListUIControl::OnCleanup()
{
    CleanupObjects();
}

void ScrollingListUIControl::RemoveListeners()
{
    // Which listeners exist depends on the refresh setting and the mode that Start found, so each
    // is checked on its own.
    if (m_valueChangedListener)
        ScrollRect::OnValueChanged().RemoveListener(*m_valueChangedListener);
    if (m_refreshListener)
        ScrollRect::OnValueChanged().RemoveListener(*m_refreshListener);
    // Looked up without being required: the gesture system may already be gone at this point, and
    // then there is nothing to unsubscribe from.
    if (auto* gestures = GetRuntime().FindExtension<Engine::GestureSystem>())
    {
        if (m_fingerDownListener)
            gestures->OnFingerDown().RemoveListener(*m_fingerDownListener);
        if (m_fingerUpListener)
            gestures->OnFingerUp().RemoveListener(*m_fingerUpListener);
    }
    // With the handles emptied, a second call removes nothing twice.
    m_valueChangedListener.reset();
    m_refreshListener.reset();
    m_fingerDownListener.reset();
    m_fingerUpListener.reset();
}

void ScrollingListUIControl::OnDestroy()
{
    // The listeners go before the base class tears down, so no scroll or finger event reaches a
    // control that is half taken apart.
    RemoveListeners();
    BoundUIControl::OnDestroy();
}

} // namespace Ruvadi::UI::Controls
