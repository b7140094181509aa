# Marketing model and store
ruvadi_add_fuzzer(fuzz_nrbf_articles SOURCES ${CMAKE_CURRENT_LIST_DIR}/NrbfArticlesFuzz.cpp LIBS ruvadi_device_marketing
                  DECODERS device/marketing/NrbfArticleCodec.cpp)
ruvadi_add_fuzzer(fuzz_deeplink_url SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeepLinkUrlFuzz.cpp LIBS ruvadi_device_marketing
                  DECODERS device/marketing/DeepLinkingUtil.cpp)
