#pragma once
// Cutscenes as content: a JSON description of our own (the format is in docs/Cinematics.md) read into an object
// template that builds the cutscene: a root object with its Cutscene (segments, layers, flags), one child object per
// actor and, below it, one per action, each made by its kind's factory in the kinds registry. Reading checks the
// whole description once, building it in the runtime and taking it down again, so a bad description is an error
// value naming what is wrong and never half a cutscene. Main thread only.
//
//     auto made = CutsceneDescription::Read(text, kinds, runtime);
//     if (!made) { log.Error("{0}", made.Error().Message); return; }
//     Engine::GameObject& cutscene = (*made)->Instantiate(runtime);
//
// A content folder's descriptions ("NAME.cutscene.json" anywhere below it) are registered by RegisterFolder under
// NAME, the cinematic's id; each is read when its id is first loaded.

#include "core/Result.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class AssetTable;
class GameObject;
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{

class ICutsceneKinds;

class CutsceneDescription
{
public:
    static constexpr const char* kLogGroup = "cinematics.description";
    static constexpr const char* kSuffix = ".cutscene.json";
    // Larger descriptions are refused unread.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr std::size_t kMaxActors = 256;
    static constexpr std::size_t kMaxActionsPerActor = 1024;
    static constexpr std::size_t kMaxSegments = 256;
    static constexpr std::size_t kMaxNameBytes = 128;

    // The template of a description; the kinds must outlive it (it builds through them).
    [[nodiscard]] static Core::Result<std::shared_ptr<Engine::ObjectTemplate>>
    Read(std::string_view text, const ICutsceneKinds& kinds, Engine::Runtime& runtime);

    // Registers every description below the folder under its name; a description is read (through the kinds
    // installed then) when its id is first loaded, and one that does not read loads as an empty object named by
    // its id (logged). The ids, in path order; none for a folder that cannot be read (error says why).
    static std::vector<std::string> RegisterFolder(Engine::AssetTable& content, const std::filesystem::path& folder,
                                                   std::string* error = nullptr);
    // The descriptions below the folder, each with its id, in path order: what RegisterFolder registers. None for a
    // folder that cannot be read (error says why).
    struct Found
    {
        std::string Id;
        std::filesystem::path File;
    };
    [[nodiscard]] static std::vector<Found> FindInFolder(const std::filesystem::path& folder,
                                                         std::string* error = nullptr);

    [[nodiscard]] static const Core::LogGroup& Log();
};

} // namespace Ruvadi::Cinematics
