/*
 * Builds and drives the optional features window: numeric boxes, lists and check boxes, each
 * wrapped in a field object whose committed or changed signal writes one byte of the radio image
 * through the view's ByteFields. The constructor places every control in twips and then wires the
 * signals. Load fills the lists, reads each byte into its control and then runs the PTT ID and VOX
 * enable rules directly. Some controls stay hidden but still load and store. The PTT ID type, mode
 * and two codes share state with the session (checkPttIdCode, pttIdCodeMissing) and with the
 * bench's PTT ID column.
 */
#include "settings/optional_form.h"

#include "frame/fields.h"
#include "platform/context_menu.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <memory>

namespace karvo {

using platform::Twips;

namespace {

// The word shown in place of 0 by the pre-alert and VOX gain boxes.
constexpr StringId OffWordId = StringId::Off;
// The window's inner size: the design's 9000 x 5000 twips less its frame and title.
constexpr int InnerWidth = 8880;
// Adding the frame and title back: 8880 + 120 = 9000 wide and 4590 + 410 = 5000 high.
constexpr int InnerHeight = 4590;
// The byte that means no value: on load it shows as an empty box or an unselected list, and a list
// committed with nothing selected stores it.
constexpr int Unset = 0xFF;

// A right-aligned caption at the given twips rectangle; its text is set later by
// SetOptionalCaptions.
QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Twips::place(l, left, top, width, height);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* b = new QCheckBox(parent);
    b->setObjectName(name);
    Twips::place(b, left, top, width, height);
    return b;
}

QComboBox* list(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    Twips::place(c, left, top, width, height);
    return c;
}

// A numeric box at its place with its up-down laid over the box's right end.
NumericField* numeric(QWidget* parent, const char* name, const char* upDownName, int left, int top,
                      int upLeft, int upTop, std::unique_ptr<NumericRule> rule) {
    // Every numeric box is 1410 x 300 twips; only its position varies.
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    Twips::place(box, left, top, 1410, 300);
    // The box offers no context menu.
    SuppressContextMenu(box);
    // The up-down's range is read from the rule here, before the rule is moved into the field on
    // return.
    auto* upDown = new UpDownButtons(rule->minimum, rule->maximum, parent);
    upDown->setObjectName(upDownName);
    Twips::place(upDown, upLeft, upTop, 240, 240);
    upDown->raise();
    return new NumericField(box, upDown, std::move(rule));
}

QChar pttCodeCharacter(QChar c) {
    // Characters outside ASCII become '\0', which none of the checks below accept.
    const char k = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\0';
    // Lowercase a-d are raised to uppercase, so a typed 'b' is kept as 'B'.
    if (k >= 'a' && k <= 'd')
        return QChar(k - 'a' + 'A');
    // Digits, A-D, '*' and '#' pass unchanged; anything else returns a null QChar to the code
    // field.
    if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'D') || k == '*' || k == '#')
        return c;
    return {};
}

} // namespace

OptionalForm::OptionalForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryOptional, StringId::OptionalFeatures, parent) {
    setObjectName("OptionalForm");
    // The controls have to exist before connectFields can wire their signals.
    build();
    connectFields();
}

QString OptionalForm::text(StringId id) const {
    return str(id, session_.languageChinese);
}

