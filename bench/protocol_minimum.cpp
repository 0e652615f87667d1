#include "protocol_minimum.h"

#include "link/link_exchange.h"
#include "link/protocol.h"
#include "link/tune_data_exchange.h"
#include "link/tune_data_protocol.h"
#include "transfer/connect_form.h"

#include <cstring>

namespace karvo::bench {

namespace P = karvo::protocol;

double BitsPerByte(const platform::SerialPort::Settings& settings) {
    double bits = 1 + settings.dataBits;
    if (settings.parity != QSerialPort::NoParity)
        bits += 1;
    switch (settings.stopBits) {
    case QSerialPort::OneStop:
        return bits + 1;
    case QSerialPort::OneAndHalfStop:
        return bits + 1.5;
    case QSerialPort::TwoStop:
        return bits + 2;
    }
    return bits + 1;
}

double ByteTimeMs(const platform::SerialPort::Settings& settings) {
    return BitsPerByte(settings) * 1000.0 / settings.baudRate;
}

namespace {
// "PROGRAM", the identity request and the confirm, each with its reply, and the pacing after each.
ProtocolMinimum handshake() {
    ProtocolMinimum m;
    m.programBytes = static_cast<int>(std::strlen(P::ProgramModeText)) +
                     static_cast<int>(P::single(P::IdentityRequest).size()) +
                     static_cast<int>(P::single(P::Ack).size());
    m.radioBytes = P::AckLength + P::IdentityReplyLength + P::AckLength;
    m.waitMs = rw::StartDelayMs + rw::ProgramPacingMs + rw::IdentifyPacingMs + rw::ConfirmPacingMs;
    return m;
}

// The closing EndCommand goes out as the finishing wait begins, so the wait covers its byte (and
// the radio's Ack to it); what follows is the wait, the pause and the window's closing delay.
int finishingMs() {
    return rw::FinishWaitMs + rw::FinishPauseMs + ConnectForm::CloseDelayMs;
}
} // namespace

ProtocolMinimum ReadMinimum() {
    ProtocolMinimum m = handshake();
    const int ack = static_cast<int>(P::single(P::Ack).size());
    for (int r = 1; r <= P::ReadRequestCount; ++r) {
        m.programBytes += static_cast<int>(P::BuildReadBlockCommand(P::ReadRequestAddress(r)).size()) + ack;
        m.radioBytes += P::ReadBlockReplyLength + P::AckLength;
        m.waitMs += rw::ReadBlockPacingMs;
        m.waitMs += r < P::ReadRequestCount ? rw::ReadAckPacingMs : rw::ReadEndPacingMs;
    }
    m.waitMs += finishingMs();
    return m;
}

ProtocolMinimum WriteMinimum(const RadioImage& image) {
    ProtocolMinimum m = handshake();
    for (int p = 1; p <= P::WritePacketCount; ++p) {
        m.programBytes += static_cast<int>(P::BuildWritePacket(p, image).size());
        m.radioBytes += P::AckLength;
        m.waitMs += p < P::WritePacketCount ? rw::WritePacketPacingMs : rw::WriteEndPacingMs;
    }
    m.waitMs += finishingMs();
    return m;
}

namespace {
// Every step of the tuning-data transfer that waits for its reply, each after the step pacing;
// EndCommand then goes out after one more pacing, and the reply timer's tick and the pause precede
// the completion box.
ProtocolMinimum tuneMinimum(bool write) {
    namespace T = karvo::tuneproto;
    ProtocolMinimum m;
    const TuneRows rows{};
    int step = T::ProgramStep;
    int last = T::ProgramStep;
    while (step != T::EndStep) {
        const T::TuneStepPlan plan = T::PlanTuneStep(step, write, rows);
        m.programBytes += static_cast<int>(plan.message.size());
        m.radioBytes += plan.replyLength;
        m.waitMs += tunerw::StepPacingMs;
        step = T::NextTuneStep(step, write, last);
    }
    m.waitMs += tunerw::StepPacingMs + tunerw::FinishWaitMs + tunerw::FinishPauseMs;
    return m;
}
} // namespace

ProtocolMinimum TuneReadMinimum() {
    return tuneMinimum(false);
}

ProtocolMinimum TuneWriteMinimum() {
    return tuneMinimum(true);
}

} // namespace karvo::bench
