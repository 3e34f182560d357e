/*
 * Entry points of the cache benchmark's first-frame and UI-gap sections.
 */
#pragma once

namespace voqa::bench {
void benchFirstFrame();
void benchUiThreadGaps();
} // namespace voqa::bench
