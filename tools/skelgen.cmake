# The skeleton generator: skeleton JSON, text atlas and page picture for every
# stem, in the test look into the pack and in the play look into the play
# pack. Made again only when the generator (and so its sources) changes.
add_executable(skelgen
  ${CMAKE_CURRENT_LIST_DIR}/skelgen/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skelgen/rigs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skelgen/output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skelgen/play_rigs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skelgen/play_motion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skelgen/play_paint.cpp)
# Pieces are written as short brace lists; their later members keep their defaults.
target_compile_options(skelgen PRIVATE ${BV_WARNINGS} -Wno-missing-field-initializers)
target_link_libraries(skelgen PRIVATE PkgConfig::CAIRO nlohmann_json::nlohmann_json)

if(BV_GENERATE_PACK)
  set(BV_SKELETON_STAMP ${CMAKE_CURRENT_BINARY_DIR}/skeletons.stamp)
  add_custom_command(
    OUTPUT ${BV_SKELETON_STAMP}
    COMMAND skelgen --out ${BV_PACK_DIR} --stamp ${BV_SKELETON_STAMP}
    DEPENDS skelgen
    COMMENT "Generating the placeholder skeletons in ${BV_PACK_DIR}"
    VERBATIM)
  add_custom_target(skeleton_pack ALL DEPENDS ${BV_SKELETON_STAMP})

  set(BV_PLAY_SKELETON_STAMP ${CMAKE_CURRENT_BINARY_DIR}/skeletons-play.stamp)
  add_custom_command(
    OUTPUT ${BV_PLAY_SKELETON_STAMP}
    COMMAND skelgen --look play --out ${BV_PLAY_PACK_DIR} --stamp ${BV_PLAY_SKELETON_STAMP}
    DEPENDS skelgen
    COMMENT "Generating the play look of the skeletons in ${BV_PLAY_PACK_DIR}"
    VERBATIM)
  add_custom_target(skeleton_pack_play ALL DEPENDS ${BV_PLAY_SKELETON_STAMP})

  # Whatever waits for a pack waits for its skeletons too.
  function(bv_pack_needs_skeletons)
    if(TARGET asset_pack)
      add_dependencies(asset_pack skeleton_pack)
    endif()
    if(TARGET asset_pack_play)
      add_dependencies(asset_pack_play skeleton_pack_play)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL bv_pack_needs_skeletons)
endif()

# The skeleton tests (in tools_tests) run the generator themselves.
function(bv_link_skelgen_tests)
  if(TARGET tools_tests)
    target_compile_definitions(tools_tests PRIVATE BV_SKELGEN="$<TARGET_FILE:skelgen>")
    add_dependencies(tools_tests skelgen)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL bv_link_skelgen_tests)
