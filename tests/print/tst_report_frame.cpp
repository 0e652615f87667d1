#include "model/app_state.h"
#include "model/image_defaults.h"
#include "platform/qprinter_surface.h"
#include "print/config_report.h"
#include "resources/strings.h"
#include "support/pdf_text.h"
#include "support/recording_surface.h"
#include "support/sheet_check.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <map>
#include <set>

using namespace karvo;
using karvo::test::PdfWord;
using karvo::test::pdfWords;
using karvo::test::RecordingSurface;

namespace {

// On the default 11000 x 15000 twips surface: left 1100, column 76, top 750, line 225.
constexpr std::int64_t X(int column) {
    return 1100 + 76 * column;
}
constexpr std::int64_t Y(int line) {
    return 750 + 225 * line;
}

RadioImage imageWithChannels(int count) {
    AppState s;
    s.document.image.setModelCode(0xF8);
    s.document.image.setBandCode(0x01);
    InitAllFrameData(s.document, s.testMode);
    for (int n = 1; n <= 16; ++n)
        s.document.image.fill(addr::channelRecord(n), 16, 0xFF);
    for (int n = 1; n <= count; ++n)
        s.document.image.set(addr::channelRecord(n), 0x00);
    return s.document.image;
}

ReportRequest request(const RadioImage& image, QList<int> ticked, bool chinese = false) {
    ReportRequest r;
    r.image = &image;
    r.filePath = "KARVO.dat";
    r.chinese = chinese;
    r.dateTime = "2026-12-14  18:30:00";
    for (int k : ticked)
        r.sections[static_cast<std::size_t>(k)] = true;
    return r;
}

QString show(const RecordingSurface::Text& t) {
    return QString("%1,%2 %3%4 %5")
        .arg(t.x)
        .arg(t.y)
        .arg(t.points)
        .arg(t.bold ? "b" : "")
        .arg(QString::fromStdString(t.text));
}

QString textAt(const RecordingSurface& s, int page, std::int64_t x, std::int64_t y) {
    return QString::fromStdString(s.at(page, x, y).text);
}

// A paper chosen in the print setup, and the report printed on it through a real QPrinter into a
// PDF. Widths are measured on a second surface of the same paper, in the face the report used.
struct PrintedPaper {
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    QPrinter measurePrinter{QPrinter::HighResolution};
    platform::QPrinterSurface measure{measurePrinter, false};
    PageGrid grid;
    PageSizes sizes{16, 11, 11, 10};
    QRectF sheet; // the printable area, in points from the page's top-left corner
    std::optional<std::string> failure;

    PrintedPaper(QPageSize::PageSizeId paper, const ReportRequest& request,
                 QPageLayout::Orientation orientation = QPageLayout::Portrait) {
        for (QPrinter* p : {&printer, &measurePrinter}) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setPageSize(QPageSize(paper));
            p->setPageOrientation(orientation);
        }
        printer.setOutputFileName(dir.filePath("report.pdf"));
        measurePrinter.setOutputFileName(dir.filePath("measure.pdf"));
        if (!measure.begin())
            failure = "no surface to measure on";
        platform::QPrinterSurface surface(printer, request.chinese);
        if (!surface.begin()) {
            failure = "the printer did not start";
            return;
        }
        grid = PageGrid::ForPage(surface.printableWidth(), surface.printableHeight());
        // The sizes the page has room for, as the report takes them in the same face.
        RecordingSurface laidOut(measure);
        PrintConfigurationReport(laidOut, request);
        sizes = {laidOut.texts[0].points, laidOut.texts[1].points, laidOut.at(1, grid.x(4), grid.y(4)).points,
                 laidOut.at(1, grid.x(0), grid.y(10)).points};
        sheet = test::PrintableArea(printer, surface);
        if (auto f = RunConfigurationReport(surface, request))
            failure = f;
    }
    ~PrintedPaper() { measure.abort(); }

    double width(const std::string& text, int points, bool bold) {
        measure.setFont(points, bold);
        return measure.textWidth(text) / 20.0;
    }
    double columnX(int column) const { return sheet.left() + grid.x(column) / 20.0; }
    // The grid line a word stands on.
    int lineOf(const PdfWord& w) const { return test::PdfLineOf(printer)(w); }
};

