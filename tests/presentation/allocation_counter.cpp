#include "allocation_counter.h"

#include <cstdlib>
#include <new>

// Every form of operator new and delete without an alignment is replaced, so that each pair
// still matches for the sanitizers: all of them go through malloc and free.

namespace {
thread_local bool Counting = false;
thread_local long Count = 0;

void* Allocate(std::size_t size) {
    if (Counting) ++Count;
    return std::malloc(size == 0 ? 1 : size);
}
} // namespace

void AllocationCounter::Start() {
    Count = 0;
    Counting = true;
}

long AllocationCounter::Stop() {
    Counting = false;
    return Count;
}

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
