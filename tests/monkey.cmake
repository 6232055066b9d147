# Random input on the main screen and on the level screen: 20000 taps, drags,
# back keys and background pairs each. Strict, so an assertion or a missing
# asset fails the run; in the sanitizer build a crash, leak or undefined
# behaviour fails it too.
set(BV_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/monkey)
file(MAKE_DIRECTORY ${BV_MONKEY_DIR})
file(WRITE ${BV_MONKEY_DIR}/main_screen.txt "wait 1.5\nmonkey 20000 11\nwait 1\n")
file(WRITE ${BV_MONKEY_DIR}/level_screen.txt "wait 1\nmonkey 20000 12\nwait 1\n")

function(bv_monkey_test name)
  add_test(NAME monkey.${name}
    COMMAND $<TARGET_FILE:brightvilla> --headless --strict --assets ${BV_PACK_DIR} --data ${BV_MONKEY_DIR}/${name}/
            --script ${BV_MONKEY_DIR}/${name}.txt ${ARGN})
  set_tests_properties(monkey.${name} PROPERTIES TIMEOUT 240
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()

bv_monkey_test(main_screen)
bv_monkey_test(level_screen --scene LevelScreen)
