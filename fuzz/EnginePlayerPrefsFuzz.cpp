// Feeds arbitrary bytes as the player-preferences file: a bad file is refused and leaves an empty store, never a
// crash; a file that loads saves to a canonical file that loads again and saves to the same bytes.

#include "engine/PlayerPrefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{

std::filesystem::path Folder()
{
    return std::filesystem::temp_directory_path() / ("ruvadi_prefs_fuzz_" + std::to_string(::getpid()));
}

void RemoveFolder()
{
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// The run's scratch folder goes when the fuzzer exits.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path folder = Folder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "input.prefs";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    Ruvadi::Engine::PlayerPrefs prefs(file);
    if (!prefs.Load())
    {
        if (prefs.HasKey("") || prefs.IsDirty())
        {
            std::abort();
        }
        return 0;
    }
    const std::filesystem::path saved = folder / "saved.prefs";
    Ruvadi::Engine::PlayerPrefs copy(saved);
    std::filesystem::copy_file(file, saved, std::filesystem::copy_options::overwrite_existing);
    if (!copy.Load() || !copy.Save())
    {
        std::abort();
    }
    const std::string first = ReadAll(saved);
    Ruvadi::Engine::PlayerPrefs reread(saved);
    if (!reread.Load() || !reread.Save() || ReadAll(saved) != first)
    {
        std::abort();
    }
    return 0;
}
