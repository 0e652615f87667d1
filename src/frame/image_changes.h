#pragma once

#include <QObject>

namespace karvo {

// The parts of the image that one editor stores and another shows.
enum class ImageArea {
    PriorityMode,    // the scan priority mode, and with it whether a priority channel may be set
    PriorityChannel, // the scan priority channel
};

// Announces, after a store, which image area changed; each open editor shows that area again. The
// window that stored is named, so it does not redo what it has just shown.
class ImageChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void announce(ImageArea area, const QObject* by) { emit changed(area, by); }

signals:
    void changed(karvo::ImageArea area, const QObject* by);
};

} // namespace karvo
