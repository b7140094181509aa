#pragma once
// The view of a list element on a scroll view: one row object per row of the element, each row's controls bound to
// the row's sub-controller through the list-item ids. Three modes: LEGACY (one object per row, all alive), RECYCLE (a
// window of pooled objects moved along the rows as the view scrolls) and SNAP (like LEGACY, and after each drag the
// row nearest the snap target is moved onto it and reported). It jumps to a row, re-orders by a new id list, clears,
// refreshes its layout, queues the size fitters of its content and the layout groups above it for one rebuild in its
// late step, forwards drags to the list that encloses it and offers pull-down-to-refresh on the finger events.
// Settings are set from code before the control first becomes active. Main thread only.
//
//     auto& list = object.AddComponent<ScrollingListUIControl>();
//     list.SetContent(&content); list.SetViewport(&viewport);
//     list.SetMode(ScrollingListUIControl::Mode::RECYCLE); list.SetPoolObjectPrefab(&rowTemplate);
//     list.SetWindowSize(10); list.SetSubControllerPrefix("row_"); list.SetId("Shop_Controller.list_items");
//     list.Register(/*registerFromList*/ false);

#include "engine/ObjectRef.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/BoundUIControl.h"
#include "ui/controls/IRowList.h"
#include "ui/controls/ListRows.h"
#include "ui/framework/elements/ListElement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Services
{
class PoolObject;
}

