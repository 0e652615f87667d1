/*
 * Tests for the About box and the background tiling helpers that sit beside it. The box is reached
 * only through AboutForm::Show, which hands back the one live box while it exists, so cleanup
 * deletes any box left over and each test builds a new one. The tests check the captions in each
 * language, the fixed size and control geometry, that Close destroys the box and clears
 * instance(), and that the box is not modal. The tiling tests check that TileOrigins lays a grid
 * of tile origins and that the background painters fill an MDI area's brush texture with repeated
 * copies of the tile.
 */
#include "shell/about_form.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace karvo;

class TestAboutForm : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs cleanup after each test function, so a box left by one test is never handed back
    // by Show in the next test.
    void cleanup() {
        if (AboutForm::instance())
            delete AboutForm::instance();
    }

    // Each row gives the language flag and the expected title, Close caption and label lines for
    // that language.
    void captionsByLanguage_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("English") << false << "About KARVO"
                                 << "&Close"
                                 << QStringList{"KARVO RADIO PROGRAMMING SOFTWARE", "FOR KARVO", "",
                                                "VERSION 1.00", "RELEASE 11/04/2010"};
        QTest::newRow("Chinese") << true << "关于 KARVO"
                                 << "关闭(&C)"
                                 << QStringList{"KARVO对讲机编程软件", "用于KARVO", "", "版本 1.00",
                                                "发布2010/11/04"};
    }
    void captionsByLanguage() {
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        QFETCH(QString, close);
        QFETCH(QStringList, lines);
        AboutForm* box = AboutForm::Show(chinese);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->cmdClose->text(), close);
        // The label text is split on newlines so it is checked line by line. The empty middle
        // entry is a blank line between the two upper lines and the version lines.
        QCOMPARE(box->LblAbout->text().split('\n'), lines);
    }

    void shapeOfTheBox() {
        AboutForm* box = AboutForm::Show(false);
        QCOMPARE(box->objectName(), QString("AboutForm"));
        // At 15 twips per pixel, 4890 / 15 = 326 and 2820 / 15 = 188.
        QCOMPARE(box->size(), QSize(326, 188)); // 4890 x 2820 twips
        QVERIFY(box->isWindow());
        QVERIFY(!box->parentWidget());
        // With neither hint set, the title bar shows no close button and no system menu, so the
        // Close button is the box's own way out.
        QVERIFY(!(box->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(box->windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(box->cmdClose->geometry(), QRect(120, 152, 68, 25));
        QCOMPARE(box->LblAbout->geometry(), QRect(72, 8, 241, 111));
        QCOMPARE(box->Frame1->frameShape(), QFrame::HLine);
        QCOMPARE(box->Picture1->pos(), QPoint(34, 17));
        QVERIFY(!box->Picture1->pixmap().isNull());
        // The picture label is exactly the size of its pixmap, and the pixmap is drawn at 34,17.
        QCOMPARE(box->Picture1->size(), box->Picture1->pixmap().size());
    }

    // A second Show returns the same pointer instead of building a second box. QTRY_COMPARE keeps
    // the event loop running until the destroyed signal arrives, so the test also passes if the
    // box is destroyed later than the click. Once instance() is null, Show(true) builds a new box,
    // and its Chinese Close caption proves it is new.
    void oneBoxAtATimeAndCloseUnloadsIt() {
        AboutForm* first = AboutForm::Show(false);
        AboutForm* second = AboutForm::Show(false);
        QCOMPARE(first, second);
        QVERIFY(first->isVisible());
        QSignalSpy destroyed(first, &QObject::destroyed);
        first->cmdClose->click();
        QTRY_COMPARE(destroyed.count(), 1);
        QVERIFY(!AboutForm::instance());
        AboutForm* third = AboutForm::Show(true);
        QVERIFY(third);
        QCOMPARE(third->cmdClose->text(), QString("关闭(&C)"));
    }

    // The main window stays enabled and no modal widget is active, so the About box does not block
    // the rest of the program.
    void mainWindowStaysUsable() {
        QMainWindow main;
        main.show();
        AboutForm::Show(false);
        QVERIFY(main.isEnabled());
        QVERIFY(!AboutForm::instance()->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // For a 1024 x 768 area and 100 x 100 tiles, x runs 0, 100 … 1000 (11 values) and y runs 0 …
    // 700 (8 values), giving 88 origins. The last origin, 1000,700, starts a tile that is cut off
    // at the edge. A zero-width tile gives an empty list.
    void tileOrigins() {
        const QList<QPoint> origins = TileOrigins(QSize(1024, 768), QSize(100, 100));
        QCOMPARE(origins.size(), 11 * 8);
        QCOMPARE(origins.first(), QPoint(0, 0));
        QCOMPARE(origins.last(), QPoint(1000, 700));
        QVERIFY(origins.contains(QPoint(500, 300)));
        QVERIFY(TileOrigins(QSize(1024, 768), QSize(0, 100)).isEmpty());
    }

    void tiledBackground() {
        QMdiArea area;
        const QPixmap tile = BackgroundTile();
        TileMDIBkgd(area, QSize(200, 150), tile);
        const QImage painted = area.background().texture().toImage();
        QCOMPARE(painted.size(), QSize(200, 150));
        // Sampling at 67,67 checks that the tile repeats: that point must match the tile's own
        // pixel 3,3.
        QCOMPARE(painted.pixel(64 + 3, 64 + 3), tile.toImage().pixel(3, 3));
    }

    // TileBackground sizes the texture to the primary screen. Its bottom-right pixel must equal
    // the tile pixel found by taking each coordinate modulo the tile size, which shows the last,
    // partial tile is drawn.
    void backgroundTiledOverTheScreen() {
        QMdiArea area;
        TileBackground(area);
        const QImage painted = area.background().texture().toImage();
        QCOMPARE(painted.size(), QGuiApplication::primaryScreen()->size());
        const QImage tile = BackgroundTile().toImage();
        QCOMPARE(painted.pixel(painted.width() - 1, painted.height() - 1),
                 tile.pixel((painted.width() - 1) % tile.width(), (painted.height() - 1) % tile.height()));
    }
};

QTEST_MAIN(TestAboutForm)
#include "tst_about_form.moc"
