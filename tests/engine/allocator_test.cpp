#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/allocator.h"

// The setting must reach the C library: a block of several megabytes, such as
// the OpenGL driver takes and frees every frame, then comes from the heap (not
// a mapping of its own) and stays there once freed (the heap is not trimmed),
// so the next frame does not fault its pages in again.
TEST(Allocator, LargeBlocksStayInTheHeap) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "glibc's own allocator only";
#else
  tide::tuneAllocator();
  const struct mallinfo2 before = mallinfo2();
  void* block = std::malloc(24 << 20);
  ASSERT_NE(block, nullptr);
  asm volatile("" : : "r"(block) : "memory");  // the block is used
  const struct mallinfo2 held = mallinfo2();
  EXPECT_EQ(held.hblks, before.hblks) << "the block got a mapping of its own";
  std::free(block);
  const struct mallinfo2 after = mallinfo2();
  EXPECT_GE(after.arena, held.arena) << "the heap was trimmed";
#endif
}
