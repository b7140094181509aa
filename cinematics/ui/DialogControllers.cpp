/*
 * Fills 2D and 3D dialogue boxes with a speaker's name, a line and a portrait. The 2D controller
 * resolves text keys itself and writes plain strings, while the 3D one passes the keys on to its
 * text riders. Both hide the portrait first and hand the rest to a PortraitLoad, which drops the
 * previous load, starts the next and shows the sprite once it has arrived. Text is therefore in
 * place at once and the portrait may follow later.
 */
#include "cinematics/ui/DialogControllers.h"

#include "cinematics/ui/DialogBoxUIControl.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/text/CineTextRider.h"

namespace Ruvadi::Cinematics::UI
{

void PortraitLoad::Start(Engine::Component& host, const std::string& meshName,
                         std::function<void(Engine::Sprite&)> show)
{
    // Released before the name is checked, so an empty name still gives up the previous portrait
    // and a box never holds more than one load.
    Release();
    if (meshName.empty())
        return;
    const std::string id = Ruvadi::UI::Framework::UIAssetLoadHelper::GetPortraitId(meshName);
    auto handle = host.GetRuntime().Content().LoadAsync<Engine::Sprite>(id);
    // The member keeps the handle after completion as well, since the sprite on show belongs to
    // this load until Release.
    m_handle = handle;
    handle.OnCompleted(
        [show = std::move(show)](const Engine::AsyncOperationHandle<Engine::Sprite>& done)
        {
            // A released load (its box went, or a later line replaced it) shows nothing.
            if (done.IsValid() && done.Status() == Engine::AsyncOperationStatus::Succeeded && done.Result() != nullptr)
                show(*done.Result());
        });
}

// May be called repeatedly: the validity test avoids releasing a dead handle, and the reset turns
// a second call into a no-op.
void PortraitLoad::Release()
{
    if (m_handle && m_handle->IsValid())
        m_handle->Release();
    m_handle.reset();
}

Dialog2DController* Dialog2DController::Attach(Engine::GameObject& box)
{
    std::string error;
    auto* text = Engine::LayoutPaths::Find<Engine::Text>(box, "Text", &error);
    // Only the line is required. Name and portrait may be missing, and SetupBox then skips them.
    if (text == nullptr)
    {
        DialogBoxUIControl::Log().Error("2D dialogue box {0}: {1}", box.Name(), error);
        return nullptr;
    }
    auto& controller = box.AddComponent<Dialog2DController>();
    controller.DialogText = Engine::MakeWeakRef(text);
    controller.CharacterNameText = Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::Text>(box, "Name"));
    controller.CharacterPortrait = Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::Image>(box, "Portrait"));
    return &controller;
}

void Dialog2DController::SetupBox(const std::string& characterKey, const std::string& textKey,
                                  const std::string& meshName)
{
    // An empty key is an empty line here: the previous key belongs to another line (or to the speaker's name).
    const std::string line = textKey.empty() ? std::string() : ResolveKey(textKey);
    if (Engine::Text* text = DialogText.Get())
        text->SetText(line);
    const std::string name = characterKey.empty() ? std::string() : ResolveKey(characterKey);
    if (Engine::Text* text = CharacterNameText.Get())
        text->SetText(name);
    // Hidden before Start, because Start releases the load behind the current sprite. It stays
    // hidden if the name is empty or the load fails, so a line never appears with the previous
    // speaker's face.
    if (Engine::Image* portrait = CharacterPortrait.Get())
        portrait->SetEnabled(false);
    // The callback holds a weak reference to the image, so a sprite that arrives after the image
    // is gone is dropped.
    _portrait.Start(*this, meshName,
                    [image = CharacterPortrait](Engine::Sprite& sprite)
                    {
                        if (Engine::Image* portrait = image.Get())
                        {
                            portrait->SetSprite(&sprite);
                            portrait->SetEnabled(true);
                        }
                    });
}

// Key and parameters are remembered between calls. An empty key repeats the last non-empty one:
// "a" followed by "" resolves "a" twice. A null parameter list likewise keeps the earlier
// parameters, while an empty list clears them.
std::string Dialog2DController::ResolveKey(const std::string& key,
                                           const std::vector<Ruvadi::UI::Framework::TextReference>* parameterList)
{
    if (!key.empty())
        _currentKey = key;
    if (_currentKey.empty())
        return {};
    if (parameterList != nullptr)
        _parameters = *parameterList;
    std::string resolved;
    const auto* texts = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get(); // Get: no tables, keys show
    if (texts != nullptr && texts->TryResolveString(_currentKey, resolved, &_parameters))
        return resolved;
    // An unresolved key is returned as it is, so a missing translation shows up on screen as its
    // key and not as a blank line.
    return _currentKey;
}

// Shows the string directly, without a lookup, and leaves the remembered key unchanged, so a later
// ResolveKey with an empty key still refers to the earlier one.
void Dialog2DController::UpdateDialogText(const std::string& text)
{
    if (Engine::Text* shown = DialogText.Get())
        shown->SetText(text);
}

void Dialog2DController::SetVisibility(float value)
{
    // There is no fading: 0 switches the whole box object off, and any other value, 0.1 as much as
    // 1, switches it on.
    Owner().SetActive(value != 0.0f);
}

Dialog3DController* Dialog3DController::Attach(Engine::GameObject& box)
{
    std::string error;
    auto* line = Engine::LayoutPaths::Find<Ruvadi::UI::Framework::Text::CineTextRider>(box, "Text", &error);
    // The "Text" node must carry a CineTextRider here; a node with only a plain text component is
    // refused.
    if (line == nullptr)
    {
        DialogBoxUIControl::Log().Error("3D dialogue box {0}: {1}", box.Name(), error);
        return nullptr;
    }
    auto& controller = box.AddComponent<Dialog3DController>();
    controller.DialogRider = Engine::MakeWeakRef(line);
    controller.NameRider =
        Engine::MakeWeakRef(Engine::LayoutPaths::Find<Ruvadi::UI::Framework::Text::CineTextRider>(box, "Name"));
    controller.CharacterPortrait =
        Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::SpriteRenderer>(box, "Portrait"));
    return &controller;
}

void Dialog3DController::SetupBox(const std::string& characterKey, const std::string& textKey,
                                  const std::string& meshName)
{
    // The riders receive the raw keys with no parameters, so the lookup is left to them and this
    // controller remembers no key.
    if (auto* rider = NameRider.Get())
        rider->UpdateText(characterKey, nullptr);
    if (auto* rider = DialogRider.Get())
        rider->UpdateText(textKey, nullptr);
    // The same order as in the 2D box: the renderer is off before the load behind its sprite is
    // released, and only a successful load turns it on again.
    if (Engine::SpriteRenderer* portrait = CharacterPortrait.Get())
        portrait->SetEnabled(false);
    _portrait.Start(*this, meshName,
                    [renderer = CharacterPortrait](Engine::Sprite& sprite)
                    {
                        if (Engine::SpriteRenderer* portrait = renderer.Get())
                        {
                            portrait->SetSprite(&sprite);
                            portrait->SetEnabled(true);
                        }
                    });
}

void Dialog3DController::SetVisibility(float value)
{
    Owner().SetActive(value != 0.0f);
}

} // namespace Ruvadi::Cinematics::UI
