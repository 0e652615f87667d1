#include "link/port_tuning_link.h"

namespace karvo {

PortTuningLink::PortTuningLink(Session& session, QObject* parent) : TuningLink(parent), exchange_(session) {
    connect(&exchange_, &TuningExchange::replied, this, &TuningLink::replied);
    connect(&exchange_, &TuningExchange::silent, this, &TuningLink::timedOut);
    // Another exchange on the link is silence to the console: its error box offers Retry.
    connect(&exchange_, &TuningExchange::busy, this, &TuningLink::timedOut);
    connect(&exchange_, &LinkExchange::question, this, [this](const LinkQuestion& q) {
        // The console and its screens show the port's box themselves; the exchange only learns
        // that it was seen.
        if (q.kind == LinkQuestion::Kind::PortError) {
            exchange_.answer(platform::MsgButton::Ok);
            // The failure the box describes, for a box in the language in force when it comes.
            emit portFailed(exchange_.port().failure());
        }
    });
}

PortTuningLink::~PortTuningLink() {
    exchange_.release();
}

void PortTuningLink::request(const testmode::OutgoingMessage& message, int timeoutMs) {
    const QByteArray bytes(reinterpret_cast<const char*>(message.bytes.data()),
                           static_cast<qsizetype>(message.bytes.size()));
    const bool awaited = message.expect.rule != testmode::ReplyRule::NotAwaited && message.expect.length > 0;
    exchange_.send(bytes, awaited ? message.expect.length : 0, timeoutMs);
}

void PortTuningLink::closePort() {
    exchange_.closeWhenSent();
}

void PortTuningLink::release() {
    exchange_.release();
}

} // namespace karvo
