# The content documents' readers, one target with a selector byte: the cross-game catalogue and introductions, the
# contact import's steps and permission pages, the toasts' timing, the colour table, the alias word lists, a
# localization table of the maker's screens and the store's tab argument.
ruvadi_add_fuzzer(content_documents_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContentDocumentsFuzz.cpp
                  LIBS ruvadi_contacts_crossgame ruvadi_contacts_import ruvadi_ui_screens ruvadi_ui_framework
                       ruvadi_avatar ruvadi_economy ruvadi_platform ruvadi_engine
                  DECODERS contacts/crossgame/AppInfoList.cpp
                           contacts/crossgame/OnboardingContent.cpp
                           contacts/import/AbiOnboardingContent.cpp
                           contacts/common/ContentDocumentReader.cpp
                           ui/screens/ToastsController.cpp
                           ui/framework/ColorConfig.cpp
                           avatar/AliasNameGenerator.cpp
                           platform/native/LocalizerFromStreamingAssets.cpp
                           economy/store/StoreController.cpp)
