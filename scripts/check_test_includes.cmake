# Fails when a test or benchmark file reaches a file of another test folder: a test includes
# the program as "<src folder>/…", the shared test helpers as "support/…", and a helper of its
# own folder by its bare name; never with "../". Run by CTest:
#   cmake -DREPO_DIR=<repo> -P check_test_includes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT REPO_DIR)
  message(FATAL_ERROR "REPO_DIR is not set")
endif()

set(faults 0)
set(checked 0)
foreach(tree tests bench)
  file(GLOB_RECURSE sources RELATIVE "${REPO_DIR}" "${REPO_DIR}/${tree}/*.h" "${REPO_DIR}/${tree}/*.cpp")
  list(LENGTH sources count)
  math(EXPR checked "${checked} + ${count}")
  foreach(relPath IN LISTS sources)
    file(STRINGS "${REPO_DIR}/${relPath}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      set(target "${CMAKE_MATCH_1}")
      if(target MATCHES "^\\.\\./")
        message(SEND_ERROR "${relPath}: includes \"${target}\"; shared helpers live in tests/support")
        math(EXPR faults "${faults} + 1")
      elseif(target MATCHES "/" AND NOT target MATCHES "^support/" AND NOT EXISTS "${REPO_DIR}/src/${target}")
        message(SEND_ERROR "${relPath}: includes \"${target}\", neither a program file nor \"support/…\"")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) reach another test folder")
endif()
message(STATUS "${checked} test and benchmark files include only the program and tests/support")
