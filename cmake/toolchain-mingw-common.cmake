# Shared by both toolchain files; PW_TRIPLET names the target.
# The -posix compilers: the win32 thread model lacks std::mutex, which GoogleTest needs.
set(CMAKE_C_COMPILER ${PW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${PW_TRIPLET}-objdump CACHE FILEPATH "objdump of the target")

set(CMAKE_FIND_ROOT_PATH /usr/${PW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
