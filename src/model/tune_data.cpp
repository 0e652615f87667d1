/*
 * Keeps the tuning rows and their reference copy in step; initialising first sets every byte to
 * 0x80.
 */
#include "model/tune_data.h"

namespace karvo {

void SynchronizeArray(TuneDataState& tune) {
    tune.tuneDataBackup = tune.tuneData;
}

void initialTuneData(TuneDataState& tune) {
    for (auto& row : tune.tuneData)
        row.fill(0x80);
    SynchronizeArray(tune);
}

} // namespace karvo