void OptionalForm::build() {
    delete layout(); // every control has its own place
    picOpt_ = new QFrame(this);
    picOpt_->setObjectName("picOpt");
    picOpt_->setFrameShape(QFrame::Box);
    QWidget* p = picOpt_;
    // The rules are given this lambda rather than a fixed string, so each time they call it they
    // get the off word in the session's current language.
    const auto offWord = [this] { return text(OffWordId); };

    lblTOT_ = label(p, "lblTOT", 120, 165, 2280, 255);
    txtTOT_ = numeric(p, "txtTOT", "updTOT", 2520, 144, 3660, 174, std::make_unique<StepRule>(15, 1, 40, 3));
    lblTOTPreAlert_ = label(p, "lblTOTPreAlert", 120, 555, 2280, 255);
    txtTOTPreAlert_ = numeric(p, "txtTOTPreAlert", "updTOTPreAlert", 2520, 533, 3660, 563,
                              std::make_unique<OffWordRule>(10, 2, offWord));
    lblSQLevel_ = label(p, "lblSQLevel", 120, 945, 2280, 255);
    txtSQLevel_ = numeric(p, "txtSQLevel", "updSQLevel", 2520, 922, 3660, 952,
                          std::make_unique<PlainRule>(0, 9, 1, 254));
    lblMicSens_ = label(p, "lblMicSens", 120, 1350, 2280, 255);
    cboMICSens_ = new ListField(list(p, "cboMICSens", 2520, 1320, 1410, 315));
    lblVoiceAnnu_ = label(p, "lblVoiceAnnu", 120, 1710, 2280, 255);
    cboVoiceAnnu_ = new ListField(list(p, "cboVoiceAnnu", 2520, 1680, 1410, 315));
    chkBattSave_ = new CheckField(checkBox(p, "chkBattSave", 1800, 2220, 2400, 300));
    chkBeep_ = new CheckField(checkBox(p, "chkBeep", 1800, 2580, 2400, 300));
    chkRadio_ = new CheckField(checkBox(p, "chkRadio", 1800, 2940, 2400, 300));
    chkRadio_->setCommitOnLeave(false); // its click stores it

    fraVOX_ = new QGroupBox(p);
    fraVOX_->setObjectName("fraVOX");
    Twips::place(fraVOX_, 4320, 180, 4300, 2535);
    chkVOXFunc_ = new CheckField(checkBox(fraVOX_, "chkVOXFunc", 240, 300, 3900, 300));
    lblVOXGainLevel_ = label(fraVOX_, "lblVOXGainLevel", 60, 720, 2280, 255);
    txtVOXGainLevel_ = numeric(fraVOX_, "txtVOXGainLevel", "updVOXGainLevel", 2460, 697, 3600, 727,
                               std::make_unique<OffWordRule>(10, 2, offWord));
    lblVOXDelayTime_ = label(fraVOX_, "lblVOXDelayTime", 60, 1110, 2280, 255);
    cboVOXDelayTime_ = new ListField(list(fraVOX_, "cboVOXDelayTime", 2460, 1080, 1410, 315));
    chkCancel_ = new CheckField(checkBox(fraVOX_, "chkCancel", 240, 1500, 3900, 300));
    chkVOXProceedTone_ = new CheckField(checkBox(fraVOX_, "chkVOXProceedTone", 240, 1830, 3900, 300));
    chkVOXInhibit_ = new CheckField(checkBox(fraVOX_, "chkVOXInhibit", 240, 2160, 3900, 300));

    fraMode_ = new QGroupBox(p);
    fraMode_->setObjectName("fraMode");
    Twips::place(fraMode_, 4320, 2760, 4300, 660);
    chkCloneMode_ = new CheckField(checkBox(fraMode_, "chkCloneMode", 240, 270, 3900, 300));

    QPushButton* close = closeButton();
    close->setParent(p);
    Twips::place(close, 3720, 3840, 1100, 372);
    cmdHelp_ = new QPushButton(p);
    cmdHelp_->setObjectName("cmdHelp");
    // Top 5050 lies below the 4590-twip inner height; Load hides the button in any case.
    Twips::place(cmdHelp_, 6960, 5050, 1100, 372);

    // Never shown: the scrambler boxes, the PTT ID frame and the audio sensitivity lists. Their
    // handlers still run as the load sets them.
    chkScramblerAct_ = new CheckField(checkBox(p, "chkScramblerAct", 5520, 5520, 2185, 315));
    chkScramblerBackup_ = new CheckField(checkBox(p, "chkScramblerBackup", 5520, 5880, 2185, 300));
    fraPTTID_ = new QGroupBox(QStringLiteral("PTT ID"), p);
    fraPTTID_->setObjectName("fraPTTID");
    Twips::place(fraPTTID_, 1080, 5520, 3840, 1800);
    lblPTTIDType_ = label(fraPTTID_, "lblPTTIDType", 60, 300, 1500, 255);
    cboPTTIDType_ = new ListField(list(fraPTTID_, "cboPTTIDType", 1680, 270, 2000, 315));
    lblPTTID_ = label(fraPTTID_, "lblPTTID", 60, 660, 1500, 255);
    lblPTTID_->setText(QStringLiteral("PTT ID"));
    cboPTTID_ = new ListField(list(fraPTTID_, "cboPTTID", 1680, 630, 2000, 315));
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int top = 1020 + 360 * i;
        lblPTTCode_[k] = label(fraPTTID_, i == 0 ? "lblPTTCode0" : "lblPTTCode1", 60, top, 1500, 255);
        auto* box = new QLineEdit(fraPTTID_);
        box->setObjectName(i == 0 ? "txtPTTCode0" : "txtPTTCode1");
        Twips::place(box, 1680, top, 2000, 300);
        SuppressContextMenu(box);
        // Until the load sets the codes each box holds a text, so that the first code's change
        // does not find the second one empty.
        box->setText(QStringLiteral("Text1"));
        // Each code holds at most addr::TxCodeLength characters, every one passed through
        // pttCodeCharacter.
        txtPTTCode_[k] = new CodeField(box, addr::TxCodeLength, pttCodeCharacter);
    }
    lblRxTune_ = label(p, "lblRxTune", -120, 4350, 2280, 255);
    CboRxTune_ = new ListField(list(p, "CboRxTune", 2280, 4320, 1455, 315));
    lblTxTune_ = label(p, "lblTxTune", -120, 4710, 2280, 255);
    CboTxTune_ = new ListField(list(p, "CboTxTune", 2280, 4680, 1455, 315));
    // The two tune lists store through their changed signal (see connectFields), not when focus
    // leaves them.
    CboRxTune_->setCommitOnLeave(false);
    CboTxTune_->setCommitOnLeave(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             chkScramblerAct_->control(), chkScramblerBackup_->control(), fraPTTID_, lblRxTune_,
             CboRxTune_->control(), lblTxTune_, CboTxTune_->control()})
        w->hide();

    // Tab goes through the visible controls in screen order, then the close button, then the
    // hidden controls, and ends at the help button.
    const QWidget* order[] = {txtTOT_->control(),
                              txtTOTPreAlert_->control(),
                              txtSQLevel_->control(),
                              cboMICSens_->control(),
                              cboVoiceAnnu_->control(),
                              chkBattSave_->control(),
                              chkBeep_->control(),
                              chkRadio_->control(),
                              chkVOXFunc_->control(),
                              txtVOXGainLevel_->control(),
                              cboVOXDelayTime_->control(),
                              chkCancel_->control(),
                              chkVOXProceedTone_->control(),
                              chkVOXInhibit_->control(),
                              chkCloneMode_->control(),
                              close,
                              CboRxTune_->control(),
                              CboTxTune_->control(),
                              cboPTTIDType_->control(),
                              cboPTTID_->control(),
                              txtPTTCode_[0]->control(),
                              txtPTTCode_[1]->control(),
                              chkScramblerAct_->control(),
                              chkScramblerBackup_->control(),
                              cmdHelp_};
    // Each neighbouring pair is linked, chaining all 25 entries from order[0] to order[24]; the
    // const_cast only undoes the array's const element type.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    // Beep and Radio share 4207, and both tune lists reuse the voice announcement's 4205.
    const std::pair<QWidget*, int> help[] = {{txtTOT_->control(), 4201},
                                             {txtTOTPreAlert_->control(), 4202},
                                             {txtSQLevel_->control(), 4203},
                                             {cboMICSens_->control(), 4204},
                                             {cboVoiceAnnu_->control(), 4205},
                                             {chkBattSave_->control(), 4206},
                                             {chkBeep_->control(), 4207},
                                             {chkRadio_->control(), 4207},
                                             {chkScramblerAct_->control(), 4208},
                                             {chkScramblerBackup_->control(), 4209},
                                             {cboPTTIDType_->control(), 4211},
                                             {cboPTTID_->control(), 4212},
                                             {txtPTTCode_[0]->control(), 4213},
                                             {txtPTTCode_[1]->control(), 4214},
                                             {chkVOXFunc_->control(), 4221},
                                             {txtVOXGainLevel_->control(), 4222},
                                             {cboVOXDelayTime_->control(), 4223},
                                             {chkCancel_->control(), 4224},
                                             {chkVOXProceedTone_->control(), 4225},
                                             {chkVOXInhibit_->control(), 4226},
                                             {chkCloneMode_->control(), 4231},
                                             {CboRxTune_->control(), 4205},
                                             {CboTxTune_->control(), 4205},
                                             {close, 4200},
                                             {cmdHelp_, 4200}};
    for (const auto& [w, id] : help)
        w->setProperty("helpContext", id);
    resize(sizeHint());
}

