#pragma once
// A persistent root object whose visibility is a signed counter: showing code adds 1, hiding code subtracts 1, and
// the root is active exactly while the counter is above 0. The value is stored unchanged, also below 0; the root
// is switched only when the value crosses 0. Main thread only.
//
//     _avatarRoot.Create(runtime, "[MapAvatarManager.Root]", visible->AvatarVisible());
//     _avatarRoot.SetCount(_avatarRoot.Count() + 1);

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <memory>
#include <string>

namespace Ruvadi::Map::Avatar
{

class CountedRoot
{
public:
    [[nodiscard]] int Count() const { return m_count; }
    void SetCount(int value)
    {
        const int before = m_count;
        m_count = value;
        if ((before > 0) != (value > 0))
            if (Engine::GameObject* root = Object())
                root->SetActive(value > 0);
    }

    // Makes the root, kept across scene loads, active as the count given says (the locator's counter, which a
    // stand-in there may hold).
    Engine::GameObject& Create(Engine::Runtime& runtime, std::string name, int activeCount)
    {
        Engine::GameObject& root = runtime.CreateObject(std::move(name));
        root.SetActive(activeCount > 0);
        runtime.DontDestroyOnLoad(root);
        m_object = &root;
        m_life = root.LifeToken();
        return root;
    }
    // The root; null before Create and once it is destroyed.
    [[nodiscard]] Engine::GameObject* Object() const { return m_life.expired() ? nullptr : m_object; }

    // Destroys the root with everything under it and sets the count to 0.
    void Destroy()
    {
        if (Engine::GameObject* root = Object())
            root->GetRuntime().Destroy(*root);
        m_object = nullptr;
        m_life.reset();
        m_count = 0;
    }

private:
    int m_count = 0;
    Engine::GameObject* m_object = nullptr;
    std::weak_ptr<const void> m_life;
};

} // namespace Ruvadi::Map::Avatar
