/*
 * Builds and runs the DTMF editor: encode, decode and auto-dial pages whose controls write
 * straight into the document's radio image through the ByteFields in view_. The constructor runs
 * build(), which places every control in twips and sets tab order and help contexts, and
 * connectFields(), which wires lists, checks and the grid to stores; Load() fills captions and
 * lists and shows the image's values. Stepped boxes go through SteppedField rules, the ID and stun
 * codes through commitCode, and auto-dial entries through a floating CellEditor stored on each
 * keystroke and rolled back on Escape.
 */
#include "signalling/dtmf_form.h"

#include "frame/fields.h"
#include "model/autodial_view.h"
#include "platform/context_menu.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "signalling/signal_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace karvo {

using platform::Twips;

namespace {

// The window's inner size: the design's 5070 x 6285 twips less its frame and title.
constexpr int InnerWidth = 4950;
constexpr int InnerHeight = 5880;
// The pages' controls are placed below the tab strip, which the design counts in.
constexpr int PageTop = 330;
// The grid's width in twips, shared between its row header (a quarter) and its single column
// (three quarters).
constexpr int GridWidth = 2910;

// A code box whose leaving runs the window's check of the code.
class CheckedCodeField : public CodeField {
public:
    // A code box of CodeFieldLength characters; map filters each typed character, and check_ runs
    // when the box is left.
    CheckedCodeField(QLineEdit* box, std::function<QChar(QChar)> map, std::function<bool()> check)
        : CodeField(box, CodeFieldLength, std::move(map)), check_(std::move(check)) {
        setCommitOnLeave(true);
    }
    // A false check leads to refuse(); commitCode has by then shown its message and put the
    // committed text back.
    void commit() override {
        if (!check_())
            refuse();
    }

private:
    std::function<bool()> check_;
};

QChar latin(QChar c) {
    // Each ASCII character passes unchanged; anything else gives a null QChar.
    return c.unicode() < 128 ? c : QChar();
}

QChar idCodeCharacter(QChar c) {
    // Only the digits 0 to 9 pass.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c : QChar();
}

QChar dialCharacter(QChar c) {
    c = latin(c);
    if (c.isNull())
        return {};
    const char k = static_cast<char>(c.unicode());
    // Lower-case a to d become upper case before the test, so 'b' becomes 'B'; other letters keep
    // their case and pass only if IsDialCharacter accepts them.
    const char u = k >= 'a' && k <= 'd' ? static_cast<char>(k - 'a' + 'A') : k;
    return IsDialCharacter(u) ? QChar(u) : QChar();
}

// Labels end where the design ends them, with room on the left for the longer texts of the fonts
// in use here.
QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The left edge moves to at most 60 twips while the right edge stays: left 1200, width 1632
    // gives a label from 60 to 2832, 2772 twips wide.
    const int start = std::min(left, 60);
    // The label grows 40 twips above and below, keeping its text centred on the design's line.
    Twips::place(l, start, top - 40, left + width - start, height + 80);
    return l;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    Twips::place(box, left, top, width, height);
    // Every line edit built here has its context menu suppressed.
    SuppressContextMenu(box);
    return box;
}

QComboBox* list(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    Twips::place(c, left, top, width, height);
    return c;
}

QCheckBox* checkBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* b = new QCheckBox(parent);
    b->setObjectName(name);
    // Grown 40 twips above and below, as the labels are.
    Twips::place(b, left, top - 40, width, height + 80);
    return b;
}

SteppedField* stepped(QWidget* page, const char* name, const char* upName, int top, int upTop, int minimum,
                      int maximum, SteppedField::Rules rules) {
    // Tops are given in tab-widget coordinates and PageTop is taken off for the page. The box
    // spans 2500 to 3835 twips, so the up-down at 3570 sits over its right end.
    QLineEdit* box = lineEdit(page, name, 2500, top - PageTop, 1335, 300);
    auto* upDown = new UpDownButtons(minimum, maximum, page);
    upDown->setObjectName(upName);
    Twips::place(upDown, 3570, upTop - PageTop, 240, 240);
    // Raised so it stays drawn over the box it overlaps.
    upDown->raise();
    return new SteppedField(box, upDown, std::move(rules));
}

std::optional<BoxShown> shown(const DtmfShown& s) {
    // Always returns a value, so a box using it is always updated.
    return BoxShown{qs(s.text), s.value};
}

