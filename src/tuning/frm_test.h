#pragma once

#include "link/link_exchange.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"
#include "model/tune_data_grid.h"
#include "platform/file_error.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace karvo {

class GridCellEditor;
class TuneDataExchange;

// Saves the rows as a tuning-data file, the way the data file is saved: whole and in place, or
// the old file as it was. nullopt on success, else the system's error.
std::optional<platform::FileError> WriteTuneDataFileTo(const QString& path, const TuneRows& rows);

// The tuning-data window: the twelve deviation values of TuneData in a 4 x 3 grid edited through a
// floating box, the .tdf file, and the read and write of the 32 tuning bytes. The grid holds the
// user's values until a Write or a Save collects them into TuneData. The window owns the transfer's
// exchange and answers its questions; the exchange goes with the window.
class FrmTest : public QDialog {
    Q_OBJECT
public:
    enum Tool { ToolRead = 0, ToolWrite = 1, ToolClose = 2, ToolBand = 3, ToolOpen = 4, ToolSave = 5 };
    static constexpr int ToolCount = 6;

    explicit FrmTest(const Document& document, Session& session, TestModeData& testMode,
                     QWidget* parent = nullptr);
    ~FrmTest() override;

    // Cells as the grid shows them: rows 1-4, columns 1-3 (0 are the headers).
    QString cellText(int row, int col) const;
    QString headerText(int row, int col) const;
    void setCurrentCell(int row, int col);
    int tuneRow() const { return tuneRow_; }
    int tuneCol() const { return tuneCol_; }
    int tuneBand() const { return tuneBand_; }
    bool isEditing() const;

    QTableWidget* tunGrid() const { return tunGrid_; }
    QLineEdit* txtTun() const { return txtTun_; }
    QPushButton* cmdTool(int index) const { return cmdTool_[index]; }

    // TuneData into the grid; the band follows the marker.
    void ShowTuneData();
    // The grid into TuneData; the marker follows the band.
    void CollectTuneData();
    // Opens the floating box over the current cell; a typed digit replaces the cell's text.
    void EditTuneCell(const QString& typed = {});
    void TuneToolCommand(int index);
    void OpenTuneFile();
    void SaveTuneFile();

    // Read and Write end here: TransferMode is set and the transfer is asked for; the window's own
    // exchange takes the request and reports through setTransferRunning and the completions below.
    void StartTuneTransfer(TransferMode transferMode);
    TuneDataExchange* exchange() const { return exchange_; }
    // While a transfer runs, Read, Write, Open, Save, Close and the close box are disabled, so the
    // radio is never left half written in program mode.
    void setTransferRunning(bool running);
    bool transferRunning() const { return transferRunning_; }
    // A completed read (its box already answered): the radio's bytes become TuneData and the
    // reference copy, then the grid shows them.
    void TuneReadCompleted(const TuneRows& read);
    void TuneWriteCompleted();
    // The main write's model question, for a radio of another band; true for OK.
    bool AskModelQuestion();
    // The exchange's questions, each answered through a box over this window.
    void AnswerQuestion(const LinkQuestion& question);

signals:
    void tuneTransferRequested(karvo::TransferMode transferMode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Load();
    void updateToolStates();
    bool gridKeyPress(QKeyEvent* event);
    void editorLeft(int key);
    void commitEdit();
    void moveTo(tunegrid::Cell cell);
    tunegrid::CellTexts gridTexts() const;
    void runTransfer(TransferMode transferMode);
    void onTransferEnded(LinkExchange::Outcome outcome);

    const Document& document_;
    Session& session_;
    TestModeData& testMode_;
    QTableWidget* tunGrid_;
    QLineEdit* txtTun_;
    std::array<QPushButton*, ToolCount> cmdTool_{};
    int tuneBand_ = tunegrid::BandVhf;
    int tuneRow_ = 1;
    int tuneCol_ = 1;
    int editRow_ = 1;
    int editCol_ = 1;
    GridCellEditor* cellEditor_;
    bool transferRunning_ = false;
    TuneDataExchange* exchange_ = nullptr;
};

} // namespace karvo
