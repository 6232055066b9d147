# Level 3 under random input: taps, drags and background pairs (no back keys)
# from inside the hotel room, and from inside the paint and wire popups (each
# opened by a scripted start); every run must end normally with no failure noted.
set(BV_L3_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/level3_monkey)
file(MAKE_DIRECTORY ${BV_L3_MONKEY_DIR})
file(WRITE ${BV_L3_MONKEY_DIR}/room.txt
  "# random play inside level 3\nwait 2.5\nmonkey 20000 17 noback stay\nwait 1\n")
file(WRITE ${BV_L3_MONKEY_DIR}/paint.txt
  "# the photo onto the frame, a picture opened, then random play\nwait 1.2\ntap 951 109\nwait 0.7\ndrag 956 209.5 310 640 0.3\nwait 1.7\ntap 344 528\nwait 1\nmonkey 20000 19 noback stay\nwait 1\n")
file(WRITE ${BV_L3_MONKEY_DIR}/wire.txt
  "# the bulb onto the left bulb, then random play in the wire popup\nwait 1.2\ndrag 956 341.5 272 540 0.3\nwait 2.2\nmonkey 20000 23 noback stay\nwait 1\n")
foreach(run room paint wire)
  add_test(NAME level3.monkey.${run}
    COMMAND brightvilla --headless --strict --assets ${BV_PACK_DIR} --scene Phase3 --seed 3
            --data ${BV_L3_MONKEY_DIR}/data-${run} --script ${BV_L3_MONKEY_DIR}/${run}.txt)
  set_tests_properties(level3.monkey.${run} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
endforeach()
