#pragma once
// The bound-control shape: a view control that sits on an engine component TBase (a button, an image, a plain
// behaviour) and shows the record T of the data element it finds by id. It registers with the UI manager, binds to
// its element, renders the element's record at binding and at every change, answers the position and information
// requests for its id, follows the current character and cleans up; what differs between controls is given by the
// traits value (channels, character ids, world camera, the registration flag, release on disable) and by the hooks
// below. Main thread only.
//
//     class BasicTextUIControl final
//         : public BoundUIControl<Engine::Component, TextElementData, BoundControlTraits{.Channels = kCharacterInfo}>
//     {
//         const Core::LogGroup& Log() const override;
//         void Render(const TextElementData& record) override; // compares with _data, which takes it afterwards
//     };
//     text.SetId("Store_Controller.txt_title");
//     text.Register(/*registerFromList*/ false);

#include "core/LogGroup.h"
#include "core/Result.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/framework/api/ElementCallback.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/api/IElementData.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/IUIElement.h"
#include "ui/framework/api/UIControlType.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/controls/ControlBinding.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"

#include <concepts>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Ruvadi::UI::Controls
{

// What a control does when its component is disabled (with its release flag set in the template).
enum class ReleaseOnDisable
{
    None,                    // nothing: the flag is ignored
    CleanUp,                 // cleans up; registering again is left to whoever registered it
    ReleaseAndRegisterAgain, // releases its loads, cleans up, and registers again when enabled
};

// The channel masks of the member table.
inline constexpr unsigned kPositionCharacterInfo = Framework::ControlBinding::kAllChannels;
inline constexpr unsigned kCharacterInfo = Framework::ControlBinding::kCharacter | Framework::ControlBinding::kInfo;
inline constexpr unsigned kInfoOnly = Framework::ControlBinding::kInfo;
inline constexpr unsigned kNoChannels = Framework::ControlBinding::kNone;

// A control's row of the member table.
struct BoundControlTraits
{
    unsigned Channels = kPositionCharacterInfo;
    // The template's control type applies (a Character control follows the current character); false: always Default.
    bool CharacterIds = true;
    // Looks the world camera of the nearest canvas up at registration (an error without a canvas).
    bool WorldCamera = true;
    // Keeps the flag of the latest Register; false: the control keeps none (and reads as not from a list).
    bool KeepsListFlag = true;
    ReleaseOnDisable Release = ReleaseOnDisable::None;
    // Looks its components up and binds (rendering the element's record) right after the id, before the camera,
    // the subscriptions and the UI manager: a control whose first render registers controls of its own (a list's
    // rows) has them registered before itself.
    bool BindsFirst = false;
};

template <std::derived_from<Engine::Component> TBase, Framework::ElementData T, BoundControlTraits Traits>
class BoundUIControl : public TBase, public Framework::IUIControl
{
public:
    using Record = Framework::ElementRecord<T>;
    using Element = Framework::IUIElement<T>;

    // Clean-up only: the control keeps its element, so IsRegistered() stays true.
    void Dispose() override { Cleanup(); }

    [[nodiscard]] std::string OriginalId() override { return m_binding.OriginalId(); }
    [[nodiscard]] std::string Id() const override { return m_binding.Id(); }
    void SetId(std::string id) override { m_binding.SetId(std::move(id)); }
    [[nodiscard]] Framework::UIControlType UIType() const override { return m_binding.Type(); }
    // The template's control type; a control whose traits have no character ids stays Default.
    void SetUIType(Framework::UIControlType type)
    {
        if constexpr (Traits.CharacterIds)
            m_binding.SetType(type);
    }
    // The template's release flag (used only when the traits give a release mode).
    void SetReleaseOnDisable(bool release) { _releaseOnDisable = release; }

    // Registration steps 1 to 8: the id and flag, the canvas camera, the control's own lookups, the subscriptions,
    // the UI manager (a refusal ends the registration and is returned), the control's own step, the binding (with
    // BindsFirst: the lookups and the binding right after the id and flag).
    Core::Result<void> Register(bool registerFromList) override
    {
        if (!m_binding.Begin(registerFromList, Traits.KeepsListFlag))
            return Core::Result<void>::Ok();
        if constexpr (Traits.BindsFirst)
        {
            FindComponents();
            UpdateIdAndElement();
        }
        if constexpr (Traits.WorldCamera)
        {
            if (!m_binding.CacheWorldCamera(this->Owner()))
                OnNoCanvasCamera();
        }
        if constexpr (!Traits.BindsFirst)
            FindComponents();
        {
            // The current character is a stored value that arrives on subscribing: it is taken now and bound with
            // at step 8, so that the control renders only once it is registered.
            m_registering = true;
            m_binding.Subscribe(*this, Traits.Channels, &BoundUIControl::OnCurrentCharacter,
                                &BoundUIControl::OnRequestElementPos, &BoundUIControl::OnUIControlInfoRequest);
            m_registering = false;
        }
        if (auto registered = m_binding.RegisterWithManager(*this); !registered)
            return registered;
        AfterRegistration();
        m_released = false;
        if constexpr (!Traits.BindsFirst)
            UpdateIdAndElement();
        return Core::Result<void>::Ok();
    }
    // Leaves the UI manager, cleans up and forgets the element.
    void Unregister() override
    {
        Framework::ControlBinding::UnregisterFromManager(*this);
        Cleanup();
        _element = nullptr;
    }
    [[nodiscard]] bool IsRegistered() const override { return _element != nullptr; }

    // Stores the pair; the component is enabled per `enable` when overriding, else per the record (enabled when the
    // record has no enabled flag).
    void OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                            const std::string& /*message*/) override
    {
        _shouldOverrideEnabled = shouldOverride;
        _overrideEnableValue = enable;
        this->SetEnabled(EnabledValue());
    }
    // Stores the pair; the object is active per `active` when overriding, else per the record's active flag.
    void OverrideSetActive(bool shouldOverride, bool active) override
    {
        _shouldOverrideSetActive = shouldOverride;
        _overrideActiveValue = active;
        this->Owner().SetActive(ActiveValue());
    }

    // The last record rendered (the default record while none was).
    [[nodiscard]] const Record& Data() const { return _data; }
    [[nodiscard]] Engine::Camera* WorldCamera() const { return m_binding.WorldCamera(); }
    [[nodiscard]] bool RegisteredFromList() const { return m_binding.RegisteredFromList(); }
    [[nodiscard]] const std::string& CurrentCharId() const { return m_binding.CurrentCharId(); }

protected:
    BoundUIControl() = default;

    // The control's log group.
    [[nodiscard]] virtual const Core::LogGroup& Log() const = 0;
    // With the world camera in the traits: what a registration without a canvas above the control reports.
    virtual void OnNoCanvasCamera() const
    {
        Log().Error("Could not find world camera for ui control with id {0}", Id());
    }
    // Whether the binding warns when no element of the control's id is found.
    [[nodiscard]] virtual bool WarnsOfMissingElement() const { return true; }
    // Registration step 4: the control's own lookups of components on its object.
    virtual void FindComponents() {}
    // Registration step 7, after the UI manager's registration and before the binding.
    virtual void AfterRegistration() {}
    // Shows one record, comparing it with _data; _data takes the record once this returns (or throws).
    virtual void Render(const Record& record) = 0;
    // Runs after every binding attempt, whether or not an element was found.
    virtual void AfterBinding() {}
    // The control's own part of the clean-up, after the subscriptions, the record and the data callback.
    virtual void OnCleanup() {}
    // With ReleaseAndRegisterAgain: releases the control's loads before the clean-up of a disabling.
    virtual void ReleaseLoads() {}

    // Binding: the Character form of the id, the element of that id, the data callback on it and a first render;
    // the warning when none is found. A control listens to one element: the one it listened to before is left.
    void UpdateIdAndElement()
    {
        if (!m_binding.ScopeId())
            return;
        std::shared_ptr<Element> element = Framework::UIManagerExtensions::GetElement<Element>(Id());
        if (auto previous = m_callbackElement.lock(); previous != nullptr && previous != element)
            previous->UnRegisterCallback(DataCallback());
        m_callbackElement.reset();
        _element = std::move(element);
        if (_element == nullptr)
        {
            if (WarnsOfMissingElement())
                Log().Warning("Could not find element with Id {0}", Id());
        }
        else
        {
            _element->RegisterCallback(DataCallback());
            m_callbackElement = _element;
            RenderGuarded(_element->GetData());
        }
        AfterBinding();
    }

    // The subscriptions, the record and the data callback go, then the control's own part.
    void Cleanup()
    {
        m_binding.DisposeSubscriptions();
        _data = Record{};
        m_rendered = false;
        if (auto element = m_callbackElement.lock())
            element->UnRegisterCallback(DataCallback());
        m_callbackElement.reset();
        OnCleanup();
    }

    // The start of a copy of a control of kind Self for a copy of its object (ObjectCloner): a new Self with the
    // control's template settings (its id, the template's control type and release flag). Null for a kind built on
    // Self, which copies itself or is left out of copies: a Self in its place would drop what the kind adds. The kind
    // adds the base component's authored fields, with the base's own copy code, and its own settings; the binding
    // and what the registrations and records gathered are the original's running state, which the copy starts
    // without (a list registers the copy as it shows it).
    //
    //     std::shared_ptr<Engine::Component> Clone() const override   // a control with no settings of its own
    //     {
    //         return NewCopy<RectUIControl>();
    //     }
    template <typename Self> [[nodiscard]] std::shared_ptr<Self> NewCopy() const
    {
        static_assert(std::derived_from<Self, BoundUIControl>);
        if (typeid(*this) != typeid(Self))
            return nullptr;
        auto copy = std::make_shared<Self>();
        BoundUIControl& control = *copy;
        control.m_binding.SetId(m_binding.Id());
        control.m_binding.SetType(m_binding.Type());
        control._releaseOnDisable = _releaseOnDisable;
        return copy;
    }

    // Runs an action of the feature code (or a load's callback); one that throws is logged in the control's group
    // with `what`, and the control goes on. False when it threw.
    template <typename F> bool Guarded(std::string_view what, F&& action) const
    {
        try
        {
            std::forward<F>(action)();
            return true;
        }
        catch (const std::exception& failure)
        {
            Log().Error("{0} for element with id {1} failed: {2}", what, Id(), failure.what());
        }
        catch (...)
        {
            Log().Error("{0} for element with id {1} failed", what, Id());
        }
        return false;
    }

    // The value the component's enabled state takes: the override when set, else the record's flag.
    [[nodiscard]] bool EnabledValue() const
    {
        if (_shouldOverrideEnabled)
            return _overrideEnableValue;
        if constexpr (requires(const Record& record) { record._isEnabled; })
            return _data._isEnabled;
        else
            return true;
    }
    [[nodiscard]] bool ActiveValue() const
    {
        if (_shouldOverrideSetActive)
            return _overrideActiveValue;
        if constexpr (requires(const Record& record) { record._isActive; })
            return _data._isActive;
        else
            return true;
    }

    [[nodiscard]] Element* BoundElement() const { return _element.get(); }
    // Whether a record has been rendered since the last clean-up (_data is the default record until then): the
    // first record compares with "nothing shown", where a control's null-or-different checks apply.
    [[nodiscard]] bool Rendered() const { return m_rendered; }

    void OnEnable() override
    {
        TBase::OnEnable();
        if constexpr (Traits.Release == ReleaseOnDisable::ReleaseAndRegisterAgain)
        {
            if (m_released)
            {
                m_released = false;
                if (auto registered = Register(m_binding.RegisteredFromList()); !registered)
                    Log().Error("{0}: {1}", Id(), registered.Error().Message);
            }
        }
    }
    void OnDisable() override
    {
        if constexpr (Traits.Release != ReleaseOnDisable::None)
        {
            if (_releaseOnDisable)
            {
                if constexpr (Traits.Release == ReleaseOnDisable::ReleaseAndRegisterAgain)
                    ReleaseLoads();
                Cleanup();
                _element = nullptr;
                m_released = true;
            }
        }
        TBase::OnDisable();
    }
    // The control leaves the UI manager and its element when its object goes.
    void OnDestroy() override
    {
        Unregister();
        TBase::OnDestroy();
    }

    Record _data{};
    bool _releaseOnDisable = false;
    bool _shouldOverrideEnabled = false;
    bool _overrideEnableValue = false;
    bool _shouldOverrideSetActive = false;
    bool _overrideActiveValue = false;

    // The data callback as the element calls it: the element's record rendered; for a control whose object has
    // been destroyed, the callback is taken off the element it was registered on (looked up by id only when that
    // one has gone).
    void OnElementData()
    {
        if (this->IsDestroyed() || this->Owner().IsDestroyed())
        {
            std::shared_ptr<Element> element = m_callbackElement.lock();
            if (element == nullptr)
                element = Framework::UIManagerExtensions::GetElement<Element>(Id());
            if (element != nullptr)
                element->UnRegisterCallback(DataCallback());
            m_callbackElement.reset();
            return;
        }
        std::shared_ptr<Element> element = _element != nullptr ? _element : m_callbackElement.lock();
        if (element != nullptr)
            RenderGuarded(element->GetData());
    }

private:
    // Compared by receiver and function, so the callback made at binding and the one made at clean-up are the same.
    [[nodiscard]] Framework::ElementCallback DataCallback()
    {
        return Framework::ElementCallback::Of<&BoundUIControl::OnElementData>(*this);
    }
    void RenderGuarded(const Record& record)
    {
        Guarded("Render", [&] { Render(record); });
        _data = record;
        m_rendered = true;
    }

    void OnCurrentCharacter(const Framework::EvtCurrentCharacter& evt)
    {
        if (m_binding.TakeCharacter(evt) && !m_registering)
            UpdateIdAndElement();
    }
    void OnRequestElementPos(const Framework::EvtRequestElementPos& evt)
    {
        m_binding.AnswerPosition(evt, this->Owner());
    }
    void OnUIControlInfoRequest(const Framework::EvtUIControlInfoRequest& evt) { m_binding.AnswerInfo(evt, *this); }

    Framework::ControlBinding m_binding;
    std::shared_ptr<Element> _element;
    // The element the data callback is on, kept weakly: what a destroyed control takes the callback off.
    std::weak_ptr<Element> m_callbackElement;
    bool m_registering = false;
    bool m_released = false;
    bool m_rendered = false;
};

} // namespace Ruvadi::UI::Controls
