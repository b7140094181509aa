#pragma once
// One dialogue box of a cutscene or a talking-head script: the line's text, an optional speaker header, the box's
// place in its row (left, centre, right), its transparency, and a tail from the box towards the speaker on
// screen. A component on the root of a box document (app content "ui/cinematics/DialogBox.layout"); Attach finds
// its parts there by node path:
//
//     DialogBox                  the row: a horizontal layout group and a canvas group
//       Panel                    the box (its rectangle is the tail's parent)
//         Header/Speaker         the speaker's name (optional, with its header)
//         Text                   the line
//         Tail                   the tail (optional)
//
//     auto* box = DialogBoxUIControl::Attach(boxObject);   // null, logged, when the document lacks its line
//     box->SetLocalizedText("line_1");
//     box->SetSpeakerTransform(&speaker.GetTransform());
//
// The box is not bound to data elements: Register refuses with an error value. Main thread only.

#include "core/Result.h"
#include "engine/ObjectRef.h"
#include "engine/RoutineHost.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "engine/ui/TextAnchor.h"
#include "ui/framework/api/IUIControl.h"

#include <limits>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::UI
{

enum class DialogHorizontalAlignment
{
    Left = 0,
    Center = 1,
    Right = 2,
};

class DialogBoxUIControl final : public Engine::RoutineHost, public Ruvadi::UI::Framework::IUIControl
{
public:
    static constexpr const char* kLogGroup = "cinematics.dialog_box";
    // The square of the smallest screen move (in pixels) that moves the tail.
    static constexpr float TAIL_POSITION_CHANGED_EPSILON = 0.25f;
    // The text table whose keys LocalizedText looks up.
    static constexpr const char* kTextTable = "Cinematic";

    // Adds the control to a built box document and binds its parts; null (logged, the object unchanged) when the
    // document has no line text.
    static DialogBoxUIControl* Attach(Engine::GameObject& box);

    // Shows the text as given and recomputes its layout sizes at once.
    void SetText(const std::string& value);
    [[nodiscard]] std::string Text() const;
    // Shows the text of "Cinematic.{key}", or the key itself when the tables have none.
    void SetLocalizedText(const std::string& key);
    // The speaker's name; the speaker and its header show only for a non-empty name.
    void SetSpeaker(const std::string& value);
    // The speaker's name as shown; empty without a speaker text or while it shows none.
    [[nodiscard]] std::string Speaker() const;
    void SetUseDialogBoxTail(bool value);
    [[nodiscard]] bool UseDialogBoxTail() const { return _useDialogBoxTail; }
    // Left, Center and Right place the box in its row; any other value is refused and the row keeps its place.
    Core::Result<void> SetHorizontalAlignment(DialogHorizontalAlignment value);
    [[nodiscard]] DialogHorizontalAlignment HorizontalAlignment() const { return _horizontalAlignment; }
    void SetSpeakerAlignment(Engine::TextAnchor value);
    // Where the line sits in its text box.
    void SetTextAlignment(Engine::TextAnchor value);
    [[nodiscard]] float Alpha() const;
    void SetAlpha(float value);
    // The speaker the tail follows; the tail is placed at once with the main camera.
    void SetSpeakerTransform(Engine::Transform* speaker);

    // Puts the tail on the box edge nearer the speaker, under it, facing the side the speaker faces. Nothing
    // without a tail, or when the speaker moved less than half a pixel on screen since the last placement.
    void SetTailPosition(Engine::Vector3 speakerWorldPos, Engine::Vector3 speakerForward, Engine::Camera* mainCamera);
    // The same, one frame later (once the layout has placed the box).
    void SetTailPositionDelayed(Engine::Vector3 speakerWorldPos, Engine::Vector3 speakerForward,
                                Engine::Camera* mainCamera);
    // Finds the canvas above the box and places the tail for a speaker set before the box started.
    void Init();

    // IUIControl.
    void Dispose() override {}
    [[nodiscard]] std::string OriginalId() override { return _originalId; }
    [[nodiscard]] std::string Id() const override { return _id; }
    void SetId(std::string id) override;
    [[nodiscard]] Ruvadi::UI::Framework::UIControlType UIType() const override { return _uiType; }
    Core::Result<void> Register(bool registerFromList) override;
    void Unregister() override;
    [[nodiscard]] bool IsRegistered() const override { return false; }
    void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message) override;
    void OverrideSetActive(bool shouldOverride, bool active) override;

    // The box's shape (set from its template).
    float _tailWidth = 28.0f;
    Engine::Vector2 _topTailBorder{24.0f, 24.0f};
    Engine::Vector2 _bottomTailBorder{24.0f, 24.0f};
    float _topTailYOffset = 0.0f;
    float _bottomTailYOffset = 0.0f;

    [[nodiscard]] Engine::RectTransform* TailRect() const;
    [[nodiscard]] Engine::Canvas* FoundCanvas() const;
    [[nodiscard]] static const Core::LogGroup& Log();

protected:
    void Start() override { Init(); }

private:
    [[nodiscard]] Engine::Text* LineText() const;

    Engine::WeakRef<Engine::Text> _text;
    Engine::WeakRef<Engine::Text> _speaker;
    DialogHorizontalAlignment _horizontalAlignment = DialogHorizontalAlignment::Left;
    Engine::WeakRef<Engine::HorizontalLayoutGroup> _layoutGroup;
    Engine::WeakRef<Engine::CanvasGroup> _canvasGroup;
    Engine::ObjectRef _headerParent;
    bool _useDialogBoxTail = false;
    Engine::WeakRef<Engine::RectTransform> _tailRectTransform;
    Engine::WeakRef<Engine::Canvas> _canvas;
    bool _shouldOverrideEnabled = false;
    bool _overrideEnableValue = false;
    bool _shouldOverrideSetActive = false;
    bool _overrideActiveValue = false;
    Engine::Transform* _tailTarget = nullptr;
    Engine::Vector2 _lastScreenPos{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    std::string _originalId;
    std::string _id;
    Ruvadi::UI::Framework::UIControlType _uiType = Ruvadi::UI::Framework::UIControlType::Default;
};

} // namespace Ruvadi::Cinematics::UI
