# Fails when a source file includes a folder its layer may not reach, so the layering
# the tree shows stays the layering the code has. Run by CTest:
#   cmake -DSOURCE_DIR=<repo>/src -DWIDGET_HEADERS=<QtWidgets include dir>;<…> -P check_includes.cmake
#
# Each rule: a folder under src/ and the folders it may include (by prefix of the
# include path). The longest folder that holds a file gives its rule. An include
# without a folder names a file beside the includer and is always allowed.

cmake_minimum_required(VERSION 3.25)

# The platform parts the widget-free output links: no band engine, no table model.
set(OUTPUT_PLATFORM "platform/tableengine,platform/ini,platform/log,platform/pdf")
# The layers under the listings; a listing stands on them and on the listings' frame, shared
# readers and picker, never on another listing.
set(REPORTS_BELOW "platform,database,output,controls,shell,masterdata,journal")
set(REPORTS_LISTING "${REPORTS_BELOW},reports/frame,reports/readers,reports/picker")
set(RULES
  "platform=platform"
  "database=platform,database"
  "database/text=platform,database/text"
  "database/records=platform,database/text,database/records"
  "database/context=platform,database/text,database/records,database/context"
  "database/company=platform,database/text,database/records,database/context,database/company"
  "database/books=platform,database/text,database/records,database/context,database/company,database/books"
  "database/usertables=platform,database/text,database/records,database/context,database/company,database/books,database/usertables"
  "output/expr=platform/tableengine,platform/ini,platform/log,output/expr"
  "output/lists=${OUTPUT_PLATFORM},database,output/expr,output/lists"
  "output/statistics=${OUTPUT_PLATFORM},database,output/expr,output/lists,output/statistics"
  "output/windows=platform,database,output,controls"
  "controls=platform,controls"
  "shell=platform,database,output,controls,shell"
  "masterdata=platform,database,output,controls,shell,masterdata"
  "masterdata/family=platform,database,output,controls,shell,masterdata/family"
  "journal=platform,database,output,controls,shell,masterdata,journal"
  "reports=${REPORTS_BELOW},reports"
  "reports/frame=${REPORTS_BELOW},reports/frame"
  "reports/readers=${REPORTS_BELOW},reports/readers"
  "reports/picker=${REPORTS_BELOW},reports/picker"
  "reports/karton=${REPORTS_LISTING},reports/karton"
  "reports/monthly=${REPORTS_LISTING},reports/monthly"
  "reports/budget=${REPORTS_LISTING},reports/budget"
  "reports/cashbook=${REPORTS_LISTING},reports/cashbook"
  "reports/vatregister=${REPORTS_LISTING},reports/vatregister"
  "reports/events=${REPORTS_LISTING},reports/events"
  "reports/settlement=${REPORTS_LISTING},reports/settlement"
  "reports/vevoszall=${REPORTS_LISTING},reports/vevoszall"
  "reports/shopvat=${REPORTS_LISTING},reports/shopvat"
  "reports/worknumber=${REPORTS_LISTING},reports/worknumber"
  "reports/afaanal=${REPORTS_LISTING},reports/afaanal"
  "tables=platform,database,output,controls,shell,tables"
)

# Folders whose code runs without windows: no header of a widget library.
set(WIDGET_FREE platform/tableengine platform/log platform/ini platform/zip database
    output/expr output/lists output/statistics)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(widgetHeaders "")
foreach(dir IN LISTS WIDGET_HEADERS)
  file(GLOB names RELATIVE "${dir}" "${dir}/Q*")
  list(APPEND widgetHeaders ${names})
endforeach()
if(NOT widgetHeaders)
  message(FATAL_ERROR "No widget headers found in WIDGET_HEADERS: the check would see none")
endif()

function(rule_for relPath outFolder outAllowed)
  set(bestFolder "")
  set(bestAllowed "")
  foreach(rule IN LISTS RULES)
    string(REGEX REPLACE "[=,]" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(SUBLIST parts 1 -1 allowed)
    string(LENGTH "${folder}" len)
    string(LENGTH "${bestFolder}" bestLen)
    string(FIND "${relPath}" "${folder}/" at)
    if(at EQUAL 0 AND len GREATER bestLen)
      set(bestFolder "${folder}")
      set(bestAllowed "${allowed}")
    endif()
  endforeach()
  set(${outFolder} "${bestFolder}" PARENT_SCOPE)
  set(${outAllowed} "${bestAllowed}" PARENT_SCOPE)
endfunction()

function(is_widget_free relPath outResult)
  set(result FALSE)
  foreach(folder IN LISTS WIDGET_FREE)
    string(FIND "${relPath}" "${folder}/" at)
    if(at EQUAL 0)
      set(result TRUE)
    endif()
  endforeach()
  set(${outResult} ${result} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults 0)
foreach(relPath IN LISTS sources)
  rule_for("${relPath}" folder allowed)
  if(folder STREQUAL "")
    message(SEND_ERROR "${relPath}: no layer rule holds this folder")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  is_widget_free("${relPath}" widgetFree)
  file(STRINGS "${SOURCE_DIR}/${relPath}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "[<\"]([^>\"]+)[>\"]")
      set(target "${CMAKE_MATCH_1}")
    else()
      continue()
    endif()
    if(line MATCHES "\"")
      if(target MATCHES "^\\.\\./")
        message(SEND_ERROR "${relPath}: includes \"${target}\"; spell it from the src root")
        math(EXPR faults "${faults} + 1")
      elseif(target MATCHES "/")
        set(ok FALSE)
        foreach(prefix IN LISTS allowed)
          string(FIND "${target}" "${prefix}/" at)
          if(at EQUAL 0)
            set(ok TRUE)
          endif()
        endforeach()
        if(NOT ok)
          message(SEND_ERROR "${relPath}: includes \"${target}\", but ${folder} may include only: ${allowed}")
          math(EXPR faults "${faults} + 1")
        endif()
      endif()
    elseif(widgetFree)
      string(REGEX REPLACE "^Qt[A-Za-z]+/" "" bare "${target}")
      if(target MATCHES "^Qt(Widgets|PrintSupport|PdfWidgets|Charts)/" OR bare IN_LIST widgetHeaders)
        message(SEND_ERROR "${relPath}: includes <${target}>, a widget header, but runs without windows")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the layering")
endif()
list(LENGTH sources count)
message(STATUS "${count} files keep the layering")
