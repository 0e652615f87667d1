/*
 * Runs the channel edit window: a channel-number box with up and down buttons, RX and TX frequency
 * boxes, two editable tone lists, option lists and check boxes, placed at fixed twip positions in
 * a framed panel. A channel is loaded by setting the number box, whose change handler clamps the
 * number, points model_ at that channel and either clears the controls or fills them from the row
 * texts and the record. List choices and ticks go straight to model_ calls, and a change the model
 * reports is announced through the bench's image changes. Frequency and tone entries are stored
 * when their control is left, through EntryField objects that call rxEntry, txEntry, decodeEntry
 * or encodeEntry. The model's Loading and Emptying step scopes bracket the fill and clear passes,
 * and markFieldsStored runs on each load.
 */
#include "channels/channel_edit_form.h"

#include "channels/entry_keys.h"
#include "channels/frequency_warning.h"
#include "frame/fields.h"
#include "model/bcd.h"
#include "model/channel_codec.h"
#include "model/channel_entry.h"
#include "platform/context_menu.h"
#include "platform/focused_wheel.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace karvo {

namespace {
using platform::Twips;

// The longest English label ("Busy Channel Lockout") needs more room than the design's label
// column in this platform's fonts: the frame's controls stand this much further right.
constexpr int LabelRoomTw = 360;
// Design width plus the label room: 6570 + 360 = 6930 twips. Load sizes an MDI frame to at least
// this, and the constructor's minimum width is 120 twips less (6810).
constexpr int WindowWidthTw = 6570 + LabelRoomTw;
constexpr int WindowHeightTw = 4760;
constexpr int PanelMarginTw = 20;
// Caps the typed length of the RX and TX boxes in frequencyBoxKey and of a paste through
// PasteAsTyped.
constexpr int MaxFrequencyChars = 9;
// Caps the edit text of the decode and encode lists, both for typed characters and for a paste.
constexpr int MaxToneChars = 5;
// The channel box takes a digit only while it holds fewer than two characters or has a selection,
// so "12" with no selection refuses a third digit.
constexpr int ChannelDigits = 2;
// Dynamic property name set on each control whose help number in the constructor's table is
// nonzero.
constexpr const char* HelpContextProperty = "helpContext";

// Strings of the window.
constexpr StringId Caption = StringId::WindowChannelEdit;
// The label ids are kept on each label as its "textId" property; a label made with StringId{} has
// no id and is captioned with the literal "PTT ID".
constexpr StringId LabChannel = StringId::ColumnChannel;
constexpr StringId LabRxFreq = StringId::ColumnReceiveFrequency;
constexpr StringId LabTxFreq = StringId::ColumnTransmitFrequency;
constexpr StringId LabQtDec = StringId::ColumnQTDQTDecode;
constexpr StringId LabQtEnc = StringId::ColumnQTDQTEncode;
constexpr StringId LabOptional = StringId::ColumnOptionSignalling;
constexpr StringId LabSpMute = StringId::ColumnSPUnmute;
constexpr StringId LabTxPower = StringId::ColumnTXPower;
constexpr StringId LabWideNarrow = StringId::ColumnWideNarrow;
constexpr StringId LabBusyLock = StringId::ColumnBusyChannelLockout;
constexpr StringId LabAutoDial = StringId::ColumnAutodialMemory;
constexpr StringId BeatShift = StringId::ColumnBeatShift;
constexpr StringId ScanAdd = StringId::ColumnScanAdd;
constexpr StringId PriorityChannel = StringId::ColumnPriorityChannel;
constexpr StringId Compander = StringId::ColumnCompander;
constexpr StringId Help = StringId::Help;
constexpr StringId None = StringId::None;
constexpr StringId Carrier = StringId::Carrier;
constexpr StringId Off = StringId::Off;

// Selects an item of a list exactly as a choice would: the handling runs whenever the selection
// changes, an editable list's typed text included.
void select(QComboBox* list, int index) {
    // A current index equal to the wanted one would make setCurrentIndex emit nothing, so an
    // editable list whose typed text differs from that item is first moved to -1 with signals
    // blocked; the real call then fires currentIndexChanged and rewrites the text. Example: decode
    // list on item 3 with "88" typed, select(list, 3) quietly goes to -1, then to 3, and the
    // choice handler runs.
    if (list->isEditable() && list->currentIndex() == index && index >= 0 &&
        list->currentText() != list->itemText(index)) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(-1);
    }
    list->setCurrentIndex(index);
}

// Items added or removed run no handling and leave no selection.
void setItems(QComboBox* list, const QStringList& items) {
    // Signals are blocked for the whole refill, and the index is forced back to -1 because adding
    // items to an empty list can leave the first one current.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}

// A list's items from the model: each item's text in the language, its code as the item's data.
void setItems(QComboBox* list, const std::vector<ListItem>& items, bool chinese) {
    // Each item's model code goes into the item's user data; the list ends with no item current
    // and no handler run.
    const QSignalBlocker block(list);
    list->clear();
    for (const ListItem& item : items)
        list->addItem(str(item.stringId, chinese), item.code);
    list->setCurrentIndex(-1);
}

// A text in an editable list that is not a choice from it. The item that shows the text, if any,
// becomes the current one quietly, so that leaving the list, which makes that item current, is no
// choice either, and the arrow keys step from it.
void putText(QComboBox* list, const QString& value) {
    const QSignalBlocker block(list);
    // An exact match makes that item current; a text with no matching item, or an empty one,
    // leaves index -1 while the edit shows the text as given.
    list->setCurrentIndex(value.isEmpty() ? -1 : list->findText(value, Qt::MatchExactly));
    list->setEditText(value);
}

// Covers both the main Return key and the keypad Enter key.
bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A control of this window whose leaving runs its entry: the frame's field, with the window's own
// keys and the entry as its commit. Leaving commits only what the user changed.
class EntryField : public Field {
public:
    // The key and keep-focus callbacks are optional: an empty key callback lets every key through,
    // an empty keep-focus callback never holds Enter back.
    EntryField(QWidget* control, std::function<void()> entry, std::function<bool(QKeyEvent*)> keys = {},
               std::function<bool()> keepFocusOnEnter = {})
        : Field(control), entry_(std::move(entry)), keys_(std::move(keys)),
          keepFocusOnEnter_(std::move(keepFocusOnEnter)) {}
    // The field's commit runs the window's entry routine for this control.
    void commit() override { entry_(); }

protected:
    bool keyPress(QKeyEvent* key) override { return keys_ ? keys_(key) : false; }
    // Enter on the control is swallowed here, before the base field filter sees it, whenever
    // keep-focus says so; in this window only the RX box supplies it, for an empty box.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control() && event->type() == QEvent::KeyPress &&
            isEnter(static_cast<QKeyEvent*>(event)) && keepFocusOnEnter_ && keepFocusOnEnter_())
            return true;
        return Field::eventFilter(watched, event);
    }

private:
    std::function<void()> entry_;
    std::function<bool(QKeyEvent*)> keys_;
    std::function<bool()> keepFocusOnEnter_;
};

} // namespace

