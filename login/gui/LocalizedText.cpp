/*
 * Fills a text element from a key, a manager and format arguments. Initialize, InitializeWithKey
 * and SetKey store what they are given and end in LocalizeText, which rebuilds the string from the
 * stored state. Manager and text element are weak references, looked up on each refresh.
 */
#include "login/gui/LocalizedText.h"

#include "engine/ui/Utf.h"
#include "login/gui/LocalizationManager.h"

#include <utility>

namespace Corvane::Platform::GuiFrameworkCommon
{

namespace
{
char32_t UpperOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    // 0xF7 is the division sign, which sits among the small letters but has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20; // Latin-1 letters
    // The capital of this letter lies outside Latin-1, so the fixed distance of 0x20 doesn't reach
    // it.
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149 && c != 0x17F)
    {
        // Latin Extended-A pairs capital and small letters; the ranges 0x139-0x148 and 0x179-0x17E start at odd
        // code points, the rest at even ones.
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // 0x101 is odd and becomes 0x100; 0x13A, in an odd-capital range, is even and becomes
        // 0x139.
        const bool isSmall = oddCapitals ? (c % 2 == 0) : (c % 2 == 1);
        return isSmall ? c - 1 : c;
    }
    // 0x3C2, the final sigma, is left alone because 0x20 below it there is no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20; // Greek
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20; // Cyrillic
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}
} // namespace

std::string LocalizedText::ToUpper(std::string_view text)
{
    std::u32string codePoints = Ruvadi::Engine::DecodeUtf8(text);
    for (auto& c : codePoints)
        c = UpperOf(c);
    return Ruvadi::Engine::EncodeUtf8(codePoints);
}

void LocalizedText::Initialize(LocalizationManager* localizationManager, std::vector<std::string> formatArgs)
{
    m_localizationManager = Ruvadi::Engine::MakeWeakRef(localizationManager);
    m_formatArgs = std::move(formatArgs);
    LocalizeText();
}

void LocalizedText::InitializeWithKey(LocalizationManager* localizationManager, std::string_view key,
                                      std::vector<std::string> formatArgs)
{
    if (!key.empty())
        m_key = std::string(key);
    Initialize(localizationManager, std::move(formatArgs));
}

void LocalizedText::SetKey(std::string key)
{
    m_key = std::move(key);
    LocalizeText();
}

void LocalizedText::LocalizeText()
{
    Ruvadi::Engine::Text* text = m_textObject.Get();
    const LocalizationManager* manager = m_localizationManager.Get();
    std::string shown;
    // A manager that is gone, or not yet initialized, leads to the key as well; in the second case
    // HasKey also logs an error.
    if (manager != nullptr && manager->HasKey(m_key))
    {
        // Upper-casing comes after formatting, so inserted arguments are capitalised too, while a
        // key shown as fallback keeps its case.
        shown = m_formatArgs.empty() ? manager->Localize(m_key) : manager->LocalizeFormat(m_key, m_formatArgs);
        if (m_toUpper)
            shown = ToUpper(shown);
    }
    else
        shown = m_key;
    if (text != nullptr)
        text->SetText(std::move(shown));
}

} // namespace Corvane::Platform::GuiFrameworkCommon
