#pragma once

// While one of these lives, the process gets no new thread, as on a system out of them: the
// test binary's own pthread_create, which stands in front of the C library's, fails with EAGAIN
// once the given number of threads has been made.
class ThreadRefusal {
public:
    explicit ThreadRefusal(int allowed = 0);
    ~ThreadRefusal();
    ThreadRefusal(const ThreadRefusal&) = delete;
    ThreadRefusal& operator=(const ThreadRefusal&) = delete;
};