// Every control is created as a child of Picture1_ or Frame1_, so Qt's parent ownership destroys
// them with the window; model_ works on the same document, session, cursor and codec as the
// window.
ChannelEditForm::ChannelEditForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryChannelEdit, Caption, parent), Picture1_(new QFrame(this)),
      Frame1_(new QFrame(Picture1_)), txtChannel_(new QLineEdit(Picture1_)),
      upButton_(new QToolButton(Picture1_)), downButton_(new QToolButton(Picture1_)),
      txtRxFreq_(new QLineEdit(Frame1_)), txtTxFreq_(new QLineEdit(Frame1_)),
      ComDecode_(new QComboBox(Frame1_)), ComEncode_(new QComboBox(Frame1_)),
      ComTxPower_(new QComboBox(Frame1_)), ComWideNarrow_(new QComboBox(Frame1_)),
      ComBusyLock_(new QComboBox(Frame1_)), ComSelSignal_(new QComboBox(Frame1_)),
      ComSPMute_(new QComboBox(Frame1_)), ComPTTID_(new QComboBox(Frame1_)),
      ComAutoDial_(new QComboBox(Frame1_)), ChkShift_(new QCheckBox(Frame1_)),
      ChkScanAdd_(new QCheckBox(Frame1_)), ChkPriorityChannel_(new QCheckBox(Frame1_)),
      ChkYaKuo_(new QCheckBox(Frame1_)), cmdHelp_(new QPushButton(Picture1_)), cursor_(context.cursor),
      codec_(context.codec), model_(context.document, context.session, context.cursor, context.codec) {
    setObjectName("ChannelEditForm");
    // The controls sit at their own places rather than in the shared layout.
    delete layout();
    // The close button comes from EditorWindow and is moved into the panel so that it can be
    // placed by the panel's twip coordinates like the other controls.
    QPushButton* cmdOK = closeButton();
    cmdOK->setParent(Picture1_);
    cmdOK->setObjectName("cmdOK");

    // Object name and help number for each control; a zero help number sets no property, and the
    // OK and Help buttons share one number.
    struct Named {
        QWidget* w;
        const char* name;
        int help;
    };
    const Named named[] = {{Picture1_, "Picture1", 0},
                           {Frame1_, "Frame1", 0},
                           {txtChannel_, "txtChannel", 4111},
                           {upButton_, "UpDown1Up", 0},
                           {downButton_, "UpDown1Down", 0},
                           {txtRxFreq_, "txtRxFreq", 4101},
                           {txtTxFreq_, "txtTxFreq", 4102},
                           {ComDecode_, "ComDecode", 4103},
                           {ComEncode_, "ComEncode", 4104},
                           {ComTxPower_, "ComTxPower", 4105},
                           {ComWideNarrow_, "ComWideNarrow", 4106},
                           {ComBusyLock_, "ComBusyLock", 4113},
                           {ComSelSignal_, "ComSelSignal", 4108},
                           {ComSPMute_, "ComSPMute", 4112},
                           {ComPTTID_, "ComPTTID", 4109},
                           {ComAutoDial_, "ComAutoDial", 4117},
                           {ChkShift_, "ChkShift", 4114},
                           {ChkScanAdd_, "ChkScanAdd", 4107},
                           {ChkPriorityChannel_, "ChkPriorityChannel", 4115},
                           {ChkYaKuo_, "ChkYaKuo", 4116},
                           {cmdOK, "cmdOK", 4110},
                           {cmdHelp_, "cmdHelp", 4110}};
    // Names every control and attaches its help number where one is given.
    for (const Named& n : named) {
        n.w->setObjectName(n.name);
        if (n.help)
            n.w->setProperty(HelpContextProperty, n.help);
    }

    Frame1_->setFrameShape(QFrame::Box);
    // Labels are right-aligned against the control column and remembered in labels_ with their
    // string id, so SetEditFormCaptions can caption them again in the current language.
    auto label = [this](QWidget* parentWidget, const char* name, StringId id, QRect place, bool visible) {
        auto* l = new QLabel(parentWidget);
        l->setObjectName(name);
        l->setProperty("textId", static_cast<int>(id));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(place);
        l->setVisible(visible);
        labels_.append(l);
        return l;
    };
    label(Picture1_, "LabChannel", LabChannel, Twips::rect(840 + LabelRoomTw, 165, 1095, 195), true);
    Twips::place(txtChannel_, 2112 + LabelRoomTw, 120, 1920, 300);
    // The up-down stands at the box's right end, as its own two buttons.
    upButton_->setGeometry(Twips::rect(3772 + LabelRoomTw, 120, 240, 150));
    downButton_->setGeometry(Twips::rect(3772 + LabelRoomTw, 270, 240, 150));
    upButton_->setArrowType(Qt::UpArrow);
    downButton_->setArrowType(Qt::DownArrow);
    // Without focus the buttons leave the caret in the channel box when clicked; auto-repeat keeps
    // stepping while a button is held.
    for (QToolButton* b : {upButton_, downButton_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    platform::FocusedWheel::MarkArrowStepped(txtChannel_, {upButton_, downButton_});
    Twips::place(Frame1_, 72, 504, 6210 + LabelRoomTw, 2805);

    // One labelled entry row: the label at labelTop and its control at top, all in the same two
    // columns.
    struct Row {
        const char* label;
        StringId id;
        int labelTop;
        QWidget* control;
        int top;
        int height;
    };
    const Row rows[] = {{"LabRxFreq", LabRxFreq, 255, txtRxFreq_, 216, 276},
                        {"LabTxFreq", LabTxFreq, 585, txtTxFreq_, 554, 276},
                        {"LabQTdec", LabQtDec, 930, ComDecode_, 892, 315},
                        {"LabQTenc", LabQtEnc, 1275, ComEncode_, 1230, 315},
                        {"LabTxPower", LabTxPower, 1560, ComTxPower_, 1530, 315},
                        {"LabWN", LabWideNarrow, 1890, ComWideNarrow_, 1860, 315},
                        {"LabBusyLock", LabBusyLock, 2235, ComBusyLock_, 2205, 315}};
    // Each label spans 90 to 90 + 2175 = 2265 twips and its control starts at 2040 + 360 = 2400,
    // so with the label room added the label never reaches its control.
    for (const Row& r : rows) {
        label(Frame1_, r.label, r.id, Twips::rect(90, r.labelTop, 1815 + LabelRoomTw, 195), true);
        Twips::place(r.control, 2040 + LabelRoomTw, r.top, 1920, r.height);
    }
    // The check boxes form a second column right of the lists, roughly level with the RX, TX and
    // decode rows.
    Twips::place(ChkShift_, 4320 + LabelRoomTw, 252, 1755, 192);
    Twips::place(ChkScanAdd_, 4305 + LabelRoomTw, 588, 1755, 192);
    Twips::place(ChkPriorityChannel_, 4305 + LabelRoomTw, 924, 1755, 192);
    // The OK button is shifted by half the label room (180 twips), to 2700, so it stays near the
    // middle of the widened window.
    Twips::place(cmdOK, 2520 + LabelRoomTw / 2, 3600, 1020, 372);

    // Hidden for good: below the frame's visible part, never shown, yet holding the channel's values.
    const Row hidden[] = {{"LabOptional", LabOptional, 3000, ComSelSignal_, 3000, 315},
                          {"LabSPmute", LabSpMute, 3400, ComSPMute_, 3400, 315},
                          {"LabPTTID", StringId{}, 3800, ComPTTID_, 3800, 315},
                          {"LabAutoDial", LabAutoDial, 4200, ComAutoDial_, 4200, 315}};
    // These rows are laid out like the visible ones but hidden; their lists are still filled and
    // selected on each load and entry, so the channel's values for them reach the model.
    for (const Row& r : hidden) {
        label(Frame1_, r.label, r.id, Twips::rect(90, r.labelTop, 1815 + LabelRoomTw, 195), false);
        Twips::place(r.control, 2040 + LabelRoomTw, r.top, 1920, r.height);
        r.control->hide();
    }
    // The compander box is hidden in the same way yet is still ticked from the record on each
    // load.
    Twips::place(ChkYaKuo_, 4305 + LabelRoomTw, 3000, 1755, 192);
    ChkYaKuo_->hide();
    // The Help button is hidden here and again on each Load.
    Twips::place(cmdHelp_, 3700, 3600, 1020, 372);
    cmdHelp_->hide();

    // NoInsert keeps a typed tone from becoming a list item and the missing completer keeps typing
    // from being auto-completed; the event filter gives both lists select-all on focus-in.
    for (QComboBox* tones : {ComDecode_, ComEncode_}) {
        tones->setEditable(true);
        tones->setInsertPolicy(QComboBox::NoInsert);
        tones->setCompleter(nullptr);
        tones->setMaxVisibleItems(12);
        SuppressContextMenu(tones->lineEdit());
        tones->lineEdit()->setAcceptDrops(false); // a drop would pass by the keys
        tones->installEventFilter(this);
    }
    // The filter handles the channel box's keys and selects a box's text when it gains focus.
    for (QLineEdit* box : {txtChannel_, txtRxFreq_, txtTxFreq_}) {
        SuppressContextMenu(box);
        box->setAcceptDrops(false);
        box->installEventFilter(this);
    }
    // The filter turns Enter on these four controls into a move to the next control.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComTxPower_, ComWideNarrow_, ChkShift_, ChkPriorityChannel_})
        w->installEventFilter(this);

    // The entry controls leave through the frame's fields: Tab, Enter, a click elsewhere, another
    // window, the Close button by mouse or access key and Save, Write or Print all commit what the
    // user changed, once, and nothing for an untouched control.
    fields_ = {
        new EntryField(
            txtRxFreq_, [this] { rxEntry(); },
            [this](QKeyEvent* k) { return frequencyBoxKey(txtRxFreq_, k); },
            [this] { return txtRxFreq_->text().isEmpty(); }), // an empty RX box keeps the focus
        new EntryField(
            txtTxFreq_, [this] { txEntry(); },
            [this](QKeyEvent* k) { return frequencyBoxKey(txtTxFreq_, k); }),
        new EntryField(
            ComDecode_,
            [this] {
                // The entry normalises and stores the typed tone; if the list is still empty
                // afterwards the channel is stored, and decodeEntry then runs once more on the
                // text it left.
                decodeEntry();
                // decodeEntry leaves the text empty only when the RX box is empty too, since with
                // an RX frequency it puts None in place of an empty text.
                if (!ComDecode_->currentText().isEmpty())
                    StoreEditedChannel();
                decodeEntry();
            },
            [this](QKeyEvent* k) { return toneListKey(ComDecode_, k); }),
        new EntryField(
            ComEncode_,
            [this] {
                encodeEntry();
                // The text stays empty only when both it and the TX box were empty, the one case
                // encodeEntry returns from without touching the list.
                if (!ComEncode_->currentText().isEmpty())
                    StoreEditedChannel();
            },
            [this](QKeyEvent* k) { return toneListKey(ComEncode_, k); }),
        new EntryField(ComBusyLock_, [this] { ComBusyLockClick(); }),
        // A key that toggles the box stores the channel as it is left.
        new EntryField(ChkScanAdd_, [this] { StoreEditedChannel(); }),
    };

    // The hidden controls take no part; the order runs from the channel box through the visible
    // controls to OK.
    setTabOrder(txtChannel_, txtRxFreq_);
    setTabOrder(txtRxFreq_, txtTxFreq_);
    setTabOrder(txtTxFreq_, ComDecode_);
    setTabOrder(ComDecode_, ComEncode_);
    setTabOrder(ComEncode_, ComTxPower_);
    setTabOrder(ComTxPower_, ComWideNarrow_);
    setTabOrder(ComWideNarrow_, ComBusyLock_);
    setTabOrder(ComBusyLock_, ChkShift_);
    setTabOrder(ChkShift_, ChkScanAdd_);
    setTabOrder(ChkScanAdd_, ChkPriorityChannel_);
    setTabOrder(ChkPriorityChannel_, cmdOK);

    // Every change of the channel box reloads a channel, including those made by setChannelText
    // from the buttons and keys.
    connect(txtChannel_, &QLineEdit::textChanged, this, [this] { txtChannelChange(); });
    connect(txtRxFreq_, &QLineEdit::textChanged, this, [this] { txtRxFreqChange(); });
    connect(txtTxFreq_, &QLineEdit::textChanged, this, [this] { txtTxFreqChange(); });
    connect(upButton_, &QToolButton::clicked, this, [this] { stepChannel(true); });
    connect(downButton_, &QToolButton::clicked, this, [this] { stepChannel(false); });
    // Connects a list's index change to a member handler; it also fires for select() calls made
    // while loading, not only for a user's choice.
    auto onSelect = [this](QComboBox* list, void (ChannelEditForm::*handler)()) {
        connect(list, &QComboBox::currentIndexChanged, this, [this, handler] { (this->*handler)(); });
    };
    onSelect(ComTxPower_, &ChannelEditForm::ComTxPowerClick);
    onSelect(ComWideNarrow_, &ChannelEditForm::ComWideNarrowClick);
    onSelect(ComBusyLock_, &ChannelEditForm::ComBusyLockClick);
    onSelect(ComSelSignal_, &ChannelEditForm::ComSelSignalClick);
    onSelect(ComSPMute_, &ChannelEditForm::ComSPMuteClick);
    onSelect(ComPTTID_, &ChannelEditForm::ComPTTIDClick);
    onSelect(ComAutoDial_, &ChannelEditForm::ComAutoDialClick);
    // A choice from a tone list; a text typed into it is taken by its entry rule.
    connect(ComDecode_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            ComDecodeClick();
    });
    connect(ComEncode_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            ComEncodeClick();
    });
    connect(ChkShift_, &QCheckBox::toggled, this, [this] { ChkShiftClick(); });
    connect(ChkYaKuo_, &QCheckBox::toggled, this, [this] { ChkYaKuoClick(); });
    connect(ChkScanAdd_, &QCheckBox::toggled, this, [this] { ChkScanAddClick(); });
    // The priority box answers the user alone; the program's ticks only show the state.
    connect(ChkPriorityChannel_, &QCheckBox::clicked, this, [this](bool on) { ChkPriorityChannelClick(on); });

    // The minimum is 120 twips narrower and 420 twips shorter than the design size: 6810 by 4340
    // twips.
    setMinimumSize(Twips::toPx(WindowWidthTw - 120), Twips::toPx(WindowHeightTw - 420));
}

