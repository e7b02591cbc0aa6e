# Writes the commit the program is built from into OUT, rewriting it only when it changed
# (so a build with nothing new relinks nothing).  A source tree without git says "unknown".
execute_process(COMMAND git -C ${SRC} describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "// Made by tools/cmake/build_commit.cmake at every build.\nnamespace ostrel {\nextern const char* const kBuildCommit = \"${commit}\";\n}\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
