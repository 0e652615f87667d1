/*
 * Edits test-mode tuning data in a fixed-size dialog. The data lives in testMode_.tune.tuneData,
 * and ShowTuneData copies it into a grid whose rows and columns are handled 1-based in this code.
 * A digit key or a click opens a small editor box over the current cell, and the committed text
 * goes back into the grid. CollectTuneData parses the grid back into the data before a write or a
 * save. Read and Write emit tuneTransferRequested, which runTransfer handles by running a
 * TuneDataExchange. While it runs, transferRunning_ disables the tool buttons and blocks closing.
 * Open and Save move the same data to and from .tdf files.
 */
#include "tuning/frm_test.h"

#include "frame/grid_cell_editor.h"
#include "link/link_exchange.h"
#include "link/tune_data_exchange.h"
#include "link/tune_data_protocol.h"
#include "model/tune_data_file.h"
#include "platform/context_menu.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/whole_file.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <optional>

namespace karvo {

namespace {

using platform::MsgButton;
using platform::MsgIcon;
using platform::Twips;
using tunegrid::LastCol;
using tunegrid::LastRow;

// Layout measures are in twips and are converted to pixels by Twips.
constexpr int kGridLeft = 480;
constexpr int kGridTop = 360;
constexpr int kGridWidth = 6135;
constexpr int kGridHeight = 1605;
constexpr int kHeaderColumnWidth = 2300;
constexpr int kColumnWidth = 1250;
constexpr int kRowHeight = 300;

struct ToolPlace {
    int left, top, width, height;
    std::optional<StringId> caption; // none: the caption follows the band
};
// The index into this array is also the button's index in cmdTool_ and the command index passed to
// TuneToolCommand, so the entry order must match the Tool* constants.
constexpr std::array<ToolPlace, FrmTest::ToolCount> kTools = {{
    {3000, 2400, 1095, 375, StringId::TipRead},
    {4200, 2400, 1095, 375, StringId::TipWrite},
    {5520, 2400, 1095, 375, StringId::Close},
    {600, 3120, 1095, 495, std::nullopt}, // band, never shown
    {480, 2400, 1095, 375, StringId::TipOpen},
    {1680, 2400, 1095, 375, StringId::TipSave},
}};

QString text(StringId id, bool chinese) {
    return str(id, chinese);
}

// The tuning-data file's filter, the same in the open and the save dialog in Chinese.
QString tuneFileFilter(platform::FileSpec::Mode mode, bool chinese) {
    // In Chinese the open and save filters are the same; in English they differ.
    if (chinese)
        return QStringLiteral("测试数据文件 (*.tdf)");
    return mode == platform::FileSpec::Mode::Open ? QStringLiteral("Test Data File (*.tdf)")
                                                  : QStringLiteral("TEST Data Files (*.tdf)");
}

// Shift still counts as plain, so shifted characters pass this test.
bool plainKey(const QKeyEvent* event) {
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool isDigit(QChar c) {
    return c >= '0' && c <= '9';
}

bool isDigitKey(const QKeyEvent* event) {
    const QString t = event->text();
    return plainKey(event) && t.size() == 1 && isDigit(t[0]);
}

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// Each key in the editor's key list is reported through leaveKey and handled by editorLeft. The
// maximum of 3 matches the edit box's maxLength set in Load.
FrmTest::FrmTest(const Document& document, Session& session, TestModeData& testMode, QWidget* parent)
    : QDialog(parent), document_(document), session_(session), testMode_(testMode),
      tunGrid_(new QTableWidget(LastRow, LastCol, this)), txtTun_(new QLineEdit(this)),
      cellEditor_(new GridCellEditor(*txtTun_,
                                     {3,
                                      isDigit,
                                      false,
                                      {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return,
                                       Qt::Key_Enter, Qt::Key_Escape},
                                      QMargins(0, 1, 1, 1)},
                                     this)) {
    setObjectName("FrmTest");
    tunGrid_->setObjectName("TunGrid");
    txtTun_->setObjectName("TxtTun");
    setWindowFlags(platform::FixedDialogFlags);
    setFixedSize(Twips::toPx(7065), Twips::toPx(3045));
    Twips::place(tunGrid_, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    for (int i = 0; i < ToolCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("CmdTool%1").arg(i));
        button->setAutoDefault(false);
        Twips::place(button, kTools[i].left, kTools[i].top, kTools[i].width, kTools[i].height);
        // Capturing i by value gives each button its own command index.
        connect(button, &QPushButton::clicked, this, [this, i] { TuneToolCommand(i); });
        cmdTool_[i] = button;
    }
    // The band button stays hidden, but ShowTuneData still sets its caption from the band.
    cmdTool_[ToolBand]->hide();

    // The grid's own editing is switched off; every edit goes through cellEditor_.
    tunGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tunGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    tunGrid_->setTabKeyNavigation(false);
    tunGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tunGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QHeaderView* header : {tunGrid_->horizontalHeader(), tunGrid_->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setMinimumSectionSize(0);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
    tunGrid_->horizontalHeader()->setDefaultSectionSize(Twips::toPx(kColumnWidth));
    tunGrid_->horizontalHeader()->setFixedHeight(Twips::toPx(kRowHeight));
    tunGrid_->verticalHeader()->setDefaultSectionSize(Twips::toPx(kRowHeight));
    tunGrid_->verticalHeader()->setFixedWidth(Twips::toPx(kHeaderColumnWidth));

    SuppressContextMenu(txtTun_);

    // The grid receives key presses, and its viewport receives mouse releases; both are handled in
    // eventFilter.
    tunGrid_->installEventFilter(this);
    tunGrid_->viewport()->installEventFilter(this);
    connect(cellEditor_, &GridCellEditor::leaveKey, this, &FrmTest::editorLeft);
    connect(cellEditor_, &GridCellEditor::focusLeft, this, &FrmTest::commitEdit);
    // The grid reports 0-based cells, and -1 when it has no current cell. Only real cells are
    // stored, converted to 1-based.
    connect(tunGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row < 0 || col < 0)
            return;
        tuneRow_ = row + 1;
        tuneCol_ = col + 1;
    });

    // The connection is direct, so runTransfer runs inside the emit in StartTuneTransfer.
    connect(this, &FrmTest::tuneTransferRequested, this, &FrmTest::runTransfer);
    Load();
}

// A transfer still running when the window goes ends without EndCommand: its port goes with it.
// An open cell box loses the focus as the window goes; its commit must not reach a half-gone window.
FrmTest::~FrmTest() {
    // Disconnecting first means a focus loss during destruction cannot call commitEdit on this
    // window.
    cellEditor_->disconnect(this);
    delete exchange_;
}

void FrmTest::Load() {
    const bool zh = session_.languageChinese;
    setWindowTitle(text(StringId::TestMode, zh));
    for (int i = 0; i < ToolCount; ++i)
        if (kTools[i].caption)
            cmdTool_[i]->setText(text(*kTools[i].caption, zh));

    const QString point = text(StringId::Point, zh);
    tunGrid_->setHorizontalHeaderLabels({text(StringId::Low, zh) + point, text(StringId::Center, zh) + point,
                                         text(StringId::High, zh) + point});
    const QString qt = text(StringId::QTDeviation, zh);
    tunGrid_->setVerticalHeaderLabels({qt + QStringLiteral("(67.0Hz)"), qt + QStringLiteral("(159.8Hz)"),
                                       qt + QStringLiteral("(254.1Hz)"), text(StringId::DQTDeviation, zh)});
    for (int r = 0; r < LastRow; ++r)
        for (int c = 0; c < LastCol; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            tunGrid_->setItem(r, c, item);
        }
    txtTun_->setMaxLength(3);
    // Opens with the first data cell current, which is (1,1) in 1-based numbering.
    setCurrentCell(1, 1);

    // The marker follows the image's band at every showing; the reference copy is left alone.
    tuneBand_ = tunegrid::BandFromBandCode(document_.image.bandCode());
    testMode_.tune.tuneData[0][0] = tunegrid::MarkerForBand(tuneBand_);
    ShowTuneData();
    updateToolStates();
}

QString FrmTest::cellText(int row, int col) const {
    return tunGrid_->item(row - 1, col - 1)->text();
}

// Row 0 gives the column header and column 0 gives the row header. Any other cell, including
// (0,0), gives an empty text.
QString FrmTest::headerText(int row, int col) const {
    if (row == 0 && col > 0)
        return tunGrid_->horizontalHeaderItem(col - 1)->text();
    if (col == 0 && row > 0)
        return tunGrid_->verticalHeaderItem(row - 1)->text();
    return {};
}

void FrmTest::setCurrentCell(int row, int col) {
    tunGrid_->setCurrentCell(row - 1, col - 1);
    tuneRow_ = row;
    tuneCol_ = col;
}

void FrmTest::ShowTuneData() {
    // The band is taken from the data's marker, so a file or a read can change the band shown.
    tuneBand_ = tunegrid::BandFromMarker(testMode_.tune.tuneData[0][0]);
    cmdTool_[ToolBand]->setText(qs(tunegrid::BandButtonCaption(tuneBand_)));
    const tunegrid::CellTexts cells = tunegrid::ShowTuneData(testMode_.tune.tuneData);
    for (int r = 1; r <= LastRow; ++r)
        for (int c = 1; c <= LastCol; ++c)
            tunGrid_->item(r - 1, c - 1)->setText(qs(cells[r - 1][c - 1]));
}

tunegrid::CellTexts FrmTest::gridTexts() const {
    tunegrid::CellTexts cells;
    for (int r = 1; r <= LastRow; ++r)
        for (int c = 1; c <= LastCol; ++c)
            cells[r - 1][c - 1] = ss(cellText(r, c));
    return cells;
}

// Grid texts are parsed with the band currently held, so ShowTuneData must have run first.
void FrmTest::CollectTuneData() {
    tunegrid::CollectTuneData(testMode_.tune.tuneData, tuneBand_, gridTexts());
}

bool FrmTest::isEditing() const {
    return cellEditor_->isOpen();
}

void FrmTest::EditTuneCell(const QString& typed) {
    if (tuneRow_ < 1 || tuneCol_ < 1)
        return;
    // The cell being edited is remembered, so the commit lands where editing began even if the
    // current cell moves.
    editRow_ = tuneRow_;
    editCol_ = tuneCol_;
    cellEditor_->open(GridCellEditor::CellRect(*tunGrid_, tuneRow_ - 1, tuneCol_ - 1, this),
                      tunGrid_->item(tuneRow_ - 1, tuneCol_ - 1)->text(), typed);
}

void FrmTest::commitEdit() {
    // take returns nothing when no box is open, so the calls from mouse presses, tool buttons and
    // focus loss change nothing then.
    const std::optional<QString> typed = cellEditor_->take();
    if (!typed)
        return;
    const std::string committed = tunegrid::CommitCellText(ss(*typed));
    tunGrid_->item(editRow_ - 1, editCol_ - 1)->setText(qs(committed));
}

void FrmTest::moveTo(tunegrid::Cell cell) {
    tunGrid_->setFocus();
    setCurrentCell(cell.row, cell.col);
}

bool FrmTest::gridKeyPress(QKeyEvent* event) {
    // Enter moves on without opening the editor.
    if (isEnterKey(event)) {
        moveTo(tunegrid::NextCell({tuneRow_, tuneCol_}));
        return true;
    }
    if (isDigitKey(event)) {
        // The typed digit is passed on as the box's first text.
        EditTuneCell(event->text());
        return true;
    }
    // Characters go nowhere; moving and focus keys are the grid's own.
    return !event->text().isEmpty() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab &&
           event->key() != Qt::Key_Escape;
}

// Escape puts back the cell's original text and neither commits nor moves; every other key commits
// and then moves from the current cell.
void FrmTest::editorLeft(int key) {
    using tunegrid::Direction;
    if (key == Qt::Key_Escape) {
        cellEditor_->restoreOriginal();
        return;
    }
    commitEdit();
    switch (key) {
    case Qt::Key_Up:
        moveTo(tunegrid::MoveCell({tuneRow_, tuneCol_}, Direction::Up));
        break;
    case Qt::Key_Down:
        moveTo(tunegrid::MoveCell({tuneRow_, tuneCol_}, Direction::Down));
        break;
    case Qt::Key_Left:
        moveTo(tunegrid::MoveCell({tuneRow_, tuneCol_}, Direction::Left));
        break;
    case Qt::Key_Right:
        moveTo(tunegrid::MoveCell({tuneRow_, tuneCol_}, Direction::Right));
        break;
    // Only Return and Enter remain in the editor's key list at this point.
    default: // Enter
        moveTo(tunegrid::NextCell({tuneRow_, tuneCol_}));
        break;
    }
}

bool FrmTest::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tunGrid_ && event->type() == QEvent::KeyPress)
        return gridKeyPress(static_cast<QKeyEvent*>(event));
    // Returning false lets the grid still handle the release, so the clicked cell becomes current
    // before the editor opens over it.
    if (watched == tunGrid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        if (tunGrid_->currentItem())
            EditTuneCell();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape is accepted here so QDialog does not reject the dialog.
void FrmTest::keyPressEvent(QKeyEvent* event) {
    // The window has no Cancel button: Esc does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmTest::mousePressEvent(QMouseEvent* event) {
    // A click anywhere on the dialog outside the grid commits an open edit first.
    commitEdit();
    QDialog::mousePressEvent(event);
}

void FrmTest::closeEvent(QCloseEvent* event) {
    // The window cannot be closed while a transfer is running; the exchange's outcome resets the
    // flag.
    if (transferRunning_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FrmTest::reject() {
    if (transferRunning_)
        return;
    QDialog::reject();
}

void FrmTest::TuneToolCommand(int index) {
    // Committing first makes sure the grid holds the last typed value before CollectTuneData reads
    // it.
    commitEdit();
    switch (index) {
    case ToolRead:
        StartTuneTransfer(TransferMode::Read);
        break;
    case ToolWrite: {
        CollectTuneData();
        if (tunegrid::TuneDataChanged(testMode_.tune)) {
            const MsgButton answer =
                platform::ask({text(StringId::DatasHaveBeenModifiedGoOn, session_.languageChinese),
                               QStringLiteral("KARVO"),
                               MsgIcon::Question,
                               {MsgButton::Yes, MsgButton::No, MsgButton::Cancel},
                               MsgButton::Yes},
                              this);
            // Any button other than Yes or No, including dismissing the box, counts as Cancel.
            const tunegrid::ChangeAnswer given = answer == MsgButton::Yes  ? tunegrid::ChangeAnswer::Yes
                                                 : answer == MsgButton::No ? tunegrid::ChangeAnswer::No
                                                                           : tunegrid::ChangeAnswer::Cancel;
            const auto after = tunegrid::ApplyChangeAnswer(testMode_.tune, given);
            if (after == tunegrid::WriteAfterQuestion::Stop)
                break;
            // The grid is redrawn from the data so that it shows what will be written.
            if (after == tunegrid::WriteAfterQuestion::WriteReference)
                ShowTuneData();
        }
        StartTuneTransfer(TransferMode::Write);
        break;
    }
    case ToolClose:
        close();
        break;
    case ToolOpen:
        OpenTuneFile();
        break;
    case ToolSave:
        CollectTuneData();
        SaveTuneFile();
        break;
    default:
        break;
    }
}

// Serializes the rows with TuneDataFileBytes and writes them as one file. Returns the error, or
// nothing on success.
std::optional<platform::FileError> WriteTuneDataFileTo(const QString& path, const TuneRows& rows) {
    const std::vector<std::uint8_t> bytes = TuneDataFileBytes(rows);
    return platform::SaveWholeFile(
        path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

void FrmTest::OpenTuneFile() {
    const bool zh = session_.languageChinese;
    platform::FileSpec spec;
    spec.mode = platform::FileSpec::Mode::Open;
    spec.filter = tuneFileFilter(spec.mode, zh);
    const std::optional<QString> chosen = platform::chooseFile(spec, this);
    // A cancelled dialog or an empty path leaves the data untouched.
    if (!chosen || chosen->isEmpty())
        return;
    const TuneFileLoad load = ReadTuneDataFile(std::filesystem::path(ss(*chosen)));
    if (load.status == TuneFileLoad::Status::Unreadable) {
        platform::ask(platform::FileErrorBox(platform::FileError{load.error}, zh), this);
        return;
    }
    if (load.status == TuneFileLoad::Status::WrongType) {
        platform::ask({zh ? QStringLiteral("文件类型不正确。") : QStringLiteral("Incorrect File Type."),
                       platform::ErrorTitle(zh),
                       MsgIcon::Critical,
                       {MsgButton::Ok},
                       MsgButton::Ok},
                      this);
        return;
    }
    // The data is replaced only after both checks pass, so a failed open keeps the current values.
    testMode_.tune.tuneData = load.rows;
    SynchronizeArray(testMode_.tune);
    ShowTuneData();
}

void FrmTest::SaveTuneFile() {
    const bool zh = session_.languageChinese;
    platform::FileSpec spec;
    spec.mode = platform::FileSpec::Mode::Save;
    spec.filter = tuneFileFilter(spec.mode, zh);
    spec.confirmOverwrite = true;
    const std::optional<QString> chosen = platform::chooseFile(spec, this);
    if (!chosen || chosen->isEmpty())
        return;
    if (const auto error = WriteTuneDataFileTo(*chosen, testMode_.tune.tuneData))
        platform::ask(platform::FileErrorBox(*error, zh), this);
}

void FrmTest::StartTuneTransfer(TransferMode transferMode) {
    // The mode goes into the session before the signal, since the exchange is built with that
    // session.
    session_.transferMode = transferMode;
    emit tuneTransferRequested(transferMode);
}

void FrmTest::runTransfer(TransferMode transferMode) {
    // A second request while a transfer runs is ignored.
    if (transferRunning_)
        return;
    delete exchange_;
    exchange_ = new TuneDataExchange(document_, session_, testMode_,
                                     transferMode == TransferMode::Write ? TuneDataExchange::Direction::Write
                                                                         : TuneDataExchange::Direction::Read,
                                     this);
    connect(exchange_, &LinkExchange::question, this, &FrmTest::AnswerQuestion);
    connect(exchange_, &LinkExchange::ended, this, &FrmTest::onTransferEnded);
    // The flag is set before start, so the tools are already disabled if start shows a box.
    setTransferRunning(true);
    // Not started: the link is another exchange's, or the port's failure has been shown.
    if (!exchange_->start(tunerw::StepPacingMs))
        setTransferRunning(false);
}

void FrmTest::AnswerQuestion(const LinkQuestion& question) {
    platform::MsgButton answer = platform::MsgButton::Ok;
    // A model warning gets this window's own OK/Cancel box; every other question shows the box the
    // exchange supplies.
    if (question.kind == LinkQuestion::Kind::ModelWarning)
        answer = AskModelQuestion() ? MsgButton::Ok : MsgButton::Cancel;
    else
        answer = platform::ask(question.box, this);
    // The exchange may be gone by the time the box is answered.
    if (exchange_)
        exchange_->answer(answer);
}

void FrmTest::onTransferEnded(LinkExchange::Outcome outcome) {
    // Only a finished read delivers rows. Any outcome other than Finished just re-enables the
    // tools.
    if (outcome == LinkExchange::Outcome::Finished &&
        exchange_->direction() == TuneDataExchange::Direction::Read)
        TuneReadCompleted(exchange_->rowsRead());
    else if (outcome == LinkExchange::Outcome::Finished)
        TuneWriteCompleted();
    else
        setTransferRunning(false);
}

void FrmTest::setTransferRunning(bool running) {
    transferRunning_ = running;
    updateToolStates();
}

void FrmTest::updateToolStates() {
    // The hidden band button is left out of the enabling.
    for (int i : {ToolRead, ToolWrite, ToolClose, ToolOpen, ToolSave})
        cmdTool_[i]->setEnabled(!transferRunning_);
}

void FrmTest::TuneReadCompleted(const TuneRows& read) {
    // The rows read are merged into the tune data before the grid is redrawn from it.
    tuneproto::CompleteTuneRead(testMode_.tune, read);
    ShowTuneData();
    setTransferRunning(false);
}

void FrmTest::TuneWriteCompleted() {
    setTransferRunning(false);
}

bool FrmTest::AskModelQuestion() {
    return platform::ask(ModelWarningBox(session_.languageChinese), this) == MsgButton::Ok;
}

} // namespace karvo