// Channel records whose texts are among the longest the report prints; one programmed fleet list
// entry (fleet 101, ID 2001), whose values are wider than the others' "---" and "----"; a full
// auto-dial memory and a short one.
RadioImage imageWithLongTexts() {
    RadioImage image = imageWithChannels(0);
    const std::uint8_t record[16] = {0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14,
                                     0x13, 0x28, 0xEC, 0xA9, 0x5B, 0x70, 0xB9, 0x07};
    for (int n = 1; n <= 4; ++n)
        image.write(addr::channelRecord(n), record);
    image.set(addr::ScanPriorityChannel, 2);
    const std::uint8_t fleet[3] = {101 - 99, (2001 - 999) & 0xFF, (2001 - 999) >> 8};
    image.write(addr::fleetListEntry(1), fleet);
    image.fill(addr::autodialEntry(1), 2 * addr::AutodialEntryLength, 0x20);
    for (int k = 0; k < addr::AutodialEntryLength; ++k)
        image.set(addr::autodialEntry(1) + k, static_cast<std::uint8_t>('0' + (k + 1) % 10));
    image.set(addr::autodialEntry(2), '1');
    image.set(addr::autodialEntry(2) + 1, '2');
    return image;
}

// What page p (0-7) of the report of `image` places at each line, with nothing empty: the header
// block, then a section, or the blocks of channels 1 to 4.
std::map<int, std::vector<PlacedText>> placedOnPage(const RadioImage& image, const ReportRequest& r, int p) {
    std::vector<PlacedText> texts;
    const ReportModelTexts model = ReportModelTextsFor(image.modelCode(), image.bandCode());
    const std::pair<StringId, std::string> header[] = {{StringId::ModelType, model.model},
                                                       {StringId::RadioType, model.radioType},
                                                       {StringId::RadioFrequency, model.frequency},
                                                       {StringId::FileName, r.filePath}};
    for (int i = 0; i < 4; ++i) {
        texts.push_back({4 + i, 4, Strings::get(header[i].first, r.chinese)});
        texts.push_back({4 + i, 30, header[i].second, i == 3 ? TextRole::Path : TextRole::Value});
    }
    if (p < SectionChannelInformation) {
        for (const PlacedText& t : ReportSectionLines(p, image, r.chinese))
            texts.push_back(t);
    } else {
        for (int n = 1; n <= 4; ++n)
            for (const PlacedText& t : ReportChannelBlock(image, n, n - 1, r.chinese))
                texts.push_back(t);
    }
    std::map<int, std::vector<PlacedText>> lines;
    for (const PlacedText& t : texts)
        if (!t.text.empty())
            lines[t.line].push_back(t);
    return lines;
}

// The report of `image` as `s` recorded it, laid out in a real printer's face: labels at their
// columns, cut to a start; every value whole; the path cut to an end; each text clear of the next
// and within the sheet.
void checkLaidOut(RecordingSurface& s, const RadioImage& image, const ReportRequest& r,
                  const QString& paper) {
    const PageGrid grid = PageGrid::ForPage(s.printableWidth(), s.printableHeight());
    QCOMPARE(s.pages(), 8);
    for (int p = 1; p <= 8; ++p) {
        // A table's lines stand by the table's rules.
        std::set<int> tableLines;
        if (p - 1 < SectionChannelInformation) {
            for (const PlacedTable& table :
                 ReportSectionTables(p - 1, ReportSectionLines(p - 1, image, r.chinese))) {
                const QStringList faults = test::TableFaults(s, p, table);
                QVERIFY2(faults.isEmpty(), qPrintable(paper + ": " + faults.mid(0, 5).join("\n")));
                for (const PlacedText& t : table.headings)
                    tableLines.insert(t.line);
                for (const std::vector<PlacedText>& row : table.rows)
                    tableLines.insert(row.front().line);
            }
        }
        for (const auto& [line, placed] : placedOnPage(image, r, p - 1)) {
            if (tableLines.contains(line))
                continue;
            const bool header = line >= 4 && line <= 7;
            std::vector<RecordingSurface::Text> printed;
            for (const auto& t : s.page(p))
                if (t.y >= grid.y(line) && t.y < grid.y(line + 1) && !t.text.empty())
                    printed.push_back(t);
            const auto width = [&s, header](const std::string& text, int points) {
                s.setFont(points, header);
                return s.textWidth(text);
            };
            // The line's size: the labels keep it, a value only grows smaller.
            int points = 0;
            for (const auto& t : printed)
                points = std::max(points, t.points);
            const double gap = width("  ", points);
            // A label right of its column stands two blanks after a value that runs into it.
            const auto movedClear = [&](std::size_t i) {
                if (i == 0 || printed[i].x <= grid.x(placed[0].column))
                    return false;
                const auto& before = printed[i - 1];
                const double clear = static_cast<double>(before.x) + width(before.text, before.points) + gap;
                return std::abs(static_cast<double>(printed[i].x) - clear) <= 2;
            };
            const QString where = QString("%1, page %2 line %3: ").arg(paper).arg(p).arg(line);
            std::size_t next = 0;
            for (const PlacedText& t : placed) {
                const std::string shown = next < printed.size() ? printed[next].text : std::string();
                const auto& whole = t.text;
                bool found = false;
                if (t.role == TextRole::Value)
                    found = shown == whole;
                else if (t.role == TextRole::Path)
                    found = !shown.empty() && whole.ends_with(shown);
                else
                    found = !shown.empty() && whole.starts_with(shown) &&
                            (printed[next].x == grid.x(t.column) || movedClear(next));
                QVERIFY2(found || t.role != TextRole::Value,
                         qPrintable(where + QString::fromStdString(whole) + " is shortened or missing"));
                next += found;
            }
            QVERIFY2(next == printed.size(), qPrintable(where + "more than was placed"));
            for (std::size_t i = 0; i < printed.size(); ++i) {
                const auto& t = printed[i];
                const double end = static_cast<double>(t.x) + width(t.text, t.points);
                const double edge = i + 1 < printed.size() ? static_cast<double>(printed[i + 1].x) - gap
                                                           : static_cast<double>(grid.width);
                QVERIFY2(end <= edge + 1, qPrintable(where + QString::fromStdString(t.text) + " runs over"));
            }
        }
    }
}

} // namespace

