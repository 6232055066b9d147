# The window on X11 (under Xvfb): what the player sees after each present. Its
# own binary, as the other tests draw offscreen; skipped without xvfb-run.
find_package(X11)
if(X11_FOUND)
  add_executable(window_tests ${CMAKE_CURRENT_SOURCE_DIR}/window/window_picture_test.cpp)
  target_compile_options(window_tests PRIVATE ${BV_WARNINGS})
  target_link_libraries(window_tests PRIVATE brightvilla_game X11::X11 GTest::gtest GTest::gtest_main)
  add_test(NAME window.picture
    COMMAND sh -c "command -v xvfb-run >/dev/null || { echo 'no xvfb-run: skipped'; exit 77; }; exec xvfb-run -a -s '-screen 0 640x480x24 -nolisten tcp' \"$0\"" $<TARGET_FILE:window_tests>)
  set_tests_properties(window.picture PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=x11")
endif()
