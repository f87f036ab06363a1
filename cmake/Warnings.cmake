# Our own targets build with warnings on; system headers stay quiet.
function(aquarium_warnings target)
  # -Winvalid-pch: a precompiled header that cannot be used says so instead of silently costing time.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
                         -Winvalid-pch)
endfunction()
