// A helper thread started beside a busy caller is kept off the caller's
// processor, and left alone where that would leave it nowhere to run.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "filters/PDFWorkerPlacement.h"

#ifdef __linux__
#  include <pthread.h>
#  include <sched.h>

namespace {

// Runs body on a caller thread pinned to the first `count` processors of the
// process's own, beside a worker it started that waits until body is done.
template <class Body>
void OnPinnedCaller(int count, Body body) {
  cpu_set_t own;
  ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
  cpu_set_t pinned;
  CPU_ZERO(&pinned);
  int taken = 0;
  for (size_t cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
    if (CPU_ISSET(cpu, &own)) {
      CPU_SET(cpu, &pinned);
      ++taken;
    }
  }
  if (taken < count) GTEST_SKIP() << "fewer than " << count << " processors here";
  std::thread caller([&] {
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof pinned, &pinned), 0);
    std::atomic<bool> done{false};
    std::thread worker([&] {
      while (!done.load()) std::this_thread::yield();
    });
    body(worker, pinned);
    done = true;
    worker.join();
  });
  caller.join();
}

cpu_set_t AffinityOf(std::thread& thread) {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(pthread_getaffinity_np(thread.native_handle(), sizeof set, &set), 0);
  return set;
}

TEST(WorkerPlacement, AWorkerLeavesTheCallersProcessorToTheCaller) {
  OnPinnedCaller(2, [](std::thread& worker, const cpu_set_t& pinned) {
    const int before = sched_getcpu();
    ASSERT_GE(before, 0);
    PDFKeepOffCallingProcessor(worker);
    const int after = sched_getcpu();
    const cpu_set_t set = AffinityOf(worker);
    EXPECT_EQ(CPU_COUNT(&set), 1);
    // The caller may move between its two processors meanwhile; where it
    // stayed put, the worker's one is the other.
    if (before == after) {
      EXPECT_FALSE(CPU_ISSET(static_cast<size_t>(before), &set));
    }
    cpu_set_t outside;
    CPU_AND(&outside, &set, &pinned);
    EXPECT_EQ(CPU_COUNT(&outside), 1);  // never outside the caller's own set
  });
}

TEST(WorkerPlacement, ACallerOnOneProcessorKeepsItsWorkerThere) {
  OnPinnedCaller(1, [](std::thread& worker, const cpu_set_t& pinned) {
    PDFKeepOffCallingProcessor(worker);
    cpu_set_t set = AffinityOf(worker);
    EXPECT_TRUE(CPU_EQUAL(&set, &pinned));
  });
  std::thread finished([] {});
  finished.join();
  PDFKeepOffCallingProcessor(finished);  // a joined thread is left alone
}

TEST(WorkerPlacement, UsableProcessorsAreThoseTheCallerMayRunOn) {
  EXPECT_GE(PDFUsableProcessors(), 1u);
  for (const int count : {1, 2}) {
    OnPinnedCaller(count, [count](std::thread&, const cpu_set_t&) {
      EXPECT_EQ(PDFUsableProcessors(), static_cast<unsigned>(count));
    });
  }
}

}  // namespace
#endif
