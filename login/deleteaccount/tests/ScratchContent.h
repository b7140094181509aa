#pragma once
// A scratch copy of the app's content folder for the tests of damaged screen documents: the theme, its colour table
// and the screens' documents copied into a new temporary folder, where a test may replace or remove a document; the
// folder goes with the object. Test-only.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace Corvane::Platform::DeleteAccount::Testing
{

class ScratchContent
{
public:
    ScratchContent()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ruvadi-deleteaccount-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            ADD_FAILURE() << "no scratch folder";
            return;
        }
        m_folder = pattern;
        const std::filesystem::path app = RUVADI_APP_CONTENT_DIR;
        std::error_code code;
        for (const char* file : {"theme.json", "color_config.json"})
            std::filesystem::copy_file(app / file, m_folder / file, code);
        std::filesystem::copy(app / "ui", m_folder / "ui", std::filesystem::copy_options::recursive, code);
        EXPECT_FALSE(code) << code.message();
    }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;
    ~ScratchContent()
    {
        std::error_code code;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, code);
    }

    [[nodiscard]] const std::filesystem::path& Folder() const { return m_folder; }

    // Replaces the file at the path under the folder ("ui/deleteaccount/Intro.layout.json") with the text.
    void Write(std::string_view relative, std::string_view text) const
    {
        std::ofstream out(m_folder / relative, std::ios::binary | std::ios::trunc);
        out << text;
        EXPECT_TRUE(out.good()) << relative;
    }

    // The text of the file at the path under the folder.
    [[nodiscard]] std::string Read(std::string_view relative) const
    {
        std::ifstream in(m_folder / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void Remove(std::string_view relative) const
    {
        std::error_code code;
        std::filesystem::remove(m_folder / relative, code);
    }

private:
    std::filesystem::path m_folder;
};

} // namespace Corvane::Platform::DeleteAccount::Testing
