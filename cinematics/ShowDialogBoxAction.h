#pragma once
// Spoken lines in a cutscene: the lines (keys of the "Cinematic" table) show one after the other in a speech box
// placed in the scene under the cutscene, or in the flat box over the screen while the camera actor does not see
// the scene's box (more than 30 degrees off its forward axis, or behind it). Lines move on by a tap on the
// tap-to-continue prompt (shown _tapToContinueDelay frames into each line), after _durationPerLines frames each, or
// all at once when the target action is done. The boxes, the prompt and the tap listener live on the authored
// action while it runs and go when it ends. Main thread only.
//
//     dialog._dialogueLines = {"line_1", "line_2"};
//     dialog._playType = DialogPlayType::TapToContinue;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/DialogPlayType.h"
#include "cinematics/Target.h"
#include "cinematics/TargetAction.h"
#include "core/ChList.h"
#include "engine/ObjectRef.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Camera;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{

namespace UI
{
class Dialog2DController;
class Dialog3DController;
class TapToContinueUI;
} // namespace UI

class ShowDialogBoxAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "ShowDialogBoxAction";
    static constexpr const char* kLogGroup = "cinematics.show_dialog_box";
    // The widest angle, in degrees, between the camera's forward axis and the box at which the scene's box shows.
    static constexpr float kMaxViewAngleDegrees = 30.0f;

    [[nodiscard]] static const Core::LogGroup& Log();

    ~ShowDialogBoxAction() override;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
    void OnCutsceneSaved() override { ClearDialogReference(); }

    // Authored.
    std::vector<std::string> _dialogueLines;
    std::shared_ptr<const Engine::ObjectTemplate> _dialogPrefab3D;
    std::shared_ptr<const Engine::ObjectTemplate> _dialogPrefab2D;
    DialogPlayType _playType = DialogPlayType::TapToContinue;
    std::shared_ptr<const Engine::ObjectTemplate> _tapToContinueUIPrefab;
    std::int32_t _tapToContinueDelay = 0;
    bool _isOverrideTextPos = false;
    Engine::Vector2 _tapToContinueTextOverridePos{};
    std::int32_t _durationPerLines = 0;
    // The action whose end ends a TargetAction dialogue.
    TargetAction _targetAction;
    DialogPlacementType _placementType = DialogPlacementType::WorldSpaceStatic;
    Engine::Vector3 _worldSpacePos{};
    Engine::Vector3 _worldSpaceRot{};
    Engine::Vector3 _worldSpaceScale{1.0f, 1.0f, 1.0f};
    // The camera actor that should see the scene's box.
    Target _camera;
    std::int32_t _layers = -1;
    bool _showActorName = true;

    // Whether the camera at this transform sees the scene's box: false without a box.
    [[nodiscard]] bool CanSeeDialogBox(const Engine::Transform& camera) const;

    // What a running action holds; for tests and the road.
    [[nodiscard]] Engine::GameObject* DialogBox3D() const { return _dialogBox3DGO.Get(); }
    [[nodiscard]] Engine::GameObject* DialogBox2D() const { return _dialogBox2DGO.Get(); }
    [[nodiscard]] UI::TapToContinueUI* TapToContinue() const;

    class DialogBoxInstance;

private:
    friend class DialogBoxInstance;

    // camera: the camera that draws a scene box made on a canvas; null for the canvas's own choice.
    void CheckAndCreateDialogueBox(Engine::Transform& parent, const Cutscene* cutscene,
                                   const std::shared_ptr<Engine::Camera>& camera) const;
    void ClearDialogReference() const;

    // Run-time state on the authored action (see the header).
    mutable Engine::ObjectRef _dialogBox3DGO;
    mutable Engine::ObjectRef _dialogBox2DGO;
    mutable Engine::WeakRef<UI::Dialog3DController> _dialog3DController;
    mutable Engine::WeakRef<UI::Dialog2DController> _dialog2DController;
    mutable Engine::ObjectRef m_tapToContinueObject;
    mutable Engine::WeakRef<UI::TapToContinueUI> _tapToContinueUI;
    mutable Core::ChList _chList;
    // Without a tap template a tap-to-continue dialogue runs by duration (decided when an instance is made).
    mutable std::optional<DialogPlayType> m_effectivePlayType;
};

class ShowDialogBoxAction::DialogBoxInstance final : public AbstractActionInstance
{
public:
    explicit DialogBoxInstance(const ShowDialogBoxAction& action);

    void Fixup(IPlaybackContext& context) override;

    [[nodiscard]] int CurrentLineIdx() const { return _currentLineIdx; }

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
    void OnDispose() override;

private:
    [[nodiscard]] DialogPlayType PlayType() const;
    [[nodiscard]] bool ShouldMoveToNextLine(float frame) const;
    [[nodiscard]] bool IsEnded(float frame) const;
    void MoveToNextLines(float frame);
    void EvaluateDialogMethod() const;
    void UpdateDialogBox(const std::string& actorName, const std::string& modelName);
    void ReportLine(const std::string& actorName);
    // The camera actor's and the target action's running instances, and what the steps read of them.
    void FixupTargets(IPlaybackContext& context);
    [[nodiscard]] const Engine::Transform* CameraTransform() const;
    // The camera actor's camera, else the scene's main camera; null without either.
    [[nodiscard]] std::shared_ptr<Engine::Camera> SceneCamera() const;
    [[nodiscard]] bool TargetActionDone() const;

    const ShowDialogBoxAction& _data;
    IPlaybackContext* _ctx = nullptr;
    float _startFrame = -1.0f;
    float _lastLineStartFrame = -1.0f;
    int _currentLineIdx = 0;
    bool _isMoveToNextLine = false;
    Target::Instance _targetCamera;
    TargetAction::Instance _actionInstance;
    int m_setUpLine = -1;
    int m_reportedLine = -1;
    bool m_reportedScreenSpace = false;
};

} // namespace Ruvadi::Cinematics
