# Level 3 under random input: taps, drags and background pairs (no back keys) from
# inside the hotel room; the run must end normally with no failure noted.
set(BV_L3_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/level3_monkey)
file(MAKE_DIRECTORY ${BV_L3_MONKEY_DIR})
file(WRITE ${BV_L3_MONKEY_DIR}/monkey.txt "# random play inside level 3\nwait 2.5\nmonkey 20000 17 noback\nwait 1\n")
add_test(NAME level3.monkey
  COMMAND brightvilla --headless --strict --scene Phase3 --seed 3
          --data ${BV_L3_MONKEY_DIR}/data --script ${BV_L3_MONKEY_DIR}/monkey.txt)
set_tests_properties(level3.monkey PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