QSize OptionalForm::sizeHint() const {
    return {Twips::toPx(InnerWidth), Twips::toPx(InnerHeight)};
}

void OptionalForm::connectFields() {
    RadioImage& image = document_.image;
    // store makes a slot that writes the committed value unchanged into the field's byte; the slot
    // keeps its own copy of the ByteField and refers to the document's image.
    const auto store = [&image](const ByteField& field) {
        return [&image, field](int value) { field.set(image, value); };
    };
    connect(txtTOT_, &NumericField::committed, this, store(view_.totSteps));
    connect(txtTOTPreAlert_, &NumericField::committed, this, store(view_.totPreAlert));
    connect(txtSQLevel_, &NumericField::committed, this, store(view_.squelchLevel));
    connect(txtVOXGainLevel_, &NumericField::committed, this, store(view_.voxGainLevel));

    const auto indexOrUnset = [&image](const ByteField& field) {
        // A list with nothing selected commits -1, which is stored as Unset.
        return [&image, field](int index) { field.set(image, index < 0 ? Unset : index); };
    };
    connect(cboMICSens_, &ListField::committed, this, indexOrUnset(view_.micSensitivity));
    connect(cboVOXDelayTime_, &ListField::committed, this, indexOrUnset(view_.voxDelayTime));
    connect(cboPTTID_, &ListField::committed, this, indexOrUnset(view_.pttIdMode));
    connect(cboVoiceAnnu_, &ListField::committed, this, [this](int index) {
        static constexpr int bytes[] = {0, 2, 1}; // Off, English, Chinese
        // The list order is Off, English, Chinese, but the bytes are 0, 2, 1: index 1 (English)
        // stores 2. Indexes outside 0-2, including -1 for no selection, store nothing.
        if (index >= 0 && index < 3)
            view_.voiceAnnunciation.set(document_.image, bytes[index]);
    });
    connect(cboPTTIDType_, &ListField::committed, this, [this](int index) {
        view_.pttIdType.set(document_.image, index < 0 ? Unset : index);
        // Only a real selection changes the session flag: DTMF asks for the code check and fleet
        // call withdraws it.
        if (index >= 0)
            session_.checkPttIdCode = index == PttIdTypeDtmf;
    });
    // Besides storing on commit, a change of type or mode reruns the enable rules below.
    connect(cboPTTIDType_, &ListField::changed, this, &OptionalForm::pttTypeChanged);
    connect(cboPTTID_, &ListField::changed, this, &OptionalForm::pttModeChanged);

    const std::pair<CheckField*, ByteField> checks[] = {{chkBattSave_, view_.batterySave},
                                                        {chkBeep_, view_.beepOn},
                                                        {chkScramblerAct_, view_.scramblerActivation},
                                                        {chkScramblerBackup_, view_.scramblerBackup},
                                                        {chkVOXFunc_, view_.voxFunction},
                                                        {chkCancel_, view_.cancelOperation},
                                                        {chkVOXProceedTone_, view_.voxProceedTone},
                                                        {chkVOXInhibit_, view_.voxInhibitOnReceive},
                                                        {chkCloneMode_, view_.cloneMode}};
    for (const auto& [check, field] : checks)
        connect(check, &CheckField::committed, this, store(field));
    // The radio box stores 1 or 0 on every change, because its commit on leave is switched off.
    connect(chkRadio_, &CheckField::changed, this,
            [this](bool on) { view_.broadcastRadio.set(document_.image, on ? 1 : 0); });
    // While the scrambler is active, the backup box is disabled.
    connect(chkScramblerAct_, &CheckField::changed, this,
            [this](bool on) { chkScramblerBackup_->control()->setEnabled(!on); });
    connect(chkVOXFunc_, &CheckField::changed, this, &OptionalForm::voxEnableRule);

    const std::pair<ListField*, ByteField> tunes[] = {{CboRxTune_, view_.rxAudioSensitivity},
                                                      {CboTxTune_, view_.txAudioSensitivity}};
    for (const auto& [tune, field] : tunes)
        connect(tune, &ListField::changed, this, [&image, field](int index) {
            // With no selection the byte is left alone; unlike the other lists, these never store
            // Unset.
            if (index >= 0)
                field.set(image, index);
        });

    for (int i = 0; i < 2; ++i) {
        CodeField* code = txtPTTCode(i);
        // Each edit rechecks both codes and then stores code i.
        connect(code, &CodeField::changed, this, [this, i] { codeChanged(i); });
        // Focusing an empty code box asks for the code check; focusing a filled one withdraws the
        // request.
        connect(code, &CodeField::focused, this,
                [this, code] { session_.checkPttIdCode = code->box()->text().isEmpty(); });
    }
}

