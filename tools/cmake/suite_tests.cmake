# ostrel_add_suite_tests(TARGET SOURCES ISOLATED): one ctest process a GoogleTest suite of
# TARGET, found in SOURCES; the suites of the files named in ISOLATED keep one process a
# case.  Most cases build what they need in memory and need no process of their own, and a
# process a case cost more in start-ups than the cases themselves; the files whose cases
# fork, kill, or work in real directories keep a process a case, so a case that dies or
# leaves files behind is named alone and disturbs no other.
function(ostrel_add_suite_tests target sources isolated)
  set(isolated_filter "")
  set(grouped_suites "")
  foreach(src ${sources})
    get_filename_component(file ${src} NAME)
    file(STRINGS ${src} lines REGEX "^(TEST|TEST_F|TEST_P)\\( *[A-Za-z0-9_]+ *,")
    set(suites "")
    foreach(line ${lines})
      string(REGEX REPLACE "^(TEST|TEST_F|TEST_P)\\( *([A-Za-z0-9_]+) *,.*" "\\2" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
    list(REMOVE_DUPLICATES suites)
    foreach(suite ${suites})
      if(file IN_LIST isolated)
        string(APPEND isolated_filter "${suite}.*:*/${suite}.*:")
      else()
        list(APPEND grouped_suites ${suite})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES grouped_suites)
  foreach(suite ${grouped_suites})
    add_test(NAME ${suite} COMMAND ${target} --gtest_filter=${suite}.*:*/${suite}.*)
  endforeach()
  if(NOT isolated_filter STREQUAL "")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "${isolated_filter}")
  endif()
endfunction()
