/*
 * Puts one content picture at a time on an image, through a component on the image's own object.
 * Show blanks the image, records the wanted key and starts the load; the completion callback fills
 * the image only if that key is still the wanted one. m_load keeps the loaded asset and m_sprite a
 * sprite built over a texture, and both are held until the next key or OnDestroy.
 */
#include "contacts/common/ContentPicture.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/TextureAsset.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"
#include "platform/debugging/Log.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void ContentPicture::Show(Ruvadi::Engine::Image* image, const std::string& key, std::string_view logChannel,
                          std::string_view what)
{
    if (image == nullptr)
        return;
    auto* picture = image->Owner().GetComponent<ContentPicture>();
    // The same key returns early whether its load is running, done or failed, so repeating the
    // call does not retry a failed load.
    if (picture != nullptr && picture->m_key == key)
        return;
    if (picture == nullptr)
        picture = &image->Owner().AddComponent<ContentPicture>();
    if (picture->m_load.IsValid())
        picture->m_load.Release();
    // Set before the load starts, because the callback compares its own key with this one.
    picture->m_key = key;
    picture->m_sprite.reset();
    image->SetSprite(nullptr);
    image->SetEnabled(false); // nothing is drawn until the picture is there
    if (key.empty())
        return;
    picture->m_load = image->GetRuntime().Content().LoadObjectAsync(key);
    // The image and the component may be gone when the load ends, hence the weak references. The
    // channel and noun arrive as views and are copied into strings, as their text may not outlive
    // this call.
    picture->m_load.OnCompleted(
        [target = Ruvadi::Engine::MakeWeakRef(image), self = Ruvadi::Engine::MakeWeakRef(picture), key,
         channel = std::string(logChannel), noun = std::string(what)](const auto& done)
        {
            auto* live = target.Get();
            auto* holder = self.Get();
            // After Show with "a" and then "b", a late completion of "a" finds "b" in m_key and
            // leaves the image alone.
            if (live == nullptr || holder == nullptr || holder->m_key != key)
                return;
            if (done.Status() != Ruvadi::Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
            {
                Debugging::Log::WarnToChannel(channel, "The {0} {1} does not load: {2}", noun, key, done.Error());
                return;
            }
            if (auto* sprite = dynamic_cast<Ruvadi::Engine::Sprite*>(done.Result()))
                live->SetSprite(sprite);
            else if (auto* texture = dynamic_cast<Ruvadi::Engine::TextureAsset*>(done.Result()))
            {
                // The load keeps the texture; the sprite over it borrows it and goes with this component.
                holder->m_sprite = Ruvadi::Engine::Sprite::FromTexture(
                    key, std::shared_ptr<Ruvadi::Engine::Texture2D>(std::shared_ptr<void>(), &texture->Texture()));
                // The pointer given to the sprite has an empty owner, so it never deletes the
                // texture; m_load must stay held while this sprite is in use.
                live->SetSprite(holder->m_sprite.get());
            }
            else
            {
                Debugging::Log::WarnToChannel(channel, "The {0} {1} is no picture", noun, key);
                return;
            }
            // The failure paths return before this, leaving the image disabled.
            live->SetEnabled(true);
        });
}

void ContentPicture::OnDestroy()
{
    // The image is detached first, since it was given a bare pointer to the sprite released below.
    if (auto* image = Owner().GetComponent<Ruvadi::Engine::Image>())
        image->SetSprite(nullptr);
    m_sprite.reset();
    if (m_load.IsValid())
        m_load.Release();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
