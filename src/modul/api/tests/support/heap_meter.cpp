/*
 * Replaces the global operator new and delete family with versions built on malloc and free. They
 * keep an atomic count of bytes held and the highest count seen. take stores each block's
 * requested size in a header just before the pointer it returns. give reads that size back and
 * subtracts it, so sized, unsized and nothrow deletes all release the same amount. The api_test
 * functions only read or reset these counters.
 */
#include "heap_meter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Each block carries its size in front, so an unsized delete knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void* take(std::size_t size) noexcept {
  void* block = std::malloc(size + kHeader);
  if (!block) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  std::size_t now = held.fetch_add(size) + size;
  std::size_t top = peak.load();
  // Raises peak to now unless another thread already set a higher value. A failed exchange reloads
  // top: with top 100 and now 150 it stores 150, while a concurrent 200 ends the loop.
  while (now > top && !peak.compare_exchange_weak(top, now)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void give(void* pointer) noexcept {
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  held.fetch_sub(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

namespace api_test {

std::size_t heap_held() {
  return held.load();
}

void reset_heap_peak() {
  peak.store(held.load());
}

std::size_t heap_peak() {
  return peak.load();
}

}  // namespace api_test

void* operator new(std::size_t size) {
  if (void* p = take(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return take(size);
}
void operator delete(void* p) noexcept {
  give(p);
}
void operator delete[](void* p) noexcept {
  give(p);
}
void operator delete(void* p, std::size_t) noexcept {
  give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  give(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  give(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  give(p);
}
