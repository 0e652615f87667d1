/*
 * Builds and runs the scan settings editor: a framed panel of labelled list, code and numeric
 * fields placed in twips, whose committed values are written into the radio image through view_'s
 * byte and word fields. Load sets the captions and priority modes in the session language, applies
 * the stored mode, then loads each box from the image. Picking a priority mode enables or disables
 * the channel and look back boxes, rebuilds the revert list and announces the change.
 * oldPriorityText_ and oldRevertText_ hold the last accepted texts, which the mode step and the
 * channel check compare against.
 */
#include "settings/scan_form.h"

#include "frame/fields.h"
#include "model/priority_link.h"
#include "platform/context_menu.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <memory>

namespace karvo {

using platform::Twips;

namespace {

// The window's inner size: the design's 5895 x 5175 twips less its frame and title.
constexpr int InnerWidth = 5775;
constexpr int InnerHeight = 4765;
// All positions are twips inside the panel: each box starts 2850 from the left and is 2250 wide
// and 315 tall, so its right edge is at 5100.
constexpr int BoxLeft = 2850;
constexpr int BoxWidth = 2250;
constexpr int BoxHeight = 315;
// The lists run on past the boxes' right edge so that the longest revert item shows whole.
constexpr int ListWidth = 2550;

// Look back time: position n is 0.45 + 0.05 n seconds, typed with a point.
class LookBackRule : public NumericRule {
public:
    // Positions run from 1 to 91, so the range is 0.50 s (0.45 + 0.05 × 1) to 5.00 s (0.45 + 0.05
    // × 91).
    LookBackRule() : NumericRule(1, 91, 4) {}
    QString display(int position) const override { return qs(LookBackText(position)); }
    bool accepts(QChar c) const override {
        // ASCII digits only, because isDigit alone would also pass digits from other scripts.
        return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('.');
    }
    int keyStep(const QString& text, int position, bool up) const override {
        return LookBackKeyStep(ss(text), position, up);
    }
    int clickStep(const QString& text, int positionAfter, bool up) const override {
        // Only the position of the button step result is used.
        return LookBackButtonStep(ss(text), positionAfter, up).position;
    }
    Commit commit(const QString& text) const override {
        const int n = LookBackPositionFromText(ss(text));
        // Whatever was typed is replaced by display(n), the canonical text for the parsed
        // position.
        return {n, display(n), n};
    }
};

// Dropout delay and TX dwell time: whole seconds 0 to 300.
class DelayRule : public NumericRule {
public:
    DelayRule() : NumericRule(0, 300, 3) {}
    int keyStep(const QString& text, int position, bool up) const override {
        return DelayKeyStep(ss(text), position, up);
    }
    int clickStep(const QString& text, int positionAfter, bool up) const override {
        return DelayButtonStep(ss(text), positionAfter, up).position;
    }
    // The committed text is the decimal form of the parsed seconds, so the box always shows the
    // value that is stored.
    Commit commit(const QString& text) const override {
        const int v = DelaySecondsFromText(ss(text));
        return {v, QString::number(v), v};
    }
};

QLabel* label(QWidget* parent, const char* name, int boxTop) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label spans x 60 up to 180 twips short of the box (width 2850 − 60 − 180 = 2610) and is
    // right-aligned so its text ends beside the box.
    Twips::place(l, 60, boxTop, BoxLeft - 60 - 180, BoxHeight);
    return l;
}

QComboBox* list(QWidget* parent, const char* name, int top) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    Twips::place(c, BoxLeft, top, ListWidth, BoxHeight);
    return c;
}

QLineEdit* box(QWidget* parent, const char* name, int top) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    Twips::place(b, BoxLeft, top, BoxWidth, BoxHeight);
    SuppressContextMenu(b);
    return b;
}

// A numeric box with its up-down over the box's right end.
NumericField* numeric(QWidget* parent, const char* name, const char* upDownName, int top, int upTop,
                      std::unique_ptr<NumericRule> rule) {
    QLineEdit* b = box(parent, name, top);
    auto* upDown = new UpDownButtons(rule->minimum, rule->maximum, parent);
    upDown->setObjectName(upDownName);
    // The up-down sits at x 4824 and is 240 wide, ending at 5064 inside the box's right edge at
    // 5100. Each caller passes a top 32 twips under the box top (1277 gives 1309). raise() keeps
    // it drawn over the line edit created just before it.
    Twips::place(upDown, 4824, upTop, 240, 250);
    upDown->raise();
    // The NumericField takes ownership of the rule.
    return new NumericField(b, upDown, std::move(rule));
}

