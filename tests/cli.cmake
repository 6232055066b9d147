# Tests that run the built brightvilla executable: its command line, scripts,
# exit codes and trace.
set(BV_CLI_DIR ${CMAKE_CURRENT_BINARY_DIR}/cli)
set(BV_CLI_DATA ${BV_CLI_DIR}/data)
file(MAKE_DIRECTORY ${BV_CLI_DIR})
file(WRITE ${BV_CLI_DIR}/bad_line.txt "# a script with a mistake on line 4\nwait 0.1\n\ntap 1 two\nwait 1\n")
set(BV_CLI_SCRIPT
  "# every command once\n"
  "wait 0.5\n"
  "down 100 100\nmove 120 110\nwait 0.1\nup 120 110\n"
  "down 10 10 1\nup 10 10 1\n"
  "tap 512 384\n"
  "drag 100 100 900 700 0.5\n"
  "key back\n"
  "background\nwait 0.2\nforeground\n"
  "callback ScaleMyView 89\n"
  "random 1 2 3\n"
  "monkey 20 7\n"
  "wait 1\n")
file(WRITE ${BV_CLI_DIR}/plain.txt ${BV_CLI_SCRIPT})
# Only one test writes the screenshot.
file(WRITE ${BV_CLI_DIR}/all_commands.txt ${BV_CLI_SCRIPT} "shot ${BV_CLI_DIR}/screen.png\nwait 0.1\n")

file(WRITE ${BV_CLI_DIR}/monkey.txt "wait 1\nmonkey 300 1\nwait 1\nmonkey 300 2\n")

