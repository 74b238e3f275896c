# lld links the large test programs several times faster than the default linker, which matters most in the
# sanitizer builds; without it the default linker does the job.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" WATERBLOOM_HAS_LLD)
if(WATERBLOOM_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()
