/*
 * Binds the parts of a dialogue box document and routes every later change through those
 * references. Only the line text is required; calls that concern a missing optional part do
 * nothing or fall back to a neutral value. The tail has the longest path: a speaker's world
 * position is projected to the screen, converted into the panel's local space, and clamped to the
 * upper or lower edge. That needs the canvas above the box, which Init finds at start or on the
 * first placement, whichever comes first. The control interface is met without any data binding.
 */
#include "cinematics/ui/DialogBoxUIControl.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>

namespace Ruvadi::Cinematics::UI
{

// The group is created on the first call and shared from then on; the canvas and the 2D and 3D
// dialogue controllers log through it too.
const Core::LogGroup& DialogBoxUIControl::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// The line text is checked before AddComponent, so a refused document keeps its components as they
// were.
DialogBoxUIControl* DialogBoxUIControl::Attach(Engine::GameObject& box)
{
    std::string error;
    auto* text = Engine::LayoutPaths::Find<Engine::Text>(box, "Panel/Text", &error);
    if (text == nullptr)
    {
        Log().Error("dialogue box {0}: {1}", box.Name(), error);
        return nullptr;
    }
    auto& control = box.AddComponent<DialogBoxUIControl>();
    control._text = Engine::MakeWeakRef(text);
    // The optional parts: a box without them shows its line alone.
    control._speaker = Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::Text>(box, "Panel/Header/Speaker"));
    control._headerParent = Engine::ObjectRef(Engine::LayoutPaths::FindObject(box, "Panel/Header"));
    control._tailRectTransform =
        Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::RectTransform>(box, "Panel/Tail"));
    // The document leaves its tail switched off until a speaker asks for it.
    control._useDialogBoxTail =
        control._tailRectTransform.IsAlive() && control._tailRectTransform.Get()->Owner().ActiveSelf();
    control._layoutGroup = Engine::MakeWeakRef(box.GetComponent<Engine::HorizontalLayoutGroup>());
    control._canvasGroup = Engine::MakeWeakRef(box.GetComponent<Engine::CanvasGroup>());
    // Both ids start as the object's name. SetId replaces only the second, so OriginalId keeps
    // telling which object the box came from.
    control._originalId = box.Name();
    control._id = box.Name();
    // Takes over the alignment the document was built with, so the getter agrees with the row
    // before any setter runs. Only MiddleRight and MiddleCenter are recognised; any other anchor,
    // UpperRight included, reads as Left.
    if (auto* layout = control._layoutGroup.Get())
        control._horizontalAlignment =
            layout->ChildAlignment() == Engine::TextAnchor::MiddleRight    ? DialogHorizontalAlignment::Right
            : layout->ChildAlignment() == Engine::TextAnchor::MiddleCenter ? DialogHorizontalAlignment::Center
                                                                           : DialogHorizontalAlignment::Left;
    return &control;
}

Engine::Text* DialogBoxUIControl::LineText() const
{
    return _text.Get();
}

void DialogBoxUIControl::SetText(const std::string& value)
{
    Engine::Text* text = LineText();
    if (text == nullptr)
        return;
    text->SetText(value);
    // The sizes are computed here so that a caller can measure the box in the same frame. Width
    // comes first because the height of wrapped text depends on it.
    text->CalculateLayoutInputHorizontal();
    text->CalculateLayoutInputVertical();
}

std::string DialogBoxUIControl::Text() const
{
    const Engine::Text* text = LineText();
    return text != nullptr ? text->GetText() : std::string();
}

std::string DialogBoxUIControl::Speaker() const
{
    const Engine::Text* speaker = _speaker.Get();
    // Activity is tested through the whole hierarchy, so a name under a hidden header or in a
    // hidden box also reads as empty.
    return speaker != nullptr && speaker->Owner().ActiveInHierarchy() ? speaker->GetText() : std::string();
}

void DialogBoxUIControl::SetLocalizedText(const std::string& key)
{
    std::string found;
    const auto* texts = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get(); // Get: no tables, the key shows
    // Key "line_1" is looked up as "Cinematic.line_1", but if that fails the bare "line_1" is
    // shown, without the table name.
    const std::string tableAndKey = Core::Format("{0}.{1}", kTextTable, key);
    if (texts != nullptr && texts->TryRetrieveValueForKey(tableAndKey, found))
        SetText(found);
    else
        SetText(key);
}

// An empty name also overwrites the old text, so no earlier speaker's name is left behind. When
// the document has a header but no speaker text, the header is hidden whatever the name, as it
// would have nothing to show.
void DialogBoxUIControl::SetSpeaker(const std::string& value)
{
    Engine::GameObject* header = _headerParent.Get();
    if (Engine::Text* speaker = _speaker.Get())
    {
        speaker->SetText(value);
        speaker->Owner().SetActive(!value.empty());
        if (header != nullptr)
            header->SetActive(!value.empty());
        return;
    }
    if (header != nullptr)
        header->SetActive(false);
}

