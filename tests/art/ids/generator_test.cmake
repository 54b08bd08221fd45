# The id header step on small catalogues: what it makes of a good one, and the
# catalogues it refuses (the build stops on them).
#   cmake -DGENERATOR=cmake/ArtIds.cmake -DWORK=DIR -P generator_test.cmake
file(MAKE_DIRECTORY ${WORK})
set(frame "art a.svgf at 0,0 rect 0,0,1,1")

function(generate name text result_var out_var)
  file(WRITE ${WORK}/${name}.txt "${text}")
  file(REMOVE ${WORK}/${name}.h)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${WORK}/${name}.txt -DOUT=${WORK}/${name}.h -P ${GENERATOR}
    RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${out_var} "${err}" PARENT_SCOPE)
endfunction()

# A good catalogue: slot names, shared board names, quoted values and purposes that look like ids.
generate(good "sheet ui 6 name hud\nframe 3 ${frame} \"label=x name fake\" name pause id game_btn_pause=16 : a name here id no=1\nframe 4 ${frame} : unnamed\nsheet board_5 5 name board\nframe 0 ${frame} name mat : m\nsheet board_6 5 name board\nframe 0 ${frame} name mat : m\n" result err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "good catalogue refused: ${err}")
endif()
file(READ ${WORK}/good.h header)
foreach(want "constexpr int SHEET_HUD = 6;" "constexpr int SHEET_BOARD = 5;" "constexpr int FRAME_PAUSE = 3;"
             "constexpr int FRAME_MAT = 0;" "constexpr int GAME_BTN_PAUSE = 16;" "{\"pause\", 6, 3}" "{\"mat\", 5, 0}")
  string(FIND "${header}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the header lacks ${want}:\n${header}")
  endif()
endforeach()
foreach(unwanted "FAKE" "NO =" "SHEET_UI" "FRAME_HERE")
  string(FIND "${header}" "${unwanted}" at)
  if(at GREATER -1)
    message(FATAL_ERROR "the header has ${unwanted}:\n${header}")
  endif()
endforeach()

# Refused: one name for two frames, two ids for one button, one slot name for two slots.
set(bad_names twice_frame twice_button twice_slot)
set(bad_twice_frame "sheet s 1\nframe 0 ${frame} name x : a\nframe 1 ${frame} name x : b\n")
set(bad_twice_button "sheet s 1\nframe 0 ${frame} id b=1 : a\nframe 1 ${frame} id b=2 : b\n")
set(bad_twice_slot "sheet s 1 name t\nsheet u 2 name t\n")
foreach(name IN LISTS bad_names)
  generate(${name} "${bad_${name}}" result err)
  if(result EQUAL 0 OR EXISTS ${WORK}/${name}.h)
    message(FATAL_ERROR "${name}: the catalogue was not refused")
  endif()
  string(FIND "${err}" "catalogue line" at)
  if(at LESS 0)
    message(FATAL_ERROR "${name}: the refusal names no line: ${err}")
  endif()
endforeach()
