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

# Cross-game localization
# The cross-game string table with 2,000 keys read through a screen's localization manager, and TruncateTextUtil on
# a 60-word right-to-left text to one and three lines and a Latin text to one line, against one layout of the
# right-to-left text; the layouts a cut asks for are a counter.
ruvadi_add_bench(ruvadi_crossgame_text_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CrossGameTextBench.cpp
                 LIBS ruvadi_contacts_crossgame)