// The string in the session's language, read at each call so a language switch takes effect on the
// next captioning.
QString ChannelEditForm::text(StringId id) const {
    return str(id, session_.languageChinese);
}

ChannelWords ChannelEditForm::words() const {
    return ChannelWords::of(session_.languageChinese);
}

// An out-of-band frequency only raises the warning; the entry is refused, with nullopt, only when
// its normalised text is no valid BCD frequency, so a parseable out-of-band value is still
// returned.
std::optional<std::string> ChannelEditForm::normaliseFrequency(const std::string& typed) {
    const FrequencyEntryResult entry = NormaliseFrequencyEntry(typed, CurrentFrequencyLimits(document_));
    if (entry.outOfBand)
        ShowFrequencyRangeWarning(this, session_.languageChinese);
    if (!BcdFrequencyFromText(entry.text))
        return std::nullopt;
    return entry.text;
}

// The current channel row's text in a table column, as the model reports it.
std::string ChannelEditForm::cell(int col) const {
    return model_.rowText(col);
}

// Tells the other windows that this channel's column has changed, naming this window as the
// source.
void ChannelEditForm::announceColumn(int col) {
    bench_.imageChanges().announce(ChannelChange{model_.channel(), col}, this);
}

// Column 0 in the announcement covers the whole row; nothing is announced when the model stores
// nothing.
void ChannelEditForm::storeChannel() {
    if (model_.storeChannel())
        bench_.imageChanges().announce(ChannelChange{model_.channel(), 0}, this);
}

