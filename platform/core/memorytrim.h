// Gives memory that the allocator keeps after a large piece of work was freed back to the
// system, where the C library can do so; elsewhere it does nothing.
#pragma once

void ReturnFreeMemory();