void setTabStop(QWidget* w, bool on) {
    // ClickFocus keeps the control usable with the mouse but takes it out of the Tab chain.
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

DTMFForm::DTMFForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryDtmf, StringId::DTMF, parent) {
    setObjectName("DTMFForm");
    build();
    connectFields();
}

QString DTMFForm::text(StringId id) const {
    return str(id, session_.languageChinese);
}

void DTMFForm::build() {
    // Any layout set up by the base is removed, so the fixed placements below are not overridden.
    delete layout(); // every control has its own place
    picDTMF_ = new QFrame(this);
    picDTMF_->setObjectName("picDTMF");
    picDTMF_->setFrameShape(QFrame::Box);
    SSTab1_ = new QTabWidget(picDTMF_);
    SSTab1_->setObjectName("SSTab1");
    Twips::place(SSTab1_, 150, 195, 4545, 4800);
    // The pages start without a parent; addTab reparents them to the tab widget.
    auto* encode = new QWidget;
    encode->setObjectName("encodePage");
    auto* decode = new QWidget;
    decode->setObjectName("decodePage");
    auto* memory = new QWidget;
    memory->setObjectName("autodialPage");
    SSTab1_->addTab(encode, QString());
    SSTab1_->addTab(decode, QString());
    SSTab1_->addTab(memory, QString());

    // Both read the caption each time they are called, so they follow the language in use at that
    // moment.
    const auto dCode = [this] { return ss(text(DCodeStringId)); };
    const auto off = [this] { return ss(text(OffStringId)); };
    // The rules below keep references to image and to this form, so they are valid only while both
    // exist.
    RadioImage& image = document_.image;

    // Rules for the four-step cycled fields (index 0 to 3); the speed box takes up to 2
    // characters, the others up to 4.
    const auto cycled = [&image](CycledField kind, const ByteField& field) {
        SteppedField::Rules r;
        r.maxLength = kind == CycledField::Speed ? 2 : 4;
        r.keyStep = [kind](const QString& t, int, bool up) -> std::optional<BoxShown> {
            const auto i = CycledStep(kind, ss(t), up);
            // Text that CycledStep cannot place gives no value.
            if (!i)
                return std::nullopt;
            return BoxShown{qs(CycledText(kind, *i)), *i};
        };
        r.buttonStep = [kind](const QString& t, int, int after, bool up) -> std::optional<BoxShown> {
            const auto i = CycledStep(kind, ss(t), up);
            if (!i)
                return std::nullopt;
            // A step that wraps, up onto 0 or down onto 3, puts the wrapped index back into the
            // up-down; otherwise the control's own new value after is kept. At index 3, up gives 0
            // and the control is set to 0.
            const bool wrapped = up ? *i == 0 : *i == 3;
            return BoxShown{qs(CycledText(kind, *i)), wrapped ? *i : after};
        };
        // Writes the index into the field's byte and shows the text for that index.
        r.commit = [kind, field, &image](const QString& t) -> std::optional<BoxShown> {
            const auto i = CycledCommit(kind, ss(t));
            if (!i)
                return std::nullopt;
            field.set(image, *i);
            return BoxShown{qs(CycledText(kind, *i)), *i};
        };
        return r;
    };

    // Label tops are design positions less PageTop; stepped() takes it off inside.
    lblDTMFSpeed_ = label(encode, "lblDTMFSpeed", 135, 570 - PageTop, 2190, 195);
    txtDTMFSpeed_ = stepped(encode, "txtDTMFSpeed", "updDTMFSpeed", 520, 555, 0, 3,
                            cycled(CycledField::Speed, view_.dtmfSpeed));
    lblFstDigitTime_ = label(encode, "lblFstDigitTime", 135, 990 - PageTop, 2190, 195);
    txtFstDigitTime_ = stepped(encode, "txtFstDigitTime", "updFstDigitTime", 940, 970, 0, 3,
                               cycled(CycledField::DigitTime, view_.firstDigitTime));

    // The box shows the stored number times 10: n = 25 shows "250".
    SteppedField::Rules delay;
    delay.maxLength = 4;
    delay.keyStep = [](const QString& t, int value, bool up) -> std::optional<BoxShown> {
        const int n = DigitDelayKeyStep(ss(t), value, up);
        return BoxShown{QString::number(n * 10), n};
    };
    delay.buttonStep = [](const QString& t, int before, int, bool up) {
        // The control steps its own value by 5.
        return shown(DigitDelayButtonStep(ss(t), std::clamp(before + (up ? 5 : -5), 10, 100), up));
    };
    // DigitDelayCommit always yields a number, so this commit writes every time.
    delay.commit = [this, &image](const QString& t) -> std::optional<BoxShown> {
        const int n = DigitDelayCommit(ss(t));
        view_.firstDigitDelay.set(image, n);
        return BoxShown{QString::number(n * 10), n};
    };
    lblFstDigitDelay_ = label(encode, "lblFstDigitDelay", 135, 1410 - PageTop, 2190, 195);
    txtFstDigitDelay_ =
        stepped(encode, "txtFstDigitDelay", "updFstDigitDelay", 1360, 1390, 10, 100, std::move(delay));
    lblTone_ = label(encode, "lblTone", 135, 1830 - PageTop, 2190, 195);
    // Uses the same cycle as the first digit time, stored in its own byte.
    txtTone_ = stepped(encode, "txtTone", "updTone", 1780, 1810, 0, 3,
                       cycled(CycledField::DigitTime, view_.starHashToneTime));

    SteppedField::Rules dcode;
    dcode.maxLength = 2;
    // Set only on this field's rules among those in this file.
    dcode.letterD = true;
    dcode.keyStep = [dCode](const QString& t, int value, bool up) -> std::optional<BoxShown> {
        const int v = DCodeAssignKeyStep(ss(t), value, up, dCode());
        return BoxShown{qs(DCodeAssignText(v, dCode())), v};
    };
    dcode.buttonStep = [dCode](const QString& t, int, int after, bool up) {
        return shown(DCodeAssignButtonStep(ss(t), after, up, dCode()));
    };
    // The D-code caption is read at commit time, so the shown text follows the current language.
    dcode.commit = [this, dCode, &image](const QString& t) -> std::optional<BoxShown> {
        const int v = DCodeAssignCommit(ss(t));
        view_.dCodeAssign.set(image, v);
        return BoxShown{qs(DCodeAssignText(v, dCode())), v};
    };
    lblDCodeAssign_ = label(encode, "lblDCodeAssign", 255, 2250 - PageTop, 2070, 195);
    txtDCodeAssign_ =
        stepped(encode, "txtDCodeAssign", "updDCodeAssign", 2200, 2230, 0, 16, std::move(dcode));
    // Its committed value is stored by connectFields.
    chkDTMFSideTone_ = new CheckField(checkBox(encode, "chkDTMFSideTone", 1000, 2850 - PageTop, 2310, 228));

    // Decode page.
    lblIDCode_ = label(decode, "lblIDCode", 1200, 537 - PageTop, 1632, 200);
    QLineEdit* idBox = lineEdit(decode, "txtIDCode", 2900, 480 - PageTop, 1350, 315);
    // Digits only; leaving the box runs commitCode(false).
    txtIDCode_ = new CheckedCodeField(idBox, idCodeCharacter, [this] { return commitCode(false); });
    lblGroupCode_ = label(decode, "lblGroupCode", 1200, 962 - PageTop, 1632, 200);
    cboGroupCode_ = new ListField(list(decode, "cboGroupCode", 2900, 905 - PageTop, 1350, 315));

    SteppedField::Rules reset;
    reset.maxLength = 2;
    // The Off caption is read each time, so the shown text follows the current language.
    reset.keyStep = [off](const QString& t, int value, bool up) {
        return shown(AutoResetKeyStep(ss(t), value, up, off()));
    };
    reset.buttonStep = [off](const QString& t, int, int after, bool up) {
        return shown(AutoResetButtonStep(ss(t), after, up, off()));
    };
    reset.commit = [this, off, &image](const QString& t) {
        const DtmfShown s = AutoResetCommit(ss(t), off());
        view_.autoResetTimer.set(image, s.value);
        return shown(s);
    };
    lblAutoResetTimer_ = label(decode, "lblAutoResetTimer", 1200, 1387 - PageTop, 1632, 200);
    {
        QLineEdit* box = lineEdit(decode, "txtAutoResetTimer", 2900, 1330 - PageTop, 1350, 315);
        // Built by hand rather than with stepped(): range 0 to 15, box left at 2900, and the
        // up-down at 3980 over the box's right end at 4250.
        auto* upDown = new UpDownButtons(0, 15, decode);
        upDown->setObjectName("updAutoResetTimer");
        Twips::place(upDown, 3980, 1360 - PageTop, 240, 255);
        upDown->raise();
        txtAutoResetTimer_ = new SteppedField(box, upDown, std::move(reset));
    }
    lblCallAlert_ = label(decode, "lblCallAlert", 1200, 1812 - PageTop, 1632, 200);
    cboCallAlert_ = new ListField(list(decode, "cboCallAlert", 2900, 1755 - PageTop, 1350, 315));
    lblTranspond_ = label(decode, "lblTranspond", 1200, 2237 - PageTop, 1632, 200);
    cboTranspond_ = new ListField(list(decode, "cboTranspond", 2900, 2180 - PageTop, 1350, 315));
    chkClear_ = new CheckField(checkBox(decode, "chkClear", 1780, 2880 - PageTop, 2430, 228));
    // This title and the stun type items are not among SetDTMFCaptions's texts, so they read the
    // same in both languages.
    fraStun_ = new QGroupBox(QStringLiteral("Stun"), decode);
    fraStun_->setObjectName("fraStun");
    Twips::place(fraStun_, 180, 3250 - PageTop, 4250, 1200);
    // Placed in the group box's own coordinates, so no PageTop is taken off.
    lblStunCode_ = label(fraStun_, "lblStunCode", 645, 345, 1695, 195);
    QLineEdit* stunBox = lineEdit(fraStun_, "txtStunCode", 2520, 280, 1550, 315);
    // Takes dial characters; leaving the box runs commitCode(true).
    txtStunCode_ = new CheckedCodeField(stunBox, dialCharacter, [this] { return commitCode(true); });
    lblStunType_ = label(fraStun_, "lblStunType", 1245, 780, 1095, 195);
    cboStunType_ = new ListField(list(fraStun_, "cboStunType", 2520, 720, 1524, 315));

    // Auto-dial page.
    msgAutodial_ = new EntryGrid(1, memory);
    msgAutodial_->setObjectName("msgAutodial");
    const int col0 = (GridWidth + 2) / 4; // a quarter, rounded to a whole twip
    const int col1 = GridWidth * 3 / 4;   // three quarters, the half dropped to the even twip
    // col0 = (2910 + 2) / 4 = 728 and col1 = 8730 / 4 = 2182 twips, together 2910.
    msgAutodial_->verticalHeader()->setFixedWidth(Twips::toPx(col0));
    msgAutodial_->setColumnWidth(0, Twips::toPx(col1));
    const int rowHeight = msgAutodial_->horizontalHeader()->height();
    // The height is nine times the header's height plus 7 pixels.
    msgAutodial_->setGeometry(Twips::toPx(555), Twips::toPx(560 - PageTop),
                              Twips::toPx(col0) + Twips::toPx(col1) + 7, 9 * rowHeight + 7);
    // A child of the viewport, so rectangles from cellRect place it directly over a cell; it stays
    // hidden until ShowAutodialEditor.
    txtAutodial_ = new CellEditor(msgAutodial_->viewport());
    txtAutodial_->setObjectName("txtAutodial");
    SuppressContextMenu(txtAutodial_);
    txtAutodial_->hide();

    // The base window's close button is moved onto the frame with the other controls.
    QPushButton* close = closeButton();
    close->setParent(picDTMF_);
    Twips::place(close, 1800, 5250, 1114, 370);
    cmdHelp_ = new QPushButton(picDTMF_);
    cmdHelp_->setObjectName("cmdHelp");
    Twips::place(cmdHelp_, 3081, 5250, 1114, 370);

    // Every Enter on the tab strip moves on as Tab would.
    auto* strip = new Field(SSTab1_->tabBar());
    // The strip has no value to commit when it is left.
    strip->setCommitOnLeave(false);

    const QWidget* order[] = {txtDTMFSpeed_->control(),
                              txtFstDigitTime_->control(),
                              txtFstDigitDelay_->control(),
                              txtTone_->control(),
                              txtDCodeAssign_->control(),
                              chkDTMFSideTone_->control(),
                              txtIDCode_->control(),
                              cboGroupCode_->control(),
                              txtAutoResetTimer_->control(),
                              cboCallAlert_->control(),
                              cboTranspond_->control(),
                              chkClear_->control(),
                              txtStunCode_->control(),
                              cboStunType_->control(),
                              msgAutodial_,
                              txtAutodial_,
                              close,
                              cmdHelp_,
                              SSTab1_->tabBar()};
    // Each control is chained after the one before it, from the speed box to the tab strip.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    const std::pair<QWidget*, int> help[] = {{txtDTMFSpeed_->control(), 4501},
                                             {txtFstDigitTime_->control(), 4502},
                                             {txtFstDigitDelay_->control(), 4503},
                                             {txtTone_->control(), 4504},
                                             {txtDCodeAssign_->control(), 4505},
                                             {chkDTMFSideTone_->control(), 4506},
                                             {txtIDCode_->control(), 4507},
                                             {cboGroupCode_->control(), 4508},
                                             {txtAutoResetTimer_->control(), 4509},
                                             {cboCallAlert_->control(), 4510},
                                             {cboTranspond_->control(), 4511},
                                             {chkClear_->control(), 4512},
                                             {txtStunCode_->control(), 4513},
                                             {cboStunType_->control(), 4514},
                                             {msgAutodial_, 4515},
                                             {txtAutodial_, 4515},
                                             {close, 4500},
                                             {cmdHelp_, 4500},
                                             {SSTab1_, 4500},
                                             {SSTab1_->tabBar(), 4500}};
    // The grid and its editor share one help context, and the buttons, tab widget and tab strip
    // share another.
    for (const auto& [w, id] : help)
        w->setProperty("helpContext", id);
    resize(sizeHint());
}

