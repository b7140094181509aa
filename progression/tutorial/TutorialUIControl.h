#pragma once
// The tutorial overlay's highlight: the view control bound to "Tutorial_Controller.tut_element". For each target of
// the element it asks the interface which object answers to the id (EvtUIControlInfoRequest, one frame later), lifts
// a highlighted target into the overlay's highlight layer at the same place on screen, so that it shows and takes
// touches above the input blocker, keeps it there while its former place moves (an empty place-holder of its
// rectangle keeps its place in the layout and is tracked; a target whose place-holder went stays), runs its
// pulse, points the floating arrow at the arrow's target and puts everything back on a reset. A spawned 3D object is
// highlighted through the camera manager by its runtime tag. Log group "ui.tutorial_ui_control". Main thread only.

#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "progression/tutorial/TutorialElement.h"
#include "ui/framework/controls/AbstractUIControl.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
enum class RepeatCall : std::int32_t;
} // namespace Ruvadi::Core

namespace Ruvadi::Engine
{
class Camera;
class Canvas;
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{
class UIPulseTween;
}

namespace Ruvadi::Progression::Tutorial
{

class TutorialArrowFloatTween;

// The answer for one target: the control (none for a map entity), its object, the camera of its canvas (none for a
// canvas drawn without one) and its pulse.
struct UIInfoObject
{
    std::string ElementId;
    UI::Framework::IUIControl* UIControl = nullptr;
    Engine::GameObject* GO = nullptr;
    Engine::Camera* Cam = nullptr;
    UI::Controls::Tweens::UIPulseTween* Tween = nullptr;
};

// A target lifted into the highlight layer, with what puts it back.
class HighlightedObject
{
public:
    explicit HighlightedObject(Engine::GameObject& obj);
    HighlightedObject(const HighlightedObject&) = delete;
    HighlightedObject& operator=(const HighlightedObject&) = delete;
    HighlightedObject(HighlightedObject&&) = default;
    HighlightedObject& operator=(HighlightedObject&&) = default;

    // Back under the old parent at the old index, with the old local position and scale; the place-holder goes.
    void Restore();

    [[nodiscard]] Engine::GameObject& Object() const { return *_obj; }
    Engine::GameObject* ProxyObject = nullptr;

private:
    // A rectangle's anchoring, which lifting changes so that the layer's layout keeps the target in place.
    struct RectState
    {
        Engine::Vector2 AnchorMin;
        Engine::Vector2 AnchorMax;
        Engine::Vector2 AnchoredPosition;
        Engine::Vector2 SizeDelta;
    };

    Engine::GameObject* _obj;
    Engine::Transform* _oldParent;
    int _oldSiblingIndex;
    Engine::Vector3 _oldLocalPos;
    Engine::Vector3 _oldLocalScale;
    std::optional<RectState> m_oldRect;
};

class TutorialUIControl final : public UI::Framework::AbstractUIControl<TutorialElementData>
{
public:
    static constexpr std::int32_t FRAME_DELAY = 1;
    // A lifted target follows its former place only when it moved farther than this, in canvas units.
    static constexpr float kTrackingTolerance = 0.1F;

    TutorialUIControl() = default;
    ~TutorialUIControl() override;

    // Set in the screen template.
    void SetArrow(Engine::GameObject* arrowObject, TutorialArrowFloatTween* arrowFloatTween)
    {
        _arrowObject = arrowObject;
        _arrowFloatTween = arrowFloatTween;
    }
    void SetHighlightParent(Engine::GameObject* highlightParent) { _highlightParent = highlightParent; }

    // An answer for a target (from the info request).
    void OnUIInfoUpdate(const std::string& elementId, UI::Framework::IUIControl* uiControl, Engine::GameObject& go,
                        Engine::Camera* cam, Engine::Component* tween);

    // The per-frame steps (registered with the frame loop while they have work).
    Core::RepeatCall PositionObjectUpdate(float deltaTime);
    Core::RepeatCall ArrowShowUpdate(float deltaTime);

    [[nodiscard]] bool IsLifted(const std::string& targetId) const { return _highlightedObjects.contains(targetId); }
    [[nodiscard]] bool IsArrowFloating() const { return _isArrowFloating; }
    [[nodiscard]] const std::optional<Protos::Gmt::Arrow>& CurrentArrow() const { return _currentArrow; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override;
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override;
    void CacheWorldCamera() override;

private:
    void ProcessData();
    void ResetAllTargets();
    void ResetTarget(const std::string& id);
    void RestoreLiftedObjects();
    void ClearArrow();
    void HighlightGUI(const std::string& id, const UIInfoObject& info);
    void HighlightSpecificSpawn(const std::string& id);
    void PlaceArrow(const UIInfoObject& info);
    void PositionArrow();
    void CancelArrowShow();
    void StartTracking();
    void StopTracking();
    // The point in the highlight layer that a screen point falls on.
    [[nodiscard]] std::optional<Engine::Vector3> HighlightPoint(Engine::Vector3 world, const Engine::Camera* cam) const;
    void ReportLifted(const std::string& id, Engine::GameObject& go) const;

    Engine::GameObject* _arrowObject = nullptr;
    TutorialArrowFloatTween* _arrowFloatTween = nullptr;
    Engine::GameObject* _highlightParent = nullptr;
    Engine::Vector3 _targetArrowPos{};
    Engine::Vector3 _targetArrowPosOffset{};
    Engine::Camera* _referenceCamera = nullptr;
    bool _isArrowFloating = false;
    std::int32_t _frameCounter = 0;
    Engine::Canvas* _tutorialCanvas = nullptr;
    Engine::Camera* _tutorialCamera = nullptr;
    std::map<std::string, HighlightedObject> _highlightedObjects;
    std::map<std::string, Protos::Gmt::UIElementData> _currentElementData;
    std::map<std::string, UIInfoObject> _currentUIInfoObjects;
    TutorialElementData _data;
    std::optional<Protos::Gmt::Arrow> _currentArrow;
    std::string _arrowTargetId;
    std::string _specificSpawnId;
    // A search for the 3D object is running (one try a frame).
    bool _enableHighlight = false;
    bool m_tracking = false;
    bool m_arrowShowPending = false;
    // Held weakly by the info answers, which may come after the control went.
    std::shared_ptr<TutorialUIControl*> m_self = std::make_shared<TutorialUIControl*>(this);
};

} // namespace Ruvadi::Progression::Tutorial
