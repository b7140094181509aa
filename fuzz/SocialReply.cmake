ruvadi_add_fuzzer(fuzz_social_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/SocialReplyFuzz.cpp LIBS ruvadi_social_client)
# The social transport reaches the fake proxy through our own plug-in library, opened at run time.
add_dependencies(fuzz_social_reply CorvaneLabsPlugin)
