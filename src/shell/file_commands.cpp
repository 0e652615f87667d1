/*
 * Carries out New, Open, Save and Save As on the document's radio image and its data-file path.
 * ReadDataFileFrom and WriteDataFileTo do the disk work and return a status or a system error. The
 * FileCommands methods add the dialogs, unload the editor windows before an image is replaced, and
 * hand the new image to AfterImageReplaced. Two folders are shared between the commands: lastDir_,
 * set by a successful open or a Save As, and dialogDir_, the start folder of the most recent open
 * or Save As dialog, which the first save of never-saved data reuses. A successful write takes the
 * image snapshot and sets the window title again.
 */
#include "shell/file_commands.h"

#include "frame/image_replaced.h"
#include "model/captions.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace karvo {

using platform::MsgButton;
using platform::MsgIcon;

namespace {

// A view over the array's bytes with no copy. It stays valid only while data lives unchanged.
std::span<const std::uint8_t> asBytes(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

// Picks the Chinese or the English text; both are given as UTF-8.
QString tr2(bool chinese, const char* zh, const char* en) {
    return QString::fromUtf8(chinese ? zh : en);
}

} // namespace

DataFileLoad ReadDataFileFrom(const QString& path) {
    // Starts as Unreadable, so a failed read only has to fill in the error.
    DataFileLoad result;
    // A pipe or a device has no length of its own and could keep the read waiting for ever.
    const QFileInfo info(path);
    // Only a path that exists as something other than a file or a directory is rejected here.
    // Missing paths and directories go on to the read.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        result.status = DataFileLoad::Status::WrongType;
        return result;
    }
    // One byte more than a data file is enough to tell a longer file, whatever its size. Read by
    // the system's calls themselves, whose error number QFile would not give.
    const platform::FileStart start =
        platform::ReadFileStart(path, static_cast<qsizetype>(datafile::Length) + 1);
    if (start.error) {
        result.error = *start.error;
        return result;
    }
    const QByteArray& content = start.bytes;
    const auto image = ImageFromDataFile(asBytes(content));
    // Content that ImageFromDataFile does not accept counts as a wrong type, not as an error.
    if (!image) {
        result.status = DataFileLoad::Status::WrongType;
        return result;
    }
    result.status = DataFileLoad::Status::Loaded;
    result.image = *image;
    return result;
}