// Channel count of the model in use; the up and down buttons wrap at this number.
int ChannelEditForm::lastChannel() const {
    return document_.eightChannelModel ? 8 : 16;
}

// Every list is filled before the channel is set, because loading a channel selects items by index
// in these lists.
void ChannelEditForm::Load() {
    cmdHelp_->hide();
    windowMenu_.setOpen(EntryChannelEdit, true);
    EditorWindow::Load();
    SetEditFormCaptions();

    // Both tone lists take the same items, the codec's encode tone list, built in the current
    // language, and start with no text.
    codec_.buildToneLists(session_.languageChinese);
    QStringList tones;
    for (const std::string& tone : codec_.encodeToneList())
        tones << qs(tone);
    setItems(ComDecode_, tones);
    setItems(ComEncode_, tones);
    putText(ComDecode_, {});
    putText(ComEncode_, {});

    const bool zh = session_.languageChinese;
    setItems(ComSelSignal_, OptSignalItems(), zh);
    // Starting speaker-unmute and busy-lock lists until a channel's decode and signalling rebuild
    // them.
    model_.setMuteBusyItems({{{Carrier, 0}}, {{Off, BusyOff}, {Carrier, BusyCarrier}}});
    setItems(ComSPMute_, model_.muteBusy().spUnmute, zh);
    setItems(ComTxPower_, PowerItems(), zh);
    setItems(ComWideNarrow_, WidthItems(), zh);
    setItems(ComBusyLock_, model_.muteBusy().busyLock, zh);
    fillPttIdItems();
    // The auto-dial list has eight fixed items.
    setItems(ComAutoDial_, {"1", "2", "3", "4", "5", "6", "7", "8"});

    // Inside an MDI frame the frame grows to at least the design size; standing alone, the window
    // takes its minimum size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->resize(
            frame->sizeHint().expandedTo(QSize(Twips::toPx(WindowWidthTw), Twips::toPx(WindowHeightTw))));
    else
        resize(minimumSize());

    // The number goes through the channel box, whose change handler does the actual load.
    SetEditChannel(cursor_.currentChannel);
    // A window whose RX box is still empty after that shows every channel control cleared and
    // disabled.
    if (txtRxFreq_->text().isEmpty())
        ClearChannelEditControls();
}

void ChannelEditForm::SetEditFormCaptions() {
    // Captions each label from its textId; the label with no id shows "PTT ID".
    setWindowTitle(text(Caption));
    for (QLabel* l : std::as_const(labels_)) {
        const int id = l->property("textId").toInt();
        l->setText(id ? text(static_cast<StringId>(id)) : QStringLiteral("PTT ID"));
    }
    ChkShift_->setText(text(BeatShift));
    ChkScanAdd_->setText(text(ScanAdd));
    ChkPriorityChannel_->setText(text(PriorityChannel));
    ChkYaKuo_->setText(text(Compander));
    cmdHelp_->setText(text(Help));
}

// While the frame is minimised the panel keeps its size; otherwise it fills the window less a
// 20-twip margin, with its box border dropped when the frame is maximised.
void ChannelEditForm::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && frame->isMinimized())
        return;
    Picture1_->setFrameShape(frame && frame->isMaximized() ? QFrame::NoFrame : QFrame::Box);
    const int margin = Twips::toPx(PanelMarginTw);
    // Both sizes are clamped at zero so a window smaller than the margin gives the panel no
    // negative size.
    Picture1_->setGeometry(0, 0, std::max(0, width() - margin), height() > margin ? height() - margin : 0);
}

// Opening and loading ------------------------------------------------------------------------

void ChannelEditForm::OpenChannelEditor() {
    // The button opens the window in its channel box, as its first opening does, wherever the
    // focus was left in it: keys meant for the box must not land in a list.
    txtChannel_->setFocus(Qt::OtherFocusReason);
    // The number may be the one already in the box, so the refresh pass below rereads the channel
    // whatever the box's change handler did.
    SetEditChannel(cursor_.currentChannel);
    // An unprogrammed channel shows the cleared controls and keeps no stale RX text.
    if (!model_.rowProgrammed()) {
        txtRxFreq_->clear();
        ClearChannelEditControls();
        return;
    }
    // Rereads the row and record into the controls, then selects the number so a typed number
    // replaces it.
    RefreshPass();
    txtChannel_->selectAll();
}

// Routes the number through the box text, which loads that channel through the box's change
// handler.
void ChannelEditForm::SetEditChannel(int ch) {
    setChannelText(std::to_string(ch));
}

void ChannelEditForm::setChannelText(const std::string& value) {
    txtChannel_->setText(qs(value));
}

void ChannelEditForm::txtChannelChange() {
    LoadChannelIntoEditForm();
}

// The box text is clamped to a valid channel for the model in use and written back under a signal
// blocker so the correction loads nothing twice; then the model, the caption and the fields follow
// the channel.
void ChannelEditForm::LoadChannelIntoEditForm() {
    const int n = ClampEditChannel(ss(txtChannel_->text()), document_.eightChannelModel);
    if (txtChannel_->text() != QString::number(n)) {
        // The corrected number is this load's, not a second one.
        const QSignalBlocker block(txtChannel_);
        txtChannel_->setText(QString::number(n));
    }
    model_.setChannel(n);
    bench_.showChannelCaption(n);
    markFieldsStored();

    if (!model_.rowProgrammed()) {
        ClearChannelEditControls();
        return;
    }
    showChannel();
}

