/*
 * Fills one instruction row from a sprite key and a text key. SetFields keeps weak references and
 * Initialize resolves each one separately, so a missing or destroyed image or text is skipped
 * while the other is still filled.
 */
#include "contacts/import/ManualPermissionInstructionWidget.h"

#include "contacts/common/ContentPicture.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void ManualPermissionInstructionWidget::SetFields(Ruvadi::Engine::Image* instructionImage,
                                                  GuiFrameworkCommon::LocalizedText* instructionText)
{
    m_instructionImage = Ruvadi::Engine::MakeWeakRef(instructionImage);
    m_instructionText = Ruvadi::Engine::MakeWeakRef(instructionText);
}

void ManualPermissionInstructionWidget::Initialize(ServiceLocator& serviceLocator, const std::string& instructionSprite,
                                                   const std::string& instructionKey,
                                                   std::vector<std::string> formatArgs)
{
    // The pictures are authored per instruction; without one the row keeps its text alone.
    if (auto* image = m_instructionImage.Get())
    {
        // The active flag is set in both directions, so a row initialised again with a picture
        // shows its image after an earlier call without one had hidden it.
        image->Owner().SetActive(!instructionSprite.empty());
        ContentPicture::Show(image, instructionSprite, AbiLog::LogChannelName, "instruction picture");
    }
    // The arguments are moved into the text, so they are spent after this call.
    if (auto* text = m_instructionText.Get())
        text->InitializeWithKey(serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>(), instructionKey,
                                std::move(formatArgs));
}

} // namespace Corvane::Platform::AddressBookImport::Internal
