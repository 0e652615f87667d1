#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QList>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

#include <algorithm>

// Fails the running test when pdftotext, which reads the printed PDFs back, is not installed.
#define KARVO_REQUIRE_PDFTOTEXT()                                                                            \
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),                                         \
             "pdftotext (poppler-utils) is needed; tools/setup.sh installs it")

namespace karvo::test {

// The text of a PDF as pdftotext reads it; empty when it could not be read.
inline QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-enc", "UTF-8", path, "-"});
    if (!p.waitForFinished(30000))
        return QString();
    // Ligatures ("ﬀ") back to their letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// A word of a PDF page and its box, in points from the page's top-left corner.
struct PdfWord {
    double xMin, yMin, xMax;
    QString text;
    double yMax = 0;
};

// The words of each page with their boxes, in points, as pdftotext reads them.
inline QList<QList<PdfWord>> pdfWords(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<QList<PdfWord>> pages;
    static const QRegularExpression word("<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\" "
                                         "xMax=\"(-?[\\d.]+)\" yMax=\"(-?[\\d.]+)\">([^<]*)</word>");
    for (const QString& page : html.split("<page ").mid(1)) {
        QList<PdfWord> words;
        for (auto m = word.globalMatch(page); m.hasNext();) {
            const auto w = m.next();
            QString text = w.captured(5);
            text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
            text.replace("&amp;", "&");
            words.append({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                          text.normalized(QString::NormalizationForm_KC), w.captured(4).toDouble()});
        }
        pages.append(words);
    }
    return pages;
}

// Where a printed word's baseline stands, in points, and how many points its face's units take (at
// 1000 units an em). pdftotext boxes a word from its faces' highest ascent above the baseline to
// their lowest descent below; a word prints in the printer's default face, and its Chinese
// characters in the face Qt takes for Chinese.
struct PdfBaseline {
    double baseline, perUnit;
};
inline PdfBaseline pdfBaseline(const PdfWord& w) {
    bool chinese = false, latin = false;
    for (const QChar c : w.text)
        (c.script() == QChar::Script_Han ? chinese : latin) = true;
    QFont font;
    font.setPixelSize(1000);
    const QRawFont face = QRawFont::fromFont(font, QFontDatabase::Latin);
    const QRawFont chineseFace = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    double ascent = 0, descent = 0;
    for (const QRawFont* f : {latin ? &face : nullptr, chinese ? &chineseFace : nullptr}) {
        if (f) {
            ascent = std::max(ascent, f->ascent());
            descent = std::max(descent, f->descent());
        }
    }
    const double perUnit = (w.yMax - w.yMin) / (ascent + descent);
    return {w.yMin + ascent * perUnit, perUnit};
}

// Where a printed word's capitals stand, in points: from their top down to the baseline. The
// capitals are those of the default face, as the layout measures them.
struct PdfCapitals {
    double top, baseline;
};
inline PdfCapitals pdfCapitals(const PdfWord& w) {
    const PdfBaseline b = pdfBaseline(w);
    QFont font;
    font.setPixelSize(1000);
    return {b.baseline - QRawFont::fromFont(font, QFontDatabase::Latin).capHeight() * b.perUnit, b.baseline};
}

// Where a printed word's glyphs reach, in points: from the top of its highest to the foot of its
// lowest, in the faces it prints in, descenders and Chinese characters included.
struct PdfGlyphs {
    double top, bottom;
};
inline PdfGlyphs pdfGlyphs(const PdfWord& w, bool bold) {
    const PdfBaseline b = pdfBaseline(w);
    QFont font;
    font.setPixelSize(1000);
    font.setBold(bold);
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(w.text);
    return {b.baseline + ink.top() * b.perUnit, b.baseline + ink.bottom() * b.perUnit};
}

} // namespace karvo::test