// Fills every control from the current row inside a Loading step. Enable runs first, on the RX
// text still in the box, so the encode list is enabled again further down once the TX box is
// filled.
void ChannelEditForm::showChannel() {
    const ChannelEditModel::StepScope loading(model_, ChannelEditModel::Step::Loading);
    EnableChannelEditControls();
    ChkScanAdd_->setEnabled(true);

    // The four row texts go to the codec first; ShowChannelInEditForm puts them into the boxes and
    // tone lists from there.
    codec_.setText(ChannelText::RxFreq, cell(ColRxFreq));
    codec_.setText(ChannelText::TxFreq, cell(ColTxFreq));
    codec_.setText(ChannelText::Decode, cell(ColDecode));
    codec_.setText(ChannelText::Encode, cell(ColEncode));
    ShowChannelInEditForm();

    // A list found empty is refilled before its index is selected.
    if (ComTxPower_->count() == 0)
        setItems(ComTxPower_, PowerItems(), session_.languageChinese);
    // Each select fires the list's choice handler, and takeSelection then records the index that
    // ended up current in the model.
    select(ComTxPower_, model_.rowPowerIndex());
    model_.takeSelection(ChannelList::Power, ComTxPower_->currentIndex());

    if (ComWideNarrow_->count() == 0)
        setItems(ComWideNarrow_, WidthItems(), session_.languageChinese);
    select(ComWideNarrow_, model_.rowWidthIndex());
    model_.takeSelection(ChannelList::Width, ComWideNarrow_->currentIndex());

    ChkScanAdd_->setChecked(model_.rowScanAdd());
    codec_.setText(ChannelText::ScanAdd, cell(ColScanAdd));

    selectOptSignalFromRow(true);
    model_.takeSelection(ChannelList::OptSignal, ComSelSignal_->currentIndex());

    selectPttIdFromRow();
    model_.takeSelection(ChannelList::PttId, ComPTTID_->currentIndex());

    select(ComAutoDial_, model_.autoDialIndex());

    // Enable ran before the TX box was filled, and with no TX text then it disabled the encode
    // list.
    if (!txtTxFreq_->text().isEmpty())
        ComEncode_->setEnabled(true);

    ShowPriorityState();
    ChkYaKuo_->setChecked(model_.recordCompander());
    ChkShift_->setChecked(model_.recordBeatShift());

    // The speaker-unmute and busy-lock lists depend on the decode text and signalling index set
    // above, so they are rebuilt and selected last.
    RebuildMuteAndBusyLists();
    selectMuteAndBusy(model_.loadMuteBusySelection());
}

// Rereads the channel inside a Loading step, like showChannel, but selects power and width from
// the record rather than the row and records no selections in the model.
void ChannelEditForm::RefreshPass() {
    const ChannelEditModel::StepScope loading(model_, ChannelEditModel::Step::Loading);
    markFieldsStored();
    EnableChannelEditControls();
    // The current-channel texts may hold another channel's since this one was loaded.
    for (int col = ColRxFreq; col <= ColEncode; ++col)
        codec_.setText(static_cast<ChannelText>(col - ColRxFreq), cell(col));
    ShowChannelInEditForm();
    select(ComTxPower_, model_.recordPowerIndex());
    select(ComWideNarrow_, model_.recordWidthIndex());
    selectPttIdFromRow();
    selectOptSignalFromRow(false);
    RebuildMuteAndBusyLists();
    selectMuteAndBusy(model_.loadMuteBusySelection());
    ChkScanAdd_->setChecked(model_.rowScanAdd());
    ChkYaKuo_->setChecked(model_.recordCompander());
    ChkShift_->setChecked(model_.recordBeatShift());
    select(ComAutoDial_, model_.autoDialIndex());
    if (!txtTxFreq_->text().isEmpty())
        ComEncode_->setEnabled(true);
}

// With fill, an empty signalling list is filled first. A row with no signalling index also empties
// the speaker-unmute and busy-lock lists and leaves signalling unselected.
void ChannelEditForm::selectOptSignalFromRow(bool fill) {
    if (fill && ComSelSignal_->count() == 0)
        setItems(ComSelSignal_, OptSignalItems(), session_.languageChinese);
    if (const std::optional<int> index = model_.rowOptSignalIndex()) {
        select(ComSelSignal_, *index);
        return;
    }
    model_.setMuteBusyItems({});
    setItems(ComSPMute_, {}, session_.languageChinese);
    setItems(ComBusyLock_, {}, session_.languageChinese);
    select(ComSelSignal_, -1);
}

// One item per PTT ID entry the model shows, in the current language, with no item current.
void ChannelEditForm::fillPttIdItems() {
    QStringList items;
    for (const PttIdItem& item : model_.showPttIdItems())
        items << qs(PttIdItemText(item, session_.languageChinese));
    setItems(ComPTTID_, items);
}

// No PTT ID items in the model empties the list.
void ChannelEditForm::selectPttIdFromRow() {
    if (model_.pttIdItems().empty()) {
        model_.clearPttIdItems();
        setItems(ComPTTID_, QStringList{});
        return;
    }
    if (ComPTTID_->count() == 0)
        fillPttIdItems();
    // The record's meaning, also while the column has no width and shows no text, so that a
    // browse never turns a channel's PTT ID off.
    const int index = model_.rowPttIdIndex();
    // An index past the end falls back to the first item: row index 5 with three items selects
    // item 0.
    select(ComPTTID_, index < ComPTTID_->count() ? index : 0);
}

// Puts the codec's current texts into the boxes and tone lists; the tone lists take theirs through
// putText, so no choice handler runs.
void ChannelEditForm::ShowChannelInEditForm() {
    markFieldsStored();
    const CurrentChannelTexts& t = codec_.texts();
    txtRxFreq_->setText(qs(t.rxFreqText));
    // An empty TX text makes the TX change handler disable the encode list and show None; the
    // encode text put in next replaces that None.
    txtTxFreq_->setText(qs(t.txFreqText));
    putText(ComDecode_, qs(t.decodeText));
    putText(ComEncode_, qs(t.encodeText));
}

// The items depend on the decode text and signalling index currently shown.
void ChannelEditForm::RebuildMuteAndBusyLists() {
    const MuteBusyLists& lists =
        model_.muteBusyItems(ss(ComDecode_->currentText()), ComSelSignal_->currentIndex());
    setItems(ComSPMute_, lists.spUnmute, session_.languageChinese);
    setItems(ComBusyLock_, lists.busyLock, session_.languageChinese);
}

// Busy lock is selected before speaker unmute here; SelectMuteAndBusyFromImage uses the opposite
// order.
void ChannelEditForm::selectMuteAndBusy(const MuteBusySelection& selection) {
    select(ComBusyLock_, selection.busyLock);
    select(ComSPMute_, selection.spUnmute);
}

// The selection the model reads from the image, as opposed to the load selection used by
// showChannel.
void ChannelEditForm::SelectMuteAndBusyFromImage() {
    const MuteBusySelection s = model_.muteBusySelection();
    select(ComSPMute_, s.spUnmute);
    select(ComBusyLock_, s.busyLock);
}

// Enabling and clearing ----------------------------------------------------------------------