void DialogBoxUIControl::SetUseDialogBoxTail(bool value)
{
    Engine::RectTransform* tail = _tailRectTransform.Get();
    // Without a tail the flag is forced to false, so UseDialogBoxTail never reports a tail that
    // cannot be shown.
    if (tail == nullptr)
    {
        _useDialogBoxTail = false;
        return;
    }
    _useDialogBoxTail = value;
    tail->Owner().SetActive(value);
}

Core::Result<void> DialogBoxUIControl::SetHorizontalAlignment(DialogHorizontalAlignment value)
{
    Engine::TextAnchor anchor = Engine::TextAnchor::MiddleLeft;
    switch (value)
    {
    case DialogHorizontalAlignment::Left:
        anchor = Engine::TextAnchor::MiddleLeft;
        break;
    case DialogHorizontalAlignment::Center:
        anchor = Engine::TextAnchor::MiddleCenter;
        break;
    case DialogHorizontalAlignment::Right:
        anchor = Engine::TextAnchor::MiddleRight;
        break;
    // An enum can carry a number cast from data, such as 3. Returning here, before the field or
    // the row is touched, keeps the two in step.
    default:
        return Core::Result<void>::Fail(
            Core::ErrorCode::InvalidInput,
            Core::Format("a dialogue box aligns Left (0), Center (1) or Right (2), not {0}", static_cast<int>(value)));
    }
    _horizontalAlignment = value;
    if (auto* layout = _layoutGroup.Get())
        layout->SetChildAlignment(anchor);
    return Core::Result<void>::Ok();
}

void DialogBoxUIControl::SetSpeakerAlignment(Engine::TextAnchor value)
{
    if (Engine::Text* speaker = _speaker.Get())
        speaker->SetAlignment(value);
}

void DialogBoxUIControl::SetTextAlignment(Engine::TextAnchor value)
{
    if (Engine::Text* text = LineText())
        text->SetAlignment(value);
}

float DialogBoxUIControl::Alpha() const
{
    const auto* group = _canvasGroup.Get();
    // A box without a canvas group counts as fully opaque, and SetAlpha has no effect on it.
    return group != nullptr ? group->Alpha() : 1.0f;
}

void DialogBoxUIControl::SetAlpha(float value)
{
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(value);
}

// The target is stored first, because SetTailPosition may call Init, which reads it. Null clears
// the target and leaves the tail where it is. Rotating (0, 0, 1) gives the direction the speaker
// faces.
void DialogBoxUIControl::SetSpeakerTransform(Engine::Transform* speaker)
{
    _tailTarget = speaker;
    if (speaker != nullptr)
        SetTailPosition(speaker->Position(), speaker->Rotation() * Engine::Vector3{0.0f, 0.0f, 1.0f},
                        Engine::Camera::Main(GetRuntime()));
}

Engine::RectTransform* DialogBoxUIControl::TailRect() const
{
    return _tailRectTransform.Get();
}

Engine::Canvas* DialogBoxUIControl::FoundCanvas() const
{
    return _canvas.Get();
}

void DialogBoxUIControl::Init()
{
    // Searched from the box's place in the hierarchy, so the box must already be under its canvas
    // for this to find one.
    _canvas = Engine::MakeWeakRef(Engine::Canvas::Of(Owner()));
    if (_tailTarget != nullptr)
        SetTailPositionDelayed(_tailTarget->Position(), _tailTarget->Rotation() * Engine::Vector3{0.0f, 0.0f, 1.0f},
                               Engine::Camera::Main(GetRuntime()));
}

