#pragma once
// Facts of the game that the contact-import screens and invites share: its title in invite texts, its store ids
// and the help article the onboarding opens. Built by the game's wrapper, kept by the manager and read by
// reference. A plain value.

#include <string>

namespace Corvane::Platform::AddressBookImport
{

struct AbiAppInfo
{
    std::string TranslatedAppTitle;
    std::string AppStoreIdIos;
    std::string AppStoreIdAndroid;
    std::string AbiHelpArticleLink;

    // The store page that SMS and e-mail invites carry: "market://details?id=" and the Android id.
    [[nodiscard]] std::string GetApplicationUrl() const { return "market://details?id=" + AppStoreIdAndroid; }
};

} // namespace Corvane::Platform::AddressBookImport