void ChannelEditForm::EnableChannelEditControls() {
    if (!windowMenu_.isOpen(EntryChannelEdit))
        return;
    const bool hasRx = !txtRxFreq_->text().isEmpty();
    txtTxFreq_->setEnabled(true);
    ComDecode_->setEnabled(true);
    // With an RX frequency, an empty decode list takes its first item.
    if (ComDecode_->currentText().isEmpty() && hasRx)
        select(ComDecode_, 0);
    // No TX frequency: the encode list is disabled and shows its first item's text without a
    // choice; with TX text and an empty list the first item is chosen.
    if (hasRx && txtTxFreq_->text().isEmpty()) {
        ComEncode_->setEnabled(false);
        putText(ComEncode_, ComEncode_->itemText(0));
    } else if (ComEncode_->currentText().isEmpty() && hasRx) {
        select(ComEncode_, 0);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComSelSignal_, ComSPMute_, ComTxPower_, ComWideNarrow_, ComBusyLock_,
                                         ComPTTID_, ComAutoDial_, ChkShift_, ChkScanAdd_, ChkYaKuo_})
        w->setEnabled(true);
    // Whether the priority box is usable is the model's decision, given whether an RX frequency is
    // present.
    ChkPriorityChannel_->setEnabled(model_.priorityEnabled(hasRx));
}

// Clears and disables every channel control inside an Emptying step.
void ChannelEditForm::ClearChannelEditControls() {
    // Emptying the RX box comes back here through its change.
    if (model_.emptying())
        return;
    const ChannelEditModel::StepScope emptying(model_, ChannelEditModel::Step::Emptying);
    // The RX clear comes back here through txtRxFreqChange and returns at once because the model
    // reports the Emptying step.
    txtRxFreq_->clear();
    txtTxFreq_->setEnabled(false);
    txtTxFreq_->clear();
    for (QComboBox* tones : {ComDecode_, ComEncode_}) {
        tones->setEnabled(false);
        putText(tones, {});
    }
    for (QComboBox* list :
         {ComSelSignal_, ComSPMute_, ComTxPower_, ComWideNarrow_, ComBusyLock_, ComPTTID_, ComAutoDial_}) {
        list->setEnabled(false);
        select(list, -1);
    }
    for (QCheckBox* box : {ChkShift_, ChkScanAdd_, ChkPriorityChannel_, ChkYaKuo_})
        box->setEnabled(false);
    // These three are unticked with signals on, so their toggled handlers pass the unticked state
    // to the model; the priority box alone is unticked blocked.
    for (QCheckBox* box : {ChkShift_, ChkScanAdd_, ChkYaKuo_})
        box->setChecked(false);
    const QSignalBlocker block(ChkPriorityChannel_);
    ChkPriorityChannel_->setChecked(false);
}

// Other image areas leave this window alone.
void ChannelEditForm::ShowImageChange(ImageArea area) {
    if (area == ImageArea::PriorityMode)
        ShowPriorityEnabled();
    else if (area == ImageArea::PriorityChannel)
        ShowPriorityState();
}

// Enables the priority box as the model decides, without changing its tick.
void ChannelEditForm::ShowPriorityEnabled() {
    ChkPriorityChannel_->setEnabled(model_.priorityEnabled(!txtRxFreq_->text().isEmpty()));
}

// Blocked so that showing the model's tick makes no store.
void ChannelEditForm::ShowPriorityState() {
    const QSignalBlocker block(ChkPriorityChannel_);
    ChkPriorityChannel_->setEnabled(model_.priorityEnabled(!txtRxFreq_->text().isEmpty()));
    ChkPriorityChannel_->setChecked(model_.priorityTicked());
}

// The channel table's entries --------------------------------------------------------------

void ChannelEditForm::ShowTableRowLoaded(int row) {
    // Only a load of the row this window shows is taken; an empty RX text in the codec clears the
    // controls, otherwise they show the codec's texts.
    if (!windowMenu_.isOpen(EntryChannelEdit) || row != model_.channel())
        return;
    if (codec_.texts().rxFreqText.empty())
        ClearChannelEditControls();
    else
        ShowChannelInEditForm();
}

void ChannelEditForm::ShowTableCellStored(int row, int) {
    // Another channel's row never reaches these controls: their handling stores into this channel.
    if (!windowMenu_.isOpen(EntryChannelEdit) || row != model_.channel())
        return;
    // The table stored its entry or choice alone: the controls show the record as a load shows it,
    // and showing it changes no byte.
    model_.forgetRowTexts();
    markFieldsStored();
    if (!model_.rowProgrammed()) {
        ClearChannelEditControls();
        return;
    }
    showChannel();
}

// Frequencies and tones --------------------------------------------------------------------

void ChannelEditForm::txtRxFreqChange() {
    if (txtRxFreq_->text().isEmpty())
        ClearChannelEditControls();
}

// An emptied TX box disables the encode list showing None; TX text in an enabled box re-enables a
// disabled encode list with the channel's own encode tone.
void ChannelEditForm::txtTxFreqChange() {
    const QString value = txtTxFreq_->text();
    if (value.isEmpty()) {
        ComEncode_->setEnabled(false);
        putText(ComEncode_, text(None));
    } else if (!ComEncode_->isEnabled() && txtTxFreq_->isEnabled()) {
        // A TX frequency again: the list shows the channel's own encode tone again, which is what
        // leaving the box stores with it. None stands there only while the box is empty.
        ComEncode_->setEnabled(true);
        putText(ComEncode_, qs(codec_.texts().encodeText));
    }
}

// Storing an RX entry. An empty box stores at once, which empties a programmed channel; a refused
// frequency puts the row's own text back.
void ChannelEditForm::rxEntry() {
    if (txtRxFreq_->text().isEmpty()) {
        StoreEditedChannel();
        return;
    }
    const std::optional<std::string> accepted = normaliseFrequency(ss(txtRxFreq_->text()));
    if (!accepted) {
        // Nothing stored: the box shows the channel's own frequency again.
        txtRxFreq_->setText(qs(model_.rowText(ColRxFreq)));
        return;
    }
    const std::string& result = *accepted;
    // The record decides, however the box came to be empty: a channel without an RX frequency is a
    // new one and takes the defaults; a programmed one keeps its own settings, which the controls
    // show again where emptying the box cleared them.
    const bool newChannel = !model_.recordProgrammed();
    // A programmed record shows its settings again before the entry is applied; a new channel
    // keeps the controls as they are and takes defaults below.
    if (!newChannel)
        showChannel();
    EnableChannelEditControls();
    // The box shows the normalised text, and the codec takes it with the TX text now in the box.
    txtRxFreq_->setText(qs(result));
    codec_.setText(ChannelText::RxFreq, result);
    codec_.setText(ChannelText::TxFreq, ss(txtTxFreq_->text()));

    // An empty decode or encode text becomes the list's first item before it goes to the codec.
    if (ComDecode_->currentText().isEmpty())
        select(ComDecode_, 0);
    codec_.setText(ChannelText::Decode, ss(ComDecode_->currentText()));
    if (ComEncode_->currentText().isEmpty())
        select(ComEncode_, 0);
    codec_.setText(ChannelText::Encode, ss(ComEncode_->currentText()));
    // A new channel takes the first signalling item, then speaker-unmute and busy-lock lists built
    // for that signalling and the decode just set, each on its first item.
    if (newChannel) {
        select(ComSelSignal_, 0);
        // The lists of the new channel's decode and signalling, not the items another channel left.
        RebuildMuteAndBusyLists();
        select(ComSPMute_, 0);
        select(ComBusyLock_, 0);
    }
    model_.takeSelection(ChannelList::OptSignal, ComSelSignal_->currentIndex());
    // Unselected lists get defaults before their index is recorded: power item 0, width item 1,
    // PTT ID item 0 when the list has items (else -1), auto dial item 0.
    if (ComTxPower_->currentIndex() < 0)
        select(ComTxPower_, 0);
    model_.takeSelection(ChannelList::Power, ComTxPower_->currentIndex());
    model_.takeSelection(ChannelList::SpUnmute, ComSPMute_->currentIndex());
    if (ComWideNarrow_->currentIndex() < 0)
        select(ComWideNarrow_, 1);
    model_.takeSelection(ChannelList::Width, ComWideNarrow_->currentIndex());
    model_.takeSelection(ChannelList::BusyLock, ComBusyLock_->currentIndex());
    if (ComPTTID_->currentIndex() < 0)
        select(ComPTTID_, ComPTTID_->count() > 0 ? 0 : -1);
    model_.takeSelection(ChannelList::PttId, ComPTTID_->currentIndex());
    if (ComAutoDial_->currentIndex() < 0)
        select(ComAutoDial_, 0);
    model_.takeSelection(ChannelList::AutoDial, ComAutoDial_->currentIndex());

    // A new channel starts with scan add ticked and beat shift and compander unticked.
    if (newChannel) {
        ChkScanAdd_->setChecked(true);
        ChkShift_->setChecked(false);
        ChkYaKuo_->setChecked(false);
        // An empty record holds these bits set; the unticked boxes must be what it stores.
        model_.takeNewChannelFlags();
    }
    model_.takeScanAdd(ChkScanAdd_->isChecked());
    // Stores, then reloads the stored channel so the controls show it as a later load would.
    StoreEditedChannel();
    // The stored channel as a load shows it: a new one's signalling, say, as the table's columns
    // show it.
    showChannel();
}

