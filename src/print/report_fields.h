/*
 * Gathers, per report area, typed handles on the fixed addresses of a radio image: ByteField
 * stands for one byte, WordField for a word and TextField for a run of a given length, each built
 * at compile time from the addr constants. The list entries, autodial and fleet list, come from
 * functions that turn an index into an address instead of fixed constants.
 */
#pragma once

#include "model/image_fields.h"
#include "model/radio_image.h"

// The image fields the configuration report reads, by area. The report only reads them.
namespace karvo::report_fields {

namespace optional {
constexpr ByteField TotSteps{addr::TotSteps};
constexpr ByteField TotPreAlert{addr::TotPreAlert};
constexpr ByteField SquelchLevel{addr::SquelchLevel};
constexpr ByteField MicSensitivity{addr::MicSensitivity};
constexpr ByteField BatterySave{addr::BatterySave};
constexpr ByteField BeepOn{addr::BeepOn};
constexpr ByteField VoiceAnnunciation{addr::VoiceAnnunciation};
constexpr ByteField ScramblerActivation{addr::ScramblerActivation};
constexpr ByteField ScramblerBackup{addr::ScramblerBackup};
constexpr ByteField PttIdType{addr::PttIdType};
constexpr ByteField PttIdMode{addr::PttIdMode};
// Both TX codes share one length, addr::TxCodeLength.
constexpr TextField BeginTxCode{addr::BeginTxCode, addr::TxCodeLength};
constexpr TextField EndTxCode{addr::EndTxCode, addr::TxCodeLength};
constexpr ByteField VoxFunction{addr::VoxFunction};
constexpr ByteField VoxGainLevel{addr::VoxGainLevel};
constexpr ByteField VoxDelayTime{addr::VoxDelayTime};
constexpr ByteField CancelOperation{addr::CancelOperation};
constexpr ByteField VoxProceedTone{addr::VoxProceedTone};
constexpr ByteField VoxInhibitOnReceive{addr::VoxInhibitOnReceive};
constexpr ByteField CloneMode{addr::CloneMode};
} // namespace optional

namespace keys {
constexpr ByteField Pf1Function{addr::Pf1Function};
constexpr ByteField Pf2Function{addr::Pf2Function};
} // namespace keys

namespace scan {
constexpr ByteField PriorityMode{addr::ScanPriorityMode};
constexpr ByteField PriorityChannel{addr::ScanPriorityChannel};
constexpr ByteField LookBackTimeA{addr::LookBackTimeA};
constexpr ByteField LookBackTimeB{addr::LookBackTimeB};
constexpr ByteField RevertChannel{addr::RevertChannel};
// The two scan times are words; the rest of the scan area is single bytes.
constexpr WordField DropoutDelayTime{addr::DropoutDelayTime};
constexpr WordField TxDwellTime{addr::TxDwellTime};
} // namespace scan

namespace dtmf {
constexpr ByteField Speed{addr::DtmfSpeed};
constexpr ByteField FirstDigitTime{addr::FirstDigitTime};
constexpr ByteField FirstDigitDelay{addr::FirstDigitDelay};
constexpr ByteField StarHashToneTime{addr::StarHashToneTime};
constexpr ByteField DCodeAssign{addr::DCodeAssign};
constexpr ByteField SideTone{addr::DtmfSideTone};
constexpr ByteField GroupCode{addr::GroupCode};
constexpr ByteField AutoResetTimer{addr::AutoResetTimer};
constexpr ByteField CallAlert{addr::CallAlert};
constexpr ByteField Transpond{addr::Transpond};
constexpr ByteField ClearToTranspond{addr::ClearToTranspond};
// The ID code is kept as a bare address and length rather than a field, so a reader takes its
// bytes itself.
constexpr int IdCode = addr::DtmfIdCode;
constexpr int IdCodeLength = addr::DtmfIdCodeLength;
constexpr TextField StunCode{addr::StunCode, addr::StunCodeLength};
constexpr ByteField StunType{addr::StunType};
// Forwards to addr::autodialEntry, so the numbering of n follows that function.
constexpr int autodialEntry(int n) {
    return addr::autodialEntry(n);
}
} // namespace dtmf

namespace fleet {
constexpr ByteField OwnFleet{addr::OwnFleet};
// Own ID, the modulation delay and the message timer are words; the other FleetCall settings are
// single bytes.
constexpr WordField OwnId{addr::OwnId};
constexpr WordField DataTxModDelay{addr::DataTxModDelay};
constexpr ByteField BaudRate{addr::FleetCallBaudRate};
constexpr WordField MessageModeTimer{addr::MessageModeTimer};
constexpr ByteField PttIdSideTone{addr::PttIdSideTone};
// Fleet list entry g (1-8): fleet byte, then the ID word.
constexpr ByteField listFleet(int g) {
    return ByteField{addr::fleetListEntry(g)};
}
constexpr WordField listId(int g) {
    // The ID word starts one byte after the fleet byte, at the same entry address.
    return WordField{addr::fleetListEntry(g) + 1};
}
} // namespace fleet

namespace message {
// Both message lines have the same length, addr::EmbeddedMessageLineLength, and start at separate
// addresses.
constexpr TextField Line1{addr::EmbeddedMessage, addr::EmbeddedMessageLineLength};
constexpr TextField Line2{addr::EmbeddedMessageLine2, addr::EmbeddedMessageLineLength};
} // namespace message

} // namespace karvo::report_fields
