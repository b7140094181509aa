# Contact sync
# 10,000 phone contacts with one to three addresses each through the filter, the pages and an instant social
# service, and the list's sort with one collator, against sorting the same names once.
ruvadi_add_bench(ruvadi_contact_sync_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContactSyncBench.cpp
                 LIBS ruvadi_contacts_import)

# Text fitting
# AbiTextEllipsis on a 60-word Arabic text to one and three lines and a long Latin text to one line, against one
# layout of the Arabic text; the layouts a fit asks for are a counter.
ruvadi_add_bench(ruvadi_text_fitting_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextFittingBench.cpp
                 LIBS ruvadi_contacts_import)

# Contact list
# A search keystroke over 10,000 rows on the row document with one to four characters, against a plain scan of the
# names; a row bind of a reused view for left-to-right and right-to-left names, cached and fresh; allocations counted.
ruvadi_add_bench(ruvadi_contact_list_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContactListBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_contacts_import)
if(TARGET ruvadi_contact_list_bench)
    # The row document and the texts are read where they are kept.
    target_compile_definitions(ruvadi_contact_list_bench PRIVATE
                               RUVADI_APP_CONTENT_SOURCE="${PROJECT_SOURCE_DIR}/standin/content"
                               RUVADI_STREAMING_ASSETS_SOURCE="${PROJECT_SOURCE_DIR}/streaming-assets")
endif()

# Cross-game localization
# The cross-game string table with 2,000 keys read through a screen's localization manager, and TruncateTextUtil on
# a 60-word right-to-left text to one and three lines and a Latin text to one line, against one layout of the
# right-to-left text; the layouts a cut asks for are a counter.
ruvadi_add_bench(ruvadi_crossgame_text_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CrossGameTextBench.cpp
                 LIBS ruvadi_contacts_crossgame)

# Cross-game screens
# One frame with 20 open cross-game screens playing a fade and a slide under the counted blocker their requests hold,
# the same with every screen raising and lowering its block each frame, against an empty frame.
ruvadi_add_bench(ruvadi_crossgame_screens_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CrossGameScreensBench.cpp
                 LIBS ruvadi_contacts_crossgame)
