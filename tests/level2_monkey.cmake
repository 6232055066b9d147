# Level 2's dress-up under random input: taps, drags and background pairs from
# inside the scene, no back keys (they would leave it for the picker); the run
# must end normally with no failure noted.
set(BV_L2_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/level2_monkey)
file(MAKE_DIRECTORY ${BV_L2_MONKEY_DIR})
file(WRITE ${BV_L2_MONKEY_DIR}/monkey.txt "# random play inside the dress-up\nwait 2.5\nmonkey 20000 22 noback stay\nwait 1\n")
add_test(NAME level2.monkey
  COMMAND brightvilla --headless --strict --assets ${BV_PACK_DIR} --scene phase_2 --seed 4
          --data ${BV_L2_MONKEY_DIR}/data --script ${BV_L2_MONKEY_DIR}/monkey.txt)
set_tests_properties(level2.monkey PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