// A refused TX text puts the row's TX text back and stores nothing.
void ChannelEditForm::txEntry() {
    if (!txtTxFreq_->text().isEmpty()) {
        const std::optional<std::string> result = normaliseFrequency(ss(txtTxFreq_->text()));
        if (!result) {
            txtTxFreq_->setText(qs(model_.rowText(ColTxFreq)));
            return;
        }
        txtTxFreq_->setText(qs(*result));
        codec_.setText(ChannelText::TxFreq, *result);
    } else {
        // An empty TX box clears the codec's TX text and sets the encode tone to the language's
        // word for none before storing.
        codec_.setText(ChannelText::TxFreq, {});
        codec_.setText(ChannelText::Encode, words().none);
    }
    StoreEditedChannel();
}

// The cursor's current row follows this channel before the tone is taken.
void ChannelEditForm::decodeEntry() {
    cursor_.currentRow = model_.channel();
    std::string value = ss(ComDecode_->currentText());
    // An empty text with an RX frequency shows None and stores nothing; with no RX it stays empty.
    if (value.empty()) {
        if (!txtRxFreq_->text().isEmpty())
            putText(ComDecode_, text(None));
        return;
    }
    value = model_.toneEntry(value);
    // Whether the lists must follow is asked before chooseTone records the new tone.
    const bool followLists = model_.decodeToneAppearsOrGoes(value);
    putText(ComDecode_, qs(value));
    model_.chooseTone(ColDecode, value);
    // A typed tone is chosen as one from the list is: the speaker-unmute and busy-lock lists follow
    // it, so the window shows what the stored channel shows when it is loaded again.
    if (followLists) {
        RebuildMuteAndBusyLists();
        SelectMuteAndBusyFromImage();
    }
    announceColumn(ColDecode);
    storeChannel();
}

// An empty encode text with an empty TX box is left alone; otherwise the text is normalised,
// shown, chosen, announced and stored.
void ChannelEditForm::encodeEntry() {
    cursor_.currentRow = model_.channel();
    std::string value = ss(ComEncode_->currentText());
    if (value.empty() && txtTxFreq_->text().isEmpty())
        return;
    value = model_.toneEntry(value);
    putText(ComEncode_, qs(value));
    model_.chooseTone(ColEncode, value);
    announceColumn(ColEncode);
    storeChannel();
}

// A tone chosen from the list; the column is announced only when chooseTone reports a change, and
// an empty text chooses nothing.
void ChannelEditForm::ComDecodeClick() {
    const std::string value = ss(ComDecode_->currentText());
    // The lists follow a tone chosen or taken away; another tone in place of one keeps the codes
    // the channel holds.
    if (model_.decodeToneAppearsOrGoes(value)) {
        RebuildMuteAndBusyLists();
        SelectMuteAndBusyFromImage();
    }
    if (!value.empty() && model_.chooseTone(ColDecode, value))
        announceColumn(ColDecode);
}

// Same as the decode choice, without the lists that follow the decode tone.
void ChannelEditForm::ComEncodeClick() {
    const std::string value = ss(ComEncode_->currentText());
    if (!value.empty() && model_.chooseTone(ColEncode, value))
        announceColumn(ColEncode);
}

// The speaker-unmute and busy-lock lists are rebuilt for the new signalling before the choice
// reaches the model.
void ChannelEditForm::ComSelSignalClick() {
    RebuildMuteAndBusyLists();
    SelectMuteAndBusyFromImage();
    if (model_.chooseOptSignal(ComSelSignal_->currentIndex()))
        announceColumn(ColOptSignal);
}

// Field stores -----------------------------------------------------------------------------

void ChannelEditForm::ComTxPowerClick() {
    if (model_.choosePower(ComTxPower_->currentIndex()))
        announceColumn(ColPower);
}

void ChannelEditForm::ComWideNarrowClick() {
    if (model_.chooseWidth(ComWideNarrow_->currentIndex()))
        announceColumn(ColWidth);
}

void ChannelEditForm::ComPTTIDClick() {
    if (model_.choosePttId(ComPTTID_->currentIndex()))
        announceColumn(ColPttId);
}

// Busy lock, speaker unmute, auto dial, beat shift and compander go to the model without an
// announcement.
void ChannelEditForm::ComBusyLockClick() {
    model_.chooseBusyLock(ComBusyLock_->currentIndex());
}

void ChannelEditForm::ComSPMuteClick() {
    model_.chooseSpUnmute(ComSPMute_->currentIndex());
}

void ChannelEditForm::ComAutoDialClick() {
    model_.chooseAutoDial(ComAutoDial_->currentIndex());
}

void ChannelEditForm::ChkShiftClick() {
    model_.setBeatShift(ChkShift_->isChecked());
}

void ChannelEditForm::ChkYaKuoClick() {
    model_.setCompander(ChkYaKuo_->isChecked());
}

// Announced only when the model reports that the tick changed the row.
void ChannelEditForm::ChkScanAddClick() {
    if (model_.tickScanAdd(ChkScanAdd_->isChecked()))
        announceColumn(ColScanAdd);
}

// The priority tick is always announced, as an image-area change rather than a channel column.
void ChannelEditForm::ChkPriorityChannelClick(bool ticked) {
    model_.tickPriority(ticked);
    bench_.imageChanges().announce(ImageArea::PriorityChannel, this);
}

