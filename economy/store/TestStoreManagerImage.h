#pragma once
// A developer's check of the store artwork (development builds only): while enabled, the image on its object shows
// the store picture of _id; disabling it clears the picture and gives the reference back. Main thread only.
//
//     auto& test = object.AddComponent<TestStoreManagerImage>();
//     test._id = "offer_gold";                                    // before the object is enabled

#include "engine/Component.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Image;
class Sprite;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::Store
{

class TestStoreManagerImage final : public Engine::Component
{
public:
    std::string _id;

    [[nodiscard]] const Engine::Sprite* ShownSprite() const { return m_sprite.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Image* _image = nullptr;
    std::shared_ptr<Engine::Texture2D> _texture; // the image's own copy, so the sprite outlives the release
    std::shared_ptr<Engine::Sprite> m_sprite;
    std::shared_ptr<TestStoreManagerImage*> m_self; // the answer's weak way back
    bool m_holding = false;                         // a reference of _id is held
};

} // namespace Ruvadi::Economy::Store
