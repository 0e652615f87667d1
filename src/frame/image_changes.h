#pragma once

#include <QObject>

namespace karvo {

// The parts of the image that one editor stores and another shows.
enum class ImageArea {
    PriorityMode,    // the scan priority mode, and with it whether a priority channel may be set
    PriorityChannel, // the scan priority channel
    ChannelRecord,   // one channel's record and the codec's current-channel texts of it
};

// Which channel's record changed, and how much of its table row follows: the whole row (column 0)
// after a store or an emptying, or one column (3 to 9) whose text was chosen but not yet stored.
struct ChannelChange {
    int channel = 0;
    int column = 0;
    bool operator==(const ChannelChange&) const = default;
};

// Announces, after a store, which image area changed; each open editor shows that area again. The
// window that stored is named, so it does not redo what it has just shown.
class ImageChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void announce(ImageArea area, const QObject* by) { emit changed(area, by); }
    void announce(ChannelChange change, const QObject* by) {
        emit changed(ImageArea::ChannelRecord, by);
        emit channelChanged(change, by);
    }

signals:
    void changed(karvo::ImageArea area, const QObject* by);
    void channelChanged(karvo::ChannelChange change, const QObject* by);
};

} // namespace karvo
