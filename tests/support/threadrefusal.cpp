#include "threadrefusal.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<bool> refusing{false};
std::atomic<int> allowance{0};

} // namespace

ThreadRefusal::ThreadRefusal(int allowed)
{
    allowance.store(allowed);
    refusing.store(true);
}

ThreadRefusal::~ThreadRefusal() { refusing.store(false); }

// Found before the C library's by every caller in the process (Qt, the C++ library), since the
// program itself comes first in the search order; the next one is the C library's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) noexcept
{
    if (refusing.load() && allowance.fetch_sub(1) <= 0)
        return EAGAIN;
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return next(thread, attributes, start, argument);
}