void DialogBoxUIControl::SetTailPosition(Engine::Vector3 speakerWorldPos, Engine::Vector3 speakerForward,
                                         Engine::Camera* mainCamera)
{
    Engine::RectTransform* tail = _tailRectTransform.Get();
    if (tail == nullptr)
        return;
    // A placement can be asked for before Start has run, or after the canvas is gone; either way
    // the canvas is searched for again.
    if (!_canvas.IsAlive())
        Init();
    const Engine::Canvas* canvas = _canvas.Get();
    const Engine::Camera* projecting = mainCamera;
    // An overlay canvas has no camera of its own, so the given camera projects the speaker and the
    // conversion back takes null. Any other mode uses the canvas's camera for both steps and
    // ignores the given one; mixing cameras would put the tail in the wrong place.
    const Engine::Camera* converting = nullptr;
    if (canvas != nullptr && canvas->RenderMode() != Engine::RenderMode::ScreenSpaceOverlay)
    {
        projecting = canvas->WorldCamera();
        converting = projecting;
    }

    const Engine::Vector2 s = Engine::RectTransformUtility::WorldToScreenPoint(projecting, speakerWorldPos);
    const float dx = s.x - _lastScreenPos.x;
    const float dy = s.y - _lastScreenPos.y;
    // The last position starts at infinity, so the first placement always passes. Later, a move of
    // (0.3, 0.3) pixels gives 0.18 and is skipped, while (0.4, 0.4) gives 0.32 and goes on.
    if (dx * dx + dy * dy < TAIL_POSITION_CHANGED_EPSILON)
        return;
    _lastScreenPos = s;
    // Projects a point one unit ahead of the speaker. Comparing its screen x with the speaker's
    // tells whether the speaker faces left or right as seen by the camera.
    const float f = Engine::RectTransformUtility::WorldToScreenPoint(projecting, speakerWorldPos + speakerForward).x;

    const Engine::Transform* parentTransform = tail->Owner().GetTransform().Parent();
    const Engine::RectTransform* parent =
        parentTransform != nullptr ? Engine::RectTransform::Of(parentTransform->Owner()) : nullptr;
    if (parent == nullptr)
        return;
    const auto local = Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, s, converting);
    if (!local)
        return;
    const float w = parent->GetRect().width;
    const float h = parent->GetRect().height;
    float x = local->x - w / 2.0f;
    Engine::Vector2 borders;
    float y = 0.0f;
    float flip = 1.0f;
    // A negative local y puts the tail on the lower edge, mirrored vertically; zero counts as
    // above. With both offsets at 0 and a panel 100 high, y is -50 or 50.
    if (local->y < 0.0f)
    {
        borders = _bottomTailBorder;
        y = -(h / 2.0f - _topTailYOffset);
        flip = -1.0f;
    }
    else
    {
        borders = _topTailBorder;
        y = h / 2.0f - _topTailYOffset + _bottomTailYOffset;
    }
    // The limits keep the tail off the corners. With the default shape and a panel 400 wide they
    // are 24 + 28 - 200 = -148 and 148, so a local x of 390 becomes 190 and is held at 148. At a
    // width of 80 they cross, 12 and -12, and the result is 12.
    const float lower = borders.x + _tailWidth - w / 2.0f;
    const float upper = w / 2.0f - _tailWidth - borders.y;
    // When the box is too narrow for both limits, the lower one wins.
    x = std::max(lower, std::min(x, upper));
    tail->SetAnchoredPosition({x, y});
    // The horizontal scale mirrors the tail to the facing side; a speaker looking straight along
    // the view, with equal x values, gets -1.
    tail->Owner().GetTransform().LocalScale = {f > s.x ? 1.0f : -1.0f, flip, 1.0f};
}

void DialogBoxUIControl::SetTailPositionDelayed(Engine::Vector3 speakerWorldPos, Engine::Vector3 speakerForward,
                                                Engine::Camera* mainCamera)
{
    // The position and direction are copies from the time of the call, so movement during the wait
    // is not seen. The camera is held weakly because it may be destroyed before the next frame.
    const Engine::WeakRef<Engine::Camera> camera = Engine::MakeWeakRef(mainCamera);
    StartRoutine(
        [this, speakerWorldPos, speakerForward, camera, waited = false]() mutable
        {
            if (!waited)
            {
                waited = true;
                return Engine::RoutineWait::NextFrame();
            }
            SetTailPosition(speakerWorldPos, speakerForward, camera.Get());
            return Engine::RoutineWait::Finish();
        });
}

void DialogBoxUIControl::SetId(std::string id)
{
    _id = std::move(id);
}

Core::Result<void> DialogBoxUIControl::Register(bool /*registerFromList*/)
{
    return Core::Result<void>::Fail(Core::ErrorCode::Unsupported,
                                    Core::Format("a dialogue box is not bound to data elements: {0}", _id));
}

// There is no result to return here, so the refusal that Register reports as an error value goes
// to the log.
void DialogBoxUIControl::Unregister()
{
    Log().Error("a dialogue box is not bound to data elements: {0}", _id);
}

void DialogBoxUIControl::OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                                            const std::string& /*message*/)
{
    _shouldOverrideEnabled = shouldOverride;
    _overrideEnableValue = enable;
    SetEnabled(enable);
}

void DialogBoxUIControl::OverrideSetActive(bool shouldOverride, bool active)
{
    _shouldOverrideSetActive = shouldOverride;
    _overrideActiveValue = active;
    Owner().SetActive(active);
}

} // namespace Ruvadi::Cinematics::UI
