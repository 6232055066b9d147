# Level 6 under random input: taps, drags and background pairs (no back keys)
# from inside the front desk; the run must end normally with no failure noted.
set(BV_L6_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/level6_monkey)
file(MAKE_DIRECTORY ${BV_L6_MONKEY_DIR})
file(WRITE ${BV_L6_MONKEY_DIR}/monkey.txt "# random play inside level 6\nwait 2.5\nmonkey 20000 16 noback stay\nwait 1\n")
add_test(NAME level6.monkey
  COMMAND brightvilla --headless --strict --assets ${BV_PACK_DIR} --scene Phase_6 --seed 6
          --data ${BV_L6_MONKEY_DIR}/data --script ${BV_L6_MONKEY_DIR}/monkey.txt)
set_tests_properties(level6.monkey PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
