#include "program_fixture.h"

#include <QLayout>
#include <QStyle>
#include <QStyleOptionTitleBar>

using namespace karvo;
using namespace karvo::test;

// Every child window opened through the program's own child windows: its frame holds the content
// that the load step laid out, and the title bar has room for the caption.
class TestProgramChildFrames : public QObject {
    Q_OBJECT
private slots:
    void frameHoldsContent_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("chinese");
        for (const auto& [name, index] : childWindowList())
            for (bool chinese : {false, true})
                QTest::addRow("%s %s", name, chinese ? "zh" : "en") << index << chinese;
    }

    void frameHoldsContent() {
        QFETCH(int, index);
        QFETCH(bool, chinese);
        presetSettings({{"Language", chinese ? "1" : "0"}});
        Running r;
        QCOMPARE(r.state.session.languageChinese, chinese);
        QMdiSubWindow* frame = r.openChild(index);
        QVERIFY(frame);
        QTRY_VERIFY(frame->isVisible());
        QWidget* content = frame->widget();

        // What the content asks for, worked out here from the widget itself.
        QSize need = content->minimumSize();
        if (content->layout())
            need = need.expandedTo(content->sizeHint());
        const QSize inner = frame->contentsRect().size();
        QVERIFY2(inner.width() >= need.width() && inner.height() >= need.height(),
                 qPrintable(QString("inner %1x%2, content needs %3x%4")
                                .arg(inner.width())
                                .arg(inner.height())
                                .arg(need.width())
                                .arg(need.height())));
        QVERIFY(content->width() >= need.width() && content->height() >= need.height());
        QVERIFY(!frame->windowTitle().trimmed().isEmpty());
        // The caption as the frame lays out its title bar: within its border, beside its buttons.
        const QString title = frame->windowTitle();
        const QMargins border = frame->contentsMargins();
        QStyleOptionTitleBar bar;
        bar.initFrom(frame);
        bar.titleBarFlags = frame->windowFlags();
        bar.subControls = QStyle::SC_All;
        bar.text = title;
        bar.rect = QRect(border.left(), border.left(), frame->width() - border.left() - border.right(),
                         border.top() - border.left());
        const int labelWidth =
            frame->style()
                ->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, frame)
                .width();
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true); // as the style paints an active title
        const QFontMetrics metrics(titleFont);
        // The style keeps a pixel or two around the text inside the label.
        QCOMPARE(metrics.elidedText(title, Qt::ElideRight, labelWidth - 4), title);
    }
};

KARVO_PROGRAM_TEST_MAIN(TestProgramChildFrames)
#include "tst_program_child_frames.moc"