void OptionalForm::SetOptionalCaptions() {
    setWindowTitle(text(StringId::OptionalFeatures));
    lblTOT_->setText(text(StringId::TimeOutTimerTOTS));
    lblTOTPreAlert_->setText(text(StringId::TOTPreAlertS));
    lblSQLevel_->setText(text(StringId::SquelchLevel));
    lblMicSens_->setText(text(StringId::MicSensitivity));
    lblVoiceAnnu_->setText(text(StringId::VoiceAnnunciation));
    chkBattSave_->box()->setText(text(StringId::BatterySave));
    chkBeep_->box()->setText(text(StringId::Beep));
    chkScramblerAct_->box()->setText(text(StringId::ScramblerActivation));
    chkScramblerBackup_->box()->setText(text(StringId::ScramblerBackup));
    lblPTTIDType_->setText(text(StringId::PTTIDType));
    lblPTTCode_[0]->setText(text(StringId::BeginOfTX));
    lblPTTCode_[1]->setText(text(StringId::EndOfTX));
    fraVOX_->setTitle(text(StringId::VOX));
    chkVOXFunc_->box()->setText(text(StringId::VOXFunction));
    lblVOXGainLevel_->setText(text(StringId::VOXGainLevel));
    lblVOXDelayTime_->setText(text(StringId::VOXDelayTimeS));
    chkCancel_->box()->setText(text(StringId::CancelOperation));
    chkVOXProceedTone_->box()->setText(text(StringId::VOXProceedTone));
    chkVOXInhibit_->box()->setText(text(StringId::VOXInhibitOnReceive));
    fraMode_->setTitle(text(StringId::Mode));
    chkCloneMode_->box()->setText(text(StringId::CloneMode));
    closeButton()->setText(text(StringId::Close));
    cmdHelp_->setText(text(StringId::Help));
    lblTxTune_->setText(text(StringId::LaunchAudioSignalSensitivity));
    lblRxTune_->setText(text(StringId::ReceiveAudioSignalSensitivity));
    // The radio box's caption is written here directly instead of being looked up by id.
    chkRadio_->box()->setText(session_.languageChinese ? QStringLiteral("收音机") : QStringLiteral("Radio"));
}