// Stores the channel as the controls show it.
void ChannelEditForm::StoreEditedChannel() {
    const bool rxEmpty = txtRxFreq_->text().isEmpty();
    if (rxEmpty) {
        // An emptied RX empties the channel, as the table does, and takes its scan-add tick with
        // it; a channel that was empty already stays as it is.
        if (model_.rowProgrammed()) {
            model_.clearChannel();
            bench_.imageChanges().announce(ChannelChange{model_.channel(), 0}, this);
        }
        return;
    }
    // A channel with an RX frequency takes the scan-add tick, then is stored and announced when
    // the model reports a store.
    model_.storeScanAdd(ChkScanAdd_->isChecked());
    storeChannel();
}

// Rebuilds the PTT ID list from the model's items after the PTT ID type may have changed.
void ChannelEditForm::RebuildPttIdList() {
    // The type in force chosen again (as the optional features editor loads) keeps what the
    // channel means; only a new type selects by its own rule.
    const bool sameType = model_.pttIdItemsShown();
    model_.forgetRowTexts(); // the table has rewritten its PTT ID column
    {
        // The old items go without a choice handler running.
        const QSignalBlocker block(ComPTTID_);
        ComPTTID_->clear();
    }
    model_.clearPttIdItems();
    if (model_.pttIdItems().empty())
        return;
    fillPttIdItems();
    // With no RX frequency the list is filled but nothing is selected.
    if (txtRxFreq_->text().isEmpty())
        return;
    select(ComPTTID_, sameType ? model_.recordPttIdIndex() : model_.pttIdForNewType());
}

// Closing ----------------------------------------------------------------------------------

void ChannelEditForm::cmdCloseClick() {
    windowMenu_.HideWindowItem(EntryChannelEdit);
    if (txtRxFreq_->text().isEmpty()) {
        codec_.clearTableTexts();
    }
    StoreEditedChannel();
    // From here the event filter hands every event to the base class, and the fields are stopped
    // before the window unloads.
    unloading_ = true;
    stopFields();
    windowMenu_.unloadWindow(EntryChannelEdit);
}

// Any other unload stops the filter and the fields the same way before the base unload runs.
void ChannelEditForm::UnloadStep() {
    unloading_ = true;
    stopFields();
    EditorWindow::UnloadStep();
}

void ChannelEditForm::stopFields() {
    for (Field* field : std::as_const(fields_))
        field->stopCommitting();
}

void ChannelEditForm::markFieldsStored() {
    for (Field* field : std::as_const(fields_))
        field->markStored();
}

// Channel box and keys ---------------------------------------------------------------------

void ChannelEditForm::stepChannel(bool up) {
    const int number = ChannelBoxNumber(ss(txtChannel_->text()));
    int next;
    if (up)
        next = number == lastChannel() ? 1 : number + 1;
    else
        next = number == 1 ? lastChannel() : number - 1;
    setChannelText(std::to_string(next));
}

// The move is skipped if the focus has since left this window.
void ChannelEditForm::sendTab() {
    // Queued, so the rest of the key's handling runs before the focus moves on.
    QTimer::singleShot(0, this, [this] {
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
            focusNextChild();
    });
}

// Returns true when the key is consumed. Up and Down set the next or previous channel number and
// select it; Enter queues a move on and normalises the text.
bool ChannelEditForm::channelBoxKey(QKeyEvent* key) {
    const int k = key->key();
    if (k == Qt::Key_Up || k == Qt::Key_Down) {
        const std::string current = ss(txtChannel_->text());
        setChannelText(k == Qt::Key_Up ? ChannelUpText(current, document_.eightChannelModel)
                                       : ChannelDownText(current, document_.eightChannelModel));
        txtChannel_->selectAll();
    } else if (isEnter(key)) {
        sendTab();
        setChannelText(EnterChannelText(ss(txtChannel_->text())));
    } else if (k == Qt::Key_Delete || key->text().isEmpty() || k == Qt::Key_Tab || k == Qt::Key_Backtab ||
               k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End) {
        return false;
    } else {
        // Any other key goes through only as an ASCII digit with room for it; everything else is
        // swallowed.
        const QChar c = key->text().at(0);
        const bool room = txtChannel_->text().size() < ChannelDigits || txtChannel_->hasSelectedText();
        if (!(c.isDigit() && c.unicode() < 128 && room))
            return true;
        return false;
    }
    // After a key that changed the channel, an empty RX box clears the controls.
    if (txtRxFreq_->text().isEmpty())
        ClearChannelEditControls();
    return true;
}

// Returns true to swallow the key. A paste is typed through the entry rules; a key that types
// nothing passes; one character passes only if it is a frequency character and there is room, so a
// full 9-character box with no selection swallows it.
bool ChannelEditForm::frequencyBoxKey(QLineEdit* box, QKeyEvent* key) {
    if (PasteAsTyped(box, key, EntryKind::Frequency, MaxFrequencyChars))
        return true;
    if (TypesNoCharacter(key))
        return false;
    const QString t = key->text();
    const bool accepted =
        t.size() == 1 && t.at(0).unicode() < 0x80 && FrequencyEntryChar(static_cast<char>(t.at(0).unicode()));
    const bool room = box->text().size() < MaxFrequencyChars || box->hasSelectedText();
    return !(accepted && room);
}

// Every character key is swallowed after TypeToneCharacter has put the character into the list's
// edit itself.
bool ChannelEditForm::toneListKey(QComboBox* list, QKeyEvent* key) {
    QLineEdit* edit = list->lineEdit();
    if (PasteAsTyped(edit, key, EntryKind::Tone, MaxToneChars))
        return true;
    if (TypesNoCharacter(key))
        return false;
    TypeToneCharacter(edit, key, MaxToneChars);
    return true;
}

bool ChannelEditForm::eventFilter(QObject* watched, QEvent* event) {
    // Once unloading, nothing here runs.
    if (unloading_)
        return EditorWindow::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtChannel_)
            return channelBoxKey(key);
        // Enter on these controls moves to the next control and goes no further.
        if (isEnter(key) && (watched == ComTxPower_ || watched == ComWideNarrow_ || watched == ChkShift_ ||
                             watched == ChkPriorityChannel_)) {
            sendTab();
            return true;
        }
    } else if (type == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus returning from a popup or from window activation is no entry into the control and
        // skips the base filter too.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        if (watched == txtChannel_ || watched == txtRxFreq_ || watched == txtTxFreq_) {
            auto* box = static_cast<QLineEdit*>(watched);
            // Queued so that a mouse click places its caret first and the select-all wins.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
            // Entering the channel box with an empty RX box clears the channel controls.
            if (watched == txtChannel_ && txtRxFreq_->text().isEmpty())
                ClearChannelEditControls();
        } else if (watched == ComDecode_ || watched == ComEncode_) {
            // Entering a tone list selects its text, after a click has placed the caret.
            QLineEdit* edit = static_cast<QComboBox*>(watched)->lineEdit();
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        } else if (watched == ChkShift_) {
            // Entering the beat-shift box tells the model its tick as it stands on entry.
            model_.beatShiftEntered(ChkShift_->isChecked());
        }
    }
    return EditorWindow::eventFilter(watched, event);
}

} // namespace karvo