QSize DTMFForm::sizeHint() const {
    return {Twips::toPx(InnerWidth), Twips::toPx(InnerHeight)};
}

void DTMFForm::connectFields() {
    RadioImage& image = document_.image;
    // Returns a slot that writes each committed value into the given field's byte; the field is
    // held by value.
    const auto store = [&image](const ByteField& field) {
        return [&image, field](int value) { field.set(image, value); };
    };
    connect(chkDTMFSideTone_, &CheckField::committed, this, store(view_.dtmfSideTone));
    connect(chkClear_, &CheckField::committed, this, store(view_.clearToTranspond));
    connect(cboGroupCode_, &ListField::committed, this, [this](int index) {
        // An index with no byte leaves the image unchanged; the same holds for call alert and stun
        // type below, while transpond always writes.
        if (const auto b = GroupCodeByte(index))
            view_.groupCode.set(document_.image, *b);
    });
    connect(cboCallAlert_, &ListField::committed, this, [this](int index) {
        if (const auto b = CallAlertByte(index))
            view_.callAlert.set(document_.image, *b);
    });
    connect(cboTranspond_, &ListField::committed, this,
            [this](int index) { view_.transpond.set(document_.image, TranspondByte(index)); });
    connect(cboStunType_, &ListField::committed, this, [this](int index) {
        if (const auto b = StunTypeByte(index))
            view_.stunType.set(document_.image, *b);
    });
    connect(SSTab1_, &QTabWidget::currentChanged, this, &DTMFForm::pageChanged);

    connect(msgAutodial_, &EntryGrid::gridKeyPressed, this, &DTMFForm::autodialGridKey);
    connect(msgAutodial_, &EntryGrid::leftReleased, this,
            [this] { ShowAutodialEditor(msgAutodial_->currentGridRow(), 1); });
    txtAutodial_->acceptKey = [this](QChar c) {
        const QChar k = dialCharacter(c);
        // A dial character is taken while the text is shorter than entryLength, or when text is
        // selected and will be replaced; otherwise it is refused.
        return txtAutodial_->text().size() < AutodialView::entryLength || txtAutodial_->hasSelectedText()
                   ? k
                   : QChar();
    };
    connect(txtAutodial_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The change is worked out from the text before this edit, so pasted text is filtered by
        // the same rule as typed keys.
        const TypedChange change =
            RetypeChange(autodialBefore_.before(t), t, [](const QString& before, bool some, bool, QChar c) {
                return before.size() < AutodialView::entryLength || some ? dialCharacter(c) : QChar();
            });
        autodialUserText(change.text);
        txtAutodial_->setCursorPosition(change.cursor);
    });
    connect(txtAutodial_, &QLineEdit::textChanged, this,
            [this](const QString& t) { autodialBefore_.changed(t); });
    connect(txtAutodial_, &CellEditor::enterPressed, this, &DTMFForm::autodialEnter);
    connect(txtAutodial_, &CellEditor::escapePressed, this, &DTMFForm::autodialEscape);
    connect(txtAutodial_, &CellEditor::left, this, [this] {
        // Enter and Escape set closingEditor_ while they hide the editor, and unloading stores
        // nothing, so only other moves of the focus store and hide here.
        if (closingEditor_ || unloading_)
            return;
        if (autodialChanged_)
            storeAutodial();
        txtAutodial_->hide();
    });
}

