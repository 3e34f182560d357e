#pragma once

#include "platform/channel/binary_messenger.h"

#include <memory>

namespace voqa::channel {

// Two connected messengers for a host and the module living in one process. What one end sends is
// handed to the other end's handler on a later event-loop turn; with no handler the reply is empty.
class InProcessMessengerPair {
public:
    InProcessMessengerPair();
    // Pending sends complete with an empty reply once the pair is gone.
    ~InProcessMessengerPair();

    InProcessMessengerPair(const InProcessMessengerPair &) = delete;
    InProcessMessengerPair &operator=(const InProcessMessengerPair &) = delete;

    BinaryMessenger &host();
    BinaryMessenger &module();

private:
    struct Link;
    class Endpoint;

    std::shared_ptr<Link> m_link;
    std::unique_ptr<Endpoint> m_host;
    std::unique_ptr<Endpoint> m_module;
};

} // namespace voqa::channel
