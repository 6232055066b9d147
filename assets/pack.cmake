# Generates the placeholder pack into BV_PACK_DIR from the manifest files in
# assets/manifest/. The stamp file makes the pack depend on the manifest and on
# the generator binary (and so on its sources): it is made again only when one
# of them changes.
file(GLOB BV_MANIFEST_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/manifest/*.txt)
list(SORT BV_MANIFEST_FILES)
set(BV_MANIFEST_FILES ${BV_MANIFEST_FILES} CACHE INTERNAL "The placeholder pack's manifest files")

if(BV_GENERATE_PACK)
  set(BV_PACK_STAMP ${CMAKE_CURRENT_BINARY_DIR}/pack.stamp)
  add_custom_command(
    OUTPUT ${BV_PACK_STAMP}
    COMMAND packgen --out ${BV_PACK_DIR} --stamp ${BV_PACK_STAMP} ${BV_MANIFEST_FILES}
    DEPENDS packgen ${BV_MANIFEST_FILES}
    COMMENT "Generating the placeholder pack in ${BV_PACK_DIR}"
    VERBATIM)
  add_custom_target(asset_pack ALL DEPENDS ${BV_PACK_STAMP})
endif()
