#pragma once
// One headless run of the client: makes the engine runtime on a fixed-step clock, boots through the boot table,
// loads the first scene, ticks the frames, then shuts the systems down and quits. Everything it prints goes through
// the log system. Main thread; one run per process at a time (it installs and clears the locator's slots).

#include "app/AppOptions.h"

namespace Ruvadi::App
{

class ClientApp
{
public:
    explicit ClientApp(AppOptions options) : m_options(std::move(options)) {}
    // The process exit code: 0 after a clean run, 1 when the boot failed.
    [[nodiscard]] int Run();

private:
    AppOptions m_options;
};

} // namespace Ruvadi::App
