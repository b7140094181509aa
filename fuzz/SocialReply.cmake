ruvadi_add_fuzzer(fuzz_social_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/SocialReplyFuzz.cpp LIBS ruvadi_social_client
                  DECODERS social/client/SocialRpcHandler.cpp social/client/SocialService.cpp
                           social/client/CrossGameSocialService.cpp social/client/NotificationService.cpp
                           social/client/ClientSettingsService.cpp social/client/OnboardingService.cpp
                           protocol/platform/ProxyRpc.proto protocol/social/Social.proto protocol/social/SocialV2.proto
                           protocol/social/SocialNotificationClient.proto protocol/platform/NotificationClient.proto)
# The social transport reaches the fake proxy through our own plug-in library, opened at run time.
add_dependencies(fuzz_social_reply CorvaneLabsPlugin)
