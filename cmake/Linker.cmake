# How every program links.
include(CheckLinkerFlag)

# lld links the many test programs several times faster than the default linker; it is used when
# installed (tools/setup.sh installs it) and the default linker otherwise.
check_linker_flag(CXX "-fuse-ld=lld" AQUARIUM_HAVE_LLD)
if(AQUARIUM_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A program records only the shared libraries it calls into, so a start loads none for nothing.
add_link_options(-Wl,--as-needed -Wl,-O1)