// Returns a null QChar for anything other than an ASCII digit; this is the filter given to the
// priority channel box.
QChar digitOnly(QChar c) {
    return c.isDigit() && c.unicode() < 128 ? c : QChar();
}

} // namespace

ScanForm::ScanForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryScan, StringId::ScanInformation, parent) {
    setObjectName("ScanForm");
    // build must come first so the fields exist when connectFields wires their signals.
    build();
    connectFields();
}

QString ScanForm::text(StringId id) const {
    // The language flag is read on each call, so captions follow the session setting in force when
    // Load runs.
    return str(id, session_.languageChinese);
}

QLineEdit* ScanForm::txtPriorityCH() const {
    return txtPriorityCH_->box();
}

void ScanForm::build() {
    delete layout(); // every control has its own place
    picScanInfo_ = new QFrame(this);
    picScanInfo_->setObjectName("picScanInfo");
    picScanInfo_->setFrameShape(QFrame::Box);
    QWidget* p = picScanInfo_;

    lblPriority_ = label(p, "lblPriority", 360);
    cboPriority_ = new ListField(list(p, "cboPriority", 360));
    lblPriorityCH_ = label(p, "lblPriorityCH", 826);
    // The priority channel box takes only ASCII digits, through digitOnly.
    txtPriorityCH_ = new CodeField(box(p, "txtPriorityCH", 826), 2, digitOnly);
    // Leaving the box commits it, which ShowPriorityChannelNo depends on to store a value set from
    // outside.
    txtPriorityCH_->setCommitOnLeave(true);
    lblLookBackTimeA_ = label(p, "lblLookBackTimeA", 1277);
    txtLookBackTimeA_ =
        numeric(p, "txtLookBackTimeA", "updLookBackTimeA", 1277, 1309, std::make_unique<LookBackRule>());
    lblLookBackTimeB_ = label(p, "lblLookBackTimeB", 1728);
    txtLookBackTimeB_ =
        numeric(p, "txtLookBackTimeB", "updLookBackTimeB", 1728, 1760, std::make_unique<LookBackRule>());
    lblRevertCH_ = label(p, "lblRevertCH", 2179);
    cboRevertCH_ = new ListField(list(p, "cboRevertCH", 2179));
    lblDropoutDelayTime_ = label(p, "lblDropoutDelayTime", 2645);
    txtDropoutDelayTime_ =
        numeric(p, "txtDropoutDelayTime", "updDropoutDelayTime", 2645, 2677, std::make_unique<DelayRule>());
    lblTXDwellTime_ = label(p, "lblTXDwellTime", 3100);
    txtTXDwellTime_ =
        numeric(p, "txtTXDwellTime", "updTXDwellTime", 3100, 3132, std::make_unique<DelayRule>());

    // The inherited close button is moved into the panel so that it lies inside the frame with the
    // other controls.
    QPushButton* close = closeButton();
    close->setParent(p);
    Twips::place(close, 2400, 4150, 1100, 370);
    cmdHelp_ = new QPushButton(p);
    cmdHelp_->setObjectName("cmdHelp");
    Twips::place(cmdHelp_, 4440, 4150, 1100, 370);

    QWidget* const order[] = {cboPriority_->control(),
                              txtPriorityCH_->control(),
                              txtLookBackTimeA_->control(),
                              txtLookBackTimeB_->control(),
                              cboRevertCH_->control(),
                              txtDropoutDelayTime_->control(),
                              txtTXDwellTime_->control(),
                              close,
                              cmdHelp_};
    // Chains each consecutive pair, so nine widgets give eight setTabOrder calls, running top to
    // bottom and then to the two buttons.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Each control carries a helpContext property, and both buttons share one id.
    const std::pair<QWidget*, int> help[] = {{cboPriority_->control(), 4401},
                                             {txtPriorityCH_->control(), 4402},
                                             {txtLookBackTimeA_->control(), 4403},
                                             {txtLookBackTimeB_->control(), 4404},
                                             {cboRevertCH_->control(), 4405},
                                             {txtDropoutDelayTime_->control(), 4406},
                                             {txtTXDwellTime_->control(), 4407},
                                             {close, 4400},
                                             {cmdHelp_, 4400}};
    for (const auto& [w, id] : help)
        w->setProperty("helpContext", id);
    resize(sizeHint());
}

QSize ScanForm::sizeHint() const {
    return {Twips::toPx(InnerWidth), Twips::toPx(InnerHeight)};
}

