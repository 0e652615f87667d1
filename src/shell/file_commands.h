#pragma once

#include "frame/workbench.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"
#include "platform/file_error.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace karvo {

// What reading a data file from disk gave.
struct DataFileLoad {
    enum class Status { Loaded, WrongType, Unreadable };
    Status status = Status::Unreadable;
    RadioImage image;
    platform::FileError error; // why, when Unreadable
};

// Reads the whole file (at most one byte more than a data file holds), then checks it.
DataFileLoad ReadDataFileFrom(const QString& path);
// Writes the image as a data file. The old file is replaced only once the new one is complete, so
// a failed write leaves it as it was. nullopt on success, else the system's error.
std::optional<platform::FileError> WriteDataFileTo(const QString& path, const RadioImage& image);

// The four data-file commands of the File menu and toolbar buttons 1 to 3.
class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(Document& document, Session& session, TestModeData& testMode, Workbench& bench,
                 QWidget* dialogParent, QObject* parent = nullptr);

    // File > New, Ctrl+N, toolbar button 1.
    void NewData();
    // File > Open, Ctrl+O, toolbar button 2.
    void OpenDataFile();
    // File > Save, Ctrl+S, toolbar button 3, and the exit prompt.
    SaveResult OnFileSave();
    // File > Save As.
    void OnFileSaveAs();

    // Writes the image to FilePath; on success takes the snapshot and sets the title, otherwise
    // shows the failure. Returns whether the file was written.
    bool WriteDataFile();

    // The folder the open and Save As dialogs start in (empty until a file was opened or saved as).
    const QString& lastDir() const { return lastDir_; }

    static QString dataFileFilter(bool chinese);
    // Entry 0's caption after New and Open.
    static QString channelEntryCaption(bool chinese);
    // The folder the open and Save As dialogs start in before any file was chosen.
    static QString startFolder();

private:
    void unloadEditorsRevealingChannelWindow();
    void setTitle();

    Document& document_;
    Session& session_;
    TestModeData& testMode_;
    Workbench& bench_;
    QWidget* dialogParent_;
    QString lastDir_;
    // The initial folder handed to the most recent open or Save As dialog: the Save dialog of
    // never-saved data gives none of its own and starts where that one did.
    QString dialogDir_;
};

} // namespace karvo
