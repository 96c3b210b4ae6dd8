// Where a helper thread of the library runs.
#pragma once

#include <thread>

// Keeps worker off the processor the calling thread is on now, when the
// caller may run on more than one. Schedulers that pack threads onto few
// processors put a new thread beside its busy creator, where it waits for the
// creator's time slice to end (some milliseconds, seen on virtual machines)
// before it runs or moves; a worker meant to run beside the caller then
// starts too late to help on a short document. Nothing else changes: where
// the processors cannot be told apart, or on a platform without the call,
// this does nothing.
void PDFKeepOffCallingProcessor(std::thread& worker) noexcept;

// The processors this process may run on: those of its affinity mask where
// the platform has one (a container or `taskset` may allow fewer than the
// machine has), otherwise the machine's.
unsigned PDFUsableProcessors() noexcept;
