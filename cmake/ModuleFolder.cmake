# The folder of a module name: platform_core -> platform/core, game_pets -> pets; "" for other names
# (outside libraries such as fmt::fmt). Shared by the build (cmake/Pomelu.cmake) and the include check.
function(pomelu_module_folder name out)
  if(name MATCHES "^(pomelu_)?platform_(.+)$")
    set(${out} "platform/${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(name MATCHES "^(pomelu_)?game_(.+)$")
    set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()
