#pragma once

#include "frame/workbench.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"

#include <QDialog>
#include <QString>

#include <functional>

namespace karvo {
class GridCellEditor;
}

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace karvo {

// The memory map: the whole image as 64 rows of 16 hexadecimal cells. Cells are edited in a
// floating box; OK writes every cell back into the image.
class CPUForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int RowCount = 64;
    static constexpr int ColumnCount = 16;

    CPUForm(const Session& session, Document& document, QWidget* parent = nullptr);
    ~CPUForm() override;

    // Cells are numbered as the grid shows them: rows 1-64, columns 1-16 (row 0 and column 0 are
    // the headers).
    QString cellText(int row, int column) const;
    QString rowLabel(int row) const;
    QString columnHeader(int column) const;
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    bool isEditing() const;

    QTableWidget* msgMemory() const { return msgMemory_; }
    QLineEdit* txtMemory() const { return txtMemory_; }
    QLabel* lblAddr() const { return lblAddr_; }

    // The address of the current cell into lblAddr.
    void ShowCellAddress();
    // Opens the floating editor over a cell with the cell's text selected, or with a typed digit.
    void EditMemoryCell(int row, int column, const QString& typed = {});
    // Every cell into the image, then close.
    void StoreMemoryMap();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Load();
    bool gridKeyDown(QKeyEvent* event);
    void editorLeft(int key);
    void commitEdit();
    void cancelEdit();
    void advance();

    const Session& session_;
    Document& document_;
    QTableWidget* msgMemory_;
    QLineEdit* txtMemory_;
    QLabel* lblAddr_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    GridCellEditor* cellEditor_;
};

// Program > Memory Map (Ctrl+M, and the hidden mouse gesture): runs the memory map, then puts the
// program in order. Returns true when OK changed the model or band codes.
bool OnMemoryMap(Document& document, Session& session, TestModeData& testMode, Workbench& bench,
                 QWidget* parent = nullptr);

} // namespace karvo
