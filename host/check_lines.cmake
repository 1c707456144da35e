# check_lines(TEXT EXPECTED REJECTED PREFIX): every |-separated regex of EXPECTED must match
# somewhere in TEXT and none of REJECTED may; each miss is printed after PREFIX and sets
# `failed` in the caller.
function(check_lines text expected rejected prefix)
  string(REPLACE "|" ";" want "${expected}")
  foreach(re IN LISTS want)
    if(NOT text MATCHES "${re}")
      message("${prefix}missing: ${re}")
      set(failed TRUE PARENT_SCOPE)
    endif()
  endforeach()
  string(REPLACE "|" ";" refuse "${rejected}")
  foreach(re IN LISTS refuse)
    if(text MATCHES "${re}")
      message("${prefix}unexpected: ${re}")
      set(failed TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
