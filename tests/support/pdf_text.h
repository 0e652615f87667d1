#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QList>
#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <array>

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

// How pdftotext boxes the words of a face in a PDF that Qt wrote: from the ascent above the
// baseline to the descent below it that the document gives the face, in ems. These need not be the
// ascent and descent that Qt lays text out by (Nimbus Sans), so they are read back from a PDF
// printed here, in the default face and in the face Qt takes for Chinese.
struct PdfFaceBox {
    double ascent = 0, descent = 0;
};
inline PdfFaceBox pdfFaceBox(bool chinese, bool bold) {
    static const std::array<PdfFaceBox, 4> boxes = [] {
        constexpr double Points = 50, Step = 100;
        const QStringList samples{"H", QString::fromUtf8("对")};
        std::array<PdfFaceBox, 4> out{};
        QTemporaryDir dir;
        const QString path = dir.filePath("faces.pdf");
        {
            QPdfWriter pdf(path);
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&pdf);
            QFont font = painter.font();
            font.setPointSizeF(Points);
            for (int i = 0; i < 4; ++i) {
                font.setBold(i % 2 == 1);
                painter.setFont(font);
                painter.drawText(QPointF(0, Step * (i + 1) * pdf.resolution() / 72.0), samples[i / 2]);
            }
        }
        const QList<QList<PdfWord>> pages = pdfWords(path);
        for (int i = 0; pages.size() == 1 && i < 4 && i < pages[0].size(); ++i) {
            const PdfWord& w = pages[0][i];
            out[std::size_t(i)] = {(Step * (i + 1) - w.yMin) / Points, (w.yMax - Step * (i + 1)) / Points};
        }
        return out;
    }();
    return boxes[std::size_t(chinese ? 2 : 0) + (bold ? 1 : 0)];
}

// Where a printed word's baseline stands, in points, and how many points its face's units take (at
// 1000 units an em). pdftotext boxes a word as its first character's face (pdfFaceBox): the printer's
// default face, or the face Qt takes for Chinese.
struct PdfBaseline {
    double baseline, perUnit;
};
inline PdfBaseline pdfBaseline(const PdfWord& w, bool bold = false) {
    const bool chinese = !w.text.isEmpty() && w.text.front().script() == QChar::Script_Han;
    const PdfFaceBox box = pdfFaceBox(chinese, bold);
    const double perEm = (w.yMax - w.yMin) / (box.ascent + box.descent);
    return {w.yMin + box.ascent * perEm, perEm / 1000};
}

// Where the text of a printed word was placed, in points: its top, the line's ascent in the
// printer's default face above its baseline, as the layout places it.
inline double pdfTextTop(const PdfWord& w, bool bold = false) {
    const PdfBaseline b = pdfBaseline(w, bold);
    QFont font;
    font.setPixelSize(1000);
    font.setBold(bold);
    return b.baseline - QRawFont::fromFont(font, QFontDatabase::Latin).ascent() * b.perUnit;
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
    const PdfBaseline b = pdfBaseline(w, bold);
    QFont font;
    font.setPixelSize(1000);
    font.setBold(bold);
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(w.text);
    return {b.baseline + ink.top() * b.perUnit, b.baseline + ink.bottom() * b.perUnit};
}

} // namespace karvo::test
