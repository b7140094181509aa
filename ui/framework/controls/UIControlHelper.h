#pragma once
// What the view controls share: the id forms of controls in list rows, sub-controller panels and for the current
// character, the lookup of a control's game-master UI element record, the answers to control-info requests, and
// sprites from textures, also downloaded ones. Stateless; main thread only.
//
//     control.SetId(UIControlHelper::GetUIControlIdInList(control, 3, "sub_", "Quest.list_rewards", nullptr));
//     UIControlHelper::DownloadAndApplyTexture(portraitUrl, image);

#include "core/LogGroup.h"
#include "core/Result.h"
#include "engine/WeakRef.h"
#include "ui/framework/controls/TextureDownload.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
class GameObject;
class Image;
class Sprite;
class Texture2D;
class TextureRequest;
} // namespace Ruvadi::Engine

namespace Ruvadi::Protos::Gmt
{
class UIElementProto;
}

namespace Ruvadi::UI::Framework
{

class EvtUIControlInfoRequest;
class IUIControl;

class UIControlHelper
{
public:
    UIControlHelper() = delete;

    // "Character_Controller" "." characterId "_" originalId: the key under which the character controller lists a
    // character's element. The form of a Character control in a list row, a panel, or for the current character.
    [[nodiscard]] static std::string CharacterControlId(std::string_view characterId, std::string_view originalId);
    // defaultId "." prefix index "." original id; a Character control: "Character_Controller." + the character id
    // at index + "_" + original id, or the default form (logged) without a list or with an index outside it.
    [[nodiscard]] static std::string GetUIControlIdInList(IUIControl& uiControl, int index,
                                                          std::string_view subControllerPrefix,
                                                          std::string_view defaultId,
                                                          const std::vector<std::string>* idList);
    // defaultId "." subControllerId "." original id; a Character control: "Character_Controller." +
    // subControllerId + "_" + original id.
    [[nodiscard]] static std::string GenerateUIControlIdForSubController(IUIControl& uiControl,
                                                                         std::string_view subControllerId,
                                                                         std::string_view defaultId);
    // The first record whose Id is id, or null (a control without a record has no enable or visibility conditions).
    [[nodiscard]] static const Protos::Gmt::UIElementProto* GetUIElementProto(std::string_view id);
    // The whole texture, pivot at the centre; null for no texture.
    [[nodiscard]] static std::shared_ptr<Engine::Sprite>
    GetSpriteFromTexture2D(const std::shared_ptr<Engine::Texture2D>& texture);

    // Answers the request through the UI manager's frame-delayed queue (the request's answer delay). The control
    // and the object are held weakly until then: one that has gone by the answer gets the missing-control error.
    static void InvokeUIControlInfoCallback(const EvtUIControlInfoRequest& evt, const std::string& id,
                                            std::weak_ptr<IUIControl> uiControl, Engine::GameObject& go,
                                            Engine::Camera* cam);
    // The answer itself: the request's callback with the control, its object, the camera and its pulse tween.
    static void UIControlInfoCallback(const EvtUIControlInfoRequest& evt, const std::string& id, IUIControl* uiControl,
                                      Engine::GameObject* go, Engine::Camera* cam);
    // The same answer for a scene object that is no control, at once; nothing without a camera.
    static void InvokeGameObjectInfoCallback(const EvtUIControlInfoRequest& evt, const std::string& entityId,
                                             Engine::GameObject& go, Engine::Camera* cam);

    using TextureDownloadCompletion = std::function<void(const Engine::TextureRequest& done)>;

    // Starts a picture download on the update manager's host: https only, the body capped and the transfer timed
    // out per IUIWebSettings (8 MiB and 30 s without one), trusting its CA file. Refused before anything is
    // requested for any other scheme or without a frame loop (the failure's message says why; the caller logs
    // it). The completion runs on a later frame in every outcome (Result() says which: a body that is not an
    // image is the data-processing error) unless the handle went first; an exception from it is logged.
    [[nodiscard]] static Core::Result<std::unique_ptr<TextureDownload>>
    DownloadTexture(std::string url, TextureDownloadCompletion onDone);
    // The same, called back only while target (an engine component) lives: the completion holds it weakly.
    template <typename T>
    [[nodiscard]] static Core::Result<std::unique_ptr<TextureDownload>>
    DownloadTexture(std::string url, T& target,
                    std::function<void(T& target, const Engine::TextureRequest& done)> onDone)
    {
        return DownloadTexture(
            std::move(url),
            [weak = Engine::MakeWeakRef(&target), onDone = std::move(onDone)](const Engine::TextureRequest& done)
            {
                if (T* live = weak.Get())
                    onDone(*live, done);
            });
    }

    // Downloads the picture at url (https only) and shows it in the image. A failure is logged and leaves the image
    // as it was; an image destroyed before the answer is not touched.
    static void DownloadAndApplyTexture(std::string url, Engine::Image& image);

    [[nodiscard]] static const Core::LogGroup& Log();
};

} // namespace Ruvadi::UI::Framework