void OptionalForm::Load() {
    EditorWindow::Load();
    RadioImage& image = document_.image;
    cmdHelp_->hide();
    SetOptionalCaptions();

    cboMICSens_->addItems({text(StringId::Normal), text(StringId::High)});
    cboVoiceAnnu_->addItems({text(StringId::Off), text(StringId::English), text(StringId::Chinese)});
    cboPTTIDType_->addItems({text(StringId::DTMF), text(StringId::FleetCall)});
    cboPTTID_->addItems({text(StringId::BOT), text(StringId::EOT), text(StringId::Both)});
    // Item i shows the delay in seconds for byte i: index 3 is 1.5 s.
    cboVOXDelayTime_->addItems({"0.3", "0.5", "1", "1.5", "2", "3"});
    for (ListField* tune : {CboRxTune_, CboTxTune_}) {
        tune->clearItems();
        tune->addItems({"1", "2", "3", "4", "5", "6", "7", "8"});
    }

    const int tot = view_.totSteps.get(image);
    // The byte counts 15-second steps, so byte 4 shows 60. A byte above 40 still shows its
    // product, but it loads the box's value as 0.
    txtTOT_->load(tot <= 40 ? tot : 0, QString::number(tot * 15));
    const int preAlert = view_.totPreAlert.get(image);
    // Unset gives an empty box with value 0, 0 shows the off word, and any other byte shows its
    // number.
    txtTOTPreAlert_->load(preAlert == Unset ? 0 : preAlert, preAlert == Unset ? QString()
                                                            : preAlert == 0   ? text(OffWordId)
                                                                              : QString::number(preAlert));
    // A squelch byte of Unset loads as 0.
    const int squelch = view_.squelchLevel.get(image) == Unset ? 0 : view_.squelchLevel.get(image);
    txtSQLevel_->load(squelch, QString::number(squelch));
    const int mic = view_.micSensitivity.get(image);
    // Only bytes 0 and 1 select an item; any other value leaves the list unselected.
    cboMICSens_->setListIndex(mic == 0 || mic == 1 ? mic : -1);
    const int voice = view_.voiceAnnunciation.get(image);
    // The reverse of the commit mapping: byte 1 selects Chinese (index 2) and byte 2 selects
    // English (index 1).
    cboVoiceAnnu_->setListIndex(voice == 0 ? 0 : voice == 1 ? 2 : voice == 2 ? 1 : -1);
    chkBattSave_->setValue(view_.batterySave.get(image) != 0);
    chkBeep_->setValue(view_.beepOn.get(image) != 0);
    chkScramblerAct_->setValue(view_.scramblerActivation.get(image) != 0);
    chkScramblerBackup_->setValue(view_.scramblerBackup.get(image) != 0);

    const int type = view_.pttIdType.get(image);
    // The type byte is used directly as the list index, which relies on PttIdTypeDtmf and
    // PttIdTypeFleetCall matching their item positions; the mode list relies on the same for
    // PttIdModeBot to PttIdModeBoth.
    cboPTTIDType_->setListIndex(type == PttIdTypeDtmf || type == PttIdTypeFleetCall ? type : -1);
    const int mode = view_.pttIdMode.get(image);
    cboPTTID_->setListIndex(mode >= PttIdModeBot && mode <= PttIdModeBoth ? mode : -1);
    // setCodeText makes codeChanged run for both codes even when a box already holds the loaded
    // text, so each code's missing state is worked out again and the code is stored back.
    for (int i = 0; i < 2; ++i)
        setCodeText(i, QString::fromLatin1(LoadedPttCode(image, i)));

    chkVOXFunc_->setValue(view_.voxFunction.get(image) != 0);
    const int gain = view_.voxGainLevel.get(image);
    txtVOXGainLevel_->load(gain == Unset ? 0 : gain, gain == Unset ? QString()
                                                     : gain == 0   ? text(OffWordId)
                                                                   : QString::number(gain));
    const int delay = view_.voxDelayTime.get(image);
    // Unset selects nothing; any other byte at or above VoxDelayItemCount falls back to the first
    // item, 0.3 s.
    cboVOXDelayTime_->setListIndex(delay == Unset ? -1 : delay >= VoxDelayItemCount ? 0 : delay);
    chkCancel_->setValue(view_.cancelOperation.get(image) != 0);
    chkVOXProceedTone_->setValue(view_.voxProceedTone.get(image) != 0);
    chkVOXInhibit_->setValue(view_.voxInhibitOnReceive.get(image) != 0);
    chkCloneMode_->setValue(view_.cloneMode.get(image) != 0);

    // Rewrites the bench's PTT ID column for the loaded type; with no type selected nothing is
    // done.
    RefreshPttIdColumn();

    const std::pair<ListField*, ByteField> tunes[] = {{CboRxTune_, view_.rxAudioSensitivity},
                                                      {CboTxTune_, view_.txAudioSensitivity}};
    for (const auto& [tune, field] : tunes) {
        // An out-of-range sensitivity byte is reset to 0 in the image itself before it is shown,
        // so loading can change the document.
        if (field.get(image) >= AudioSensitivityItemCount)
            field.set(image, 0);
        tune->setListIndex(field.get(image));
    }

    // Only bit 0 of the radio byte counts.
    chkRadio_->setValue((view_.broadcastRadio.get(image) & 1) != 0);

    // Run directly after every value is in place, so the code boxes and the VOX controls are
    // enabled to match the loaded mode and VOX switch.
    pttModeChanged();
    voxEnableRule();

    txtTOT_->box()->setFocus(Qt::TabFocusReason);
    txtTOT_->box()->selectAll(); // a hidden window's box gets its focus without a focus-in of its own
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->adjustSize();
}

