#pragma once
// The two speech boxes of a cutscene's dialogue-box action: the screen-space box (Dialog2DController) and the
// world-space box beside the speaker (Dialog3DController). Each shows the speaker's name, the line and the
// speaker's portrait ("UI_Portrait_{character}", loaded asynchronously and released with the box or by the next
// line's portrait). The action shows the world-space box while its camera sees it and the screen-space one
// otherwise, through SetVisibility.
//
//     auto* box = Dialog2DController::Attach(boxObject);
//     box->SetupBox("Cinematic.speaker_hero", "Cinematic.line_1", "Mirel");
//
// Main thread only.

#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "ui/framework/api/TextReference.h"

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Image;
class Sprite;
class SpriteRenderer;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework::Text
{
class CineTextRider;
}

namespace Ruvadi::Cinematics::UI
{

// The portrait load both boxes share: one load at a time, released when replaced or when its box goes.
class PortraitLoad
{
public:
    PortraitLoad() = default;
    PortraitLoad(const PortraitLoad&) = delete;
    PortraitLoad& operator=(const PortraitLoad&) = delete;
    ~PortraitLoad() { Release(); }

    // Releases the previous load; for a non-empty character starts loading its portrait and calls show with the
    // sprite when it arrives (not when it fails).
    void Start(Engine::Component& host, const std::string& meshName, std::function<void(Engine::Sprite&)> show);
    void Release();
    [[nodiscard]] bool Holding() const { return m_handle.has_value(); }

private:
    std::optional<Engine::AsyncOperationHandle<Engine::Sprite>> m_handle;
};

class Dialog2DController final : public Engine::Component
{
public:
    // Adds the controller to a built box (children "Name", "Text" and "Portrait"); null, logged, without a line.
    static Dialog2DController* Attach(Engine::GameObject& box);

    // The line and the speaker's name by key, and the speaker's portrait when a character is given. An empty key
    // shows an empty line.
    void SetupBox(const std::string& characterKey, const std::string& textKey, const std::string& meshName);
    // The text of a key with its tokens: an empty key stands for the last key resolved, no list for the last list;
    // a key that does not resolve shows itself.
    [[nodiscard]] std::string
    ResolveKey(const std::string& key,
               const std::vector<Ruvadi::UI::Framework::TextReference>* parameterList = nullptr);
    void UpdateDialogText(const std::string& text);
    void DisplayError() {}
    // Shown for any value but 0.
    void SetVisibility(float value);

    Engine::WeakRef<Engine::Text> DialogText;
    Engine::WeakRef<Engine::Text> CharacterNameText;
    Engine::WeakRef<Engine::Image> CharacterPortrait;

    [[nodiscard]] const PortraitLoad& Portrait() const { return _portrait; }

protected:
    void OnDestroy() override { _portrait.Release(); }

private:
    std::string _currentKey;
    std::vector<Ruvadi::UI::Framework::TextReference> _parameters;
    PortraitLoad _portrait;
};

class Dialog3DController final : public Engine::Component
{
public:
    // Adds the controller to a built box (children "Name" and "Text" with their riders, "Portrait" with a sprite
    // renderer); null, logged, without the line's rider.
    static Dialog3DController* Attach(Engine::GameObject& box);

    void SetupBox(const std::string& characterKey, const std::string& textKey, const std::string& meshName);
    void SetVisibility(float value);

    Engine::WeakRef<Engine::SpriteRenderer> CharacterPortrait;
    Engine::WeakRef<Ruvadi::UI::Framework::Text::CineTextRider> DialogRider;
    Engine::WeakRef<Ruvadi::UI::Framework::Text::CineTextRider> NameRider;

    [[nodiscard]] const PortraitLoad& Portrait() const { return _portrait; }

protected:
    void OnDestroy() override { _portrait.Release(); }

private:
    PortraitLoad _portrait;
};

} // namespace Ruvadi::Cinematics::UI
