#include "RT_MemoryManager.h"

void MemoryManagerInitialization()
{
    // Nothing to install: see the header.
}

#include "Rt_Units.h"

const TUnit UnitRT_MemoryManager = {"RT_MemoryManager", MemoryManagerInitialization, nullptr};
