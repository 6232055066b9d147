# The placeholder-pack generator. Its manifest reader is a library of its own
# so that the tests (and anything else that needs clip lengths or sizes) can
# read the manifest too.
find_package(Threads REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

add_library(packgen_manifest STATIC ${CMAKE_CURRENT_LIST_DIR}/packgen/manifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packgen/process.cpp ${CMAKE_CURRENT_LIST_DIR}/packgen/play_table.cpp)
target_include_directories(packgen_manifest PUBLIC ${CMAKE_CURRENT_LIST_DIR}/packgen)
target_compile_options(packgen_manifest PRIVATE ${BV_WARNINGS})

add_executable(packgen
  ${CMAKE_CURRENT_LIST_DIR}/packgen/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packgen/pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packgen/sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packgen/plists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packgen/emoji.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packgen/play.cpp)
target_compile_options(packgen PRIVATE ${BV_WARNINGS})
target_link_libraries(packgen PRIVATE packgen_manifest PkgConfig::CAIRO PkgConfig::FONTCONFIG PkgConfig::FREETYPE Threads::Threads)

# The manifest tests (tests/tools, target tools_tests) and the generator's
# benchmark are made later in the configure run: give them the reader, the
# generator's path and readers for XML, PNG and MP3 once every directory is read.
function(bv_link_packgen_tests)
  if(TARGET tools_tests)
    target_link_libraries(tools_tests PRIVATE packgen_manifest PkgConfig::TINYXML2 PkgConfig::PNG PkgConfig::MPG123)
    target_compile_definitions(tools_tests PRIVATE BV_PACKGEN="$<TARGET_FILE:packgen>"
      BV_MANIFEST_DIR="${PROJECT_SOURCE_DIR}/assets/manifest" BV_PLAY_PACK_DIR="${BV_PLAY_PACK_DIR}")
    add_dependencies(tools_tests packgen)
    if(TARGET asset_pack_play)
      add_dependencies(tools_tests asset_pack_play)
    endif()
  endif()
  if(TARGET bench_pack_generate)
    target_link_libraries(bench_pack_generate PRIVATE packgen_manifest)
    target_compile_definitions(bench_pack_generate PRIVATE BV_PACKGEN="$<TARGET_FILE:packgen>"
      BV_MANIFEST_DIR="${PROJECT_SOURCE_DIR}/assets/manifest")
    add_dependencies(bench_pack_generate packgen)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL bv_link_packgen_tests)
