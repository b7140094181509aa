/*
 * Picks the language of a cross-game screen and answers its text lookups through a table component
 * added to the same object. Awake makes that table, and Initialize then creates the locale
 * service, derives the language name, loads the table and releases the waiting callers, in that
 * order. The table is held weakly, so each use checks that it still lives. The existence of the
 * action queue marks that Initialize has got past its checks.
 */
#include "contacts/crossgame/LocalizationManager.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/LocaleService.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "login/gui/LocalizationManager.h"
#include "platform/debugging/Log.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Corvane::Platform::CrossGameSocial::Internal
{

namespace
{

constexpr std::string_view kNotInitialized = "Localization manager needs to be initialized before localization.";

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char may hold for bytes above 127. "Thai" becomes "thai".
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

ILocaleService& MakeLocaleService(Ruvadi::Engine::GameObject& holder)
{
    return holder.AddComponent<Internal::LocaleService>();
}

} // namespace

// Setters called before this point could only store their values, as there was no table yet, so
// both are handed over here.
void LocalizationManager::Awake()
{
    m_table = Ruvadi::Engine::MakeWeakRef(&Owner().AddComponent<GuiFrameworkCommon::LocalizationManager>());
    if (auto* table = m_table.Get())
    {
        table->SetTableId(m_tableId);
        table->SetSupportedLanguages(m_supportedLanguages);
    }
}

void LocalizationManager::SetTableId(std::string tableId)
{
    m_tableId = std::move(tableId);
    if (auto* table = m_table.Get())
        table->SetTableId(m_tableId);
}

// Stored as well as passed on, so the call works on either side of Awake.
void LocalizationManager::SetSupportedLanguages(std::vector<std::string> languages)
{
    m_supportedLanguages = std::move(languages);
    if (auto* table = m_table.Get())
        table->SetSupportedLanguages(m_supportedLanguages);
}

void LocalizationManager::Initialize(ServiceLocator& serviceLocator)
{
    auto* table = m_table.Get();
    // Null when Awake hasn't run or the table component was destroyed; nothing is created in that
    // case, and WaitForInitialize keeps failing.
    if (table == nullptr)
    {
        Debugging::Log::Error("Localization manager of '{0}' has lost its table", m_tableId);
        return;
    }
    // Going on would add a second locale service child and replace the queue, dropping actions
    // that still wait in it.
    if (table->IsInitialized())
    {
        Debugging::Log::Warn("Localization Manager already initialized");
        return;
    }
    m_onInitializeCompleteActionQueue = std::make_unique<OnEventActionQueue>();

    // The service gets a child object in the same scene, placed under the manager's own object.
    auto& holder = GetRuntime().CreateObject("LocaleService", Owner().GetScene());
    (void)holder.GetTransform().SetParent(&Owner().GetTransform());
    // A template set by the screen wins over the default service. Only the address is kept; the
    // component belongs to the child object.
    m_localeService = m_localeServiceTemplate ? &m_localeServiceTemplate(holder) : &MakeLocaleService(holder);
    // Without a device manager the service reports the defaults; asked quietly, as its absence is no error here.
    if (serviceLocator.Has<Mirrin::IDeviceManager>())
        m_localeService->Initialize(serviceLocator.TryGet<Mirrin::IDeviceManager>());

    // Brazil's Portuguese has a table of its own; the codes are compared as the device reports them.
    const std::string language = m_localeService->LanguageCode() == "pt" && m_localeService->CountryCode() == "BR"
                                     ? std::string("brazilianportuguese")
                                     : Lower(Ruvadi::Engine::SystemLanguageName(m_localeService->Language()));
    // A language the table lacks reads "english" (and the localizer falls back further to the first supported one).
    table->Initialize(language);

    // Comes last so that a resumed caller can localize at once.
    m_onInitializeCompleteActionQueue->InvokeEvent();
}

Promises::Future<> LocalizationManager::WaitForInitialize()
{
    // No queue means that nothing would ever complete the future, so the caller gets a failed one
    // instead of waiting forever.
    if (m_onInitializeCompleteActionQueue == nullptr)
        return Promises::PromiseUtil::GetFailedFuture(
            Promises::MakeException<std::runtime_error>("Should not wait on initialize before calling initialize."));
    // A caller that arrives after completion gets a finished future and adds nothing to the queue.
    if (m_onInitializeCompleteActionQueue->EventInvoked())
        return Promises::PromiseUtil::GetSucceededFuture();
    Promises::Future<> future;
    // The queued action shares ownership of the promise, which must outlive this call to complete
    // the future later.
    auto promise = std::make_shared<Promises::Promise<>>(Promises::Promise<>::Create(future));
    m_onInitializeCompleteActionQueue->Add([promise] { promise->CompleteSucceeded(); });
    return future;
}

// The fallback is for a missing table component, before Awake or after its destruction; the key
// itself is returned so that a label still shows something.
std::string LocalizationManager::Localize(std::string_view key) const
{
    if (const auto* table = m_table.Get())
        return table->Localize(key);
    Debugging::Log::Error(kNotInitialized);
    return std::string(key);
}

std::string LocalizationManager::LocalizeFormat(std::string_view key, std::span<const std::string> args) const
{
    if (const auto* table = m_table.Get())
        return table->LocalizeFormat(key, args);
    Debugging::Log::Error(kNotInitialized);
    return std::string(key);
}

// False without a table makes a LocalizedText show its raw key.
bool LocalizationManager::HasKey(std::string_view key) const
{
    if (const auto* table = m_table.Get())
        return table->HasKey(key);
    Debugging::Log::Error(kNotInitialized);
    return false;
}

std::string LocalizationManager::CurrentLanguage() const
{
    const auto* table = m_table.Get();
    return table != nullptr ? table->CurrentLanguage() : std::string();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
