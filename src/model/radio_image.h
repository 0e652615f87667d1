#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace karvo {

// Radio addresses of the 1024-byte memory. Every user of the image goes through these names.
namespace addr {
constexpr int ImageSize = 0x400;
constexpr int BlockSize = 0x40;
constexpr int BlockCount = 16;

constexpr int ImageHeader = 0x000;
constexpr int ImageHeaderLength = 16;

constexpr int ChannelRecordLength = 16;
constexpr int ChannelCount = 16;
// Channel n (1..16) starts at 0x10 * n.
constexpr int channelRecord(int n) {
    return 0x10 * n;
}

// DtmfSettings 0x110-0x11A
constexpr int DtmfSettings = 0x110;
constexpr int DtmfSettingsEnd = 0x11A;
constexpr int DtmfSpeed = 0x110;
constexpr int FirstDigitTime = 0x111;
constexpr int FirstDigitDelay = 0x112;
constexpr int StarHashToneTime = 0x113;
constexpr int DCodeAssign = 0x114;
constexpr int DtmfSideTone = 0x115;
constexpr int GroupCode = 0x116;
constexpr int AutoResetTimer = 0x117;
constexpr int CallAlert = 0x118;
constexpr int Transpond = 0x119;
constexpr int ClearToTranspond = 0x11A;

// KeyFunctions 0x11D-0x11E
constexpr int KeyFunctions = 0x11D;
constexpr int Pf1Function = 0x11D;
constexpr int Pf2Function = 0x11E;

constexpr int DtmfIdCode = 0x120;
constexpr int DtmfIdCodeLength = 10;

// OptionalFeatures 0x12A-0x13E
constexpr int OptionalFeatures = 0x12A;
constexpr int OptionalFeaturesEnd = 0x13E;
constexpr int RxAudioSensitivity = 0x12A;
constexpr int TxAudioSensitivity = 0x12B;
constexpr int ScramblerActivation = 0x12C;
constexpr int ScramblerBackup = 0x12D;
constexpr int BroadcastRadio = 0x12E;
constexpr int VoiceAnnunciation = 0x12F;
constexpr int TotSteps = 0x130;
constexpr int TotPreAlert = 0x131;
constexpr int PttIdMode = 0x132;
constexpr int PttIdType = 0x133;
constexpr int SquelchLevel = 0x134;
constexpr int BatterySave = 0x135;
constexpr int BeepOn = 0x136;
constexpr int CancelOperation = 0x137;
constexpr int VoxInhibitOnReceive = 0x138;
constexpr int VoxFunction = 0x139;
constexpr int VoxGainLevel = 0x13A;
constexpr int VoxDelayTime = 0x13B;
constexpr int VoxProceedTone = 0x13C;
constexpr int MicSensitivity = 0x13D;
constexpr int CloneMode = 0x13E;

// PttIdCodes 0x140-0x15F
constexpr int PttIdCodes = 0x140;
constexpr int BeginTxCode = 0x140;
constexpr int EndTxCode = 0x150;
constexpr int TxCodeLength = 16;

// ScanSettings 0x160-0x168
constexpr int ScanSettings = 0x160;
constexpr int ScanSettingsEnd = 0x168;
constexpr int ScanPriorityMode = 0x160;
constexpr int ScanPriorityChannel = 0x161;
constexpr int LookBackTimeA = 0x162;
constexpr int LookBackTimeB = 0x163;
constexpr int RevertChannel = 0x164;
constexpr int DropoutDelayTime = 0x165; // 2 bytes, little-endian
constexpr int TxDwellTime = 0x167;      // 2 bytes, little-endian

// FleetCallOwn 0x170-0x178
constexpr int FleetCallOwn = 0x170;
constexpr int FleetCallOwnEnd = 0x178;
constexpr int OwnFleet = 0x170;
constexpr int OwnId = 0x171;          // 2 bytes
constexpr int DataTxModDelay = 0x173; // 2 bytes
constexpr int FleetCallBaudRate = 0x175;
constexpr int MessageModeTimer = 0x176; // 2 bytes
constexpr int PttIdSideTone = 0x178;

// Channel n (1-8) is bit n-1 of ScanAddBits, channel n (9-16) bit n-9 of ScanAddBits + 1.
constexpr int ScanAddBits = 0x17E;
constexpr int ScanAddBitsHigh = 0x17F;

constexpr int TuningBlock = 0x180;
constexpr int TuningBlockEnd = 0x1B7;
constexpr int TuningValues = 0x181; // 0x181-0x1AF
constexpr int TuningValuesEnd = 0x1AF;
constexpr int RssiValue = 0x1B2;

// ModelIdentity 0x1B8-0x1BF: five identity characters, BandCode, ModelCode, 0xFF.
constexpr int ModelIdentity = 0x1B8;
constexpr int ModelIdentityLength = 8;
constexpr int BandCode = 0x1BD;
constexpr int ModelCode = 0x1BE;
constexpr int ModelIdentityEnd = 0x1BF;

// FleetList entries 1-4 at 0x1C0, 5-8 at 0x1D0, 3 bytes each.
constexpr int FleetListEntryLength = 3;
constexpr int fleetListEntry(int n) {
    return (n <= 4 ? 0x1C0 : 0x1D0) + 3 * ((n - 1) % 4);
}

constexpr int StunCode = 0x1F0;
constexpr int StunCodeLength = 10;
constexpr int StunType = 0x1FA;

constexpr int AutodialMemory = 0x200;
constexpr int AutodialEntryLength = 16;
constexpr int AutodialEntryCount = 8;
constexpr int autodialEntry(int n) {
    return AutodialMemory + 16 * (n - 1);
}

constexpr int TestFreqTable = 0x280;
constexpr int TestFreqRecordLength = 8;
constexpr int TestFreqRecordCount = 16;
constexpr int testFreqRecord(int n) {
    return TestFreqTable + 8 * (n - 1);
}

constexpr int EmbeddedMessage = 0x300;
constexpr int EmbeddedMessageLine2 = 0x320;
constexpr int EmbeddedMessageLineLength = 32;

// Radio tuning bytes inside the never-written spare area; the tuning-data window handles them.
constexpr int RadioTuneBytes = 0x380;

// Spare bytes that the defaults set to 0 instead of leaving 0xFF.
constexpr int SpareZero13F = 0x13F;
constexpr int SpareZero179 = 0x179;
constexpr int SpareZero17C = 0x17C;
constexpr int SpareZero17D = 0x17D;
} // namespace addr

