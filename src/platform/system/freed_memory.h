#pragma once

namespace voqa::system {

// Hands the memory that threads have freed back to the system, on a later turn and on a worker, once for
// every call made in the same turn. The C library keeps freed memory in per-thread pools; threads that come
// and go (a player's decoders, an engine's loader, a window's renderer, an HTTP thread) each leave theirs
// behind, and a host that opens many players or runs would otherwise keep all of them resident. Walking
// the pools takes tens of milliseconds, which the UI thread must not spend.
void giveBackFreedMemory();

} // namespace voqa::system
