# Runs the desktop program with the environment given (NAME=VALUE pairs, or -NAME to
# unset one) and checks its exit status and that its whole stderr matches a pattern.
# -DGAME=... -DDATA=... -DENV="A=1;-B" -DEXPECT=status -DSTDERR=regex [-DARGS="--a;b"]
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
# The GL and sound drivers keep allocations past the end in libraries already unloaded,
# which the leak check cannot tell apart by name; the game's own leaks are checked in
# process by desktop_tests.
set(asan_options "detect_leaks=0")
if(DEFINED ENV{ASAN_OPTIONS})
  set(asan_options "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()
set(env_args "ASAN_OPTIONS=${asan_options}")
foreach(e ${ENV})
  if(e MATCHES "^-(.*)")
    list(APPEND env_args --unset=${CMAKE_MATCH_1})
  else()
    list(APPEND env_args ${e})
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env_args}
                        ${GAME} --data ${DATA} --frames 5 --room rm_mountain ${ARGS}
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
file(REMOVE_RECURSE ${DATA})
if(NOT status EQUAL ${EXPECT})
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT}; stderr:\n${err}")
endif()
if(NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match ${STDERR}:\n${err}")
endif()
message(STATUS "stderr:\n${err}")
