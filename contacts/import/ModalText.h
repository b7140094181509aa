#pragma once
// A dialog's optional text: shown with its key and arguments, or hidden (with the spacer that goes with it) when the
// caller gives no key. Shared by the confirm and message dialogs. Main thread only.

#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "login/gui/LocalizedText.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{

inline void ShowKeyOrHide(const Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText>& text,
                          GuiFrameworkCommon::LocalizationManager* texts, std::string_view key,
                          std::vector<std::string> args, Ruvadi::Engine::GameObject* spacer = nullptr)
{
    const bool shown = !key.empty();
    if (spacer != nullptr)
        spacer->SetActive(shown);
    auto* live = text.Get();
    if (live == nullptr)
        return;
    live->Owner().SetActive(shown);
    if (shown)
        live->InitializeWithKey(texts, key, std::move(args));
}

} // namespace Corvane::Platform::AddressBookImport::Internal
