#pragma once
// The strict reading of a small content document of the platform libraries (the contact import's onboarding
// sequence and permission list, the cross-game onboarding's info assets): every member known, each of its type, a
// list no longer than its cap; the first fault is the error, "{file}: {path}: {reason}", and the caller uses nothing
// of the document. Main thread (the content read); the reader itself is a plain value.
//
//     ContentDocumentReader reader("contacts/X.json", 256);
//     if (reader.OnlyMembers(root, "document", {"Steps"}))
//         if (const auto* steps = reader.List(root, "Steps", "document")) ...
//     if (reader.Failed()) *error = reader.Error();

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class ContentDocumentReader
{
public:
    ContentDocumentReader(std::string_view file, std::size_t maxEntries) : m_file(file), m_maxEntries(maxEntries) {}

    [[nodiscard]] bool Failed() const { return !m_error.empty(); }
    [[nodiscard]] const std::string& Error() const { return m_error; }
    // Keeps the first fault only.
    void Fail(std::string_view path, std::string_view reason);

    // Whether the value is an object whose members are all among the names.
    bool OnlyMembers(const nlohmann::json& object, std::string_view path,
                     std::initializer_list<std::string_view> names);
    // The list member, or none when it is absent or faulty.
    const nlohmann::json* List(const nlohmann::json& object, const char* name, std::string_view path);
    // An absent member leaves `out` as it is.
    void Text(const nlohmann::json& object, const char* name, std::string_view path, std::string& out);
    void Int(const nlohmann::json& object, const char* name, std::string_view path, std::int32_t& out);
    void Bool(const nlohmann::json& object, const char* name, std::string_view path, bool& out);

    // The text of the content document "KEY.json" of the runtime's content folder, at most maxBytes; none (with
    // "KEY.json: cannot be read" in `error`) when it cannot be read.
    [[nodiscard]] static std::optional<std::string> ContentText(Ruvadi::Engine::Runtime& runtime, std::string_view key,
                                                                std::size_t maxBytes, std::string* error);

private:
    std::string m_file;
    std::size_t m_maxEntries;
    std::string m_error;
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::ContentDocumentReader;
} // namespace Corvane::Platform::CrossGameSocial::Internal
