/*
 * Counts allocations by standing in for the C++ operators and for SDL's memory functions, while
 * malloc and SDL's earlier functions still do the work. The counters belong to each thread: one
 * runs only between Start and Stop, the other advances with each call of a throwing new.
 */
#include "allocation_count.h"

#include <SDL.h>

#include <cstdlib>
#include <new>

// Every form of operator new and delete without an alignment is replaced, so that each pair
// still matches for the sanitizers: all of them go through malloc and free.

namespace {
// These start from constants, so using them inside operator new runs no initialiser, even before
// main.
thread_local bool Counting = false;
thread_local long Count = 0;
thread_local long NewCallCount = 0;
// -1 never matches, because the count is raised before it is compared. With NewCalls() at 40,
// FailNewCall(41) fails the next call.
thread_local long FailingCall = -1;

SDL_malloc_func SdlMalloc = nullptr;
SDL_calloc_func SdlCalloc = nullptr;
SDL_realloc_func SdlRealloc = nullptr;
SDL_free_func SdlFree = nullptr;

void Note() {
    if (Counting) ++Count;
}

// `canFail`: a throwing form, counted by NewCalls and failed by FailNewCall.
void* Allocate(std::size_t size, bool canFail) {
    Note();
    if (canFail && ++NewCallCount == FailingCall) return nullptr;
    // malloc(0) may return null, which the throwing forms would take for memory running out.
    return std::malloc(size == 0 ? 1 : size);
}

void* SDLCALL CountedMalloc(size_t size) {
    Note();
    return SdlMalloc(size);
}
void* SDLCALL CountedCalloc(size_t count, size_t size) {
    Note();
    return SdlCalloc(count, size);
}
void* SDLCALL CountedRealloc(void* p, size_t size) {
    // A resize counts as one allocation even when the block stays where it is.
    Note();
    return SdlRealloc(p, size);
}
void SDLCALL ForwardedFree(void* p) {
    SdlFree(p);
}
} // namespace

void AllocationCount::HookSdl() {
    // A second hooking would fetch the counting functions as SDL's own, and each would then call
    // itself without end.
    if (SdlMalloc != nullptr) return;
    SDL_GetMemoryFunctions(&SdlMalloc, &SdlCalloc, &SdlRealloc, &SdlFree);
    SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, ForwardedFree);
}

void AllocationCount::Start() {
    Count = 0;
    Counting = true;
}

long AllocationCount::Stop() {
    Counting = false;
    return Count;
}

long AllocationCount::NewCalls() {
    return NewCallCount;
}

void AllocationCount::FailNewCall(long call) {
    FailingCall = call;
}

void* operator new(std::size_t size) {
    // A null becomes bad_alloc straight away; no new-handler is called to try again.
    if (void* p = Allocate(size, true)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size, true)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, false);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, false);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size is ignored, since free needs only the pointer.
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
