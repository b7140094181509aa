/*
 * Applies a button's record to its image, effects, label and states, and turns clicks into
 * interactions of the bound element. Render compares the incoming record with the one in Data()
 * and calls the setters for what differs. FindComponents has to run first, because it finds the
 * label and shadow and attaches OnButtonPress to the click event. A click ends either in the
 * override action, which OverrideSetEnabled installs and removes, or in Interact. Load callbacks
 * hold the control weakly, since a load may finish after the control has gone.
 */
#include "ui/controls/BasicButtonUIControl.h"

#include "boot/ISceneManager.h"
#include "boot/content/AssetLoadingExtensions.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShadow.h"
#include "ui/controls/ControlParts.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/text/TextRider.h"

#include <memory>
#include <utility>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::ButtonElementData;
using Framework::InteractionType;

// Two colours are the same when the squares of their component differences sum to less than 1e-10.
bool SameColor(const Engine::Color& a, const Engine::Color& b)
{
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    // No square root is needed. One component off by 0.001 gives 1e-6 and counts as a change,
    // while one off by 0.000001 gives 1e-12 and does not.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

bool IsZeroColor(const Engine::Color& color)
{
    // An exact test on all four components: opaque black has an alpha of 1 and so is a real
    // colour.
    return color.r == 0.0f && color.g == 0.0f && color.b == 0.0f && color.a == 0.0f;
}

} // namespace

const Core::LogGroup& BasicButtonUIControl::ButtonLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.button_ui_control", Core::LogLevel::Error);
    return s_log;
}

std::shared_ptr<Engine::Component> BasicButtonUIControl::Clone() const
{
    auto copy = NewCopy<BasicButtonUIControl>();
    if (copy != nullptr)
        CopyButtonControlTo(*copy);
    return copy;
}

// The click listener, the load handles, the built effects and a message override are left out.
// They belong to this control, and the copy makes its own when it registers, loads or turns gray.
void BasicButtonUIControl::CopyButtonControlTo(BasicButtonUIControl& copy) const
{
    CopySelectableTo(copy);
    copy._allowSameFramePresses = _allowSameFramePresses;
    copy._targetImages = _targetImages;
    copy._interactionNeeded = _interactionNeeded;
}

void BasicButtonUIControl::OnCloned(const Engine::CloneMap& copies)
{
    Button::OnCloned(copies);
    // Until this step the copied references still point at the source's images, so graying the
    // copy would gray the source.
    for (auto& image : _targetImages)
        image = copies.Remap(image);
}

void BasicButtonUIControl::SetTargetImages(const std::vector<Engine::Image*>& images)
{
    _targetImages.clear();
    for (Engine::Image* image : images)
        _targetImages.push_back(Engine::MakeWeakRef(image));
    // The effects were built for the old images; an empty list makes the next SetGrayscale build
    // them for the new ones.
    _uiEffects.clear();
}

void BasicButtonUIControl::FindComponents()
{
    _uiShadow = Engine::MakeWeakRef(Owner().GetComponent<Engine::UIShadow>());
    auto* rider = Owner().GetComponent<Framework::Text::TextRider>();
    // A rider on the button's own object wins over one further down, and an inactive label is
    // found as well.
    if (rider == nullptr)
        rider = Owner().GetComponentInChildren<Framework::Text::TextRider>(Engine::IncludeInactive::Yes);
    _rider = Engine::MakeWeakRef(rider);
    _text = Engine::MakeWeakRef(Owner().GetComponentInChildren<Engine::Text>(Engine::IncludeInactive::Yes));
    // Exactly once on the click event, however often the control registers.
    if (m_clickListener)
        OnClick().RemoveListener(*m_clickListener);
    // The listener captures a bare this, so OnCleanup has to take it off again by the token kept
    // here.
    m_clickListener = OnClick().AddListener([this] { OnButtonPress(); });
}

void BasicButtonUIControl::Render(const ButtonElementData& record)
{
    const ButtonElementData& shown = Data();
    if (record._atlasPath.empty())
    {
        // Rendered() makes the first record load its picture even when its path equals the one
        // already in Data(). The record's own completion action is passed along, because Data()
        // still holds the older record here.
        if (!Rendered() || shown._imagePath != record._imagePath)
            LoadImage(record._imagePath, record._loadCompleteAction);
    }
    else if (!Rendered() || shown._atlasPath != record._atlasPath || shown._imagePath != record._imagePath)
        SetImageFromAtlas(record._imagePath, record._atlasPath);

    // A zero colour in the record means that the colour stays as it is, so a record cannot clear
    // it; ClearColor does that.
    if (!SameColor(record._color, shown._color) && !IsZeroColor(record._color))
        SetColor(record._color);
    if (record._grayscaleEnabled != shown._grayscaleEnabled)
        SetGrayscale(record._grayscaleEnabled);
    if (record._shadowEnabled != shown._shadowEnabled)
    {
        KeptOrAdded(Owner(), _uiShadow).SetEnabled(record._shadowEnabled);
    }
    // The comparison is with the text on display, not with the earlier record, so a label changed
    // from elsewhere is corrected. An empty record text leaves the label alone.
    if (const Engine::Text* text = _text.Get();
        text != nullptr && !record._text.empty() && record._text != text->GetText())
        SetText(record._text, record._references);
    if (Interactable() != record._isInteractable)
        SetInteractable(record._isInteractable);
    if (record._interactionFactor != shown._interactionFactor)
        _interactionNeeded = record._interactionFactor;
    // An override wins over the record: with the override on and its value false, a record that
    // says enabled still leaves the button disabled.
    SetEnabled(_shouldOverrideEnabled ? _overrideEnableValue : record._isEnabled);
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : record._isActive);
}