class TestReportFrame : public QObject {
    Q_OBJECT
private slots:
    // The header of every page, then the title and the footer, with fonts and places.
    void headerAndFooter_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("expected");
        // Title 40 characters at 16 points: 3840 wide; date and time 20 at 11 points: 1320 wide.
        QTest::newRow("English") << false
                                 << QStringList{"3580,750 16b Zarq KARVO Radio Programming Information",
                                                "8580,1200 11b 2026-12-14  18:30:00",
                                                "1404,1650 11b Model Type",
                                                "3380,1650 11b KARVO(VHF)",
                                                "1404,1875 11b Radio Type",
                                                "3380,1875 11b M",
                                                "1404,2100 11b Frequency",
                                                "3380,2100 11b 136-174MHz",
                                                "1404,2325 11b File Name",
                                                "3380,2325 11b /home/user/radios/site 1.dat",
                                                "1100,3000 10 Key Assignment",
                                                "1404,3450 10 PF 1",
                                                "4140,3450 10 None",
                                                "1404,3675 10 PF 2",
                                                "4140,3675 10 Squelch Off Momentary",
                                                "5350,14250 10 - 1 -"};
        // The Chinese title has 16 characters: 1536 wide.
        QTest::newRow("Chinese") << true
                                 << QStringList{"4732,750 16b 沃朗 KARVO 对讲机编程信息",
                                                "8580,1200 11b 2026-12-14  18:30:00",
                                                "1404,1650 11b 机型类型",
                                                "3380,1650 11b KARVO(VHF)",
                                                "1404,1875 11b 对讲机类型",
                                                "3380,1875 11b M",
                                                "1404,2100 11b 频率",
                                                "3380,2100 11b 136-174MHz",
                                                "1404,2325 11b 文件名",
                                                "3380,2325 11b /home/user/radios/site 1.dat",
                                                "1100,3000 10 键设定",
                                                "1404,3450 10 PF 1",
                                                "4140,3450 10 无",
                                                "1404,3675 10 PF 2",
                                                "4140,3675 10 瞬时取消静噪",
                                                "5350,14250 10 - 1 -"};
    }
    void headerAndFooter() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, expected);
        const RadioImage image = imageWithChannels(0);
        ReportRequest r = request(image, {SectionKeyAssignment}, chinese);
        r.filePath = "/home/user/radios/site 1.dat";
        RecordingSurface s;
        PrintConfigurationReport(s, r);
        QStringList got;
        for (const auto& t : s.texts)
            got << show(t);
        QCOMPARE(got, expected);
        // The two rules, from 10 % to 90 % of the width, at line 3.5 (not rounded) and at line 8, or
        // lower, 10 under the glyphs of line 7, which reach 22 a point under its top.
        QCOMPARE(s.lines.size(), std::size_t(2));
        QCOMPARE(s.lines[0].y1, 750 + 3.5 * 225);
        QCOMPARE(s.lines[1].y1, double(Y(7) + 22 * 11 + 10));
        for (const auto& l : s.lines) {
            QCOMPARE(l.x1, 1100.0);
            QCOMPARE(l.x2, 9900.0);
            QCOMPARE(l.y2, l.y1);
        }
        QCOMPARE(s.ends, 1);
        QCOMPARE(s.newPages, 0);
    }

    // A title wider than the sheet at 16 points takes the largest size that fits, still centred;
    // 40 characters are 2880 wide at 12 points.
    void titleOnANarrowSheet() {
        const RadioImage image = imageWithChannels(0);
        RecordingSurface s(3000, 15000);
        PrintConfigurationReport(s, request(image, {SectionKeyAssignment}));
        QCOMPARE(show(s.texts.front()), QString("60,750 12b Zarq KARVO Radio Programming Information"));
        QCOMPARE(s.texts[1].points, 11);
    }

    void headerModelRows_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("F9 02") << 0xF9 << 0x02 << QStringList{"KARVO(VHF2)", "", "136-150MHz"};
        QTest::newRow("outside the table") << 0xF8 << 0x73 << QStringList{"", "", ""};
    }
    void headerModelRows() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(QStringList, values);
        RadioImage image = imageWithChannels(0);
        image.setModelCode(std::uint8_t(model));
        image.setBandCode(std::uint8_t(band));
        RecordingSurface s;
        PrintConfigurationReport(s, request(image, {SectionEmbeddedMessage}));
        QCOMPARE((QStringList{textAt(s, 1, X(4), Y(4)), textAt(s, 1, X(4), Y(5)), textAt(s, 1, X(4), Y(6))}),
                 (QStringList{"Model Type", "Radio Type", "Frequency"}));
        QCOMPARE(
            (QStringList{textAt(s, 1, X(30), Y(4)), textAt(s, 1, X(30), Y(5)), textAt(s, 1, X(30), Y(6))}),
            values);
    }

    // Each ticked section on fresh pages in the fixed order; a new page only before a later one.
    void sectionPaging_data() {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("titles"); // by page
        QTest::newRow("optional features and scan")
            << QList<int>{0, 2} << 0 << QStringList{" Optional Features", "Scan Information"};
        QTest::newRow("ticked out of order print in order")
            << QList<int>{6, 3, 5} << 0 << QStringList{"DTMF", "Test Frequency", " Embedded Message"};
        QTest::newRow("only channels, none programmed")
            << QList<int>{7} << 0 << QStringList{" Channel Information"};
        QTest::newRow("only channels, 4") << QList<int>{7} << 4 << QStringList{" Channel Information"};
        QTest::newRow("only channels, 5")
            << QList<int>{7} << 5 << QStringList{" Channel Information", " Channel Information"};
        QTest::newRow("every section, 16 channels") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 16
                                                    << QStringList{" Optional Features",
                                                                   "Key Assignment",
                                                                   "Scan Information",
                                                                   "DTMF",
                                                                   "FleetCall",
                                                                   "Test Frequency",
                                                                   " Embedded Message",
                                                                   " Channel Information",
                                                                   " Channel Information",
                                                                   " Channel Information",
                                                                   " Channel Information"};
        QTest::newRow("last section not channels") << QList<int>{4} << 16 << QStringList{"FleetCall"};
    }
    void sectionPaging() {
        QFETCH(QList<int>, ticked);
        QFETCH(int, channels);
        QFETCH(QStringList, titles);
        const RadioImage image = imageWithChannels(channels);
        RecordingSurface s;
        PrintConfigurationReport(s, request(image, ticked));
        QCOMPARE(s.pages(), int(titles.size()));
        QCOMPARE(s.newPages, int(titles.size()) - 1);
        QCOMPARE(s.ends, 1);
        for (int p = 1; p <= s.pages(); ++p) {
            QCOMPARE(textAt(s, p, X(0), Y(10)), titles[p - 1]);
            // Header first, footer last on every page.
            const auto page = s.page(p);
            QCOMPARE(page.front().points, 16);
            QCOMPARE(QString::fromStdString(page.back().text), QString("- %1 -").arg(p));
            QCOMPARE(page.back().y, qint64(14250));
        }
        QCOMPARE(s.lines.size(), std::size_t(2 * s.pages()));
    }

    // Four channel blocks to a page at lines 13, 24, 35, 46.
    void channelPages_data() {
        QTest::addColumn<QList<int>>("programmed");
        QTest::addColumn<QList<QStringList>>("heads"); // per page, the heads at lines 13, 24, 35, 46
        QTest::newRow("none") << QList<int>{} << QList<QStringList>{{"", "", "", ""}};
        QTest::newRow("1 2 5 16") << QList<int>{1, 2, 5, 16}
                                  << QList<QStringList>{{"Channel1", "Channel2", "Channel5", "Channel16"}};
        QTest::newRow("five") << QList<int>{1, 2, 3, 4, 5}
                              << QList<QStringList>{{"Channel1", "Channel2", "Channel3", "Channel4"},
                                                    {"Channel5", "", "", ""}};
        QList<int> all;
        QList<QStringList> allHeads;
        for (int n = 1; n <= 16; ++n)
            all << n;
        for (int p = 0; p < 4; ++p) {
            QStringList h;
            for (int s = 1; s <= 4; ++s)
                h << QString("Channel%1").arg(4 * p + s);
            allHeads << h;
        }
        QTest::newRow("sixteen") << all << allHeads;
    }
    void channelPages() {
        QFETCH(QList<int>, programmed);
        QFETCH(QList<QStringList>, heads);
        RadioImage image = imageWithChannels(0);
        for (int n : programmed)
            image.set(addr::channelRecord(n), 0x00);
        RecordingSurface s;
        PrintConfigurationReport(s, request(image, {SectionChannelInformation}));
        QCOMPARE(s.pages(), int(heads.size()));
        for (int p = 1; p <= s.pages(); ++p) {
            QStringList got;
            for (int line : {13, 24, 35, 46})
                got << textAt(s, p, X(0), Y(line));
            QCOMPARE(got, heads[p - 1]);
        }
        // An empty list: header (10 texts), title and footer only.
        if (programmed.isEmpty())
            QCOMPARE(s.texts.size(), std::size_t(12));
    }

    void chineseChannelPage() {
        const RadioImage image = imageWithChannels(1);
        RecordingSurface s;
        PrintConfigurationReport(s, request(image, {SectionChannelInformation}, true));
        QCOMPARE(textAt(s, 1, X(0), Y(10)), QString(" 信道信息"));
        QCOMPARE(textAt(s, 1, X(0), Y(13)), QString("信道1"));
        QCOMPARE(textAt(s, 1, X(4), Y(14)), QString("接收频率[MHz]"));
    }

    // A value with no text no longer ends the report: it prints as hex and the sections go on.
    // On a page narrow for its face the longest FleetCall labels are wider than their column: each
    // such value moves right, clear of its label, and nothing else moves.
    void labelWiderThanItsColumnKeepsItsValueClear() {
        const RadioImage image = imageWithChannels(0);
        RecordingSurface s(5000, 15000);
        PrintConfigurationReport(s, request(image, {SectionFleetCall}));
        const PageGrid g = PageGrid::ForPage(5000, 15000);
        const auto gap = static_cast<std::int64_t>(s.textWidth("  "));
        int moved = 0;
        for (int line = 12; line <= 17; ++line) {
            std::vector<RecordingSurface::Text> texts;
            for (const auto& t : s.page(1))
                if (t.y == g.y(line))
                    texts.push_back(t);
            QCOMPARE(texts.size(), std::size_t(2));
            QCOMPARE(texts[0].x, g.x(4));
            const auto labelEnd = g.x(4) + static_cast<std::int64_t>(s.textWidth(texts[0].text));
            const bool wide = labelEnd + gap > g.x(40);
            moved += wide;
            QCOMPARE(texts[1].x, wide ? labelEnd + gap : g.x(40));
        }
        QVERIFY(moved > 0);
        QCOMPARE(s.at(1, g.x(4), g.y(15)).text, std::string("Data TX Modulation Delay Timer [ms]"));
        QVERIFY(s.at(1, g.x(40), g.y(15)).page == 0);
    }

    // The whole report on each paper through a real QPrinter, read back from the PDF: labels and
    // headings stand at their columns; every value prints whole, at its column or clear of the text
    // before it, smaller only where it would not fit; the file path keeps its end, its file name
    // whole; no text reaches its neighbour or runs past the sheet, and a text is cut only where it
    // would.
    void reportOnPaper_data() {
        test::AddPaperRows({{"A4", QPageSize::A4, false},
                            {"A4 on its side", QPageSize::A4, true},
                            {"A5", QPageSize::A5, false},
                            {"A5 on its side", QPageSize::A5, true},
                            {"A6", QPageSize::A6, false},
                            {"A7", QPageSize::A7, false},
                            {"B8", QPageSize::B8, false},
                            {"DL envelope", QPageSize::DLE, false}});
    }
    void reportOnPaper() {
        KARVO_REQUIRE_PDFTOTEXT();
        QFETCH(int, paper);
        QFETCH(bool, onItsSide);
        QFETCH(bool, chinese);
        const RadioImage image = imageWithLongTexts();
        ReportRequest r = request(image, {0, 1, 2, 3, 4, 5, 6, 7}, chinese);
        r.filePath = "/home/user/radios/" + std::string(400, 'x') + "/site.dat";
        PrintedPaper printed(QPageSize::PageSizeId(paper), r,
                             onItsSide ? QPageLayout::Landscape : QPageLayout::Portrait);
        QVERIFY2(!printed.failure, printed.failure ? printed.failure->c_str() : "");
        const auto pages = pdfWords(printed.dir.filePath("report.pdf"));
        QCOMPARE(pages.size(), 8);
        const double tolerance = 0.6;
        int cut = 0;
        for (int p = 0; p < 8; ++p) {
            std::map<int, QList<PdfWord>> lines;
            for (const PdfWord& w : pages[p]) {
                // Nothing past the sheet, on any side.
                QVERIFY2(w.xMin >= printed.sheet.left() - tolerance &&
                             w.xMax <= printed.sheet.right() + tolerance &&
                             w.yMin >= printed.sheet.top() - tolerance &&
                             w.yMax <= printed.sheet.bottom() + tolerance,
                         qPrintable(
                             QString("page %1: %2 at %3-%4").arg(p + 1).arg(w.text).arg(w.xMin).arg(w.xMax)));
                lines[printed.lineOf(w)].append(w);
            }
            // Each line's capitals end above the next line's.
            for (auto upper = lines.begin(); upper != lines.end() && std::next(upper) != lines.end(); ++upper)
                for (const PdfWord& a : upper->second)
                    for (const PdfWord& b : std::next(upper)->second)
                        QVERIFY2(test::pdfCapitals(a).baseline <= test::pdfCapitals(b).top + 0.3,
                                 qPrintable(QString("page %1: %2 on line %3 reaches into %4 on line %5")
                                                .arg(p + 1)
                                                .arg(a.text)
                                                .arg(upper->first)
                                                .arg(b.text)
                                                .arg(std::next(upper)->first)));
            for (auto& [line, placed] : placedOnPage(image, r, p)) {
                QList<PdfWord> words = lines[line];
                std::sort(words.begin(), words.end(),
                          [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
                const bool header = line >= 4 && line <= 7;
                const int points = header ? printed.sizes.header : printed.sizes.body;
                const double gap = printed.width("  ", points, header);
                struct Run {
                    double xMin, xMax;
                    QString text, whole;
                    const PlacedText* placed;
                };
                QList<Run> runs;
                qsizetype next = 0;
                for (const PlacedText& t : placed) {
                    const QString whole =
                        QString::fromStdString(t.text).normalized(QString::NormalizationForm_KC).remove(' ');
                    // A label prints a start of its text, a path an end, a value all of it.
                    const auto part = [&](const QString& text) {
                        return t.role == TextRole::Path ? whole.contains(text) : whole.startsWith(text);
                    };
                    Run run{0, 0, {}, whole, &t};
                    while (next < words.size() && run.text != whole && part(run.text + words[next].text)) {
                        if (run.text.isEmpty())
                            run.xMin = words[next].xMin;
                        run.text += words[next].text;
                        run.xMax = words[next].xMax;
                        ++next;
                    }
                    const QString where = QString("page %1 line %2: %3").arg(p + 1).arg(line).arg(whole);
                    QVERIFY2(!run.text.isEmpty(), qPrintable(where + " is missing"));
                    if (t.role == TextRole::Value)
                        QVERIFY2(run.text == whole, qPrintable(where + " is shortened to " + run.text));
                    if (t.role == TextRole::Path)
                        QVERIFY2(whole.endsWith(run.text) && run.text.endsWith("/site.dat"),
                                 qPrintable(where + " lost its end: " + run.text));
                    runs.append(run);
                }
                QVERIFY2(next == words.size(),
                         qPrintable(QString("page %1 line %2: more than was placed").arg(p + 1).arg(line)));
                for (qsizetype i = 0; i < runs.size(); ++i) {
                    const Run& run = runs[i];
                    const QString where =
                        QString("page %1 line %2: %3 at %4").arg(p + 1).arg(line).arg(run.text).arg(run.xMin);
                    const double column = printed.columnX(run.placed->column);
                    const double edge = i + 1 < runs.size() ? runs[i + 1].xMin - gap : printed.sheet.right();
                    const double whole = printed.width(run.placed->text, points, header);
                    if (run.placed->role == TextRole::Label || i == 0) {
                        QVERIFY2(qAbs(run.xMin - column) <= tolerance,
                                 qPrintable(where + " left its column"));
                    } else {
                        const double clear = runs[i - 1].xMax + gap;
                        QVERIFY2(run.xMin >= clear - tolerance,
                                 qPrintable(where + " is not clear of the text before"));
                        // Right of its column only as far as the text before pushes it; left of it
                        // only to fit, ending at its edge.
                        if (run.xMin > column + tolerance)
                            QVERIFY2(qAbs(run.xMin - clear) <= tolerance,
                                     qPrintable(where + " moved too far"));
                        if (run.xMin < column - tolerance)
                            QVERIFY2(qAbs(run.xMin - clear) <= tolerance ||
                                         qAbs(run.xMax - edge) <= tolerance,
                                     qPrintable(where + " moved left without need"));
                    }
                    QVERIFY2(run.xMax <= edge + tolerance,
                             qPrintable(where + (i + 1 < runs.size() ? " runs into " + runs[i + 1].text
                                                                     : QString(" runs past the sheet"))));
                    if (run.text != run.whole) {
                        ++cut;
                        QVERIFY2(run.xMin + whole > edge - tolerance,
                                 qPrintable(where + " is cut though it fits"));
                    }
                    // Smaller than the line's size only where it would not fit in it.
                    if (run.xMax - run.xMin < whole - tolerance && run.text == run.whole)
                        QVERIFY2(run.xMin + whole > edge - tolerance,
                                 qPrintable(where + " is smaller though it fits"));
                }
            }
        }
        // The file path runs past the sheet on every page, and its folders are cut there.
        QVERIFY(cut >= 8);
    }

    // The title's glyphs end above the date's, with white between them, wherever the two share a
    // stretch of the width, on every page in each language: on short sheets, where the title's Chinese
    // characters and descenders reach below its baseline, and on sheets that keep their sizes.
    // Where the type is made smaller, so do the glyphs of every line, the header block included,
    // above the glyphs of the lines under it.
    void glyphsClearOfEachOther_data() { test::AddGlyphClearanceRows(); }
    void glyphsClearOfEachOther() {
        KARVO_REQUIRE_PDFTOTEXT();
        QFETCH(int, paper);
        QFETCH(bool, onItsSide);
        QFETCH(bool, chinese);
        QFETCH(bool, everyLine);
        const RadioImage image = imageWithLongTexts();
        ReportRequest r = request(image, {0, 1, 2, 3, 4, 5, 6, 7}, chinese);
        r.filePath = "/home/jsmith/Documents/Radio programming/north site.dat";
        PrintedPaper printed(QPageSize::PageSizeId(paper), r,
                             onItsSide ? QPageLayout::Landscape : QPageLayout::Portrait);
        QVERIFY2(!printed.failure, printed.failure ? printed.failure->c_str() : "");
        const auto pages = pdfWords(printed.dir.filePath("report.pdf"));
        QCOMPARE(pages.size(), 8);
        const auto lineOf = test::PdfLineOf(printed.printer);
        for (int p = 0; p < 8; ++p) {
            const QStringList faults = test::PdfGlyphFaults(pages[p], lineOf, everyLine);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QString("page %1: ").arg(p + 1) + faults.mid(0, 5).join("\n")));
        }
    }

    // The whole report on narrow sheets set on the printer, 18 to 40 mm wide, in each language,
    // read back from the PDF: every word inside the sheet, and no two words of a line, labels,
    // headings and values among them, closer than a word space of the smaller of their sizes, so
    // that none prints over another or reads as one word with it. In the fleet list, the test
    // frequencies and the auto-dial memories each row keeps its number, and its values stand where
    // the other rows' do, under their own heading, whose start stands over them.
    void narrowSheetsOnPaper_data() { test::AddNarrowSheetRows(); }
    void narrowSheetsOnPaper() {
        KARVO_REQUIRE_PDFTOTEXT();
        QFETCH(QSizeF, sheet);
        QFETCH(bool, chinese);
        const RadioImage image = imageWithLongTexts();
        ReportRequest r = request(image, {0, 1, 2, 3, 4, 5, 6, 7}, chinese);
        r.filePath = "/home/jsmith/Documents/Radio programming/north site.dat";
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        test::SetCustomPaper(printer, sheet, dir.filePath("report.pdf"));
        QRectF area;
        {
            platform::QPrinterSurface surface(printer, chinese);
            QVERIFY(surface.begin());
            area = test::PrintableArea(printer, surface);
            const auto failure = RunConfigurationReport(surface, r);
            QVERIFY2(!failure, failure ? failure->c_str() : "");
        }
        const auto pages = pdfWords(dir.filePath("report.pdf"));
        QCOMPARE(pages.size(), 8);
        for (int p = 0; p < 8; ++p) {
            QStringList faults = test::PdfWordsPastFaults(pages[p], area) + test::PdfWordGapFaults(pages[p]);
            if (p < SectionChannelInformation)
                for (const PlacedTable& table : ReportSectionTables(p, ReportSectionLines(p, image, chinese)))
                    faults << test::PdfTableFaults(pages[p], test::PdfBaselineLineOf(printer, pages[p]),
                                                   table, area.right());
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QString("page %1: ").arg(p + 1) + faults.mid(0, 5).join("\n")));
        }
    }

    // A path a little longer than the header leaves it on a small sheet: whole where it fits the
    // sheet in the header's size, as on A4; elsewhere its start gives way.
    void filePathKeepsItsFileName_data() {
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("A5") << int(QPageSize::A5);
        QTest::newRow("A6") << int(QPageSize::A6);
    }
    void filePathKeepsItsFileName() {
        KARVO_REQUIRE_PDFTOTEXT();
        QFETCH(int, paper);
        const RadioImage image = imageWithChannels(0);
        ReportRequest r = request(image, {SectionKeyAssignment});
        r.filePath = "/home/jsmith/Documents/Radio programming/north site.dat";
        QCOMPARE(r.filePath.size(), std::size_t(55));
        PrintedPaper printed(QPageSize::PageSizeId(paper), r);
        QVERIFY2(!printed.failure, printed.failure ? printed.failure->c_str() : "");
        QString shown;
        const auto pages = pdfWords(printed.dir.filePath("report.pdf"));
        QCOMPARE(pages.size(), 1);
        for (const PdfWord& w : pages[0])
            if (printed.lineOf(w) == 7 && w.xMin > printed.columnX(29))
                shown += w.text;
        const QString path = QString::fromStdString(r.filePath).remove(' ');
        QVERIFY2(shown.endsWith("northsite.dat") && path.endsWith(shown), qPrintable(shown));
        const bool fits = printed.columnX(30) + printed.width(r.filePath, printed.sizes.header, true) <=
                          printed.sheet.right();
        QCOMPARE(shown == path, fits);
        if (paper == QPageSize::A4)
            QVERIFY(fits);
    }

    // Every paper the print setup offers, upright and on its side, in both languages: Qt's standard
    // sizes, among them a printer's own, as the setup lists them for a PDF file, and the narrow
    // custom sheets. Laid out with the printer's own face and sizes, each value prints whole, clear
    // of its neighbour and within the sheet, smaller than 6 points where it has no room in 6; the
    // path keeps its end, and its file name whole while its label has room to give up for it; no
    // line's glyphs reach the next line's, and no rule crosses a text. A4 and Letter upright keep
    // their sizes.
    void everyPaperOfThePrintSetup() {
        const RadioImage image = imageWithLongTexts();
        const int papers = test::ForEveryPaperOfThePrintSetup([&](QPrinter& printer, const test::Paper& p) {
            ReportRequest r = request(image, {0, 1, 2, 3, 4, 5, 6, 7}, p.chinese);
            r.filePath = "/home/jsmith/Documents/Radio programming/north site.dat";
            platform::QPrinterSurface measure(printer, p.chinese);
            QVERIFY(measure.begin());
            RecordingSurface s(measure);
            PrintConfigurationReport(s, r);
            checkLaidOut(s, image, r, p.name);
            const QStringList faults = test::SheetFaults(s, r.filePath);
            QVERIFY2(faults.isEmpty(), qPrintable(p.name + ": " + faults.mid(0, 5).join("\n")));
            // A4 and Letter upright have room for them: 16, 11 and 10 points.
            if ((p.id == QPageSize::A4 || p.id == QPageSize::Letter) &&
                p.orientation == QPageLayout::Portrait && !p.chinese)
                for (const auto& t : s.texts)
                    QCOMPARE(t.points, t.y == s.texts.front().y ? 16 : t.bold ? 11 : 10);
        });
        QCOMPARE(papers, test::PapersOfThePrintSetup());
    }

    void unknownValueDoesNotEndTheReport() {
        RadioImage image = imageWithChannels(1);
        image.set(addr::DtmfSpeed, 4);
        RecordingSurface s;
        QVERIFY(!RunConfigurationReport(s, request(image, {3, 4})).has_value());
        QCOMPARE(textAt(s, 1, X(40), Y(14)), QString("0x04"));
        QCOMPARE(textAt(s, 2, X(0), Y(10)), QString("FleetCall"));
        QCOMPARE(s.ends, 1);
        QCOMPARE(s.aborts, 0);
    }

    // A printer failure aborts the document (never ends it) and gives back its own description.
    void printerFailureAborts_data() {
        QTest::addColumn<int>("failNewPage");
        QTest::addColumn<int>("failText");
        QTest::addColumn<QString>("description");
        QTest::newRow("second section's page") << 1 << 0 << "The printer went offline.";
        QTest::newRow("a channel page") << 3 << 0 << "The printer went offline.";
        QTest::newRow("first text") << 0 << 1 << "The printer is out of paper.";
        QTest::newRow("mid-section text") << 0 << 40 << "The printer is out of paper.";
    }
    void printerFailureAborts() {
        QFETCH(int, failNewPage);
        QFETCH(int, failText);
        QFETCH(QString, description);
        const RadioImage image = imageWithChannels(16);
        RecordingSurface s;
        s.failNewPage = failNewPage;
        s.failText = failText;
        const auto failure = RunConfigurationReport(s, request(image, {0, 7}));
        QVERIFY(failure.has_value());
        QCOMPARE(QString::fromStdString(*failure), description);
        QCOMPARE(s.aborts, 1);
        QCOMPARE(s.ends, 0);
    }

    // The report reads the image and changes nothing in it.
    void imageUnchanged() {
        const RadioImage image = imageWithChannels(16);
        const RadioImage before = image;
        RecordingSurface s;
        PrintConfigurationReport(s, request(image, {0, 1, 2, 3, 4, 5, 6, 7}));
        QVERIFY(image == before);
    }
};

QTEST_MAIN(TestReportFrame)
#include "tst_report_frame.moc"
