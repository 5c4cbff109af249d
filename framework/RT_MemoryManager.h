// The library's memory manager, installed before any other unit runs. The tuned allocator of the
// product is not available to this build: the run time's own allocator serves, and this unit
// keeps its place at the head of every library's start-up list.
#pragma once

void MemoryManagerInitialization();