void DTMFForm::SetDTMFCaptions() {
    setWindowTitle(text(StringId::DTMF));
    SSTab1_->setTabText(0, text(StringId::Encode));
    SSTab1_->setTabText(1, text(StringId::Decode));
    SSTab1_->setTabText(2, text(StringId::AutodialMemory));
    lblDTMFSpeed_->setText(text(StringId::DTMFSpeedDigitS));
    lblFstDigitTime_->setText(text(StringId::FirstDigitTimeMs));
    lblFstDigitDelay_->setText(text(StringId::FirstDigitDelayMs));
    lblTone_->setText(text(StringId::StarAndHashToneMs));
    lblDCodeAssign_->setText(text(StringId::DCodeAssignment));
    chkDTMFSideTone_->box()->setText(text(StringId::DTMFSideTone));
    lblIDCode_->setText(text(StringId::IDCode));
    lblGroupCode_->setText(text(StringId::GroupCode));
    lblAutoResetTimer_->setText(text(StringId::AutoResetTimerS));
    lblCallAlert_->setText(text(StringId::CallAlert));
    lblTranspond_->setText(text(StringId::Transpond));
    chkClear_->box()->setText(text(StringId::ClearToTranspond));
    lblStunCode_->setText(text(StringId::StunCode));
    lblStunType_->setText(text(StringId::StunType));
    closeButton()->setText(text(StringId::Close));
    cmdHelp_->setText(text(StringId::Help));
}

