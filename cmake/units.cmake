# Which units of src/ build into yoga_core and which into yoga_ui.
#
# src/data/ is core whole. Every other area names its rules units in its own
# rules.cmake:
#     yoga_rules(checkin memberpanel reminders)
# (the .cpp and .h of each name); the rest of the area are windows.

macro(yoga_rules)
  foreach(unit ${ARGN})
    foreach(ext cpp h)
      if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${unit}.${ext})
        list(APPEND _yoga_core ${CMAKE_CURRENT_LIST_DIR}/${unit}.${ext})
      endif()
    endforeach()
  endforeach()
endmacro()

function(yoga_collect_units src core_out ui_out)
  set(_yoga_core)
  set(CONFIGURE_DEPENDS CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(CONFIGURE_DEPENDS)  # not in script mode (the include-table check)
  endif()
  file(GLOB _data ${CONFIGURE_DEPENDS} ${src}/data/*.cpp ${src}/data/*.h)
  list(APPEND _yoga_core ${_data})
  file(GLOB _rules ${CONFIGURE_DEPENDS} ${src}/*/rules.cmake)
  foreach(f ${_rules})
    include(${f})
  endforeach()
  file(GLOB_RECURSE _all ${CONFIGURE_DEPENDS} ${src}/*.cpp ${src}/*.h)
  list(FILTER _all EXCLUDE REGEX "/app/main\\.cpp$")
  set(_ui ${_all})
  list(REMOVE_ITEM _ui ${_yoga_core})
  set(${core_out} ${_yoga_core} PARENT_SCOPE)
  set(${ui_out} ${_ui} PARENT_SCOPE)
endfunction()
