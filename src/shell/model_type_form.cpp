/*
 * Runs the model dialog. Load fills the model list, looks up the document's current model and band
 * codes in the model and band table, and selects that pair. Each change of the model list refills
 * the range list from RangeEntries. OK compares the positions with those recorded at opening, and
 * writes the chosen codes only after the clearing warning is confirmed. OnModelType runs the
 * dialog, compares the codes before and after, and then either replaces the image state for the
 * new model or only rebuilds the main title.
 */
#include "shell/model_type_form.h"

#include "frame/image_replaced.h"
#include "model/model_identity_view.h"

#include "frame/window_menu.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace karvo {

namespace {

using platform::Twips;

} // namespace

// Built once on first call. A position in this list is the model position used by RangeEntries and
// the table rows; pairs of entries share a code, so positions 0 and 1 both write code::ModelF8.
const std::vector<ModelListEntry>& ModelTypeForm::ModelEntries() {
    static const std::vector<ModelListEntry> entries = {
        {"KARVO(VHF)", code::ModelF8},  {"KARVO(UHF)", code::ModelF8},  {"KARVO(VHF2)", code::ModelF9},
        {"KARVO(UHF2)", code::ModelF9}, {"KARVO(VHF3)", code::ModelFC}, {"KARVO(UHF3)", code::ModelFC}};
    return entries;
}

const std::vector<ModelListEntry>& ModelTypeForm::RangeEntries(int modelPosition) {
    static const std::vector<ModelListEntry> vhf = {{"136-174MHz", 0x01}};
    static const std::vector<ModelListEntry> uhf = {{"350-370MHz", 0x53}, {"370-390MHz", 0x63},
                                                    {"400-430MHz", 0x43}, {"440-480MHz", 0x33},
                                                    {"450-490MHz", 0x21}, {"490-512MHz", 0x83}};
    static const std::vector<ModelListEntry> vhf2 = {{"136-150MHz", 0x02}, {"150-174MHz", 0x03}};
    static const std::vector<ModelListEntry> uhf3 = {
        {"350-370MHz", 0x53}, {"370-390MHz", 0x63}, {"400-430MHz", 0x43}, {"440-480MHz", 0x33},
        {"450-490MHz", 0x21}, {"400-470MHz", 0x73}, {"490-512MHz", 0x83}};
    static const std::vector<ModelListEntry> none;
    // Position 0 shares its one-entry list with position 4, and position 1 shares its six entries
    // with position 3. Any other value, including the -1 of an empty selection, gets the empty
    // list.
    switch (modelPosition) {
    case 0:
    case 4:
        return vhf;
    case 1:
    case 3:
        return uhf;
    case 2:
        return vhf2;
    case 5:
        return uhf3;
    default:
        return none;
    }
}

