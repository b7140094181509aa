/*
 * Runs the toast banner from display event to dismissal. OnDisplayToast fills the texts, starts
 * the tween and consumes the message; the tween's end, a tap, a closing screen or the close
 * control all lead to DismissToast, which hides the banner and informs the toast manager. The play
 * counter m_play ties a tween's end to the toast it was started for, and m_self lets late
 * callbacks find out that the controller has been disposed. The timing config is loaded separately
 * and published once parsed.
 */
#include "ui/screens/ToastsController.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/TextAsset.h"
#include "engine/tween/Ease.h"
#include "state/api/IMessageManager.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/api/EvtDisplayToast.h"
#include "ui/screens/api/IToastManager.h"
#include "ui/screens/api/NavigationUtils.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Elements = Framework;
using Protos::Inventory::Messages::SimpleTextToast;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(ToastsController::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

std::shared_ptr<Elements::TextElement> Text(const char* id)
{
    return Elements::MakeElement<Elements::TextElement>(std::string(id), std::string(ToastsController::kId),
                                                        std::string());
}

// Builds the full localisation key: "Example" becomes "Toasts.Example".
std::string Prefixed(const std::string& key)
{
    std::string text(ToastsController::LOCS_PREFIX);
    text += key;
    return text;
}

// Reads one seconds field into target; absent leaves it. False, with the reason, for a wrong value.
bool ReadSeconds(const nlohmann::json& root, const char* name, float& target, std::string& error)
{
    const auto at = root.find(name);
    if (at == root.end())
        return true;
    // The type test has to come first, since get<double> throws on a value that is not a number.
    // Both ends are allowed: 0 and 3600 pass, 3600.5 is refused and the target keeps its value.
    if (!at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0.0 || at->get<double>() > 3600.0)
    {
        error = std::string(name) + " is not a number of seconds from 0 to 3600";
        return false;
    }
    target = at->get<float>();
    return true;
}

bool ReadEase(const nlohmann::json& root, const char* name, Engine::Ease& target, std::string& error)
{
    const auto at = root.find(name);
    if (at == root.end())
        return true;
    // A value that is not a string takes the same path as an unknown ease name, without reaching a
    // get that would throw.
    const auto ease = at->is_string() ? Engine::ParseEase(at->get<std::string>()) : std::nullopt;
    if (!ease)
    {
        error = std::string(name) + " is not the name of an ease";
        return false;
    }
    target = *ease;
    return true;
}

} // namespace

ToastsController::ToastsController()
    : BaseController(kId), m_header(Text("toast_txt_header")), m_body(Text("toast_txt_body")),
      m_buttonText(Text("toast_txt_btn")),
      m_navButton(Elements::MakeElement<Elements::ButtonElement>(
          std::string("toast_btn_nav"), std::string(kId), std::string(), std::string(), [this] { OnToastClicked(); },
          Elements::TextReferenceList())),
      m_parent(Elements::MakeElement<Elements::RectElement>(std::string("toast_rect_parent"), std::string(kId), false)),
      m_tween(Elements::MakeElement<Elements::TweenElement>(std::string("toasts_tween"), std::string(kId),
                                                            std::function<void()>(), nullptr)),
      m_self(std::make_shared<ToastsController*>(this))
{
    // m_self holds a pointer to this controller without owning it, and is made in the initialiser
    // list so that it exists before the load starts. Capturing it weakly turns a load that
    // finishes after Dispose into a no-op.
    const std::weak_ptr<ToastsController*> self = m_self;
    m_configLoad = Boot::Content::AssetLoadingExtensions::LoadAssetAsync<Engine::TextAsset>(
        Controls::Tweens::ToastsConfig::kAssetKey,
        [self](Engine::TextAsset& asset)
        {
            if (const auto alive = self.lock())
                (*alive)->OnConfigLoaded(asset);
        },
        [self](const std::string&)
        {
            if (self.lock())
                Log().Fatal("Toasts config could not be loaded");
        });
    _colorConfig = Core::Singleton<Elements::IUIManager>::Require().ColorConfig();
    // These handlers capture this directly, so the subscriptions must not outlive the controller;
    // Dispose drops them.
    _subscriptions =
        Core::StaticCh<EvtDisplayToast>::Subscribe([this](const EvtDisplayToast& evt) { OnDisplayToast(evt); });
    _subscriptions.Move(Core::StaticCh<Elements::EvtScreenClosed>::Subscribe(
        [this](const Elements::EvtScreenClosed&)
        {
            if (m_parent->Visible())
                DismissToast();
        }));
}

ToastsController::~ToastsController()
{
    Dispose();
}

Framework::FieldElementList ToastsController::FieldElements() const
{
    return {m_header, m_body, m_buttonText, m_navButton, m_parent, m_tween};
}

