#pragma once
// A picture of the content on an image: the content key is loaded once per image and shown when it is there; the
// image draws nothing until then, nor when the key is empty or does not load (a warning on the caller's log channel).
// A later key replaces an earlier one, whose load is dropped. Main thread only.

#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Image;
class Object;
class Sprite;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport::Internal
{

class ContentPicture final : public Ruvadi::Engine::Component
{
public:
    // `what` names the picture in the warning ("The WHAT KEY does not load").
    static void Show(Ruvadi::Engine::Image* image, const std::string& key, std::string_view logChannel,
                     std::string_view what);

    [[nodiscard]] const std::string& Key() const { return m_key; }

protected:
    void OnDestroy() override;

private:
    Ruvadi::Engine::AsyncOperationHandle<Ruvadi::Engine::Object> m_load;
    std::shared_ptr<Ruvadi::Engine::Sprite> m_sprite;
    std::string m_key;
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::ContentPicture;
} // namespace Corvane::Platform::CrossGameSocial::Internal
