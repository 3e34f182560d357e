#include "platform/system/freed_memory.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

#include <utility>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

namespace voqa::system {

// Under AddressSanitizer its own allocator replaces the C library's pools: there is nothing to give back.
void giveBackFreedMemory() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    static bool pending = false;
    if (!QCoreApplication::instance() || std::exchange(pending, true))
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        pending = false;
        QThreadPool::globalInstance()->start([] { malloc_trim(0); });
    });
#endif
}

} // namespace voqa::system
