#include "filters/PDFWorkerPlacement.h"

#if defined(__linux__)
#  include <pthread.h>
#  include <sched.h>
#endif

unsigned PDFUsableProcessors() noexcept {
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
#endif
  return std::thread::hardware_concurrency();
}

void PDFKeepOffCallingProcessor(std::thread& worker) noexcept {
#if defined(__linux__)
  if (!worker.joinable()) return;
  // The caller's own set: the worker was created with it.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  const int here = sched_getcpu();
  if (here < 0 || here >= CPU_SETSIZE) return;
  const size_t cpu = static_cast<size_t>(here);
  if (!CPU_ISSET(cpu, &allowed) || CPU_COUNT(&allowed) < 2) return;
  CPU_CLR(cpu, &allowed);
  // A worker that may not be moved keeps running where it is.
  (void)pthread_setaffinity_np(worker.native_handle(), sizeof allowed, &allowed);
#else
  (void)worker;
#endif
}
