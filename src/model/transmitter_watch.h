#pragma once

namespace karvo::testmode {

// Whether the radio may be transmitting, as far as the PTT commands sent and answered tell: from
// the moment a transmit-on goes out, whatever its answer, until a transmit-off is acknowledged.
class TransmitterWatch {
public:
    void sent(bool ptt, bool transmit) {
        if (ptt && transmit)
            keyed_ = true;
    }
    void acknowledged(bool ptt, bool transmit) {
        if (ptt && !transmit)
            keyed_ = false;
    }
    // Another window hands over a transmitter it could not confirm off.
    void handedOver() { keyed_ = true; }
    bool mayBeKeyed() const { return keyed_; }

private:
    bool keyed_ = false;
};

} // namespace karvo::testmode