void ScanForm::connectFields() {
    // A change reapplies the mode layout at once, while only a commit writes the mode byte.
    connect(cboPriority_, &ListField::changed, this, &ScanForm::priorityModeClick);
    connect(cboPriority_, &ListField::committed, this, [this](int index) {
        // A mode byte with no item stays until the user picks a mode.
        if (index >= 0)
            view_.priorityMode.set(document_.image, index);
    });
    connect(txtPriorityCH_, &CodeField::committed, this, &ScanForm::ValidatePriorityChannel);
    connect(txtLookBackTimeA_, &NumericField::committed, this,
            [this](int n) { view_.lookBackTimeA.set(document_.image, n); });
    connect(txtLookBackTimeB_, &NumericField::committed, this,
            [this](int n) { view_.lookBackTimeB.set(document_.image, n); });
    connect(txtDropoutDelayTime_, &NumericField::committed, this,
            [this](int v) { view_.dropoutDelayTime.set(document_.image, v); });
    connect(txtTXDwellTime_, &NumericField::committed, this,
            [this](int v) { view_.txDwellTime.set(document_.image, v); });
    // The current revert text is recorded on change, and priorityModeClick reads it back as the
    // previous revert code.
    connect(cboRevertCH_, &ListField::changed, this,
            [this] { oldRevertText_ = cboRevertCH_->list()->currentText(); });
    connect(cboRevertCH_, &ListField::committed, this, [this] {
        // An item that matches none of the revert captions gives -1, and nothing is written.
        const int code = revertCodeOf(cboRevertCH_->list()->currentText());
        if (code >= 0)
            view_.revertChannel.set(document_.image, code);
    });
}

// Maps an item back to its code by comparing it with the captions for codes 0 to 3 in the current
// language, so it matches only while the language is the one the list was filled in. Empty or
// unknown text gives -1.
int ScanForm::revertCodeOf(const QString& item) const {
    if (item.isEmpty())
        return -1;
    for (int code = 0; code <= 3; ++code)
        if (item == text(static_cast<StringId>(RevertCodeStringId(code))))
            return code;
    return -1;
}

void ScanForm::Load() {
    EditorWindow::Load();
    RadioImage& image = document_.image;
    cmdHelp_->hide();
    lblPriority_->setText(text(StringId::Priority));
    lblPriorityCH_->setText(text(StringId::PriorityChannel));
    lblLookBackTimeA_->setText(text(StringId::LookBackTimeAS));
    lblLookBackTimeB_->setText(text(StringId::LookBackTimeBS));
    lblRevertCH_->setText(text(StringId::RevertChannel));
    lblDropoutDelayTime_->setText(text(StringId::DropoutDelayTimeS));
    lblTXDwellTime_->setText(text(StringId::TxDwellTimeS));
    cmdHelp_->setText(text(StringId::Help));

    QStringList modes;
    for (int id : PriorityModeStringIds)
        modes << text(static_cast<StringId>(id));
    cboPriority_->addItems(modes);

    // The revert byte is read before the mode step, which hands the image to ApplyPriorityMode,
    // and is written back below.
    const int revertByte = view_.revertByte.get(image);
    const int mode = PriorityModeIndex(view_.priorityMode.get(image));
    if (mode < 0)
        priorityModeClick(-1); // a mode byte with no item: the None layout, nothing written
    else
        cboPriority_->setListIndex(mode);

    txtPriorityCH_->box()->setText(qs(PriorityChannelLoadText(view_.priorityChannel.get(image))));
    // This is the baseline that ValidatePriorityChannel reads the previous channel number from.
    oldPriorityText_ = txtPriorityCH_->box()->text();

    const std::pair<NumericField*, ByteField> lookBacks[] = {{txtLookBackTimeA_, view_.lookBackTimeA},
                                                             {txtLookBackTimeB_, view_.lookBackTimeB}};
    for (const auto& [field, byte] : lookBacks) {
        const NumericShown shown = LookBackLoad(byte.get(image));
        field->load(shown.position, qs(shown.text));
    }

    view_.revertByte.set(image, revertByte);
    // The position is chosen against the item count that the mode step has just filled.
    cboRevertCH_->setListIndex(RevertPositionOnLoad(revertByte, cboRevertCH_->list()->count()));
    oldRevertText_ = cboRevertCH_->list()->currentText();

    const std::pair<NumericField*, WordField> delays[] = {{txtDropoutDelayTime_, view_.dropoutDelayTime},
                                                          {txtTXDwellTime_, view_.txDwellTime}};
    for (const auto& [field, word] : delays) {
        const int w = word.get(image);
        // The word is split into low and high bytes: 300 (0x012C) gives DelayLoad(44, 1).
        const NumericShown shown = DelayLoad(w & 0xFF, w >> 8);
        field->load(shown.position, qs(shown.text));
    }

    cboPriority_->control()->setFocus(Qt::TabFocusReason);
    // When hosted in an MDI frame, the frame is shrunk or grown to fit the form's sizeHint.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->adjustSize();
}

