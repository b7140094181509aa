#pragma once
// The introduction's two screens: the one for players new to contact import (the app's title in its title and
// description, a privacy note and an optional "learn more" link) and the one for earlier users (whose completed
// tutorials hold the discoverability tutorial). Each continues or declines through its owner's callbacks; the
// introduction step creates them as its children. Main thread only.

#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"

#include <functional>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Corvane::Platform::GuiFrameworkCommon
{
class LocalizationManager;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class NewUserInitialOnboardingGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> PrivacyText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> LearnMoreText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ConfirmButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DeclineButtonText;
        Ruvadi::Engine::GameObject* LearnMoreObject = nullptr;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, std::string learnMoreLink, const std::string& appName,
                    std::function<void()> onContinue, std::function<void()> onCancel);

    // Bound to the buttons.
    void OnContinue();
    void OnCancel();
    void OnClickLearnMore();

private:
    Fields m_fields;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizationManager> m_localizationManager;
    std::string m_learnMoreLink;
    std::function<void()> m_onContinue;
    std::function<void()> m_onCancel;
};

class V1UserInitialOnboardingGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> V1TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> V1DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ConfirmButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DeclineButtonText;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, std::function<void()> onContinue, std::function<void()> onCancel);

    // Bound to the buttons.
    void OnContinue();
    void OnCancel();

private:
    Fields m_fields;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizationManager> m_localizationManager;
    std::function<void()> m_onContinue;
    std::function<void()> m_onCancel;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
