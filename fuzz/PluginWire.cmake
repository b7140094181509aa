# The wire from the plug-in: the map entities, the template pages, the global settings, the newsfeed and the desk's
# e-mail lookup, each through the client's own reader over our plug-in library, opened at run time.
ruvadi_add_fuzzer(plugin_wire_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/PluginWireFuzz.cpp
                  LIBS ruvadi_boot ruvadi_boot_login ruvadi_state ruvadi_device_marketing ruvadi_platform_network
                  DECODERS boot/MirrinInit.cpp
                           state/GmtManager.cpp
                           state/SettingsManager.cpp
                           device/marketing/NewsfeedService.cpp
                           device/marketing/NewsFeedPostExtension.cpp
                           boot/login/HelpshiftManager.cpp
                           platform/mirrin/GameEntityManager.cpp)
add_dependencies(plugin_wire_fuzz CorvaneLabsPlugin)
