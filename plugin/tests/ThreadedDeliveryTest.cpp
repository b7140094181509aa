#include "plugin/tests/PluginFixture.h"
