# The window on X11 (under Xvfb, bare and under openbox): what the player sees
# after each present. Its own binary, as the other tests draw offscreen;
# skipped without xvfb-run.
find_package(X11)
if(X11_FOUND)
  file(GLOB BV_WINDOW_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/window/*.cpp)
  add_executable(window_tests ${BV_WINDOW_TESTS})
  target_compile_options(window_tests PRIVATE ${BV_WARNINGS})
  target_include_directories(window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(window_tests PRIVATE BV_PACK_DIR="${BV_PACK_DIR}")
  if(TARGET asset_pack)
    add_dependencies(window_tests asset_pack)
  endif()
  target_link_libraries(window_tests PRIVATE brightvilla_game X11::X11 GTest::gtest GTest::gtest_main)
  add_test(NAME window.picture
    COMMAND sh -c "command -v xvfb-run >/dev/null || { echo 'no xvfb-run: skipped'; exit 77; }; exec xvfb-run -a -s '-screen 0 640x480x24 -nolisten tcp' \"$0\"" $<TARGET_FILE:window_tests>)
  set_tests_properties(window.picture PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=x11")
  # The same under a window manager, which resizes, maximises and minimises.
  add_test(NAME window.managed
    COMMAND sh -c "command -v xvfb-run >/dev/null || { echo 'no xvfb-run: skipped'; exit 77; }; exec xvfb-run -a -s '-screen 0 1024x768x24 -nolisten tcp' sh \"$0\" \"$1\"" ${CMAKE_CURRENT_SOURCE_DIR}/window/under_openbox.sh $<TARGET_FILE:window_tests>)
  set_tests_properties(window.managed PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=x11")
endif()