// The base Load runs first; captions are set before the values are shown.
void DTMFForm::Load() {
    EditorWindow::Load();
    const RadioImage& image = document_.image;
    cmdHelp_->hide();
    SetDTMFCaptions();

    SSTab1_->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits nothing when the index is already 0.
    pageChanged(0);

    // The item order is the index order that the Index and Byte functions map to and from.
    cboGroupCode_->addItems({text(OffStringId), "A", "B", "C", "D", "#", "*"});
    cboCallAlert_->addItems({text(OffStringId), text(StringId::Normal), text(StringId::Continuous)});
    cboTranspond_->addItems({text(OffStringId), text(StringId::Alert), text(StringId::IDCode)});
    cboStunType_->addItems({"TX Inhibit", "TX/RX Inhibit"});

    msgAutodial_->cornerLabel()->setText(text(StringId::NumberShort));
    msgAutodial_->setHorizontalHeaderLabels({text(StringId::AutodialMemory)});
    txtAutodial_->hide();

    // Captions are read once here for all the values loaded below.
    const std::string dCode = ss(text(DCodeStringId));
    const std::string off = ss(text(OffStringId));
    const auto load = [](SteppedField* f, const DtmfShown& s) { f->show({qs(s.text), s.value}); };
    load(txtDTMFSpeed_, CycledLoad(CycledField::Speed, view_.dtmfSpeed.get(image)));
    load(txtFstDigitTime_, CycledLoad(CycledField::DigitTime, view_.firstDigitTime.get(image)));
    load(txtFstDigitDelay_, DigitDelayLoad(view_.firstDigitDelay.get(image)));
    load(txtTone_, CycledLoad(CycledField::DigitTime, view_.starHashToneTime.get(image)));
    load(txtDCodeAssign_, DCodeAssignLoad(view_.dCodeAssign.get(image), dCode));
    chkDTMFSideTone_->setValue(SideToneLoad(view_.dtmfSideTone.get(image)));
    // OldIDCode and OldStunCode hold the last committed codes, which commitCode compares against
    // and falls back to.
    OldIDCode = IdCodeLoad(image);
    txtIDCode_->box()->setText(qs(OldIDCode));
    cboGroupCode_->setListIndex(GroupCodeIndex(view_.groupCode.get(image)));
    load(txtAutoResetTimer_, AutoResetLoad(view_.autoResetTimer.get(image), off));
    cboCallAlert_->setListIndex(CallAlertIndex(view_.callAlert.get(image)));
    cboTranspond_->setListIndex(TranspondIndex(view_.transpond.get(image)));
    chkClear_->setValue(ClearToTranspondLoad(view_.clearToTranspond.get(image)));
    OldStunCode = StunCodeLoad(image);
    txtStunCode_->box()->setText(qs(OldStunCode));
    // An empty stun code disables the stun type; otherwise its enabled state is left as it is.
    if (OldStunCode.empty())
        setStunTypeEnabled(false);
    cboStunType_->setListIndex(StunTypeIndex(view_.stunType.get(image)));

    // Rows run from 1 to entryCount in the single column 1.
    for (int n = 1; n <= AutodialView::entryCount; ++n)
        msgAutodial_->setCell(n, 1, qs(AutodialEntryText(image, n)));

    // The first control gets the focus with its text selected, ready to be typed over.
    txtDTMFSpeed_->box()->setFocus(Qt::TabFocusReason);
    txtDTMFSpeed_->box()->selectAll();
    // When hosted in an MDI sub-window, the frame resizes to fit the form.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->adjustSize();
}

