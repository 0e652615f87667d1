#pragma once

namespace karvo {

// The direction of the last transfer, Finished once a read or write has run to its end.
enum class TransferMode { Read, Write, Finished };

// The settings of this run that are not part of the document: language, port, the direction of
// the last transfer, and the checks a write must pass.
struct Session {
    bool languageChinese = false; // LanguageChinese
    int comPort = 1;
    TransferMode transferMode = TransferMode::Read;

    // Write checks, set by the editors.
    bool priorityChannelInvalid = false;
    // The scan editor's priority mode is Fixed, and the priority channel it names (0 for none); the
    // channel editor's Priority Channel box shows them.
    bool priorityFixed = false;
    int priorityChannelNo = 0;
    bool checkPttIdCode = false;
    int pttIdCodeMissing = 0;       // 0 present, 1 begin missing, 2 end missing, 3 both
    bool fleetOwnIdInvalid = false; // FleetCall's own fleet and ID out of range
};

} // namespace karvo
