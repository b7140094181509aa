#pragma once
// The native tracker library as the managed side reaches it: a shared library (or, in tests, a table of functions)
// whose entry points are resolved by name. The app's form is Loaded: the library the system loader brought in
// (Android's System.loadLibrary), found by its name among the loaded ones; until it is loaded nothing resolves, so
// every entry point falls back to its failure value. A library is never unloaded here: its own threads may still be
// running and calling back. Main thread.
//
//     auto library = NativeLibrary::Loaded("libstridelink.so");
//     auto* configure = library->Resolve("BGConfigure");

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Corvane::Platform::StrideLink
{

class NativeLibrary
{
public:
    using Resolver = std::function<void*(const char* symbol)>;

    // The library of that name once the system loader has loaded it (looked up on each resolve until found).
    [[nodiscard]] static std::shared_ptr<NativeLibrary> Loaded(std::string soname);
    // The file's library, or, when it cannot be opened, one that resolves nothing (logged once on the "Stride Link"
    // channel with the loader's reason).
    [[nodiscard]] static std::shared_ptr<NativeLibrary> Open(const std::filesystem::path& file);
    // Entry points answered by a resolver (tests and benchmarks).
    [[nodiscard]] static std::shared_ptr<NativeLibrary> FromResolver(std::string name, Resolver resolver);
    // A library that is not there: nothing resolves.
    [[nodiscard]] static std::shared_ptr<NativeLibrary> Missing(std::string name);

    NativeLibrary(std::string name, Resolver resolver, bool loaded)
        : m_name(std::move(name)), m_resolver(std::move(resolver)), m_loaded(loaded)
    {
    }

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] bool IsLoaded() const { return m_loaded; }
    // The entry point's address, or null.
    [[nodiscard]] void* Resolve(const char* symbol) const { return m_resolver ? m_resolver(symbol) : nullptr; }

private:
    std::string m_name;
    Resolver m_resolver;
    bool m_loaded = false;
};

} // namespace Corvane::Platform::StrideLink
