#pragma once
// The data folder of a target whose readers open files: one folder of this fuzzing process under the system's
// temporary folder (FuzzSupport's ScratchFolder), made empty for each input and removed with everything in it when
// the object goes. Kept in a static of the harness, it goes when the fuzzer exits.
//
//     static const Ruvadi::Fuzz::ScratchDataFolder folder("ruvadi_data_folder_fuzz");
//     const auto file = folder.Fresh() / "store.bin";
//     Ruvadi::Fuzz::ScratchDataFolder::Write(file, bytes);

#include "fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace Ruvadi::Fuzz
{

class ScratchDataFolder
{
public:
    explicit ScratchDataFolder(std::string_view name) : m_path(ScratchFolder(name)) {}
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
    std::filesystem::path m_path;
};

} // namespace Ruvadi::Fuzz
