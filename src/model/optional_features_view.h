#pragma once

#include "model/image_fields.h"

#include <string>

namespace karvo {

// The optional features (0x12A-0x13E) and the two PTT ID codes (0x140-0x15F) as named fields.
struct OptionalFeaturesView {
    ByteField rxAudioSensitivity{addr::RxAudioSensitivity, 0, 7};
    ByteField txAudioSensitivity{addr::TxAudioSensitivity, 0, 7};
    ByteField scramblerActivation{addr::ScramblerActivation, 0, 1};
    ByteField scramblerBackup{addr::ScramblerBackup, 0, 1};
    ByteField broadcastRadio{addr::BroadcastRadio, 0, 1};
    ByteField voiceAnnunciation{addr::VoiceAnnunciation, 0, 2}; // 0 Off, 1 Chinese, 2 English
    ByteField totSteps{addr::TotSteps, 1, 40};                  // n x 15 seconds
    ByteField totPreAlert{addr::TotPreAlert, 0, 10};            // seconds, 0 Off
    ByteField pttIdMode{addr::PttIdMode, 0, 0xFF};              // 0 BOT, 1 EOT, 2 Both; 0xFF none
    ByteField pttIdType{addr::PttIdType, 0, 0xFF};              // 0 DTMF, 1 FleetCall; 0xFF none
    ByteField squelchLevel{addr::SquelchLevel, 0, 0xFF};        // 0-9; 10-254 kept as loaded
    ByteField batterySave{addr::BatterySave, 0, 1};
    ByteField beepOn{addr::BeepOn, 0, 1};
    ByteField cancelOperation{addr::CancelOperation, 0, 1};
    ByteField voxInhibitOnReceive{addr::VoxInhibitOnReceive, 0, 1};
    ByteField voxFunction{addr::VoxFunction, 0, 1};
    ByteField voxGainLevel{addr::VoxGainLevel, 0, 10};   // 0 Off
    ByteField voxDelayTime{addr::VoxDelayTime, 0, 0xFF}; // list index 0-5; 0xFF none
    ByteField voxProceedTone{addr::VoxProceedTone, 0, 1};
    ByteField micSensitivity{addr::MicSensitivity, 0, 0xFF}; // 0 Normal, 1 High; 0xFF none
    ByteField cloneMode{addr::CloneMode, 0, 1};
    TextField beginTxCode{addr::BeginTxCode, addr::TxCodeLength};
    TextField endTxCode{addr::EndTxCode, addr::TxCodeLength};

    const TextField& txCode(int index) const { return index == 0 ? beginTxCode : endTxCode; }
};

enum PttIdTypes { PttIdTypeDtmf = 0, PttIdTypeFleetCall = 1 };
enum PttIdModes { PttIdModeBot = 0, PttIdModeEot = 1, PttIdModeBoth = 2 };
constexpr int VoxDelayItemCount = 6;
constexpr int AudioSensitivityItemCount = 8;

// The missing-code value: 1 when the begin code is missing and the mode sends it (BOT, Both),
// plus 2 when the end code is missing and the mode sends it (EOT, Both). Any other mode gives 0.
int PttIdMissingValue(bool beginMissing, bool endMissing, int mode);
// The same from the image's two codes (a code whose first byte is 0xFF is missing) and `mode`.
int PttIdCodeMissing(const RadioImage& image, int mode);
// The same with the stored mode. The Write command recomputes PttIdCodeMissing with it, so a
// replaced image is never judged by the codes of the one before.
int PttIdCodeMissing(const RadioImage& image);

// A code as the editor shows it: every stored byte that is not 0xFF, in address order (a 0xFF
// between characters is skipped).
std::string LoadedPttCode(const RadioImage& image, int index);
// Writes code `index` (0 begin, 1 end): the first 16 characters from its first byte on, the rest
// of the 16 bytes 0xFF.
void StorePttCode(RadioImage& image, int index, const std::string& code);
// What a code box keeps of typed or pasted text: "0"-"9", "A"-"D", "*" and "#" ("a"-"d" upper-
// cased), at most 16 characters.
std::string FilterPttCode(const std::string& text);

} // namespace karvo