function(bv_cli_test name)
  cmake_parse_arguments(C "" "RC;OUT;TRACE;TRACE_HAS;TRACE_LACKS;WRITES" "ARGS" ${ARGN})
  # The runner splits ARGS at '|' (a ';' list would not survive add_test).
  # Each test has its own writable directory (@NAME@ in ARGS). The runs are
  # on the test look unless a case names its own packs.
  if(NOT "--assets" IN_LIST C_ARGS)
    list(APPEND C_ARGS --assets ${BV_PACK_DIR})
  endif()
  string(JOIN "|" args ${C_ARGS})
  string(REPLACE "@NAME@" "${name}" args "${args}")
  set(defs -DEXE=$<TARGET_FILE:brightvilla> "-DARGS=${args}" -DEXPECT_RC=${C_RC}
      "-DDATA=${BV_CLI_DATA}/${name}")
  if(DEFINED C_OUT)
    list(APPEND defs "-DEXPECT_OUT=${C_OUT}")
  endif()
  foreach(opt TRACE TRACE_HAS WRITES TRACE_LACKS)
    if(DEFINED C_${opt})
      list(APPEND defs "-D${opt}=${C_${opt}}")
    endif()
  endforeach()
  add_test(NAME cli.${name} COMMAND ${CMAKE_COMMAND} ${defs} -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/run_case.cmake)
  set_tests_properties(cli.${name} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;XDG_DATA_HOME=${BV_CLI_DIR}/xdg")
endfunction()

# Headless without a script: launches and exits at once, no frame runs.
bv_cli_test(headless_exits_at_once RC 0
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --trace ${BV_CLI_DIR}/idle.jsonl
  TRACE ${BV_CLI_DIR}/idle.jsonl TRACE_HAS "\"ev\":\"log\"" TRACE_LACKS "\"f\":[1-9]")
# A line that does not parse stops the run with its line number, before anything runs.
bv_cli_test(script_error_names_line RC 2
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --script ${BV_CLI_DIR}/bad_line.txt
       --trace ${BV_CLI_DIR}/bad.jsonl
  OUT "bad_line.txt:4: Y is not a number: 'two'"
  TRACE ${BV_CLI_DIR}/bad.jsonl TRACE_LACKS "\"ev\":\"scene\"")
bv_cli_test(missing_script RC 2
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --script ${BV_CLI_DIR}/no_such_script.txt
  OUT "cannot read the script .*no_such_script.txt")
bv_cli_test(unwritable_trace RC 2
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --trace ${BV_CLI_DIR}/no/such/dir/t.jsonl
  OUT "cannot write the trace .*t.jsonl")
bv_cli_test(bad_argument RC 2 ARGS --headless --frame 1024by768 OUT "--frame wants WIDTHxHEIGHT")
# Every command, with the trace checked line by line.
bv_cli_test(script_trace_is_json RC 0
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --frame 1136x640 --lang it --seed 5
       --script ${BV_CLI_DIR}/all_commands.txt --trace ${BV_CLI_DIR}/all.jsonl
  TRACE ${BV_CLI_DIR}/all.jsonl WRITES ${BV_CLI_DIR}/screen.png
  TRACE_HAS "\"ev\":\"scene\",\"name\":\"SplashScreen\".*\"ev\":\"inject\",\"op\":\"down\".*\"ev\":\"monkey\"")
bv_cli_test(trace_to_stdout RC 0
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --script ${BV_CLI_DIR}/plain.txt --trace -
  OUT "{\"f\":[0-9]+,\"t\":[0-9.]+,\"ev\":\"scene\",\"name\":\"SplashScreen\"}")
# Strict runs fail with exit 3 on a failure (here an unknown start scene); the
# same run without --strict succeeds.
bv_cli_test(strict_failure_exits_3 RC 3
  ARGS --headless --strict --data ${BV_CLI_DATA}/@NAME@ --scene NoSuchLayer
       --script ${BV_CLI_DIR}/plain.txt
  OUT "unknown scene NoSuchLayer")
bv_cli_test(failure_without_strict RC 0
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --scene NoSuchLayer --script ${BV_CLI_DIR}/plain.txt)
# A missing asset folder is a missing asset.
bv_cli_test(strict_missing_assets_exits_3 RC 3
  ARGS --headless --strict --data ${BV_CLI_DATA}/@NAME@ --assets ${BV_CLI_DIR}/no-such-pack
       --script ${BV_CLI_DIR}/plain.txt
  OUT "asset folder .*no-such-pack not found")
# The game under random input: no crash, and the run ends normally.
bv_cli_test(monkey_run RC 0
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --script ${BV_CLI_DIR}/monkey.txt
       --trace ${BV_CLI_DIR}/monkey.jsonl
  TRACE ${BV_CLI_DIR}/monkey.jsonl TRACE_HAS "\"ev\":\"monkey\",\"n\":299")
# A directory is no script, and a wait past the longest one is a bad line.
bv_cli_test(script_is_a_directory RC 2
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --script ${BV_CLI_DIR}
  OUT "cannot read the script .*: it is a directory")
file(WRITE ${BV_CLI_DIR}/huge_wait.txt "wait 0.1\nwait 1e10\n")
bv_cli_test(script_wait_past_the_limit RC 2
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --script ${BV_CLI_DIR}/huge_wait.txt
  OUT "huge_wait.txt:2: SECONDS must be at most 10000000: '1e10'")
# A skeleton or atlas that does not read fails a strict run, named in the log:
# a garbage "Sun.atlas" or "Sun.json" placed before the pack, inside level 1.
foreach(broken Sun.atlas Sun.json)
  file(MAKE_DIRECTORY ${BV_CLI_DIR}/broken_${broken})
  file(WRITE ${BV_CLI_DIR}/broken_${broken}/${broken} "garbage: not a skeleton file\n")
endforeach()
file(WRITE ${BV_CLI_DIR}/level1_wait.txt "wait 3\n")
bv_cli_test(strict_broken_atlas_exits_3 RC 3
  ARGS --headless --strict --data ${BV_CLI_DATA}/@NAME@ --scene Phase1
       --assets ${BV_CLI_DIR}/broken_Sun.atlas --assets ${BV_PACK_DIR}
       --script ${BV_CLI_DIR}/level1_wait.txt
  OUT "Error reading atlas file.\n[^\n]*Sun.atlas\n")
bv_cli_test(strict_broken_skeleton_exits_3 RC 3
  ARGS --headless --strict --data ${BV_CLI_DATA}/@NAME@ --scene Phase1
       --assets ${BV_CLI_DIR}/broken_Sun.json --assets ${BV_PACK_DIR}
       --script ${BV_CLI_DIR}/level1_wait.txt
  OUT "Error reading skeleton data file.\n[^\n]*Sun.json\n.*animation not found: [^\n]* in Sun.json")
# A trace that cannot be written ends the run with exit 2 and the reason.
bv_cli_test(trace_to_a_full_disk RC 2
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --script ${BV_CLI_DIR}/plain.txt --trace /dev/full
  OUT "cannot write the trace /dev/full: No space left on device")
# A script without end is refused once it passes the size limit, as are
# coordinates no float holds.
bv_cli_test(script_past_the_size_limit RC 2
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --script /dev/zero
  OUT "cannot read the script /dev/zero: it is larger than 8388608 bytes")
file(WRITE ${BV_CLI_DIR}/far_tap.txt "wait 0.1\ntap 1e39 -1e39\n")
bv_cli_test(script_coordinate_past_the_bound RC 2
  ARGS --headless --data ${BV_CLI_DATA}/@NAME@ --script ${BV_CLI_DIR}/far_tap.txt
  OUT "far_tap.txt:2: X must be within -1e9..1e9: '1e39'")
# A strict run that never draws still finds a missing skeleton page picture:
# the pack's own "Sun.atlas" and "Sun.json" without their "Sun.png".
file(MAKE_DIRECTORY ${BV_CLI_DIR}/no_page)
add_test(NAME cli.no_page_setup
  COMMAND ${CMAKE_COMMAND} -E copy ${BV_PACK_DIR}/Sun.atlas ${BV_PACK_DIR}/Sun.json ${BV_CLI_DIR}/no_page/)
set_tests_properties(cli.no_page_setup PROPERTIES FIXTURES_SETUP cli_no_page)
bv_cli_test(strict_missing_page_exits_3 RC 3
  ARGS --headless --strict --data ${BV_CLI_DATA}/@NAME@ --scene Phase1
       --assets ${BV_CLI_DIR}/no_page --assets ${BV_PACK_DIR}
       --script ${BV_CLI_DIR}/level1_wait.txt
  OUT "cannot load image [^\n]*no_page/Sun.png")
set_tests_properties(cli.strict_missing_page_exits_3 PROPERTIES FIXTURES_REQUIRED cli_no_page)