namespace code {
constexpr std::uint8_t Empty = 0xFF;
constexpr std::uint8_t ModelF8 = 0xF8;
constexpr std::uint8_t ModelF9 = 0xF9;
constexpr std::uint8_t ModelFC = 0xFC;
constexpr std::uint8_t IdentityLetter = 0x4A; // "J"
} // namespace code

// The radio's 1024-byte programmable memory, addressed by radio address only.
class RadioImage {
public:
    using Bytes = std::array<std::uint8_t, addr::ImageSize>;

    RadioImage() { bytes_.fill(code::Empty); }

    std::uint8_t at(int a) const { return bytes_.at(static_cast<std::size_t>(a)); }
    void set(int a, std::uint8_t v) { bytes_.at(static_cast<std::size_t>(a)) = v; }

    // Little-endian 16-bit word at a, a + 1.
    int word(int a) const { return at(a) | (at(a + 1) << 8); }
    void setWord(int a, int v) {
        set(a, static_cast<std::uint8_t>(v & 0xFF));
        set(a + 1, static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }

    std::span<const std::uint8_t> range(int a, int length) const {
        return std::span<const std::uint8_t>(bytes_).subspan(static_cast<std::size_t>(a),
                                                             static_cast<std::size_t>(length));
    }
    void write(int a, std::span<const std::uint8_t> data) {
        for (std::size_t i = 0; i < data.size(); ++i)
            set(a + static_cast<int>(i), data[i]);
    }
    void fill(int a, int length, std::uint8_t v) {
        for (int i = 0; i < length; ++i)
            set(a + i, v);
    }

    std::uint8_t bandCode() const { return at(addr::BandCode); }
    std::uint8_t modelCode() const { return at(addr::ModelCode); }
    void setBandCode(std::uint8_t v) { set(addr::BandCode, v); }
    void setModelCode(std::uint8_t v) { set(addr::ModelCode, v); }

    const Bytes& bytes() const { return bytes_; }
    void assign(const Bytes& b) { bytes_ = b; }

    bool operator==(const RadioImage&) const = default;

private:
    Bytes bytes_;
};

// 8 channels exactly when ModelCode is 0xF9 and BandCode is 0x00, 0x01, 0x20, 0x21, 0x70 or 0x71.
bool IsEightChannelModel(const RadioImage& image);

} // namespace karvo
