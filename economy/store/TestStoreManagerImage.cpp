/*
 * Shows one store picture on an Image while the component is enabled. OnEnable requests it by _id,
 * the callback builds a sprite from the answer, and OnDisable takes it down and releases the
 * reference. Awake must run first, as it finds the image and creates the handle the callback
 * checks.
 */
#include "economy/store/TestStoreManagerImage.h"

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Image.h"
#include "state/api/IStoreManager.h"

namespace Ruvadi::Economy::Store
{

void TestStoreManagerImage::Awake()
{
    _image = Owner().GetComponent<Engine::Image>();
    m_self = std::make_shared<TestStoreManagerImage*>(this);
}

void TestStoreManagerImage::OnEnable()
{
    auto* store = Core::Singleton<State::IStoreManager>::Get(); // Get: a run without the store shows nothing
    if (store == nullptr || _id.empty())
        return;
    // The callback may come after the component is destroyed; m_self dies with it, so lock() then
    // fails and nothing is touched.
    const std::weak_ptr<TestStoreManagerImage*> self = m_self;
    store->GetImage(_id,
                    [self](const Engine::Texture2D* texture)
                    {
                        const auto alive = self.lock();
                        if (!alive || texture == nullptr)
                            return;
                        auto& test = **alive;
                        test.m_holding = true;
                        test._texture = std::make_shared<Engine::Texture2D>(*texture);
                        test.m_sprite = Engine::Sprite::FromTexture(test._id, test._texture);
                        if (test._image != nullptr)
                            test._image->SetSprite(test.m_sprite.get());
                    });
}

void TestStoreManagerImage::OnDisable()
{
    // The image was given a raw sprite pointer, so it is cleared before the sprite is freed.
    if (_image != nullptr)
        _image->SetSprite(nullptr);
    m_sprite.reset();
    _texture.reset();
    // Without a received picture there is no reference to give back.
    if (!m_holding)
        return;
    m_holding = false;
    if (auto* store = Core::Singleton<State::IStoreManager>::Get()) // Get: the store may be gone at shutdown
        (void)store->ReleaseImage(_id);
}

} // namespace Ruvadi::Economy::Store