std::optional<platform::FileError> WriteDataFileTo(const QString& path, const RadioImage& image) {
    const std::vector<std::uint8_t> bytes = DataFileBytes(image);
    return platform::SaveWholeFile(
        path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

// lastDir_ starts empty and dialogDir_ starts at the home folder. So the first open, the first
// Save As and the first save of never-saved data all start there.
FileCommands::FileCommands(Document& document, Session& session, TestModeData& testMode, Workbench& bench,
                           QWidget* dialogParent, QObject* parent)
    : QObject(parent), document_(document), session_(session), testMode_(testMode), bench_(bench),
      dialogParent_(dialogParent), dialogDir_(startFolder()) {}

QString FileCommands::dataFileFilter(bool chinese) {
    return tr2(chinese, "DQL 数据文件 (*.dat)", "DQL Data Files(*.dat)");
}

QString FileCommands::channelEntryCaption(bool chinese) {
    return qs(ResetChannelWindowCaption(chinese));
}

QString FileCommands::startFolder() {
    return QDir::homePath();
}

void FileCommands::setTitle() {
    bench_.setMainTitle(qs(BuildMainTitle(document_, session_.languageChinese)));
}

// UnloadEditorWindows, with the channel window made visible and its cell editors hidden before it
// goes back to its place.
void FileCommands::unloadEditorsRevealingChannelWindow() {
    bench_.unloadEditors();
    bench_.showChannelWindow();
    bench_.hideChannelCellEditors();
    bench_.restoreChannelWindowPlace();
}

void FileCommands::NewData() {
    const bool zh = session_.languageChinese;
    // Cancel is the default button, and any answer but Ok leaves the data as it is.
    const MsgButton answer = platform::ask({tr2(zh, "所有数据将被清除.", "All data will be cleared."),
                                            tr2(zh, "警告", "Warning"),
                                            MsgIcon::Exclamation,
                                            {MsgButton::Ok, MsgButton::Cancel},
                                            MsgButton::Cancel},
                                           dialogParent_);
    if (answer != MsgButton::Ok)
        return;
    unloadEditorsRevealingChannelWindow();
    AfterImageReplaced(ImageChange::New, document_, session_, testMode_, bench_);
}

void FileCommands::OpenDataFile() {
    const bool zh = session_.languageChinese;
    platform::FileSpec spec;
    spec.mode = platform::FileSpec::Mode::Open;
    spec.filter = dataFileFilter(zh);
    spec.initialDir = lastDir_.isEmpty() ? startFolder() : lastDir_;
    // The folder is recorded in dialogDir_ even when the dialog is then cancelled.
    dialogDir_ = spec.initialDir;
    const std::optional<QString> chosen = platform::chooseFile(spec, dialogParent_);
    if (!chosen || chosen->isEmpty())
        return;

    // The editors are unloaded before the file is read, so they close even when the read then
    // fails.
    unloadEditorsRevealingChannelWindow();
    const DataFileLoad load = ReadDataFileFrom(*chosen);
    if (load.status == DataFileLoad::Status::Unreadable) {
        platform::ask(platform::FileErrorBox(load.error, zh), dialogParent_);
        return;
    }
    if (load.status == DataFileLoad::Status::WrongType) {
        platform::ask({tr2(zh, "文件类型不正确。", "Incorrect File Type."),
                       platform::ErrorTitle(zh),
                       MsgIcon::Critical,
                       {MsgButton::Ok},
                       MsgButton::Ok},
                      dialogParent_);
        return;
    }

    // Only a Loaded result reaches here. The image, the path and lastDir_ change together.
    document_.image = load.image;
    document_.filePath = ss(*chosen);
    lastDir_ = QFileInfo(*chosen).absolutePath();
    AfterImageReplaced(ImageChange::Open, document_, session_, testMode_, bench_);
}

bool FileCommands::WriteDataFile() {
    // On failure neither the snapshot nor the title changes.
    if (const auto error = WriteDataFileTo(qs(document_.filePath), document_.image)) {
        platform::ask({error->text(session_.languageChinese),
                       QStringLiteral("KARVO"),
                       MsgIcon::Exclamation,
                       {MsgButton::Ok},
                       MsgButton::Ok},
                      dialogParent_);
        return false;
    }
    SnapshotImage(document_);
    setTitle();
    return true;
}

SaveResult FileCommands::OnFileSave() {
    const bool zh = session_.languageChinese;
    // Data never saved has no file to overwrite, so it goes through a Save dialog with the default
    // name instead of the overwrite question. Unlike Save As, this leaves lastDir_ as it was.
    if (IsNeverSavedPath(document_.filePath)) {
        platform::FileSpec spec;
        spec.mode = platform::FileSpec::Mode::Save;
        spec.filter = dataFileFilter(zh);
        spec.initialDir = dialogDir_;
        spec.initialName = QString::fromUtf8(DefaultFileName);
        spec.confirmOverwrite = true;
        const std::optional<QString> chosen = platform::chooseFile(spec, dialogParent_);
        if (!chosen || chosen->isEmpty())
            return SaveResult::Cancelled;
        const std::string previous = document_.filePath;
        document_.filePath = ss(*chosen);
        // A save that did not reach the disk must not let an exit go on, and the title still names
        // the former file, so the path goes back to it.
        if (!WriteDataFile()) {
            document_.filePath = previous;
            return SaveResult::Cancelled;
        }
        return SaveResult::Saved;
    }

    const QString name = qs(GetFileName(document_.filePath));
    // Every save of a named file asks this, including the save from the exit prompt. Cancel is the
    // default.
    const MsgButton answer =
        platform::ask({tr2(zh, "改写警告!\n保存文件名:", "Overwrite Warning!\nSave File Name:") + name,
                       tr2(zh, "警告", "Warning"),
                       MsgIcon::Exclamation,
                       {MsgButton::Ok, MsgButton::Cancel},
                       MsgButton::Cancel},
                      dialogParent_);
    if (answer != MsgButton::Ok)
        return SaveResult::Cancelled;
    return WriteDataFile() ? SaveResult::Saved : SaveResult::Cancelled;
}

void FileCommands::OnFileSaveAs() {
    platform::FileSpec spec;
    spec.mode = platform::FileSpec::Mode::Save;
    spec.filter = dataFileFilter(session_.languageChinese);
    spec.initialDir = lastDir_.isEmpty() ? startFolder() : lastDir_;
    // The initial name is the full current path, not just its file name.
    spec.initialName = qs(document_.filePath);
    spec.confirmOverwrite = true;
    dialogDir_ = spec.initialDir;
    const std::optional<QString> chosen = platform::chooseFile(spec, dialogParent_);
    if (!chosen || chosen->isEmpty())
        return;
    const std::string previous = document_.filePath;
    document_.filePath = ss(*chosen);
    lastDir_ = QFileInfo(*chosen).absolutePath();
    // A failed write puts the former path back, while lastDir_ keeps the folder just chosen.
    if (!WriteDataFile())
        document_.filePath = previous;
}

} // namespace karvo
