# Newsfeed fetch
# A fetch reply of 100, 1,000 and 5,000 posts parsed, converted, compared and reconciled against a list of the same
# size, and the reconcile alone.
ruvadi_add_bench(ruvadi_newsfeed_fetch_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/NewsfeedFetchBench.cpp
                 LIBS ruvadi_device_marketing)

# Articles file
# Saving and loading the newsfeed's local store of 1,000 articles with five key-value pairs each (the file's size is
# reported as the counter FileBytes), and the MS-NRBF encoding and decoding alone.
ruvadi_add_bench(ruvadi_articles_file_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArticlesFileBench.cpp
                 LIBS ruvadi_device_marketing)
