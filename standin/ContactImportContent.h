#pragma once
// The contact import's content: the game's wrapper "address_book_import_wrapper" as a template (an object with
// Ruvadi::Contacts::Import::AbiWrapper) whose editor fields are set: the address-book manager's template (texts of
// "cvx-address-book-import" in English and Thai, the input blocker, the error toast, the onboarding with its
// sequence and manual-permission documents) with the contact list screen, and the background sync manager's
// template. A host instantiates it in the landing's scene. Registered by the boot row
// "Ruvadi.Manager.AbiWrapper:Register". Main thread.

#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

struct ContactImportContent
{
    // The wrapper's template, by the wrapper's name.
    static constexpr std::string_view kWrapperAddress = "address_book_import_wrapper";

    static void Register(Engine::Runtime& runtime);
    // The boot row: registers with the process's runtime, if there is one.
    static void RegisterOnBoot();
};

} // namespace Ruvadi::App
