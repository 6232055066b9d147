# The placeholder-skeleton generator: skeleton JSON, text atlas and page
# picture for every stem, written into the pack. Made again only when the
# generator (and so its sources) changes.
add_executable(skelgen
  ${CMAKE_CURRENT_LIST_DIR}/skelgen/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skelgen/rigs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skelgen/output.cpp)
target_compile_options(skelgen PRIVATE ${BV_WARNINGS})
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

  # Whatever waits for the pack waits for the skeletons too.
  function(bv_pack_needs_skeletons)
    if(TARGET asset_pack)
      add_dependencies(asset_pack skeleton_pack)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL bv_pack_needs_skeletons)
endif()