void BasicButtonUIControl::SetImage(const std::string& id)
{
    LoadImage(id, Data()._loadCompleteAction);
}

void BasicButtonUIControl::LoadImage(const std::string& id, const std::function<void(const std::string&)>& loadComplete)
{
    if (_imageLoadingHandle && _imageLoadingHandle->IsValid())
        _imageLoadingHandle->Release();
    // Dropping the handle at once means that no later release can reach the old load, even if the
    // method returns early below.
    _imageLoadingHandle.reset();
    if (id.empty())
    {
        Log().Trace("{0} Could not load assigned sprite", Data()._elementId);
        return;
    }
    Engine::Image* image = ButtonImage();
    if (image == nullptr)
    {
        Log().Warning("Button {0} has no image to load {1} into", Id(), id);
        return;
    }
    // The image stays hidden while its sprite is on the way. The completion below shows it again
    // for a valid handle; after a failure it logs the error and leaves the image as it is.
    image->SetEnabled(false);
    // The completion action belongs to the feature code: a failure is logged in this group.
    const Engine::WeakRef<Engine::Component> self = Engine::MakeWeakRef<Engine::Component>(this);
    Boot::Content::AssetLoadingExtensions::TextCallback told;
    if (loadComplete)
        told = [self, loadComplete](const std::string& path)
        {
            if (const auto* control = static_cast<const BasicButtonUIControl*>(self.Get()))
                control->Guarded("Load complete action", [&] { loadComplete(path); });
        };
    auto handle = Boot::Content::AssetLoadingExtensions::LoadAsync(*image, id, std::move(told), nullptr);
    _imageLoadingHandle = handle;
    handle.OnCompleted(
        [self, shownImage = Engine::MakeWeakRef(image), id](const Engine::AsyncOperationHandle<Engine::Sprite>& done)
        {
            const auto* control = static_cast<const BasicButtonUIControl*>(self.Get());
            if (control == nullptr)
                return;
            if (!done.IsValid())
            {
                control->Log().Error("Could not load ui image {0}.", id);
                return;
            }
            if (Engine::Image* loaded = shownImage.Get())
                loaded->SetEnabled(true);
        });
}

// Unlike LoadImage, this does not hide the image during the load, and the record's completion
// action is not told.
void BasicButtonUIControl::SetImageFromAtlas(const std::string& imageId, const std::string& atlasPath)
{
    if (_atlasLoadingHandle && _atlasLoadingHandle->IsValid() &&
        Framework::UIAssetLoadHelper::DidAtlasPathChange(atlasPath))
        _atlasLoadingHandle->Release();
    if (imageId.empty())
    {
        Log().Trace("Could not load assigned sprite");
        return;
    }
    Engine::Image* image = ButtonImage();
    if (image == nullptr)
    {
        Log().Warning("Button {0} has no image to load {1} into", Id(), imageId);
        return;
    }
    _atlasLoadingHandle = Boot::Content::AssetLoadingExtensions::LoadAsync(*image, imageId, atlasPath);
}

void BasicButtonUIControl::SetColor(Engine::Color color)
{
    if (Engine::Graphic* graphic = TargetGraphic())
        graphic->SetColor(color);
}

void BasicButtonUIControl::ClearColor()
{
    SetColor(Engine::Color::Clear());
}

void BasicButtonUIControl::SetText(const std::string& str, const Framework::TextReferenceList& references)
{
    // The rider comes first because it resolves the key with its references; writing to the text
    // directly would show the key itself.
    if (Framework::Text::TextRider* rider = _rider.Get())
        rider->UpdateText(str, references.get());
    else if (Engine::Text* text = _text.Get())
        text->SetText(str);
    else
        Log().Warning("Attempted to set text on a button with no text object");
}

void BasicButtonUIControl::SetGrayscale(bool enable)
{
    // The effects are built on the first call and reused after it. A null image adds no entry, so
    // if no image was usable the list stays empty and the next call tries again, with the same
    // warnings.
    if (_uiEffects.empty())
    {
        for (std::size_t index = 0; index < _targetImages.size(); ++index)
        {
            Engine::Image* image = _targetImages[index].Get();
            if (image == nullptr)
            {
                Log().Warning("target image {0} on element {1} is null", index, BoundElementId());
                continue;
            }
            auto* effect = image->Owner().GetComponent<Engine::UIEffect>();
            if (effect == nullptr)
                effect = &image->Owner().AddComponent<Engine::UIEffect>();
            _uiEffects.push_back(Engine::MakeWeakRef(effect));
        }
    }
    for (const auto& entry : _uiEffects)
    {
        Engine::UIEffect* effect = entry.Get();
        // An image may have been destroyed since the list was built.
        if (effect == nullptr)
            continue;
        effect->SetEnabled(enable);
        effect->SetEffectMode(enable ? Engine::EffectMode::Grayscale : Engine::EffectMode::None);
    }
}

