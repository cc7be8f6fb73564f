# dayvane_carry_cxx_runtime(TARGET): the program carries the parts of the C++ runtime it uses
# (libstdc++, libgcc) inside itself instead of loading the shared libraries at start.
#
# For `dayvane`, which answers --help, --version and --list and hands every window over to its
# windows program: loading libstdc++.so costs every start some 1 700 relocations resolved by
# name, 1.6 M instructions, more than the program's own work on a full data file, and about 50
# page faults. Carried inside, its code is resolved at link time; the C library stays shared,
# so whatever is preloaded (an allocator, faketime) still serves the program, and the sections
# the program never reaches are left out (--gc-sections). A shared library none of whose
# symbols the program needs is not named, and so not loaded at every start (--as-needed), and
# the linker optimizes the symbol hash tables (-O1), as Debian's own builds commonly do.
# The runtime carried inside brings some 1 900 relative relocations, which the loader applies at
# every start: packed (DT_RELR, glibc 2.36 and binutils 2.38 on), they take 350 bytes instead of
# 45 KiB, and the pages they were read from are no longer touched.
include(CheckLinkerFlag)
check_linker_flag(CXX LINKER:-z,pack-relative-relocs DAYVANE_LINKER_PACKS_RELATIVE_RELOCS)
function(dayvane_carry_cxx_runtime target)
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc LINKER:--gc-sections
    LINKER:-O1 LINKER:--as-needed)
  if(DAYVANE_LINKER_PACKS_RELATIVE_RELOCS)
    target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
  endif()
endfunction()
