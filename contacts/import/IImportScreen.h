#pragma once
// What the manager hands the import screen it opens: the locator, where the screen places its dialogs, the picture
// that marks players of this game, the game's facts and the referral to put in invites. Implemented by the import
// screen's controller beside its GuiController base.

#include "contacts/import/AbiAppInfo.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Sprite;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport
{

namespace Internal
{
class ServiceLocator;
}

class IImportScreen
{
public:
    virtual ~IImportScreen() = default;
    virtual void Initialize(Internal::ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                            std::shared_ptr<const Ruvadi::Engine::Sprite> appPlayerIcon, const AbiAppInfo& appInfo,
                            const std::string& referralCode, const std::string& referralLink) = 0;
};

} // namespace Corvane::Platform::AddressBookImport