void BasicButtonUIControl::OnButtonPress()
{
    // Absent only in a tool scene without scene loading, where nothing is ever busy.
    if (const auto* scenes = Core::Singleton<Boot::ISceneManager>::Get(); scenes != nullptr && scenes->IsBusy())
        return;
    const std::int64_t frame = GetRuntime().FrameCount();
    const bool sameFrame = _previousButtonPressFrame != kNoFrame && _previousButtonPressFrame == frame;
    // Stored before the check, so a dropped press counts too. Two clicks in frame 120: the first
    // finds another number and stores 120, the second finds 120 and is dropped unless same-frame
    // presses are allowed.
    _previousButtonPressFrame = frame;
    if (sameFrame && !_allowSameFramePresses)
        return;
    if (BoundElement() == nullptr)
    {
        Log().Error("Element with id {0} is null. Could not invoke button action.", Id());
        return;
    }
    if (_overrideButtonAction)
    {
        Log().Trace("Button action override triggered for id {0}", Id());
        // A copy: the action may clean the control up while it runs.
        const auto action = _overrideButtonAction;
        Guarded("Button action override", action);
        return;
    }
    Interact(InteractionType::Click);
    Log().Trace("OnButtonPress for element with id {0}", Id());
}

void BasicButtonUIControl::Interact(InteractionType interactionType)
{
    // The cast gives null both for an element without this interface and for no element at all, so
    // one check covers the two.
    auto* interactable = dynamic_cast<Framework::IUIElementInteractable<std::string, InteractionType>*>(BoundElement());
    if (interactable == nullptr)
    {
        Log().Error("Element with id {0} takes no interactions. Could not invoke {1}.", Id(),
                    Framework::ToString(interactionType));
        return;
    }
    Guarded(Framework::ToString(interactionType), [&] { interactable->OnInteraction(Id(), interactionType); });
}

void BasicButtonUIControl::OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale,
                                              const std::string& message)
{
    // The base call comes first because it applies the disabled state, which the message override
    // below has to undo to keep the button clickable. Disabled with a message and grayscale, the
    // button ends up gray, enabled and answering with the popup.
    BoundUIControl::OverrideSetEnabled(shouldOverride, enable, addGrayscale, message);
    SetGrayscale(addGrayscale && !enable);
    if (message.empty() || enable)
        ResetButtonAction();
    else
        OverrideButtonDisableWithMessage(message);
}

std::function<void()> BasicButtonUIControl::MessagePopupAction(const std::string& message) const
{
    // The action captures the message by value and not the control, so it can run after the
    // control has gone; for the same reason it logs through the static ButtonLog.
    return [message]
    {
        // Absent only where no popup manager was installed (a tool scene): the message cannot be shown there.
        if (auto* popups = Core::Singleton<Framework::IPopupManager>::Get())
            popups->ShowGenericMessagePopup(message, "");
        else
            ButtonLog().Warning("No popup manager to show \"{0}\"", message);
    };
}

void BasicButtonUIControl::OverrideButtonDisableWithMessage(const std::string& message)
{
    _origButtonAction = _data._actionClick;
    _overrideButtonAction = MessagePopupAction(message);
    SetEnabled(true);
}

void BasicButtonUIControl::ResetButtonAction()
{
    // Only an override saved the click action; without one there is nothing to put back.
    if (_overrideButtonAction)
        _data._actionClick = _origButtonAction;
    _overrideButtonAction = nullptr;
    _origButtonAction = nullptr;
}

void BasicButtonUIControl::OnCleanup()
{
    _text.Reset();
    _rider.Reset();
    _overrideButtonAction = nullptr;
    _origButtonAction = nullptr;
    // With the images and effects gone, SetGrayscale has nothing to act on until SetTargetImages
    // is called again.
    _targetImages.clear();
    _uiEffects.clear();
    if (m_clickListener)
        OnClick().RemoveListener(*m_clickListener);
    m_clickListener.reset();
    ReleaseImageLoads();
}

void BasicButtonUIControl::ReleaseImageLoads()
{
    ReleaseSpriteAndAtlasLoads(_imageLoadingHandle, _atlasLoadingHandle, ButtonImage());
}

Engine::Image* BasicButtonUIControl::ButtonImage() const
{
    // Looked up on each call and not kept, so callers have to expect null when the object has no
    // image.
    return Owner().GetComponent<Engine::Image>();
}

std::string BasicButtonUIControl::BoundElementId() const
{
    if (const auto* element = BoundElement())
        return element->GetData()._elementId;
    // Without a bound element the id comes from the record the control holds, so that a warning
    // can still name the button.
    return Data()._elementId;
}

} // namespace Ruvadi::UI::Controls
