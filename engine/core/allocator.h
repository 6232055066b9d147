#pragma once
// The C library allocator's start-up setting. The OpenGL driver allocates and
// frees several megabytes every frame; by default the allocator hands such
// blocks back to the kernel at once (large ones are separate mappings, and the
// heap top is trimmed past 128 KB), so the next frame faults them in again.
// Keeping up to 32 MB of blocks in the heap and 64 MB of free top costs a few
// megabytes of memory and saves those faults.
namespace tide {

// Applies the setting once; later calls do nothing. Called at start-up by the
// window and headless runs, before any renderer is made.
void tuneAllocator();

}  // namespace tide
