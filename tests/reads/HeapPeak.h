#pragma once

// Bytes the heap holds for the whole process (every thread, Qt's network
// thread among them) and the most it held since the last reset(). Counted
// by wrapping the C allocator, or by the address sanitizer's hooks in a
// sanitizer build.
namespace HeapPeak {

long long current();
long long peak();
// Starts a new peak from what the heap holds now.
void reset();

}  // namespace HeapPeak