void DTMFForm::pageChanged(int page) {
    // The stun controls are tab stops only while the decode page is shown.
    setTabStop(txtStunCode_->control(), page == 1);
    setTabStop(cboStunType_->control(), page == 1);
    msgAutodial_->setPageShown(page == 2);
}

void DTMFForm::setStunTypeEnabled(bool on) {
    lblStunType_->setEnabled(on);
    cboStunType_->control()->setEnabled(on);
}

bool DTMFForm::commitCode(bool stun) {
    // True accepts the code. While a refusal's message is up, or during unload, leaving a box
    // commits nothing.
    if (refusing_ || unloading_)
        return true;
    QLineEdit* box = stun ? txtStunCode_->box() : txtIDCode_->box();
    std::string& old = stun ? OldStunCode : OldIDCode;
    const std::string typed = ss(box->text());
    // A loaded stun code with bytes the box cannot type, passed through untouched, stays as the
    // radio holds it rather than being cut down to nothing.
    if (stun && typed == old && StunCodeInput(old) != old)
        return true;
    const CodeCommit c =
        stun ? CommitStunCode(document_.image, typed, old) : CommitIdCode(document_.image, typed, old);
    // The last committed code is updated whether or not this commit was refused.
    old = c.committed;
    if (stun)
        if (const auto enabled = StunTypeEnabledAfter(c))
            setStunTypeEnabled(*enabled);
    if (!c.refused)
        return true;
    // The box keeps the focus, wherever it was going: to another control of this window, its frame
    // or another window. A click that was taking it there is dropped.
    refusing_ = true;
    platform::MsgSpec spec;
    spec.text = session_.languageChinese ? QStringLiteral("无效数据。") : QStringLiteral("Invalid Data.");
    spec.title = platform::ErrorTitle(session_.languageChinese);
    spec.icon = platform::MsgIcon::Critical;
    platform::ask(spec, this);
    // The box shows the committed code again before taking the focus back.
    box->setText(qs(c.committed));
    (stun ? txtStunCode_ : txtIDCode_)->takeFocusBack();
    refusing_ = false;
    return false;
}

