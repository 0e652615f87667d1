/*
 * Builds the default radio image for the image's current band and model codes. InitAllFrameData
 * reads both codes from the old image and writes the field defaults and identity into a new
 * RadioImage. It then replaces the document's image with it and sets the hardware and band limits.
 * After that it writes test records 1-6 from the band edges and resets the tuning data. The test
 * frequencies go into the document's image after the replacement, so the replacement does not wipe
 * them.
 */
#include "model/image_defaults.h"
#include "model/model_identity_view.h"

#include "model/bcd.h"

namespace karvo {

// Any band code not listed here falls back to 440-480 MHz, the same range as 0x33.
DefaultBand DefaultBandFor(std::uint8_t bandCode) {
    switch (bandCode) {
    case 0x00:
    case 0x01:
        return {136, 174};
    case 0x02:
        return {136, 150};
    case 0x03:
        return {150, 174};
    case 0x20:
    case 0x21:
        return {450, 490};
    case 0x33:
        return {440, 480};
    case 0x41:
    case 0x43:
        return {400, 430};
    case 0x53:
        return {350, 370};
    case 0x63:
        return {370, 390};
    case 0x70:
    case 0x71:
        return {470, 512};
    case 0x73:
        return {400, 470};
    case 0x83:
        return {490, 512};
    case 0xF0:
        return {100, 550};
    default:
        return {440, 480};
    }
}

void SetHardwareLimits(Document& document) {
    // The band code is compared as a number, so 0x20 (32) counts as UHF and 0x00-0x03 count as
    // VHF.
    const bool uhf = document.image.bandCode() >= 10;
    document.hardwareUpperMHz = uhf ? 550 : 280;
    document.hardwareLowerMHz = uhf ? 327 : 100;
}

void FillDefaultTestFrequencies(RadioImage& image, int lowMHz, int highMHz) {
    // Frequencies are held in 10 Hz units: 1 MHz is 100,000 units and 1 kHz is 100.
    constexpr std::uint32_t perMHz = 100'000; // 10 Hz units
    constexpr std::uint32_t perKHz = 100;
    const std::uint32_t low = static_cast<std::uint32_t>(lowMHz) * perMHz;
    const std::uint32_t high = static_cast<std::uint32_t>(highMHz) * perMHz;
    // Example for 136-174 MHz: low 13,600,000, high 17,400,000, centre 15,500,000 (155 MHz).
    // Record 1 then holds 155.05 and 155.10 MHz.
    const std::uint32_t centre = (low + high) / 2;
    // Each record has two frequencies: centre +50/+100 kHz, low edge +50/+100, high edge -50/-100,
    // centre twice, centre +200 twice, centre +400 twice.
    const std::uint32_t records[6][2] = {
        {centre + 50 * perKHz, centre + 100 * perKHz},  {low + 50 * perKHz, low + 100 * perKHz},
        {high - 50 * perKHz, high - 100 * perKHz},      {centre, centre},
        {centre + 200 * perKHz, centre + 200 * perKHz}, {centre + 400 * perKHz, centre + 400 * perKHz}};
    for (int n = 1; n <= 6; ++n) {
        // The first frequency goes at the record's start and the second 4 bytes after it.
        image.write(addr::testFreqRecord(n), EncodeBcdFrequency(records[n - 1][0]));
        image.write(addr::testFreqRecord(n) + 4, EncodeBcdFrequency(records[n - 1][1]));
    }
}

namespace {
// Copies only the characters; no terminator or fill byte is written after them.
void writeText(RadioImage& image, int a, const char* text) {
    for (int i = 0; text[i] != '\0'; ++i)
        image.set(a + i, static_cast<std::uint8_t>(text[i]));
}

void writeFieldDefaults(RadioImage& image) {
    using namespace addr;
    // DtmfSettings
    image.set(DtmfSpeed, 0);
    image.set(FirstDigitTime, 0);
    image.set(FirstDigitDelay, 10);
    image.set(StarHashToneTime, 0);
    image.set(DCodeAssign, 0);
    image.set(DtmfSideTone, 1);
    image.set(GroupCode, 0);
    image.set(AutoResetTimer, 10);
    image.set(CallAlert, 0);
    image.set(Transpond, 0);
    image.set(ClearToTranspond, 0);
    // KeyFunctions: PF1 none, PF2 Squelch Off Momentary
    image.set(Pf2Function, 10);
    writeText(image, DtmfIdCode, "000");
    // OptionalFeatures and the spare byte after them: all 0, then the non-zero defaults.
    image.fill(RxAudioSensitivity, SpareZero13F - RxAudioSensitivity + 1, 0);
    image.set(BroadcastRadio, 1);
    image.set(TotSteps, 4);
    image.set(SquelchLevel, 5);
    image.set(BeepOn, 1);
    image.set(VoxGainLevel, 5);
    image.set(VoxDelayTime, 1);
    writeText(image, BeginTxCode, "12345");
    // ScanSettings
    image.set(ScanPriorityMode, 0);
    image.set(LookBackTimeA, 31);
    image.set(LookBackTimeB, 51);
    image.set(RevertChannel, 1);
    image.setWord(DropoutDelayTime, 3);
    image.setWord(TxDwellTime, 3);
    // FleetCallOwn
    image.setWord(OwnId, 0);
    image.setWord(DataTxModDelay, 400);
    image.set(FleetCallBaudRate, 0);
    image.setWord(MessageModeTimer, 10);
    image.set(PttIdSideTone, 1);
    image.set(SpareZero179, 0);
    image.set(SpareZero17C, 0);
    image.set(SpareZero17D, 0);
    image.setWord(ScanAddBits, 0);
    image.set(StunType, 0);
}

void writeIdentity(RadioImage& image, std::uint8_t bandCode, std::uint8_t modelCode) {
    using V = ModelIdentityView;
    V::character(0).set(image, code::IdentityLetter);
    // Identity character 1 is '5' for band codes 0 and 1 and '6' for every other code.
    V::character(1).set(image, bandCode < 2 ? '5' : '6');
    V::character(2).set(image, '8');
    V::character(3).set(image, '1');
    switch (modelCode) {
    case code::ModelF8:
        V::character(4).set(image, '4');
        break;
    case code::ModelF9:
        V::character(4).set(image, '9');
        break;
    case code::ModelFC:
        V::character(4).set(image, '3');
        break;
    default:
        // For an unknown model, character 4 keeps whatever the new image holds there.
        break; // no identity character for an unknown model
    }
    V::bandCode.set(image, bandCode);
    V::modelCode.set(image, modelCode);
}
} // namespace

void InitAllFrameData(Document& document, TestModeData& testMode) {
    // Both codes are read before the image is replaced, because the new image carries only what
    // writeIdentity puts back.
    const std::uint8_t bandCode = document.image.bandCode();
    const std::uint8_t modelCode = document.image.modelCode();
    RadioImage fresh;
    writeFieldDefaults(fresh);
    writeIdentity(fresh, bandCode, modelCode);
    // Every byte the two writers did not touch takes the content of a new RadioImage.
    document.image = fresh;
    SetHardwareLimits(document);
    const DefaultBand band = DefaultBandFor(bandCode);
    document.bandUpperMHz = band.highMHz;
    document.bandLowerMHz = band.lowMHz;
    FillDefaultTestFrequencies(document.image, band.lowMHz, band.highMHz);
    initialTuneData(testMode.tune);
}

} // namespace karvo