void ScanForm::priorityModeClick(int index) {
    // The previous revert code comes from the last recorded revert text, so the mode step can take
    // it into account.
    const int previousRevert = revertCodeOf(oldRevertText_);
    const PriorityModeOutcome out = ApplyPriorityMode(document_.image, index, previousRevert);
    // Only indexes 0 to 2 are passed on; the -1 used at load for an unlisted mode byte is skipped.
    if (index >= 0 && index <= 2)
        priority_link::ModeChosen(document_, session_, static_cast<priority_link::PriorityMode>(index));
    // Disabling the channel box also clears its text.
    if (!out.channelBoxEnabled)
        txtPriorityCH_->box()->clear();
    lblPriorityCH_->setEnabled(out.channelBoxEnabled);
    txtPriorityCH_->control()->setEnabled(out.channelBoxEnabled);
    for (NumericField* f : {txtLookBackTimeA_, txtLookBackTimeB_}) {
        f->control()->setEnabled(out.lookBackEnabled);
        f->upDown()->setEnabled(out.lookBackEnabled);
    }
    lblLookBackTimeA_->setEnabled(out.lookBackEnabled);
    lblLookBackTimeB_->setEnabled(out.lookBackEnabled);

    cboRevertCH_->clearItems();
    QStringList items;
    for (int code : out.revertCodes)
        items << text(static_cast<StringId>(RevertCodeStringId(code)));
    cboRevertCH_->addItems(items);
    // Selects the item whose code matches the revert code the mode step chose.
    const auto at = std::find(out.revertCodes.begin(), out.revertCodes.end(), out.revertCode);
    cboRevertCH_->setListIndex(static_cast<int>(at - out.revertCodes.begin()));
    oldRevertText_ = cboRevertCH_->list()->currentText();

    bench_.imageChanges().announce(ImageArea::PriorityMode, this);
}

void ScanForm::ValidatePriorityChannel() {
    QLineEdit* b = txtPriorityCH_->box();
    const bool fixed = cboPriority_->listIndex() == PriorityFixedMode;
    const PriorityChannelCheck check =
        CheckPriorityChannel(document_.image, ss(b->text()), LeadingNumber(oldPriorityText_), fixed);
    // A refusal only shows the error; the box text is still replaced by the check's text below.
    if (check.refused) {
        platform::MsgSpec spec;
        spec.text = session_.languageChinese
                        ? QStringLiteral("必须从已编程的信道中\n选择信道。")
                        : QStringLiteral("Channel must be selected\nfrom the programmed Channel's");
        spec.title = platform::ErrorTitle(session_.languageChinese);
        spec.icon = platform::MsgIcon::Critical;
        platform::ask(spec, this);
    }
    b->setText(qs(check.text()));
    priority_link::ChannelAccepted(document_, session_, check.channel);
    session_.priorityChannelInvalid = check.priorityChannelInvalid;
    // Other editors are notified only when the check yields a channel other than 0.
    if (check.channel != 0)
        bench_.imageChanges().announce(ImageArea::PriorityChannel, this);
    oldPriorityText_ = b->text();
}

void ScanForm::ShowImageChange(ImageArea area) {
    // Only priority channel changes are shown here; other areas are ignored.
    if (area == ImageArea::PriorityChannel)
        ShowPriorityChannelNo(session_.priorityChannelNo);
}

void ScanForm::ShowPriorityChannelNo(int channel) {
    // The channel editor's choice is not stored here yet: leaving the box stores it.
    txtPriorityCH_->box()->setText(QString::number(channel));
    txtPriorityCH_->markEdited();
}

void ScanForm::UnloadStep() {
    // Every Field child is told to stop committing before the base unload runs.
    for (Field* field : findChildren<Field*>())
        field->stopCommitting();
    EditorWindow::UnloadStep();
}

void ScanForm::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    // Nothing is laid out while minimised.
    if (isMinimized())
        return;
    const bool maximised = parentWidget() && parentWidget()->isMaximized();
    // Inside a maximised MDI frame the panel drops its border.
    picScanInfo_->setFrameShape(maximised ? QFrame::NoFrame : QFrame::Box);
    const int margin = Twips::toPx(20);
    // The panel fills the form less a 20 twip margin, clamped to 0 for very small sizes.
    picScanInfo_->setGeometry(0, 0, std::max(0, width() - margin), std::max(0, height() - margin));
}

} // namespace karvo