void DTMFForm::ShowAutodialEditor(int row, int col) {
    // A row that AutodialView does not accept is ignored.
    if (!AutodialView::valid(row))
        return;
    msgAutodial_->setCurrentGridCell(row, col);
    autodialRow_ = row;
    autodialChanged_ = false;
    txtAutodial_->setGeometry(msgAutodial_->cellRect(row, col));
    const QString cell = msgAutodial_->cell(row, col);
    txtAutodial_->setText(cell);
    OldAutodialText = cell;
    // The entry's bytes and the cell's text are saved so Escape can put both back.
    const auto bytes = document_.image.range(AutodialView::entryAddress(row), AutodialView::entryLength);
    oldAutodialBytes_.assign(bytes.begin(), bytes.end());
    txtAutodial_->show();
    txtAutodial_->raise();
    txtAutodial_->selectAll();
    txtAutodial_->setFocus(Qt::OtherFocusReason);
}

void DTMFForm::autodialGridKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter opens the editor on the current row.
        event->accept();
        ShowAutodialEditor(msgAutodial_->currentGridRow(), 1);
        return;
    }
    const Qt::KeyboardModifiers m = event->modifiers();
    const QString t = event->text();
    // Keys giving no single ASCII character, or held with Ctrl or Alt, are left for others to
    // handle.
    if (t.size() != 1 || t.front().unicode() >= 128 || (m & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    char key = static_cast<char>(t.front().unicode());
    bool shift = false;
    if (key == '#' || key == '*') {
        // Typing '*' gives key '8' with shift set.
        shift = true; // Shift+3 and Shift+8 on the main keyboard
        key = key == '#' ? '3' : '8';
    } else if (key >= '0' && key <= '9' && (m & Qt::ShiftModifier) && !(m & Qt::KeypadModifier)) {
        return; // Shift with another digit does nothing at all
    }
    const auto typed = AutodialGridKey(key, shift);
    // A key that AutodialGridKey gives nothing for is left unaccepted.
    if (!typed)
        return;
    event->accept();
    ShowAutodialEditor(msgAutodial_->currentGridRow(), 1);
    // The typed character becomes the whole entry, replacing the old text, with the cursor after
    // it.
    autodialUserText(QString(QChar(*typed)));
    txtAutodial_->setCursorPosition(1);
}

void DTMFForm::autodialUserText(const QString& t) {
    // Every change is stored into the image and the grid cell at once, not only when the editor
    // closes.
    autodialChanged_ = true;
    if (txtAutodial_->text() != t)
        txtAutodial_->setText(t);
    msgAutodial_->setCell(autodialRow_, 1, t);
    storeAutodial();
}

void DTMFForm::storeAutodial() {
    StoreAutodialEntry(document_.image, autodialRow_, ss(txtAutodial_->text()));
}

void DTMFForm::hideAutodialEditor() {
    // The flag is set while the focus moves, so the editor's left handler does not store and hide
    // a second time.
    closingEditor_ = true;
    msgAutodial_->setFocus(Qt::OtherFocusReason);
    txtAutodial_->hide();
    closingEditor_ = false;
}

void DTMFForm::autodialEnter() {
    if (autodialChanged_)
        storeAutodial();
    msgAutodial_->setCell(autodialRow_, 1, txtAutodial_->text());
    hideAutodialEditor();
    // The grid moves to the row that AutodialRowAfterEnter gives for the row just edited.
    msgAutodial_->setCurrentGridCell(AutodialRowAfterEnter(autodialRow_), 1);
}

void DTMFForm::autodialEscape() {
    // The entry goes back to its bytes as they were when the editor was placed, not to what the
    // entry rules would make of the text they show.
    if (autodialChanged_) {
        // The saved bytes are written back, and the saved text is shown in the editor and the
        // cell.
        document_.image.write(AutodialView::entryAddress(autodialRow_), oldAutodialBytes_);
        txtAutodial_->setText(OldAutodialText);
        msgAutodial_->setCell(autodialRow_, 1, OldAutodialText);
        autodialChanged_ = false;
    }
    hideAutodialEditor();
}

void DTMFForm::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    // Nothing is laid out while the window is minimised.
    if (isMinimized())
        return;
    const bool maximised = parentWidget() && parentWidget()->isMaximized();
    // The frame's border is dropped while the hosting window is maximised.
    picDTMF_->setFrameShape(maximised ? QFrame::NoFrame : QFrame::Box);
    const int margin = Twips::toPx(20);
    // The frame leaves a 20-twip margin and never gets a negative size.
    picDTMF_->setGeometry(0, 0, std::max(0, width() - margin), std::max(0, height() - margin));
}

void DTMFForm::UnloadStep() {
    // Set first, and every Field stops committing before the base step, so focus changes during
    // teardown write nothing and show no message.
    unloading_ = true;
    for (Field* field : findChildren<Field*>())
        field->stopCommitting();
    EditorWindow::UnloadStep();
}

} // namespace karvo
