#pragma once
// A modal's optional text: shown with its key and arguments, or hidden when the caller gives no key; and a control
// label that takes the caller's key when it gives one (its template key otherwise). Shared by the message and confirm
// modals. Main thread only.

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{

inline void ShowKeyOrHide(const Ruvadi::Engine::WeakRef<LocalizedText>& text, const ServiceLocator& serviceLocator,
                          std::string_view key, std::vector<std::string> args)
{
    auto* live = text.Get();
    if (live == nullptr)
        return;
    const bool shown = !key.empty();
    live->Owner().SetActive(shown);
    if (shown)
        live->InitializeWithKey(serviceLocator, key, std::move(args));
}

inline void LabelWithKey(const Ruvadi::Engine::WeakRef<LocalizedText>& text, const ServiceLocator& serviceLocator,
                         std::string_view key)
{
    if (auto* live = text.Get())
        live->InitializeWithKey(serviceLocator, key, {});
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
