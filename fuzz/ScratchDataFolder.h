#pragma once
// The data folder of a target whose readers open files: one folder of this fuzzing process ("<name>_<process id>",
// in memory where the system has a memory file system, else under its temporary folder), made empty for each input
// and removed with everything in it when the object goes. Kept in a static of the harness, it goes when the fuzzer
// exits.
//
//     static const Ruvadi::Fuzz::ScratchDataFolder folder("ruvadi_data_folder_fuzz");
//     const auto file = folder.Fresh() / "store.bin";
//     Ruvadi::Fuzz::ScratchDataFolder::Write(file, bytes);

#include "fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace Ruvadi::Fuzz
{

class ScratchDataFolder
{
public:
    explicit ScratchDataFolder(std::string_view name) : m_path(InMemory(name)) {}
    ~ScratchDataFolder() { RemoveScratchFolder(m_path); }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

    // The folder, holding nothing that an earlier input left.
    [[nodiscard]] const std::filesystem::path& Fresh() const
    {
        RemoveScratchFolder(m_path);
        std::filesystem::create_directories(m_path);
        return m_path;
    }

    // The bytes as the file's whole content.
    static void Write(const std::filesystem::path& file, std::string_view bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Require(static_cast<bool>(out.flush()));
    }

private:
    // The readers write through the file store, which syncs every file it writes to the disk: on a shared machine
    // that made an input take milliseconds. A folder in memory (/dev/shm) syncs nothing; where there is none, the
    // temporary folder serves.
    static std::filesystem::path InMemory(std::string_view name)
    {
        std::error_code error;
        const std::filesystem::path memory = "/dev/shm";
        if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0)
            return memory / (std::string(name) + "_" + std::to_string(::getpid()));
        return ScratchFolder(name);
    }

    std::filesystem::path m_path;
};

} // namespace Ruvadi::Fuzz