ModelTypeForm::ModelTypeForm(const Session& session, Document& document, QWidget* parent)
    : QDialog(parent), session_(session), document_(document), lblModelType_(new QLabel(this)),
      cboModelType_(new QComboBox(this)), lblFreq_(new QLabel(this)), cboFreq_(new QComboBox(this)),
      cmdOK_(new QPushButton(this)), cmdCancel_(new QPushButton(this)), cmdHelp_(new QPushButton(this)) {
    setObjectName("ModelTypeForm");
    lblModelType_->setObjectName("lblModelType");
    cboModelType_->setObjectName("cboModelType");
    lblFreq_->setObjectName("lblFreq");
    cboFreq_->setObjectName("cboFreq");
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_->setObjectName("cmdCancel");
    cmdHelp_->setObjectName("cmdHelp");

    setWindowFlags(platform::FixedDialogFlags);
    setFixedSize(Twips::toPx(5310), Twips::toPx(2820));
    Twips::place(lblModelType_, 240, 300, 1500, 255);
    Twips::place(cboModelType_, 1860, 240, 3015, 315);
    Twips::place(lblFreq_, 240, 840, 1500, 255);
    Twips::place(cboFreq_, 1860, 780, 3015, 315);
    Twips::place(cmdOK_, 480, 1560, 1215, 405);
    Twips::place(cmdCancel_, 2040, 1560, 1215, 405);
    Twips::place(cmdHelp_, 3600, 1560, 1215, 405);
    lblModelType_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFreq_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTabOrder(cboModelType_, cboFreq_);
    setTabOrder(cboFreq_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    // The connections come before Load, so the index changes Load makes already refill the range
    // list.
    cboModelType_->installEventFilter(this);
    cboFreq_->installEventFilter(this);
    connect(cboModelType_, &QComboBox::currentIndexChanged, this, &ModelTypeForm::cboModelType_Click);
    // A pick from the list counts as a selection even when it repeats the current entry.
    connect(cboModelType_, &QComboBox::activated, this, [this](int position) {
        // A pick that changes the index has already refilled the range list through
        // currentIndexChanged. This call covers only a repeat, so the refill never runs twice, and
        // either way the range resets to its first entry.
        if (position == cboModelType_->currentIndex())
            cboModelType_Click(position);
    });
    connect(cmdOK_, &QPushButton::clicked, this, &ModelTypeForm::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp_, &QPushButton::clicked, this, &ModelTypeForm::cmdHelp_Click);

    Load();
}

void ModelTypeForm::Load() {
    const bool chinese = session_.languageChinese;
    cmdHelp_->hide();
    setWindowTitle(str(StringId::ModelInformation, chinese));
    lblModelType_->setText(str(StringId::ModelType, chinese));
    lblFreq_->setText(str(StringId::Frequency, chinese));
    cmdOK_->setText(str(StringId::OK, chinese));
    cmdCancel_->setText(str(StringId::Cancel, chinese));
    cmdHelp_->setText(str(StringId::Help, chinese));

    // Adding the first item to the empty list selects it, which fires a refill for position 0. The
    // -1 below fires again, and RangeEntries(-1) empties the range list.
    for (const auto& entry : ModelEntries())
        cboModelType_->addItem(QString::fromLatin1(entry.text));
    // A pair the table does not list shows no selection in either list.
    cboModelType_->setCurrentIndex(-1);
    if (const ModelBandRow* row = FindModelBand(document_.image.modelCode(), document_.image.bandCode())) {
        // Selecting the model position refills the range list and selects its first entry, so the
        // stored range position must be set after it. For example, rangePosition 2 under
        // modelPosition 1 selects the third of the six freshly loaded ranges.
        cboModelType_->setCurrentIndex(row->modelPosition);
        cboFreq_->setCurrentIndex(row->rangePosition);
    }
    // Recorded after loading so OK can tell whether either list moved. An unlisted pair records -1
    // for both.
    openingModel_ = cboModelType_->currentIndex();
    openingRange_ = cboFreq_->currentIndex();
}

void ModelTypeForm::cboModelType_Click(int position) {
    cboFreq_->clear();
    for (const auto& entry : RangeEntries(position))
        cboFreq_->addItem(QString::fromLatin1(entry.text));
    cboFreq_->setCurrentIndex(cboFreq_->count() > 0 ? 0 : -1);
}

bool ModelTypeForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter swaps the focus between the two lists and is consumed, so it never reaches the
        // dialog's own Enter handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cboModelType_) {
                cboFreq_->setFocus();
                return true;
            }
            if (watched == cboFreq_) {
                cboModelType_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ModelTypeForm::cmdOK_Click() {
    const int model = cboModelType_->currentIndex();
    const int range = cboFreq_->currentIndex();
    // With both positions unchanged, the dialog closes with no warning and nothing written.
    if (model == openingModel_ && range == openingRange_) {
        accept();
        return;
    }
    const bool chinese = session_.languageChinese;
    platform::MsgSpec warning;
    warning.text =
        chinese ? QStringLiteral("频率数据将被清除。") : QStringLiteral("Frequency will be cleared.");
    warning.title = chinese ? QStringLiteral("警告") : QStringLiteral("Warning");
    warning.icon = platform::MsgIcon::Exclamation;
    warning.buttons = {platform::MsgButton::Ok, platform::MsgButton::Cancel};
    warning.defaultButton = platform::MsgButton::Cancel;
    // Any answer but OK leaves the dialog open with its selection; Cancel is the default button.
    if (platform::ask(warning, this) != platform::MsgButton::Ok)
        return;

    const auto& ranges = RangeEntries(model);
    // Only a selected model with a range inside its list is written; otherwise the dialog still
    // closes with the codes untouched. SetHardwareLimits runs after both codes are stored.
    if (model >= 0 && range >= 0 && range < static_cast<int>(ranges.size())) {
        ModelIdentityView::bandCode.set(document_.image, ranges[static_cast<std::size_t>(range)].code);
        ModelIdentityView::modelCode.set(document_.image,
                                         ModelEntries()[static_cast<std::size_t>(model)].code);
        SetHardwareLimits(document_);
    }
    accept();
}

void ModelTypeForm::cmdHelp_Click() {
    if (openHelpTopic)
        openHelpTopic(QStringLiteral("modelinfo"));
}

bool OnModelType(Document& document, Session& session, TestModeData& testMode, WindowMenu& windows,
                 Workbench& bench, QWidget* parent) {
    // The dialog's result is not used, so only comparing these codes afterwards shows whether OK
    // wrote a new pair.
    const std::uint8_t bandCode = document.image.bandCode();
    const std::uint8_t modelCode = document.image.modelCode();
    {
        ModelTypeForm form(session, document, parent);
        platform::execDialog(form);
    }
    // A Cancel, or an OK that keeps the same codes, only rebuilds the title. The channel item of
    // the Window menu is restored in both cases.
    const bool changed = document.image.bandCode() != bandCode || document.image.modelCode() != modelCode;
    if (changed)
        AfterImageReplaced(ImageChange::ModelChange, document, session, testMode, bench);
    else
        bench.setMainTitle(qs(BuildMainTitle(document, session.languageChinese)));
    windows.RestoreChannelWindowItem();
    return changed;
}

} // namespace karvo
