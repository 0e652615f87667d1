#pragma once

#include "frame/workbench.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"

namespace karvo {

// The commands that replace the image.
enum class ImageChange {
    MemoryMap,   // the memory map changed the model or band codes
    ModelChange, // the model dialog changed the model or band codes
    New,         // File > New
    Open,        // File > Open read a data file into the image (the path is already set)
    Read         // a read from the radio completed
};

// Everything that follows a replacement of the image, command by command: defaults, snapshot,
// channel count, grid layout and contents, file path and title. The differences between the
// commands are the cases of one switch, in the order each command has always taken.
void AfterImageReplaced(ImageChange change, Document& document, Session& session, TestModeData& testMode,
                        Workbench& bench);

} // namespace karvo
