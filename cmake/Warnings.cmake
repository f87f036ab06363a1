# Our own targets build with warnings on; system headers stay quiet.
function(aquarium_warnings target)
  # -Winvalid-pch: a precompiled header that cannot be used says so instead of silently costing time.
  # -Wno-subobject-linkage: in a unity build every source is an included file, and GCC then warns
  # about a class holding a file-local type, which is harmless in a source file.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
                         -Winvalid-pch -Wno-subobject-linkage)
endfunction()