std::optional<Controls::Tweens::ToastsConfig> ToastsController::ParseConfig(std::string_view json, std::string& error)
{
    // With exceptions turned off, broken text gives a discarded value instead of a throw. Valid
    // JSON that is not an object, such as [1, 2], is refused as well.
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        error = "the text is not a JSON object";
        return std::nullopt;
    }
    Controls::Tweens::ToastsConfig config;
    // Set by hand so that an ease missing from the text ends up as Linear.
    config.ToastAnimationEntranceEase = Engine::Ease::Linear;
    config.ToastAnimationExitEase = Engine::Ease::Linear;
    // The chain stops at the first wrong field, so error names that one, and the half-filled
    // config is thrown away.
    const bool read = ReadSeconds(root, "ToastDisplayLengthS", config.ToastDisplayLengthS, error) &&
                      ReadSeconds(root, "TimeBetweenToastsS", config.TimeBetweenToastsS, error) &&
                      ReadSeconds(root, "TimeBetweenCheckingPopupsS", config.TimeBetweenCheckingPopupsS, error) &&
                      ReadSeconds(root, "ToastSlideTimeS", config.ToastSlideTimeS, error) &&
                      ReadSeconds(root, "ToastElementDelayTimeS", config.ToastElementDelayTimeS, error) &&
                      ReadEase(root, "ToastAnimationEntranceEase", config.ToastAnimationEntranceEase, error) &&
                      ReadEase(root, "ToastAnimationExitEase", config.ToastAnimationExitEase, error);
    if (!read)
        return std::nullopt;
    return config;
}

void ToastsController::OnConfigLoaded(const Engine::TextAsset& asset)
{
    std::string error;
    // A failed parse leaves the config empty and the channel unset, so listeners never receive
    // partial timings.
    _toastsConfig = ParseConfig(asset.Text(), error);
    if (!_toastsConfig)
    {
        Log().Fatal("Toasts config could not be loaded: {0}", error);
        return;
    }
    Core::StaticCh<EvtToastsConfigLoaded>::Set(EvtToastsConfigLoaded{.Config = *_toastsConfig});
}

void ToastsController::OnDisplayToast(const EvtDisplayToast& evt)
{
    const SimpleTextToast& toast = evt.ToastProto;
    m_parent->SetActive(true, false);
    _toast = toast;
    m_header->SetText(Prefixed(NavigationUtils::GetToastHeaderLocsKeyForToastType(toast.ToastType)),
                      Elements::TextReferenceList());
    // Stays empty when the toast type gives no text references; the body is then set without any.
    Elements::TextReferenceList tokens;
    if (auto references = NavigationUtils::GetTextReferenceFromToastType(toast.ToastType, toast.ContextualData))
        tokens = std::make_shared<const std::vector<Elements::TextReference>>(std::move(*references));
    m_body->SetText(Prefixed(NavigationUtils::GetToastBodyLocsKeyForToastType(toast.ToastType)), std::move(tokens));
    m_buttonText->SetText(Prefixed(NavigationUtils::GetToastButtonLocsKeyForToastType(toast.ToastType)),
                          Elements::TextReferenceList());

    m_tween->ResetSequence();
    // A reset does not take the callback back from the element: a late report of an earlier play must not dismiss
    // the toast that replaced it.
    const std::weak_ptr<ToastsController*> self = m_self;
    // Example: toast A starts as play 1 and toast B replaces it as play 2. A late end of play 1 no
    // longer matches m_play and is ignored; the end of play 2 dismisses B.
    m_tween->StartSequence(
        [self, play = ++m_play]
        {
            if (const auto alive = self.lock(); alive && (*alive)->m_play == play)
                (*alive)->OnToastFinishedAnimating();
        });

    // Without an id there is no message to consume, but the toast has already been shown in full
    // by this point.
    if (evt.MessageId.empty())
        return;
    // The error handler owns a copy of the id, because the reply can come after the event is gone.
    // It does not touch the controller, so it needs no liveness check.
    Core::Singleton<State::IMessageManager>::Require().ConsumeMessage<SimpleTextToast>(
        evt.MessageId, [](const Protos::Rpc::ConsumeMessageResponseProto&) {},
        [id = evt.MessageId](const std::string&) { Log().Error("Error trying to consume message with id {0}", id); });
}

void ToastsController::OnToastFinishedAnimating()
{
    DismissToast();
}

// The visibility check makes a second call harmless, so one showing is announced once. The play
// number moves on first, which makes any end still to be reported stale, and the banner is hidden
// before the manager is told, so listeners that react to the dismissal see it already down.
void ToastsController::DismissToast()
{
    if (!m_parent->Visible())
        return;
    ++m_play;
    m_tween->ResetSequence();
    m_parent->SetActive(false, false);
    Core::Singleton<IToastManager>::Require().OnToastDismissed();
}

void ToastsController::OnToastClicked()
{
    // Copied before dismissing, because the dismissal is broadcast and a listener could bring up
    // another toast that overwrites _toast; the tap must follow the link of the toast that was
    // tapped.
    const auto toast = _toast;
    DismissToast();
    if (!toast)
        return;
    Core::Singleton<IToastManager>::Require().ToastClicked(*toast);
}

void ToastsController::OnToastManuallyDismissed()
{
    // With the toast forgotten, a later tap finds nothing to follow. DismissToast by itself keeps
    // it.
    _toast.reset();
    DismissToast();
}

// Can run twice, as when an explicit call is followed by the destructor: each step accepts an
// already cleared member, and the validity check keeps the load handle from being released again.
// It neither hides the banner nor announces a dismissal.
void ToastsController::Dispose()
{
    _subscriptions = Core::ChList();
    _toast.reset();
    if (m_tween)
        m_tween->ResetSequence();
    // From here on the weak pointers held by the load and tween callbacks fail to lock, so those
    // callbacks do nothing.
    m_self.reset();
    if (m_configLoad.IsValid())
        m_configLoad.Release();
    m_configLoad = {};
}

} // namespace Ruvadi::UI::Screens