void OptionalForm::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    if (isMinimized())
        return;
    const bool maximised = parentWidget() && parentWidget()->isMaximized();
    // A maximised MDI frame drops the box border; the frame ends 20 twips short of the window on
    // the right and bottom, and std::max keeps the size at 0 or above.
    picOpt_->setFrameShape(maximised ? QFrame::NoFrame : QFrame::Box);
    const int margin = Twips::toPx(20);
    picOpt_->setGeometry(0, 0, std::max(0, width() - margin), std::max(0, height() - margin));
}

void OptionalForm::UnloadStep() {
    for (Field* field : findChildren<Field*>())
        field->stopCommitting();
    EditorWindow::UnloadStep();
}

// The caption and the box of code i are enabled or disabled together.
void OptionalForm::enableCode(int i, bool on) {
    lblPTTCode(i)->setEnabled(on);
    txtPTTCode(i)->control()->setEnabled(on);
}

void OptionalForm::pttTypeChanged() {
    RadioImage& image = document_.image;
    const int type = cboPTTIDType_->listIndex();
    // Choosing DTMF enables the code boxes that the mode uses but never disables one; with no mode
    // selected it only sets the check flag.
    if (type == PttIdTypeDtmf) {
        session_.checkPttIdCode = true;
        const int mode = cboPTTID_->listIndex();
        if (mode >= 0) {
            if (mode == PttIdModeBot || mode == PttIdModeBoth)
                enableCode(0, true);
            if (mode == PttIdModeEot || mode == PttIdModeBoth)
                enableCode(1, true);
            const int missing = PttIdCodeMissing(image, mode);
            // A result of 0 leaves any earlier missing value in the session unchanged.
            if (missing != 0)
                session_.pttIdCodeMissing = missing;
        }
    } else if (type == PttIdTypeFleetCall) {
        session_.checkPttIdCode = false;
        enableCode(0, false);
        enableCode(1, false);
    } else {
        // With no selection the function returns before anything is stored or the bench is
        // touched.
        return;
    }
    view_.pttIdType.set(image, type);
    // The bench's list is rebuilt only when rewritePttIdColumn returns more than 0.
    if (bench_.rewritePttIdColumn(type, false) > 0)
        bench_.rebuildPttIdList();
}