namespace Ruvadi::Engine
{
class Camera;
class CloneMap;
class ContentSizeFitter;
class GridLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class ObjectTemplate;
class Transform;
struct Finger;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

inline constexpr BoundControlTraits kScrollingListTraits{.Channels = kInfoOnly,
                                                         .CharacterIds = false,
                                                         .WorldCamera = true,
                                                         .KeepsListFlag = false,
                                                         .Release = ReleaseOnDisable::None,
                                                         .BindsFirst = true};

class ScrollingListUIControl
    : public BoundUIControl<Engine::ScrollRect, Framework::ListElementData, kScrollingListTraits>,
      public IRowList
{
public:
    static constexpr const char* kLogGroup = "ui.list_ui_control";
    static constexpr float MiddleNormalizedPosition = 0.5f;
    static constexpr float REFRESH_SCROLL_THRESHOLD = 2.0f;
    static constexpr float REFRESH_ICON_PADDING = 75.0f;
    // The snap phase starts once the scroll speed is below this share of the screen size along the scroll axis.
    static constexpr float kSnapSpeedShareOfScreen = 0.05f;

    enum class Mode
    {
        LEGACY = 0,
        RECYCLE = 1,
        SNAP = 2,
    };
    enum class Refresh
    {
        DISABLED = 0,
        ENABLED = 1,
    };

    // Settings (the screen template's values).
    void SetMode(Mode mode) { _mode = mode; }
    [[nodiscard]] Mode GetMode() const { return _mode; }
    void SetSubControllerPrefix(std::string prefix) { _subControllerPrefix = std::move(prefix); }
    [[nodiscard]] const std::string& SubControllerPrefix() const { return _subControllerPrefix; }
    void SetPullDownToRefresh(Refresh refresh) { _pullDownToRefresh = refresh; }
    void SetRefreshIconPrefab(std::shared_ptr<const Engine::ObjectTemplate> icon)
    {
        _refreshIconPrefab = std::move(icon);
    }
    void SetPrefab(std::shared_ptr<const Engine::ObjectTemplate> row) { _prefab = std::move(row); }
    void SetRefreshContentSizeFitterAfterInit(bool refresh) { _refreshContentSizeFitterAfterInit = refresh; }
    void SetWindowSize(int size) { _windowSize = size; }
    [[nodiscard]] int WindowSize() const { return _windowSize; }
    // The row template of RECYCLE mode, registered as a pool type (an inactive object that lives as long as the
    // list uses it).
    void SetPoolObjectPrefab(Boot::Services::PoolObject* row);
    [[nodiscard]] Boot::Services::PoolObject* PoolObjectPrefab() const;
    void SetCamera(Engine::Camera* camera);
    void SetSnapTarget(Engine::Transform* target);
    [[nodiscard]] Engine::GameObject* SnapTarget() const { return m_snapTargetObject.Get(); }
    void SetSnapThreshold(float distance) { _snapThreshold = distance; }
    void SetSnappingSpeed(float perSecond) { _snappingSpeed = perSecond; }
    void SetAllowEventBubbling(bool allow) { _allowEventBubbling = allow; }

    // What the list shows: row objects of LEGACY and SNAP mode (row r at r), the first row of the RECYCLE window.
    [[nodiscard]] std::vector<Engine::GameObject*> RowObjects() const;
    [[nodiscard]] int WindowStart() const { return _windowStartPos; }
    // The RECYCLE row of the content child at sibling position k.
    [[nodiscard]] int RowOfChild(int k) const { return _windowStartPos + k; }
    [[nodiscard]] const Framework::ListElementData& ListData() const { return m_data; }
    [[nodiscard]] bool Snapping() const { return _snapping; }
    [[nodiscard]] bool RefreshArmed() const { return _refreshReady; }
    [[nodiscard]] Engine::GameObject* RefreshIcon() const;
    [[nodiscard]] bool SizeFitterRefreshPending() const { return _needsContentSizeFitterRefresh; }

    // Enables the content's size fitter, rebuilds the content's layout at once, disables the fitter.
    void RefreshLayout();
    // Queues the size fitters of the layout groups from the content upwards for the late step's rebuild.
    void UpdateParentLayoutGroups();
    // Destroys every row object of LEGACY and SNAP mode (the pooled children of RECYCLE mode stay).
    void ForceClearList() { CleanupObjects(); }

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    Core::Result<void> Register(bool registerFromList) override;

    // A copy for a copy of the object: the scroll view's authored fields, the template's id, control type and release
    // flag and every setting above (the pool template, the camera and the snap target in the copied tree become
    // their copies). The rows, the pool's window and the snap and refresh state are the original's running state.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    void OnCloned(const Engine::CloneMap& copies) override;
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void FindComponents() override;
    void Render(const Record& record) override;
    void AfterBinding() override;
    void OnCleanup() override;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnListElementData(Framework::ListElementData newData);
    void ProcessNewData(const Framework::ListElementData& newData);
    void Rebuild(const Framework::ListElementData& newData);
    void ProcessListObjectsLegacy(const Framework::ListElementData& newData);
    void ProcessListObjectsRecycle(const Framework::ListElementData& newData);
    void ReorderListWithIds(const Framework::ListElementData& newData);
    void Jump(int index, const Framework::ListElementData& newData);
    Engine::RectTransform* LoadNewPooledObject(bool atStart, int row, Engine::RectTransform& parent,
                                               const Framework::ListElementData& data, bool setName);
    void ReturnToPool(Engine::GameObject& child);
    void RegisterUIControls(Engine::GameObject& object, int row, const Framework::ListElementData& data);
    void OnValueChanged(Engine::Vector2 position);
    void RecycleEndToStart();
    void RecycleStartToEnd();
    [[nodiscard]] float RecycleGap() const;
    void ShiftContent(float rows);
    void OwnBeginDrag(Engine::PointerEventData& data);
    void OwnEndDrag(Engine::PointerEventData& data);
    void Forward(void (ScrollingListUIControl::*handler)(Engine::PointerEventData&), Engine::PointerEventData& data);
    void SnapPhase();
    void SetTapDown(const Engine::Finger& finger);
    void SetRefreshStatusAndIcon(Engine::Vector2 position);
    void SetRefreshOnTapRelease(const Engine::Finger& finger);
    void CleanupObjects();
    void RemoveListeners();
    [[nodiscard]] Engine::Camera* CameraInUse() const;
    [[nodiscard]] Engine::ContentSizeFitter* ContentFitter() const;

    // Settings.
    std::string _subControllerPrefix;
    Refresh _pullDownToRefresh = Refresh::DISABLED;
    std::shared_ptr<const Engine::ObjectTemplate> _refreshIconPrefab;
    Mode _mode = Mode::LEGACY;
    std::shared_ptr<const Engine::ObjectTemplate> _prefab;
    bool _refreshContentSizeFitterAfterInit = false;
    int _windowSize = 0;
    Engine::WeakRef<Boot::Services::PoolObject> _poolObjectPrefab;
    Engine::WeakRef<Engine::Camera> _camera;
    Engine::ObjectRef m_snapTargetObject;
    float _snapThreshold = 1.0f;
    float _snappingSpeed = 0.0f;
    bool _allowEventBubbling = false;

    // Run-time state. m_data is the record last received (the base's own copy trails it while a render runs).
    Framework::ListElementData m_data;
    std::uint64_t m_updates = 0; // counts the updates, so that a nested one's record is the one kept
    bool m_registering = false;
    bool m_pendingEdit = false; // an edit arrived while a rebuild ran: it is built once that one ends
    std::vector<Engine::ObjectRef> _instantiatedObjects;
    bool _isProcessingData = false;
    bool _initializedPool = false;
    int _windowStartPos = 0;
    bool _didRecycle = false;
    Engine::Vector2 _worldViewportTopLeftCorner;
    Engine::Vector2 _worldViewportBottomRightCorner;
    Engine::WeakRef<Engine::HorizontalOrVerticalLayoutGroup> _horizontalOrVerticalLayoutGroup;
    Engine::WeakRef<Engine::GridLayoutGroup> _gridLayoutGroup;
    bool _isGrid = false;
    int _currRefreshValue = 0;
    std::optional<Engine::PointerEventData> _previousPointerEventData;
    Engine::WeakRef<Engine::ContentSizeFitter> _contentSizeFitter;
    bool _needsContentSizeFitterRefresh = false;
    SizeFitterQueue _contentToRefresh;
    bool _tapDown = false;
    bool _refreshReady = false;
    Engine::ObjectRef _refreshIconInstance;
    bool _isDragging = false;
    Engine::Vector2 _snapTargetPosInCameraSpace;
    Engine::ObjectRef _objectToSnap;
    int _objectToSnapIdx = -1;
    bool _snapping = false;
    bool m_started = false;

    std::optional<std::uint64_t> m_valueChangedListener;
    std::optional<std::uint64_t> m_refreshListener;
    std::optional<std::uint64_t> m_fingerDownListener;
    std::optional<std::uint64_t> m_fingerUpListener;
};

} // namespace Ruvadi::UI::Controls
