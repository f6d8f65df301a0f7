# sim_shot draws a script's last frame into a PNG as large as asked: 800 logical pixels
# high times the scale, as wide as the display's shape. Not drawn: status 2, no file.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/run.sim "goto rm_mountain\nwait 3\n")
execute_process(COMMAND ${SHOT} --assets ${ASSETS} --build-assets ${BUILD} --display 900x1600
                        --scale 0.5 --screenshot ${OUT}/shot.png ${OUT}/run.sim
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${OUT}/shot.png)
  message(FATAL_ERROR "no picture: status ${status}: ${err}")
endif()
file(READ ${OUT}/shot.png header LIMIT 24 HEX)
# The PNG header's width and height: 225 x 400.
if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452000000e100000190")
  message(FATAL_ERROR "not a 225 x 400 PNG: ${header}")
endif()
# A script's own display setting sizes the picture as the option does.
file(WRITE ${OUT}/phone.sim "display 900x1600\nplatform android\nwait 3\n")
execute_process(COMMAND ${SHOT} --assets ${ASSETS} --build-assets ${BUILD} --scale 0.5
                        --screenshot ${OUT}/phone.png ${OUT}/phone.sim
                RESULT_VARIABLE status ERROR_VARIABLE err)
file(READ ${OUT}/phone.png header LIMIT 24 HEX)
if(NOT status EQUAL 0 OR NOT header MATCHES "^89504e470d0a1a0a0000000d49484452000000e100000190")
  message(FATAL_ERROR "the script's display was not taken: status ${status}: ${err} ${header}")
endif()
execute_process(COMMAND ${SHOT} --assets ${ASSETS} --build-assets ${OUT}/nowhere
                        --screenshot ${OUT}/none.png ${OUT}/run.sim
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR EXISTS ${OUT}/none.png OR NOT err MATCHES "no art")
  message(FATAL_ERROR "without art: status ${status}: ${err}")
endif()