void OptionalForm::pttModeChanged() {
    const int type = cboPTTIDType_->listIndex();
    const int mode = cboPTTID_->listIndex();
    // Fleet call disables both codes whatever the mode.
    if (type == PttIdTypeFleetCall) {
        enableCode(0, false);
        enableCode(1, false);
        return;
    }
    if (type != PttIdTypeDtmf || mode < 0)
        return;
    // Mode Bot enables only the first code, Eot only the second, Both enables both; the other code
    // is disabled.
    enableCode(0, mode == PttIdModeBot || mode == PttIdModeBoth);
    enableCode(1, mode == PttIdModeEot || mode == PttIdModeBoth);
    // Unlike pttTypeChanged, this always overwrites the session's missing value, including with 0.
    session_.pttIdCodeMissing = PttIdCodeMissing(document_.image, mode);
}

void OptionalForm::codeChanged(int i) {
    // Both boxes are checked whatever i is, so filling one code can clear a missing state caused
    // by the other.
    const bool begin = !txtPTTCode(0)->box()->text().isEmpty();
    const bool end = !txtPTTCode(1)->box()->text().isEmpty();
    if (begin && end) {
        session_.pttIdCodeMissing = 0;
    } else {
        session_.checkPttIdCode = true;
        // The mode comes from the image, not from the list.
        session_.pttIdCodeMissing = PttIdMissingValue(!begin, !end, view_.pttIdMode.get(document_.image));
    }
    // Only code i is stored, as Latin-1 bytes; pttCodeCharacter has already limited the box to
    // ASCII.
    StorePttCode(document_.image, i, txtPTTCode(i)->box()->text().toLatin1().toStdString());
}

void OptionalForm::setCodeText(int i, const QString& code) {
    QLineEdit* box = txtPTTCode(i)->box();
    if (box->text() == code)
        codeChanged(i); // the same text raises no change of its own
    else
        box->setText(code);
}

void OptionalForm::voxEnableRule() {
    const bool on = chkVOXFunc_->value();
    // The gain box's up-down is a separate widget, so it is listed on its own to follow the VOX
    // switch.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblVOXGainLevel_, txtVOXGainLevel_->control(), txtVOXGainLevel_->upDown(), lblVOXDelayTime_,
             cboVOXDelayTime_->control(), chkCancel_->control(), chkVOXProceedTone_->control(),
             chkVOXInhibit_->control()})
        w->setEnabled(on);
}

void OptionalForm::RefreshPttIdColumn() {
    const int type = cboPTTIDType_->listIndex();
    if (type < 0)
        return;
    // Passes true where pttTypeChanged passes false, and ignores the return value, so this never
    // rebuilds the bench's list.
    bench_.rewritePttIdColumn(type, true);
}

} // namespace karvo
