#pragma once

#include <memory>

#include "platform/state/container.h"

namespace voqa::state {

// Hands out the alive tokens of one object. They turn false when it goes, or earlier through end():
// an owner whose teardown may resume its own coroutines (disposing a player ends its waits) ends its
// flag first.
class AliveFlag {
public:
    AliveFlag() = default;
    AliveFlag(const AliveFlag &) = delete;
    AliveFlag &operator=(const AliveFlag &) = delete;
    ~AliveFlag() { end(); }

    AliveToken token() const { return AliveToken(m_flag); }
    bool alive() const { return *m_flag; }
    void end() { *m_flag = false; }

private:
    std::shared_ptr<bool> m_flag = std::make_shared<bool>(true);
};

} // namespace voqa::state
