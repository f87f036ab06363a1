# Our own targets build with warnings on; system headers stay quiet.
function(aquarium_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
endfunction()
