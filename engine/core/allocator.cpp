#include "core/allocator.h"

#include <cstdlib>  // brings glibc's __GLIBC__ for the check below

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tide {

void tuneAllocator() {
  static bool done = false;
  if (done) return;
  done = true;
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // blocks up to 32 MB come from the heap
  mallopt(M_TRIM_THRESHOLD, 64 << 20);  // the heap top is given back past 64 MB free
  mallopt(M_TOP_PAD, 16 << 20);         // and grows 16 MB at a time
#endif
}

}  // namespace tide
