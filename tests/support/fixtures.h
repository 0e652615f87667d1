#pragma once

#include "model/app_state.h"
#include "model/image_defaults.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

// Small helpers shared by the tests.
namespace karvo::test {

inline QByteArray hex(const char* s) {
    return QByteArray::fromHex(s);
}

// Bytes a .. a + n - 1 of the image.
inline QByteArray bytesAt(const RadioImage& image, int a, int n) {
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out.append(char(image.at(a + i)));
    return out;
}

// Writes `bytes` into the image from address a on.
inline void put(RadioImage& image, int a, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); ++i)
        image.set(a + i, static_cast<std::uint8_t>(bytes.at(i)));
}

// The image a new file of this band and model starts from.
inline RadioImage defaultImage(std::uint8_t band = 0x01, std::uint8_t model = code::ModelF8) {
    AppState s;
    s.document.image.setBandCode(band);
    s.document.image.setModelCode(model);
    InitAllFrameData(s.document, s.testMode);
    return s.document.image;
}

// Channel n's 16 record bytes.
inline void setRecord(AppState& s, int channel, const QByteArray& bytes) {
    for (int k = 0; k < 16; ++k)
        s.document.image.set(addr::channelRecord(channel) + k, static_cast<std::uint8_t>(bytes.at(k)));
}

// Bytes to put into the image, as (address, value) pairs.
using AddressBytes = QList<QPair<int, int>>;

// Channel n's 16 record bytes, written in hex, as (address, value) pairs.
inline AddressBytes channelRecordBytes(int channel, const char* hexText) {
    const QByteArray b = QByteArray::fromHex(QByteArray(hexText).replace(' ', ""));
    AddressBytes out;
    for (int i = 0; i < b.size(); ++i)
        out << qMakePair(addr::channelRecord(channel) + i, int(std::uint8_t(b[i])));
    return out;
}

// PTT ID mode Both with the begin code missing (bit 0 of `missing`) and the end code missing
// (bit 1): the image for which the write check finds that missing-code value.
inline void setPttCodesMissing(RadioImage& image, int missing) {
    image.set(addr::PttIdMode, 2);
    image.set(addr::BeginTxCode, (missing & 1) ? 0xFF : '1');
    image.set(addr::EndTxCode, (missing & 2) ? 0xFF : '1');
}

inline bool writeRaw(const QString& path, const QByteArray& content) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

inline QByteArray readRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace karvo::test
