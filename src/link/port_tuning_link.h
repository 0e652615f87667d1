#pragma once

#include "link/tuning_exchange.h"
#include "link/tuning_link.h"

namespace karvo {

// The console's link to the radio on the serial port, through the link's exchange machine: the
// port is opened, lost and reported the way every exchange does it, and the link is held from the
// first message until the console lets it go (when this object goes).
class PortTuningLink : public TuningLink {
    Q_OBJECT
public:
    explicit PortTuningLink(Session& session, QObject* parent = nullptr);
    ~PortTuningLink() override;

    void request(const testmode::OutgoingMessage& message, int timeoutMs) override;
    void closePort() override;
    // Gives the link back; the next request takes it again.
    void release();

    TuningExchange& exchange() { return exchange_; }

private:
    TuningExchange exchange_;
};

} // namespace karvo
