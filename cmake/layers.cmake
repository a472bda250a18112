# Checks every #include "…" under src/ against the include table of
# docs/architecture.md:
#   data                 → data
#   rules units (core)   → data, rules units of any area
#   ui                   → data, ui
#   printing             → data, ui, printing
#   windows and reports  → data, ui, printing, rules, windows of any area; never app,
#                          and the front desk only through frontdesk/frontdesk.h
#   app                  → everything
# and the chart library's headers only in printing/chart.cpp.
# Run: cmake -DSRC=<src folder> -P cmake/layers.cmake
cmake_policy(SET CMP0054 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/units.cmake)
yoga_collect_units(${SRC} core ui)

set(core_headers)
foreach(f ${core})
  file(RELATIVE_PATH rel ${SRC} ${f})
  if(rel MATCHES "\\.h$")
    list(APPEND core_headers ${rel})
  endif()
endforeach()

set(failures 0)
foreach(f ${core} ${ui})
  file(RELATIVE_PATH rel ${SRC} ${f})
  string(REGEX MATCH "^[^/]+" folder ${rel})
  list(FIND core ${f} is_core)
  file(STRINGS ${f} lines REGEX "^#include \"")
  foreach(line ${lines})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" inc "${line}")
    string(REGEX MATCH "^[^/]+" target ${inc})
    list(FIND core_headers ${inc} inc_core)
    set(ok FALSE)
    if(folder STREQUAL "app")
      set(ok TRUE)
    elseif(folder STREQUAL "data")
      if(target STREQUAL "data")
        set(ok TRUE)
      endif()
    elseif(NOT is_core EQUAL -1)
      if(NOT inc_core EQUAL -1)
        set(ok TRUE)
      endif()
    elseif(folder STREQUAL "ui")
      if(target MATCHES "^(data|ui)$")
        set(ok TRUE)
      endif()
    elseif(folder STREQUAL "printing")
      if(target MATCHES "^(data|ui|printing)$")
        set(ok TRUE)
      endif()
    else()
      # The desk's controls are the main window's: others use frontdesk/frontdesk.h.
      if(NOT target STREQUAL "app" AND (NOT inc STREQUAL "frontdesk/deskpanel.h" OR rel STREQUAL "frontdesk/deskpanel.cpp"))
        set(ok TRUE)
      endif()
    endif()
    if(NOT ok)
      message(SEND_ERROR "${rel} may not include \"${inc}\" (docs/architecture.md, the include table)")
      math(EXPR failures "${failures}+1")
    endif()
  endforeach()
  # Charts go through printing/chart.h: no other unit sees the chart library.
  file(STRINGS ${f} charts REGEX "^#include <(QtCharts|Q(Chart|ChartView|PolarChart|AbstractSeries|AbstractBarSeries|BarSeries|BarSet|StackedBarSeries|PercentBarSeries|Horizontal[A-Za-z]*Series|PieSeries|PieSlice|AbstractAxis|BarCategoryAxis|CategoryAxis|ValueAxis|LogValueAxis|DateTimeAxis|ColorAxis|Legend|LegendMarker|[A-Za-z]*LegendMarker|XYSeries|LineSeries|SplineSeries|ScatterSeries|AreaSeries|BoxPlotSeries|BoxSet|CandlestickSeries|CandlestickSet|[A-Za-z]*ModelMapper))[/>]")
  if(charts AND NOT rel STREQUAL "printing/chart.cpp")
    list(GET charts 0 first)
    string(REGEX REPLACE "^#include " "" first "${first}")
    message(SEND_ERROR "${rel} may not include ${first}: charts go through printing/chart.h")
    math(EXPR failures "${failures}+1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the table")
endif()
message(STATUS "include table: every unit keeps to it")
