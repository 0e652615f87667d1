/*
 * Gives named access to the current-channel texts through one switch from ChannelText to field.
 * The const reader, the setter and the clearing of the nine table columns all use that switch.
 * Both tone lists are rebuilt in one call, so decode and encode use the same language.
 */
#include "model/channel_scratch.h"

namespace karvo {

std::string& ChannelScratch::textRef(ChannelText which) {
    CurrentChannelTexts& t = texts_;
    switch (which) {
    case ChannelText::RxFreq:
        return t.rxFreqText;
    case ChannelText::TxFreq:
        return t.txFreqText;
    case ChannelText::Decode:
        return t.decodeText;
    case ChannelText::Encode:
        return t.encodeText;
    case ChannelText::Power:
        return t.powerText;
    case ChannelText::Width:
        return t.widthText;
    case ChannelText::ScanAdd:
        return t.scanAddText;
    case ChannelText::OptSignal:
        return t.optSignalText;
    case ChannelText::PttId:
        return t.pttIdText;
    case ChannelText::SpUnmute:
        return t.spUnmuteText;
    case ChannelText::BusyLock:
        return t.busyLockText;
    // AutoDial leaves the switch for the shared return, which also catches any value outside the
    // enumerators.
    case ChannelText::AutoDial:
        break;
    }
    return t.autoDialText;
}

const std::string& ChannelScratch::text(ChannelText which) const {
    // The const_cast only reuses the switch; the reference handed back is const.
    return const_cast<ChannelScratch*>(this)->textRef(which);
}

void ChannelScratch::setText(ChannelText which, std::string value) {
    textRef(which) = std::move(value);
}

void ChannelScratch::clearTableTexts() {
    for (ChannelText which : {ChannelText::RxFreq, ChannelText::TxFreq, ChannelText::Decode,
                              ChannelText::Encode, ChannelText::Power, ChannelText::Width,
                              ChannelText::ScanAdd, ChannelText::OptSignal, ChannelText::PttId})
        textRef(which).clear();
}

void ChannelScratch::buildToneLists(bool languageChinese) {
    BuildToneList(decodeToneList_, languageChinese);
    BuildToneList(encodeToneList_, languageChinese);
}

} // namespace karvo
