#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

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

} // namespace karvo::test
