#pragma once
// The toast banner: on EvtDisplayToast it fills the header, body and button texts from the toast's type, plays the
// banner's slide in, hold and slide out ("toasts_tween"), and consumes the toast's message on the server as soon as
// it shows (a failed consume is only logged: the toast may come back later). It goes away when its tween ends,
// when it is tapped (which then follows the toast's link), when any screen closes while it is up, and from its own
// close control; each time the toast manager announces EvtToastDismissed. One banner: a new toast while one is up
// replaces the texts and restarts the tween.
//
// Its timings come from the "toasts_config" asset (JSON: the Controls::Tweens::ToastsConfig field names, seconds, ease
// names), loaded at construction; once loaded it is set on the sticky channel EvtToastsConfigLoaded, where the banner's
// tween and the pacing screens read it. A missing or damaged asset is logged at Fatal and leaves the pacing without
// timers. Made once by the UI manager from the app's controller table (kToastsControllerRow); main thread only.

#include "core/ChList.h"
#include "engine/AsyncOperationHandle.h"
#include "protocol/inventory/SimpleTextToast.msg.h"
#include "ui/controls/tweens/ToastsConfig.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/screens/api/EvtToastsConfigLoaded.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class TextAsset;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ColorConfig;
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

struct EvtDisplayToast;

class ToastsController final : public Framework::BaseController
{
public:
    static constexpr const char* kId = "toasts_controller";
    static constexpr const char* kLogGroup = "ui.toasts_controller";
    static constexpr const char* LOCS_PREFIX = "Toasts.";
    static constexpr const char* campaignType = "TOAST_CAMPAIGN_UNLOCK";
    static constexpr const char* chapterType = "TOAST_CHAPTER_UNLOCK";
    static constexpr const char* partType = "TOAST_PART_UNLOCK";
    static constexpr char idDelimiter = '_';

    ToastsController();
    ~ToastsController() override;
    ToastsController(const ToastsController&) = delete;
    ToastsController& operator=(const ToastsController&) = delete;

    // The elements held in fields, in the order of their table.
    [[nodiscard]] Framework::FieldElementList FieldElements() const;

    // The configuration in a "toasts_config" text: every field optional (0, Linear), seconds finite and not
    // negative, eases by name. Nothing, with the reason in error, for anything else.
    [[nodiscard]] static std::optional<Controls::Tweens::ToastsConfig> ParseConfig(std::string_view json,
                                                                                   std::string& error);

    // Hides the banner (the tween reset first, so its finish never comes) and announces the dismissal; nothing
    // while the banner is hidden.
    void DismissToast();
    // The template's own close control: forgets the toast, then dismisses.
    void OnToastManuallyDismissed();
    // Drops the subscriptions, the toast and the tween's callback; also run by the destructor.
    void Dispose();

    [[nodiscard]] const std::optional<Protos::Inventory::Messages::SimpleTextToast>& Toast() const { return _toast; }
    [[nodiscard]] const std::optional<Controls::Tweens::ToastsConfig>& Config() const { return _toastsConfig; }
    [[nodiscard]] const Framework::ColorConfig* Colors() const { return _colorConfig; }

    [[nodiscard]] Framework::TextElement& Header() const { return *m_header; }
    [[nodiscard]] Framework::TextElement& Body() const { return *m_body; }
    [[nodiscard]] Framework::TextElement& ButtonText() const { return *m_buttonText; }
    [[nodiscard]] Framework::ButtonElement& NavButton() const { return *m_navButton; }
    [[nodiscard]] Framework::RectElement& Parent() const { return *m_parent; }
    [[nodiscard]] Framework::TweenElement& Tween() const { return *m_tween; }

private:
    void OnDisplayToast(const EvtDisplayToast& evt);
    void OnToastClicked();
    void OnToastFinishedAnimating();
    void OnConfigLoaded(const Engine::TextAsset& asset);

    std::shared_ptr<Framework::TextElement> m_header;
    std::shared_ptr<Framework::TextElement> m_body;
    std::shared_ptr<Framework::TextElement> m_buttonText;
    std::shared_ptr<Framework::ButtonElement> m_navButton;
    std::shared_ptr<Framework::RectElement> m_parent;
    std::shared_ptr<Framework::TweenElement> m_tween;

    std::optional<Protos::Inventory::Messages::SimpleTextToast> _toast;
    std::optional<Controls::Tweens::ToastsConfig> _toastsConfig;
    const Framework::ColorConfig* _colorConfig = nullptr;
    Core::ChList _subscriptions;
    std::uint64_t m_play = 0; // the tween's current play; a finish of another is ignored
    Engine::AsyncOperationHandle<Engine::TextAsset> m_configLoad;
    std::shared_ptr<ToastsController*> m_self; // the load's and the consume reply's weak way back
};

inline constexpr Framework::ControllerRegistrar kToastsControllerRow =
    Framework::ControllerRegistrar::Of<ToastsController>("Ruvadi.UI.ToastsController");

} // namespace Ruvadi::UI::Screens
