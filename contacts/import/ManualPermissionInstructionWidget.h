#pragma once
// One row of the manual-permission instructions: a picture and a localized line that takes the app's name. Created
// by the permission step under its instruction list. Main thread only.

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Image;
}

namespace Corvane::Platform::GuiFrameworkCommon
{
class LocalizedText;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class ManualPermissionInstructionWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    void SetFields(Ruvadi::Engine::Image* instructionImage, GuiFrameworkCommon::LocalizedText* instructionText);

    // The picture by its content key (empty: the image shows none) and the key localized with the arguments.
    void Initialize(ServiceLocator& serviceLocator, const std::string& instructionSprite,
                    const std::string& instructionKey, std::vector<std::string> formatArgs);

private:
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> m_instructionImage;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> m_instructionText;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
