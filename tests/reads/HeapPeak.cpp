/*
 * Keeps two atomic totals of heap bytes: g_current rises and falls with each allocation and free,
 * and g_peak holds its highest value since reset. In a sanitizer build the sanitizer's malloc and
 * free hooks feed them. Otherwise this file defines the C allocation functions itself, passes each
 * call to glibc's __libc_ entry points, and counts the usable size of each block. Because free
 * counts the same usable size that the allocation counted, the two cancel out.
 */
#include "HeapPeak.h"

#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FL_HEAP_PEAK_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FL_HEAP_PEAK_SANITIZER 1
#endif

namespace {

std::atomic<long long> g_current{0};
std::atomic<long long> g_peak{0};

void grew(long long bytes) {
  // fetch_add returns the old total, so adding bytes gives the new one.
  const long long now = g_current.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  long long peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so when threads race the largest total wins. Relaxed ordering
  // is enough because nothing else is published through these counters.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void shrank(long long bytes) {
  g_current.fetch_sub(bytes, std::memory_order_relaxed);
}

}  // namespace

#ifdef FL_HEAP_PEAK_SANITIZER

#include <sanitizer/allocator_interface.h>

namespace {

void onAllocate(const volatile void*, size_t size) {
  grew((long long)size);
}

void onFree(const volatile void* p) {
  shrank((long long)__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}

// Set at static initialisation, so the hooks are installed before main runs.
const int g_hooks = __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree);

}  // namespace

#else

#include <malloc.h>

#include <cerrno>

// glibc's allocator under its own names: the wrappers below count what it
// hands out and takes back, and every library of the process calls them.
extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* p);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace {

void* counted(void* p) {
  // A failed allocation returns null and adds nothing.
  if (p) grew((long long)malloc_usable_size(p));
  return p;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* malloc(size_t size) noexcept {
  return counted(__libc_malloc(size));
}

__attribute__((visibility("default"))) void free(void* p) noexcept {
  // free(nullptr) takes nothing off.
  if (p) shrank((long long)malloc_usable_size(p));
  __libc_free(p);
}

__attribute__((visibility("default"))) void* calloc(size_t count, size_t size) noexcept {
  return counted(__libc_calloc(count, size));
}

__attribute__((visibility("default"))) void* realloc(void* p, size_t size) noexcept {
  // The old block counts as given back and the new one as taken: a 100-byte block grown to 200
  // ends 100 bytes higher. On failure nothing changes, except that realloc(p, 0) frees p.
  const long long before = p ? (long long)malloc_usable_size(p) : 0;
  void* moved = __libc_realloc(p, size);
  if (moved) {
    shrank(before);
    grew((long long)malloc_usable_size(moved));
  } else if (p && size == 0) {
    shrank(before);
  }
  return moved;
}

__attribute__((visibility("default"))) void* memalign(size_t alignment, size_t size) noexcept {
  return counted(__libc_memalign(alignment, size));
}

__attribute__((visibility("default"))) void* aligned_alloc(size_t alignment, size_t size) noexcept {
  // aligned_alloc goes through glibc's memalign.
  return counted(__libc_memalign(alignment, size));
}

__attribute__((visibility("default"))) int posix_memalign(void** out, size_t alignment,
                                                          size_t size) noexcept {
  void* p = counted(__libc_memalign(alignment, size));
  // On failure *out is left unchanged and ENOMEM is returned.
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

__attribute__((visibility("default"))) void* valloc(size_t size) noexcept {
  return counted(__libc_valloc(size));
}

__attribute__((visibility("default"))) void* pvalloc(size_t size) noexcept {
  return counted(__libc_pvalloc(size));
}

}  // extern "C"

#endif

namespace HeapPeak {

long long current() {
  return g_current.load();
}

long long peak() {
  return g_peak.load();
}

void reset() {
  // The peak restarts at what the heap holds now, so peak() minus current() read straight after a
  // reset is 0.
  g_peak.store(g_current.load());
}

}  // namespace HeapPeak
