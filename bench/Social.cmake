# The social client: both round trips through the plug-in stand-in against parsing alone, and 1,000 offline calls.
ruvadi_add_bench(ruvadi_social_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SocialBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                 LIBS ruvadi_social_client ruvadi_platform ruvadi_protocol ${CMAKE_DL_LIBS})
add_dependencies(ruvadi_social_bench CorvaneLabsPlugin)
