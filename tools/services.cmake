# Content databases and enciphered assets: make-content-db builds
# "tutorial.db"/"endgate.db" from their text sources (assets/src/content),
# encrypt-asset writes a file in the "ENCRYPT" asset form.
xq_library(xq_content_db
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/make-content-db/ContentDbBuilder.cpp
  PUBLIC_LIBS services
  PRIVATE_LIBS SQLite::SQLite3)

add_executable(make-content-db ${CMAKE_CURRENT_SOURCE_DIR}/make-content-db/main.cpp)
target_compile_options(make-content-db PRIVATE ${XQ_WARNINGS})
target_link_libraries(make-content-db PRIVATE xq_content_db)

add_executable(encrypt-asset ${CMAKE_CURRENT_SOURCE_DIR}/encrypt-asset/main.cpp)
target_compile_options(encrypt-asset PRIVATE ${XQ_WARNINGS})
target_link_libraries(encrypt-asset PRIVATE services)
