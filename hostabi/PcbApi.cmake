# The host PCB editor's export signatures (PcbApi.h), shared by the plug-in's binding and the
# stand-in editor. Included from the top-level list so it needs no folder list of its own.
add_library(hostabi_pcb INTERFACE)
target_include_directories(hostabi_pcb INTERFACE ${CMAKE_CURRENT_LIST_DIR})
