/*
 * Hands the free pages of glibc's heaps back to the system through malloc_trim.
 */
#include "platform/core/memorytrim.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
