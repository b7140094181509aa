#pragma once
// Modal dialogs over the store screens: a dimmed background, an optional banner, title, picture and texts, and up to
// two buttons (each shown only when its callback is given). A modal scales up, waits for a button, scales down and
// calls the pressed button's callback. Shown through the toast and modal queue, or at once, replacing a modal on
// screen: the replaced modal is answered as declined, its cancel callback runs (no button was pressed). Main thread
// only.
//
//     modals.DisplayMessage("store_purchase_failed", [this] { Retry(); }, nullptr, false,
//                           ToastModalQueuePriority::Default, "purchase_failed", false);

#include "economy/storescreens/helpers/ISchedulerPromise.h"
#include "economy/storescreens/helpers/ToastModalQueuePriority.h"
#include "engine/Color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Material;
class Sprite;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Corvane::Helper::Modals
{

// Everything one modal shows. The defaults are those of the short DisplayMessage form, except the two button
// texts, which default to the service's texts ("modal_default_positive_button", "modal_default_negative_button")
// when left unset.
struct ModalMessage
{
    std::string Message;
    Ruvadi::Engine::Color SpriteColor = Ruvadi::Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::optional<std::string> PositiveButtonText;
    std::optional<std::string> NegativeButtonText;
    std::function<void()> OkayButtonCallback;
    std::function<void()> CancelButtonCallback;
    std::optional<std::string> TitleText; // unset: no title; empty: an empty title
    Ruvadi::Engine::Sprite* Sprite = nullptr;
    float SpriteRatioX = 1.0f;
    float SpriteRatioY = 1.0f;
    std::optional<std::string> AboveImageText;
    bool SkipOutro = false;
    bool IgnoreQueueAndShowImmediately = false;
    ToastModalQueue::ToastModalQueuePriority Priority = ToastModalQueue::ToastModalQueuePriority::Default;
    std::optional<std::string> AssetId; // set: no picture is shown (nothing is loaded for it)
    std::shared_ptr<Ruvadi::Engine::Material> SpriteMaterial;
    std::string NoDupesId;
    bool IsArOnly = false;
    std::optional<std::string> TitleTextBelowImage;
    std::function<void(Ruvadi::Engine::Texture2D*)> AssetLoadCallback; // not called
    std::optional<std::string> BannerText;                             // unset or empty: no banner
};

class IModalService
{
public:
    using Listener = std::function<void()>;

    virtual ~IModalService() = default;
    // The short form: the default button texts, no title, picture or banner.
    virtual void DisplayMessage(const std::string& message, std::function<void()> okayButtonCallback,
                                std::function<void()> cancelButtonCallback, bool ignoreQueueAndShowImmediately,
                                ToastModalQueue::ToastModalQueuePriority priority, const std::string& noDupesId,
                                bool isArOnly) = 0;
    // The long forms, with or without a picture tint (ModalMessage::SpriteColor, opaque white by default).
    virtual void DisplayMessage(ModalMessage message) = 0;
    // A modal on screen, or one scaling away.
    [[nodiscard]] virtual bool ModalCurrentlyDisplaying() const = 0;
    // Raises OnModalEndDisplay, then scales the modal on screen away without calling its button callbacks.
    virtual void DismissModal() = 0;
    // Returns an id for the removal. Safe against changes from other threads.
    virtual std::uint64_t AddOnModalStartDisplay(Listener listener) = 0;
    virtual void RemoveOnModalStartDisplay(std::uint64_t id) = 0;
    virtual std::uint64_t AddOnModalEndDisplay(Listener listener) = 0;
    virtual void RemoveOnModalEndDisplay(std::uint64_t id) = 0;
};

} // namespace Corvane::Helper::Modals
